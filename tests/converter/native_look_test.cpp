// native_look_test.cpp — the native look: data bytes from runs or raw, two pixels a byte, palette colours.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

// A palette whose 16 RGB-monitor colours are all different (byte k * 4 + 3 for k = 0..15 would
// repeat; these are chosen by hand to be distinct).
constexpr std::array<uint8_t, 16> kDistinctPalette = {0x00, 0x01, 0x08, 0x09, 0x02, 0x10, 0x12, 0x04,
                                                      0x20, 0x24, 0x3F, 0x07, 0x38, 0x1B, 0x2D, 0x36};

// Converts `fixture` in the native look and reads the PNG back.
PngPicture ConvertNative(const MgeFixture& fixture, RunResult* run = nullptr) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", fixture.Bytes());
    RunResult result = RunConverter({folder / "pic.mge"});
    EXPECT_EQ(result.status, 0) << result.err;
    PngPicture png;
    if (result.status == 0) ReadPng(folder / "pic.png", png);
    if (run != nullptr) *run = result;
    return png;
}

// The expected 320 x 200 colours for 32000 data bytes under a type-0 palette.
void ExpectDataBytes(const PngPicture& png, const std::vector<uint8_t>& data, const std::array<uint8_t, 16>& palette) {
    ASSERT_EQ(png.width, 320u);
    ASSERT_EQ(png.height, 200u);
    ASSERT_EQ(data.size(), 32000u);
    int mismatches = 0;
    for (uint32_t y = 0; y < 200 && mismatches < 5; ++y) {
        for (uint32_t x = 0; x < 320 && mismatches < 5; ++x) {
            const uint8_t byte = data[y * 160 + x / 2];
            const uint8_t nibble = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            if (png.rgb(x, y) != MonitorRgb(palette[nibble])) {
                ++mismatches;
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): data byte " << int(byte);
            }
        }
    }
}

TEST(NativeLook, PaletteBytesReadAsRgbMonitorColours) {
    struct Case {
        uint8_t byte;
        uint32_t rgb;
    };
    // Bits 5..0 are R1 G1 B1 R0 G0 B0; bits 7 and 6 are ignored.
    const Case cases[] = {
        {0x00, 0x000000}, {0x01, 0x000055}, {0x08, 0x0000AA}, {0x09, 0x0000FF}, {0x04, 0x550000},
        {0x20, 0xAA0000}, {0x24, 0xFF0000}, {0x12, 0x00FF00}, {0x07, 0x555555}, {0x38, 0xAAAAAA},
        {0x3F, 0xFFFFFF}, {0x7F, 0xFFFFFF}, {0xC0, 0x000000}, {0x96, 0x55FF00},
    };
    for (const Case& c : cases) {
        MgeFixture fixture;
        fixture.palette[1] = c.byte;
        fixture.Runs({{160, 0x11}, {0, 0}});  // row 0: register 1 in every pixel
        const PngPicture png = ConvertNative(fixture);
        ASSERT_FALSE(png.indices.empty());
        EXPECT_EQ(png.rgb(0, 0), c.rgb) << "palette byte " << int(c.byte);
        EXPECT_EQ(png.rgb(319, 0), c.rgb) << "palette byte " << int(c.byte);
        EXPECT_EQ(png.rgb(0, 1), 0x000000u) << "past the data, register 0";
    }
}

TEST(NativeLook, HighNibbleIsTheLeftPixel) {
    MgeFixture fixture;
    fixture.palette = kDistinctPalette;
    fixture.Runs({{1, 0xA5}, {1, 0x3C}, {0, 0}});
    const PngPicture png = ConvertNative(fixture);
    ASSERT_FALSE(png.indices.empty());
    EXPECT_EQ(png.rgb(0, 0), MonitorRgb(kDistinctPalette[0xA]));
    EXPECT_EQ(png.rgb(1, 0), MonitorRgb(kDistinctPalette[0x5]));
    EXPECT_EQ(png.rgb(2, 0), MonitorRgb(kDistinctPalette[0x3]));
    EXPECT_EQ(png.rgb(3, 0), MonitorRgb(kDistinctPalette[0xC]));
    EXPECT_EQ(png.rgb(4, 0), MonitorRgb(kDistinctPalette[0]));
}

TEST(NativeLook, RunsFollowTheViewersPairRules) {
    // Runs wrap from row to row; (0, v) draws nothing; (0, 0) ends the data; the last complete
    // pair of the file is never fetched; rows past 199 are cut.
    std::vector<uint8_t> expected(32000, 0);
    MgeFixture fixture;
    fixture.palette = kDistinctPalette;
    size_t at = 0;
    auto run = [&](uint8_t count, uint8_t value) {
        fixture.Runs({{count, value}});
        for (int i = 0; i < count && at < expected.size(); ++i) expected[at++] = value;
    };
    run(255, 0x12);  // row 0 and 95 bytes of row 1
    run(0, 0x77);    // nothing
    run(3, 0xF0);
    run(100, 0x9B);
    MgeFixture ended = fixture;
    ended.Runs({{0, 0}, {50, 0x44}});  // the end pair: the run after it is never drawn
    ExpectDataBytes(ConvertNative(ended), expected, kDistinctPalette);

    // Without an end pair, the file's last pair is not fetched: (7, 0x66) stays undrawn.
    MgeFixture lastPair = fixture;
    lastPair.Runs({{7, 0x66}});
    ExpectDataBytes(ConvertNative(lastPair), expected, kDistinctPalette);
}

TEST(NativeLook, DataBeyondTheLastRowIsCut) {
    MgeFixture fixture;
    fixture.palette = kDistinctPalette;
    std::vector<uint8_t> expected(32000);
    for (int i = 0; i < 127; ++i) {
        const uint8_t value = static_cast<uint8_t>(i * 37 + 1);
        fixture.Runs({{250, value}});
        for (int k = 0; k < 250; ++k) expected[i * 250 + k] = value;
    }
    // The last run reaches 5 bytes past row 199; the runs after it are never drawn.
    fixture.Runs({{255, 0xEE}, {200, 0xDD}, {0, 0}, {0, 0}});
    for (int k = 127 * 250; k < 32000; ++k) expected[k] = 0xEE;
    ExpectDataBytes(ConvertNative(fixture), expected, kDistinctPalette);
}

TEST(NativeLook, UncompressedPictureHoldsItsDataBytesRaw) {
    MgeFixture fixture;
    fixture.palette = kDistinctPalette;
    fixture.compression = 1;
    for (int i = 0; i < 32000; ++i) fixture.data.push_back(static_cast<uint8_t>((i * 7 + i / 160) & 0xFF));
    const std::vector<uint8_t> expected = fixture.data;
    fixture.data.push_back(0xAB);  // bytes after the picture are ignored
    RunResult run;
    const PngPicture png = ConvertNative(fixture, &run);
    EXPECT_EQ(run.err, "");
    ExpectDataBytes(png, expected, kDistinctPalette);
}

TEST(NativeLook, TruncatedUncompressedPictureIsConvertedWithAWarning) {
    MgeFixture fixture;
    fixture.palette = kDistinctPalette;
    fixture.compression = 2;
    for (int i = 0; i < 1000; ++i) fixture.data.push_back(static_cast<uint8_t>(i * 13 + 5));
    std::vector<uint8_t> expected(32000, 0);
    std::copy(fixture.data.begin(), fixture.data.end(), expected.begin());
    RunResult run;
    const PngPicture png = ConvertNative(fixture, &run);
    EXPECT_NE(run.err.find("pic.mge: warning:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1000 of 32000"), std::string::npos) << run.err;
    ExpectDataBytes(png, expected, kDistinctPalette);
}

// Converts `fixture` in both looks and checks, below the title bar, that each viewer pixel is the
// low nibble of its native data byte.
void ExpectNativeMatchesViewer(const MgeFixture& fixture, const std::string& what) {
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", fixture.Bytes());
    ASSERT_EQ(RunConverter({"-o", folder.path(), "-q", folder / "pic.mge"}).status, 0);
    PngPicture native;
    ASSERT_TRUE(ReadPng(folder / "pic.png", native));
    ASSERT_EQ(RunConverter({"-o", folder.path(), "-q", "--force", "--look", "viewer", folder / "pic.mge"}).status, 0);
    PngPicture viewer;
    ASSERT_TRUE(ReadPng(folder / "pic-tandy.png", viewer));
    int mismatches = 0;
    for (uint32_t y = 8; y < 200 && mismatches < 3; ++y) {
        for (uint32_t x = 0; x < 160 && mismatches < 3; ++x) {
            if ((native.index(2 * x + 1, y) & 0x0F) != viewer.index(x, y)) {
                ++mismatches;
                ADD_FAILURE() << what << " at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(NativeLook, RunsExpandAsTheViewerDecodesThem) {
    // The native look reads the pairs from memory, the viewer look through the viewer's own
    // byte-at-a-time decode: below the title bar, each viewer pixel is the low nibble of its data
    // byte, for runs that cross rows, zero-length runs, an early (0, 0) end and data past the screen.
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
    for (int picture = 0; picture < 12; ++picture) {
        MgeFixture fixture;
        fixture.palette = kDistinctPalette;
        const int pairs = 100 + picture * 37;
        for (int i = 0; i < pairs; ++i) {
            const uint8_t count = static_cast<uint8_t>(picture % 3 == 0 ? next() : next() % 64);
            fixture.Runs({{count, static_cast<uint8_t>(next() | (count == 0 ? 1 : 0))}});
        }
        if (picture % 4 == 1) fixture.Runs({{0, 0}, {200, 0x77}});  // the end pair, then data never drawn
        ExpectNativeMatchesViewer(fixture, "picture " + std::to_string(picture));
    }
}

TEST(NativeLook, PairsPastTheFirst64KBExpandAsTheViewerDecodesThem) {
    // 40000 pairs, most of them (0, v) that draw nothing, reach past the 64 KB the converter reads
    // at a time, with a pair across that window's end; the short runs among them draw on both
    // sides of it, and the file's last pair is left unfetched.
    uint32_t seed = 777;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
    MgeFixture fixture;
    fixture.palette = kDistinctPalette;
    const int across = (65536 - 1 - 51) / 2;  // the pair at file offsets 65535 and 65536
    for (int i = 0; i < 40000; ++i) {
        const uint8_t count = static_cast<uint8_t>(i % 7 == 0 || i == across ? 1 + next() % 4 : 0);
        fixture.Runs({{count, static_cast<uint8_t>(next() | 1)}});
    }
    ASSERT_GT(fixture.Bytes().size(), 65536u + 4096u);
    ExpectNativeMatchesViewer(fixture, "long picture");
}

}  // namespace
