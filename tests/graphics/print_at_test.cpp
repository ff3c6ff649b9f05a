// print_at_test.cpp — PrintAt: the cursor and character calls of each cell, the width per mode, the two bells.
#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "tests/graphics/test_machine.h"
#include "tests/support/case_name.h"

namespace {

const std::string kTwoBells = "\a\a";

struct WidthCase {
    int16_t mode;
    int16_t column;
    int16_t length;
    bool drawn;
};

class PrintAtWidthTest : public testing::TestWithParam<WidthCase> {};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", column " << c.column << ", length " << c.length;
}

TEST_P(PrintAtWidthTest, DrawsOnlyWhatFitsTheRow) {
    const WidthCase& c = GetParam();
    testbed::ResetMachine(c.mode);
    ByteString text;
    for (int16_t i = 0; i < c.length; ++i) AppendChar(text, static_cast<uint8_t>('A' + i));
    int16_t row = 2, column = c.column, colour = 15, flag = 0;
    PrintAt(row, column, colour, text, flag);
    const auto& calls = testbed::TheMachine().calls;
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].ax, 0x0F00);  // the mode query comes first
    if (c.drawn) {
        EXPECT_EQ(calls.size(), 1u + 2u * static_cast<size_t>(c.length));
        EXPECT_EQ(testbed::TheMachine().console, "");
    } else {
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(testbed::TheMachine().console, kTwoBells);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, PrintAtWidthTest,
                         testing::Values(WidthCase{8, 15, 5, true}, WidthCase{8, 16, 5, false},
                                         WidthCase{9, 35, 5, true}, WidthCase{9, 36, 5, false},
                                         WidthCase{10, 75, 5, true}, WidthCase{10, 76, 5, false},
                                         WidthCase{4, 0, 1, false}, WidthCase{3, 0, 1, false}, WidthCase{8, 0, 0, true},
                                         WidthCase{8, 20, 0, true}, WidthCase{8, 21, 0, false},
                                         WidthCase{4, 0, 0, true}),
                         picvue::test::PrintedAsPhrase());

TEST(PrintAtTest, EachCharacterPlacesTheCursorThenWritesInOneCarriedBlock) {
    testbed::ResetMachine(8);
    ByteString text("A\xC8");  // codes above 127 go unchanged into AL
    int16_t row = 3, column = 4, colour = 5, flag = 0;
    PrintAt(row, column, colour, text, flag);
    const auto& calls = testbed::TheMachine().calls;
    ASSERT_EQ(calls.size(), 5u);

    // First cursor call: from the zero block.
    EXPECT_EQ(calls[1].ax, 0x0200);
    EXPECT_EQ(calls[1].bx, 0);
    EXPECT_EQ(calls[1].cx, 0);
    EXPECT_EQ(calls[1].dx, 0x0304);
    EXPECT_EQ(calls[1].si, 0);
    // Its character call: the words it does not set are what the cursor call returned.
    EXPECT_EQ(calls[2].ax, 0x0941);
    EXPECT_EQ(calls[2].bx, 5);
    EXPECT_EQ(calls[2].cx, 1);
    EXPECT_EQ(calls[2].dx, 0x0304);
    EXPECT_EQ(calls[2].bp, testbed::kReturnedBp);
    EXPECT_EQ(calls[2].si, testbed::kReturnedSi);
    EXPECT_EQ(calls[2].di, testbed::kReturnedDi);
    // The next character goes on with the same block.
    EXPECT_EQ(calls[3].ax, 0x0200);
    EXPECT_EQ(calls[3].bx, 0);
    EXPECT_EQ(calls[3].cx, 1);
    EXPECT_EQ(calls[3].dx, 0x0305);
    EXPECT_EQ(calls[3].si, testbed::kReturnedSi);
    EXPECT_EQ(calls[4].ax, 0x09C8);
    EXPECT_EQ(calls[4].dx, 0x0305);
    EXPECT_EQ(text.length, 2);
}

TEST(PrintAtTest, OnlyFlagOneAsksForExclusiveOr) {
    for (int16_t flagValue : {1, 0, -1, 2}) {
        testbed::ResetMachine(8);
        ByteString text("X");
        int16_t row = 0, column = 0, colour = 15, flag = flagValue;
        PrintAt(row, column, colour, text, flag);
        const auto writes = testbed::CallsOf(0x09);
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].bx, flagValue == 1 ? 15 + 128 : 15) << "flag " << flagValue;
    }
}

}  // namespace
