// mode_geometry_test.cpp — the toolkit's table of modes 8, 9 and 10 agrees with the emulated machine's display layout.
#include <gtest/gtest.h>

#include "graphics/mode_geometry.h"
#include "tandy/tandy_adapter.h"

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

}  // namespace
