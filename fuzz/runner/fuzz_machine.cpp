// fuzz_machine.cpp — a small stand-in for the video BIOS, display memory, ROM, console and program end.
//
// Every access is checked against the machine's own sizes: a pixel, cursor, display-memory offset
// or ROM offset outside them aborts the run, which the fuzzer reports.
#include "fuzz_machine.h"

#include <cmath>
#include <cstdlib>

#include "platform/video_bios.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/program.h"
#include "platform/real_math.h"
#include "platform/rom.h"

std::jmp_buf fuzzRunEnd;

namespace {

uint8_t mode = 3;
uint8_t pixels[200][640];
uint8_t display[kDisplayMemorySize];
uint8_t palette[16];
int64_t budgetLeft = 0;

void Spend() {
    if (--budgetLeft < 0) std::longjmp(fuzzRunEnd, 1);
}

int Width() { return mode == 8 ? 160 : mode == 9 ? 320 : mode == 10 ? 640 : 0; }

}  // namespace

void ResetFuzzMachine(int64_t budget) {
    mode = 3;
    budgetLeft = budget;
    for (auto& row : pixels) for (uint8_t& p : row) p = 0;
    for (uint8_t& b : display) b = 0;
    for (int i = 0; i < 16; ++i) palette[i] = static_cast<uint8_t>(i);
}

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    Spend();
    const RegisterBlock r = in;
    out = r;
    const uint8_t ah = static_cast<uint8_t>(r.ax >> 8);
    const uint8_t al = static_cast<uint8_t>(r.ax);
    const int16_t x = static_cast<int16_t>(r.cx);
    const int16_t y = static_cast<int16_t>(r.dx);
    const bool onScreen = x >= 0 && x < Width() && y >= 0 && y < 200;
    switch (ah) {
        case 0x00: mode = al & 0x7F; break;
        case 0x0F: out.ax = static_cast<uint16_t>((r.ax & 0xFF00) | mode); break;
        case 0x0C:
            if (onScreen) {
                const uint8_t colour = al & 0x0F;
                pixels[y][x] = (al & 0x80) ? static_cast<uint8_t>(pixels[y][x] ^ colour) : colour;
            }
            break;
        case 0x0D: out.ax = static_cast<uint16_t>(onScreen ? pixels[y][x] : 0); break;
        case 0x10: palette[r.bx & 0x0F] = static_cast<uint8_t>((r.bx >> 8) & 0x0F); break;
        default: break;  // cursor, character, scroll and border: nothing kept
    }
}

uint8_t ReadDisplayMemory(uint16_t offset) {
    Spend();
    if (offset >= kDisplayMemorySize) std::abort();
    return display[offset];
}

void WriteDisplayMemory(uint16_t offset, uint8_t value) {
    Spend();
    if (offset >= kDisplayMemorySize) std::abort();
    display[offset] = value;
}

uint8_t ReadRomByte(uint16_t offset) {
    if (offset > 200) std::abort();
    static const char kRom[] = "Tandy 1000 fuzz machine";
    return offset < sizeof kRom - 1 ? static_cast<uint8_t>(kRom[offset]) : 0;
}

long double ExtendedSine(long double radians) { return std::sin(radians); }
long double ExtendedCosine(long double radians) { return std::cos(radians); }

void ConsoleClear() {}
void ConsoleWrite(const uint8_t* text, int16_t length) {
    // Touch every byte, so that a text handed over with a wrong length is caught.
    volatile uint8_t sink = 0;
    for (int16_t i = 0; i < length; ++i) sink = static_cast<uint8_t>(sink ^ text[i]);
}
void ConsoleLineEnd() {}

void EndProgram(uint8_t) { std::longjmp(fuzzRunEnd, 1); }
