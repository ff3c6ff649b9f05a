// title_bar_test.cpp — the title bar: band, rules, the title chosen, cut and centred.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tandy/text_glyphs.h"
#include "tests/picture/viewer_machine.h"
#include "viewer/title_bar.h"

namespace {

TEST(TitleColumn, CentresByRealArithmeticHalvesToEven) {
    const int expected[19] = {0, 10, 9, 8, 8, 8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1};
    for (int16_t length = 1; length <= 18; ++length) EXPECT_EQ(TitleColumn(length), expected[length]) << length;
}

class TitleBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        fake::TheMachine().EnterMode(8);
        // Whatever the picture put into the top rows is covered.
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 160; ++x) fake::TheMachine().SetPixel(x, y, 9);
        }
    }

    // Draws the bar for `title` and checks the cells written: `shown` from `column` in colour 15.
    void ExpectTitleShown(const std::string& title, const std::string& shown, int column) {
        SetUp();
        DrawTitleBar(fake::Bytes(title));
        const auto& cells = fake::TheMachine().textCells;
        EXPECT_EQ(cells.size(), shown.size()) << "title \"" << title << "\"";
        for (size_t i = 0; i < shown.size(); ++i) {
            auto cell = cells.find({0, column + static_cast<int>(i)});
            ASSERT_NE(cell, cells.end()) << "title \"" << title << "\" column " << column + i;
            EXPECT_EQ(cell->second.character, static_cast<uint8_t>(shown[i])) << "title \"" << title << "\"";
            EXPECT_EQ(cell->second.attribute, 15);
        }
    }
};

TEST_F(TitleBarTest, EmptyAndAllBlankTitlesShowUntitledAtColumn6) {
    ExpectTitleShown("", "Untitled", 6);
    for (size_t length = 1; length <= 32; ++length) ExpectTitleShown(std::string(length, ' '), "Untitled", 6);
}

TEST_F(TitleBarTest, OtherTitlesAreShownUnchangedBlanksIncluded) {
    ExpectTitleShown(" A", " A", 9);
    ExpectTitleShown("A", "A", 10);
    ExpectTitleShown("ABC", "ABC", 8);
    ExpectTitleShown("HELLO", "HELLO", 8);
    ExpectTitleShown("  X  ", "  X  ", 8);
    ExpectTitleShown("\x01\xFF", "\x01\xFF", 9);
    const int columns[19] = {0, 10, 9, 8, 8, 8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1};
    for (int length = 1; length <= 18; ++length) {
        ExpectTitleShown(std::string(static_cast<size_t>(length), 'T'), std::string(static_cast<size_t>(length), 'T'),
                         columns[length]);
    }
}

TEST_F(TitleBarTest, LongTitlesAreCutTo18FromColumn1EvenWhenTheseAreBlanks) {
    for (size_t length = 19; length <= 32; ++length) {
        std::string title;
        for (size_t i = 0; i < length; ++i) title += static_cast<char>('A' + i % 26);
        ExpectTitleShown(title, title.substr(0, 18), 1);
    }
    ExpectTitleShown(std::string(18, ' ') + "X", std::string(18, ' '), 1);
    ExpectTitleShown(std::string(31, ' ') + "Z", std::string(18, ' '), 1);
    ExpectTitleShown("X" + std::string(31, ' '), "X" + std::string(17, ' '), 1);
}

TEST_F(TitleBarTest, BandThenTwoRulesThenTheTitle) {
    DrawTitleBar(fake::Bytes("Untitled"));
    const std::vector<RegisterBlock>& log = fake::TheMachine().calls;
    size_t i = 0;
    // DrawBox(0, 0, 159, 7, 0, 1): one line per row, top to bottom, left to right.
    for (int y = 0; y <= 7; ++y) {
        for (int x = 0; x <= 159; ++x, ++i) {
            ASSERT_LT(i, log.size());
            ASSERT_EQ(log[i].ax, 0x0C00);
            ASSERT_EQ(log[i].cx, x);
            ASSERT_EQ(log[i].dx, y);
        }
    }
    // DrawLine(0, 3, 159, 3, 15), then DrawLine(0, 5, 159, 5, 15).
    for (int y : {3, 5}) {
        for (int x = 0; x <= 159; ++x, ++i) {
            ASSERT_LT(i, log.size());
            ASSERT_EQ(log[i].ax, 0x0C0F);
            ASSERT_EQ(log[i].cx, x);
            ASSERT_EQ(log[i].dx, y);
        }
    }
    // PrintAt(0, 6, 15, "Untitled", 0): the mode query, then cursor and character per cell.
    ASSERT_LT(i, log.size());
    EXPECT_EQ(log[i++].ax, 0x0F00);
    const std::string title = "Untitled";
    for (size_t k = 0; k < title.size(); ++k) {
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i].ax, 0x0200);
        EXPECT_EQ(log[i].dx, 6 + k);
        EXPECT_EQ(log[i + 1].ax, 0x0900 + static_cast<uint8_t>(title[k]));
        EXPECT_EQ(log[i + 1].bx, 15);  // colour 15, not exclusive-or
        EXPECT_EQ(log[i + 1].cx, 1);
        i += 2;
    }
    EXPECT_EQ(i, log.size());
    // The band covers rows 0 to 7 whatever was there; the rules are on rows 3 and 5; the title's
    // cells (columns 6 to 13) show its glyphs in colour 15 on colour 0 over both.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 160; ++x) {
            const int cell = x / 8 - 6;
            const bool inTitle = cell >= 0 && cell < static_cast<int>(title.size());
            const bool lit = inTitle ? (kTextGlyphs[static_cast<uint8_t>(title[cell])][y] & (0x80 >> (x % 8))) != 0
                                     : (y == 3 || y == 5);
            ASSERT_EQ(fake::TheMachine().Pixel(x, y), lit ? 15 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(fake::TheMachine().Pixel(0, 8), 9);
    EXPECT_TRUE(fake::TheMachine().console.empty());  // no edge bells
}

}  // namespace
