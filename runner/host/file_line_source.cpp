// file_line_source.cpp — reading script lines from a stdio stream; writing error lines to standard error.
#include "runner/host/file_line_source.h"

#include <cerrno>

namespace {

// The next character of the script's stream, or EOF at its end or on a failing read (kept).
int NextCharacter(ScriptStream& script) {
    errno = 0;
    const int c = std::getc(script.stream);
    if (c == EOF && std::ferror(script.stream) != 0 && script.readError == 0) script.readError = errno != 0 ? errno : EIO;
    return c;
}

LineStatus ReadStreamLine(void* context, uint8_t* buffer, int16_t& length) {
    ScriptStream& script = *static_cast<ScriptStream*>(context);
    length = 0;
    int c = NextCharacter(script);
    if (c == EOF) return LineStatus::kEnd;
    bool tooLong = false;
    while (c != EOF && c != '\n') {
        if (length < kScriptLineCapacity) {
            buffer[length++] = static_cast<uint8_t>(c);
        } else if (!(c == '\r' && length == kScriptLineCapacity)) {
            tooLong = true;
        } else {
            // A carriage return just past a full line may still be the line end's.
            const int next = NextCharacter(script);
            if (next != '\n' && next != EOF) tooLong = true;
            c = next;
            continue;
        }
        c = NextCharacter(script);
    }
    if (tooLong) return LineStatus::kLineTooLong;
    if (length > 0 && buffer[length - 1] == '\r') --length;
    return LineStatus::kLine;
}

void WriteStandardError(void*, const uint8_t* text, int16_t length) {
    std::fflush(stdout);
    std::fwrite(text, 1, static_cast<size_t>(length), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

LineSource FileLineSource(ScriptStream& script) { return LineSource{ReadStreamLine, &script}; }

ErrorOutput StandardErrorOutput() { return ErrorOutput{WriteStandardError, nullptr}; }
