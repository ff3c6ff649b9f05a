// terminal_halfblock_test.cpp — half-block layout of the fitted frame and the redraw of changed cells.
#include "platform/host/presenters/terminal/terminal_halfblock.h"

#include <gtest/gtest.h>

#include <random>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_screen_model.h"

namespace {

// Mode 8's shape: the upper half of the rows in one colour, the lower half in another.
AdapterFrame TwoHalves(uint8_t upper, uint8_t lower, uint8_t border) {
    AdapterFrame frame;
    frame.width = 160;
    frame.height = 200;
    frame.border = border;
    frame.colours.assign(160 * 200, lower);
    std::fill(frame.colours.begin(), frame.colours.begin() + 160 * 100, upper);
    return frame;
}

TEST(LayHalfBlocks, FitsTheFrameIntoHalfCellsWithTheBorderAround) {
    std::vector<uint8_t> cells;
    // 80 x 40 cells of 8 x 16 pixels: 80 x 80 square half cells, the frame 80 x 60 from half row 10.
    LayHalfBlocks(TwoHalves(4, 2, 1), 80, 40, 8, 16, cells);
    ASSERT_EQ(cells.size(), 80u * 40);
    for (int row = 0; row < 40; ++row) {
        const uint8_t expected = row < 5 ? 0x11 : row < 20 ? 0x44 : row < 35 ? 0x22 : 0x11;
        for (int column = 0; column < 80; ++column) ASSERT_EQ(cells[row * 80 + column], expected) << row << "," << column;
    }
}

TEST(LayHalfBlocks, SplitsACellBetweenBorderAndPictureOnAnOddHalfRow) {
    std::vector<uint8_t> cells;
    // 80 x 41 cells: 82 half rows, the frame's 60 start at half row 11, the lower half of cell row 5.
    LayHalfBlocks(TwoHalves(4, 2, 1), 80, 41, 8, 16, cells);
    EXPECT_EQ(cells[5 * 80], 0x14);
    EXPECT_EQ(cells[6 * 80], 0x44);
    EXPECT_EQ(cells[35 * 80], 0x21);
    EXPECT_EQ(cells[36 * 80], 0x11);
}

TEST(LayHalfBlocks, KeepsTheShapeOnAWideTerminal) {
    std::vector<uint8_t> cells;
    // 100 x 20 cells: 40 half rows, so the frame is 53 half cells wide, from column 23.
    LayHalfBlocks(TwoHalves(4, 4, 0), 100, 20, 8, 16, cells);
    EXPECT_EQ(cells[10 * 100 + 22], 0x00);
    EXPECT_EQ(cells[10 * 100 + 23], 0x44);
    EXPECT_EQ(cells[10 * 100 + 75], 0x44);
    EXPECT_EQ(cells[10 * 100 + 76], 0x00);
}

// Applies the encoder's text to a model terminal and reads the cells back as Tandy colours.
void ExpectModelShows(const TerminalScreenModel& model, const std::vector<uint8_t>& cells, int columns, int rows) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const ModelCell& cell = model.At(column, row);
            const uint8_t wanted = cells[row * columns + column];
            ASSERT_EQ(cell.text, "\xE2\x96\x80") << row << "," << column;
            ASSERT_EQ(cell.foreground, TandyColourRgb(wanted >> 4)) << row << "," << column;
            ASSERT_EQ(cell.background, TandyColourRgb(wanted & 15)) << row << "," << column;
        }
    }
}

TEST(EncodeHalfBlocks, RedrawsOnlyChangedCellsAndEndsShowingTheWantedCells) {
    for (const bool truecolor : {true, false}) {
        SCOPED_TRACE(truecolor ? "truecolor" : "ansi16");
        constexpr int kColumns = 13;
        constexpr int kRows = 7;
        std::mt19937 random(7);
        std::vector<uint8_t> cells(kColumns * kRows);
        for (uint8_t& cell : cells) cell = static_cast<uint8_t>(random());
        TerminalScreenModel model(kColumns, kRows);
        std::string out;
        EncodeHalfBlocks(cells, nullptr, kColumns, kRows, truecolor, out);
        model.Apply(out);
        ExpectModelShows(model, cells, kColumns, kRows);
        for (int round = 0; round < 20; ++round) {
            std::vector<uint8_t> next = cells;
            const int changes = static_cast<int>(random() % 6);
            for (int i = 0; i < changes; ++i) next[random() % next.size()] = static_cast<uint8_t>(random());
            out.clear();
            EncodeHalfBlocks(next, &cells, kColumns, kRows, truecolor, out);
            model.Apply(out);
            ExpectModelShows(model, next, kColumns, kRows);
            // Only the changed cells are written.
            size_t blocks = 0;
            for (size_t at = out.find("\xE2\x96\x80"); at != std::string::npos; at = out.find("\xE2\x96\x80", at + 1)) ++blocks;
            size_t changed = 0;
            for (size_t i = 0; i < next.size(); ++i) changed += next[i] != cells[i];
            ASSERT_EQ(blocks, changed);
            if (changed == 0) {
                ASSERT_TRUE(out.empty());
            }
            cells = next;
        }
    }
}

TEST(EncodeHalfBlocks, WritesTheWholeScreenWhenNothingIsKnownShown) {
    const std::vector<uint8_t> cells = {0x41, 0x41};
    std::string out;
    EncodeHalfBlocks(cells, nullptr, 2, 1, true, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[38;2;170;0;0;48;2;0;0;170m\xE2\x96\x80\xE2\x96\x80\x1b[0m");
    out.clear();
    const std::vector<uint8_t> otherSize = {0x41};
    EncodeHalfBlocks(cells, &otherSize, 2, 1, false, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[31;44m\xE2\x96\x80\xE2\x96\x80\x1b[0m");
}

}  // namespace
