// adapter_frame_test.cpp — the captured frame: palette indices and colour numbers per mode, the border, and the text screen.
#include "tandy/adapter_frame.h"

#include <gtest/gtest.h>

namespace {

// Sets up an adapter by hand, captures it into a frame and checks the frame against what was put
// in. Graphics modes must give both the raw palette indices and the colours behind them; text
// modes must give character and attribute bytes instead.
TEST(CaptureAdapterFrame, ShowsColourNumbersThroughThePaletteInEachGraphicsMode) {
    for (const uint8_t mode : {8, 9, 10}) {
        SCOPED_TRACE(int(mode));
        TandyAdapter adapter;
        ResetTandyAdapter(adapter);
        adapter.mode = mode;
        adapter.memory.fill(0);
        const GraphicsModeGeometry& geometry = *FindGraphicsMode(mode);
        // Registers hold values unlike their own numbers, so an index cannot pass for a colour: a
        // pixel of 1 must show as 12, the untouched background 0 as 9.
        adapter.palette[0] = 9;
        adapter.palette[1] = 12;
        adapter.palette[3] = 14;
        adapter.border = 5;
        WriteAdapterPixel(adapter, geometry, 0, 0, 1);
        WriteAdapterPixel(adapter, geometry, geometry.width - 1, geometry.height - 1, 3);
        AdapterFrame frame;
        CaptureAdapterFrame(adapter, frame);
        ASSERT_TRUE(frame.graphics);
        EXPECT_EQ(frame.mode, mode);
        EXPECT_EQ(frame.width, geometry.width);
        EXPECT_EQ(frame.height, geometry.height);
        EXPECT_EQ(frame.border, 5);
        EXPECT_EQ(frame.At(0, 0), 12);
        EXPECT_EQ(frame.At(1, 0), 9);
        EXPECT_EQ(frame.At(geometry.width - 1, geometry.height - 1), 14);
        EXPECT_EQ(frame.At(0, 1), 9);
        EXPECT_EQ(frame.indices[0], 1);
        EXPECT_EQ(frame.indices.back(), 3);
        EXPECT_EQ(frame.memory, adapter.memory);
    }
}

TEST(CaptureAdapterFrame, ATextModeGivesItsCells) {
    for (const uint8_t mode : {1, 3}) {
        SCOPED_TRACE(int(mode));
        TandyAdapter adapter;
        ResetTandyAdapter(adapter);
        adapter.mode = mode;
        const int columns = mode == 1 ? 40 : 80;
        // Offset of the last cell's character byte; its attribute follows, so the captured cells
        // must end at last + 2.
        const size_t last = 2 * (static_cast<size_t>(columns) * kTextRows - 1);
        adapter.memory[last] = 'Z';
        adapter.memory[last + 1] = 0x1E;
        adapter.memory[last + 2] = 'X';  // past the screen
        AdapterFrame frame;
        // Leftovers as from an earlier graphics capture: a reused frame must lose its indices when
        // it takes a text screen.
        frame.indices.assign(4, 0);
        CaptureAdapterFrame(adapter, frame);
        EXPECT_FALSE(frame.graphics);
        EXPECT_EQ(frame.width, columns);
        EXPECT_EQ(frame.height, kTextRows);
        ASSERT_EQ(frame.cells.size(), last + 2);
        EXPECT_EQ(frame.cells[0], 0x20);
        EXPECT_EQ(frame.cells[1], 0x07);
        EXPECT_EQ(frame.cells[last], 'Z');
        EXPECT_EQ(frame.cells[last + 1], 0x1E);
        EXPECT_TRUE(frame.indices.empty());
    }
}

}  // namespace
