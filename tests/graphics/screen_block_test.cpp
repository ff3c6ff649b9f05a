// screen_block_test.cpp — GetBlock and PutBlock: byte columns, banks and lines, the combining rules, edges, mode and size failures.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/graphics.h"
#include "runtime/error_numbers.h"
#include "tests/graphics/error_trap.h"
#include "tests/graphics/test_machine.h"
#include "tests/support/case_name.h"

namespace {

constexpr int16_t kUntouched = -7;

// A machine in `mode` whose display byte at each offset is a value of its own.
void PatternedMachine(int16_t mode) {
    testbed::ResetMachine(mode);
    auto& display = testbed::TheMachine().display;
    for (size_t offset = 0; offset < display.size(); ++offset)
        display[offset] = static_cast<uint8_t>((offset * 7 + offset / 256 + 3) & 0xFF);
}

uint8_t DisplayAt(int32_t offset) { return testbed::TheMachine().display[static_cast<size_t>(offset)]; }

struct Block {
    std::vector<int16_t> elements;
    explicit Block(size_t count) : elements(count, kUntouched) {}
    BlockArray Array() { return {elements.data(), static_cast<int32_t>(elements.size())}; }
};

Block TakeBlock(int16_t y1, int16_t x1, int16_t y2, int16_t x2, size_t count = 400) {
    Block block(count);
    GetBlock(y1, x1, y2, x2, block.Array());
    return block;
}

// The block's byte elements from subscript 3 on, up to the first untouched one.
std::vector<int16_t> ByteElements(const Block& block) {
    std::vector<int16_t> bytes;
    for (size_t k = 3; k < block.elements.size() && block.elements[k] != kUntouched; ++k)
        bytes.push_back(block.elements[k]);
    return bytes;
}

std::vector<int16_t> BytesAt(const std::vector<int32_t>& offsets) {
    std::vector<int16_t> bytes;
    for (int32_t offset : offsets) bytes.push_back(DisplayAt(offset));
    return bytes;
}

struct TakeCase {
    const char* name;
    int16_t mode;
    int16_t y1, x1, y2, x2;
    std::vector<int32_t> offsets;  // display offsets of the elements from subscript 3
};

void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

class GetBlockTest : public testing::TestWithParam<TakeCase> {};

TEST_P(GetBlockTest, TakesTheBytesRowByRow) {
    const TakeCase& c = GetParam();
    PatternedMachine(c.mode);
    const Block block = TakeBlock(c.y1, c.x1, c.y2, c.x2);
    EXPECT_EQ(block.elements[0], kUntouched);
    EXPECT_EQ(block.elements[1], c.y2 - c.y1 + 1);
    EXPECT_EQ(block.elements[2], c.x2 - c.x1 + 1);
    EXPECT_EQ(ByteElements(block), BytesAt(c.offsets));
    EXPECT_EQ(testbed::TheMachine().displayWrites, 0);
}

const TakeCase kTakeCases[] = {
    // Rows 0 and 1 of mode 8 lie in banks 0 and 1, line 0; B = RoundUp(4 / 2) + 1 = 3.
    {"Mode8TwoRows", 8, 0, 0, 1, 3, {0, 1, 2, 0x2000, 0x2001, 0x2002}},
    // An edge inside a byte starts at the byte to its right: RoundUp(0.5) = 1.
    {"Mode8EdgeInsideAByte", 8, 0, 1, 0, 4, {1, 2, 3}},
    {"Mode10FourPixelsPerByte", 10, 0, 0, 0, 4, {0, 1, 2}},
    {"Mode9BanksAndLines", 9, 0, 0, 4, 1, {0, 1, 0x2000, 0x2001, 0x4000, 0x4001, 0x6000, 0x6001, 160, 161}},
    {"Mode8LaterRow", 8, 7, 10, 7, 11, {0x2000 + 3 * 80 + 5, 0x2000 + 3 * 80 + 6}},
};

INSTANTIATE_TEST_SUITE_P(Rectangles, GetBlockTest, testing::ValuesIn(kTakeCases),
                         [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

TEST(GetBlockTest, AFullWidthRowOfMode8HasEightyOneBytes) {
    PatternedMachine(8);
    const Block block = TakeBlock(0, 0, 0, 159);
    std::vector<int32_t> offsets;
    for (int32_t c = 0; c <= 80; ++c) offsets.push_back(c);
    EXPECT_EQ(ByteElements(block), BytesAt(offsets));
}

TEST(GetBlockTest, BytesOutsideTheirBankReadAsZero) {
    PatternedMachine(8);
    // Row -1 has bank -1; row 0 is line 0 of bank 0; columns -2 and -1 lie left of the row.
    Block negative = TakeBlock(-1, -4, 0, -1);
    EXPECT_EQ(ByteElements(negative), (std::vector<int16_t>{0, 0, 0, 0, 0, DisplayAt(0)}));
    // Row 204 is line 102 of bank 0: bytes 8190 and 8191 are the bank's last, 8192 lies past it.
    Block pastBank = TakeBlock(204, 60, 204, 63);
    EXPECT_EQ(ByteElements(pastBank), (std::vector<int16_t>{DisplayAt(8190), DisplayAt(8191), 0}));
}

TEST(GetBlockTest, TopBelowBottomWritesOnlyTheSizes) {
    PatternedMachine(8);
    Block block = TakeBlock(5, 0, 3, 3);
    EXPECT_EQ(block.elements[1], -1);
    EXPECT_EQ(block.elements[2], 4);
    EXPECT_TRUE(ByteElements(block).empty());
    Block empty = TakeBlock(4, 0, 3, 3);
    EXPECT_EQ(empty.elements[1], 0);

    testbed::TheMachine().displayReads = 0;
    int16_t y = 0, x = 0, rule = 0;
    PutBlock(y, x, block.Array(), rule);
    PutBlock(y, x, empty.Array(), rule);
    EXPECT_EQ(testbed::TheMachine().displayReads, 0);
    EXPECT_EQ(testbed::TheMachine().displayWrites, 0);
}

TEST(GetBlockTest, OtherModesFailWithDivisionByZeroAfterTheSizes) {
    PatternedMachine(4);
    Block block(10);
    int16_t y1 = 0, x1 = 0, y2 = 0, x2 = 0;
    EXPECT_EQ(ErrorRaisedBy([&] { GetBlock(y1, x1, y2, x2, block.Array()); }), kDivisionByZero);
    EXPECT_EQ(block.elements[1], 1);
    EXPECT_EQ(block.elements[2], 1);
    EXPECT_EQ(block.elements[3], kUntouched);
    EXPECT_EQ(testbed::TheMachine().displayReads, 0);

    // With no row in range no division is made.
    int16_t below = -1;
    EXPECT_EQ(ErrorRaisedBy([&] { GetBlock(y1, x1, below, x2, block.Array()); }), 0);
    EXPECT_EQ(block.elements[1], 0);
}

TEST(PutBlockTest, OtherModesFailBeforeTouchingDisplayMemory) {
    PatternedMachine(3);
    Block block(10);
    block.elements[1] = 1;
    block.elements[2] = 2;
    int16_t y = 0, x = 0, rule = 0;
    EXPECT_EQ(ErrorRaisedBy([&] { PutBlock(y, x, block.Array(), rule); }), kDivisionByZero);
    EXPECT_EQ(testbed::TheMachine().displayReads + testbed::TheMachine().displayWrites, 0);
    block.elements[1] = 0;
    EXPECT_EQ(ErrorRaisedBy([&] { PutBlock(y, x, block.Array(), rule); }), 0);
}

// A 2 x 4-pixel block of mode 8 with the given byte elements (three bytes per row).
Block SmallBlock(std::vector<int16_t> bytes) {
    Block block(3 + bytes.size());
    block.elements[1] = 2;
    block.elements[2] = 4;
    for (size_t i = 0; i < bytes.size(); ++i) block.elements[3 + i] = bytes[i];
    return block;
}

const std::vector<int32_t> kSmallBlockOffsets = {0, 1, 2, 0x2000, 0x2001, 0x2002};

struct RuleCase {
    int16_t rule;
    uint8_t (*expected)(uint8_t element, uint8_t old);
};

class PutBlockRuleTest : public testing::TestWithParam<RuleCase> {};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << "rule " << c.rule; }

TEST_P(PutBlockRuleTest, CombinesEveryByteWithTheScreen) {
    const RuleCase& c = GetParam();
    PatternedMachine(8);
    const std::vector<int16_t> old = BytesAt(kSmallBlockOffsets);
    const std::vector<int16_t> elements = {0x0F, 0xF0, 0x3C, 0x00, 0xFF, 0x5A};
    Block block = SmallBlock(elements);
    int16_t y = 0, x = 0, rule = c.rule;
    PutBlock(y, x, block.Array(), rule);
    for (size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(DisplayAt(kSmallBlockOffsets[i]),
                  c.expected(static_cast<uint8_t>(elements[i]), static_cast<uint8_t>(old[i])))
            << "rule " << c.rule << " byte " << i;
    }
    EXPECT_EQ(testbed::TheMachine().displayReads, 6);  // every byte is read, whatever the rule
    EXPECT_EQ(testbed::TheMachine().displayWrites, 6);
}

INSTANTIATE_TEST_SUITE_P(Rules, PutBlockRuleTest,
                         testing::Values(RuleCase{1, [](uint8_t e, uint8_t o) { return static_cast<uint8_t>(e & o); }},
                                         RuleCase{2, [](uint8_t e, uint8_t o) { return static_cast<uint8_t>(e | o); }},
                                         RuleCase{3, [](uint8_t e, uint8_t o) { return static_cast<uint8_t>(e ^ o); }},
                                         RuleCase{0, [](uint8_t e, uint8_t) { return e; }},
                                         RuleCase{4, [](uint8_t e, uint8_t) { return e; }},
                                         RuleCase{-1, [](uint8_t e, uint8_t) { return e; }}),
                         picvue::test::PrintedAsPhrase());

TEST(PutBlockTest, ExclusiveOrTwiceRestoresTheScreen) {
    PatternedMachine(9);
    const auto before = testbed::TheMachine().display;
    Block block = TakeBlock(10, 20, 30, 60, 1000);
    int16_t y = 12, x = 24, rule = 3;
    PutBlock(y, x, block.Array(), rule);
    EXPECT_NE(testbed::TheMachine().display, before);
    PutBlock(y, x, block.Array(), rule);
    EXPECT_EQ(testbed::TheMachine().display, before);
}

TEST(PutBlockTest, OnlyTheLowEightBitsOfAnElementArePut) {
    PatternedMachine(8);
    Block block = SmallBlock({300, -1, 256, 0, 0, 0});
    int16_t y = 0, x = 0, rule = 0;
    PutBlock(y, x, block.Array(), rule);
    EXPECT_EQ(DisplayAt(0), 44);
    EXPECT_EQ(DisplayAt(1), 0xFF);
    EXPECT_EQ(DisplayAt(2), 0);
}

TEST(PutBlockTest, CopiedBackWhereItCameFromLeavesTheScreenAndElsewhereShowsTheSameBytes) {
    for (int16_t mode : {8, 9, 10}) {
        PatternedMachine(mode);
        const auto before = testbed::TheMachine().display;
        Block block = TakeBlock(3, 8, 9, 23, 1000);
        int16_t y = 3, x = 8, rule = 0;
        PutBlock(y, x, block.Array(), rule);
        EXPECT_EQ(testbed::TheMachine().display, before) << "mode " << mode;

        int16_t otherY = 50, otherX = 40;
        PutBlock(otherY, otherX, block.Array(), rule);
        const Block moved = TakeBlock(50, 40, 56, 55, 1000);
        EXPECT_EQ(moved.elements, block.elements) << "mode " << mode;
    }
}

TEST(PutBlockTest, PixelsPlottedThroughTheBiosComeBackWhereTheBlockIsPut) {
    testbed::ResetMachine(8);
    for (int16_t x = 0; x < 6; ++x) {
        int16_t y = 1, colour = static_cast<int16_t>(x + 1);
        PlotPixel(x, y, colour);
    }
    Block block = TakeBlock(1, 0, 1, 5);
    int16_t y = 100, x = 20, rule = 0;
    PutBlock(y, x, block.Array(), rule);
    for (int16_t i = 0; i < 6; ++i) EXPECT_EQ(testbed::PixelAt(static_cast<int16_t>(20 + i), 100), i + 1);
}

TEST(PutBlockTest, InMode10PixelsComeBackWhereTheBlockIsPutOnABytePair) {
    // Mode 10 keeps eight pixels in a byte pair (the two bit planes): a block put at a multiple of
    // eight pixels across shows the same pixels.
    testbed::ResetMachine(10);
    for (int16_t x = 0; x < 8; ++x) {
        int16_t y = 1, colour = static_cast<int16_t>(x % 4);
        PlotPixel(x, y, colour);
    }
    Block block = TakeBlock(1, 0, 1, 7);
    int16_t y = 100, x = 16, rule = 0;
    PutBlock(y, x, block.Array(), rule);
    for (int16_t i = 0; i < 8; ++i) EXPECT_EQ(testbed::PixelAt(static_cast<int16_t>(16 + i), 100), i % 4) << i;
}

TEST(ScreenBlockTest, NeverPassesTheArraysSize) {
    PatternedMachine(8);
    Block block(40);
    BlockArray small = {block.elements.data(), 10};
    int16_t y1 = 0, x1 = 0, y2 = 199, x2 = 159;
    GetBlock(y1, x1, y2, x2, small);
    EXPECT_EQ(block.elements[9], DisplayAt(6));
    for (size_t k = 10; k < block.elements.size(); ++k) EXPECT_EQ(block.elements[k], kUntouched);

    testbed::TheMachine().displayWrites = 0;
    int16_t y = 0, x = 0, rule = 0;
    PutBlock(y, x, small, rule);
    EXPECT_EQ(testbed::TheMachine().displayWrites, 7);  // subscripts 3 to 9

    Block tiny(2);
    BlockArray sizesOnly = {tiny.elements.data(), 2};
    GetBlock(y1, x1, y2, x2, sizesOnly);
    EXPECT_EQ(tiny.elements[1], 200);
    PutBlock(y, x, sizesOnly, rule);  // no room for the sizes: nothing to put
}

TEST(ScreenBlockTest, StaysWithinDisplayMemoryForAnyRectangle) {
    for (int16_t mode : {8, 9, 10}) {
        PatternedMachine(mode);
        std::vector<int16_t> storage(200000, 0);
        BlockArray block = {storage.data(), static_cast<int32_t>(storage.size())};
        int16_t y1 = -20, x1 = -30, y2 = 230, x2 = 700;
        GetBlock(y1, x1, y2, x2, block);
        int16_t rule = 3;
        PutBlock(y1, x1, block, rule);
        EXPECT_LT(testbed::TheMachine().highestDisplayOffset, 0x8000);
        EXPECT_GT(testbed::TheMachine().displayWrites, 0);
    }
}

}  // namespace
