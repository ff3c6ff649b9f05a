// dos_drive_test.cpp — drive C: of the host's DOS file services: DOS names matched to host entries, the floppies, links kept inside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dos_files.h"
#include "tests/host/dos_files_fixture.h"
#include "tests/support/case_name.h"

namespace {

using picvue::test::DosFiles;

struct OpenCase {
    const char* path;
    uint16_t code;
    const char* content;  // what the opened file holds, when it opens
};

class DosOpenNames : public DosFiles, public ::testing::WithParamInterface<OpenCase> {};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

TEST_P(DosOpenNames, MapsTheNameToTheHostOrToItsDosCode) {
    Make("pic.mge", "lower");
    MakeDirectory("Pics");
    Make("Pics/Sub.Mge", "sub");
    const OpenCase& c = GetParam();
    uint16_t handle = 0;
    const uint16_t code = DosOpen(c.path, kDosAccessRead, handle);
    ASSERT_EQ(code, c.code) << c.path;
    if (code == 0) {
        EXPECT_EQ(ReadAll(handle), c.content);
        EXPECT_EQ(DosClose(handle), 0);
    } else if (code != 83) {
        EXPECT_EQ(DosExtendedError(), code);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, DosOpenNames,
    ::testing::Values(OpenCase{"C:\\PIC.MGE", 0, "lower"}, OpenCase{"C:/pic.mge", 0, "lower"},
                      OpenCase{"PIC.MGE", 0, "lower"}, OpenCase{"c:\\PICS\\SUB.MGE", 0, "sub"},
                      OpenCase{"C:\\.\\PICS\\.\\SUB.MGE", 0, "sub"},
                      OpenCase{"C:\\PIC .MGE", 0, "lower"},  // DOS drops blanks at the end of a name part
                      OpenCase{"C:\\NONE.MGE", 2, ""}, OpenCase{"C:\\PICS\\NONE.MGE", 2, ""},
                      OpenCase{"C:\\NODIR\\PIC.MGE", 3, ""}, OpenCase{"C:\\PIC.MGE\\SUB.MGE", 3, ""},
                      OpenCase{"C:\\..\\PIC.MGE", 3, ""}, OpenCase{"C:\\PICS\\..\\PIC.MGE", 3, ""},
                      OpenCase{"D:\\PIC.MGE", 3, ""}, OpenCase{"Z:\\PIC.MGE", 3, ""}, OpenCase{"C:\\PICS", 5, ""},
                      OpenCase{"C:\\", 5, ""}),
    [](const auto& info) { return picvue::test::SpelledName(info.param.path); });

TEST_F(DosFiles, ExactMatchFirstThenTheFirstInSortedOrder) {
    Make("dup.mge", "small");
    Make("Dup.mge", "mixed");
    uint16_t handle = 0;
    ASSERT_EQ(DosOpen("C:\\DUP.MGE", kDosAccessRead, handle), 0);
    EXPECT_EQ(ReadAll(handle), "mixed");  // "Dup.mge" sorts before "dup.mge"
    DosClose(handle);
    Make("DUP.MGE", "exact");
    ASSERT_EQ(DosOpen("C:\\DUP.MGE", kDosAccessRead, handle), 0);
    EXPECT_EQ(ReadAll(handle), "exact");
    DosClose(handle);
}
TEST_F(DosFiles, FloppyDrivesAreNotReady) {
    uint16_t handle = 0;
    for (const char* path : {"A:\\PIC.MGE", "b:\\PIC.MGE"}) {
        EXPECT_EQ(DosOpen(path, kDosAccessRead, handle), 83);
        uint8_t code = 0xFF;
        bool onDisk = false;
        ASSERT_TRUE(DosTakeCriticalError(code, onDisk));
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(onDisk);
        EXPECT_FALSE(DosTakeCriticalError(code, onDisk));
    }
}

TEST_F(DosFiles, CurrentDirectoryOfEachDrive) {
    char directory[kDosDirectoryCapacity] = "x";
    EXPECT_EQ(DosCurrentDrive(), 2);
    EXPECT_EQ(DosCurrentDirectory(0, directory), 0);
    EXPECT_STREQ(directory, "");
    EXPECT_EQ(DosCurrentDirectory(3, directory), 0);
    // The floppies' current directories are DOS's memory of them: asking needs no disk.
    for (uint8_t floppy : {1, 2}) {
        std::strcpy(directory, "x");
        EXPECT_EQ(DosCurrentDirectory(floppy, directory), 0);
        EXPECT_STREQ(directory, "");
    }
    EXPECT_EQ(DosCurrentDirectory(4, directory), 15);
}

TEST_F(DosFiles, SymbolicLinksOutOfTheDriveAreRefused) {
    ASSERT_EQ(symlink("/etc/passwd", (root + "/OUT.MGE").c_str()), 0);
    ASSERT_EQ(symlink("/etc", (root + "/ETC").c_str()), 0);
    uint16_t handle = 0;
    EXPECT_EQ(DosOpen("C:\\OUT.MGE", kDosAccessRead, handle), 5);
    EXPECT_EQ(DosOpen("C:\\ETC\\PASSWD", kDosAccessRead, handle), 5);
    const std::string outside = root + "-outside.mge";
    ASSERT_EQ(symlink(outside.c_str(), (root + "/DANGLE.MGE").c_str()), 0);
    EXPECT_EQ(DosCreate("C:\\DANGLE.MGE", 0, handle), 5);
    EXPECT_NE(access(outside.c_str(), F_OK), 0);  // nothing made outside the drive
    Make("in.mge", "inside");
    ASSERT_EQ(symlink("in.mge", (root + "/LINK.MGE").c_str()), 0);
    ASSERT_EQ(DosOpen("C:\\LINK.MGE", kDosAccessRead, handle), 0);
    EXPECT_EQ(ReadAll(handle), "inside");
}
}  // namespace
