// video_bios_test.cpp — the emulated Tandy 1000's INT 10h functions, checked against display memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/video_bios.h"
#include "platform/host/machine_binding.h"
#include "tests/host/bios_call.h"
#include "platform/display_memory.h"
#include "tandy/adapter_announcements.h"
#include "platform/host/presenters/present.h"
#include "tandy/tandy_bios.h"
#include "tandy/tandy_adapter.h"
#include "tandy/text_glyphs.h"
#include "tests/support/case_name.h"

namespace {

uint8_t Pixel(int x, int y) { return static_cast<uint8_t>(CallBios(0x0D00, 0, x, y).ax & 0xFF); }

class VideoBios : public ::testing::Test {
protected:
    void SetUp() override { BindMachine(machine); }
    TandyMachine machine;  // powered on
    TandyAdapter& adapter = machine.adapter;
};

TEST_F(VideoBios, PowerOnIsTextMode3WithTheDefaultPalette) {
    const RegisterBlock out = CallBios(0x0F00, 0x1234);
    EXPECT_EQ(out.ax, 0x5003);  // 80 columns, mode 3
    EXPECT_EQ(out.bx, 0x0034);  // page 0
    for (int i = 0; i < 16; ++i) EXPECT_EQ(adapter.palette[i], i);
    EXPECT_EQ(adapter.memory[0], 0x20);
    EXPECT_EQ(adapter.memory[1], 0x07);
}

struct ModeCase {
    uint16_t ax;
    uint8_t mode;         // mode in force afterwards
    uint8_t columns;      // AH of function 0Fh
    int evenByte;         // every even byte afterwards (-1: kept)
    int oddByte;          // every odd byte afterwards (-1: kept)
};

class ModeSet : public VideoBios, public ::testing::WithParamInterface<ModeCase> {};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << "AX " << picvue::test::HexName(c.ax, 4); }

TEST_P(ModeSet, EntersTheModeAndClearsOrKeepsMemory) {
    const ModeCase& c = GetParam();
    for (int i = 0; i < kAdapterMemorySize; ++i) WriteDisplayMemory(static_cast<uint16_t>(i), static_cast<uint8_t>(i * 7));
    adapter.palette[4] = 9;
    CallBios(c.ax);
    const RegisterBlock out = CallBios(0x0F00);
    EXPECT_EQ(out.ax & 0xFF, c.mode);
    EXPECT_EQ(out.ax >> 8, c.columns);
    for (int i = 0; i < kAdapterMemorySize; ++i) {
        const int expected = (i % 2 == 0 ? c.evenByte : c.oddByte);
        ASSERT_EQ(adapter.memory[i], expected < 0 ? static_cast<uint8_t>(i * 7) : expected) << "offset " << i;
    }
    EXPECT_EQ(adapter.palette[4], 4);  // a mode set loads the default palette
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSet,
    ::testing::Values(ModeCase{0x0008, 8, 20, 0, 0}, ModeCase{0x0009, 9, 40, 0, 0}, ModeCase{0x000A, 10, 80, 0, 0},
                      ModeCase{0x0088, 8, 20, -1, -1}, ModeCase{0x008A, 10, 80, -1, -1},
                      ModeCase{0x0003, 3, 80, 0x20, 0x07}, ModeCase{0x0001, 1, 40, 0x20, 0x07},
                      ModeCase{0x0083, 3, 80, -1, -1}, ModeCase{0x0000, 0, 40, 0x20, 0x07},
                      ModeCase{0x0002, 2, 80, 0x20, 0x07}, ModeCase{0x0004, 4, 40, 0, 0}, ModeCase{0x0005, 5, 40, 0, 0},
                      ModeCase{0x0006, 6, 80, 0, 0}, ModeCase{0x0084, 4, 40, -1, -1}, ModeCase{0x0086, 6, 80, -1, -1}),
    picvue::test::PrintedAsPhrase());

TEST_F(VideoBios, ModesItDoesNotHaveChangeNothing) {
    CallBios(0x0008);
    WriteDisplayMemory(5, 0xAB);
    const TandyAdapter before = adapter;
    for (uint16_t ax : {0x000B, 0x000C, 0x0011, 0x0013}) {
        CallBios(ax);
        EXPECT_EQ(adapter.mode, 8) << ax;
        EXPECT_TRUE(adapter.memory == before.memory) << ax;
    }
}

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
    ::testing::Values(PackingCase{8, 0, 0, 0x0C, 0, {0xC0}}, PackingCase{8, 1, 0, 0x05, 0, {0x05}},
                      PackingCase{8, 0, 1, 0x07, 0x2000, {0x70}}, PackingCase{8, 3, 2, 0x0F, 81, {0x0F}},
                      PackingCase{8, 159, 199, 0x09, 0x2000 + 99 * 80 + 79, {0x09}},
                      PackingCase{8, 2, 0, 0x1E, 1, {0xE0}},  // bits 4-6 of AL are no colour
                      PackingCase{9, 0, 3, 0x09, 0x6000, {0x90}}, PackingCase{9, 5, 6, 0x0A, 0x4000 + 160 + 2, {0x0A}},
                      PackingCase{9, 319, 199, 0x0F, 0x6000 + 49 * 160 + 159, {0x0F}},
                      PackingCase{10, 0, 0, 1, 0, {0x80, 0x00}}, PackingCase{10, 0, 0, 2, 0, {0x00, 0x80}},
                      PackingCase{10, 9, 0, 3, 2, {0x40, 0x40}}, PackingCase{10, 10, 5, 7, 0x2000 + 160 + 2, {0x20, 0x20}},
                      PackingCase{10, 639, 199, 2, 0x6000 + 49 * 160 + 158, {0x00, 0x01}},
                      PackingCase{4, 0, 0, 1, 0, {0x40}}, PackingCase{4, 1, 0, 2, 0, {0x20}}, PackingCase{4, 3, 0, 3, 0, {0x03}},
                      PackingCase{4, 4, 0, 1, 1, {0x40}}, PackingCase{4, 0, 1, 3, 0x2000, {0xC0}},
                      PackingCase{4, 5, 2, 2, 81, {0x20}}, PackingCase{4, 319, 199, 1, 0x2000 + 99 * 80 + 79, {0x01}},
                      PackingCase{4, 1, 0, 0x17, 0, {0x30}},  // AL keeps its two low bits
                      PackingCase{5, 7, 0, 1, 1, {0x01}}, PackingCase{6, 0, 0, 1, 0, {0x80}},
                      PackingCase{6, 3, 0, 3, 0, {0x10}}, PackingCase{6, 1, 0, 2, 0, {0x00}},
                      PackingCase{6, 8, 0, 1, 1, {0x80}}, PackingCase{6, 0, 1, 1, 0x2000, {0x80}},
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
                                           ExclusiveOrCase{10, 0x03, 0x81, 0x02},
                                           ExclusiveOrCase{10, 0x01, 0x83, 0x02}, ExclusiveOrCase{4, 0x03, 0x81, 0x02},
                                           ExclusiveOrCase{5, 0x02, 0x83, 0x01}, ExclusiveOrCase{6, 0x01, 0x81, 0x00},
                                           ExclusiveOrCase{6, 0x00, 0x81, 0x01}),
                         picvue::test::PrintedAsPhrase());

TEST_F(VideoBios, PixelsOutsideTheModeAreIgnoredAndReadAsZero) {
    for (uint8_t mode : {4, 5, 6, 8, 9, 10}) {
        CallBios(mode);
        const uint16_t width = static_cast<uint16_t>(FindGraphicsMode(mode)->width);
        for (uint16_t x : {width, static_cast<uint16_t>(width + 1), uint16_t{640}, uint16_t{0xFFFF}, uint16_t{0x8000}}) {
            CallBios(0x0C0F, 0, x, 0);
        }
        for (uint16_t y : {200, 0xFFFF}) CallBios(0x0C0F, 0, 0, y);
        EXPECT_TRUE(std::all_of(adapter.memory.begin(), adapter.memory.end(), [](uint8_t b) { return b == 0; })) << +mode;
        EXPECT_EQ(Pixel(width, 0), 0);
        EXPECT_EQ(Pixel(0, 200), 0);
        // The registers come back as they went in, the flags masked, into a block of its own too.
        const RegisterBlock in = {0x0C8F, 0x1234, 0xFFFF, 0x0005, 0x1111, 0x2222, 0x3333, 0xFFFF};
        RegisterBlock out{};
        CallVideoBios(in, out);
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

TEST_F(VideoBios, ScrollWithZeroLinesBlanksTheWindowInTheGraphicsColour) {
    CallBios(0x0008);
    for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = 0xFF;
    CallBios(0x0600, 0x0000, 0x0000, 0x184F);  // the toolkit's ClearWindow(0): the whole screen
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 160; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
    }
    CallBios(0x0600, 0x0500, 0x0102, 0x0203);  // rows 1-2, columns 2-3 in colour 5
    EXPECT_EQ(Pixel(16, 8), 5);
    EXPECT_EQ(Pixel(31, 23), 5);
    EXPECT_EQ(Pixel(15, 8), 0);
    EXPECT_EQ(Pixel(32, 8), 0);
    EXPECT_EQ(Pixel(16, 7), 0);
    EXPECT_EQ(Pixel(16, 24), 0);
    CallBios(0x000A);
    CallBios(0x0600, 0x0700, 0x0000, 0x0000);  // mode 10: colour 7 is 3 there
    EXPECT_EQ(Pixel(0, 0), 3);
    EXPECT_EQ(Pixel(7, 7), 3);
    EXPECT_EQ(Pixel(8, 0), 0);
}

TEST_F(VideoBios, ScrollWithZeroLinesBlanksTextCellsWithTheAttribute) {
    CallBios(0x0003);
    for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = 0x41;
    CallBios(0x0600, 0x1E00, 0x0000, 0x184F);
    for (int i = 0; i < 80 * 25 * 2; i += 2) {
        ASSERT_EQ(adapter.memory[i], 0x20);
        ASSERT_EQ(adapter.memory[i + 1], 0x1E);
    }
    EXPECT_EQ(adapter.memory[80 * 25 * 2], 0x41);  // page 0 only
}

TEST_F(VideoBios, ScrollByLinesMovesTheWindowUp) {
    CallBios(0x0003);
    for (int row = 0; row < 3; ++row) adapter.memory[row * 160] = static_cast<uint8_t>('a' + row);
    CallBios(0x0601, 0x0700, 0x0000, 0x024F);
    EXPECT_EQ(adapter.memory[0], 'b');
    EXPECT_EQ(adapter.memory[160], 'c');
    EXPECT_EQ(adapter.memory[320], 0x20);
}

// The pixels of one text cell against a glyph: set bits `on`, unset bits `off`.
void ExpectCell(int row, int column, uint8_t character, uint8_t on, uint8_t off) {
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 8; ++i) {
            const bool set = (kTextGlyphs[character][line] & (0x80 >> i)) != 0;
            ASSERT_EQ(Pixel(column * 8 + i, row * 8 + line), set ? on : off) << "line " << line << " pixel " << i;
        }
    }
}

TEST_F(VideoBios, WriteCharacterDrawsTheGlyphAtTheCursorWithoutMovingIt) {
    CallBios(0x0008);
    CallBios(0x0600, 0x0300, 0x0000, 0x184F);  // everything colour 3
    CallBios(0x0200, 0x0000, 0, 0x0204);       // row 2, column 4
    CallBios(0x0941, 0x000F, 2);               // two 'A's in colour 15
    ExpectCell(2, 4, 'A', 15, 0);
    ExpectCell(2, 5, 'A', 15, 0);
    ExpectCell(2, 6, ' ', 3, 3);
    EXPECT_EQ(adapter.cursorRow, 2);
    EXPECT_EQ(adapter.cursorColumn, 4);
    CallBios(0x0200, 0x0000, 0, 0x0000);
    CallBios(0x0942, 0x0085, 1);  // 'B' by exclusive-or with colour 5: unset bits stay
    ExpectCell(0, 0, 'B', 3 ^ 5, 3);
}

TEST_F(VideoBios, WriteCharacterInMode10UsesTwoColourBits) {
    CallBios(0x000A);
    CallBios(0x0200, 0x0000, 0, 0x0150);  // column 80 lies off the screen: nothing drawn
    CallBios(0x0941, 0x000F, 1);
    EXPECT_TRUE(std::all_of(adapter.memory.begin(), adapter.memory.end(), [](uint8_t b) { return b == 0; }));
    CallBios(0x0200, 0x0000, 0, 0x184F);
    CallBios(0x09DB, 0x000E, 1);  // the full block in colour 14 & 3 = 2
    ExpectCell(24, 79, 0xDB, 2, 0);
}

TEST_F(VideoBios, WriteCharacterInTextModeStoresCharacterAndAttribute) {
    CallBios(0x0200, 0x0000, 0, 0x0205);
    CallBios(0x095A, 0x001F, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(adapter.memory[(2 * 80 + 5 + i) * 2], 'Z');
        EXPECT_EQ(adapter.memory[(2 * 80 + 5 + i) * 2 + 1], 0x1F);
    }
    EXPECT_EQ(adapter.memory[(2 * 80 + 8) * 2], 0x20);
    EXPECT_EQ(adapter.cursorColumn, 5);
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

TEST_F(VideoBios, FlagsAreMaskedAndOtherRegistersPassThrough) {
    const RegisterBlock in = {0x0F00, 0x0000, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0xFFFF};
    RegisterBlock out{};
    CallVideoBios(in, out);
    EXPECT_EQ(out.flags, 0x0FD5);
    EXPECT_EQ(out.cx, 0x1111);
    EXPECT_EQ(out.dx, 0x2222);
    EXPECT_EQ(out.bp, 0x3333);
    EXPECT_EQ(out.si, 0x4444);
    EXPECT_EQ(out.di, 0x5555);
    EXPECT_EQ(out.ax, 0x5003);
}

TEST_F(VideoBios, InAndOutMayBeOneBlock) {
    CallBios(0x0009);
    CallBios(0x0C0B, 0, 300, 150);
    RegisterBlock block = {0x0D00, 0, 300, 150, 0, 0, 0, 0x002A};
    CallVideoBios(block, block);
    EXPECT_EQ(block.ax, 0x0D0B);
    EXPECT_EQ(block.flags, 0x0000);
    block = {0x0F00, 0x0700, 0, 0, 0, 0, 0, 0};
    CallVideoBios(block, block);
    EXPECT_EQ(block.ax, 0x2809);
    EXPECT_EQ(block.bx, 0x0000);
}

TEST_F(VideoBios, UnknownFunctionsChangeNothing) {
    CallBios(0x0008);
    CallBios(0x0C07, 0, 1, 1);
    const TandyAdapter before = adapter;
    for (uint16_t ax : {0x0100, 0x0300, 0x0500, 0x0700, 0x0E41, 0x1100, 0x1A00, 0xFF00}) {
        const RegisterBlock in = {ax, 0x1234, 0x0010, 0x0010, 1, 2, 3, 0x0001};
        RegisterBlock out{};
        CallVideoBios(in, out);
        EXPECT_EQ(out.ax, in.ax);
        EXPECT_EQ(out.bx, in.bx);
        EXPECT_EQ(out.flags, 0x0001);
        EXPECT_TRUE(adapter.memory == before.memory && adapter.palette == before.palette) << ax;
        EXPECT_EQ(adapter.mode, 8);
    }
}

TEST_F(VideoBios, DisplayMemoryIsTheAdaptersMemoryModulo32K) {
    WriteDisplayMemory(0x8001, 0x5A);
    EXPECT_EQ(adapter.memory[1], 0x5A);
    EXPECT_EQ(ReadDisplayMemory(1), 0x5A);
    EXPECT_EQ(ReadDisplayMemory(0x8001), 0x5A);
    CallBios(0x0088);
    WriteDisplayMemory(0x2000, 0x3C);
    EXPECT_EQ(Pixel(0, 1), 3);
    EXPECT_EQ(Pixel(1, 1), 12);
}

// The BIOS works on the adapter it is given: an adapter of its own changes, the host's does not,
// and the watcher of changes is told of that adapter.
const TandyAdapter* watched = nullptr;
int watchedModeChanges = 0;

TEST_F(VideoBios, RunsOnTheAdapterItIsGivenAndAnnouncesIt) {
    TandyAdapter own;
    ResetTandyAdapter(own);
    const TandyAdapter hostBefore = adapter;
    watched = nullptr;
    watchedModeChanges = 0;
    WatchAdapterChanges(
        own,
        [](const TandyAdapter& changed) {
            ++watchedModeChanges;
            watched = &changed;
        },
        nullptr);
    RegisterBlock block = {0x0008, 0, 0, 0, 0, 0, 0, 0};
    RunVideoBios(own, block, block);
    block = {0x0C0B, 0, 10, 20, 0, 0, 0, 0};  // pixel (10, 20) in colour 11
    RunVideoBios(own, block, block);
    block = {0x0D00, 0, 10, 20, 0, 0, 0, 0};
    RunVideoBios(own, block, block);
    EXPECT_EQ(block.ax & 0xFF, 11);
    EXPECT_EQ(own.mode, 8);
    EXPECT_EQ(ReadAdapterPixel(own, *FindGraphicsMode(8), 10, 20), 11);
    EXPECT_EQ(watchedModeChanges, 1);
    EXPECT_EQ(watched, &own);
    EXPECT_EQ(adapter.mode, hostBefore.mode);
    EXPECT_EQ(adapter.memory, hostBefore.memory);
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

// 09h in the CGA modes: the glyph in the attribute's colour over a cleared cell in modes 4 and 5;
// in mode 6 the glyph's own bits, whatever the colour.
TEST_F(VideoBios, WriteCharacterInTheCgaModes) {
    for (uint8_t mode : {4, 6}) {
        CallBios(mode);
        for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = 0xFF;
        CallBios(0x0200, 0, 0, 0x0102);
        CallBios(0x0941, 0x0002, 1);
        for (int line = 0; line < 8; ++line) {
            const int y = 8 + line;
            const int row = (y % 2) * kAdapterBankSize + (y / 2) * 80;
            const uint8_t bits = kTextGlyphs['A'][line];
            if (mode == 6) {
                EXPECT_EQ(adapter.memory[row + 2], bits) << "line " << line;
                continue;
            }
            for (int half = 0; half < 2; ++half) {
                uint8_t expected = 0;
                for (int i = 0; i < 4; ++i) {
                    if ((bits & (0x80 >> (half * 4 + i))) != 0) expected |= static_cast<uint8_t>(0x02 << (6 - 2 * i));
                }
                EXPECT_EQ(adapter.memory[row + 4 + half], expected) << "line " << line << " byte " << half;
            }
        }
        EXPECT_EQ(adapter.memory[(8 / 2) * 80 + 3 + (mode == 6 ? 0 : 3)], 0xFF) << "the next cell is left alone";
    }
}

// 06h in the CGA modes blanks the two banks' 100 lines each; the bytes past them stay.
TEST_F(VideoBios, ScrollBlanksTheCgaScreen) {
    for (uint8_t mode : {4, 6}) {
        CallBios(mode);
        for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = 0xFF;
        CallBios(0x0600, 0x0000, 0x0000, 0x184F);
        for (int i = 0; i < kAdapterMemorySize; ++i) {
            const bool shown = i < 2 * kAdapterBankSize && i % kAdapterBankSize < 100 * 80;
            ASSERT_EQ(adapter.memory[i], shown ? 0x00 : 0xFF) << "mode " << +mode << " offset " << i;
        }
    }
}

TEST(TandyColours, TheSixteenColours) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(TandyColourRgb(i), expected[i]) << int(i);
}

}  // namespace
