// is_tandy_test.cpp — IsTandy: the maker's name in any case within the first 201 ROM bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/graphics.h"
#include "tests/graphics/test_machine.h"

namespace {

struct RomCase {
    const char* name;
    int32_t offset;
    const char* bytes;
    int16_t result;
};

void PrintTo(const RomCase& c, std::ostream* os) { *os << c.name; }

class IsTandyTest : public testing::TestWithParam<RomCase> {};

TEST_P(IsTandyTest, FindsTheSignature) {
    const RomCase& c = GetParam();
    testbed::ResetMachine(8);
    auto& rom = testbed::TheMachine().rom;
    for (size_t i = 0; i < 201; ++i) rom[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : 0xC1);  // zeros and non-letters
    std::memcpy(rom.data() + c.offset, c.bytes, std::strlen(c.bytes));
    int16_t result = -5;
    IsTandy(result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(testbed::TheMachine().highestRomOffsetRead, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Roms, IsTandyTest,
    testing::Values(RomCase{"MixedCaseAt10", 10, "Tandy", 1}, RomCase{"CapitalsAtStart", 0, "TANDY", 1},
                    RomCase{"SmallLetters", 40, "tandy", 1}, RomCase{"AfterZerosAt150", 150, "TANDY", 1},
                    RomCase{"EndingAt200", 196, "TANDY", 1}, RomCase{"StartingAt197", 197, "TANDY", 0},
                    RomCase{"Spaced", 20, "T A N D Y", 0},
                    RomCase{"ByteBetween", 20,
                            "TAN\x01"
                            "DY",
                            0},
                    RomCase{"HighBitLetters", 20, "\xD4\xC1\xCE\xC4\xD9", 0}, RomCase{"Nothing", 0, "", 0},
                    RomCase{"AfterAPartialMatch", 60, "TANTANDY", 1}),
    [](const testing::TestParamInfo<RomCase>& info) { return std::string(info.param.name); });

TEST(IsTandyTest, TheMachinesBuiltInRomNamesATandy) {
    testbed::ResetMachine(8);
    testbed::TheMachine().rom = BuiltInTandyRom();
    int16_t result = 0;
    IsTandy(result);
    EXPECT_EQ(result, 1);
}

TEST(IsTandyTest, ZeroBytesDoNotEndTheText) {
    testbed::ResetMachine(8);  // a ROM of zeros
    std::memcpy(testbed::TheMachine().rom.data() + 150, "TANDY", 5);
    int16_t result = 0;
    IsTandy(result);
    EXPECT_EQ(result, 1);
    testbed::TheMachine().rom[152] = 0;
    IsTandy(result);
    EXPECT_EQ(result, 0);
}

}  // namespace
