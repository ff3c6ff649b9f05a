// xterm_palette_test.cpp — the 256-colour palette's cube and greys, and the nearest of them as the eye sees it.
#include "platform/host/presenters/terminal/xterm_palette.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/host/colour/colour_space.h"
#include "tests/presenters/terminal_screen_model.h"

namespace {

TEST(XtermColourRgb, IsXtermsCubeAndGreyRamp) {
    for (int index = 16; index < 256; ++index) EXPECT_EQ(XtermColourRgb(index), XtermModelRgb(index)) << index;
    EXPECT_EQ(XtermColourRgb(16), 0x000000u);
    EXPECT_EQ(XtermColourRgb(231), 0xFFFFFFu);
    EXPECT_EQ(XtermColourRgb(232), 0x080808u);
    EXPECT_EQ(XtermColourRgb(255), 0xEEEEEEu);
}

TEST(NearestXtermColour, ShowsEachPaletteColourAsItself) {
    for (int index = 16; index < 256; ++index) {
        const uint8_t nearest = NearestXtermColour(XtermColourRgb(index));
        // Black and white are in the cube only; every other colour is once in the palette.
        EXPECT_EQ(XtermColourRgb(nearest), XtermColourRgb(index)) << index;
    }
}

TEST(NearestXtermColour, KeepsTheGreensOfBothMonitorsGreen) {
    // The 64 colours of the RGB monitor (levels 0, 85, 170, 255) and the greens of the composite
    // monitor's model: every one that is plainly green, the muted greens of grass among them,
    // gets a green of the cube, more green than red or blue, and no grey.
    std::vector<uint32_t> colours = {0x004600, 0x33860E, 0x73C64D, 0xB3FF8D, 0x4A8000, 0x8ABF34, 0x248635};
    for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t g = 0; g < 4; ++g)
            for (uint32_t b = 0; b < 4; ++b) colours.push_back((r << 16 | g << 8 | b) * 85);
    int greens = 0;
    for (const uint32_t rgb : colours) {
        const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
        if (g < r + 40 || g < b + 40) continue;
        ++greens;
        const uint32_t shown = XtermColourRgb(NearestXtermColour(rgb));
        const int sr = shown >> 16 & 0xFF, sg = shown >> 8 & 0xFF, sb = shown & 0xFF;
        EXPECT_TRUE(sg > sr && sg > sb) << std::hex << rgb << " shows as " << shown;
    }
    EXPECT_GT(greens, 12);
}

TEST(NearestXtermColour, UsesTheGreyRampForGreysBetweenTheCubesLevels) {
    // 100 lies between the cube's 95 and 135; the ramp has 98.
    EXPECT_EQ(XtermColourRgb(NearestXtermColour(0x646464)), 0x626262u);
    EXPECT_EQ(XtermColourRgb(NearestXtermColour(0x808080)), 0x808080u);
}

TEST(NearestXtermColour, GivesTheNearestInOkLabForAnyColourAnyOrder) {
    // Many colours in a random order, each looked up twice far apart, as a frame's blends are: the
    // answer is always the palette colour at the least perceptual distance.
    std::mt19937 random(18);
    std::vector<uint32_t> colours(20000);
    for (uint32_t& colour : colours) colour = random() & 0xFFFFFF;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < colours.size(); i += pass == 0 ? 1 : 97) {
            const Oklab wanted = OklabOfRgb(colours[i]);
            const uint8_t nearest = NearestXtermColour(colours[i]);
            ASSERT_GE(nearest, 16);
            const float distance = Distance2(wanted, OklabOfRgb(XtermColourRgb(nearest)));
            for (int other = 16; other < 256; ++other) {
                ASSERT_LE(distance, Distance2(wanted, OklabOfRgb(XtermColourRgb(other))))
                    << std::hex << colours[i] << " took " << std::dec << int(nearest) << " over " << other;
            }
        }
    }
}

}  // namespace
