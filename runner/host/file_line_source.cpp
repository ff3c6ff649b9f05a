// file_line_source.cpp — reading script lines from a stdio stream; writing error lines to standard error.
#include "runner/host/file_line_source.h"

#include <cerrno>

#include "runner/script_line_reader.h"

namespace {

// The next byte of the script's stream, or -1 at its end or on a failing read (its errno kept).
int16_t NextStreamByte(void* context) {
    ScriptStream& script = *static_cast<ScriptStream*>(context);
    errno = 0;
    const int c = std::getc(script.stream);
    if (c == EOF && std::ferror(script.stream) != 0 && script.readError == 0)
        script.readError = errno != 0 ? errno : EIO;
    return c == EOF ? int16_t{-1} : static_cast<int16_t>(c);
}

LineStatus ReadStreamLine(void* context, uint8_t* buffer, int16_t& length) {
    return ReadScriptLine(NextStreamByte, context, buffer, length);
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
