// picture_header_test.cpp — ReadPictureHeader: palette type, compression, title, and what is read when.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/picture_header.h"
#include "tests/picture/viewer_machine.h"
#include "tests/support/mge_bytes.h"

namespace {

class PictureHeaderTest : public ::testing::Test {
protected:
    void SetUp() override { fake::Reset(); }

    // Opens `bytes` as C:\PIC.MGE and reads its header; returns the error number, or 0.
    int16_t ReadHeaderOf(const std::vector<uint8_t>& bytes) {
        fake::TheMachine().AddFile("C:\\PIC.MGE", bytes);
        const ByteString name = fake::Bytes("PIC.MGE");
        return fake::ErrorNumberOf([&] {
            file.Open(name);
            ReadPictureHeader(file, header);
        });
    }

    std::vector<uint8_t> HeaderBytes(uint8_t paletteType, uint8_t compression, const std::vector<uint8_t>& title) {
        return MgeFileBytes({}, paletteType, compression, std::string(title.begin(), title.end()), {});
    }

    PictureFile file;
    PictureHeader header;
};

TEST_F(PictureHeaderTest, A00hAtPosition20GivesAnEmptyEndedTitle) {
    ASSERT_EQ(ReadHeaderOf(HeaderBytes(7, 0, {0x00, 'X', 'Y'})), 0);
    EXPECT_EQ(header.paletteType, 7);
    EXPECT_EQ(header.compression, 0);
    EXPECT_EQ(header.title.length, 0);
    EXPECT_TRUE(header.titleTerminated);
    EXPECT_EQ(fake::TheMachine().PositionsRead(), (std::vector<int32_t>{18, 19, 20}));
}

TEST_F(PictureHeaderTest, TheTitleEndsAtTheFirst00hAndTheRestIsNeverRead) {
    ASSERT_EQ(ReadHeaderOf(HeaderBytes(0, 0, {0x41, 0x42, 0x43, 0x00, 'J', 'U', 'N', 'K'})), 0);
    EXPECT_EQ(fake::Text(header.title), "ABC");
    EXPECT_TRUE(header.titleTerminated);
    EXPECT_EQ(fake::TheMachine().PositionsRead(), (std::vector<int32_t>{18, 19, 20, 21, 22, 23}));
}

TEST_F(PictureHeaderTest, ThirtyTwoNonZeroBytesAreAllTheTitleUnended) {
    std::vector<uint8_t> title;
    for (int i = 0; i < 32; ++i) title.push_back(static_cast<uint8_t>(i % 3 == 0 ? 0x20 : 0x80 + i));
    ASSERT_EQ(ReadHeaderOf(HeaderBytes(1, 0, title)), 0);
    ASSERT_EQ(header.title.length, 32);
    EXPECT_EQ(std::vector<uint8_t>(header.title.chars, header.title.chars + 32), title);
    EXPECT_FALSE(header.titleTerminated);
    // The picture data at position 52 is not touched.
    EXPECT_EQ(fake::TheMachine().PositionsRead().back(), 51);
}

TEST_F(PictureHeaderTest, ControlCodesAndHighBytesAreTitleCharactersUnchanged) {
    ASSERT_EQ(ReadHeaderOf(HeaderBytes(0, 0, {0x01, 0x1B, ' ', 0xFF, 0x0D, 0x00})), 0);
    EXPECT_EQ(fake::Text(header.title), std::string("\x01\x1B \xFF\x0D"));
}

TEST_F(PictureHeaderTest, ACompressionOtherThanZeroStopsTheReading) {
    ASSERT_EQ(ReadHeaderOf(HeaderBytes(0, 1, {'T', 'I', 'T', 'L', 'E'})), 0);
    EXPECT_EQ(header.compression, 1);
    EXPECT_EQ(header.title.length, 0);
    EXPECT_EQ(fake::TheMachine().PositionsRead(), (std::vector<int32_t>{18, 19}));
}

TEST_F(PictureHeaderTest, AnEmptyFileReadsAsZerosAndAnEmptyTitle) {
    ASSERT_EQ(ReadHeaderOf({}), 0);
    EXPECT_EQ(header.paletteType, 0);
    EXPECT_EQ(header.compression, 0);
    EXPECT_EQ(header.title.length, 0);
    EXPECT_TRUE(header.titleTerminated);
}

TEST_F(PictureHeaderTest, AShortFileEndsTheTitleWhereTheFileEnds) {
    std::vector<uint8_t> bytes = HeaderBytes(3, 0, {'S', 'H', 'O', 'R', 'T'});
    bytes.resize(22);  // the title bytes at positions 20 to 22 only
    ASSERT_EQ(ReadHeaderOf(bytes), 0);
    EXPECT_EQ(fake::Text(header.title), "SHO");
    EXPECT_TRUE(header.titleTerminated);
}

TEST_F(PictureHeaderTest, TheFirstByteIsNeverRead) {
    std::vector<uint8_t> bytes = HeaderBytes(0, 0, {'A', 0});
    bytes[0] = 0xFF;
    ASSERT_EQ(ReadHeaderOf(bytes), 0);
    for (int32_t position : fake::TheMachine().PositionsRead()) EXPECT_NE(position, 1);
}

TEST_F(PictureHeaderTest, AFailedReadInTheTitleReportsItsNumber) {
    fake::TheMachine().faults.push_back({fake::DosCall::Read, 4, 6});
    EXPECT_EQ(ReadHeaderOf(HeaderBytes(0, 0, {'A', 'B', 'C', 0})), 75);
}

}  // namespace
