// command_line_test.cpp — the command-line string from the command tail, and the usage test on it.
#include <gtest/gtest.h>

#include <string>

#include "tests/picture/viewer_machine.h"
#include "tests/support/case_name.h"
#include "viewer/command_line.h"
#include "viewer/usage_screen.h"

namespace {

struct TailCase {
    std::string tail;
    std::string expected;
};

class CommandLineTest : public ::testing::TestWithParam<TailCase> {};

void PrintTo(const TailCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.tail); }

TEST_P(CommandLineTest, SkipsLeadingBlanksUpperCasesAndStopsAtTheLineEnd) {
    fake::Reset();
    fake::TheMachine().commandTail = GetParam().tail;
    ByteString commandLine("stale");
    ReadCommandLine(commandLine);
    EXPECT_EQ(fake::Text(commandLine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Tails, CommandLineTest,
                         ::testing::Values(TailCase{"", ""}, TailCase{"     ", ""}, TailCase{"pic", "PIC"},
                                           TailCase{"  pic", "PIC"}, TailCase{"pic  ", "PIC  "},
                                           TailCase{"\tpic", "\tPIC"}, TailCase{" \t pic", "\t PIC"},
                                           TailCase{"Pic.Mge", "PIC.MGE"}, TailCase{"a`z{@[", "A`Z{@["},
                                           TailCase{"\xE4\xFC"
                                                    "b",
                                                    "\xE4\xFC"
                                                    "B"},
                                           TailCase{"pic\rmore", "PIC"}, TailCase{std::string("pic\0more", 8), "PIC"},
                                           TailCase{std::string("  \0pic", 6), ""}, TailCase{"one two", "ONE TWO"}),
                         [](const auto& info) { return picvue::test::SpelledName(info.param.tail); });

TEST(CommandLine, TheLongestTailFitsTheString) {
    fake::Reset();
    fake::TheMachine().commandTail = std::string(300, 'x');
    ByteString commandLine;
    ReadCommandLine(commandLine);
    EXPECT_EQ(fake::Text(commandLine), std::string(255, 'X'));
}

TEST(UsageTest, EmptyOrAnyQuestionMark) {
    for (const char* line : {"", "?", "PIC?", "?PIC", "P?C", "   ?"})
        EXPECT_TRUE(WantsUsageScreen(fake::Bytes(line))) << line;
    for (const char* line : {"PIC", " ", "\t", "PIC.MGE"}) EXPECT_FALSE(WantsUsageScreen(fake::Bytes(line))) << line;
}

}  // namespace
