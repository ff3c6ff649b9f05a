// picture_file_test.cpp — opening, reading, measuring and closing the picture file, and their error numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/dos_error_numbers.h"
#include "picture/picture_file.h"
#include "platform/dos_files.h"
#include "tests/picture/viewer_machine.h"
#include "tests/support/case_name.h"

namespace {

using fake::DosCall;
using fake::Fault;

constexpr const char* kPath = "C:\\PIC.MGE";
constexpr uint16_t kFailedOnCritical = 83;

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }
    fake::Machine& M() { return fake::TheMachine(); }

    int16_t ExistenceTest(const std::string& name) {
        const ByteString bytes = fake::Bytes(name);
        return fake::ErrorNumberOf([&] { TestFileExists(bytes); });
    }
    int16_t OpenForBytes(const std::string& name) {
        const ByteString bytes = fake::Bytes(name);
        return fake::ErrorNumberOf([&] { file.Open(bytes); });
    }
    int16_t Read(int32_t position, uint8_t& byte) {
        return fake::ErrorNumberOf([&] { byte = file.ReadByte(position); });
    }
    int16_t CloseFile() {
        return fake::ErrorNumberOf([&] { file.Close(); });
    }

    PictureFile file;
};

// --- the existence test (the first open, for reading) ---

TEST_F(PictureFileTest, ExistenceTestOpensForReadingAndClosesAtOnce) {
    M().AddFile(kPath, {1, 2, 3});
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 0);
    const std::vector<fake::DosLogEntry> opens = M().Calls(DosCall::Open);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].path, kPath);
    EXPECT_EQ(opens[0].access, kDosAccessRead);
    EXPECT_EQ(M().CountCalls(DosCall::Close), 1);
    EXPECT_EQ(M().CountCalls(DosCall::Read), 0);
    EXPECT_GT(M().dosLog.back().tick, opens[0].tick);
    EXPECT_EQ(M().dosLog.back().call, DosCall::Close);
    EXPECT_TRUE(M().handles.empty());
}

TEST_F(PictureFileTest, AMissingFileIs53AndNothingIsCreated) {
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 53);
    EXPECT_EQ(M().CountCalls(DosCall::Create), 0);
    EXPECT_TRUE(M().files.empty());
}

TEST_F(PictureFileTest, AMissingDirectoryIs76) { EXPECT_EQ(ExistenceTest("NODIR\\PIC.MGE"), 76); }

TEST_F(PictureFileTest, BadNamesAreRefusedBeforeAnyOpen) {
    for (const char* name : {"PIC.X.MGE", "LONGNAME9.MGE", "PICS\\.MGE", "A..MGE"}) {
        EXPECT_EQ(ExistenceTest(name), 64) << name;
        EXPECT_EQ(OpenForBytes(name), 64) << name;
    }
    for (const char* name : {"KYBD:.MGE", "kybd:.mge", "Lpt1:.MGE"}) {
        EXPECT_EQ(ExistenceTest(name), 68) << name;
        EXPECT_EQ(OpenForBytes(name), 68) << name;
    }
    EXPECT_EQ(ExistenceTest(""), 52);
    EXPECT_EQ(M().CountCalls(DosCall::Open), 0);
    EXPECT_EQ(M().CountCalls(DosCall::Create), 0);
}

struct DenialCase {
    uint8_t dosVersion;
    uint16_t extendedError;
    int16_t expected;
};

void PrintTo(const DenialCase& c, std::ostream* out) {
    *out << "DOS " << int(c.dosVersion) << ", extended error " << c.extendedError;
}

class AccessDeniedTest : public PictureFileTest, public ::testing::WithParamInterface<DenialCase> {};

TEST_P(AccessDeniedTest, BothOpensTellSharingAndLockViolationsOnDos3) {
    const DenialCase& c = GetParam();
    M().dosVersion = c.dosVersion;
    M().AddFile(kPath, {1, 2, 3});
    for (int occurrence = 1; occurrence <= 4; ++occurrence) {
        M().faults.push_back({DosCall::Open, occurrence, 5, c.extendedError});
    }
    EXPECT_EQ(ExistenceTest("PIC.MGE"), c.expected);
    EXPECT_EQ(OpenForBytes("PIC.MGE"), c.expected);
    // The byte-access open tried read/write, write-only and read-only before it gave up.
    const std::vector<fake::DosLogEntry> opens = M().Calls(DosCall::Open);
    ASSERT_EQ(opens.size(), 4u);
    EXPECT_EQ(opens[1].access, kDosAccessReadWrite);
    EXPECT_EQ(opens[2].access, kDosAccessWrite);
    EXPECT_EQ(opens[3].access, kDosAccessRead);
}

INSTANTIATE_TEST_SUITE_P(Versions, AccessDeniedTest,
                         ::testing::Values(DenialCase{3, 0x20, 70}, DenialCase{5, 0x21, 70}, DenialCase{2, 0x20, 75},
                                           DenialCase{3, 0x05, 75}, DenialCase{5, 0x00, 75}),
                         picvue::test::PrintedAsPhrase());

TEST_F(PictureFileTest, ASharedFileHeldByAnotherProgramIs70OnDos3And75OnDos2) {
    M().AddFile(kPath, {1});
    M().files[kPath].sharingViolation = true;
    M().dosVersion = 3;
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 70);
    M().dosVersion = 2;
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 75);
}

TEST_F(PictureFileTest, OtherFirstOpenCodesAre53) {
    M().AddFile(kPath, {1});
    M().maxOpenHandles = 0;  // too many files open: code 4
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 53);
    M().maxOpenHandles = 15;
    M().faults.push_back({DosCall::Open, 2, 12});
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 53);
}

struct CriticalCase {
    uint8_t code;
    bool onDisk;
    uint8_t dosVersion;
    uint16_t extendedError;
    int16_t expected;
};

class CriticalErrorTest : public PictureFileTest, public ::testing::WithParamInterface<CriticalCase> {};

void PrintTo(const CriticalCase& c, std::ostream* out) {
    *out << "critical " << int(c.code) << (c.onDisk ? " on a disk" : " on a device") << ", DOS " << int(c.dosVersion)
         << ", extended " << c.extendedError;
}

TEST_P(CriticalErrorTest, AHardwareFailureDuringTheOpenGivesItsNumber) {
    const CriticalCase& c = GetParam();
    M().dosVersion = c.dosVersion;
    M().AddFile(kPath, {1});
    M().faults.push_back({DosCall::Open, 1, kFailedOnCritical, c.extendedError, true, c.code, c.onDisk});
    EXPECT_EQ(ExistenceTest("PIC.MGE"), c.expected);
    EXPECT_EQ(CriticalErrorNumber(c.code, c.onDisk), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, CriticalErrorTest,
                         ::testing::Values(CriticalCase{0x00, true, 5, 0, 70}, CriticalCase{0x01, true, 5, 0, 68},
                                           CriticalCase{0x09, false, 5, 0, 27}, CriticalCase{0x0A, false, 5, 0, 25},
                                           CriticalCase{0x02, false, 5, 0, 24}, CriticalCase{0x02, true, 5, 0, 71},
                                           CriticalCase{0x07, true, 5, 0, 72}, CriticalCase{0x07, false, 5, 0, 57},
                                           CriticalCase{0x04, true, 5, 0, 57}, CriticalCase{0x0C, true, 5, 0, 57},
                                           CriticalCase{0x02, true, 3, 0x20, 70}, CriticalCase{0x0A, true, 3, 0x21, 70},
                                           CriticalCase{0x02, true, 2, 0x20, 71}),
                         picvue::test::PrintedAsPhrase());

TEST_F(PictureFileTest, ANotReadyFloppyIs71) {
    M().directories.insert("A:\\");
    M().currentDirectories[1] = "";
    M().faults.push_back({DosCall::Open, 1, kFailedOnCritical, 0, true, 0x02, true});
    EXPECT_EQ(ExistenceTest("A:PIC"), 71);
}

// --- the byte-access open ---

TEST_F(PictureFileTest, ByteAccessOpensReadWriteAndTakesTheLength) {
    M().AddFile(kPath, std::vector<uint8_t>(1234, 7));
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    EXPECT_TRUE(file.isOpen);
    EXPECT_FALSE(file.isCharacterDevice);
    EXPECT_EQ(file.Length(), 1234);
    EXPECT_EQ(fake::Text(file.name), "PIC.MGE");
    ASSERT_EQ(M().CountCalls(DosCall::Open), 1);
    EXPECT_EQ(M().Calls(DosCall::Open)[0].access, kDosAccessReadWrite);
    // The length is taken once, at the open.
    const int seeks = M().CountCalls(DosCall::SetPosition);
    EXPECT_EQ(file.Length(), 1234);
    EXPECT_EQ(M().CountCalls(DosCall::SetPosition), seeks);
}

TEST_F(PictureFileTest, AReadOnlyFileOpensInBothWays) {
    M().AddFile(kPath, {9, 8, 7}, /*readOnly=*/true);
    EXPECT_EQ(ExistenceTest("PIC.MGE"), 0);
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    uint8_t byte = 0;
    EXPECT_EQ(Read(2, byte), 0);
    EXPECT_EQ(byte, 8);
}

TEST_F(PictureFileTest, ByteAccessCreatesAMissingFileEmpty) {
    ASSERT_EQ(OpenForBytes("NEW.MGE"), 0);
    ASSERT_EQ(M().files.count("C:\\NEW.MGE"), 1u);
    EXPECT_TRUE(M().files["C:\\NEW.MGE"].data.empty());
    EXPECT_EQ(file.Length(), 0);
    EXPECT_EQ(M().CountCalls(DosCall::Create), 1);
    EXPECT_EQ(M().handles.size(), 1u);  // the created handle was closed, the reopened one is open
}

struct SecondOpenCase {
    std::vector<Fault> faults;
    uint8_t dosVersion;
    int16_t expected;
    const char* what;
};

class SecondOpenTest : public PictureFileTest, public ::testing::WithParamInterface<SecondOpenCase> {};

void PrintTo(const SecondOpenCase& c, std::ostream* out) { *out << c.what; }

TEST_P(SecondOpenTest, FailuresOfTheByteAccessOpen) {
    const SecondOpenCase& c = GetParam();
    M().dosVersion = c.dosVersion;
    M().faults = c.faults;
    EXPECT_EQ(OpenForBytes("NEW.MGE"), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SecondOpenTest,
    ::testing::Values(SecondOpenCase{{{DosCall::Create, 1, 2}}, 5, 53, "create: 2"},
                      SecondOpenCase{{{DosCall::Create, 1, 5, 0x52}}, 5, 67, "create: directory full"},
                      SecondOpenCase{{{DosCall::Create, 1, 5}}, 2, 67, "create: 5 on DOS 2"},
                      SecondOpenCase{{{DosCall::Create, 1, 5, 0x05}}, 3, 75, "create: 5 otherwise"},
                      SecondOpenCase{{{DosCall::Create, 1, 3}}, 5, 75, "create: 3"},
                      SecondOpenCase{{{DosCall::Create, 1, kFailedOnCritical, 0, true, 0x00, true}},
                                     5,
                                     70,
                                     "create: write-protected"},
                      SecondOpenCase{{{DosCall::Open, 2, 2}}, 5, 53, "reopen: 2"},
                      SecondOpenCase{{{DosCall::Open, 2, 3}}, 5, 75, "reopen: 3"},
                      SecondOpenCase{{{DosCall::Open, 2, 4}}, 5, 75, "reopen: 4"},
                      SecondOpenCase{{{DosCall::Open, 2, 5}, {DosCall::Open, 3, 5}, {DosCall::Open, 4, 5, 0x20}},
                                     5,
                                     70,
                                     "reopen denied, then write-only and read-only denied"},
                      SecondOpenCase{{{DosCall::Open, 2, 5}}, 5, 0, "reopen denied, write-only opens"},
                      SecondOpenCase{{{DosCall::Open, 1, 3}}, 5, 76, "open: 3"},
                      SecondOpenCase{{{DosCall::Open, 1, 4}}, 5, 75, "open: 4"},
                      SecondOpenCase{{{DosCall::Open, 1, 12}}, 5, 75, "open: 12"},
                      SecondOpenCase{{{DosCall::DeviceInformation, 1, 6}}, 5, 75, "device information fails"},
                      SecondOpenCase{{{DosCall::SetPosition, 1, 1}}, 5, 63, "taking the length fails"}),
    picvue::test::PrintedAsPhrase());

TEST_F(PictureFileTest, ADeniedFileIsCreatedAtMostOnce) {
    // Read/write denied, write-only finds no file: it is created and opened write-only; a file
    // that goes missing again after that is 53, not a second create.
    M().faults = {{DosCall::Open, 1, 5}, {DosCall::Open, 2, 2}, {DosCall::Open, 3, 5}, {DosCall::Open, 4, 2}};
    EXPECT_EQ(OpenForBytes("NEW.MGE"), 53);
    EXPECT_EQ(M().CountCalls(DosCall::Create), 1);
}

// --- reading, measuring, closing ---

TEST_F(PictureFileTest, ReadsByPositionAndPastTheEndAsZero) {
    M().AddFile(kPath, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    for (int32_t position = 1; position <= 10; ++position) {
        uint8_t byte = 0xEE;
        ASSERT_EQ(Read(position, byte), 0);
        EXPECT_EQ(byte, 9 + position);
    }
    for (int32_t position : {11, 12, 1000, INT32_MAX}) {
        uint8_t byte = 0xEE;
        EXPECT_EQ(Read(position, byte), 0) << position;
        EXPECT_EQ(byte, 0) << position;
    }
}

TEST_F(PictureFileTest, APositionBelowOneIs63WithoutAnyDosCall) {
    M().AddFile(kPath, {1, 2});
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    const size_t calls = M().dosLog.size();
    uint8_t byte = 0;
    for (int32_t position : {0, -1, INT32_MIN}) EXPECT_EQ(Read(position, byte), 63) << position;
    EXPECT_EQ(M().dosLog.size(), calls);
}

TEST_F(PictureFileTest, ReadingAClosedFileIs52) {
    uint8_t byte = 0;
    EXPECT_EQ(Read(1, byte), 52);
}

struct ReadFailureCase {
    Fault fault;
    uint8_t dosVersion;
    bool characterDevice;
    int16_t expected;
};

class ReadFailureTest : public PictureFileTest, public ::testing::WithParamInterface<ReadFailureCase> {};

void PrintTo(const ReadFailureCase& c, std::ostream* out) {
    *out << "call " << int(c.fault.call) << " fails with " << c.fault.code << ", DOS " << int(c.dosVersion)
         << (c.characterDevice ? ", character device" : "");
    if (c.fault.extendedError != 0) *out << ", extended " << c.fault.extendedError;
    if (c.fault.critical) *out << ", critical " << int(c.fault.criticalCode);
}

TEST_P(ReadFailureTest, AFailedReadGivesItsNumber) {
    const ReadFailureCase& c = GetParam();
    M().dosVersion = c.dosVersion;
    M().AddFile(kPath, {1, 2, 3, 4});
    M().files[kPath].characterDevice = c.characterDevice;
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    M().callCounts.clear();
    M().faults = {c.fault};
    uint8_t byte = 0;
    EXPECT_EQ(Read(2, byte), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureTest,
    ::testing::Values(ReadFailureCase{{DosCall::SetPosition, 1, 1}, 5, false, 63},
                      ReadFailureCase{{DosCall::SetPosition, 1, kFailedOnCritical, 0, true, 0x02, true}, 5, false, 71},
                      ReadFailureCase{{DosCall::Read, 1, 5, 0x20}, 3, false, 70},
                      ReadFailureCase{{DosCall::Read, 1, 5, 0x21}, 3, false, 70},
                      ReadFailureCase{{DosCall::Read, 1, 5, 0x20}, 2, false, 75},
                      ReadFailureCase{{DosCall::Read, 1, 6}, 5, false, 75},
                      ReadFailureCase{{DosCall::Read, 1, 5}, 5, true, 57},
                      ReadFailureCase{{DosCall::Read, 1, kFailedOnCritical, 0, true, 0x0B, true}, 5, false, 57},
                      ReadFailureCase{{DosCall::Read, 1, kFailedOnCritical, 0, true, 0x07, true}, 5, false, 72}),
    picvue::test::PrintedAsPhrase());

TEST_F(PictureFileTest, ClosingTwiceClosesOnce) {
    M().AddFile(kPath, {1});
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    EXPECT_EQ(CloseFile(), 0);
    EXPECT_EQ(CloseFile(), 0);
    EXPECT_EQ(M().CountCalls(DosCall::Close), 1);
    EXPECT_TRUE(M().handles.empty());
    PictureFile neverOpened;
    EXPECT_EQ(fake::ErrorNumberOf([&] { neverOpened.Close(); }), 0);
    EXPECT_EQ(M().CountCalls(DosCall::Close), 1);
}

TEST_F(PictureFileTest, AFailedCloseGivesItsNumber) {
    M().AddFile(kPath, {1});
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    M().faults = {{DosCall::Close, 1, 6}};
    EXPECT_EQ(CloseFile(), 75);
    EXPECT_FALSE(file.isOpen);
    M().dosVersion = 3;
    M().faults = {{DosCall::Close, 2, 5, 0x20}};
    ASSERT_EQ(OpenForBytes("PIC.MGE"), 0);
    EXPECT_EQ(CloseFile(), 70);
}

}  // namespace
