// dos_failures_test.cpp — how the host's DOS file services fail: injected faults, and host errors as DOS codes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/dos_files.h"
#include "platform/host/dos_files/dos_files_host.h"
#include "tests/host/dos_files_fixture.h"
#include "tests/support/case_name.h"

namespace {

using picvue::test::DosFiles;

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

    for (const char* bad :
         {"nosuch:5", "open", "open:x", "open@0:5", "open:critical", "open:critical:1:tape", "read:0", "open:5:6:7"}) {
        EXPECT_FALSE(SetDosFault(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}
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
    picvue::test::DropCriticalErrors();
    uint8_t code;
    bool onDisk;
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
