// served_file_test.cpp — the one-file drive: the one name, the read callback, the 31-bit length, the handle's life.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dos_files.h"
#include "showing/served_file.h"

namespace {

// A file of `size` bytes whose byte at offset i is i mod 251, read through the callback; reads
// are noted, and a read at or after `failAt` fails.
struct FakeFile {
    uint64_t failAt = UINT64_MAX;
    std::vector<uint64_t> readOffsets;

    static int32_t Read(void* context, uint64_t offset, uint8_t* buffer, uint16_t count) {
        FakeFile& file = *static_cast<FakeFile*>(context);
        file.readOffsets.push_back(offset);
        if (offset >= file.failAt) return -1;
        for (uint16_t i = 0; i < count; ++i) buffer[i] = static_cast<uint8_t>((offset + i) % 251);
        return count;
    }
};

class ServedFileTest : public ::testing::Test {
protected:
    void Serve(uint64_t size, bool readable = true) {
        served_.size = size;
        served_.read = FakeFile::Read;
        served_.context = &fake_;
        served_.readable = readable;
        ServeFile(&served_);
    }
    void TearDown() override { ServeFile(nullptr); }

    FakeFile fake_;
    ServedFile served_;
};

TEST_F(ServedFileTest, OnlyTheOneNameOpensAndNothingIsCreated) {
    Serve(100);
    uint16_t handle = 0;
    EXPECT_EQ(ServedDosOpen("C:\\PICVUE.MGE", kDosAccessRead, handle), kDosFileNotFound);
    EXPECT_EQ(ServedDosOpen("C:\\PICTURE.MG", kDosAccessRead, handle), kDosFileNotFound);
    EXPECT_EQ(ServedDosOpen("C:\\PICTURE.MGEX", kDosAccessRead, handle), kDosFileNotFound);
    EXPECT_EQ(ServedDosOpen("PICTURE.MGE", kDosAccessRead, handle), kDosFileNotFound);
    EXPECT_EQ(ServedDosCreate(kServedPicturePath, 0, handle), kDosAccessDenied);
    EXPECT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), 0);
    uint16_t information = 0;
    EXPECT_EQ(ServedDosDeviceInformation(handle, information), 0);
    EXPECT_EQ(information & kDosDeviceIsCharacter, 0) << "a disk file";
}

TEST_F(ServedFileTest, NoFileServedIsNotFoundAndAnUnreadableOneIsAccessDenied) {
    ServeFile(nullptr);
    uint16_t handle = 0;
    EXPECT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), kDosFileNotFound);
    Serve(100, false);
    EXPECT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), kDosAccessDenied);
}

TEST_F(ServedFileTest, ReadsComeThroughTheCallbackAndStopAtTheEnd) {
    Serve(10);
    uint16_t handle = 0;
    ASSERT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), 0);
    int32_t position = 0;
    ASSERT_EQ(ServedDosSetPosition(handle, kDosFromStart, 7, position), 0);
    uint8_t bytes[8] = {};
    uint16_t got = 0;
    ASSERT_EQ(ServedDosRead(handle, bytes, 8, got), 0);
    EXPECT_EQ(got, 3);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[2], 9);
    ASSERT_EQ(ServedDosRead(handle, bytes, 8, got), 0);
    EXPECT_EQ(got, 0) << "past the end nothing comes back";
    EXPECT_EQ(fake_.readOffsets, std::vector<uint64_t>{7}) << "the end is known without asking";
}

TEST_F(ServedFileTest, AFailedReadIsAccessDeniedAndMovesNothing) {
    Serve(100);
    fake_.failAt = 50;
    uint16_t handle = 0;
    ASSERT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), 0);
    int32_t position = 0;
    ASSERT_EQ(ServedDosSetPosition(handle, kDosFromStart, 60, position), 0);
    uint8_t byte = 0;
    uint16_t got = 7;
    EXPECT_EQ(ServedDosRead(handle, &byte, 1, got), kDosAccessDenied);
    EXPECT_EQ(got, 0);
    ASSERT_EQ(ServedDosSetPosition(handle, kDosFromCurrent, 0, position), 0);
    EXPECT_EQ(position, 60);
}

// The core keeps lengths and positions in 32 bits: a larger file looks 2^31 - 1 bytes long.
TEST_F(ServedFileTest, ALargerFileLooksAsLongAsThirtyOneBitsHold) {
    struct Case {
        uint64_t size;
        int32_t end;  // the position a seek to the end gives
    };
    for (const Case& c : {Case{1000, 1000}, Case{0x7FFFFFFFull, 0x7FFFFFFF}, Case{0x80000000ull, 0x7FFFFFFF},
                          Case{5ull << 32, 0x7FFFFFFF}}) {
        Serve(c.size);
        uint16_t handle = 0;
        ASSERT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), 0);
        int32_t position = 0;
        ASSERT_EQ(ServedDosSetPosition(handle, kDosFromEnd, 0, position), 0) << c.size;
        EXPECT_EQ(position, c.end) << c.size;
        EXPECT_EQ(ServedDosSetPosition(handle, kDosFromEnd, 1, position), c.end == 0x7FFFFFFF ? kDosSeekError : 0)
            << c.size;
        ASSERT_EQ(ServedDosSetPosition(handle, kDosFromStart, 0x7FFFFFFE, position), 0);
        uint8_t bytes[4] = {};
        uint16_t got = 0;
        ASSERT_EQ(ServedDosRead(handle, bytes, 4, got), 0);
        EXPECT_EQ(got, c.end == 0x7FFFFFFF ? 1 : 0) << "reads stop at the clamped end, " << c.size;
    }
}

TEST_F(ServedFileTest, AHandleLivesFromItsOpenToItsCloseOrTheNextServe) {
    Serve(100);
    uint16_t handle = 0;
    uint16_t got = 0;
    uint8_t byte = 0;
    int32_t position = 0;
    uint16_t information = 0;
    ASSERT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), 0);
    EXPECT_EQ(ServedDosRead(handle + 1, &byte, 1, got), kDosInvalidHandle);
    EXPECT_EQ(ServedDosClose(handle), 0);
    EXPECT_EQ(ServedDosClose(handle), kDosInvalidHandle);
    EXPECT_EQ(ServedDosRead(handle, &byte, 1, got), kDosInvalidHandle);
    ASSERT_EQ(ServedDosOpen(kServedPicturePath, kDosAccessRead, handle), 0);
    Serve(100);
    EXPECT_EQ(ServedDosSetPosition(handle, kDosFromStart, 0, position), kDosInvalidHandle);
    EXPECT_EQ(ServedDosDeviceInformation(handle, information), kDosInvalidHandle);
}

}  // namespace
