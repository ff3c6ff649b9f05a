// bios_modes_text_test.cpp — the emulated Tandy 1000's INT 10h mode sets, scrolling and characters, and the call's registers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/video_bios.h"
#include "tandy/adapter_announcements.h"
#include "tandy/tandy_adapter.h"
#include "tandy/tandy_bios.h"
#include "tandy/text_glyphs.h"
#include "tests/support/case_name.h"
#include "tests/tandy/bios_fixture.h"

namespace {

using picvue::test::VideoBios;

TEST_F(VideoBios, PowerOnIsTextMode3WithTheDefaultPalette) {
    // BX goes in as 1234h to show both halves of the answer: BH is overwritten with the page,
    // while BL keeps its 34h.
    const RegisterBlock out = CallBios(0x0F00, 0x1234);
    EXPECT_EQ(out.ax, 0x5003);  // 80 columns, mode 3
    EXPECT_EQ(out.bx, 0x0034);  // page 0
    for (int i = 0; i < 16; ++i) EXPECT_EQ(adapter.palette[i], i);
    EXPECT_EQ(adapter.memory[0], 0x20);
    EXPECT_EQ(adapter.memory[1], 0x07);
}

// One mode set and the state it must leave. Bit 7 of AL asks for memory to be kept and is no part
// of the mode number: AX 0088h enters mode 8 and leaves the bytes alone.
struct ModeCase {
    uint16_t ax;
    uint8_t mode;     // mode in force afterwards
    uint8_t columns;  // AH of function 0Fh
    int evenByte;     // every even byte afterwards (-1: kept)
    int oddByte;      // every odd byte afterwards (-1: kept)
};

class ModeSet : public VideoBios, public ::testing::WithParamInterface<ModeCase> {};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ModeCase.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "AX " << picvue::test::HexName(c.ax, 4); }

TEST_P(ModeSet, EntersTheModeAndClearsOrKeepsMemory) {
    const ModeCase& c = GetParam();
    // Since 7 is odd, any 256 neighbouring bytes all differ, so kept memory can be told from
    // cleared or shifted memory.
    for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = static_cast<uint8_t>(i * 7);
    // Any value but the default 4 would do; it shows that the palette is reloaded even when memory
    // is kept.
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

INSTANTIATE_TEST_SUITE_P(Modes, ModeSet,
                         ::testing::Values(ModeCase{0x0008, 8, 20, 0, 0}, ModeCase{0x0009, 9, 40, 0, 0},
                                           ModeCase{0x000A, 10, 80, 0, 0}, ModeCase{0x0088, 8, 20, -1, -1},
                                           ModeCase{0x008A, 10, 80, -1, -1}, ModeCase{0x0003, 3, 80, 0x20, 0x07},
                                           ModeCase{0x0001, 1, 40, 0x20, 0x07}, ModeCase{0x0083, 3, 80, -1, -1},
                                           ModeCase{0x0000, 0, 40, 0x20, 0x07}, ModeCase{0x0002, 2, 80, 0x20, 0x07},
                                           ModeCase{0x0004, 4, 40, 0, 0}, ModeCase{0x0005, 5, 40, 0, 0},
                                           ModeCase{0x0006, 6, 80, 0, 0}, ModeCase{0x0084, 4, 40, -1, -1},
                                           ModeCase{0x0086, 6, 80, -1, -1}),
                         picvue::test::PrintedAsPhrase());

TEST_F(VideoBios, ModesItDoesNotHaveChangeNothing) {
    CallBios(0x0008);
    // A cleared screen would be all zeros after the mode set, so without this byte an unwanted
    // clear would go unnoticed.
    adapter.memory[5] = 0xAB;
    const TandyAdapter before = adapter;
    for (uint16_t ax : {0x000B, 0x000C, 0x0011, 0x0013}) {
        CallBios(ax);
        EXPECT_EQ(adapter.mode, 8) << ax;
        EXPECT_TRUE(adapter.memory == before.memory) << ax;
    }
}
TEST_F(VideoBios, ScrollWithZeroLinesBlanksTheWindowInTheGraphicsColour) {
    CallBios(0x0008);
    // Every pixel becomes 15, so one the blanking misses cannot read as 0.
    for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = 0xFF;
    // CX holds the top row and left column, DX the bottom row and right column, both inclusive.
    // 184Fh means row 24, column 79, which lies beyond mode 8's 20 columns; the call must still
    // blank all 160 pixels of each line.
    CallBios(0x0600, 0x0000, 0x0000, 0x184F);  // the toolkit's ClearWindow(0): the whole screen
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 160; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
    }
    // A cell is 8 by 8 pixels, so rows 1-2 cover y 8 to 23 and columns 2-3 cover x 16 to 31. The
    // checks take two opposite corners and then one pixel just outside each side.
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
    // The 80 by 25 screen takes 4000 bytes, so offset 4000 is the first byte after it.
    EXPECT_EQ(adapter.memory[80 * 25 * 2], 0x41);  // page 0 only
}

TEST_F(VideoBios, ScrollByLinesMovesTheWindowUp) {
    CallBios(0x0003);
    // A text row is 80 cells of two bytes, hence the step of 160; only the first character of each
    // row is marked.
    for (int row = 0; row < 3; ++row) adapter.memory[row * 160] = static_cast<uint8_t>('a' + row);
    // AL = 1 moves rows 0 to 2 up by one: 'a' drops out at the top, 'b' and 'c' move up, and the
    // freed bottom row is filled with blanks.
    CallBios(0x0601, 0x0700, 0x0000, 0x024F);
    EXPECT_EQ(adapter.memory[0], 'b');
    EXPECT_EQ(adapter.memory[160], 'c');
    EXPECT_EQ(adapter.memory[320], 0x20);
}

// The pixels of one text cell against a glyph: set bits `on`, unset bits `off`.
void ExpectCell(VideoBios& bios, int row, int column, uint8_t character, uint8_t on, uint8_t off) {
    // ASSERT_EQ leaves only this helper when it fails; the calling test carries on with its next
    // check.
    for (int line = 0; line < 8; ++line) {
        for (int i = 0; i < 8; ++i) {
            // Bit 7 of a glyph line is its leftmost pixel, so i counts from the left.
            const bool set = (kTextGlyphs[character][line] & (0x80 >> i)) != 0;
            ASSERT_EQ(bios.Pixel(column * 8 + i, row * 8 + line), set ? on : off) << "line " << line << " pixel " << i;
        }
    }
}

TEST_F(VideoBios, WriteCharacterDrawsTheGlyphAtTheCursorWithoutMovingIt) {
    CallBios(0x0008);
    CallBios(0x0600, 0x0300, 0x0000, 0x184F);  // everything colour 3
    CallBios(0x0200, 0x0000, 0, 0x0204);       // row 2, column 4
    CallBios(0x0941, 0x000F, 2);               // two 'A's in colour 15
    ExpectCell(*this, 2, 4, 'A', 15, 0);
    ExpectCell(*this, 2, 5, 'A', 15, 0);
    // CX = 2 ends the run at column 5. Passing 3 for set and unset bits alike demands that the
    // whole next cell still has the old fill.
    ExpectCell(*this, 2, 6, ' ', 3, 3);
    EXPECT_EQ(adapter.cursorRow, 2);
    EXPECT_EQ(adapter.cursorColumn, 4);
    CallBios(0x0200, 0x0000, 0, 0x0000);
    // Bit 7 of BL selects exclusive-or: set bits turn from 3 into 3 ^ 5 = 6, whereas the plain
    // write above sets the cell's unset bits to 0.
    CallBios(0x0942, 0x0085, 1);  // 'B' by exclusive-or with colour 5: unset bits stay
    ExpectCell(*this, 0, 0, 'B', 3 ^ 5, 3);
}

TEST_F(VideoBios, WriteCharacterInMode10UsesTwoColourBits) {
    CallBios(0x000A);
    CallBios(0x0200, 0x0000, 0, 0x0150);  // column 80 lies off the screen: nothing drawn
    CallBios(0x0941, 0x000F, 1);
    EXPECT_TRUE(std::all_of(adapter.memory.begin(), adapter.memory.end(), [](uint8_t b) { return b == 0; }));
    // Row 24, column 79 is the last cell on the screen, the counterpart to the column just past
    // the edge.
    CallBios(0x0200, 0x0000, 0, 0x184F);
    CallBios(0x09DB, 0x000E, 1);  // the full block in colour 14 & 3 = 2
    ExpectCell(*this, 24, 79, 0xDB, 2, 0);
}

TEST_F(VideoBios, WriteCharacterInTextModeStoresCharacterAndAttribute) {
    // No mode set is needed, as the machine powers on in text mode 3. Row 2, column 5 is cell 165,
    // so the three characters fill offsets 330 to 335.
    CallBios(0x0200, 0x0000, 0, 0x0205);
    CallBios(0x095A, 0x001F, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(adapter.memory[(2 * 80 + 5 + i) * 2], 'Z');
        EXPECT_EQ(adapter.memory[(2 * 80 + 5 + i) * 2 + 1], 0x1F);
    }
    EXPECT_EQ(adapter.memory[(2 * 80 + 8) * 2], 0x20);
    EXPECT_EQ(adapter.cursorColumn, 5);
}
TEST_F(VideoBios, FlagsAreMaskedAndOtherRegistersPassThrough) {
    // Each general register carries its own value, so a swapped pair would show. With all flag
    // bits set going in, the result is the mask itself, which drops bits 1, 3, 5 and 12 to 15.
    const RegisterBlock in = {0x0F00, 0x0000, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0xFFFF};
    RegisterBlock out{};
    RunVideoBios(adapter, in, out);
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
    // The flags 002Ah are exactly bits 1, 3 and 5, all of which the mask removes. AX comes back
    // with AH still 0Dh and the colour 0Bh in AL.
    RegisterBlock block = {0x0D00, 0, 300, 150, 0, 0, 0, 0x002A};
    RunVideoBios(adapter, block, block);
    EXPECT_EQ(block.ax, 0x0D0B);
    EXPECT_EQ(block.flags, 0x0000);
    block = {0x0F00, 0x0700, 0, 0, 0, 0, 0, 0};
    RunVideoBios(adapter, block, block);
    // 28h is 40 columns and 09h the mode; BH went in as 7 and must come back as page 0.
    EXPECT_EQ(block.ax, 0x2809);
    EXPECT_EQ(block.bx, 0x0000);
}

TEST_F(VideoBios, UnknownFunctionsChangeNothing) {
    CallBios(0x0008);
    // A lit pixel gives the comparisons below something to lose if one of these calls cleared or
    // scrolled the screen.
    CallBios(0x0C07, 0, 1, 1);
    const TandyAdapter before = adapter;
    for (uint16_t ax : {0x0100, 0x0300, 0x0500, 0x0700, 0x0E41, 0x1100, 0x1A00, 0xFF00}) {
        // Flag bit 0 survives the mask, so even the flags must come back as they went in.
        const RegisterBlock in = {ax, 0x1234, 0x0010, 0x0010, 1, 2, 3, 0x0001};
        RegisterBlock out{};
        RunVideoBios(adapter, in, out);
        EXPECT_EQ(out.ax, in.ax);
        EXPECT_EQ(out.bx, in.bx);
        EXPECT_EQ(out.flags, 0x0001);
        EXPECT_TRUE(adapter.memory == before.memory && adapter.palette == before.palette) << ax;
        EXPECT_EQ(adapter.mode, 8);
    }
}
// The BIOS works on the adapter it is given: an adapter of its own changes, the machine's does not,
// and the watcher of changes is told of that adapter.
const TandyAdapter* watched = nullptr;
// The callback captures nothing and reports through these two globals, so a test that uses them
// has to reset both first.
int watchedModeChanges = 0;

TEST_F(VideoBios, RunsOnTheAdapterItIsGivenAndAnnouncesIt) {
    TandyAdapter own;
    ResetTandyAdapter(own);
    // Taken before any call, this copy shows at the end that the fixture's machine kept its mode
    // and memory.
    const TandyAdapter machineBefore = adapter;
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
    // Comparing addresses proves the watcher was handed the adapter itself and not a copy.
    EXPECT_EQ(watched, &own);
    EXPECT_EQ(adapter.mode, machineBefore.mode);
    EXPECT_EQ(adapter.memory, machineBefore.memory);
}
// 09h in the CGA modes: the glyph in the attribute's colour over a cleared cell in modes 4 and 5;
// in mode 6 the glyph's own bits, whatever the colour.
TEST_F(VideoBios, WriteCharacterInTheCgaModes) {
    for (uint8_t mode : {4, 6}) {
        CallBios(mode);
        // With all bits set beforehand, the glyph's unset pixels read 0 only if the call clears
        // them.
        for (int i = 0; i < kAdapterMemorySize; ++i) adapter.memory[i] = 0xFF;
        CallBios(0x0200, 0, 0, 0x0102);
        CallBios(0x0941, 0x0002, 1);
        for (int line = 0; line < 8; ++line) {
            const int y = 8 + line;
            const int row = (y % 2) * kAdapterBankSize + (y / 2) * 80;
            const uint8_t bits = kTextGlyphs['A'][line];
            // One bit a pixel makes a character one byte wide, so column 2 is byte 2 and the glyph
            // line is stored as it stands.
            if (mode == 6) {
                EXPECT_EQ(adapter.memory[row + 2], bits) << "line " << line;
                continue;
            }
            // Two bits a pixel make a character two bytes wide, so column 2 takes bytes 4 and 5,
            // each built from four glyph bits.
            for (int half = 0; half < 2; ++half) {
                uint8_t expected = 0;
                for (int i = 0; i < 4; ++i) {
                    // Each set glyph bit becomes the pair 10b, colour 2, placed from the left: a
                    // half with its two leftmost bits set gives 80h + 20h = A0h.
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
            // The 100 lines of 80 bytes use 8000 bytes of each bank; the rest of the bank and all
            // memory after the second bank must still hold FFh.
            const bool shown = i < 2 * kAdapterBankSize && i % kAdapterBankSize < 100 * 80;
            ASSERT_EQ(adapter.memory[i], shown ? 0x00 : 0xFF) << "mode " << +mode << " offset " << i;
        }
    }
}
}  // namespace
