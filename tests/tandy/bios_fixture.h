// bios_fixture.h — a test's own powered-on Tandy 1000, its INT 10h called directly, and a pixel read back through 0Dh.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/video_bios.h"
#include "tandy/tandy_adapter.h"
#include "tandy/tandy_bios.h"
#include "tandy/tandy_machine.h"

namespace picvue::test {

// Every INT 10h call of the test goes to a machine of its own, powered on afresh: no seam, no binding.
class VideoBios : public ::testing::Test {
public:
    // One INT 10h call on the test's machine, the other registers 0.
    RegisterBlock CallBios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
        RegisterBlock block = {ax, bx, cx, dx, 0, 0, 0, 0};
        RunVideoBios(adapter, block, block);
        return block;
    }

    // The colour of pixel (x, y) as function 0Dh reads it.
    uint8_t Pixel(int x, int y) {
        return static_cast<uint8_t>(CallBios(0x0D00, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y)).ax & 0xFF);
    }

protected:
    TandyMachine machine;  // powered on
    TandyAdapter& adapter = machine.adapter;
};

}  // namespace picvue::test
