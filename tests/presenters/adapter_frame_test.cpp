// adapter_frame_test.cpp — the captured frame applies the palette registers and the border, per mode.
#include "tandy/adapter_frame.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureAdapterFrame, ShowsColourNumbersThroughThePaletteInEachGraphicsMode) {
    for (const uint8_t mode : {8, 9, 10}) {
        SCOPED_TRACE(int(mode));
        TandyAdapter adapter;
        ResetTandyAdapter(adapter);
        adapter.mode = mode;
        adapter.memory.fill(0);
        const GraphicsModeGeometry& geometry = *FindGraphicsMode(mode);
        adapter.palette[0] = 9;
        adapter.palette[1] = 12;
        adapter.palette[3] = 14;
        adapter.border = 5;
        WriteAdapterPixel(adapter, geometry, 0, 0, 1);
        WriteAdapterPixel(adapter, geometry, geometry.width - 1, geometry.height - 1, 3);
        AdapterFrame frame;
        ASSERT_TRUE(CaptureAdapterFrame(adapter, frame));
        EXPECT_EQ(frame.width, geometry.width);
        EXPECT_EQ(frame.height, geometry.height);
        EXPECT_EQ(frame.border, 5);
        EXPECT_EQ(frame.At(0, 0), 12);
        EXPECT_EQ(frame.At(1, 0), 9);
        EXPECT_EQ(frame.At(geometry.width - 1, geometry.height - 1), 14);
        EXPECT_EQ(frame.At(0, 1), 9);
    }
}

TEST(CaptureAdapterFrame, RefusesTextModes) {
    TandyAdapter adapter;
    ResetTandyAdapter(adapter);
    AdapterFrame frame;
    frame.width = 7;
    EXPECT_FALSE(CaptureAdapterFrame(adapter, frame));
    EXPECT_EQ(frame.width, 7);
}

}  // namespace
