// keys_overlay_test.cpp — the keys drawn over a picture: every line fits mode 8's 20 columns, the box in register 0 (the text's background), the ink the register standing out most from it.
#include <gtest/gtest.h>

#include "browse/keys_overlay.h"
#include "graphics/graphics.h"
#include "platform/host/machine_binding.h"
#include "platform/host/presenters/present.h"
#include "platform/host/presenters/presenter_rows.h"

namespace {

TEST(KeysOverlay, EveryLineFitsModeEightsColumns) {
    for (const std::string& line : KeysOverlayLines()) EXPECT_LE(line.size(), 20u) << line;
}

TEST(KeysOverlay, DrawsOnRegisterZeroInTheColourThatStandsOutMost) {
    TandyMachine machine;
    BindMachine(machine);
    StartPresenting(kNonePresenter, machine.adapter);
    int16_t mode = 8, clear = -1;
    SetVideoMode(mode, clear);
    // A picture of register 3 all over; register 0 (the text's background) black, 9 white, every
    // other register a middle grey.
    for (int16_t k = 0; k < 16; ++k) {
        int16_t colour = k == 0 ? 0 : k == 9 ? 15 : 7;
        int16_t index = k;
        SetPaletteRegister(index, colour);
    }
    for (int16_t y = 0; y < 200; ++y) {
        for (int16_t x = 0; x < 160; ++x) {
            int16_t px = x, py = y, colour = 3;
            PlotPixel(px, py, colour);
        }
    }
    DrawKeysOverlay();
    const AdapterFrame& frame = PresentedFrame();
    long paper = 0, ink = 0, picture = 0;
    for (const uint8_t index : frame.indices) {
        paper += index == 0;
        ink += index == 9;
        picture += index == 3;
    }
    EXPECT_GT(paper, ink) << "the box is mostly paper";
    EXPECT_GT(ink, 0) << "no text drawn";
    EXPECT_GT(picture, paper) << "the picture is still there around the box";
    // The box stays inside the screen's rows and leaves the top and bottom rows to the picture.
    EXPECT_EQ(frame.indices[0], 3);
    EXPECT_EQ(frame.indices[199 * 160 + 80], 3);
}

}  // namespace
