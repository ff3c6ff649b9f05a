// mode_geometry_test.cpp — the toolkit's table of modes 8, 9 and 10 and its text modes agree with the emulated machine.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "tandy/tandy_adapter.h"
#include "tests/graphics/test_machine.h"

namespace {

TEST(ModeGeometryTest, EveryModeTheToolkitKnowsIsLaidOutAsTheMachineDoes) {
    int known = 0;
    for (int mode = 0; mode < 256; ++mode) {
        const ModeGeometry toolkit = GeometryOfMode(static_cast<int16_t>(mode));
        if (!toolkit.known) continue;
        ++known;
        const GraphicsModeGeometry* machine = FindGraphicsMode(static_cast<uint8_t>(mode));
        ASSERT_NE(machine, nullptr) << "mode " << mode;
        EXPECT_EQ(toolkit.textColumns, machine->textColumns) << "mode " << mode;
        EXPECT_EQ(toolkit.lastColumn, machine->width - 1) << "mode " << mode;
        EXPECT_EQ(toolkit.lastRow, machine->height - 1) << "mode " << mode;
        EXPECT_EQ(toolkit.bytesPerRow, machine->bytesPerLine) << "mode " << mode;
        EXPECT_EQ(toolkit.banks, machine->banks) << "mode " << mode;
        EXPECT_EQ(toolkit.pixelsPerByte, machine->width / machine->bytesPerLine) << "mode " << mode;
    }
    EXPECT_EQ(known, 3);  // modes 8, 9 and 10
}

// Whatever number a program restores (negative ones reach the BIOS as their low byte), the mode
// GetVideoMode then reports is a text mode to the toolkit exactly when the machine shows text.
TEST(ModeGeometryTest, TheModeInForceIsATextModeExactlyWhenTheMachineShowsText) {
    std::vector<int16_t> restored = {-32768, -32767, -1000, 32767, 1000};
    for (int value = -300; value <= 300; ++value) restored.push_back(static_cast<int16_t>(value));
    for (const int16_t value : restored) {
        testbed::ResetMachine(8);
        int16_t mode = value;
        RestoreVideoMode(mode);
        int16_t inForce = -1;
        GetVideoMode(inForce);
        const uint8_t machineMode = testbed::TheMachine().tandy.adapter.mode;
        EXPECT_EQ(inForce, machineMode) << "restored " << value;
        const bool machineShowsText = FindGraphicsMode(machineMode) == nullptr && TextModeColumns(machineMode) != 0;
        EXPECT_EQ(IsTextMode(inForce), machineShowsText) << "restored " << value;
    }
}

// Every BIOS mode byte the machine holds as text, and no other, is a text mode to the toolkit.
TEST(ModeGeometryTest, TextModesAreTheMachinesTextModes) {
    for (int mode = -256; mode < 256; ++mode) {
        const bool machineText = mode >= 0 && FindGraphicsMode(static_cast<uint8_t>(mode)) == nullptr &&
                                 TextModeColumns(static_cast<uint8_t>(mode)) != 0;
        EXPECT_EQ(IsTextMode(static_cast<int16_t>(mode)), machineText) << "mode " << mode;
    }
}

}  // namespace
