// viewer_look_test.cpp — the viewer look: mode 8 pixels through the viewer's palette, title bar on top.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

PngPicture ConvertViewer(const MgeFixture& fixture) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", fixture.Bytes());
    const RunResult result = RunConverter({"--look", "viewer", folder / "pic.mge"});
    EXPECT_EQ(result.status, 0) << result.err;
    PngPicture png;
    if (result.status == 0) ReadPng(folder / "pic-tandy.png", png);
    return png;
}

// Palette bytes 0 to 15 under type 0: registers 0..15 hold 0, 1, 2, 3, 4, 5, 2, 8, 9, 9, 11, 11,
// 9, 11, 9, 11.
MgeFixture StripedPicture(const std::string& title) {
    MgeFixture fixture;
    for (int k = 0; k < 16; ++k) fixture.palette[k] = static_cast<uint8_t>(k);
    fixture.title = title;
    for (int y = 0; y < 200; ++y) fixture.Runs({{160, static_cast<uint8_t>(y % 16)}});
    fixture.Runs({{0, 0}});
    return fixture;
}

uint32_t RegisterRgb(const MgeFixture& fixture, int reg) { return kTandyRgb[kTypeZeroColours[fixture.palette[reg]]]; }

TEST(ViewerLook, PixelsTakeTheViewersPaletteTranslation) {
    const MgeFixture fixture = StripedPicture("");
    const PngPicture png = ConvertViewer(fixture);
    ASSERT_EQ(png.width, 160u);
    ASSERT_EQ(png.height, 200u);
    for (uint32_t y = 8; y < 200; ++y) {
        for (uint32_t x : {0u, 77u, 159u}) {
            EXPECT_EQ(png.rgb(x, y), RegisterRgb(fixture, static_cast<int>(y % 16))) << "(" << x << ", " << y << ")";
        }
    }
}

TEST(ViewerLook, ValueBytesAboveFifteenDrawAsTheAdapterDoes) {
    // 13h keeps its low four bits; 85h combines 5 with the cleared screen by exclusive-or.
    MgeFixture fixture;
    for (int k = 0; k < 16; ++k) fixture.palette[k] = static_cast<uint8_t>(k);
    fixture.Runs({{160, 0}, {160, 0}, {160, 0}, {160, 0}, {160, 0}, {160, 0}, {160, 0}, {160, 0}, {160, 0}});
    fixture.Runs({{10, 0x13}, {10, 0x85}, {0, 0}});
    const PngPicture png = ConvertViewer(fixture);
    ASSERT_FALSE(png.indices.empty());
    EXPECT_EQ(png.rgb(0, 9), RegisterRgb(fixture, 3));
    EXPECT_EQ(png.rgb(10, 9), RegisterRgb(fixture, 5));
    EXPECT_EQ(png.rgb(20, 9), RegisterRgb(fixture, 0));
}

TEST(ViewerLook, TitleBarCoversTheTopRowsWithTheCentredTitle) {
    struct Case {
        std::string title;
        int column;  // text column where the shown title starts
        int length;  // characters shown
    };
    const Case cases[] = {
        {"", 6, 8},                                                   // "Untitled"
        {"   ", 6, 8},                                                // blanks only: "Untitled"
        {"A", 10, 1},  {"ABC", 8, 3}, {std::string(32, 'X'), 1, 18},  // no 00h: the first 18 of 32 characters
    };
    for (const Case& c : cases) {
        const MgeFixture fixture = StripedPicture(c.title);
        const PngPicture png = ConvertViewer(fixture);
        ASSERT_FALSE(png.indices.empty());
        const uint32_t band = RegisterRgb(fixture, 0);
        const uint32_t rule = RegisterRgb(fixture, 15);
        const uint32_t textStart = static_cast<uint32_t>(c.column * 8);
        const uint32_t textEnd = static_cast<uint32_t>((c.column + c.length) * 8);
        int textPixels = 0;
        for (uint32_t y = 0; y < 8; ++y) {
            const uint32_t bandRow = (y == 3 || y == 5) ? rule : band;
            for (uint32_t x = 0; x < 160; ++x) {
                if (x >= textStart && x < textEnd) {
                    if (png.rgb(x, y) != bandRow) ++textPixels;
                    continue;
                }
                ASSERT_EQ(png.rgb(x, y), bandRow) << "title '" << c.title << "' at (" << x << ", " << y << ")";
            }
        }
        EXPECT_GT(textPixels, 4 * c.length) << "title '" << c.title << "' draws its characters";
    }
}

}  // namespace
