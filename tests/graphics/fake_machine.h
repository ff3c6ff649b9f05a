// fake_machine.h — a recording stand-in for the video BIOS, display memory, ROM, console and program end in the toolkit tests.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include "platform/video_bios.h"

namespace fake {

// Words the fake BIOS returns in BP, SI and DI: the toolkit never relies on them, so they show
// which blocks carry one call's results into the next.
constexpr uint16_t kReturnedBp = 0xB0B0;
constexpr uint16_t kReturnedSi = 0x5151;
constexpr uint16_t kReturnedDi = 0xD1D1;

struct Pixel {
    int16_t x;
    int16_t y;
    uint8_t al;  // colour as passed, bit 7 the exclusive-or request
    bool operator==(const Pixel&) const = default;
};

struct Machine {
    int16_t mode = 8;
    std::vector<RegisterBlock> calls;                // every CallVideoBios `in`, in order
    std::array<uint8_t, 0x8000> display{};           // display memory at B800:0000
    std::array<uint8_t, 0x10000> rom{};              // FC00:0000 onward
    int32_t highestRomOffsetRead = -1;
    int32_t displayReads = 0;
    int32_t displayWrites = 0;
    int32_t highestDisplayOffset = -1;               // of every read and write
    std::string console;                             // bytes written; a line end is "\n"
};

// The machine the fake platform functions act on.
Machine& TheMachine();

// A fresh machine in `mode` with no calls recorded.
void ResetMachine(int16_t mode);

// The calls recorded whose AH is `function`.
std::vector<RegisterBlock> CallsOf(uint8_t function);

// The pixels written through function 0Ch, in order.
std::vector<Pixel> PlottedPixels();

// The emulated pixel at (x, y) of mode 8, 9 or 10 (0 off the screen).
uint8_t PixelAt(int16_t x, int16_t y);

}  // namespace fake
