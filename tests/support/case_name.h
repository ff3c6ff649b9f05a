// case_name.h — readable, stable names for the cases of parameterised GoogleTest suites.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace picvue::test {

// Text as a case name: letters and digits stay, every other byte is spelled between underscores
// ("C:\PIC.MGE" -> "C_colon_bs_PIC_dot_MGE", three blanks -> "3sp"); no text is "empty".
std::string SpelledName(std::string_view text);

// A phrase as a case name: letters and digits stay, each run of anything else is one underscore
// ("sharing violation, DOS 3" -> "sharing_violation_DOS_3"); a sign before a word is "minus".
std::string PhraseName(std::string_view phrase);

// A number as a case name part: "12", "minus3".
std::string NumberName(long long value);

// A number in hex as a case name part, at least `digits` digits: "0x008A".
std::string HexName(unsigned long long value, int digits = 2);

// A name generator for INSTANTIATE_TEST_SUITE_P: the case as its PrintTo shows it, as a phrase.
struct PrintedAsPhrase {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return PhraseName(::testing::PrintToString(info.param));
    }
};

}  // namespace picvue::test
