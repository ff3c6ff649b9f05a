// palette_test.cpp — the two colour tables, TranslatePaletteByte and LoadPicturePalette.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "picture/palette.h"
#include "tests/picture/viewer_machine.h"
#include "tests/support/mge_bytes.h"

namespace {

// The same tables grouped by colour: every byte 0 to 63 once per table, except byte 1 in the
// nonzero table. A second source written out apart from the tables themselves.
struct ColourGroup {
    int colour;
    std::vector<int> nonzeroBytes;
    std::vector<int> zeroBytes;
};

const std::vector<ColourGroup> kByColour = {
    {0, {0, 4, 15}, {0}},
    {1, {14}, {1}},
    {2, {2, 3, 17, 20}, {2, 6, 16, 20}},
    {3, {32, 43, 45, 46}, {3, 25, 28, 41, 56}},
    {4, {5, 7, 8}, {4, 32}},
    {5, {6, 10, 26}, {5, 33, 40}},
    {6, {24, 40}, {37}},
    {7, {54}, {53}},
    {8, {16}, {7}},
    {9, {11, 13, 30}, {8, 9, 12, 14}},
    {10, {18, 19, 33, 34, 35, 36, 37, 47, 50, 51, 52}, {17, 18, 19, 21, 22, 23, 26, 30, 48, 49, 50, 51, 55, 62}},
    {11, {12, 28, 29, 31, 44, 49, 60, 61, 62}, {10, 11, 13, 15, 24, 27, 29, 31, 43, 57, 58, 59}},
    {12, {21, 22, 23, 25, 38, 39, 41, 57}, {34, 36, 38, 39, 44, 46}},
    {13, {9, 27, 42, 55, 56, 58, 59}, {35, 42, 45, 47, 60, 61}},
    {14, {53}, {52, 54}},
    {15, {48, 63}, {63}},
};

TEST(PaletteTables, AgreeWithTheTablesGroupedByColour) {
    std::map<int, int> nonzero, zero;
    for (const ColourGroup& group : kByColour) {
        for (int byte : group.nonzeroBytes) EXPECT_TRUE(nonzero.emplace(byte, group.colour).second) << byte;
        for (int byte : group.zeroBytes) EXPECT_TRUE(zero.emplace(byte, group.colour).second) << byte;
    }
    ASSERT_EQ(zero.size(), 64u);
    ASSERT_EQ(nonzero.size(), 63u);
    for (int byte = 0; byte < 64; ++byte) {
        EXPECT_EQ(PaletteTypeZeroColours[byte], zero.at(byte)) << "type 0, byte " << byte;
        if (byte == 1) {
            EXPECT_EQ(PaletteTypeNonzeroColours[byte], kNoColour);
        } else {
            EXPECT_EQ(PaletteTypeNonzeroColours[byte], nonzero.at(byte)) << "nonzero type, byte " << byte;
        }
    }
}

TEST(TranslatePaletteByte, OnlyTypeZeroSelectsTheTypeZeroTable) {
    for (int16_t byte = 0; byte < 64; ++byte) {
        const int16_t underOne = TranslatePaletteByte(1, byte, 6);
        for (int16_t type : {2, 128, 255}) EXPECT_EQ(TranslatePaletteByte(type, byte, 6), underOne);
    }
    EXPECT_EQ(TranslatePaletteByte(0, 48, 3), 10);
    EXPECT_EQ(TranslatePaletteByte(1, 48, 3), 15);
    for (int16_t type : {0, 1}) {
        EXPECT_EQ(TranslatePaletteByte(type, 0, 9), 0);
        EXPECT_EQ(TranslatePaletteByte(type, 63, 9), 15);
    }
}

TEST(TranslatePaletteByte, UnlistedBytesKeepTheCurrentColour) {
    for (int16_t current : {0, 7, 15}) {
        EXPECT_EQ(TranslatePaletteByte(1, 1, current), current);
        EXPECT_EQ(TranslatePaletteByte(0, 1, current), 1);
        for (int16_t byte : {64, 100, 200, 255}) {
            EXPECT_EQ(TranslatePaletteByte(0, byte, current), current);
            EXPECT_EQ(TranslatePaletteByte(1, byte, current), current);
        }
    }
}

class LoadPicturePaletteTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }

    // Loads the palette of a file holding `bytes`; returns the error number, or 0.
    int16_t Load(const std::vector<uint8_t>& bytes, int16_t paletteType) {
        fake::TheMachine().AddFile("C:\\PIC.MGE", bytes);
        const ByteString name = fake::Bytes("PIC.MGE");
        file = PictureFile();
        return fake::ErrorNumberOf([&] {
            file.Open(name);
            LoadPicturePalette(file, paletteType);
        });
    }
    std::vector<int> Registers() {
        const auto& palette = fake::TheMachine().tandy.adapter.palette;
        return std::vector<int>(palette.begin(), palette.end());
    }
    static std::vector<uint8_t> WithPalette(const std::vector<uint8_t>& palette, uint8_t type) {
        return MgeFileBytes(palette, type, 0, "", {});
    }

    PictureFile file;
};

TEST_F(LoadPicturePaletteTest, TypeZeroBytesZeroToFifteen) {
    std::vector<uint8_t> palette;
    for (uint8_t i = 0; i < 16; ++i) palette.push_back(i);
    ASSERT_EQ(Load(WithPalette(palette, 0), 0), 0);
    EXPECT_EQ(Registers(), (std::vector<int>{0, 1, 2, 3, 4, 5, 2, 8, 9, 9, 11, 11, 9, 11, 9, 11}));
}

TEST_F(LoadPicturePaletteTest, Bytes48To63UnderBothTypes) {
    std::vector<uint8_t> palette;
    for (uint8_t i = 48; i < 64; ++i) palette.push_back(i);
    ASSERT_EQ(Load(WithPalette(palette, 1), 1), 0);
    EXPECT_EQ(Registers(), (std::vector<int>{15, 11, 10, 10, 10, 14, 7, 13, 13, 12, 13, 13, 11, 11, 11, 15}));
    fake::Reset();
    ASSERT_EQ(Load(WithPalette(palette, 0), 0), 0);
    EXPECT_EQ(Registers(), (std::vector<int>{10, 10, 10, 10, 14, 7, 14, 10, 3, 11, 11, 11, 13, 13, 10, 15}));
}

TEST_F(LoadPicturePaletteTest, UnlistedBytesCarryTheColourBeforeThemForward) {
    std::vector<uint8_t> palette(16, 0);
    palette[0] = 200;  // register 0: the starting colour 0
    palette[6] = 63;   // register 6: 15
    palette[7] = 200;  // register 7: 15 again
    palette[8] = 64;   // register 8: still 15
    palette[9] = 53;   // register 9: 14 under a nonzero type
    palette[10] = 1;   // register 10: byte 1 lists nothing under a nonzero type
    for (uint8_t& byte : palette) {
        if (byte == 0) byte = 255;  // registers 1 to 5 and 11 to 15: carried too
    }
    palette[1] = 2;  // register 1: 2, carried through 2 to 5
    ASSERT_EQ(Load(WithPalette(palette, 7), 7), 0);
    EXPECT_EQ(Registers(), (std::vector<int>{0, 2, 2, 2, 2, 2, 15, 15, 15, 14, 14, 14, 14, 14, 14, 14}));
}

TEST_F(LoadPicturePaletteTest, AShortFileGivesColourZeroForTheMissingBytes) {
    std::vector<uint8_t> bytes = WithPalette({63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63}, 1);
    bytes.resize(10);
    ASSERT_EQ(Load(bytes, 0), 0);
    EXPECT_EQ(Registers(), (std::vector<int>{15, 15, 15, 15, 15, 15, 15, 15, 15, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(LoadPicturePaletteTest, EachRegisterIsSetBeforeTheNextByteIsRead) {
    ASSERT_EQ(Load(WithPalette({5, 6, 7}, 0), 0), 0);
    const fake::Machine& m = fake::TheMachine();
    std::vector<std::pair<uint64_t, int>> events;  // (tick, register set) or (tick, -position read)
    for (size_t i = 0; i + 1 < m.dosLog.size(); ++i) {
        if (m.dosLog[i].call == fake::DosCall::SetPosition && m.dosLog[i + 1].call == fake::DosCall::Read &&
            m.dosLog[i].access == 0) {
            events.push_back({m.dosLog[i + 1].tick, -(m.dosLog[i].offset + 1)});
        }
    }
    for (size_t i = 0; i < m.calls.size(); ++i) {
        if (m.calls[i].ax == 0x1000) events.push_back({m.biosTicks[i], m.calls[i].bx & 0xFF});
    }
    std::sort(events.begin(), events.end());
    ASSERT_EQ(events.size(), 32u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(events[2 * k].second, -(k + 2));
        EXPECT_EQ(events[2 * k + 1].second, k);
    }
    // Nothing but the 16 register calls reached the BIOS.
    EXPECT_EQ(m.calls.size(), 16u);
}

TEST_F(LoadPicturePaletteTest, AFailedReadStopsWithTheRegistersSoFar) {
    fake::TheMachine().faults.push_back({fake::DosCall::Read, 5, 6});
    ASSERT_EQ(Load(WithPalette({63, 63, 63, 63, 63, 63}, 0), 0), 75);
    EXPECT_EQ(fake::TheMachine().CountOf(0x10), 4);
    // The registers not reached keep what the machine powered on with.
    EXPECT_EQ(Registers(), (std::vector<int>{15, 15, 15, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

}  // namespace
