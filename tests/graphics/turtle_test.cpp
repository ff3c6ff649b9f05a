// turtle_test.cpp — TurtleStep and TurtleDraw: moves, diagonals, screen limits per mode, the string's consumption and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "runtime/error_numbers.h"
#include "tests/graphics/error_trap.h"
#include "tests/graphics/test_machine.h"

namespace {

struct Segment {
    int16_t x1, y1, x2, y2;
};

// The pixels DrawLine writes for these segments in turn.
std::vector<testbed::Pixel> PixelsOfLines(const std::vector<Segment>& segments, int16_t colour) {
    testbed::ResetMachine(8);
    for (Segment s : segments) DrawLine(s.x1, s.y1, s.x2, s.y2, colour);
    return testbed::PlottedPixels();
}

std::string Text(const ByteString& text) { return std::string(reinterpret_cast<const char*>(text.chars), text.length); }

struct DrawCase {
    const char* name;
    int16_t mode;
    int16_t x, y;
    const char* commands;
    std::vector<Segment> lines;
    int16_t endX, endY;
    const char* left;  // what commands holds afterwards
    const char* console;
    int16_t error;  // 0 when the run returns
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class TurtleDrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(TurtleDrawTest, CarriesOutTheString) {
    const DrawCase& c = GetParam();
    const std::vector<testbed::Pixel> expected = PixelsOfLines(c.lines, 6);
    testbed::ResetMachine(c.mode);
    int16_t x = c.x, y = c.y, colour = 6;
    ByteString commands(c.commands);
    EXPECT_EQ(ErrorRaisedBy([&] { TurtleDraw(x, y, commands, colour); }), c.error);
    EXPECT_EQ(testbed::PlottedPixels(), expected);
    EXPECT_EQ(x, c.endX);
    EXPECT_EQ(y, c.endY);
    EXPECT_EQ(Text(commands), c.left);
    EXPECT_EQ(testbed::TheMachine().console, c.console);
}

const DrawCase kDrawCases[] = {
    {"UpThenRight", 8, 80, 100, "S10T5", {{80, 100, 80, 90}, {80, 90, 85, 90}}, 85, 90, "", "", 0},
    {"DownThenLeft", 8, 80, 100, "U3V4", {{80, 100, 80, 103}, {80, 103, 76, 103}}, 76, 103, "", "", 0},
    {"W10", 8, 80, 100, "W10", {{80, 100, 87, 107}}, 87, 107, "", "", 0},
    {"W5", 8, 80, 100, "W5", {{80, 100, 84, 104}}, 84, 104, "", "", 0},
    {"Z10", 8, 80, 100, "Z10", {{80, 100, 87, 93}}, 87, 93, "", "", 0},
    {"Y10", 8, 80, 100, "Y10", {{80, 100, 73, 93}}, 73, 93, "", "", 0},
    {"X10", 8, 80, 100, "X10", {{80, 100, 73, 107}}, 73, 107, "", "", 0},
    {"LongDiagonals",
     4,
     0,
     0,
     "W100X100Y100Z100",
     {{0, 0, 71, 71}, {71, 71, 0, 142}, {0, 142, -71, 71}, {-71, 71, 0, 0}},
     0,
     0,
     "",
     "",
     0},
    {"RightLimitMode8", 8, 150, 100, "T20", {{150, 100, 159, 100}}, 159, 100, "", "", 0},
    {"BottomLimit", 8, 80, 190, "U20", {{80, 190, 80, 199}}, 80, 199, "", "", 0},
    {"LeftAndTopLimits", 8, 10, 10, "V200S200", {{10, 10, 0, 10}, {0, 10, 0, 0}}, 0, 0, "", "", 0},
    {"RightLimitMode9", 9, 300, 5, "T50", {{300, 5, 319, 5}}, 319, 5, "", "", 0},
    {"RightLimitMode10", 10, 600, 5, "T50", {{600, 5, 639, 5}}, 639, 5, "", "", 0},
    {"NoLimitInMode4", 4, 0, 0, "T300", {{0, 0, 300, 0}}, 300, 0, "", "", 0},
    {"OldPositionNotLimited", 8, 170, 100, "U1", {{170, 100, 159, 101}}, 159, 101, "", "", 0},
    {"Empty", 8, 80, 100, "", {}, 80, 100, "", "", 0},
    {"LowerCaseLetter", 8, 80, 100, "s10", {}, 80, 100, "s10", "\a", 0},
    {"InvalidAfterMoves", 8, 80, 100, "T1Q5", {{80, 100, 81, 100}}, 81, 100, "Q5", "\a", 0},
    {"MinusSign", 8, 80, 100, "S-5", {{80, 100, 80, 105}}, 80, 105, "5", "\a", 0},
    {"LeadingZero", 8, 80, 100, "S010", {{80, 100, 80, 90}}, 80, 90, "0", "\a", 0},
    {"BlankIsZero", 8, 80, 100, "S T5", {{80, 100, 80, 100}, {80, 100, 85, 100}}, 85, 100, "", "", 0},
    {"Exponent", 8, 80, 150, "S1E2", {{80, 150, 80, 50}}, 80, 50, "", "", 0},
    {"HalfToEven", 8, 80, 100, "S2.5", {{80, 100, 80, 98}}, 80, 98, ".5", "\a", 0},
    {"HalfUpToEven", 8, 80, 100, "S3.5", {{80, 100, 80, 96}}, 80, 96, ".5", "\a", 0},
    {"Hexadecimal", 8, 80, 100, "S&H10", {{80, 100, 80, 84}}, 80, 84, "10", "\a", 0},
    {"HexadecimalMinusOne", 8, 80, 100, "S&HFFFF", {{80, 100, 80, 101}}, 80, 101, "HFFFF", "\a", 0},
    {"Octal", 8, 80, 100, "S&O10", {{80, 100, 80, 92}}, 80, 92, "O10", "\a", 0},
    {"OctalByDigit", 8, 80, 100, "S&10", {{80, 100, 80, 92}}, 80, 92, "10", "\a", 0},
    {"LetterAlone", 8, 80, 100, "S", {}, 80, 100, "", "", kIllegalFunctionCall},
    {"MovesBeforeLetterAlone", 8, 80, 100, "T2S", {{80, 100, 82, 100}}, 82, 100, "", "", kIllegalFunctionCall},
    {"TooFewCharacters", 8, 80, 100, "S1E3", {}, 80, 100, "1E3", "", kIllegalFunctionCall},
    {"DistanceOverflow", 8, 80, 100, "S99999", {}, 80, 100, "99999", "", kOverflow},
    {"HugeExponent", 8, 80, 100, "S1E4000", {}, 80, 100, "1E4000", "", kOverflow},
    {"HexadecimalPast16Bits", 8, 80, 100, "S&H10000", {}, 80, 100, "&H10000", "", kOverflow},
    {"DiagonalOverflow", 4, 32760, 0, "W20", {}, 32760, 0, "", "", kOverflow},
    {"StraightMovesWrap", 4, 32760, 0, "T10", {{32760, 0, -32766, 0}}, -32766, 0, "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Strings, TurtleDrawTest, testing::ValuesIn(kDrawCases),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(TurtleStepTest, InvalidDirectionRingsWithALineEndAndAsksNothing) {
    for (int16_t invalid : {0, 9, -1}) {
        testbed::ResetMachine(8);
        int16_t x = 5, y = 6, direction = invalid, distance = 10, colour = 1;
        TurtleStep(x, y, direction, distance, colour);
        EXPECT_EQ(x, 5);
        EXPECT_EQ(y, 6);
        EXPECT_TRUE(testbed::TheMachine().calls.empty());
        EXPECT_EQ(testbed::TheMachine().console, "\a\n");
    }
}

TEST(TurtleStepTest, NegativeDistanceMovesBackwards) {
    testbed::ResetMachine(8);
    int16_t x = 80, y = 100, direction = 2, distance = -7, colour = 1;
    TurtleStep(x, y, direction, distance, colour);
    EXPECT_EQ(x, 73);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(distance, -7);
    EXPECT_EQ(direction, 2);
}

}  // namespace
