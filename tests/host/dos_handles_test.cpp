// dos_handles_test.cpp — the host's DOS file handles: opening and creating, access refused, block reads, positions, the table's limits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "tests/host/dos_files_fixture.h"

namespace {

using picvue::test::DosFiles;

// A FIFO is refused at the open in every access mode, before anything could wait on it.
TEST_F(DosFiles, FifoIsAccessDenied) {
    ASSERT_EQ(mkfifo((root + "/PIPE.MGE").c_str(), 0666), 0);
    for (uint8_t access : {kDosAccessRead, kDosAccessReadWrite}) {
        uint16_t handle = 0;
        EXPECT_EQ(DosOpen("C:\\PIPE.MGE", access, handle), 5);
    }
}
TEST_F(DosFiles, ReadOnlyFileOpensForReading) {
    Make("ro.mge", "ro");
    ASSERT_EQ(chmod((root + "/ro.mge").c_str(), 0444), 0);
    uint16_t handle = 0;
    ASSERT_EQ(DosOpen("C:\\RO.MGE", kDosAccessRead, handle), 0);
    EXPECT_EQ(ReadAll(handle), "ro");
    if (geteuid() != 0) {  // root may write anything
        EXPECT_EQ(DosOpen("C:\\RO.MGE", kDosAccessReadWrite, handle), 5);
        EXPECT_EQ(DosExtendedError(), 5);
    }
}

TEST_F(DosFiles, UnreadableFileIsAccessDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
    Make("no.mge", "secret");
    ASSERT_EQ(chmod((root + "/no.mge").c_str(), 0000), 0);
    uint16_t handle = 0;
    EXPECT_EQ(DosOpen("C:\\NO.MGE", kDosAccessRead, handle), 5);
    EXPECT_EQ(DosExtendedError(), 5);
}

TEST_F(DosFiles, FileLockedElsewhereIsALockViolation) {
    Make("locked.mge", "keep me");
    const int other = open((root + "/locked.mge").c_str(), O_RDONLY);  // another open file description
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    uint16_t handle = 0;
    EXPECT_EQ(DosOpen("C:\\LOCKED.MGE", kDosAccessReadWrite, handle), 5);
    EXPECT_EQ(DosExtendedError(), kDosExtendedLockViolation);
    EXPECT_EQ(DosCreate("C:\\LOCKED.MGE", 0, handle), 5);
    EXPECT_EQ(DosExtendedError(), kDosExtendedLockViolation);
    struct stat info;
    ASSERT_EQ(stat((root + "/locked.mge").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 7);  // the refused create truncated nothing
    flock(other, LOCK_UN);
    close(other);
    EXPECT_EQ(DosOpen("C:\\LOCKED.MGE", kDosAccessReadWrite, handle), 0);
}

TEST_F(DosFiles, CreateMakesAnEmptyFileThatOpens) {
    uint16_t handle = 0;
    ASSERT_EQ(DosCreate("C:\\NEW .MGE", 0x20, handle), 0);
    EXPECT_EQ(DosClose(handle), 0);
    struct stat info;
    ASSERT_EQ(stat((root + "/NEW.MGE").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    ASSERT_EQ(DosOpen("C:\\new.mge", kDosAccessReadWrite, handle), 0);
    EXPECT_EQ(ReadAll(handle), "");
    Make("old.mge", "old content");
    ASSERT_EQ(DosCreate("C:\\OLD.MGE", 0, handle), 0);  // an existing file is truncated
    ASSERT_EQ(stat((root + "/old.mge").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(DosCreate("C:\\NODIR\\NEW.MGE", 0, handle), 3);
    MakeDirectory("ADIR");
    EXPECT_EQ(DosCreate("C:\\ADIR", 0, handle), 5);
}

TEST_F(DosFiles, ReadsComeFromBlocksAndPositionsAreLogical) {
    std::string content(200000, '\0');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 31 / 7);
    Make("big.mge", content);
    uint16_t handle = 0;
    ASSERT_EQ(DosOpen("C:\\BIG.MGE", kDosAccessReadWrite, handle), 0);
    int32_t position = -1;
    ASSERT_EQ(DosSetPosition(handle, kDosFromEnd, 0, position), 0);
    EXPECT_EQ(position, 200000);
    const uint64_t before = DosReadSystemCalls();
    // Every byte once, as the picture reader does: set the position, read one byte.
    for (int32_t at = 0; at < 200000; ++at) {
        ASSERT_EQ(DosSetPosition(handle, kDosFromStart, at, position), 0);
        uint8_t byte = 0;
        uint16_t got = 0;
        ASSERT_EQ(DosRead(handle, &byte, 1, got), 0);
        ASSERT_EQ(got, 1);
        ASSERT_EQ(byte, static_cast<uint8_t>(content[at])) << at;
    }
    EXPECT_EQ(DosReadSystemCalls() - before, (200000 + kDosReadBlockSize - 1) / kDosReadBlockSize);
    // Back to the start, a read across a block's end, and reads past the end of the file.
    uint8_t buffer[300];
    uint16_t got = 0;
    ASSERT_EQ(DosSetPosition(handle, kDosFromStart, 18, position), 0);
    ASSERT_EQ(DosRead(handle, buffer, 2, got), 0);
    EXPECT_EQ(buffer[1], static_cast<uint8_t>(content[19]));
    ASSERT_EQ(DosSetPosition(handle, kDosFromStart, 65536 - 100, position), 0);
    ASSERT_EQ(DosRead(handle, buffer, 300, got), 0);
    ASSERT_EQ(got, 300);
    EXPECT_EQ(std::string(buffer, buffer + 300), content.substr(65436, 300));
    ASSERT_EQ(DosSetPosition(handle, kDosFromCurrent, -10, position), 0);
    EXPECT_EQ(position, 65436 + 290);
    ASSERT_EQ(DosSetPosition(handle, kDosFromEnd, -5, position), 0);
    ASSERT_EQ(DosRead(handle, buffer, 300, got), 0);
    EXPECT_EQ(got, 5);
    ASSERT_EQ(DosRead(handle, buffer, 300, got), 0);
    EXPECT_EQ(got, 0);
    ASSERT_EQ(DosSetPosition(handle, kDosFromStart, 500000, position), 0);
    ASSERT_EQ(DosRead(handle, buffer, 1, got), 0);
    EXPECT_EQ(got, 0);
    EXPECT_NE(DosSetPosition(handle, kDosFromStart, -1, position), 0);
}

TEST_F(DosFiles, HandlesDevicesAndTheirLimits) {
    Make("a.mge", "a");
    uint16_t handle = 0;
    ASSERT_EQ(DosOpen("C:\\A.MGE", kDosAccessRead, handle), 0);
    uint16_t information = 0xFFFF;
    ASSERT_EQ(DosDeviceInformation(handle, information), 0);
    EXPECT_EQ(information & kDosDeviceIsCharacter, 0);
    EXPECT_EQ(DosClose(handle), 0);
    EXPECT_EQ(DosClose(handle), 6);  // closed twice
    uint16_t got = 0;
    uint8_t byte;
    EXPECT_EQ(DosRead(handle, &byte, 1, got), 6);
    EXPECT_EQ(DosRead(2, &byte, 1, got), 6);

    ASSERT_EQ(DosOpen("C:\\A.MGE", kDosAccessWrite, handle), 0);
    EXPECT_EQ(DosRead(handle, &byte, 1, got), 5);  // write-only handle
    EXPECT_EQ(DosOpen("C:\\A.MGE", 3, handle), 12);

    // Fifteen handles after the five standard ones; the next open finds none free.
    std::vector<uint16_t> handles;
    CloseAllDosFiles();
    for (;;) {
        if (DosOpen("C:\\A.MGE", kDosAccessRead, handle) != 0) break;
        handles.push_back(handle);
    }
    EXPECT_EQ(handles.size(), 15u);
    EXPECT_EQ(DosOpen("C:\\A.MGE", kDosAccessRead, handle), 4);
    EXPECT_EQ(DosExtendedError(), 4);
    CloseAllDosFiles();

    ASSERT_TRUE(SetDriveRoot("/dev"));
    ASSERT_EQ(DosOpen("C:\\NULL", kDosAccessRead, handle), 0);
    ASSERT_EQ(DosDeviceInformation(handle, information), 0);
    EXPECT_NE(information & kDosDeviceIsCharacter, 0);
    EXPECT_EQ(DosRead(handle, &byte, 1, got), 0);
    EXPECT_EQ(got, 0);
}
TEST_F(DosFiles, VersionIsFiveUnlessSet) {
    EXPECT_EQ(DosMajorVersion(), 5);
    SetDosVersion(2);
    EXPECT_EQ(DosMajorVersion(), 2);
}
}  // namespace
