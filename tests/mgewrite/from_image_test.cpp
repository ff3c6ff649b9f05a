// from_image_test.cpp — mgewrite --from as a person uses it, read back through mgeconv: pictures of
// the monitor's own colours come back exactly, a natural picture beats the plain way to 16
// colours, the fit, the palette type and the register count.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <set>

#include "showing/monitor_colours.h"
#include "tests/mgewrite/picture_files.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tools/mgewrite/common_colours.h"
#include "tools/mgewrite/image_decode.h"
#include "tools/mgewrite/picture_error.h"

namespace {

// Each test puts a picture through mgewrite inside a fresh ScratchFolder, then judges the MGE file
// by its raw bytes, by the PNG that mgeconv makes of it, or by both. The raw checks share one
// layout: palette type at byte 17, title in bytes 19 to 50, run pairs from byte 51. mgewrite's
// exit code is asserted before its output is read, so a failed conversion is reported as such.
// Flat mosaics have to survive exactly, while the photograph is held to an error bound or a
// register count.
const std::string kNaturalPicture = std::string(TEST_DATA) + "/chelsea.jpg";

// The Tandy 1000's 16 colours (the CGA's).
constexpr std::array<uint32_t, 16> kTandy = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A picture of `colours`: blocks of each, with single pixels of another scattered over them, so
// that neighbouring pixels (one data byte) differ.
TestPicture Mosaic(int width, int height, const std::vector<uint32_t>& colours, unsigned seed) {
    TestPicture p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps, so a given seed yields the same picture on each run.
            seed = seed * 1103515245u + 12345u;
            const size_t block = static_cast<size_t>(x / 23 + 7 * (y / 17));
            // About one pixel in five takes a scattered colour, the rest the colour of their 23 x
            // 17 block. At (50, 40) the block is 2 + 7 * 2 = 16, which with 16 colours wraps round
            // to colour 0.
            const size_t pick = (seed >> 16) % 5 == 0 ? (seed >> 8) % colours.size() : block % colours.size();
            p.at(x, y) = colours[pick];
        }
    }
    return p;
}

// The (count, value) pairs of an MGE file expanded to its data bytes.
std::vector<uint8_t> DataBytes(const std::vector<uint8_t>& file) {
    std::vector<uint8_t> data;
    // Pairs start after the 51 header bytes; {3, 5, 2, 9, 0, 0} expands to 5 5 5 9 9. A zero count
    // with another value adds nothing, and only (0, 0) ends the data early. The last run is not
    // cut at 32000, so the result can be longer, which an exact size check will notice.
    for (size_t p = 51; p + 1 < file.size() && data.size() < 32000; p += 2) {
        if (file[p] == 0 && file[p + 1] == 0) break;
        data.insert(data.end(), file[p], file[p + 1]);
    }
    return data;
}

// One case: monitor and dither go to mgewrite as they stand, format picks the writer and the
// file's extension, and colourCount must not exceed the distinct colours the monitor has.
struct RoundTrip {
    const char* monitor;
    const char* format;
    int colourCount;
    const char* dither;
};

class LosslessRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(LosslessRoundTrip, GivesTheSamePixelsBack) {
    const RoundTrip c = GetParam();
    const bool composite = std::string(c.monitor) == "composite";
    std::vector<uint32_t> colours;
    // 37 is odd, so k * 37 + 5 modulo 64 visits all 64 colour numbers before repeating: 5, 42, 15
    // and so on. Numbers that show the same colour are skipped, so the loop ends only once
    // colourCount different colours are found.
    for (int k = 0; static_cast<int>(colours.size()) < c.colourCount; ++k) {
        const uint32_t colour =
            MonitorColour(composite ? Monitor::kComposite : Monitor::kRgb, static_cast<uint8_t>((k * 37 + 5) % 64));
        if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
    }
    const TestPicture picture = Mosaic(320, 200, colours, 7);
    ScratchFolder folder;
    const std::string source = folder / (std::string("pic.") + c.format);
    ASSERT_TRUE(std::string(c.format) == "png" ? WriteTestPng(source, picture) : WriteTestGif(source, picture));
    const ProgramResult made =
        RunMgewrite({"--from", source, "--monitor", c.monitor, "--dither", c.dither, "-o", folder / "PIC.MGE"});
    ASSERT_EQ(made.exitCode, 0) << Describe(made);
    EXPECT_EQ(ReadFileBytes(folder / "PIC.MGE").at(17), composite ? 1 : 0) << "palette type";
    const ProgramResult shown = RunMgeconv({"--look", "native", "-o", folder.path(), folder / "PIC.MGE"});
    ASSERT_EQ(shown.exitCode, 0) << Describe(shown);
    const TestPicture back = ReadPicture(folder / "PIC.png");
    // The size is asserted first because the loop below indexes the source picture by the
    // positions of the one read back.
    ASSERT_EQ(back.width, 320);
    ASSERT_EQ(back.height, 200);
    int differing = 0;
    for (size_t i = 0; i < back.rgb.size(); ++i) differing += back.rgb[i] != picture.rgb[i];
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(MonitorsAndFormats, LosslessRoundTrip,
                         ::testing::Values(RoundTrip{"rgb", "png", 16, "diffusion"},
                                           RoundTrip{"composite", "gif", 16, "ordered"},
                                           RoundTrip{"rgb", "gif", 3, "none"},
                                           RoundTrip{"composite", "png", 9, "diffusion"}));

// At 160 x 200 each picture pixel takes one whole data byte, hence 32000 bytes with equal halves:
// 0x77 is one pixel of register 7, while 0x73 would split it. The bytes are checked before the
// viewer's screen, so a failure shows which stage went wrong.
TEST(FromImage, ATandyPictureOfItsColoursComesBackOnTheViewersScreen) {
    const TestPicture picture = Mosaic(160, 200, std::vector<uint32_t>(kTandy.begin(), kTandy.end()), 3);
    ScratchFolder folder;
    ASSERT_TRUE(WriteTestPng(folder / "t.png", picture));
    const ProgramResult made = RunMgewrite({"--from", folder / "t.png", "--for", "tandy", "-o", folder / "T.MGE"});
    ASSERT_EQ(made.exitCode, 0) << Describe(made);
    const std::vector<uint8_t> data = DataBytes(ReadFileBytes(folder / "T.MGE"));
    ASSERT_EQ(data.size(), 32000u);
    for (size_t i = 0; i < data.size(); ++i)
        ASSERT_EQ(data[i] >> 4, data[i] & 15) << "byte " << i << " holds two colours";
    ASSERT_EQ(RunMgeconv({"--look", "tandy", "-o", folder.path(), folder / "T.MGE"}).exitCode, 0);
    const TestPicture screen = ReadPicture(folder / "T-tandy.png");
    ASSERT_EQ(screen.width, 160);
    int differing = 0;
    for (int y = 8; y < 200; ++y) {  // rows 0 to 7 lie under the title bar
        for (int x = 0; x < 160; ++x)
            differing += screen.rgb[static_cast<size_t>(y) * 160 + x] != picture.rgb[static_cast<size_t>(y) * 160 + x];
    }
    EXPECT_EQ(differing, 0);
}

// Stretching to the picture's own size keeps its shape and takes it to linear light through the
// same function as the wanted picture, so that BlurredError compares like with like.
LinearImage Linear(const TestPicture& p) {
    RgbImage image{p.width, p.height, {}};
    for (uint32_t c : p.rgb) image.rgb.insert(image.rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    return FitToScreen(image, Fit::kStretch, p.width, p.height);
}

// The baseline paints the fitted photograph with its 16 most common monitor colours. It depends on
// the monitor alone, so it is computed once and both dithers must beat it by a fifth: against a
// baseline of 0.010 the error has to stay below 0.008.
TEST(FromImage, ANaturalPictureComesCloserThanItsMostCommonColours) {
    std::ifstream in(kNaturalPicture, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RgbImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(bytes, image, error)) << error;
    // The runs below pass no --fit, so this fit has to match mgewrite's default; otherwise the
    // error would measure a different layout rather than the colours.
    const LinearImage wanted = FitToScreen(image, Fit::kContain, 320, 200);
    for (const char* monitor : {"rgb", "composite"}) {
        std::vector<LinearRgb> candidates;
        for (int b = 0; b < 64; ++b) {
            candidates.push_back(LinearOfRgb(
                MonitorColour(std::string(monitor) == "rgb" ? Monitor::kRgb : Monitor::kComposite, uint8_t(b))));
        }
        const double baseline = BlurredError(wanted, CommonColoursPicture(wanted, candidates, 16));
        for (const char* dither : {"diffusion", "ordered"}) {
            ScratchFolder folder;
            ASSERT_EQ(RunMgewrite({"--from", kNaturalPicture, "--monitor", monitor, "--dither", dither, "-o",
                                   folder / "CAT.MGE"})
                          .exitCode,
                      0);
            ASSERT_EQ(RunMgeconv({"-o", folder.path(), folder / "CAT.MGE"}).exitCode, 0);
            const double ours = BlurredError(wanted, Linear(ReadPicture(folder / "CAT.png")));
            EXPECT_LT(ours, 0.8 * baseline) << monitor << ", " << dither << ": " << ours << " against " << baseline;
        }
    }
}

// Each data byte names two registers, so 0x3A adds 3 and 10 to the set. The lower bound matters as
// much as the upper one: without it a picture flattened to one or two registers would pass.
TEST(FromImage, UsesAtMostTheRegistersAskedForAndThePaletteTypeOfTheMonitor) {
    for (const char* monitor : {"rgb", "composite"}) {
        ScratchFolder folder;
        ASSERT_EQ(RunMgewrite(
                      {"--from", kNaturalPicture, "--monitor", monitor, "--colours", "4", "-o", folder / "CAT.MGE"})
                      .exitCode,
                  0);
        const std::vector<uint8_t> file = ReadFileBytes(folder / "CAT.MGE");
        EXPECT_EQ(file.at(17), std::string(monitor) == "composite" ? 1 : 0);
        std::set<int> registers;
        for (uint8_t value : DataBytes(file)) registers.insert({value >> 4, value & 15});
        EXPECT_LE(registers.size(), 4u) << monitor;
        EXPECT_GE(registers.size(), 3u) << monitor << ": the picture has more than two colours to show";
    }
}

// Rows (at the middle column) and columns (at the middle row) that show the picture, not black.
std::pair<int, int> LitRowsAndColumns(const TestPicture& p) {
    // Only the blue byte is tested, which is enough because the pictures measured are plain white
    // on black.
    int rows = 0, columns = 0;
    for (int y = 0; y < p.height; ++y) rows += (p.at(p.width / 2, y) & 0xFF) > 0x80;
    for (int x = 0; x < p.width; ++x) columns += (p.at(x, p.height / 2) & 0xFF) > 0x80;
    return {rows, columns};
}

// Contained, 640 x 200 fills 0.4167 of 200 rows, about 83, and 100 x 300 fills a quarter of 320
// columns, 80. Cover and stretch must leave no black bars, so they expect the full 200 and 320.
TEST(FromImage, FitsAPictureOfAnotherShapeAsAsked) {
    struct Case {
        int width, height;
        const char* fit;
        int rows, columns;
    };
    // 640 x 200 is 3.2 : 1, so contained it fills 4/3 / 3.2 of the screen's height; 100 x 300
    // (1 : 3) fills 1/3 / (4/3) of its width.
    const Case cases[] = {{640, 200, "contain", 83, 320},
                          {640, 200, "cover", 200, 320},
                          {640, 200, "stretch", 200, 320},
                          {100, 300, "contain", 200, 80},
                          {100, 300, "cover", 200, 320}};
    for (const Case& c : cases) {
        ScratchFolder folder;
        ASSERT_TRUE(
            WriteTestPng(folder / "w.png",
                         TestPicture{c.width, c.height, std::vector<uint32_t>(size_t(c.width) * c.height, 0xFFFFFF)}));
        ASSERT_EQ(RunMgewrite({"--from", folder / "w.png", "--fit", c.fit, "-o", folder / "W.MGE"}).exitCode, 0);
        ASSERT_EQ(RunMgeconv({"-o", folder.path(), folder / "W.MGE"}).exitCode, 0);
        TestPicture shown = ReadPicture(folder / "W.png");
        const auto [rows, columns] = LitRowsAndColumns(shown);
        // One row or column of slack allows for rounding, as 83.3 rows cannot be shown exactly.
        EXPECT_NEAR(rows, c.rows, 1) << c.width << " x " << c.height << " " << c.fit;
        EXPECT_NEAR(columns, c.columns, 1) << c.width << " x " << c.height << " " << c.fit;
    }
}

// Without --title the picture is titled by its file's name, the way a person would name it on the
// machine: its last extension gone, upper case, printable ASCII only, cut to the title's 32 bytes.
TEST(FromImage, TakesItsTitleFromTheFileName) {
    struct Case {
        const char* name;
        const char* title;
    };
    // A leading dot does not start an extension, so ".png" keeps its whole name, while "trailing."
    // loses its bare dot. The literal with \xbc is split because a hex escape would otherwise
    // swallow the "be" after it. The long title keeps the space that falls on its 32nd byte.
    const Case cases[] = {{"holiday photo.png", "HOLIDAY PHOTO"},
                          {"archive.tar.png", "ARCHIVE.TAR"},
                          {"noextension", "NOEXTENSION"},
                          {".hidden.png", ".HIDDEN"},
                          {".png", ".PNG"},
                          {"trailing.", "TRAILING"},
                          {"\xc3\xbc"
                           "ber-caf\xc3\xa9.png",
                           "BER-CAF"},
                          {"a name of forty characters, far too long.png", "A NAME OF FORTY CHARACTERS, FAR "}};
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string source = folder / c.name;
        // The content is PNG whatever the name says, so "noextension" and "trailing." must convert
        // without a .png ending.
        ASSERT_TRUE(WriteTestPng(source, TestPicture{8, 8, std::vector<uint32_t>(64, 0x55AAFF)})) << c.name;
        const ProgramResult made = RunMgewrite({"--from", source, "-o", folder / "PIC.MGE"});
        ASSERT_EQ(made.exitCode, 0) << Describe(made);
        const std::vector<uint8_t> file = ReadFileBytes(folder / "PIC.MGE");
        ASSERT_GE(file.size(), 51u);
        std::string title(file.begin() + 19, file.begin() + 51);
        // Strips the zero padding. For an all-zero title the search gives npos, and npos + 1 wraps
        // to 0, which empties the string; a full 32-byte title erases from its end, which removes
        // nothing.
        title.erase(title.find_last_not_of('\0') + 1);
        EXPECT_EQ(title, c.title) << c.name;
    }
}

}  // namespace
