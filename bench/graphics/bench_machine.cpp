// bench_machine.cpp — an in-memory mode 8 machine for the toolkit benchmarks: pixels land in a display-memory array.
#include <cstdio>
#include <cstdlib>

#include "platform/video_bios.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/program.h"
#include "platform/rom.h"

namespace {

uint8_t display[kDisplayMemorySize];

// Mode 8: two banks of 80 bytes per row, two pixels per byte, the left one in the high nibble.
void WritePixel(uint16_t x, uint16_t y, uint8_t al) {
    if (x >= 160 || y >= 200) return;
    const uint16_t offset = static_cast<uint16_t>((y % 2) * kDisplayBankSize + (y / 2) * 80 + x / 2);
    const int shift = (x % 2 == 0) ? 4 : 0;
    const uint8_t bits = static_cast<uint8_t>((al & 0x0F) << shift);
    const uint8_t mask = static_cast<uint8_t>(0x0F << shift);
    display[offset] = (al & 0x80) ? static_cast<uint8_t>(display[offset] ^ bits)
                                  : static_cast<uint8_t>((display[offset] & ~mask) | bits);
}

}  // namespace

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    RegisterBlock result = in;
    switch (in.ax >> 8) {
        case 0x0C: WritePixel(in.cx, in.dx, static_cast<uint8_t>(in.ax)); break;
        case 0x0F: result.ax = 0x1408; break;  // 20 columns, mode 8
        default: break;
    }
    out = result;
}

uint8_t ReadDisplayMemory(uint16_t offset) { return display[offset % kDisplayMemorySize]; }
void WriteDisplayMemory(uint16_t offset, uint8_t value) { display[offset % kDisplayMemorySize] = value; }
uint8_t ReadRomByte(uint16_t) { return 0; }

void ConsoleClear() {}
void ConsoleWrite(const uint8_t*, int16_t) {}
void ConsoleLineEnd() {}

void EndProgram(uint8_t exitCode) {
    std::fprintf(stderr, "toolkit failure in a benchmark\n");
    std::exit(exitCode == 0 ? 1 : exitCode);
}
