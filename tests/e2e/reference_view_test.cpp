// reference_view_test.cpp — the test model itself against the decoder's and palette's stated cases.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/reference_view.h"

namespace {

std::vector<uint8_t> FileWithData(const std::vector<uint8_t>& data, size_t length = 0) {
    std::vector<uint8_t> file(51, 0);
    for (uint8_t byte : data) file.push_back(byte);
    if (length != 0) file.resize(length, 0);
    return file;
}

TEST(ReferenceModel, FirstPairWritesThreePixels) {
    const ReferenceView view = ModelPicture(FileWithData({3, 5, 1, 6, 0, 0}));
    EXPECT_EQ(view.at(0, 0), 5);
    EXPECT_EQ(view.at(2, 0), 5);
    EXPECT_EQ(view.at(3, 0), 6);
    EXPECT_EQ(view.at(4, 0), 0);
}

TEST(ReferenceModel, LastPairFetchedLeavesOneByteAfterIt) {
    // Pairs (1, 1) everywhere: with L = 100 the last pair fetched stands at 96, with 101 at 98.
    std::vector<uint8_t> ones(60, 1);
    EXPECT_EQ(ModelPicture(FileWithData(ones, 100)).pairsFetched, (96 - 52) / 2 + 1u);
    EXPECT_EQ(ModelPicture(FileWithData(ones, 101)).pairsFetched, (98 - 52) / 2 + 1u);
    EXPECT_EQ(ModelPicture(FileWithData(ones, 54)).pairsFetched, 0u);
}

TEST(ReferenceModel, RunOf255FromColumn100) {
    const ReferenceView view = ModelPicture(FileWithData({100, 0, 255, 7, 0, 0}));
    EXPECT_EQ(view.at(99, 0), 0);
    EXPECT_EQ(view.at(100, 0), 7);
    EXPECT_EQ(view.at(159, 0), 7);
}

// 60 pixels in its own row, 160 in the next, and 35 more in the row after that.
TEST(ReferenceModel, RunOf255FromColumn100GoesOnOverTwoRowEnds) {
    const ReferenceView view = ModelPicture(FileWithData({100, 0, 255, 7, 0, 0}));
    EXPECT_EQ(view.at(0, 1), 7);
    EXPECT_EQ(view.at(159, 1), 7);
    EXPECT_EQ(view.at(34, 2), 7);
    EXPECT_EQ(view.at(35, 2), 0);
}

TEST(ReferenceModel, PaletteCases) {
    std::vector<uint8_t> file(51, 0);
    for (int i = 0; i < 16; ++i) file[1 + i] = static_cast<uint8_t>(i);
    const uint8_t typeZero[16] = {0, 1, 2, 3, 4, 5, 2, 8, 9, 9, 11, 11, 9, 11, 9, 11};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ModelPicture(file).registers[i], typeZero[i]);
    for (int i = 0; i < 16; ++i) file[1 + i] = static_cast<uint8_t>(48 + i);
    file[17] = 1;
    const uint8_t typeOne[16] = {15, 11, 10, 10, 10, 14, 7, 13, 13, 12, 13, 13, 11, 11, 11, 15};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ModelPicture(file).registers[i], typeOne[i]);
    file[17] = 0;
    const uint8_t typeZeroHigh[16] = {10, 10, 10, 10, 14, 7, 14, 10, 3, 11, 11, 11, 13, 13, 10, 15};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(ModelPicture(file).registers[i], typeZeroHigh[i]);
    file[7] = 63;
    file[8] = 200;
    EXPECT_EQ(ModelPicture(file).registers[6], 15);
    EXPECT_EQ(ModelPicture(file).registers[7], 15);
}

TEST(ReferenceModel, ScreenFullEndsAfterTheRun) {
    // 126 runs of 255 cover 32130 pixels: the screen's 32000 are drawn, and one more pair is
    // fetched after the run that reached the end.
    std::vector<uint8_t> data;
    for (int i = 0; i < 140; ++i) {
        data.push_back(255);
        data.push_back(static_cast<uint8_t>(1 + i % 15));
    }
    const ReferenceView view = ModelPicture(FileWithData(data));
    EXPECT_EQ(view.pairsFetched, 127u);
    EXPECT_EQ(view.at(159, 199), 1 + 125 % 15);
}

}  // namespace
