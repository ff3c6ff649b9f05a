// terminal_colours_test.cpp — picvue in a tmux pane that names no colour depth: muted greens stay green, by tmux's own answer or in the 256 colours.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/presenters/terminal_screen_model.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_pane.h"

namespace {

constexpr char kUpperHalfBlock[] = "\xE2\x96\x80";

// A meadow for the RGB monitor: the upper half of the rows in 55AA55 (palette byte 15h), the lower
// in AAFFAA (3Ah), both pixels of every byte. The 16 colours have no such greens: the nearest of
// them to either is a grey.
void WriteMeadow(const std::string& path) {
    std::string image;
    for (int y = 0; y < 200; ++y) image.append(160, static_cast<char>(y < 100 ? 1 : 2));
    const std::string raw = path + ".raw";
    std::ofstream(raw, std::ios::binary) << image;
    ProgramRun run;
    run.arguments = {"-o",      path, "--title",       "MEADOW", "--palette", "0,0x15,0x3A,0,0,0,0,0,0,0,0,0,0,0,0,63",
                     "--image", raw,  "--both-nibbles"};
    const ProgramResult result = RunProgram(MGEWRITE_BINARY, run);
    ASSERT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
}

bool Green(int64_t rgb) {
    if (rgb < 0) return false;
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return g >= r + 40 && g >= b + 40;
}

TEST(TerminalColours, TheMeadowStaysGreenInTmuxWithoutColorterm) {
    if (TmuxPane::Program().empty()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
    ScratchFolder scratch;
    WriteMeadow(scratch / "meadow.mge");
    struct Case {
        const char* what;
        const char* setting;  // PICVUE_TERMINAL, or empty
        const char* sgr;      // how the cells' colours are written
    };
    const Case cases[] = {
        // tmux answers XTVERSION for itself, and takes 24-bit colour whatever its terminal has.
        {"as tmux answers", "", "38;2;"},
        {"256 colours", "ansi256", "38;5;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TmuxPane pane;
        ASSERT_TRUE(pane.Start(80, 30));
        pane.Send({"unset COLORTERM; TERM=tmux-256color PICVUE_DISPLAY=terminal PICVUE_LOOK=native PICVUE_TERMINAL=" +
                       std::string(c.setting) + " " + PICVUE_BINARY + " " + scratch / "meadow.mge" + "; echo EXIT=$?",
                   "Enter"});
        std::string caption;
        ASSERT_TRUE(pane.WaitFor([&] {
            const std::string screen = pane.Capture();
            return screen.find(kUpperHalfBlock) != std::string::npos &&
                   screen.find("[native] meadow.mge") != std::string::npos;
        })) << pane.Capture();
        const std::string coloured = pane.Capture(true);
        EXPECT_NE(coloured.find(c.sgr), std::string::npos) << coloured.substr(0, 400);
        TerminalScreenModel model(80, 30);
        model.Apply(coloured);
        // The frame is 4:3 in the 29 rows above the caption: 77 half cells wide from column 1.
        long cells = 0, green = 0;
        for (int row = 0; row < 29; ++row) {
            for (int column = 10; column < 70; ++column) {
                const ModelCell& cell = model.At(column, row);
                ASSERT_EQ(cell.text, kUpperHalfBlock) << row << "," << column;
                cells += 2;
                green += Green(cell.foreground) + Green(cell.background);
            }
        }
        EXPECT_EQ(green, cells);
        pane.Send({"q"});
        std::string history;
        EXPECT_TRUE(pane.WaitForLine("EXIT=0", history, true)) << history;
    }
}

}  // namespace
