// terminal_limits_test.cpp — picvue's terminal view on a pseudo-terminal of 20000 x 20000 cells: bounded memory and output, the terminal given back on every ending.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/pty_run.h"

namespace {

constexpr unsigned short kHugeCells = 20000;
// What the view may take at most on a terminal of any size: far below what 20000 x 20000 cells
// would need at one byte each (400 MB), and the output of one picture far below one byte a cell.
constexpr long kMemoryCapKilobytes = 128 * 1024;
constexpr size_t kOutputCapBytes = 32u << 20;

constexpr char kGivenBack[] = "\x1b[?25h\x1b[?1049l";

struct LimitCase {
    const char* name;
    const char* terminal;  // PICVUE_TERMINAL
    int signal;            // sent once the picture is up instead of a key (0: a key)
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

// Runs picvue TESTCARD in the samples folder on a pseudo-terminal of kHugeCells x kHugeCells cells
// that does not tell its pixel size; a key, or the case's signal, once the picture is up.
PtyProgramResult RunOnHugeTerminal(const LimitCase& c) {
    PtyProgramRun run;
    run.program = PICVUE_BINARY;
    run.arguments = {"TESTCARD"};
    run.directory = SAMPLES_DIRECTORY;
    run.settings = {"PICVUE_DISPLAY=terminal", std::string("PICVUE_TERMINAL=") + c.terminal};
    run.columns = kHugeCells;
    run.rows = kHugeCells;
    run.signal = c.signal;
    run.seconds = 60;
    return RunOnPseudoTerminal(run);
}

class HugeTerminalTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(HugeTerminalTest, ShowsABoundedViewAndGivesTheTerminalBack) {
    const LimitCase& c = GetParam();
    const PtyProgramResult outcome = RunOnHugeTerminal(c);
    if (c.signal == 0) {
        ASSERT_TRUE(WIFEXITED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WEXITSTATUS(outcome.status), 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(outcome.status)) << "wait status " << outcome.status;
        EXPECT_EQ(WTERMSIG(outcome.status), c.signal);
    }
    EXPECT_LT(outcome.peakKilobytes, kMemoryCapKilobytes);
    EXPECT_LT(outcome.output.size(), kOutputCapBytes);
    // The picture was drawn, and the last thing written gives the screen and the cursor back.
    EXPECT_GT(outcome.output.size(), 1000u);
    const std::string tail = outcome.output.substr(outcome.output.size() - std::min<size_t>(outcome.output.size(), 64));
    EXPECT_NE(tail.find(kGivenBack), std::string::npos) << "the terminal was not given back at the end";
    EXPECT_TRUE(outcome.echoesAgain) << "echo and line editing are not back on";
}

INSTANTIATE_TEST_SUITE_P(Ways, HugeTerminalTest,
                         ::testing::Values(LimitCase{"truecolor", "truecolor", 0}, LimitCase{"ansi16", "ansi16", 0},
                                           LimitCase{"sixel", "sixel", 0}, LimitCase{"kitty", "kitty", 0},
                                           LimitCase{"abort", "truecolor", SIGABRT},
                                           LimitCase{"terminate", "sixel", SIGTERM}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
