// error_trap_test.cpp — ErrorTrap's two messages and the integer form of the number.
#include <gtest/gtest.h>

#include <string>

#include "tests/picture/viewer_machine.h"
#include "tests/support/case_name.h"
#include "viewer/error_trap.h"
#include "viewer/integer_form.h"

namespace {

TEST(IntegerForm, SignDigitsAndOneBlank) {
    struct Case {
        int16_t value;
        const char* form;
    };
    for (const Case& c : {Case{0, " 0 "}, Case{7, " 7 "}, Case{76, " 76 "}, Case{255, " 255 "}, Case{-1, "-1 "},
                          Case{10000, " 10000 "}, Case{32767, " 32767 "}, Case{-32768, "-32768 "}}) {
        uint8_t form[kIntegerFormCapacity];
        const int16_t length = FormatIntegerForm(c.value, form);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(form), static_cast<size_t>(length)), c.form);
    }
}

struct TrapCase {
    int16_t number;
    std::string text;
};

class ErrorTrapTest : public ::testing::TestWithParam<TrapCase> {};

void PrintTo(const TrapCase& c, std::ostream* out) { *out << c.number; }

TEST_P(ErrorTrapTest, WritesOneLineAndEnds) {
    fake::Reset();
    fake::TheMachine().EnterMode(8);
    const int16_t number = GetParam().number;
    ASSERT_TRUE(fake::RunUntilEnd([&] { ErrorTrap(number); }));
    EXPECT_EQ(fake::TheMachine().console, GetParam().text);
    EXPECT_EQ(fake::TheMachine().exitCode, 1);      // a failure, for the shell and DOS alike
    EXPECT_TRUE(fake::TheMachine().calls.empty());  // the display is left as it is
    EXPECT_EQ(fake::TheMachine().VideoMode(), 8);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ErrorTrapTest,
                         ::testing::Values(TrapCase{53, "FILE NOT FOUND! - Please check filename or path\n"},
                                           TrapCase{76, "UNKNOWN SYSTEM ERROR- Error Number: 76 \n"},
                                           TrapCase{5, "UNKNOWN SYSTEM ERROR- Error Number: 5 \n"},
                                           TrapCase{64, "UNKNOWN SYSTEM ERROR- Error Number: 64 \n"},
                                           TrapCase{255, "UNKNOWN SYSTEM ERROR- Error Number: 255 \n"},
                                           TrapCase{-3, "UNKNOWN SYSTEM ERROR- Error Number:-3 \n"}),
                         [](const auto& info) { return picvue::test::NumberName(info.param.number); });

}  // namespace
