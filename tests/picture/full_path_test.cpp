// full_path_test.cpp — the name rules: which names become which full paths, and which break a rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "picture/full_path.h"
#include "tests/picture/viewer_machine.h"
#include "tests/support/case_name.h"

namespace {

struct PathCase {
    std::string name;
    std::string expectedPath;  // empty when an error number is expected
    int16_t expectedError;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// The 130-byte buffer with a guard behind it, to see that nothing is written past its end.
struct GuardedPath {
    char path[kFullPathCapacity];
    unsigned char guard[32];
};

class FullPathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        fake::Reset();
        fake::TheMachine().currentDirectories[3] = "PICS\\ART";  // C:
        fake::TheMachine().currentDirectories[4] = "";           // D:
    }

    int16_t Form(const std::string& name, std::string& path) {
        GuardedPath out;
        std::memset(&out, 0x5A, sizeof out);
        const int16_t error = FormFullPath(fake::Bytes(name), out.path);
        for (unsigned char byte : out.guard) EXPECT_EQ(byte, 0x5A) << "written past the path buffer";
        const void* end = std::memchr(out.path, '\0', sizeof out.path);
        if (error == 0) {
            EXPECT_NE(end, nullptr) << "no terminating 00h";
            path = end != nullptr ? std::string(out.path) : std::string();
        }
        return error;
    }
};

TEST_P(FullPathTest, FormsThePathOrReportsTheBrokenRule) {
    const PathCase& c = GetParam();
    std::string path;
    const int16_t error = Form(c.name, path);
    EXPECT_EQ(error, c.expectedError) << c.name;
    if (c.expectedError == 0) {
        EXPECT_EQ(path, c.expectedPath) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, FullPathTest,
    ::testing::Values(
        PathCase{"PIC.MGE", "C:\\PICS\\ART\\PIC.MGE", 0}, PathCase{"pic.mge", "C:\\PICS\\ART\\PIC.MGE", 0},
        PathCase{"\\PIC.MGE", "C:\\PIC.MGE", 0}, PathCase{"/pics/Pic.Mge", "C:\\PICS\\PIC.MGE", 0},
        PathCase{"..\\PIC.MGE", "C:\\PICS\\PIC.MGE", 0}, PathCase{"..\\..\\PIC.MGE", "C:\\PIC.MGE", 0},
        PathCase{".\\PIC.MGE", "C:\\PICS\\ART\\PIC.MGE", 0}, PathCase{"\\A\\.\\B\\..\\PIC.MGE", "C:\\A\\PIC.MGE", 0},
        PathCase{"D:PIC.MGE", "D:\\PIC.MGE", 0}, PathCase{"d:\\x\\PIC.MGE", "D:\\X\\PIC.MGE", 0},
        PathCase{"Z:\\PIC.MGE", "Z:\\PIC.MGE", 0},  // absolute: no current directory asked
        PathCase{"PIC  .MGE", "C:\\PICS\\ART\\PIC  .MGE", 0}, PathCase{"LONGNAME9", "C:\\PICS\\ART\\LONGNAME.9", 0},
        PathCase{"EIGHTCHR.MGE", "C:\\PICS\\ART\\EIGHTCHR.MGE", 0}, PathCase{"KYBD.MGE", "C:\\PICS\\ART\\KYBD.MGE", 0},
        PathCase{"KYBDX.MGE", "C:\\PICS\\ART\\KYBDX.MGE", 0},
        PathCase{"\xC4PIC\x80.MGE", "C:\\PICS\\ART\\\xC4PIC\x80.MGE", 0}, PathCase{"D:", "D:\\", 0},
        // 52: empty.
        PathCase{"", "", 52},
        // 68: device names, any case, and drives without a current directory.
        PathCase{"KYBD:.MGE", "", 68}, PathCase{"kybd:.mge", "", 68}, PathCase{"KyBd:.MGE", "", 68},
        PathCase{"SCRN:", "", 68}, PathCase{"cons:X", "", 68}, PathCase{"COM1:.MGE", "", 68},
        PathCase{"COM2:.MGE", "", 68}, PathCase{"LPT1:.MGE", "", 68}, PathCase{"lpt2:.MGE", "", 68},
        PathCase{"LPT3:.MGE", "", 68}, PathCase{"PIPE:.MGE", "", 68}, PathCase{"A:PIC.MGE", "", 68},
        PathCase{"Q:PIC.MGE", "", 68},
        // 64: the name rules.
        PathCase{"PIC.X.MGE", "", 64}, PathCase{"LONGNAME9.MGE", "", 64}, PathCase{"PICS\\.MGE", "", 64},
        PathCase{".MGE", "", 64}, PathCase{"...\\PIC.MGE", "", 64}, PathCase{"A..MGE", "", 64},
        PathCase{"PIC.MGE.MGE", "", 64}, PathCase{"PIC.GIF.MGE", "", 64}, PathCase{"\\..\\PIC.MGE", "", 64},
        PathCase{"..\\..\\..\\PIC.MGE", "", 64}, PathCase{"\tPIC.MGE", "", 64},
        PathCase{std::string("P\0C.MGE", 7), "", 64},
        PathCase{"P\x1F"
                 "C.MGE",
                 "", 64},
        PathCase{"P*C.MGE", "", 64}, PathCase{"P?C.MGE", "", 64}, PathCase{"P\"C.MGE", "", 64},
        PathCase{"P+C.MGE", "", 64}, PathCase{"P,C.MGE", "", 64}, PathCase{"PI:C.MGE", "", 64},
        PathCase{"ABCD:.MGE", "", 64}, PathCase{"P;C.MGE", "", 64}, PathCase{"P<C.MGE", "", 64},
        PathCase{"P=C.MGE", "", 64}, PathCase{"P>C.MGE", "", 64}, PathCase{"P[C.MGE", "", 64},
        PathCase{"P]C.MGE", "", 64}, PathCase{"P|C.MGE", "", 64}, PathCase{"PICS\\\\PIC.MGE", "", 64},
        PathCase{"1:PIC.MGE", "", 64}),
    [](const auto& info) { return picvue::test::SpelledName(info.param.name); });

TEST_F(FullPathTest, TheLimitIs129Characters) {
    // "C:" + 13 parts of "\ABCDEFGH" is 119 characters.
    std::string base = "\\";
    for (int i = 0; i < 13; ++i) base += "ABCDEFGH\\";
    std::string path;
    ASSERT_EQ(Form(base + "ABCDEFG.M", path), 0);
    EXPECT_EQ(path.size(), 129u);
    EXPECT_EQ(Form(base + "ABCDEFG.MG", path), 64);
    // Only the finished path counts: a long detour that ".." takes back is fine.
    EXPECT_EQ(Form(base + "ABCDEFGH\\ABCDEFGH\\..\\..\\ABCDEFG.M", path), 0);
}

TEST_F(FullPathTest, TheLongestNameStaysWithinTheBuffer) {
    std::string path;
    EXPECT_EQ(Form(std::string(255, 'A'), path), 64);
    std::string parts;
    while (parts.size() + 2 <= 255) parts += "A\\";
    EXPECT_EQ(Form(parts.substr(0, 255), path), 64);
    std::string climbs;
    while (climbs.size() + 3 <= 255) climbs += "..\\";
    EXPECT_EQ(Form(climbs, path), 64);
}

TEST_F(FullPathTest, TheDeviceRuleComesBeforeTheDrive) {
    fake::TheMachine().currentDirectories.clear();
    std::string path;
    EXPECT_EQ(Form("KYBD:X", path), 68);
    EXPECT_EQ(fake::TheMachine().CountCalls(fake::DosCall::CurrentDirectory), 0);
    // A drive without a readable current directory decides before the bad characters after it.
    EXPECT_EQ(Form("P*C.MGE", path), 68);
}

TEST_F(FullPathTest, AFailingCurrentDirectoryReports68) {
    fake::TheMachine().faults.push_back({fake::DosCall::CurrentDirectory, 1, 15});
    std::string path;
    EXPECT_EQ(Form("PIC.MGE", path), 68);
}

}  // namespace
