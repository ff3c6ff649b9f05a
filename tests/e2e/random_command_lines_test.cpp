// random_command_lines_test.cpp — picvue given random command lines: it always ends cleanly and makes no file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/e2e/viewer_fixture.h"

namespace {

// Characters that steer the name rules more often than others: separators, dots, colons,
// wildcards, device and drive letters, blanks and tabs; now and then any byte at all.
std::string RandomArgument(std::mt19937& random) {
    static const std::string kFavoured = "..\\\\//::?*  \tPICMGEKYBDLPT1COMACpicmge+,;=[]|\"<>";
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> favoured(0, static_cast<int>(kFavoured.size()) - 1);
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::string argument;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
        argument += kind(random) < 7 ? kFavoured[favoured(random)] : static_cast<char>(anyByte(random));
    }
    return argument;
}

TEST_F(ViewerTest, RandomCommandLinesEndCleanly) {
    const std::vector<uint8_t> picture = WriteMge("PIC.MGE", {"--pattern", "testcard", "--title", "RANDOM"});
    const std::vector<std::string> before = DriveEntries();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> count(0, 4);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> arguments;
        const int n = count(random);
        for (int i = 0; i < n; ++i) arguments.push_back(RandomArgument(random));
        if (arguments.size() == 1 && arguments[0] == "--help") continue;  // the host's own help
        std::string shown;
        for (const std::string& a : arguments) shown += "[" + a + "]";

        const ProgramResult result = RunViewer(arguments);
        ASSERT_TRUE(result.exited) << "command line " << shown << ": " << Describe(result);
        // Every ending is one of the five, each with its known text and exit code: 0 for the
        // picture shown and the usage screen, 1 for the three failures; or, for arguments taken as
        // Linux paths, a line on standard error for each that gave no picture, and exit code 1.
        const std::string& out = result.out;
        bool linuxLines = !result.err.empty() && result.err.back() == '\n';
        for (size_t at = 0; linuxLines && at < result.err.size(); at = result.err.find('\n', at) + 1) {
            linuxLines = result.err.compare(at, 8, "picvue: ") == 0;
        }
        ASSERT_TRUE(result.err.empty() || linuxLines) << "command line " << shown << ": " << result.err;
        const bool succeeded = result.err.empty() && (out == kBell || out.find("\nSyntax:\n") != std::string::npos);
        const bool failed = out == kFileNotFoundLine || out == kNotStandardLine ||
                            out.rfind("UNKNOWN SYSTEM ERROR- Error Number: ", 0) == 0 || (linuxLines && out.empty());
        ASSERT_TRUE(succeeded || failed) << "command line " << shown << " wrote [" << out << "]";
        ASSERT_EQ(result.exitCode, succeeded ? 0 : 1) << "command line " << shown << " wrote [" << out << "]";
        ASSERT_EQ(DriveEntries(), before) << "command line " << shown << " made a file";
        ASSERT_EQ(ReadFileBytes(InDrive("PIC.MGE")), picture) << "command line " << shown;
    }
}

}  // namespace
