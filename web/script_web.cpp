// script_web.cpp — picvue-script in the page: a script's text handed over, run line by line on
// the page's machine; its print lines, bell and error line go to the console, and its final
// screen stays on the page's adapter.
#include "platform/console.h"
#include "platform/program.h"
#include "platform/web/page_machine.h"
#include "runner/script_interpreter.h"
#include "runner/script_line_reader.h"
#include "runner/script_warnings.h"

namespace {

constexpr uint32_t kScriptCapacity = 65536;

uint8_t script[kScriptCapacity];
uint32_t scriptLength = 0;
uint32_t readAt = 0;

// The next byte of the script handed over, or -1 past its end.
int16_t NextScriptByte(void*) { return readAt < scriptLength ? script[readAt++] : int16_t{-1}; }

// The next line, by the one rule of every platform.
LineStatus ReadPageLine(void* context, uint8_t* buffer, int16_t& length) {
    return ReadScriptLine(NextScriptByte, context, buffer, length);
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
    SetNoKeysToCome();
    ConsoleClear();
    scriptLength = length < kScriptCapacity ? length : kScriptCapacity;
    readAt = 0;
    const LineSource source{ReadPageLine, nullptr};
    const ErrorOutput errors{WriteErrorLine, nullptr};
    WarnAboutSilentCalls(errors);
    EndProgram(RunScript(source, errors));
}

}  // extern "C"
