// terminal_view_test.cpp — picvue with the terminal view in tmux: the half-block picture's colours, and the terminal given back after the key.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/presenter_fixture.h"
#include "tests/presenters/terminal_screen_model.h"
#include "tests/support/run_program.h"
#include "tests/support/tmux_pane.h"

#ifndef PICVUE_VIEWER
#error "PICVUE_VIEWER names the picvue binary"
#endif

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 40;
constexpr char kUpperHalfBlock[] = "\xE2\x96\x80";

struct CellExpectation {
    std::string what;
    int column, row;
    bool upper;  // the upper half (foreground) or the lower half (background)
    uint32_t rgb;
};

// The cells that show picture pixels and border on a terminal of columns x rows cells of 1:2:
// the 4:3 frame as large as fits in the columns x 2 * rows square half cells, centred.
std::vector<CellExpectation> Expectations(int columns, int rows) {
    double frameWidth = columns;
    double frameHeight = frameWidth * 3 / 4;  // in half cells
    if (frameHeight > rows * 2) {
        frameHeight = rows * 2;
        frameWidth = frameHeight * 4 / 3;
    }
    const double left = (columns - frameWidth) / 2;
    const double top = (rows * 2 - frameHeight) / 2;
    std::vector<CellExpectation> expected;
    auto picture = [&](const std::string& what, int px, int py) {
        const int column = static_cast<int>(std::floor(left + (px + 0.5) * frameWidth / 160));
        const int half = static_cast<int>(std::floor(top + (py + 0.5) * frameHeight / 200));
        expected.push_back({what, column, half / 2, half % 2 == 0, TandyColourRgb(BandColour(px, py))});
    };
    for (int band = 0; band < 4; ++band) {
        for (const int py : {50, 150}) {
            picture("band " + std::to_string(band) + " row " + std::to_string(py), band * 40 + 20, py);
        }
    }
    picture("left edge", 0, 150);
    picture("right edge", 159, 150);
    if (top >= 2) {
        for (const bool upper : {true, false}) {
            expected.push_back({"border above", columns / 2, 0, upper, 0x000000});
            expected.push_back({"border below", columns / 2, rows - 1, upper, 0x000000});
        }
    }
    if (left >= 1) {
        for (const bool upper : {true, false}) {
            expected.push_back({"border left", 0, rows / 2, upper, 0x000000});
            expected.push_back({"border right", columns - 1, rows / 2, upper, 0x000000});
        }
    }
    return expected;
}

std::vector<std::string> Differences(const TerminalScreenModel& screen) {
    std::vector<std::string> problems;
    for (const CellExpectation& cell : Expectations(screen.columns(), screen.rows())) {
        const ModelCell& seen = screen.At(cell.column, cell.row);
        const int64_t colour = cell.upper ? seen.foreground : seen.background;
        if (seen.text != kUpperHalfBlock || colour != cell.rgb) {
            char line[200];
            std::snprintf(line, sizeof line, "%s at column %d row %d (%s half): '%s' %06llX, expected %06X",
                          cell.what.c_str(), cell.column, cell.row, cell.upper ? "upper" : "lower", seen.text.c_str(),
                          static_cast<unsigned long long>(colour & 0xFFFFFF), cell.rgb);
            problems.push_back(line);
        }
    }
    return problems;
}

class TerminalViewTest : public testing::Test {
protected:
    void SetUp() override {
        if (TmuxPane::Program().empty()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
        directory_ = MakeTemporaryDirectory();
        ASSERT_FALSE(directory_.empty());
        WriteBandPicture(directory_);
        ASSERT_TRUE(pane_.Start(kColumns, kRows)) << "no shell prompt in the pane:\n" << pane_.Capture();
    }
    void TearDown() override {
        if (!directory_.empty()) std::filesystem::remove_all(directory_);
    }

    std::string Tmux(const std::vector<std::string>& arguments) { return pane_.Tmux(arguments); }
    std::string Show(const std::string& format) { return pane_.Show(format); }
    template <typename Check>
    bool WaitFor(Check done) {
        return pane_.WaitFor(done);
    }
    bool WaitForLine(const std::string& line, std::string& pane, bool withHistory = false) {
        return pane_.WaitForLine(line, pane, withHistory);
    }

    // Polls the pane until it shows the band picture for a terminal of columns x rows.
    void ExpectPicture(int columns, int rows, const std::string& what) {
        SCOPED_TRACE(what);
        std::vector<std::string> problems;
        const bool shown = WaitFor([&] {
            if (Show("#{alternate_on}") != "1") {
                problems = {"the alternate screen is not on"};
                return false;
            }
            if (Show("#{pane_width}x#{pane_height}") != std::to_string(columns) + "x" + std::to_string(rows)) {
                problems = {"the pane is not " + std::to_string(columns) + "x" + std::to_string(rows)};
                return false;
            }
            TerminalScreenModel screen(columns, rows);
            screen.Apply(pane_.Capture(true));
            problems = Differences(screen);
            return problems.empty();
        });
        for (const std::string& problem : problems) ADD_FAILURE() << problem;
        ASSERT_TRUE(shown);
    }

    // Types `command` at the shell and polls until the pane shows the band picture at its size.
    void ShowInPane(const std::string& command, const std::string& what) {
        Tmux({"send-keys", "-t", "view", command, "Enter"});
        ExpectPicture(kColumns, kRows, what);
    }

    // The shell's own screen is back, with its cursor showing.
    void ExpectScreenGivenBack() {
        EXPECT_TRUE(WaitFor([&] { return Show("#{alternate_on}") == "0"; })) << "the alternate screen stays on";
        EXPECT_EQ(Show("#{cursor_flag}"), "1") << "the cursor stays hidden";
    }

    // The terminal's echo is back on: a command typed at the shell shows as it is typed.
    void ExpectKeyboardEchoes() {
        Tmux({"send-keys", "-t", "view", "echo AFTER-MARKER", "Enter"});
        std::string screen;
        EXPECT_TRUE(WaitForLine("AFTER-MARKER", screen)) << screen;
        EXPECT_NE(screen.find("$ echo AFTER-MARKER\n"), std::string::npos) << "typing does not echo:\n" << screen;
    }

    TmuxPane pane_;
    std::string directory_;
};

TEST_F(TerminalViewTest, ShowsThePictureInHalfBlocksAndGivesTheTerminalBack) {
    Tmux({"send-keys", "-t", "view", "echo BEFORE-MARKER", "Enter"});
    std::string before;
    ASSERT_TRUE(WaitForLine("BEFORE-MARKER", before)) << before;

    const std::string command = "cd " + directory_ + " && PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " +
                                PICVUE_VIEWER + " BANDS; echo EXIT=$?";
    ShowInPane(command, "as started");
    EXPECT_EQ(Show("#{cursor_flag}"), "0") << "the cursor shows over the picture";
    // A resized terminal gets the picture anew, fitted to its new size, while the program waits.
    Tmux({"resize-window", "-t", "view", "-x", "100", "-y", "30"});
    ExpectPicture(100, 30, "wide");
    Tmux({"resize-window", "-t", "view", "-x", std::to_string(kColumns), "-y", std::to_string(kRows)});
    ExpectPicture(kColumns, kRows, "back to the first size");

    // A key ends the wait; the program ends with exit code 0 and the shell's screen is back.
    Tmux({"send-keys", "-t", "view", "x"});
    std::string history;
    ASSERT_TRUE(WaitForLine("EXIT=", history, true)) << history;
    EXPECT_NE(history.find("\nEXIT=0\n"), std::string::npos) << history;
    ExpectScreenGivenBack();
    // What the shell showed before is still there, and nothing of the picture leaked onto it.
    EXPECT_NE(history.find("\nBEFORE-MARKER\n"), std::string::npos) << history;
    EXPECT_EQ(history.find(kUpperHalfBlock), std::string::npos) << history;
    const std::string colours = Tmux({"capture-pane", "-e", "-p", "-t", "view"});
    EXPECT_EQ(colours.find("48;2;"), std::string::npos) << "colours left set on the shell's screen";
    ExpectKeyboardEchoes();
}

TEST_F(TerminalViewTest, ShowsTheSixteenColoursAndGivesTheTerminalBackOnCtrlC) {
    // The interactive shell would drop the rest of its line on Ctrl-C: a shell that ignores
    // SIGINT runs the viewer (which takes SIGINT for itself) and reports how it ended.
    const std::string command = "cd " + directory_ +
                                " && sh -c \"trap '' INT; PICVUE_DISPLAY=terminal PICVUE_TERMINAL=ansi16 " +
                                PICVUE_VIEWER + " BANDS; echo EXIT=\\$?\"";
    // In the 16 ANSI colours, read back with CGA values: the Tandy's own colours.
    ShowInPane(command, "16 colours");
    Tmux({"send-keys", "-t", "view", "C-c"});
    std::string history;
    ASSERT_TRUE(WaitForLine("EXIT=", history, true)) << history;
    EXPECT_NE(history.find("\nEXIT=130\n"), std::string::npos) << history;  // ended by SIGINT
    ExpectScreenGivenBack();
    EXPECT_EQ(history.find(kUpperHalfBlock), std::string::npos) << history;
    ExpectKeyboardEchoes();
}

TEST_F(TerminalViewTest, GivesTheTerminalBackOnSuspendAndTakesItAgainOnResume) {
    const std::string command = "cd " + directory_ + " && PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " +
                                PICVUE_VIEWER + " BANDS";
    ShowInPane(command, "as started");

    // Ctrl-Z: the shell's screen is back, with its cursor and its echo, while the job is stopped.
    Tmux({"send-keys", "-t", "view", "C-z"});
    ExpectScreenGivenBack();
    std::string pane;
    ASSERT_TRUE(WaitFor([&] {
        pane = Tmux({"capture-pane", "-p", "-t", "view"});
        return pane.find("Stopped") != std::string::npos;
    })) << pane;
    EXPECT_EQ(pane.find(kUpperHalfBlock), std::string::npos) << "the picture is left on the shell's screen:\n" << pane;
    ExpectKeyboardEchoes();

    // fg: the view takes the terminal again and draws the whole picture anew.
    ShowInPane("fg", "after fg");
    EXPECT_EQ(Show("#{cursor_flag}"), "0") << "the cursor shows over the picture after fg";

    // The key still ends the wait, and the terminal is given back once more.
    Tmux({"send-keys", "-t", "view", "x"});
    ExpectScreenGivenBack();
    ExpectKeyboardEchoes();
}

}  // namespace
