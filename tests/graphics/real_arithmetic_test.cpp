// real_arithmetic_test.cpp — rounding halves to even, the 16-bit range check, floor, and RoundUp.
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>

#include "graphics/graphics.h"
#include "runtime/error_numbers.h"
#include "runtime/real_arithmetic.h"
#include "tests/graphics/error_trap.h"
#include "tests/support/case_name.h"

namespace {

struct RoundCase {
    long double value;
    int16_t rounded;  // when error is 0
    int16_t error;
};

class RoundToIntegerTest : public testing::TestWithParam<RoundCase> {};

void PrintTo(const RoundCase& c, std::ostream* out) { *out << std::setprecision(12) << c.value; }

TEST_P(RoundToIntegerTest, RoundsHalvesToEvenWithinSixteenBits) {
    const RoundCase& c = GetParam();
    int16_t result = 12345;
    EXPECT_EQ(ErrorRaisedBy([&] { result = RoundToInteger(c.value); }), c.error) << static_cast<double>(c.value);
    if (c.error == 0) {
        EXPECT_EQ(result, c.rounded) << static_cast<double>(c.value);
    }
}

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

INSTANTIATE_TEST_SUITE_P(Values, RoundToIntegerTest,
                         testing::Values(RoundCase{2.5L, 2, 0}, RoundCase{3.5L, 4, 0}, RoundCase{-2.5L, -2, 0},
                                         RoundCase{-3.5L, -4, 0}, RoundCase{0.5L, 0, 0}, RoundCase{-0.5L, 0, 0},
                                         RoundCase{12.4999999999L, 12, 0}, RoundCase{12.5000000001L, 13, 0},
                                         RoundCase{-0.0L, 0, 0}, RoundCase{32767.4L, 32767, 0},
                                         RoundCase{32767.5L, 0, kOverflow}, RoundCase{-32768.5L, -32768, 0},
                                         RoundCase{-32768.6L, 0, kOverflow}, RoundCase{99999.0L, 0, kOverflow},
                                         RoundCase{1.0e4000L, 0, kOverflow}, RoundCase{kNaN, 0, kOverflow},
                                         RoundCase{kInfinity, 0, kOverflow}, RoundCase{-kInfinity, 0, kOverflow}),
                         picvue::test::PrintedAsPhrase());

TEST(FloorExtendedTest, GoesTowardMinusInfinity) {
    EXPECT_EQ(FloorExtended(2.0L), 2.0L);
    EXPECT_EQ(FloorExtended(2.75L), 2.0L);
    EXPECT_EQ(FloorExtended(-0.5L), -1.0L);
    EXPECT_EQ(FloorExtended(-3.0L), -3.0L);
    EXPECT_EQ(FloorExtended(-1.0e30L), -1.0e30L);
    EXPECT_EQ(FloorExtended(1.0e30L), 1.0e30L);
}

TEST(RoundToLongTest, HalvesToEvenAndSaturatesOutsideTheRange) {
    EXPECT_EQ(RoundToLong(2.5L), 2);
    EXPECT_EQ(RoundToLong(-30000.5L), -30000);
    EXPECT_EQ(RoundToLong(123456789.5L), 123456790);
    EXPECT_EQ(RoundToLong(1.0e12L), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToLong(-1.0e12L), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToLong(kNaN), 0);
}

struct RoundUpCase {
    float v;
    int16_t result;
    int16_t error;
};

class RoundUpTest : public testing::TestWithParam<RoundUpCase> {};

void PrintTo(const RoundUpCase& c, std::ostream* out) { *out << c.v; }

TEST_P(RoundUpTest, IsTheCeilingIgnoringTinyFractions) {
    const RoundUpCase& c = GetParam();
    float v = c.v;
    int16_t result = 12345;
    EXPECT_EQ(ErrorRaisedBy([&] { result = RoundUp(v); }), c.error) << c.v;
    if (c.error == 0) {
        EXPECT_EQ(result, c.result) << c.v;
    }
    EXPECT_EQ(v, c.v);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundUpTest,
                         testing::Values(RoundUpCase{2.0f, 2, 0}, RoundUpCase{2.25f, 3, 0}, RoundUpCase{-0.5f, 0, 0},
                                         RoundUpCase{-1.0f, -1, 0}, RoundUpCase{3.00001f, 3, 0},
                                         RoundUpCase{3.0001f, 4, 0}, RoundUpCase{0.0f, 0, 0}, RoundUpCase{0.5f, 1, 0},
                                         RoundUpCase{1.25f, 2, 0}, RoundUpCase{-2.75f, -2, 0},
                                         RoundUpCase{32767.0f, 32767, 0}, RoundUpCase{40000.0f, 0, kOverflow},
                                         RoundUpCase{3.0e9f, 0, kOverflow}, RoundUpCase{-3.0e9f, 0, kOverflow}),
                         picvue::test::PrintedAsPhrase());

}  // namespace
