// command_line_test.cpp — --help, --version and the exit status of every kind of command-line fault.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

// The converter is run with good and bad command lines to pin down its exit status: 0 for success,
// 1 when a picture could not be converted and 2 when the arguments themselves are wrong. Text that
// was asked for goes to standard output, complaints to standard error.
TEST(CommandLine, HelpAndVersionExitZero) {
    const RunResult help = RunConverter({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: mgeconv", 0), 0u) << help.out;
    for (const char* option : {"--look", "--aspect", "--scale", "--force", "--jobs", "--info", "--json", "--output"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const RunResult version = RunConverter({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("mgeconv (picvue) ", 0), 0u) << version.out;
}

TEST(CommandLine, UsageErrorsExitTwoWithOneReason) {
    // These cover no arguments at all, unknown names, missing or empty values, scales of 0 and 17,
    // a number with text after it, and a value given to an option that takes none. No a.mge
    // exists, so a status of 2 and not 1 shows that the arguments are checked first.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", "a.mge"},
        {"--look", "sideways", "a.mge"},
        {"--look"},
        {"--scale", "0", "a.mge"},
        {"--scale", "17", "a.mge"},
        {"--scale", "2x", "a.mge"},
        {"-j", "0", "a.mge"},
        {"-o", "", "a.mge"},
        {"--output=", "a.mge"},
        {"--sheet", "", "a.mge"},
        {"--force=yes", "a.mge"},
        {"--aspect"},
    };
    for (const auto& arguments : cases) {
        const RunResult run = RunConverter(arguments);
        std::string shown;
        for (const std::string& a : arguments) shown += a + " ";
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.err.rfind("mgeconv: ", 0), 0u) << shown << run.err;
        EXPECT_NE(run.err.find("--help"), std::string::npos) << shown;
        EXPECT_EQ(run.out, "") << shown;
    }
}

TEST(CommandLine, ExitStatusTellsWhetherEveryPictureWasConverted) {
    ScratchFolder folder;
    MgeFixture fixture;
    fixture.Runs({{10, 0x11}, {0, 0}});
    WriteFile(folder / "good.mge", fixture.Bytes());
    EXPECT_EQ(RunConverter({"good.mge"}, folder.path()).status, 0);
    // good.png is there from the run before, so --force has it made again; the missing bad.mge
    // alone accounts for the 1.
    EXPECT_EQ(RunConverter({"--force", "good.mge", "bad.mge"}, folder.path()).status, 1);
    // "--" ends the options: a picture may begin with a minus sign.
    WriteFile(folder / "-x.mge", fixture.Bytes());
    const RunResult dashed = RunConverter({"--", "-x.mge"}, folder.path());
    EXPECT_EQ(dashed.status, 0) << dashed.err;
    EXPECT_TRUE(FileExists(folder / "-x.png"));
}

}  // namespace
