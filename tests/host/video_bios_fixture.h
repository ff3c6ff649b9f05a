// video_bios_fixture.h — a test's own powered-on Tandy bound as the host's machine, and a pixel read back through 0Dh.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/machine_binding.h"
#include "tandy/tandy_adapter.h"
#include "tandy/tandy_machine.h"
#include "tests/host/bios_call.h"

namespace picvue::test {

// The colour of pixel (x, y) as function 0Dh reads it.
inline uint8_t Pixel(int x, int y) { return static_cast<uint8_t>(CallBios(0x0D00, 0, x, y).ax & 0xFF); }

// Every INT 10h call of the test goes to a machine of its own, powered on afresh.
class VideoBios : public ::testing::Test {
protected:
    void SetUp() override { BindMachine(machine); }
    TandyMachine machine;  // powered on
    TandyAdapter& adapter = machine.adapter;
};

}  // namespace picvue::test
