// bios_pixels_palette_test.cpp — the emulated Tandy 1000's INT 10h pixels, palette and border, checked against display memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/video_bios.h"
#include "tandy/tandy_adapter.h"
#include "tests/support/case_name.h"
#include "tests/tandy/bios_fixture.h"

namespace {

using picvue::test::VideoBios;

// Where a pixel lands: rows interleaved over banks 8 KB apart; two pixels a byte, the left in the
// high nibble (modes 8 and 9); eight pixels a byte pair, even byte the low plane (mode 10); four
// pixels a byte, the left in bits 7-6 (modes 4 and 5); eight a byte, the left in bit 7 (mode 6).
struct PackingCase {
    uint16_t mode;
    uint16_t x;
    uint16_t y;
    uint8_t colour;
    int offset;
    std::vector<uint8_t> bytes;  // from offset on
};

class PixelPacking : public VideoBios, public ::testing::WithParamInterface<PackingCase> {};

void PrintTo(const PackingCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", colour " << picvue::test::HexName(c.colour) << " at " << c.x << " " << c.y;
}

TEST_P(PixelPacking, WritesTheRightBitsAndReadsThemBack) {
    const PackingCase& c = GetParam();
    CallBios(c.mode);
    CallBios(static_cast<uint16_t>(0x0C00 | c.colour), 0, c.x, c.y);
    for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(adapter.memory[c.offset + i], c.bytes[i]) << i;
    const long others = std::count_if(adapter.memory.begin(), adapter.memory.end(), [](uint8_t b) { return b != 0; });
    EXPECT_EQ(others, std::count_if(c.bytes.begin(), c.bytes.end(), [](uint8_t b) { return b != 0; }));
    EXPECT_EQ(Pixel(c.x, c.y), c.colour & FindGraphicsMode(static_cast<uint8_t>(c.mode))->colourMask);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PixelPacking,
    ::testing::Values(
        PackingCase{8, 0, 0, 0x0C, 0, {0xC0}}, PackingCase{8, 1, 0, 0x05, 0, {0x05}},
        PackingCase{8, 0, 1, 0x07, 0x2000, {0x70}}, PackingCase{8, 3, 2, 0x0F, 81, {0x0F}},
        PackingCase{8, 159, 199, 0x09, 0x2000 + 99 * 80 + 79, {0x09}},
        PackingCase{8, 2, 0, 0x1E, 1, {0xE0}},  // bits 4-6 of AL are no colour
        PackingCase{9, 0, 3, 0x09, 0x6000, {0x90}}, PackingCase{9, 5, 6, 0x0A, 0x4000 + 160 + 2, {0x0A}},
        PackingCase{9, 319, 199, 0x0F, 0x6000 + 49 * 160 + 159, {0x0F}}, PackingCase{10, 0, 0, 1, 0, {0x80, 0x00}},
        PackingCase{10, 0, 0, 2, 0, {0x00, 0x80}}, PackingCase{10, 9, 0, 3, 2, {0x40, 0x40}},
        PackingCase{10, 10, 5, 7, 0x2000 + 160 + 2, {0x20, 0x20}},
        PackingCase{10, 639, 199, 2, 0x6000 + 49 * 160 + 158, {0x00, 0x01}}, PackingCase{4, 0, 0, 1, 0, {0x40}},
        PackingCase{4, 1, 0, 2, 0, {0x20}}, PackingCase{4, 3, 0, 3, 0, {0x03}}, PackingCase{4, 4, 0, 1, 1, {0x40}},
        PackingCase{4, 0, 1, 3, 0x2000, {0xC0}}, PackingCase{4, 5, 2, 2, 81, {0x20}},
        PackingCase{4, 319, 199, 1, 0x2000 + 99 * 80 + 79, {0x01}},
        PackingCase{4, 1, 0, 0x17, 0, {0x30}},  // AL keeps its two low bits
        PackingCase{5, 7, 0, 1, 1, {0x01}}, PackingCase{6, 0, 0, 1, 0, {0x80}}, PackingCase{6, 3, 0, 3, 0, {0x10}},
        PackingCase{6, 1, 0, 2, 0, {0x00}}, PackingCase{6, 8, 0, 1, 1, {0x80}}, PackingCase{6, 0, 1, 1, 0x2000, {0x80}},
        PackingCase{6, 639, 199, 1, 0x2000 + 99 * 80 + 79, {0x01}}, PackingCase{6, 1, 0, 0x17, 0, {0x40}}),
    picvue::test::PrintedAsPhrase());

struct ExclusiveOrCase {
    uint16_t mode;
    uint8_t first;
    uint8_t second;  // with bit 7: exclusive-or
    uint8_t result;
};

class PixelExclusiveOr : public VideoBios, public ::testing::WithParamInterface<ExclusiveOrCase> {};

void PrintTo(const ExclusiveOrCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", " << picvue::test::HexName(c.first) << " then " << picvue::test::HexName(c.second);
}

TEST_P(PixelExclusiveOr, CombinesWithThePixelThere) {
    const ExclusiveOrCase& c = GetParam();
    CallBios(c.mode);
    CallBios(static_cast<uint16_t>(0x0C00 | c.first), 0, 7, 3);
    CallBios(static_cast<uint16_t>(0x0C00 | c.second), 0, 7, 3);
    EXPECT_EQ(Pixel(7, 3), c.result);
    EXPECT_EQ(Pixel(6, 3), 0);
    EXPECT_EQ(Pixel(8, 3), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, PixelExclusiveOr,
                         ::testing::Values(ExclusiveOrCase{8, 0x0C, 0x8A, 0x06}, ExclusiveOrCase{8, 0x0C, 0x0A, 0x0A},
                                           ExclusiveOrCase{8, 0x05, 0x85, 0x00}, ExclusiveOrCase{9, 0x0F, 0x81, 0x0E},
                                           ExclusiveOrCase{10, 0x03, 0x81, 0x02}, ExclusiveOrCase{10, 0x01, 0x83, 0x02},
                                           ExclusiveOrCase{4, 0x03, 0x81, 0x02}, ExclusiveOrCase{5, 0x02, 0x83, 0x01},
                                           ExclusiveOrCase{6, 0x01, 0x81, 0x00}, ExclusiveOrCase{6, 0x00, 0x81, 0x01}),
                         picvue::test::PrintedAsPhrase());

// Every pixel of mode 8, written and combined by exclusive-or through INT 10h, lands in display
// memory exactly where the mode's geometry puts it: the same bytes as the adapter's own pixel
// writer gives.
TEST_F(VideoBios, Mode8PixelWritesLandWhereTheModesGeometrySays) {
    CallBios(0x0008);
    TandyAdapter expected = adapter;
    const GraphicsModeGeometry& geometry = *FindGraphicsMode(8);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 160; ++x) {
                const uint8_t colour = static_cast<uint8_t>((x * 7 + y * 3 + pass * 5) & 0x1F);  // bit 4: ignored
                const bool exclusive = pass == 1 && (x + y) % 3 == 0;
                CallBios(static_cast<uint16_t>(0x0C00 | (exclusive ? 0x80 : 0) | colour), 0, static_cast<uint16_t>(x),
                         static_cast<uint16_t>(y));
                const uint8_t old = ReadAdapterPixel(expected, geometry, x, y);
                WriteAdapterPixel(expected, geometry, x, y, static_cast<uint8_t>(exclusive ? old ^ colour : colour));
            }
        }
        ASSERT_EQ(adapter.memory, expected.memory) << "pass " << pass;
    }
    // Just off the screen: nothing is written.
    CallBios(0x0C0F, 0, 160, 0);
    CallBios(0x0C0F, 0, 0, 200);
    EXPECT_EQ(adapter.memory, expected.memory);
}

TEST_F(VideoBios, PixelsOutsideTheModeAreIgnoredAndReadAsZero) {
    for (uint8_t mode : {4, 5, 6, 8, 9, 10}) {
        CallBios(mode);
        const uint16_t width = static_cast<uint16_t>(FindGraphicsMode(mode)->width);
        for (uint16_t x :
             {width, static_cast<uint16_t>(width + 1), uint16_t{640}, uint16_t{0xFFFF}, uint16_t{0x8000}}) {
            CallBios(0x0C0F, 0, x, 0);
        }
        for (uint16_t y : {200, 0xFFFF}) CallBios(0x0C0F, 0, 0, y);
        EXPECT_TRUE(std::all_of(adapter.memory.begin(), adapter.memory.end(), [](uint8_t b) { return b == 0; }))
            << +mode;
        EXPECT_EQ(Pixel(width, 0), 0);
        EXPECT_EQ(Pixel(0, 200), 0);
        // The registers come back as they went in, the flags masked, into a block of its own too.
        const RegisterBlock in = {0x0C8F, 0x1234, 0xFFFF, 0x0005, 0x1111, 0x2222, 0x3333, 0xFFFF};
        RegisterBlock out{};
        RunVideoBios(adapter, in, out);
        EXPECT_EQ(out.ax, in.ax);
        EXPECT_EQ(out.bx, in.bx);
        EXPECT_EQ(out.cx, in.cx);
        EXPECT_EQ(out.dx, in.dx);
        EXPECT_EQ(out.bp, in.bp);
        EXPECT_EQ(out.si, in.si);
        EXPECT_EQ(out.di, in.di);
        EXPECT_EQ(out.flags, 0x0FD5);
    }
    CallBios(0x0003);
    const TandyAdapter before = adapter;
    CallBios(0x0C0F, 0, 0, 0);  // no pixels in a text mode
    EXPECT_TRUE(adapter.memory == before.memory);
}
TEST_F(VideoBios, PaletteAndBorder) {
    CallBios(0x0008);
    CallBios(0x1000, 0x0C03);
    EXPECT_EQ(adapter.palette[3], 12);
    CallBios(0x1001, 0x0500);
    EXPECT_EQ(adapter.border, 5);
    CallBios(0x0B00, 0x0007);
    EXPECT_EQ(adapter.border, 7);
    CallBios(0x0B00, 0x0102);  // BH = 1 selects a CGA palette: not a border colour
    EXPECT_EQ(adapter.border, 7);
    CallBios(0x1002, 0x0900);  // subfunctions other than 00h and 01h change nothing
    EXPECT_EQ(adapter.border, 7);
    EXPECT_EQ(adapter.palette[0], 0);
}
// The CGA modes come up in the CGA's colours; 0Bh sets their background (or, in mode 6, the
// foreground) and chooses between the two four-colour palettes.
TEST_F(VideoBios, CgaModesHaveTheCgaColours) {
    CallBios(0x0004);
    EXPECT_EQ(adapter.palette[0], 0);
    EXPECT_EQ(adapter.palette[1], 11);
    EXPECT_EQ(adapter.palette[2], 13);
    EXPECT_EQ(adapter.palette[3], 15);
    CallBios(0x0B00, 0x0002);
    EXPECT_EQ(adapter.palette[0], 2);
    EXPECT_EQ(adapter.border, 2);
    CallBios(0x0B00, 0x0100);
    EXPECT_EQ(adapter.palette[1], 10);
    EXPECT_EQ(adapter.palette[2], 12);
    EXPECT_EQ(adapter.palette[3], 14);
    CallBios(0x0B00, 0x0101);
    EXPECT_EQ(adapter.palette[1], 11);
    EXPECT_EQ(adapter.palette[3], 15);
    EXPECT_EQ(adapter.palette[0], 2);
    CallBios(0x0005);
    EXPECT_EQ(adapter.palette[2], 12);
    CallBios(0x0006);
    EXPECT_EQ(adapter.palette[0], 0);
    EXPECT_EQ(adapter.palette[1], 15);
    CallBios(0x0B00, 0x0004);
    EXPECT_EQ(adapter.palette[1], 4);
    EXPECT_EQ(adapter.palette[0], 0);
    CallBios(0x0B00, 0x0100);  // no second palette in two colours
    EXPECT_EQ(adapter.palette[1], 4);
}
TEST(TandyColours, TheSixteenColours) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(TandyColourRgb(i), expected[i]) << int(i);
}
}  // namespace
