// terminal_halfblock_test.cpp — half-block layout of the fitted frame and the redraw of changed cells.
#include "platform/host/presenters/terminal/terminal_halfblock.h"

#include <gtest/gtest.h>

#include <random>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_screen_model.h"

namespace {

// Mode 8's shape: the upper half of the rows in one colour, the lower half in another.
RgbPicture TwoHalves(uint8_t upper, uint8_t lower) {
    RgbPicture picture;
    picture.width = 160;
    picture.height = 200;
    picture.rgb.assign(160 * 200, TandyColourRgb(lower));
    std::fill(picture.rgb.begin(), picture.rgb.begin() + 160 * 100, TandyColourRgb(upper));
    return picture;
}

// A cell of two Tandy colours.
HalfBlockCell Cell(uint8_t upper, uint8_t lower) { return {TandyColourRgb(upper), TandyColourRgb(lower)}; }

TEST(LayHalfBlocks, FitsTheFrameIntoHalfCellsWithTheBorderAround) {
    std::vector<HalfBlockCell> cells;
    // 80 x 40 cells of 8 x 16 pixels: 80 x 80 square half cells, the frame 80 x 60 from half row 10.
    LayHalfBlocks(TwoHalves(4, 2), TandyColourRgb(1), 80, 40, 8, 16, cells);
    ASSERT_EQ(cells.size(), 80u * 40);
    for (int row = 0; row < 40; ++row) {
        const HalfBlockCell expected = row < 5    ? Cell(1, 1)
                                       : row < 20 ? Cell(4, 4)
                                       : row < 35 ? Cell(2, 2)
                                                  : Cell(1, 1);
        for (int column = 0; column < 80; ++column)
            ASSERT_EQ(cells[row * 80 + column], expected) << row << "," << column;
    }
}

TEST(LayHalfBlocks, SplitsACellBetweenBorderAndPictureOnAnOddHalfRow) {
    std::vector<HalfBlockCell> cells;
    // 80 x 41 cells: 82 half rows, the frame's 60 start at half row 11, the lower half of cell row 5.
    LayHalfBlocks(TwoHalves(4, 2), TandyColourRgb(1), 80, 41, 8, 16, cells);
    EXPECT_EQ(cells[5 * 80], Cell(1, 4));
    EXPECT_EQ(cells[6 * 80], Cell(4, 4));
    EXPECT_EQ(cells[35 * 80], Cell(2, 1));
    EXPECT_EQ(cells[36 * 80], Cell(1, 1));
}

TEST(LayHalfBlocks, KeepsTheShapeOnAWideTerminal) {
    std::vector<HalfBlockCell> cells;
    // 100 x 20 cells: 40 half rows, so the frame is 53 half cells wide, from column 23.
    LayHalfBlocks(TwoHalves(4, 4), TandyColourRgb(0), 100, 20, 8, 16, cells);
    EXPECT_EQ(cells[10 * 100 + 22], Cell(0, 0));
    EXPECT_EQ(cells[10 * 100 + 23], Cell(4, 4));
    EXPECT_EQ(cells[10 * 100 + 75], Cell(4, 4));
    EXPECT_EQ(cells[10 * 100 + 76], Cell(0, 0));
}

TEST(LayHalfBlocks, StripesOfOneRowBlendAt160By50AndStayExactAt320By100) {
    // Even rows white, odd rows red, on cells of 8 x 16 pixels.
    RgbPicture stripes;
    stripes.width = 160;
    stripes.height = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) stripes.rgb.push_back(TandyColourRgb((y & 1) == 0 ? 15 : 4));
    std::vector<HalfBlockCell> cells;
    // 160 x 50 cells: 100 half rows, the frame 100 half rows tall; every half cell covers a white
    // and a red row.
    LayHalfBlocks(stripes, 0, 160, 50, 8, 16, cells);
    const HalfBlockCell blend{0xD58080, 0xD58080};
    EXPECT_EQ(cells[25 * 160 + 80], blend);
    EXPECT_EQ(cells[0 * 160 + 80], blend);
    EXPECT_EQ(cells[49 * 160 + 80], blend);
    // 320 x 100 cells: 200 half rows, one row each, each as it is.
    LayHalfBlocks(stripes, 0, 320, 100, 8, 16, cells);
    for (int row = 0; row < 100; ++row) {
        ASSERT_EQ(cells[row * 320 + 160], Cell(15, 4)) << row;
    }
}

// Applies the encoder's text to a model terminal and reads the cells back as Tandy colours.
void ExpectModelShows(const TerminalScreenModel& model, const std::vector<HalfBlockCell>& cells, int columns,
                      int rows) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const ModelCell& cell = model.At(column, row);
            const HalfBlockCell& wanted = cells[row * columns + column];
            ASSERT_EQ(cell.text, "\xE2\x96\x80") << row << "," << column;
            ASSERT_EQ(cell.foreground, wanted.upper) << row << "," << column;
            ASSERT_EQ(cell.background, wanted.lower) << row << "," << column;
        }
    }
}

TEST(EncodeHalfBlocks, RedrawsOnlyChangedCellsAndEndsShowingTheWantedCells) {
    struct Case {
        const char* what;
        TerminalColours colours;
        uint32_t (*palette)(int);  // colours each way shows exactly, by a random number
    };
    const Case cases[] = {
        {"truecolor", TerminalColours::kTruecolor, [](int n) { return TandyColourRgb(n & 15); }},
        {"ansi16", TerminalColours::kAnsi16, [](int n) { return TandyColourRgb(n & 15); }},
        {"ansi256", TerminalColours::kXterm256, [](int n) { return XtermModelRgb(16 + n % 240); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr int kColumns = 13;
        constexpr int kRows = 7;
        std::mt19937 random(7);
        auto randomCell = [&] {
            const uint32_t upper = c.palette(static_cast<int>(random() % 1000));
            return HalfBlockCell{upper, c.palette(static_cast<int>(random() % 1000))};
        };
        std::vector<HalfBlockCell> cells(kColumns * kRows);
        for (HalfBlockCell& cell : cells) cell = randomCell();
        TerminalScreenModel model(kColumns, kRows);
        std::string out;
        EncodeHalfBlocks(cells, nullptr, kColumns, kRows, c.colours, out);
        model.Apply(out);
        ExpectModelShows(model, cells, kColumns, kRows);
        for (int round = 0; round < 20; ++round) {
            std::vector<HalfBlockCell> next = cells;
            const int changes = static_cast<int>(random() % 6);
            for (int i = 0; i < changes; ++i) next[random() % next.size()] = randomCell();
            out.clear();
            EncodeHalfBlocks(next, &cells, kColumns, kRows, c.colours, out);
            model.Apply(out);
            ExpectModelShows(model, next, kColumns, kRows);
            // Only the changed cells are written.
            size_t blocks = 0;
            for (size_t at = out.find("\xE2\x96\x80"); at != std::string::npos; at = out.find("\xE2\x96\x80", at + 1))
                ++blocks;
            size_t changed = 0;
            for (size_t i = 0; i < next.size(); ++i) changed += !(next[i] == cells[i]);
            ASSERT_EQ(blocks, changed);
            if (changed == 0) {
                ASSERT_TRUE(out.empty());
            }
            cells = next;
        }
    }
}

TEST(EncodeHalfBlocks, WritesTheWholeScreenWhenNothingIsKnownShown) {
    const std::vector<HalfBlockCell> cells = {Cell(4, 1), Cell(4, 1)};
    std::string out;
    EncodeHalfBlocks(cells, nullptr, 2, 1, TerminalColours::kTruecolor, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[38;2;170;0;0;48;2;0;0;170m\xE2\x96\x80\xE2\x96\x80\x1b[0m");
    out.clear();
    const std::vector<HalfBlockCell> otherSize = {Cell(4, 1)};
    EncodeHalfBlocks(cells, &otherSize, 2, 1, TerminalColours::kAnsi16, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[31;44m\xE2\x96\x80\xE2\x96\x80\x1b[0m");
    out.clear();
    // Tandy red and blue in the cube: 170 and 0 are nearest its levels 175 and 0.
    EncodeHalfBlocks(cells, &otherSize, 2, 1, TerminalColours::kXterm256, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[38;5;124;48;5;19m\xE2\x96\x80\xE2\x96\x80\x1b[0m");
}

}  // namespace
