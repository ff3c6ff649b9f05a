// video_services_test.cpp — the register blocks of the mode, palette, clear and pixel operations.
#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "tests/graphics/test_machine.h"
#include "tests/support/case_name.h"

namespace {

struct Words {
    uint16_t ax, bx, cx, dx;
};

// The one call expected, with every register the operation does not name left 0.
void ExpectOnlyCall(const Words& words) {
    ASSERT_EQ(testbed::TheMachine().calls.size(), 1u);
    const RegisterBlock& call = testbed::TheMachine().calls[0];
    EXPECT_EQ(call.ax, words.ax);
    EXPECT_EQ(call.bx, words.bx);
    EXPECT_EQ(call.cx, words.cx);
    EXPECT_EQ(call.dx, words.dx);
    EXPECT_EQ(call.bp, 0);
    EXPECT_EQ(call.si, 0);
    EXPECT_EQ(call.di, 0);
    EXPECT_EQ(call.flags, 0);
}

struct SetModeCase {
    int16_t mode;
    int16_t clearFlag;
    bool called;
    uint16_t ax;
    int16_t modeAfter;
};

class SetVideoModeTest : public testing::TestWithParam<SetModeCase> {};

void PrintTo(const SetModeCase& c, std::ostream* out) { *out << "mode " << c.mode << ", clear flag " << c.clearFlag; }

TEST_P(SetVideoModeTest, PassesTheModeOrRefusesIt) {
    const SetModeCase& c = GetParam();
    testbed::ResetMachine(3);
    int16_t mode = c.mode;
    int16_t clearFlag = c.clearFlag;
    SetVideoMode(mode, clearFlag);
    EXPECT_EQ(mode, c.modeAfter);
    EXPECT_EQ(clearFlag, c.clearFlag);
    if (c.called) {
        ExpectOnlyCall({c.ax, 0, 0, 0});
    } else {
        EXPECT_TRUE(testbed::TheMachine().calls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SetVideoModeTest,
                         testing::Values(SetModeCase{7, -1, false, 0, -1}, SetModeCase{11, 0, false, 0, -1},
                                         SetModeCase{-3, -1, false, 0, -1}, SetModeCase{9, -1, true, 0x0009, 9},
                                         SetModeCase{9, 0, true, 0x0089, 9}, SetModeCase{9, 1, true, 0x0089, 9},
                                         SetModeCase{8, 0, true, 0x0088, 8}, SetModeCase{10, -1, true, 0x000A, 10},
                                         SetModeCase{10, -2, true, 0x008A, 10}),
                         picvue::test::PrintedAsPhrase());

TEST(SetVideoModeTest, ClearsDisplayMemoryOnlyWithFlagMinusOne) {
    testbed::ResetMachine(8);
    testbed::TheMachine().display[5] = 0x77;
    int16_t mode = 8;
    int16_t keep = 0;
    SetVideoMode(mode, keep);
    EXPECT_EQ(testbed::TheMachine().display[5], 0x77);
    int16_t clear = -1;
    SetVideoMode(mode, clear);
    EXPECT_EQ(testbed::TheMachine().display[5], 0);
}

TEST(GetVideoModeTest, AsksFunctionFAndTakesAl) {
    testbed::ResetMachine(10);
    int16_t mode = -5;
    GetVideoMode(mode);
    EXPECT_EQ(mode, 10);  // AH holds the column count; only AL counts
    ExpectOnlyCall({0x0F00, 0, 0, 0});
}

TEST(RestoreVideoModeTest, PassesAnyModeInAl) {
    for (int16_t m : {3, 0, 8, 255}) {
        testbed::ResetMachine(8);
        int16_t mode = m;
        RestoreVideoMode(mode);
        ExpectOnlyCall({static_cast<uint16_t>(m), 0, 0, 0});
        EXPECT_EQ(mode, m);
    }
}

TEST(ColourRegistersTest, PutColourAndRegisterInTheirBytes) {
    testbed::ResetMachine(8);
    int16_t paletteRegister = 3;
    int16_t colour = 12;
    SetPaletteRegister(paletteRegister, colour);
    ExpectOnlyCall({0x1000, 0x0C03, 0, 0});

    testbed::ResetMachine(8);
    int16_t border = 5;
    SetBorderColor(border);
    ExpectOnlyCall({0x1001, 0x0500, 0, 0});

    testbed::ResetMachine(8);
    int16_t background = 5;
    SetBackgroundColor(background);
    ExpectOnlyCall({0x0B00, 0x0005, 0, 0});
}

TEST(ClearScreenTest, BlanksTheWindowThenSetsTheBackgroundInEveryMode) {
    for (int16_t mode : {8, 9, 10, 3, 4}) {
        testbed::ResetMachine(mode);
        int16_t colour = 0;
        ClearScreen(colour);
        const auto& calls = testbed::TheMachine().calls;
        ASSERT_EQ(calls.size(), 2u) << "mode " << mode;
        EXPECT_EQ(calls[0].ax, 0x0600);
        EXPECT_EQ(calls[0].bx, 0);
        EXPECT_EQ(calls[0].cx, 0x0000);
        EXPECT_EQ(calls[0].dx, 0x184F);
        EXPECT_EQ(calls[0].si, 0);  // each operation starts from its own zero block
        EXPECT_EQ(calls[1].ax, 0x0B00);
        EXPECT_EQ(calls[1].bx, 0);
        EXPECT_EQ(calls[1].si, 0);
    }
}

TEST(ClearWindowTest, PassesTheColourItselfInBx) {
    testbed::ResetMachine(8);
    int16_t colour = 0x0107;
    ClearWindow(colour);
    ExpectOnlyCall({0x0600, 0x0107, 0x0000, 0x184F});
}

TEST(PlotPixelTest, ExclusiveOrColourSetsAlBit7) {
    testbed::ResetMachine(8);
    int16_t x = 10;
    int16_t y = 20;
    int16_t colour = 135;
    PlotPixel(x, y, colour);
    ExpectOnlyCall({0x0C87, 0, 0x000A, 0x0014});
}

TEST(PlotPixelTest, NegativeCoordinatesGoToTheBiosUnchanged) {
    testbed::ResetMachine(8);
    int16_t x = -1;
    int16_t y = -2;
    int16_t colour = 4;
    PlotPixel(x, y, colour);
    ExpectOnlyCall({0x0C04, 0, 0xFFFF, 0xFFFE});
}

TEST(ReadPixelTest, ReadsWhatPlotPixelWrote) {
    testbed::ResetMachine(9);
    int16_t x = 33;
    int16_t y = 47;
    int16_t colour = 11;
    PlotPixel(x, y, colour);
    testbed::TheMachine().calls.clear();
    int16_t read = -1;
    ReadPixel(x, y, read);
    EXPECT_EQ(read, 11);
    ExpectOnlyCall({0x0D00, 0, 33, 47});
}

}  // namespace
