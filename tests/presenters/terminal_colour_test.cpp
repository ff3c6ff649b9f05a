// terminal_colour_test.cpp — Tandy colours as the 16 ANSI colours and as 24-bit SGR.
#include "platform/host/presenters/terminal/terminal_colour.h"

#include <gtest/gtest.h>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_screen_model.h"

namespace {

TEST(AnsiColourIndex, SwapsRedAndBlueAndKeepsIntensity) {
    // Tandy (IRGB, blue = 1) to ANSI (red = 1, blue = 4).
    const uint8_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (uint8_t colour = 0; colour < 16; ++colour) EXPECT_EQ(AnsiColourIndex(colour), expected[colour]) << int(colour);
}

TEST(AnsiColourIndex, PicksTheAnsiColourOfTheSameRgb) {
    // An ANSI terminal with CGA colours shows each Tandy colour as the Tandy does.
    for (uint8_t colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(AnsiModelRgb(AnsiColourIndex(colour)), TandyColourRgb(colour)) << int(colour);
    }
}

TEST(AnsiSgrParameter, UsesTheNormalAndBrightRanges) {
    EXPECT_EQ(AnsiSgrParameter(0, false), 30);
    EXPECT_EQ(AnsiSgrParameter(7, false), 37);
    EXPECT_EQ(AnsiSgrParameter(8, false), 90);
    EXPECT_EQ(AnsiSgrParameter(15, false), 97);
    EXPECT_EQ(AnsiSgrParameter(1, true), 41);
    EXPECT_EQ(AnsiSgrParameter(12, true), 104);
}

TEST(AppendColourPair, WritesTheForegroundAndBackgroundInOneSequence) {
    std::string out;
    AppendColourPair(out, TandyColourRgb(4), TandyColourRgb(1), TerminalColours::kTruecolor);
    EXPECT_EQ(out, "\x1b[38;2;170;0;0;48;2;0;0;170m");
    out.clear();
    AppendColourPair(out, TandyColourRgb(12), TandyColourRgb(1), TerminalColours::kAnsi16);
    EXPECT_EQ(out, "\x1b[91;44m");
    out.clear();
    AppendColourPair(out, TandyColourRgb(6), TandyColourRgb(15), TerminalColours::kTruecolor);
    EXPECT_EQ(out, "\x1b[38;2;170;85;0;48;2;255;255;255m");
    out.clear();
    // Any other colour takes the nearest of the 16 in the 16-colour mode.
    AppendColourPair(out, 0xF06060, 0x0000C0, TerminalColours::kAnsi16);
    EXPECT_EQ(out, "\x1b[91;44m");
}

}  // namespace
