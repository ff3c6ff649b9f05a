// dos_files_test.cpp — the host's DOS file services: name matching, DOS codes for host failures, buffering.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "tests/support/case_name.h"

namespace {

class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/picvue-dos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_TRUE(SetDriveRoot(root));
        std::string error;
        ASSERT_TRUE(SetDosFault("", error));
        SetDosVersion(5);
        uint8_t code;
        bool onDisk;
        while (DosTakeCriticalError(code, onDisk)) {
        }
    }
    void TearDown() override {
        CloseAllDosFiles();
        std::system(("chmod -R u+rwx " + root + " && rm -rf " + root).c_str());
    }

    void Make(const std::string& name, const std::string& content) {
        std::ofstream(root + "/" + name, std::ios::binary) << content;
    }
    void MakeDirectory(const std::string& name) { ASSERT_EQ(mkdir((root + "/" + name).c_str(), 0777), 0); }

    // The whole content behind a handle, read 7 bytes at a time.
    static std::string ReadAll(uint16_t handle) {
        std::string content;
        uint8_t buffer[7];
        uint16_t got = 0;
        while (DosRead(handle, buffer, sizeof buffer, got) == 0 && got > 0) content.append(buffer, buffer + got);
        return content;
    }

    std::string root;
};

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
                      OpenCase{"D:\\PIC.MGE", 3, ""}, OpenCase{"Z:\\PIC.MGE", 3, ""},
                      OpenCase{"C:\\PICS", 5, ""}, OpenCase{"C:\\", 5, ""}),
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

// A FIFO is refused at the open in every access mode, before anything could wait on it.
TEST_F(DosFiles, FifoIsAccessDenied) {
    ASSERT_EQ(mkfifo((root + "/PIPE.MGE").c_str(), 0666), 0);
    for (uint8_t access : {kDosAccessRead, kDosAccessReadWrite}) {
        uint16_t handle = 0;
        EXPECT_EQ(DosOpen("C:\\PIPE.MGE", access, handle), 5);
    }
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

TEST_F(DosFiles, InjectedFaultsFailTheChosenCall) {
    Make("f.mge", "fault");
    std::string error;
    ASSERT_TRUE(SetDosFault("read@2:5:0x21", error)) << error;
    uint16_t handle = 0;
    ASSERT_EQ(DosOpen("C:\\F.MGE", kDosAccessRead, handle), 0);
    uint8_t byte;
    uint16_t got = 0;
    EXPECT_EQ(DosRead(handle, &byte, 1, got), 0);
    EXPECT_EQ(DosRead(handle, &byte, 1, got), 5);
    EXPECT_EQ(DosExtendedError(), 0x21);
    EXPECT_EQ(DosRead(handle, &byte, 1, got), 0);

    ASSERT_TRUE(SetDosFault("open:critical:0x0C", error)) << error;
    EXPECT_EQ(DosOpen("C:\\F.MGE", kDosAccessRead, handle), 83);
    uint8_t code = 0;
    bool onDisk = false;
    ASSERT_TRUE(DosTakeCriticalError(code, onDisk));
    EXPECT_EQ(code, 0x0C);
    EXPECT_TRUE(onDisk);

    ASSERT_TRUE(SetDosFault("close:critical:2:device", error)) << error;
    ASSERT_EQ(SetDosFault("", error), true);
    ASSERT_EQ(DosOpen("C:\\F.MGE", kDosAccessRead, handle), 0);
    ASSERT_TRUE(SetDosFault("close:critical:2:device", error)) << error;
    EXPECT_EQ(DosClose(handle), 83);
    ASSERT_TRUE(DosTakeCriticalError(code, onDisk));
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(onDisk);
    EXPECT_EQ(DosClose(handle), 6);  // the handle is gone all the same

    ASSERT_TRUE(SetDosFault("open:5:0x20", error));
    EXPECT_EQ(DosOpen("C:\\F.MGE", kDosAccessRead, handle), 5);
    EXPECT_EQ(DosExtendedError(), 0x20);

    for (const char* bad : {"nosuch:5", "open", "open:x", "open@0:5", "open:critical", "open:critical:1:tape",
                            "read:0", "open:5:6:7"}) {
        EXPECT_FALSE(SetDosFault(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(DosFiles, VersionIsFiveUnlessSet) {
    EXPECT_EQ(DosMajorVersion(), 5);
    SetDosVersion(2);
    EXPECT_EQ(DosMajorVersion(), 2);
}

}  // namespace

namespace {

// Host failures and the DOS failure each stands for.
struct HostErrorCase {
    int error;
    DosHostOperation operation;
    uint16_t code;
    uint16_t extended;
    int critical;  // -1: none
};

class HostErrors : public ::testing::TestWithParam<HostErrorCase> {};

void PrintTo(const HostErrorCase& c, std::ostream* out) {
    const char* name = strerrorname_np(c.error);
    *out << (name != nullptr ? name : "errno " + std::to_string(c.error)) << " on "
         << (c.operation == DosHostOperation::kOpen     ? "open"
             : c.operation == DosHostOperation::kCreate ? "create"
                                                         : "other");
}

TEST_P(HostErrors, BecomeTheirDosCodes) {
    const HostErrorCase& c = GetParam();
    uint8_t code;
    bool onDisk;
    while (DosTakeCriticalError(code, onDisk)) {
    }
    EXPECT_EQ(DosFailForHostError(c.error, c.operation, true), c.code);
    EXPECT_EQ(DosExtendedError(), c.extended);
    if (c.critical < 0) {
        EXPECT_FALSE(DosTakeCriticalError(code, onDisk));
    } else {
        ASSERT_TRUE(DosTakeCriticalError(code, onDisk));
        EXPECT_EQ(code, c.critical);
        EXPECT_TRUE(onDisk);
    }
}

constexpr auto kOpen = DosHostOperation::kOpen;
constexpr auto kCreate = DosHostOperation::kCreate;
constexpr auto kOther = DosHostOperation::kOther;

INSTANTIATE_TEST_SUITE_P(
    Errnos, HostErrors,
    ::testing::Values(HostErrorCase{ENOENT, kOpen, 2, 2, -1}, HostErrorCase{ENOENT, kCreate, 3, 3, -1},
                      HostErrorCase{ENOTDIR, kOpen, 3, 3, -1}, HostErrorCase{EACCES, kOpen, 5, 5, -1},
                      HostErrorCase{EPERM, kOther, 5, 5, -1}, HostErrorCase{EISDIR, kOpen, 5, 5, -1},
                      HostErrorCase{EWOULDBLOCK, kOpen, 5, 0x21, -1}, HostErrorCase{ETXTBSY, kOpen, 5, 0x21, -1},
                      HostErrorCase{EMFILE, kOpen, 4, 4, -1}, HostErrorCase{ENFILE, kOpen, 4, 4, -1},
                      HostErrorCase{ENOSPC, kCreate, 5, 0x52, -1}, HostErrorCase{ENOMEDIUM, kOpen, 83, 0x15, 2},
                      HostErrorCase{EMEDIUMTYPE, kOpen, 83, 0x1A, 7}, HostErrorCase{EIO, kOther, 83, 0x1F, 0x0C},
                      HostErrorCase{EROFS, kCreate, 83, 0x13, 0}, HostErrorCase{EROFS, kOpen, 5, 5, -1}),
    picvue::test::PrintedAsPhrase());

}  // namespace
