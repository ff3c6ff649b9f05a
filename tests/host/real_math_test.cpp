// real_math_test.cpp — the x87 sine and cosine: extended-precision results, not double ones.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/real_math.h"

namespace {

TEST(RealMath, SineAndCosineAgreeWithTheLibraryToTheLastBitsOfExtendedPrecision) {
    for (long double x : {0.0L, 0.5L, 1.0L, -1.25L, 3.0L, 6.0L, 100.0L}) {
        const long double ulp = std::nextafter(std::fabs(std::sin(x)), 2.0L) - std::fabs(std::sin(x));
        EXPECT_NEAR(ExtendedSine(x), std::sin(x), 4 * ulp + 1e-30L) << static_cast<double>(x);
        const long double cosUlp = std::nextafter(std::fabs(std::cos(x)), 2.0L) - std::fabs(std::cos(x));
        EXPECT_NEAR(ExtendedCosine(x), std::cos(x), 4 * cosUlp + 1e-30L) << static_cast<double>(x);
    }
    EXPECT_EQ(ExtendedSine(0.0L), 0.0L);
    EXPECT_EQ(ExtendedCosine(0.0L), 1.0L);
}

TEST(RealMath, KeepsTheExtendedMantissa) {
    // sin(1) in double and in extended precision differ beyond the 53rd bit; the x87 result
    // carries those bits.
    const long double extended = ExtendedSine(1.0L);
    EXPECT_NE(extended, static_cast<long double>(static_cast<double>(extended)));
}

}  // namespace
