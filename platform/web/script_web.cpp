// script_web.cpp — picvue-script in the page: a script's text handed over, run line by line on
// the page's machine; its print lines, bell and error line go to the console, and its final
// screen stays on the page's adapter.
#include "platform/program.h"
#include "platform/console.h"
#include "platform/web/page_machine.h"
#include "runner/script_interpreter.h"

namespace {

constexpr uint32_t kScriptCapacity = 65536;

uint8_t script[kScriptCapacity];
uint32_t scriptLength = 0;
uint32_t readAt = 0;

// The next line up to its line feed, without it and without a carriage return before it.
LineStatus ReadScriptLine(void*, uint8_t* buffer, int16_t& length) {
    length = 0;
    if (readAt >= scriptLength) return LineStatus::kEnd;
    uint32_t end = readAt;
    while (end < scriptLength && script[end] != '\n') ++end;
    uint32_t lineEnd = end;
    if (lineEnd > readAt && script[lineEnd - 1] == '\r') --lineEnd;
    const uint32_t count = lineEnd - readAt;
    const uint32_t start = readAt;
    readAt = end < scriptLength ? end + 1 : end;
    if (count > static_cast<uint32_t>(kScriptLineCapacity)) return LineStatus::kLineTooLong;
    for (uint32_t i = 0; i < count; ++i) buffer[i] = script[start + i];
    length = static_cast<int16_t>(count);
    return LineStatus::kLine;
}

void WriteErrorLine(void*, const uint8_t* text, int16_t length) {
    ConsoleWrite(text, length);
    ConsoleLineEnd();
}

}  // namespace

extern "C" {

// Room for a script of up to picvue_script_capacity() bytes.
__attribute__((export_name("picvue_script_buffer"))) uint8_t* picvue_script_buffer() { return script; }
__attribute__((export_name("picvue_script_capacity"))) uint32_t picvue_script_capacity() { return kScriptCapacity; }

// Runs the first `length` bytes of the script room on a machine just switched on (text mode 3);
// ends by throwing through the page's `picvue_end` with the exit status: 0 every line ran, 1 an
// operation failed, 2 a line was refused.
__attribute__((export_name("picvue_run_script"))) void picvue_run_script(uint32_t length) {
    ResetPageMachine();
    ConsoleClear();
    scriptLength = length < kScriptCapacity ? length : kScriptCapacity;
    readAt = 0;
    const LineSource source{ReadScriptLine, nullptr};
    const ErrorOutput errors{WriteErrorLine, nullptr};
    EndProgram(RunScript(source, errors));
}

}  // extern "C"
