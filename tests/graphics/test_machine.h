// test_machine.h — the toolkit tests' machine: the emulated Tandy 1000 on the real host seams, recorded, with a captured console.
#pragma once

#include <stdint.h>

#include <array>
#include <string>
#include <vector>

#include "tandy/tandy_machine.h"
#include "tests/support/machine_recorder.h"

namespace testbed {

// Words the recorder puts into BP, SI and DI of every block the BIOS hands back: the toolkit
// never relies on them, so they show which blocks carry one call's results into the next.
constexpr uint16_t kReturnedBp = 0xB0B0;
constexpr uint16_t kReturnedSi = 0x5151;
constexpr uint16_t kReturnedDi = 0xD1D1;

struct Pixel {
    int16_t x;
    int16_t y;
    uint8_t al;  // colour as passed, bit 7 the exclusive-or request
    bool operator==(const Pixel&) const = default;
};

// The machine and the record of what the toolkit did to it (calls, display and ROM accesses).
struct Machine : picvue::test::MachineRecorder {
    TandyMachine tandy;
    std::array<uint8_t, kAdapterMemorySize>& display = tandy.adapter.memory;  // B800:0000
    std::vector<uint8_t>& rom = tandy.rom;                                    // FC00:0000 onward
    std::string console;                                                      // bytes written; a line end is "\n"

    void VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) override;
};

// The machine the platform seams act on.
Machine& TheMachine();

// A fresh machine in `mode` (display memory cleared, a ROM of 64 KB of zeros), nothing recorded.
void ResetMachine(int16_t mode);

// The calls recorded whose AH is `function`.
std::vector<RegisterBlock> CallsOf(uint8_t function);

// The pixels written through function 0Ch, in order.
std::vector<Pixel> PlottedPixels();

// The pixel at (x, y) of the graphics mode in force (0 off the screen or in any other mode).
uint8_t PixelAt(int16_t x, int16_t y);

}  // namespace testbed
