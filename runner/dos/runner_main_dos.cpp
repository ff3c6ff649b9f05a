// runner_main_dos.cpp — RUNNER.COM: the script runner on DOS; the script comes from the file the
// command tail names, or from standard input when the tail is empty; at the end a graphics screen
// is held for a key (from the keyboard) and the text mode found at the start put back.
#include <stdint.h>

#include "platform/dos/dos_call.h"
#include "platform/dos_files.h"
#include "platform/program.h"
#include "runner/dos/runner_screen_dos.h"
#include "runner/script_interpreter.h"
#include "runner/script_line_reader.h"

namespace {

// The script file, read through a buffer of its own.
struct DosLineReader {
    uint16_t handle;
    uint8_t buffer[512];
    uint16_t filled;
    uint16_t next;
    bool ended;
};

DosLineReader reader;

// The next byte of the script, or -1 at its end (a failed read ends it too).
int16_t NextByte(void* context) {
    DosLineReader& in = *static_cast<DosLineReader*>(context);
    if (in.next == in.filled) {
        if (in.ended) return -1;
        uint16_t got = 0;
        if (DosRead(in.handle, in.buffer, sizeof in.buffer, got) != 0 || got == 0) {
            in.ended = true;
            return -1;
        }
        in.filled = got;
        in.next = 0;
    }
    return in.buffer[in.next++];
}

// A line without its line end (LF, or CR LF), by the one rule of every platform.
LineStatus ReadDosLine(void* context, uint8_t* line, int16_t& length) {
    return ReadScriptLine(NextByte, context, line, length);
}

// Error lines go to standard error, each with CR LF.
constexpr uint16_t kStandardError = 2;

void WriteErrorLine(void*, const uint8_t* text, int16_t length) {
    static const uint8_t kLineEnd[2] = {0x0D, 0x0A};
    // The one error line ends the run: it is written on the text screen, after the picture was held.
    GiveScreenBack(true);
    DosWriteHandle(kStandardError, text, static_cast<uint16_t>(length));
    DosWriteHandle(kStandardError, kLineEnd, 2);
}

void WriteMessage(const char* text) {
    int16_t length = 0;
    while (text[length] != '\0') ++length;
    WriteErrorLine(nullptr, reinterpret_cast<const uint8_t*>(text), length);
}

}  // namespace

void ProgramMain() {
    uint8_t tail[kCommandTailCapacity];
    const int16_t length = ReadCommandTail(tail, kCommandTailCapacity);
    int16_t start = 0;
    while (start < length && tail[start] == ' ') ++start;
    int16_t end = start;
    while (end < length && tail[end] != ' ') ++end;
    if (end - start == 2 && tail[start] == '/' && tail[start + 1] == '?') {
        WriteMessage("RUNNER [script]: carries out a script of graphics toolkit calls, one line at a time;");
        WriteMessage("the script comes from standard input when no file is named.");
        EndProgram(0);
    }
    reader.handle = 0;
    if (end > start) {
        char name[kCommandTailCapacity];
        for (int16_t i = start; i < end; ++i) name[i - start] = static_cast<char>(tail[i]);
        name[end - start] = '\0';
        if (DosOpen(name, kDosAccessRead, reader.handle) != 0) {
            WriteMessage("RUNNER: cannot read the script file");
            EndProgram(2);
        }
    }
    const LineSource source{ReadDosLine, &reader};
    const ErrorOutput errors{WriteErrorLine, nullptr};
    NoteStartingMode();
    const uint8_t status = RunScript(source, errors, &RunnerPrintOutput());
    // Esc asked to leave now: the picture is not held for another key.
    GiveScreenBack(status != kScriptStopped);
    EndProgram(status);
}
