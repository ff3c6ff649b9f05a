// terminal_pixels_test.cpp — picvue's terminal view with kitty and sixel pixels, on a pseudo-terminal of a known pixel size.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/presenter_fixture.h"
#include "tests/presenters/terminal_image_decoders.h"
#include "tests/support/pty_run.h"

#ifndef PICVUE_VIEWER
#error "PICVUE_VIEWER names the picvue binary"
#endif

namespace {

// 100 x 30 cells of 10 x 20 pixels: a 1000 x 600 pixel terminal.
constexpr int kColumns = 100;
constexpr int kRows = 30;
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;

// Runs picvue BANDS on a new pseudo-terminal with `settings` added to the environment, answers
// nothing it asks, and sends a key once its output has been quiet for a while.
PtyProgramResult RunOnPixelTerminal(const std::string& directory, const std::vector<std::string>& settings) {
    PtyProgramRun run;
    run.program = PICVUE_VIEWER;
    run.arguments = {"BANDS"};
    run.directory = directory;
    run.settings = settings;
    run.columns = kColumns;
    run.rows = kRows;
    run.pixelWidth = kColumns * kCellWidth;
    run.pixelHeight = kRows * kCellHeight;
    return RunOnPseudoTerminal(run);
}

// The largest 4:3 frame in a width x height pixel area, its top-left corner snapped to a cell.
struct Frame {
    int width, height, column, row;  // pixels; 1-based cell of the top-left corner
};

// The frame is 4:3 at a whole number of device pixels for each of the screen's 200 rows.
Frame FitPixels(int width, int height) {
    Frame frame{};
    for (int k = height / 200; k >= 1; --k) {
        frame.height = 200 * k;
        frame.width = static_cast<int>(std::lround(frame.height * 4.0 / 3.0));
        if (frame.width <= width) break;
    }
    frame.column = (width - frame.width) / 2 / kCellWidth + 1;
    frame.row = (height - frame.height) / 2 / kCellHeight + 1;
    return frame;
}

// The cell (row and column from 1) of the last cursor placement written before `at`, which is where
// an image written at `at` has its top-left corner.
bool CursorPlacedBefore(const std::string& output, size_t at, int& row, int& column) {
    const size_t cup = output.rfind("\x1b[", at - 1);
    return cup != std::string::npos && std::sscanf(output.c_str() + cup, "\x1b[%d;%dH", &row, &column) == 2;
}

// The colours of the picture at the centres of its bands, in an image of width x height.
void ExpectBands(int width, int height, const std::function<uint32_t(int, int)>& rgbAt) {
    for (int band = 0; band < 4; ++band) {
        for (const int py : {50, 150}) {
            const int px = band * 40 + 20;
            const int x = static_cast<int>((px + 0.5) * width / 160);
            const int y = static_cast<int>((py + 0.5) * height / 200);
            EXPECT_EQ(rgbAt(x, y), TandyColourRgb(BandColour(px, py))) << "band " << band << " row " << py;
        }
    }
}

class TerminalPixelsTest : public testing::Test {
protected:
    void SetUp() override {
        directory_ = MakeTemporaryDirectory();
        ASSERT_FALSE(directory_.empty());
        WriteBandPicture(directory_);
    }
    void TearDown() override {
        if (!directory_.empty()) std::filesystem::remove_all(directory_);
    }

    std::string directory_;
};

TEST_F(TerminalPixelsTest, KittyShowsTheFittedFrameInExactPixels) {
    const PtyProgramResult run = RunOnPixelTerminal(directory_, {"PICVUE_DISPLAY=terminal", "PICVUE_TERMINAL=kitty"});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    // The last image shown: its chunks, from the one with a=T to the one with m=0.
    const size_t leave = run.output.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos);
    const size_t first = run.output.rfind("\x1b_Ga=T,", leave);
    ASSERT_NE(first, std::string::npos);
    int row = 0, column = 0;
    ASSERT_TRUE(CursorPlacedBefore(run.output, first, row, column));
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + first, "\x1b_Ga=T,f=24,o=z,s=%d,v=%d", &width, &height), 2);
    const Frame frame = FitPixels(kColumns * kCellWidth, kRows * kCellHeight);
    EXPECT_EQ(width, frame.width);
    EXPECT_EQ(height, frame.height);
    EXPECT_EQ(row, frame.row);
    EXPECT_EQ(column, frame.column);
    std::string data;
    for (size_t at = first; at < leave;) {
        const size_t semicolon = run.output.find(';', at);
        const size_t end = run.output.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        data += run.output.substr(semicolon + 1, end - semicolon - 1);
        const bool last = run.output.compare(semicolon - 3, 3, "m=0") == 0;
        at = end + 2;
        if (last) break;
        ASSERT_EQ(run.output.compare(at, 3, "\x1b_G"), 0);
    }
    const std::vector<uint8_t> packed = DecodeBase64(data);
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    uLongf size = static_cast<uLongf>(rgb.size());
    ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    ASSERT_EQ(size, rgb.size());
    // One picture went out, not a first one of the text screen's leftovers as well.
    EXPECT_EQ(run.output.find("\x1b_Ga=T,"), first);
    ExpectBands(width, height, [&](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        return static_cast<uint32_t>(rgb[at] << 16 | rgb[at + 1] << 8 | rgb[at + 2]);
    });
    // Given back: the image deleted, the cursor shown, the alternate screen left.
    EXPECT_NE(run.output.find("\x1b_Ga=d", first), std::string::npos);
    EXPECT_NE(run.output.find("\x1b[?25h", first), std::string::npos);
}

TEST_F(TerminalPixelsTest, SixelShowsTheFittedFrameAboveTheLastRow) {
    const PtyProgramResult run = RunOnPixelTerminal(directory_, {"PICVUE_DISPLAY=terminal", "PICVUE_TERMINAL=sixel"});
    ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    const size_t leave = run.output.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos);
    const size_t first = run.output.rfind("\x1bP0;1;0q", leave);
    ASSERT_NE(first, std::string::npos);
    // One picture went out, not a first one of the text screen's leftovers as well.
    EXPECT_EQ(run.output.find("\x1bP0;1;0q"), first);
    const size_t end = run.output.find("\x1b\\", first);
    ASSERT_NE(end, std::string::npos);
    int row = 0, column = 0;
    ASSERT_TRUE(CursorPlacedBefore(run.output, first, row, column));
    const DecodedSixel image = DecodeSixel(run.output.substr(first, end + 2 - first));
    // A sixel image that reached the last row would scroll the screen: it stays above it.
    const Frame frame = FitPixels(kColumns * kCellWidth, (kRows - 1) * kCellHeight);
    EXPECT_EQ(image.width, frame.width);
    EXPECT_EQ(image.height, frame.height);
    EXPECT_EQ(row, frame.row);
    EXPECT_EQ(column, frame.column);
    ExpectBands(image.width, image.height, [&](int x, int y) {
        const int reg = image.pixels[static_cast<size_t>(y) * image.width + x];
        const auto colour = image.registers.find(reg);
        return colour == image.registers.end() ? 0xFFFFFFFFu : TandyColourRgb(static_cast<uint8_t>(colour->first));
    });
    for (const auto& [reg, rgb] : image.registers) {
        const uint32_t tandy = TandyColourRgb(static_cast<uint8_t>(reg));
        for (const int shift : {16, 8, 0}) EXPECT_NEAR(int(rgb >> shift & 0xFF), int(tandy >> shift & 0xFF), 2) << reg;
    }
}

}  // namespace
