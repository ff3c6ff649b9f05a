// picture_view_test.cpp — picvue's screen, pixel by pixel and register by register, for fixture pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/viewer_fixture.h"

namespace {

// One picture to show: WriteMge turns the option list into a file. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct PictureCase {
    const char* name;
    std::vector<std::string> mgewrite;  // arguments after -o FILE
};

// Pairs as "count:value,..." repeated `times`.
std::string Repeat(const std::string& pairs, int times) {
    // The comma goes before each copy but the first, so "1:2" repeated twice gives "1:2,1:2", and
    // zero times gives an empty string.
    std::string all;
    for (int i = 0; i < times; ++i) all += (i ? "," : "") + pairs;
    return all;
}

// Pairs that fill rows 0 to 7, which the title bar covers, so that what follows starts at row 8.
const std::string kUnderTitleBar = "255:0,255:0,255:0,255:0,255:0,5:0,";

// The filler is 5 * 255 + 5 = 1280 pixels, 8 rows of 160, and ends in a comma so that a case's
// pairs can follow. In the first case 95:3 fills columns 0 to 94 of row 8, 255:9 takes the other
// 65 pixels, row 9 and 30 of row 10, and 10:12 goes on from column 30. Seventy repeats make 70 *
// 510 = 35700 pixels, past the 32000 of a full picture. The table must stay below kUnderTitleBar,
// because these globals are initialised from top to bottom.
const PictureCase kPictureCases[] = {
    // Runs.
    {"RunsGoOnAcrossRowEnds", {"--pairs", kUnderTitleBar + "95:3,255:9,10:12"}},
    {"RunOf255FromColumn100", {"--pairs", kUnderTitleBar + "100:1,255:2"}},
    {"EveryValueGivesItsLowNibble",
     {"--pairs", kUnderTitleBar + "1:1,1:2,1:3,1:4,1:5,1:6,1:7,1:8,1:9,1:10,1:11,1:12,1:13,1:14,1:15,"
                                  "2:16,2:37,2:127,2:0x7F,2:0x40"}},
    {"ValuesFrom128DrawByExclusiveOr", {"--pairs", kUnderTitleBar + "10:0x83,10:0x8F,10:0x80,10:0xFF,200:0xC5,10:6"}},
    {"CountZeroDrawsNothing", {"--pairs", kUnderTitleBar + "3:5,0:7,4:0,0:12,0:255,2:9"}},
    {"EndPairStopsTheDecode", {"--pairs", kUnderTitleBar + "20:14,0:0,50:13,40:2"}},
    {"LastPairOfTheFileIsNeverDrawn", {"--pairs", kUnderTitleBar + "3:5,4:6", "--no-end"}},
    {"LastPairDrawnWithOneByteAfterIt", {"--pairs", kUnderTitleBar + "3:5,4:6", "--no-end", "--append-bytes", "07"}},
    {"OddLengthFileCutsTheHalfPair", {"--pairs", kUnderTitleBar + "3:5,4:6,5:7", "--no-end", "--append-bytes", "08"}},
    {"DataPastTheScreenIsNotDrawn", {"--pairs", Repeat("255:0x0B,255:0x8C", 70)}},
    {"FullScreenThenMorePairs", {"--pattern", "testcard", "--no-end", "--append-bytes", "FF0DFF0E10010000"}},
    {"EmptyPictureData", {}},
    // Palettes.
    {"PaletteTypeZeroBytes0To15",
     {"--palette-type", "0", "--palette", "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "--pattern", "testcard"}},
    {"PaletteTypeOneBytes48To63",
     {"--palette-type", "1", "--palette", "48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63", "--pattern", "testcard"}},
    {"PaletteTypeZeroBytes48To63",
     {"--palette-type", "0", "--palette", "48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63", "--pattern", "testcard"}},
    {"PaletteType255IsNonzero",
     {"--palette-type", "255", "--palette", "48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63", "--pattern",
      "testcard"}},
    {"PaletteBytesOver63CarryTheLastColour",
     {"--palette", "200,64,63,255,128,2,99,100,7,8,254,63,200,201,202,3", "--pattern", "testcard"}},
    {"PaletteByte1UnderNonzeroTypeCarries",
     {"--palette-type", "7", "--palette", "1,48,1,1,14,1,9,1,0,1,63,1,53,1,1,1", "--pattern", "sunset"}},
    {"FirstByteHasNoEffect", {"--first-byte", "0xFF", "--pattern", "sunset"}},
    // Titles.
    {"EmptyTitleShowsUntitled", {"--title", "", "--pattern", "testcard"}},
    {"BlankTitleShowsUntitled", {"--title", "     ", "--pattern", "testcard"}},
    {"ThirtyTwoBlanksShowUntitled", {"--title", std::string(32, ' '), "--pattern", "testcard"}},
    {"OneCharacterAtColumn10", {"--title", "A"}},
    {"ThreeCharactersAtColumn8", {"--title", "ABC", "--pattern", "sunset"}},
    {"FiveCharactersAtColumn8", {"--title", "HELLO", "--pattern", "sunset"}},
    {"LeadingBlankKept", {"--title", " A", "--pattern", "sunset"}},
    {"EighteenCharacters", {"--title", "ABCDEFGHIJKLMNOPQR", "--pattern", "testcard"}},
    {"NineteenCharactersCutTo18", {"--title", "ABCDEFGHIJKLMNOPQRS", "--pattern", "testcard"}},
    {"EighteenBlanksThenALetter", {"--title", std::string(18, ' ') + "X", "--pattern", "testcard"}},
    {"ThirtyOneCharacters", {"--title", "The quick brown fox jumps over.", "--pattern", "testcard"}},
    {"UnterminatedThirtyTwoCharacters", {"--title", "0123456789ABCDEFGHIJKLMNOPQRSTUV", "--pattern", "testcard"}},
    {"UnterminatedRawTitle",
     {"--title-raw", "C9CDCDCDCDCDCDCDCDCDCDCDCDCDCDBB0102030405060708090A0B0C0D0E0F10", "--pattern", "sunset"}},
    {"BytesAfterTheTitlesEndIgnored", {"--title-raw", "414243004445464748", "--pattern", "sunset"}},
    {"ControlAndHighCharacters", {"--title-raw", "0107081B7F80B0DBFE", "--pattern", "testcard"}},
    // Short files: positions past the end read as 0.
    {"FileOf10Bytes", {"--palette", "63,63,63,63,63,63,63,63,63,63,63,63,63,63,63,63", "--truncate", "10"}},
    {"FileOf18Bytes",
     {"--palette-type", "1", "--palette", "48,48,48,48,48,48,48,48,48,48,48,48,48,48,48,48", "--truncate", "18"}},
    {"FileCutInTheTitle", {"--title", "CUT SHORT TITLE", "--truncate", "25"}},
    {"FileOf54Bytes", {"--title", "FIFTY-FOUR", "--pairs", "3:5,4:6", "--truncate", "54"}},
    {"FileOf55Bytes", {"--title", "FIFTY-FIVE", "--pairs", "3:5,4:6", "--truncate", "55"}},
    {"TestCardCutMidway", {"--pattern", "testcard", "--title", "HALF", "--truncate", "9001"}},
    {"EmptyFile", {"--truncate", "0"}},
};

// GoogleTest finds this by argument type and prints the case's name in failures; without it, it
// would print the struct's raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureView : public ViewerTest, public ::testing::WithParamInterface<PictureCase> {};

// The file's own bytes feed the model, and the viewer's output and screen are then held against
// the result. The viewer is given "pic" while the file is PIC.MGE, so each case also relies on the
// name being matched whatever its case and the extension being added.
TEST_P(PictureView, ScreenAndConsoleFollowTheFile) {
    const std::vector<uint8_t> file = WriteMge("PIC.MGE", GetParam().mgewrite);
    const ReferenceView expected = ModelView(file, HostGlyphs());

    const ProgramResult result = RunViewer({"pic"});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    // A title without an ending zero puts a warning line before the bell; any other title gives
    // the bell alone.
    EXPECT_EQ(result.out, std::string(expected.titleTerminated ? "" : kNameWarningLine) + kBell);
    EXPECT_EQ(result.err, "");
    ExpectScreen(expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PictureView, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

// The model's title columns, against the table of lengths and columns.
TEST(ReferenceModel, TitleColumnsFollowTheTable) {
    // Indexed by title length. The columns step down unevenly, 8 for three, four and five
    // characters but 7 for six, so they are written out. Length 0 has the same column as an
    // eight-character title, 6.
    const int columns[19] = {6, 10, 9, 8, 8, 8, 7, 6, 6, 6, 5, 4, 4, 4, 3, 2, 2, 2, 1};
    for (int length = 0; length <= 18; ++length) {
        // A bare 51-byte header: the title begins at offset 19, and the zeros left after the
        // letters end it.
        std::vector<uint8_t> file(51, 0);
        for (int i = 0; i < length; ++i) file[19 + i] = 'X';
        EXPECT_EQ(ModelPicture(file).titleColumn, columns[length]) << "length " << length;
    }
}

// Every title length from 1 to 20 lands where the centring puts it.
TEST_F(ViewerTest, TitlesOfEveryLengthAreCentred) {
    const std::string letters = "MWABCDEFGHIJKLMNOPQRST";
    for (int length = 1; length <= 20; ++length) {
        SCOPED_TRACE("title length " + std::to_string(length));
        // The pairs leave rows 0 to 7 in colour 0 and paint row 8 in colour 9, so a title bar one
        // row too tall would show.
        const std::vector<uint8_t> file = WriteMge("PIC.MGE", {"--title", letters.substr(0, length), "--pairs",
                                                               "255:0,255:0,255:0,255:0,255:0,5:0,160:9"});
        const ProgramResult result = RunViewer({"PIC"});
        ASSERT_TRUE(result.exited) << Describe(result);
        EXPECT_EQ(result.out, kBell);
        ExpectScreen(ModelView(file, HostGlyphs()));
    }
}

// The samples shipped in samples/, shown from their own names.
class SampleView : public ViewerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleView, ShowsAsTheModelSays) {
    const std::vector<uint8_t> file = ReadFileBytes(SamplesDirectory() + "/" + GetParam());
    // An empty file still gives a screen, as the EmptyFile case expects, so a sample that was not
    // read has to be stopped here.
    ASSERT_FALSE(file.empty()) << "sample " << GetParam() << " missing";
    WriteBytes(GetParam(), file);
    std::string name = GetParam();
    // The viewer gets the name without its four-character extension: TESTCARD.MGE is asked for as
    // TESTCARD.
    name.resize(name.size() - 4);
    const ProgramResult result = RunViewer({name});
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, kBell);
    const ReferenceView expected = ModelView(file, HostGlyphs());
    ExpectScreen(expected);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleView,
                         ::testing::Values("TESTCARD.MGE", "COMPOSIT.MGE", "SUNSET.MGE", "CARD320.MGE"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The extension has to go because a test name may not hold a dot.
                             std::string name = info.param;
                             return name.substr(0, name.size() - 4);
                         });

// Both palette types of the test card give the same screen below the title bar.
TEST_F(ViewerTest, CompositeSampleLooksLikeTheTestCard) {
    WriteBytes("TESTCARD.MGE", ReadFileBytes(SamplesDirectory() + "/TESTCARD.MGE"));
    WriteBytes("COMPOSIT.MGE", ReadFileBytes(SamplesDirectory() + "/COMPOSIT.MGE"));
    ASSERT_TRUE(RunViewer({"testcard"}).exited);
    // ReadScreen takes no name, so this screen has to be kept before the second run.
    const PngScreen card = ReadScreen();
    ASSERT_TRUE(RunViewer({"COMPOSIT"}).exited);
    const PngScreen composite = ReadScreen();
    // Equal indices mean equal colours only if the palettes agree.
    EXPECT_EQ(card.palette, composite.palette);
    // std::equal below reads as many indices from the second screen as from the first, so the
    // sizes must match before it runs.
    ASSERT_EQ(card.indices.size(), composite.indices.size());
    const size_t titleBar = 8 * kScreenWidth;
    EXPECT_TRUE(std::equal(card.indices.begin() + titleBar, card.indices.end(), composite.indices.begin() + titleBar));
}

// A key from standard input ends the wait; the screen written at the wait stays the picture.
TEST_F(ViewerTest, KeyFromStandardInputEndsTheWait) {
    const std::vector<uint8_t> file = WriteMge("PIC.MGE", {"--pattern", "sunset", "--title", "KEY"});
    const std::string keys = InDrive("../keys");
    {
        // The block closes the stream, so the keys are in the file before the viewer starts.
        std::ofstream out(keys);
        out << "xyz";
    }
    const ProgramResult result = RunViewer({"PIC"}, {}, keys);
    ASSERT_TRUE(result.exited) << Describe(result);
    EXPECT_EQ(result.exitCode, 0);
    // The bell alone on standard output also shows that the keys are not echoed.
    EXPECT_EQ(result.out, kBell);
    ExpectScreen(ModelView(file, HostGlyphs()));
}

// Spot checks of the title cells that do not lean on the font table: the band, the rules outside
// the cells, and cells that hold blanks (all colour 0 there, rules included).
TEST_F(ViewerTest, TitleBarBandRulesAndBlankCells) {
    // Six runs make 1530 pixels, which covers rows 0 to 8 and 90 pixels of row 9. Any part the bar
    // failed to paint would show colour 9.
    WriteMge("PIC.MGE", {"--title", "  I  ", "--pairs", "255:9,255:9,255:9,255:9,255:9,255:9"});
    ASSERT_TRUE(RunViewer({"PIC"}).exited);
    const PngScreen screen = ReadScreen();
    // at() does no bounds check, so the size is settled first.
    ASSERT_EQ(screen.indices.size(), size_t{kScreenWidth * kScreenHeight});
    // Five characters begin at column 8: pixels 64 to 103.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inCells = x >= 64 && x < 104;
            const bool blankCell = inCells && (x < 80 || x >= 88);
            if (!inCells) {
                EXPECT_EQ(screen.at(x, y), (y == 3 || y == 5) ? 15 : 0) << x << "," << y;
            }
            if (blankCell) {
                EXPECT_EQ(screen.at(x, y), 0) << x << "," << y;
            }
        }
    }
    // The I has lit pixels, all in colour 15.
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 80; x < 88; ++x) {
            EXPECT_TRUE(screen.at(x, y) == 0 || screen.at(x, y) == 15);
            lit += screen.at(x, y) == 15;
        }
    }
    // The loop above would accept a cell with nothing in it, so the count is what proves that a
    // glyph was drawn.
    EXPECT_GT(lit, 6);
    // Row 8 is the first below the bar and must keep the picture's colour right across.
    for (int x = 0; x < kScreenWidth; ++x) EXPECT_EQ(screen.at(x, 8), 9);
}

}  // namespace
