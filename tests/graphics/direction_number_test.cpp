// direction_number_test.cpp — the number reader of direction strings: every written form and its value.
#include <gtest/gtest.h>

#include <string>

#include "graphics/direction_number.h"
#include "tests/support/case_name.h"

namespace {

struct NumberCase {
    std::string text;
    long double value;
    bool overflow;
};

class ReadDirectionNumberTest : public testing::TestWithParam<NumberCase> {};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

TEST_P(ReadDirectionNumberTest, ReadsTheValue) {
    const NumberCase& c = GetParam();
    const DirectionNumber number =
        ReadDirectionNumber(reinterpret_cast<const uint8_t*>(c.text.data()), static_cast<int16_t>(c.text.size()));
    EXPECT_EQ(number.overflow, c.overflow) << '"' << c.text << '"';
    if (!c.overflow) {
        EXPECT_EQ(number.value, c.value) << '"' << c.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReadDirectionNumberTest,
    testing::Values(
        // Decimal.
        NumberCase{"", 0, false}, NumberCase{"10", 10, false}, NumberCase{"010", 10, false},
        NumberCase{"-5", -5, false}, NumberCase{"+7", 7, false}, NumberCase{"2.5", 2.5L, false},
        NumberCase{".5", 0.5L, false}, NumberCase{"1.5.5", 1.5L, false}, NumberCase{"12T5", 12, false},
        NumberCase{"T5", 0, false}, NumberCase{"-", 0, false}, NumberCase{".", 0, false},
        NumberCase{"1E3", 1000, false}, NumberCase{"1e3", 1000, false}, NumberCase{"1D2", 100, false},
        NumberCase{"1d+2", 100, false}, NumberCase{"25E-1", 2.5L, false}, NumberCase{"5E", 5, false},
        NumberCase{"5ES", 5, false}, NumberCase{"E5", 0, false},
        // Blanks, tabs, carriage returns and line feeds anywhere in a decimal number.
        NumberCase{" 5", 5, false}, NumberCase{"1 2", 12, false}, NumberCase{"- \t5", -5, false},
        NumberCase{"\r\n7", 7, false}, NumberCase{"1 E 2", 100, false}, NumberCase{"3 . 5", 3.5L, false},
        // Hexadecimal and octal, 16-bit.
        NumberCase{"&H10", 16, false}, NumberCase{"&hff", 255, false}, NumberCase{"&HfF", 255, false},
        NumberCase{"&H7FFF", 32767, false}, NumberCase{"&H8000", -32768, false}, NumberCase{"&HFFFF", -1, false},
        NumberCase{"&H0000FFFF", -1, false}, NumberCase{"&H10000", 0, true}, NumberCase{"&H", 0, false},
        NumberCase{"&HG", 0, false}, NumberCase{"&O17", 15, false}, NumberCase{"&o17", 15, false},
        NumberCase{"&17", 15, false}, NumberCase{"&18", 1, false}, NumberCase{"&8", 0, false},
        NumberCase{"&O177777", -1, false}, NumberCase{"&O200000", 0, true}, NumberCase{"&", 0, false},
        NumberCase{"&X", 0, false}, NumberCase{" \t\n&H1F", 31, false}, NumberCase{"&H 1F", 0, false},
        // A carriage return is no blank before an ampersand, and an ampersand no decimal digit.
        NumberCase{"\r&H1F", 0, false}, NumberCase{"-&H1F", 0, false}),
    [](const auto& info) { return picvue::test::SpelledName(info.param.text); });

TEST(ReadDirectionNumberTest, HugeAndTinyNumbersStayFinite) {
    const std::string huge = "9E99999";
    const DirectionNumber big = ReadDirectionNumber(reinterpret_cast<const uint8_t*>(huge.data()), 7);
    EXPECT_FALSE(big.overflow);
    EXPECT_GT(big.value, 1.0e4000L);
    EXPECT_LT(big.value, 1.0e4930L);

    const std::string tiny = "9E-99999";
    const DirectionNumber small = ReadDirectionNumber(reinterpret_cast<const uint8_t*>(tiny.data()), 8);
    EXPECT_GE(small.value, 0.0L);
    EXPECT_LT(small.value, 1.0e-4000L);

    const std::string digits(250, '9');
    const DirectionNumber many =
        ReadDirectionNumber(reinterpret_cast<const uint8_t*>(digits.data()), static_cast<int16_t>(digits.size()));
    EXPECT_GT(many.value, 9.0e248L);
    EXPECT_LT(many.value, 1.1e250L);
}

TEST(ReadDirectionNumberTest, ReadsOnlyTheGivenLength) {
    const std::string text = "12345";
    EXPECT_EQ(ReadDirectionNumber(reinterpret_cast<const uint8_t*>(text.data()), 2).value, 12);
    EXPECT_EQ(ReadDirectionNumber(reinterpret_cast<const uint8_t*>(text.data()), 0).value, 0);
}

}  // namespace
