// probe_platform.cpp — the seams of the last-resort probe: a console on standard output, a BIOS stuck in mode 4.
#include <cstdio>
#include <cstdlib>

#include "platform/video_bios.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/program.h"

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    RegisterBlock result = in;
    if ((in.ax >> 8) == 0x0F) result.ax = 0x2804;  // 40 columns, mode 4
    out = result;
}

uint8_t ReadDisplayMemory(uint16_t) { return 0; }
void WriteDisplayMemory(uint16_t, uint8_t) {}

void ConsoleClear() {}
void ConsoleWrite(const uint8_t* text, int16_t length) { std::fwrite(text, 1, static_cast<size_t>(length), stdout); }
void ConsoleLineEnd() { std::fputc('\n', stdout); }

void EndProgram(uint8_t exitCode) {
    std::fflush(stdout);
    std::exit(exitCode);
}
