// script_run_test.cpp — picvue-script end to end: each script's stdout, stderr, exit status and final screen against its expected files.
//
// Every NAME.pvs in runner/examples and tests/runner/scripts has NAME.stdout, NAME.stderr and
// NAME.status under tests/runner/expected, and NAME.png when the run ends in a graphics mode.
// tests/runner/regenerate writes them; each is reviewed before it is committed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/indexed_png.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// Runs the script program as a separate process and compares its output, exit status and final
// screen with stored files or with a second run. RunScript gives each run its own working folder
// and returns an Outcome, which the tests examine. The scripts found on disk become one
// parameterized test each; the remaining tests cover loops against their long forms, keys from
// redirected input, standard input, command-line errors and line ends. ReadFile returns an empty
// string for a file it cannot open, so a test that needs the file has to check that it exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A status of -1 means the program did not exit by itself. `png` is set whether or not a screen
// was written, so callers must check for the file.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    fs::path png;
};

// Runs picvue-script with `arguments`, standard input from `stdinPath`, the screen to a PNG.
Outcome RunScript(const std::string& name, const std::vector<std::string>& arguments,
                  const std::string& stdinPath = "/dev/null") {
    // The process id keeps parallel test runs apart, and `name` keeps the runs within one process
    // apart. Two runs whose screens are compared need different names, or the second would delete
    // the first one's PNG.
    const fs::path work = fs::temp_directory_path() / ("picvue-script-test-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(work);
    Outcome outcome;
    outcome.png = work / "screen.png";
    // The folder may be left from an earlier run. With the old file removed, a PNG found
    // afterwards must come from this run.
    fs::remove(outcome.png);
    ProgramRun run;
    run.arguments = arguments;
    run.environment = {{"PICVUE_DISPLAY", "png:" + outcome.png.string()}};
    run.stdinPath = stdinPath;
    const ProgramResult result = RunProgram(PICVUE_SCRIPT, run);
    outcome.status = result.exited ? result.exitCode : -1;
    outcome.out = result.out;
    outcome.err = result.err;
    return outcome;
}

std::vector<fs::path> Scripts() {
    std::vector<fs::path> scripts;
    for (const char* folder : {RUNNER_EXAMPLES, RUNNER_SCRIPTS}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".pvs") scripts.push_back(entry.path());
        }
    }
    // A directory is listed in no fixed order; sorting keeps the order of the tests stable.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class ScriptRun : public testing::TestWithParam<fs::path> {};

TEST_P(ScriptRun, MatchesItsExpectedOutputs) {
    const fs::path script = GetParam();
    const std::string name = script.stem().string();
    const fs::path expected = fs::path(RUNNER_EXPECTED) / name;
    ASSERT_TRUE(fs::exists(expected.string() + ".status"))
        << "no expected outputs for " << name << ": run tests/runner/regenerate and review them";
    const Outcome outcome = RunScript(name, {script.string()});

    // The .status file holds the number and a line feed, such as "0\n".
    EXPECT_EQ(std::to_string(outcome.status) + "\n", ReadFile(expected.string() + ".status"));
    EXPECT_EQ(outcome.out, ReadFile(expected.string() + ".stdout"));
    EXPECT_EQ(outcome.err, ReadFile(expected.string() + ".stderr"));

    const fs::path expectedPng = expected.string() + ".png";
    // Both sides must have a screen or neither; a script that ends outside a graphics mode has
    // none, and the test is then finished.
    ASSERT_EQ(fs::exists(outcome.png), fs::exists(expectedPng)) << "a screen was written by only one side";
    if (!fs::exists(expectedPng)) return;
    IndexedPng got;
    IndexedPng want;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(outcome.png.string(), got, error)) << error;
    ASSERT_TRUE(ReadIndexedPng(expectedPng.string(), want, error)) << error;
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.palette, want.palette);
    // This has to stop the test on a mismatch, because the loop below indexes both arrays by the
    // size of the first.
    ASSERT_EQ(got.indices.size(), want.indices.size());
    size_t differing = 0;
    // Adds 1 for each pixel that differs, which gives one failure with a total and not one per
    // pixel.
    for (size_t i = 0; i < got.indices.size(); ++i) differing += got.indices[i] != want.indices[i];
    EXPECT_EQ(differing, 0u) << "pixels differ from " << expectedPng;
}

// GoogleTest allows only letters, digits and underscores in these names and refuses duplicates.
// Two scripts whose names differ just in punctuation, such as a-b and a_b, would therefore clash,
// as would the same name in both folders.
std::string TestName(const testing::TestParamInfo<fs::path>& info) {
    std::string name = info.param.stem().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// The folders are read when the tests are set up, so a new script is picked up without a change
// here.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRun, testing::ValuesIn(Scripts()), TestName);

// The examples use loops, conditions and blocks; their long forms spell every call out.
TEST(ScriptRunner, ExamplesWithLoopsDrawWhatTheirLongFormsDraw) {
    for (const char* name : {"clock", "ellipses", "palette", "turtle"}) {
        const Outcome looped =
            RunScript(std::string(name) + "-looped", {std::string(RUNNER_EXAMPLES) + "/" + name + ".pvs"});
        const Outcome spelled =
            RunScript(std::string(name) + "-long", {std::string(RUNNER_LONG_FORMS) + "/" + name + ".pvs"});
        EXPECT_EQ(looped.status, 0) << name << ": " << looped.err;
        EXPECT_EQ(spelled.status, 0) << name << ": " << spelled.err;
        EXPECT_EQ(looped.out, spelled.out) << name;
        IndexedPng a;
        IndexedPng b;
        std::string error;
        ASSERT_TRUE(ReadIndexedPng(looped.png.string(), a, error)) << name << ": " << error;
        ASSERT_TRUE(ReadIndexedPng(spelled.png.string(), b, error)) << name << ": " << error;
        EXPECT_EQ(a.palette, b.palette) << name;
        // Compared inside EXPECT_TRUE so that a failure does not print the pixel arrays.
        EXPECT_TRUE(a.indices == b.indices) << name << ": the pixels differ";
    }
}

TEST(ScriptRunner, WaitKeyTakesEachKeyOfRedirectedInputAndEscStopsTheRun) {
    const fs::path keys = fs::temp_directory_path() / ("picvue-keys-" + std::to_string(getpid()));
    const std::string bounce = std::string(RUNNER_EXAMPLES) + "/bounce.pvs";
    { std::ofstream(keys, std::ios::binary) << "ddddssq"; }
    // Each key moves it by 4: four d take x from 104 to 120, and two s take y from 150 to 158. The
    // q ends the run normally, with status 0.
    const Outcome moved = RunScript("keys", {bounce}, keys.string());
    EXPECT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(moved.out, "x=120 y=158\n");  // 60 frames leave it at (104, 150); then 4 right, 2 down
    {
        // The literal is split because d is a hexadecimal digit: written together, \x1bddd would
        // be read as one escape.
        std::ofstream(keys, std::ios::binary) << "dd\x1b"
                                              << "ddd";
    }
    const Outcome stopped = RunScript("esc", {bounce}, keys.string());
    // Esc ends the run with a status of its own, 3, and before the position is printed, so both
    // outputs are empty.
    EXPECT_EQ(stopped.status, 3);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "");
    EXPECT_TRUE(fs::exists(stopped.png)) << "the screen as the stop left it";
    fs::remove(keys);
}

TEST(ScriptRunner, StandardInputRunsLikeAFile) {
    const std::string script = std::string(RUNNER_SCRIPTS) + "/print_forms.pvs";
    const Outcome fromFile = RunScript("file", {script});
    // Here the script itself is the standard input, once asked for with - and once by giving no
    // argument at all.
    const Outcome fromDash = RunScript("dash", {"-"}, script);
    const Outcome fromNothing = RunScript("nothing", {}, script);
    EXPECT_EQ(fromFile.status, 0);
    for (const Outcome* other : {&fromDash, &fromNothing}) {
        EXPECT_EQ(other->status, fromFile.status);
        EXPECT_EQ(other->out, fromFile.out);
        EXPECT_EQ(other->err, fromFile.err);
    }
}

TEST(ScriptRunner, HelpAndBadCommandLines) {
    const Outcome help = RunScript("help", {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: picvue-script FILE"), std::string::npos);
    EXPECT_NE(help.out.find("PICVUE_DISPLAY"), std::string::npos);

    const Outcome missing = RunScript("missing", {"/nonexistent/script.pvs"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "picvue-script: cannot read /nonexistent/script.pvs: No such file or directory\n");

    // Control bytes in the path must come out as \xHH, here 1B, 07 and 0A, so that a file name
    // cannot send commands to the terminal or break the message into two lines.
    const Outcome hostile = RunScript("hostile", {"/nonexistent/\x1b]0;owned\x07\n.pvs"});
    EXPECT_EQ(hostile.err,
              "picvue-script: cannot read /nonexistent/\\x1B]0;owned\\x07\\x0A.pvs: No such file or directory\n");

    const Outcome two = RunScript("two", {"a", "b"});
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, "picvue-script: takes one script file (or - for standard input); see --help\n");

    const Outcome option = RunScript("option", {"--frobnicate"});
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err, "picvue-script: unknown option --frobnicate\n");
}

TEST(ScriptRunner, LineEndsMayBeCarriageReturnLineFeedAndTheLastMayBeMissing) {
    const fs::path script = fs::temp_directory_path() / ("picvue-crlf-" + std::to_string(getpid()) + ".pvs");
    {
        // Binary mode writes the line ends exactly as given. The inner block closes the file, so
        // its content is complete before the program reads it.
        std::ofstream out(script, std::ios::binary);
        out << "let a 1\r\nlet s \"x\"\r\n\r\nprint a s";
    }
    const Outcome outcome = RunScript("crlf", {script.string()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "a=1 s=\"x\"\n");
    fs::remove(script);
}

TEST(ScriptRunner, AFileLineOf255CharactersIsReadAndOneOf256Refused) {
    const fs::path script = fs::temp_directory_path() / ("picvue-long-" + std::to_string(getpid()) + ".pvs");
    const std::string fits = "let s \"" + std::string(247, 'x') + "\"";  // 255 characters
    {
        std::ofstream out(script, std::ios::binary);
        // The first line takes 257 bytes in the file but still fits, as its line end does not
        // count. The fourth has 256 characters; the y after the closing quote would also be an
        // error, but the length is reported first.
        out << fits << "\r\n"
            << fits << "\n"
            << "print s\n"
            << fits << "y\n"
            << "print s\n";
    }
    const Outcome outcome = RunScript("long", {script.string()});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "s=\"" + std::string(247, 'x') + "\"\n");
    EXPECT_EQ(outcome.err, "line 4: line is longer than 255 characters\n");
    fs::remove(script);
}

}  // namespace
