// browse_terminal_test.cpp — picvue in a tmux pane: a folder of long-named pictures browsed with keys, the stripe picture blended at 160 x 50 cells, picvue-script holding its screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_screen_model.h"
#include "tests/support/file_bytes.h"
#include "tests/support/indexed_png.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tmux_pane.h"

namespace {

constexpr char kUpperHalfBlock[] = "\xE2\x96\x80";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class BrowseTerminalTest : public testing::Test {
protected:
    void SetUp() override {
        if (TmuxPane::Program().empty()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
    }

    // Copies a shipped sample into the scratch folder under `name`.
    void CopySample(const std::string& sample, const std::string& name) {
        const std::vector<uint8_t> bytes = ReadFileBytes(std::string(SAMPLES_DIRECTORY) + "/" + sample);
        scratch_.Write(name, std::string(bytes.begin(), bytes.end()));
    }

    // The last row of the pane (the caption), once it starts with `text`.
    bool WaitForCaption(TmuxPane& pane, const std::string& text, std::string& seen) {
        return pane.WaitFor([&] {
            const std::string screen = pane.Capture();
            const size_t end = screen.find_last_not_of('\n');
            const size_t start = screen.rfind('\n', end);
            seen = screen.substr(start == std::string::npos ? 0 : start + 1,
                                 end - (start == std::string::npos ? 0 : start + 1) + 1);
            return seen.rfind(text, 0) == 0;
        });
    }

    // The terminal as the program left it: the shell's screen back, the cursor shown, typing echoed.
    // `exit` is the status the shell's echo shows; empty when a signal ended the command line.
    void ExpectTerminalGivenBack(TmuxPane& pane, const std::string& exit = "0") {
        std::string history;
        if (!exit.empty()) {
            ASSERT_TRUE(pane.WaitForLine("EXIT=", history, true)) << history;
            EXPECT_NE(history.find("\nEXIT=" + exit + "\n"), std::string::npos) << history;
        } else {
            ASSERT_TRUE(pane.WaitFor([&] { return pane.Show("#{alternate_on}") == "0"; }));
        }
        EXPECT_EQ(pane.Show("#{alternate_on}"), "0");
        EXPECT_EQ(pane.Show("#{cursor_flag}"), "1");
        EXPECT_EQ(history.find(kUpperHalfBlock), std::string::npos) << history;
        pane.Send({"echo AFTER-MARKER", "Enter"});
        std::string screen;
        EXPECT_TRUE(pane.WaitForLine("AFTER-MARKER", screen)) << screen;
        EXPECT_NE(screen.find("$ echo AFTER-MARKER\n"), std::string::npos) << "typing does not echo:\n" << screen;
    }

    ScratchFolder scratch_;
};

// `saved` is width x height with pHYs 1:1, and its colours, pixel for pixel, those of mgeconv
// --aspect's PNG of `picture` in the same look.
void ExpectSameSquarePixels(const IndexedPng& saved, const std::string& picture, std::vector<std::string> look,
                            uint32_t width, uint32_t height) {
    EXPECT_EQ(saved.width, width);
    EXPECT_EQ(saved.height, height);
    EXPECT_TRUE(saved.hasPhys);
    EXPECT_EQ(saved.physX, 1u);
    EXPECT_EQ(saved.physY, 1u);
    ScratchFolder converted;
    ProgramRun run;
    run.arguments = look;
    run.arguments.insert(run.arguments.end(), {"-q", "--aspect", "-o", converted.path(), picture});
    const ProgramResult result = RunProgram(MGECONV_BINARY, run);
    ASSERT_EQ(result.exitCode, 0) << Describe(result);
    const std::string stem = std::filesystem::path(picture).stem().string();
    IndexedPng reference;
    std::string error;
    const std::string suffix = look.back() == "tandy" ? "-tandy" : "";
    ASSERT_TRUE(ReadIndexedPng(converted / (stem + suffix + ".png"), reference, error)) << error;
    ASSERT_EQ(reference.width, saved.width);
    ASSERT_EQ(reference.height, saved.height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            ASSERT_EQ(saved.palette[saved.at(x, y)], reference.palette[reference.at(x, y)]) << x << "," << y;
        }
    }
}

TEST_F(BrowseTerminalTest, BrowsesAFolderOfLongNamesWithKeysAndSavesTheView) {
    CopySample("TESTCARD.MGE", "pics/a test card, drawn for the viewer.mge");
    CopySample("SUNSET.MGE",
               "pics/b sunset \xC3\xBC"
               "ber dem Meer.mge");
    CopySample("CARD320.MGE", "pics/c card of 320 pixels.MGE");
    TmuxPane pane;
    ASSERT_TRUE(pane.Start(100, 30));
    pane.Send({"echo BEFORE-MARKER", "Enter"});
    std::string before;
    ASSERT_TRUE(pane.WaitForLine("BEFORE-MARKER", before)) << before;
    pane.Send({"cd " + Quoted(scratch_.path()) + " && PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " +
                   PICVUE_BINARY + " pics; echo EXIT=$?",
               "Enter"});
    std::string caption;
    struct Step {
        const char* key;      // tmux's name of the key
        const char* caption;  // how the last row then begins
    };
    const Step steps[] = {
        {nullptr, "1/3 [tandy] a test card, drawn for the viewer.mge \xE2\x80\x94 TEST CARD"},
        {"Right",
         "2/3 [tandy] b sunset \xC3\xBC"
         "ber dem Meer.mge \xE2\x80\x94 SUNSET"},
        {"Right", "3/3 [tandy] c card of 320 pixels.MGE"},
        {"Right", "3/3 [tandy] c card of 320 pixels.MGE"},
        {"Left", "2/3 [tandy] b sunset"},
        {"Home", "1/3 [tandy] a test card"},
        {"End", "3/3 [tandy] c card"},
        {"p", "2/3 [tandy] b sunset"},
        // The saved file's name comes before the picture's, so a cut caption still tells it.
        {"s",
         "2/3 [tandy] saved b sunset \xC3\xBC"
         "ber dem Meer-tandy.png \xC2\xB7 b sunset \xC3\xBC"
         "ber dem Meer.mge \xE2\x80\x94 SUNSET"},
        {"Tab",
         "2/3 [native] b sunset \xC3\xBC"
         "ber dem Meer.mge \xE2\x80\x94 SUNSET"},
        {"Right", "3/3 [native] c card of 320 pixels.MGE"},
        {"s",
         "3/3 [native] saved c card of 320 pixels-native.png \xC2\xB7 c card of 320 pixels.MGE \xE2\x80\x94 "
         "TEST CARD 320"},
        {"Tab", "3/3 [tandy] c card of 320 pixels.MGE"},
    };
    for (const Step& step : steps) {
        if (step.key != nullptr) pane.Send({step.key});
        ASSERT_TRUE(WaitForCaption(pane, step.caption, caption))
            << "after " << (step.key ? step.key : "start") << ", the caption is: " << caption;
        EXPECT_EQ(pane.Show("#{alternate_on}"), "1");
        // The picture above the caption: half blocks all over the rows above it.
        const std::string screen = pane.Capture();
        EXPECT_NE(screen.find(kUpperHalfBlock), std::string::npos);
    }
    // The saved view is the screen as the DOS viewer shows it, beside the picture, with square
    // pixels at exactly 4:3: each of mode 8's pixels 5 x 3, as mgeconv --aspect gives it.
    IndexedPng saved;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(scratch_ / ("pics/b sunset \xC3\xBC"
                                           "ber dem Meer-tandy.png"),
                               saved, error))
        << error;
    ExpectSameSquarePixels(saved,
                           scratch_ /
                               "pics/b sunset \xC3\xBC"
                               "ber dem Meer.mge",
                           {"--look", "tandy"}, 800, 600);
    // And the native look's: 320 x 200 at 5 x 6 each, as the converter's native look has it.
    ASSERT_TRUE(ReadIndexedPng(scratch_ / "pics/c card of 320 pixels-native.png", saved, error)) << error;
    ExpectSameSquarePixels(saved, scratch_ / "pics/c card of 320 pixels.MGE", {"--look", "native"}, 1600, 1200);
    pane.Send({"q"});
    ExpectTerminalGivenBack(pane);
    // What the shell showed before is still on its screen.
    EXPECT_NE(pane.Capture(false, true).find("\nBEFORE-MARKER\n"), std::string::npos) << pane.Capture(false, true);
}

// The stripe picture: even rows white, odd rows red, in mode 8.
void WriteStripes(const std::string& path) {
    std::string image;
    for (int y = 0; y < 200; ++y) image.append(160, static_cast<char>((y & 1) == 0 ? 15 : 4));
    const std::string raw = path + ".raw";
    std::ofstream(raw, std::ios::binary) << image;
    ProgramRun run;
    run.arguments = {"-o", path, "--title", "STRIPES", "--image", raw};
    const ProgramResult result = RunProgram(MGEWRITE_BINARY, run);
    ASSERT_TRUE(result.exited && result.exitCode == 0) << Describe(result);
}

// The mean colour of the screen's pixels that the half cell (column, halfRow) of a fitted frame
// covers, each pixel weighted by the part of it inside the cell: `frameWidth` x `frameHeight` half
// cells from (left, top). Worked out in doubles over the pixels' own rectangles.
uint32_t AreaAverage(const IndexedPng& screen, int frameWidth, int frameHeight, int column, int halfRow) {
    const double x0 = column * 160.0 / frameWidth, x1 = (column + 1) * 160.0 / frameWidth;
    const double y0 = halfRow * 200.0 / frameHeight, y1 = (halfRow + 1) * 200.0 / frameHeight;
    double sum[3] = {0, 0, 0}, area = 0;
    for (int y = static_cast<int>(y0); y < y1 && y < 200; ++y) {
        const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
        for (int x = static_cast<int>(x0); x < x1 && x < 160; ++x) {
            const double w = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
            const uint32_t rgb = screen.palette[screen.at(x, y)];
            sum[0] += w * h * (rgb >> 16 & 0xFF);
            sum[1] += w * h * (rgb >> 8 & 0xFF);
            sum[2] += w * h * (rgb & 0xFF);
            area += w * h;
        }
    }
    uint32_t value = 0;
    for (const double channel : sum) value = value << 8 | static_cast<uint32_t>(std::lround(channel / area));
    return value;
}

int ChannelError(int64_t seen, uint32_t expected) {
    int worst = 0;
    for (const int shift : {16, 8, 0}) {
        worst = std::max(worst,
                         std::abs(static_cast<int>(seen >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF)));
    }
    return worst;
}

// What the terminal view showed of a picture, measured against the true screen.
struct Measure {
    int worst = 0;    // largest channel difference from the reference
    long blends = 0;  // half cells below the title bar in neither white nor red
    long pure = 0;    // and in one of them
};

// The true screen of `name` in the scratch folder, from the PNG presenter.
IndexedPng TrueScreen(const ScratchFolder& scratch, const std::string& name) {
    ProgramRun run;
    run.arguments = {name};
    run.directory = scratch.path();
    run.environment = {{"PICVUE_DISPLAY", "png:" + scratch / "screen.png"}};
    EXPECT_EQ(RunProgram(PICVUE_BINARY, run).exitCode, 0);
    IndexedPng screen;
    std::string error;
    EXPECT_TRUE(ReadIndexedPng(scratch / "screen.png", screen, error)) << error;
    return screen;
}

// The pane's size and where the 4:3 frame lies in it, in square half cells (cells of 1:2 as tmux
// reports none): 2 x rows tall and 4/3 of that wide, to the nearest column, centred.
struct PaneSize {
    int columns, rows;
    int frameWidth, frameLeft;
    bool exact;  // a half cell for every pixel row: each shows the pixel under its centre
};

// Views `name` in a pane of `size` and compares every half cell of the frame with the true
// screen's pixel under it (exact) or with its area average; a key then ends the viewer.
Measure MeasureView(const ScratchFolder& scratch, const std::string& name, const PaneSize& size) {
    const IndexedPng screen = TrueScreen(scratch, name);
    Measure measure;
    TmuxPane pane;
    EXPECT_TRUE(pane.Start(size.columns, size.rows));
    pane.Send({"cd " + Quoted(scratch.path()) + " && PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " +
                   PICVUE_BINARY + " " + name + "; echo EXIT=$?",
               "Enter"});
    const int frameHeight = 2 * size.rows;
    EXPECT_TRUE(pane.WaitFor([&] {
        if (pane.Show("#{alternate_on}") != "1") return false;
        TerminalScreenModel model(size.columns, size.rows);
        model.Apply(pane.Capture(true));
        measure = Measure{};
        for (int row = 0; row < size.rows; ++row) {
            for (int column = 0; column < size.frameWidth; ++column) {
                const ModelCell& cell = model.At(size.frameLeft + column, row);
                if (cell.text != kUpperHalfBlock) return false;
                for (const bool upper : {true, false}) {
                    const int halfRow = 2 * row + (upper ? 0 : 1);
                    const uint32_t expected =
                        size.exact
                            ? screen.palette[screen.at(static_cast<uint32_t>((column + 0.5) * 160 / size.frameWidth),
                                                       static_cast<uint32_t>((halfRow + 0.5) * 200 / frameHeight))]
                            : AreaAverage(screen, size.frameWidth, frameHeight, column, halfRow);
                    const int64_t seen = upper ? cell.foreground : cell.background;
                    measure.worst = std::max(measure.worst, ChannelError(seen, expected));
                    if (halfRow * 200 / frameHeight >= 8) {  // below the title bar's eight rows
                        const bool isPure = seen == 0xFFFFFF || seen == 0xAA0000;
                        (isPure ? measure.pure : measure.blends) += 1;
                    }
                }
            }
        }
        return true;
    })) << "no picture in the pane";
    pane.Send({"x"});
    std::string history;
    EXPECT_TRUE(pane.WaitForLine("EXIT=", history, true)) << history;
    return measure;
}

const PaneSize k160By50{160, 50, 133, 13, false};
const PaneSize k320By100{320, 100, 267, 26, true};

TEST_F(BrowseTerminalTest, StripesBlendAt160By50CellsAndStayExactAt320By100) {
    WriteStripes(scratch_ / "STRIPES.MGE");
    const Measure blended = MeasureView(scratch_, "STRIPES", k160By50);
    // Within the rounding of 24-bit colour of the area average, and no row lost: not one half
    // cell pure white or pure red.
    EXPECT_LE(blended.worst, 1);
    EXPECT_GT(blended.blends, 0);
    EXPECT_EQ(blended.pure, 0);
    RecordProperty("largest_channel_error_160x50", blended.worst);
    const Measure exact = MeasureView(scratch_, "STRIPES", k320By100);
    EXPECT_EQ(exact.worst, 0);
    EXPECT_EQ(exact.blends, 0);
}

TEST_F(BrowseTerminalTest, PicturesStayWithinRoundingOfTheirAreaAverage) {
    for (const char* sample : {"SUNSET.MGE", "TESTCARD.MGE", "CARD320.MGE"}) {
        SCOPED_TRACE(sample);
        CopySample(sample, sample);
        const Measure measure = MeasureView(scratch_, sample, k160By50);
        EXPECT_LE(measure.worst, 1);
        RecordProperty(std::string("largest_channel_error_") + sample, measure.worst);
    }
}

TEST_F(BrowseTerminalTest, PicvueScriptHoldsItsScreenForAKey) {
    TmuxPane pane;
    ASSERT_TRUE(pane.Start(80, 40));
    pane.Send({"PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " + std::string(PICVUE_SCRIPT_BINARY) + " " +
                   Quoted(std::string(EXAMPLES_DIRECTORY) + "/clock.pvs") + "; echo EXIT=$?",
               "Enter"});
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Capture().find(kUpperHalfBlock) != std::string::npos; }));
    // Still there a second after the last line ran.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(pane.Show("#{alternate_on}"), "1");
    EXPECT_EQ(pane.Capture(false, true).find("EXIT="), std::string::npos);
    pane.Send({"x"});
    ExpectTerminalGivenBack(pane);
}

// A script that never ends, in the terminal: Esc stops it (status 3), and so does Ctrl-C (the
// signal's ending); either way the terminal is given back as it was.
TEST_F(BrowseTerminalTest, AScriptThatRunsForEverStopsAtEscOrCtrlC) {
    scratch_.Write("forever.pvs",
                   "SetVideoMode 8 -1\nfor t 0 1 0\nlet c (c + 1) MOD 16\nDrawBox 40 40 120 160 c 1\nDelay 50\nend\n");
    for (const char* key : {"Escape", "C-c"}) {
        SCOPED_TRACE(key);
        TmuxPane pane;
        ASSERT_TRUE(pane.Start(80, 40));
        pane.Send({"PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " + std::string(PICVUE_SCRIPT_BINARY) + " " +
                       Quoted(scratch_.path() + "/forever.pvs") + "; echo EXIT=$?",
                   "Enter"});
        ASSERT_TRUE(pane.WaitFor([&] { return pane.Capture().find(kUpperHalfBlock) != std::string::npos; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(pane.Show("#{alternate_on}"), "1") << "still running";
        pane.Send({key});
        ExpectTerminalGivenBack(pane, std::string(key) == "Escape" ? "3" : "");
    }
}

}  // namespace

namespace {

// PICVUE_SLIDESHOW=1: with no key pressed the browse goes on every second, from the last picture
// back to the first; a stops it there.
TEST_F(BrowseTerminalTest, TheSlideshowGoesRoundByItself) {
    CopySample("TESTCARD.MGE", "show/a.mge");
    CopySample("SUNSET.MGE", "show/b.mge");
    TmuxPane pane;
    ASSERT_TRUE(pane.Start(100, 30));
    pane.Send({"cd " + Quoted(scratch_.path()) +
                   " && PICVUE_SLIDESHOW=1 PICVUE_DISPLAY=terminal PICVUE_TERMINAL=truecolor " + PICVUE_BINARY +
                   " show; echo EXIT=$?",
               "Enter"});
    std::string caption;
    for (const char* expected : {"1/2 [tandy] a.mge", "2/2 [tandy] b.mge", "1/2 [tandy] a.mge"}) {
        ASSERT_TRUE(WaitForCaption(pane, expected, caption)) << "the caption is: " << caption;
    }
    pane.Send({"a"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string stopped, later;
    ASSERT_TRUE(WaitForCaption(pane, "", stopped));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(WaitForCaption(pane, "", later));
    EXPECT_EQ(later, stopped) << "the slideshow went on after a";
    pane.Send({"q"});
    ExpectTerminalGivenBack(pane);
}

}  // namespace
