// picture_name_test.cpp — the picture file name formed from the command-line string.
#include <gtest/gtest.h>

#include <string>

#include "tests/picture/viewer_machine.h"
#include "tests/support/case_name.h"
#include "viewer/picture_name.h"

namespace {

struct NameCase {
    std::string commandLine;
    std::string expected;
};

class PictureNameTest : public ::testing::TestWithParam<NameCase> {};

void PrintTo(const NameCase& c, std::ostream* out) { *out << '"' << c.commandLine << '"'; }

TEST_P(PictureNameTest, CutsAFoundExtensionAndAppendsOne) {
    ByteString name = fake::Bytes(GetParam().commandLine);
    FormPictureName(name);
    EXPECT_EQ(fake::Text(name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PictureNameTest,
    ::testing::Values(NameCase{"PIC", "PIC.MGE"}, NameCase{"PIC.MGE", "PIC.MGE"}, NameCase{"A.MGEX", "A..MGE"},
                      NameCase{"PIC.MGE.BAK", "PIC.MGE.MGE"}, NameCase{"PIC.GIF", "PIC.GIF.MGE"},
                      NameCase{".MGE", ".MGE"}, NameCase{"X.MGEPIC", "X.MG.MGE"}, NameCase{"pic", "PIC.MGE"},
                      NameCase{"pic.mge", "PIC.MGE.MGE"},  // the search is exact; the driver upper-cases first
                      NameCase{"PIC  ", "PIC  .MGE"}, NameCase{"\tPIC", "\tPIC.MGE"}, NameCase{".MG", ".MG.MGE"}),
    [](const auto& info) { return picvue::test::SpelledName(info.param.commandLine); });

TEST(PictureName, AppendingPastTheStringsCapacityIsOutOfStringSpace) {
    fake::Reset();
    ByteString name = fake::Bytes(std::string(252, 'A'));
    EXPECT_EQ(fake::ErrorNumberOf([&] { FormPictureName(name); }), 14);
    ByteString fits = fake::Bytes(std::string(251, 'A'));
    EXPECT_EQ(fake::ErrorNumberOf([&] { FormPictureName(fits); }), 0);
    EXPECT_EQ(fits.length, 255);
}

}  // namespace
