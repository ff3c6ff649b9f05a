// host_failures_test.cpp — failures of the host, not of the DOS program: output that is lost, a script that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace {

struct FailureCase {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::string stdinPath;         // empty: /dev/null
    std::string stdoutPath;        // empty: collected
    std::string programName;       // what the one line starts with
    std::string reason;            // what the line ends with
    int status = 2;                // the exit status
    int closedHandle = -1;         // a standard handle closed at the start
    std::string display = "none";  // PICVUE_DISPLAY
    std::string directory = "";    // where it runs (drive C:); empty: here
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const std::string kPrints = std::string(SOURCE_DIRECTORY) + "/tests/runner/scripts/print_forms.pvs";
const std::string kClock = std::string(SOURCE_DIRECTORY) + "/runner/examples/clock.pvs";
const std::string kSamples = SAMPLES_DIRECTORY;

const std::vector<FailureCase>& Cases() {
    static const std::vector<FailureCase> cases = {
        {"picvue_help_to_full_disk",
         PICVUE_BINARY,
         {"--help"},
         "",
         "/dev/full",
         "picvue",
         "cannot write standard output: No space left on device"},
        {"script_help_to_full_disk",
         RUNNER_BINARY,
         {"--help"},
         "",
         "/dev/full",
         "picvue-script",
         "cannot write standard output: No space left on device"},
        // mgeconv counts lost output among its failed pictures: status 1.
        {"mgeconv_help_to_full_disk",
         MGECONV_BINARY,
         {"--help"},
         "",
         "/dev/full",
         "mgeconv",
         "cannot write standard output: No space left on device",
         1},
        {"mgeconv_version_to_full_disk",
         MGECONV_BINARY,
         {"--version"},
         "",
         "/dev/full",
         "mgeconv",
         "cannot write standard output: No space left on device",
         1},
        {"mgewrite_help_to_full_disk",
         MGEWRITE_BINARY,
         {"--help"},
         "",
         "/dev/full",
         "mgewrite",
         "cannot write standard output: No space left on device"},
        {"script_prints_to_full_disk",
         RUNNER_BINARY,
         {kPrints},
         "",
         "/dev/full",
         "picvue-script",
         "cannot write standard output: No space left on device"},
        // A closed standard output stays closed for writing (only no file can take its number).
        {"script_prints_with_output_closed",
         RUNNER_BINARY,
         {kPrints},
         "",
         "",
         "picvue-script",
         "cannot write standard output: Bad file descriptor",
         2,
         1},
        // The screen's file cannot be written: a failure of the host, whatever the run's own ending.
        {"script_screen_to_full_disk",
         RUNNER_BINARY,
         {kClock},
         "",
         "/dev/null",
         "picvue-script",
         "PICVUE_DISPLAY=png: cannot write /dev/full: No space left on device",
         2,
         -1,
         "png:/dev/full"},
        {"viewer_screen_to_full_disk",
         PICVUE_BINARY,
         {"TESTCARD"},
         "",
         "/dev/null",
         "picvue",
         "PICVUE_DISPLAY=png: cannot write /dev/full: No space left on device",
         2,
         -1,
         "png:/dev/full",
         kSamples},
        {"viewer_dump_to_full_disk",
         PICVUE_BINARY,
         {"TESTCARD"},
         "",
         "/dev/null",
         "picvue",
         "PICVUE_DISPLAY=dump: cannot write /dev/full",
         2,
         -1,
         "dump:/dev/full",
         kSamples},
        {"script_is_a_directory", RUNNER_BINARY, {"/tmp"}, "", "", "picvue-script", "cannot read /tmp: Is a directory"},
        {"script_input_is_a_directory",
         RUNNER_BINARY,
         {},
         "/tmp",
         "",
         "picvue-script",
         "cannot read standard input: Is a directory"},
    };
    return cases;
}

class HostFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HostFailureTest, EndsWithItsStatusAndOneLine) {
    const FailureCase& c = GetParam();
    ProgramRun run;
    run.arguments = c.arguments;
    run.environment = {{"PICVUE_DISPLAY", c.display}};
    run.directory = c.directory;
    if (!c.stdinPath.empty()) run.stdinPath = c.stdinPath;
    if (!c.stdoutPath.empty()) run.stdoutPath = c.stdoutPath;
    if (c.closedHandle >= 0) run.closedHandle = c.closedHandle;
    const ProgramResult result = RunProgram(c.program, run);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, c.status) << Describe(result);
    EXPECT_EQ(result.err, c.programName + ": " + c.reason + "\n");
    if (c.stdoutPath.empty() && c.closedHandle < 0) {
        EXPECT_EQ(result.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HostFailureTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
