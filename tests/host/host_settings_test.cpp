// host_settings_test.cpp — picvue run with each setting given a bad value: one line naming it, exit status 2.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/run_program.h"

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Runs picvue with no argument (the usage screen, when start-up lets it run) and `settings`.
ProgramResult RunViewer(const Settings& settings) {
    ProgramRun run;
    run.directory = "/";
    run.environment = settings;
    return RunProgram(PICVUE_VIEWER, run);
}

// The value goes into the environment as it stands, while `line` is compared whole: it must hold
// the prefix, the value as the viewer prints it, and the closing newline.
struct BadSetting {
    const char* name;
    const char* value;
    std::string line;  // all that standard error says
};

// gtest calls this to show the parameter of a case; without it a failure would show the bytes of
// the struct.
void PrintTo(const BadSetting& c, std::ostream* out) { *out << c.name << "=" << c.value; }

// The fixture keeps no state: each case starts its own run of the viewer, so no setting carries
// over to the next.
class BadSettingTest : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettingTest, EndsStartUpWithOneLineNamingItAndStatus2) {
    const BadSetting& c = GetParam();
    // The case's own pair comes after the default one. In the PICVUE_DISPLAY cases the name is
    // then listed twice, and the test needs the later value to win: with "none" in force the
    // viewer would run and end with status 0.
    const ProgramResult result = RunViewer({{"PICVUE_DISPLAY", "none"}, {c.name, c.value}});
    // A run that did not exit by itself stops the test here, before its exit status is compared.
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");  // the viewer never ran: no usage screen
    // Equality covers the whole stream, so an extra warning or a missing newline fails the case
    // just as wrong words do.
    EXPECT_EQ(result.err, c.line);
}

// The ending for a presenter that is not recognised, which includes a name without the argument it
// needs (png) and one with an argument it does not take (none:x). A known presenter whose file is
// refused gets the system's reason instead.
const std::string kPresenterValues = " (none, png:FILE, terminal, window, dump:FILE, or auto)\n";

// The words are matched with their case, so Native and Kitty are refused. Numbers are tried just
// outside their range (0 and 256 for 1 to 255, 3601 for 0 to 3600) and with a letter after them
// (5s). Control bytes must come back as a backslash, x and two hex digits: a newline in the value
// is shown as \x0A, which keeps the message on one line.
INSTANTIATE_TEST_SUITE_P(
    EverySetting, BadSettingTest,
    ::testing::Values(
        BadSetting{"PICVUE_DISPLAY", "window3d", "picvue: PICVUE_DISPLAY: unknown value 'window3d'" + kPresenterValues},
        BadSetting{"PICVUE_DISPLAY", "png", "picvue: PICVUE_DISPLAY: unknown value 'png'" + kPresenterValues},
        BadSetting{"PICVUE_DISPLAY", "none:x", "picvue: PICVUE_DISPLAY: unknown value 'none:x'" + kPresenterValues},
        BadSetting{"PICVUE_DISPLAY", "png:/nonexistent/x.png",
                   "picvue: PICVUE_DISPLAY=png: cannot write /nonexistent/x.png: No such file or directory\n"},
        BadSetting{"PICVUE_DISPLAY", "png:/proc", "picvue: PICVUE_DISPLAY=png: cannot write /proc: Is a directory\n"},
        BadSetting{"PICVUE_LOOK", "viewer", "picvue: PICVUE_LOOK: expected tandy or native, not 'viewer'\n"},
        BadSetting{"PICVUE_LOOK", "Native", "picvue: PICVUE_LOOK: expected tandy or native, not 'Native'\n"},
        BadSetting{"PICVUE_SCALE", "2", "picvue: PICVUE_SCALE: expected fit or whole, not '2'\n"},
        BadSetting{"PICVUE_PNG_SHAPE", "4:3", "picvue: PICVUE_PNG_SHAPE: expected pixels or square, not '4:3'\n"},
        BadSetting{"PICVUE_SLIDESHOW", "fast",
                   "picvue: PICVUE_SLIDESHOW: expected a number of seconds from 0 to 3600, not 'fast'\n"},
        BadSetting{"PICVUE_SLIDESHOW", "-3",
                   "picvue: PICVUE_SLIDESHOW: expected a number of seconds from 0 to 3600, not '-3'\n"},
        BadSetting{"PICVUE_SLIDESHOW", "3601",
                   "picvue: PICVUE_SLIDESHOW: expected a number of seconds from 0 to 3600, not '3601'\n"},
        BadSetting{"PICVUE_SLIDESHOW", "5s",
                   "picvue: PICVUE_SLIDESHOW: expected a number of seconds from 0 to 3600, not '5s'\n"},
        BadSetting{"PICVUE_FULLSCREEN", "yes", "picvue: PICVUE_FULLSCREEN: expected 0 or 1, not 'yes'\n"},
        BadSetting{"PICVUE_FULLSCREEN", "2", "picvue: PICVUE_FULLSCREEN: expected 0 or 1, not '2'\n"},
        BadSetting{"PICVUE_TERMINAL", "vt100",
                   "picvue: PICVUE_TERMINAL: expected kitty, sixel, truecolor, ansi256 or ansi16, not 'vt100'\n"},
        BadSetting{"PICVUE_TERMINAL", "Kitty",
                   "picvue: PICVUE_TERMINAL: expected kitty, sixel, truecolor, ansi256 or ansi16, not 'Kitty'\n"},
        BadSetting{"PICVUE_ROM", "/nonexistent/rom.bin",
                   "picvue: PICVUE_ROM: cannot read /nonexistent/rom.bin: No such file or directory\n"},
        BadSetting{"PICVUE_ROM", "/", "picvue: PICVUE_ROM: cannot read /: Is a directory\n"},
        BadSetting{"PICVUE_ROM", "/dev/null", "picvue: PICVUE_ROM: cannot read /dev/null: not a regular file\n"},
        BadSetting{"PICVUE_ROM", "/no\x1b]0;owned\x07",
                   "picvue: PICVUE_ROM: cannot read /no\\x1B]0;owned\\x07: No such file or directory\n"},
        BadSetting{"PICVUE_LOOK", "x\n\x1b[2J",
                   "picvue: PICVUE_LOOK: expected tandy or native, not 'x\\x0A\\x1B[2J'\n"},
        BadSetting{"PICVUE_DISPLAY", "png:/no/\x1b[2J",
                   "picvue: PICVUE_DISPLAY=png: cannot write /no/\\x1B[2J: No such file or directory\n"},
        BadSetting{"PICVUE_FAULT", "x\x1b[2J:5",
                   "picvue: PICVUE_FAULT: unknown service 'x\\x1B[2J' (open, create, close, read, seek, "
                   "device, directory)\n"},
        BadSetting{"PICVUE_DOS_VERSION", "three",
                   "picvue: PICVUE_DOS_VERSION: expected a number from 1 to 255, not 'three'\n"},
        BadSetting{"PICVUE_DOS_VERSION", "0", "picvue: PICVUE_DOS_VERSION: expected a number from 1 to 255, not '0'\n"},
        BadSetting{"PICVUE_DOS_VERSION", "256",
                   "picvue: PICVUE_DOS_VERSION: expected a number from 1 to 255, not '256'\n"},
        BadSetting{"PICVUE_FAULT", "open", "picvue: PICVUE_FAULT: expected SERVICE[@N]:CODE[:EXTENDED] in 'open'\n"},
        BadSetting{"PICVUE_FAULT", "write:5",
                   "picvue: PICVUE_FAULT: unknown service 'write' (open, create, close, read, seek, device, "
                   "directory)\n"}),
    [](const ::testing::TestParamInfo<BadSetting>& info) {
        // One setting has several cases and gtest wants unique names, so the value is part of the
        // phrase. Slashes, colons and spaces are not allowed in such a name, hence the pass
        // through PhraseName.
        return picvue::test::PhraseName(std::string(info.param.name) + " " + info.param.value);
    });

// A FIFO as the ROM would block the start-up forever: refused at once, as a folder is.
TEST(RomSetting, AFifoIsRefusedAtOnce) {
    const std::string fifo = ::testing::TempDir() + "/picvue-rom-fifo";
    // mkfifo fails when the name exists, so a FIFO left by an interrupted run has to go first.
    std::remove(fifo.c_str());
    // Nothing opens this FIFO for writing, so an ordinary blocking open for reading would not
    // return.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The run is set up here because RunViewer has no way to hand on the third argument of
    // RunProgram.
    ProgramRun run;
    run.directory = "/";
    run.environment = {{"PICVUE_DISPLAY", "none"}, {"PICVUE_ROM", fifo}};
    const ProgramResult result = RunProgram(PICVUE_VIEWER, run, 20);
    // Removed before the checks, since a failed ASSERT leaves the function at once and would leave
    // the FIFO behind.
    std::remove(fifo.c_str());
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "picvue: PICVUE_ROM: cannot read " + fifo + ": not a regular file\n");
}

// A setting's value is cut in the line that refuses it: 130 KB are not echoed.
TEST(BadSettingValue, IsCutInItsLine) {
    // Linux takes at most 131072 bytes for one environment string. PICVUE_SCALE= is 13 bytes, so
    // with 130000 letters and the final zero the string has 130014 and the process can still
    // start. A much longer value would fail before the viewer sees it.
    const ProgramResult result = RunViewer({{"PICVUE_DISPLAY", "none"}, {"PICVUE_SCALE", std::string(130000, 'w')}});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 2);
    // The message prints only the first 400 bytes, so that a value echoed in full does not flood
    // the test log.
    EXPECT_LT(result.err.size(), 400u) << result.err.substr(0, 400);
    // The full length stands after the three dots and inside the closing quote, so the reader of
    // the line still learns how long the value was.
    EXPECT_NE(result.err.find("...(130000 bytes)'\n"), std::string::npos) << result.err.substr(0, 400);
}

// A window asked for with no display server named: the same kind of ending, before anything is shown.
TEST(WindowSetting, WithNoDisplayServerEndsWithItsLineAndStatus2) {
    // Both display variables are given as empty strings, which the expected line counts as not
    // set.
    const ProgramResult result =
        RunViewer({{"PICVUE_DISPLAY", "window"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(
        result.err,
        "picvue: PICVUE_DISPLAY: window needs a display server, and neither DISPLAY nor WAYLAND_DISPLAY is set\n");
}

// A named display server that is not there: the window's own line, naming the setting.
TEST(WindowSetting, WithAnAbsentDisplayServerEndsWithItsLineAndStatus2) {
    // SDL's start on the absent server leaves D-Bus's memory to the end of the process: not this
    // program's to report under the sanitizers.
    const ProgramResult result = RunViewer({{"PICVUE_DISPLAY", "window"},
                                            {"DISPLAY", ":97"},
                                            {"WAYLAND_DISPLAY", ""},
                                            {"LSAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The reason that follows is left open.
    EXPECT_EQ(result.err.rfind("picvue: PICVUE_DISPLAY=window: the window's display does not start: ", 0), 0u)
        << result.err;
    // The first newline must be the last byte, which means exactly one complete line. For an empty
    // text both sides would be the largest size_t and agree, so the prefix check above is needed
    // too.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

// The documented values, and the empty ones, let the viewer run.
TEST(GoodSettings, LetTheViewerRun) {
    // Each case is a list because one value may need others beside it: auto is tried with both
    // display variables empty. The slideshow values 0 and 3600 are the two ends of the accepted
    // range.
    const std::vector<Settings> cases = {
        {{"PICVUE_FULLSCREEN", "0"}},
        {{"PICVUE_FULLSCREEN", "1"}},
        {{"PICVUE_FULLSCREEN", ""}},
        {{"PICVUE_TERMINAL", "ansi16"}},
        {{"PICVUE_TERMINAL", ""}},
        {{"PICVUE_DOS_VERSION", "3"}},
        {{"PICVUE_DOS_VERSION", ""}},
        {{"PICVUE_FAULT", ""}},
        {{"PICVUE_ROM", ""}},
        {{"PICVUE_LOOK", "native"}},
        {{"PICVUE_LOOK", "tandy"}},
        {{"PICVUE_SCALE", "whole"}},
        {{"PICVUE_SCALE", "fit"}},
        {{"PICVUE_PNG_SHAPE", "pixels"}},
        {{"PICVUE_PNG_SHAPE", "square"}},
        {{"PICVUE_PNG_SHAPE", ""}},
        {{"PICVUE_SLIDESHOW", "0"}},
        {{"PICVUE_SLIDESHOW", "3600"}},
        {{"PICVUE_SLIDESHOW", ""}},
        {{"PICVUE_DISPLAY", "auto"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
    };
    for (const Settings& settings : cases) {
        // The case is appended after the default, so the PICVUE_DISPLAY of the auto case follows
        // "none" and has to win, as in BadSettingTest.
        Settings run = {{"PICVUE_DISPLAY", "none"}};
        run.insert(run.end(), settings.begin(), settings.end());
        const ProgramResult result = RunViewer(run);
        // EXPECT lets the loop go on, so one refused value does not hide the later ones. The
        // message takes the name from the first pair, so a case must not be an empty list.
        EXPECT_TRUE(result.exited && result.exitCode == 0) << settings[0].first << " " << Describe(result);
        EXPECT_EQ(result.err, "") << settings[0].first;
        EXPECT_NE(result.out.find("PICVUE"), std::string::npos) << settings[0].first;  // the usage screen
    }
}

}  // namespace
