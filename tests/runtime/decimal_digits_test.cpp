// decimal_digits_test.cpp — decimal digits at the ends of the 16- and 32-bit ranges, and around zero.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/decimal_digits.h"

namespace {

std::string Digits(int32_t value) {
    uint8_t text[kDecimalDigitsCapacity];
    const int16_t length = FormatDecimalDigits(value, text);
    return std::string(text, text + length);
}

TEST(DecimalDigits, SignAndDigitsWithoutLeadingZeros) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {10, "10"},
        {-100, "-100"},
        {32767, "32767"},
        {-32768, "-32768"},
        {65536, "65536"},
        {2147483647, "2147483647"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digits(c.value), c.text) << c.value;
}

}  // namespace
