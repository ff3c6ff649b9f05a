// program_web.cpp — the command tail the page's run sets, and the program's end, which leaves the
// module through the page's own `picvue_end` (it throws, unwinding every frame).
#include "platform/program.h"
#include "platform/web/page_command_tail.h"

extern "C" {
[[noreturn]] __attribute__((import_module("env"), import_name("picvue_end"))) void PageEnd(int exitCode);
}

namespace {

const char* commandTail = "";

}  // namespace

void SetPageCommandTail(const char* tail) { commandTail = tail; }

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    int16_t length = 0;
    while (commandTail[length] != '\0' && length < capacity - 1) {
        buffer[length] = static_cast<uint8_t>(commandTail[length]);
        ++length;
    }
    if (length < capacity) buffer[length] = 0x0D;
    return length;
}

void EndProgram(uint8_t exitCode) { PageEnd(exitCode); }
