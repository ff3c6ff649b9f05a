// decoder_test.cpp — FetchRun, AdvancePosition and DecodePicture over picture data in a fake file.
#include <gtest/gtest.h>

#include <vector>

#include "picture/decoder.h"
#include "tests/picture/viewer_machine.h"
#include "tests/support/mge_bytes.h"

namespace {

class DecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake::Reset();
        fake::TheMachine().EnterMode(8);
    }

    // Decodes a file that is the 51 header bytes followed by `data`; returns the error number, or 0.
    int16_t Decode(const std::vector<uint8_t>& data) { return DecodeFile(MgeFileBytes({}, 0, 0, "", data)); }

    int16_t DecodeFile(const std::vector<uint8_t>& bytes) {
        fake::TheMachine().AddFile("C:\\PIC.MGE", bytes);
        const ByteString name = fake::Bytes("PIC.MGE");
        file = PictureFile();
        const int16_t error = fake::ErrorNumberOf([&] { file.Open(name); });
        if (error != 0) return error;
        fake::TheMachine().callCounts.clear();
        return fake::ErrorNumberOf([&] { DecodePicture(file); });
    }

    int Pixel(int x, int y) { return fake::TheMachine().Pixel(x, y); }
    int Plots() { return fake::TheMachine().CountOf(0x0C); }
    // The pairs fetched: how many count bytes were read.
    int PairsFetched() { return static_cast<int>(fake::TheMachine().PositionsRead().size()) / 2; }

    PictureFile file;
};

TEST_F(DecoderTest, APairWritesItsRunFromTheTopLeft) {
    ASSERT_EQ(Decode({3, 5, 2, 9, 0, 0}), 0);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Pixel(x, 0), 5) << x;
    EXPECT_EQ(Pixel(3, 0), 9);
    EXPECT_EQ(Pixel(4, 0), 9);
    EXPECT_EQ(Pixel(5, 0), 0);
    const std::vector<RegisterBlock> plots = fake::TheMachine().CallsOf(0x0C);
    ASSERT_EQ(plots.size(), 5u);
    EXPECT_EQ(plots[0].ax, 0x0C05);
    EXPECT_EQ(plots[0].bx, 0);
    EXPECT_EQ(plots[2].cx, 2);
    EXPECT_EQ(plots[2].dx, 0);
    // The file ends with the pair (0, 0) at 56 and 57, its last complete pair: never fetched.
    EXPECT_EQ(fake::TheMachine().PositionsRead(), (std::vector<int32_t>{52, 53, 54, 55}));
}

TEST_F(DecoderTest, ARunGoesOnAtColumnZeroOfTheNextRow) {
    // 100 pixels of colour 1, then 255 of colour 7 from column 100: 60 on row 0, all 160 of
    // row 1 and 35 on row 2.
    ASSERT_EQ(Decode({100, 1, 255, 7, 1, 2, 0, 0}), 0);
    EXPECT_EQ(Pixel(99, 0), 1);
    for (int x = 100; x < 160; ++x) EXPECT_EQ(Pixel(x, 0), 7);
    for (int x = 0; x < 160; ++x) EXPECT_EQ(Pixel(x, 1), 7);
    for (int x = 0; x < 35; ++x) EXPECT_EQ(Pixel(x, 2), 7);
    EXPECT_EQ(Pixel(35, 2), 2);
    EXPECT_EQ(fake::TheMachine().offScreenPlots, 0);
}

TEST_F(DecoderTest, ZeroCountsDrawNothingAndOnlyZeroZeroEnds) {
    ASSERT_EQ(Decode({0, 7, 4, 0, 0, 9, 1, 3, 0, 0, 5, 5, 5, 5}), 0);
    const std::vector<RegisterBlock> plots = fake::TheMachine().CallsOf(0x0C);
    ASSERT_EQ(plots.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plots[i].ax, 0x0C00) << i;  // (4, 0): four pixels of colour 0
    EXPECT_EQ(plots[4].ax, 0x0C03);
    EXPECT_EQ(plots[4].cx, 4);
    // (0, 0) ended the decode: the pairs after it were never read.
    EXPECT_EQ(PairsFetched(), 5);
}

TEST_F(DecoderTest, TheLastCompletePairIsNeverDrawn) {
    struct Case {
        size_t length;
        int pairsDrawn;
        int32_t lastPairPosition;
    };
    for (const Case& c : {Case{100, 23, 96}, Case{101, 24, 98}, Case{55, 1, 52}}) {
        fake::Reset();
        fake::TheMachine().EnterMode(8);
        std::vector<uint8_t> data(c.length - 51, 1);  // pairs (1, 1): one pixel each
        ASSERT_EQ(Decode(data), 0);
        EXPECT_EQ(Plots(), c.pairsDrawn) << c.length;
        EXPECT_EQ(PairsFetched(), c.pairsDrawn) << c.length;
        EXPECT_EQ(fake::TheMachine().PositionsRead().back(), c.lastPairPosition + 1) << c.length;
    }
}

TEST_F(DecoderTest, FilesOfAtMost54BytesDrawNothing) {
    for (size_t length : {0u, 10u, 19u, 51u, 52u, 53u, 54u}) {
        fake::Reset();
        fake::TheMachine().EnterMode(8);
        std::vector<uint8_t> bytes = MgeFileBytes({}, 0, 0, "", {9, 9, 9, 9});
        bytes.resize(length);
        ASSERT_EQ(DecodeFile(bytes), 0) << length;
        EXPECT_EQ(Plots(), 0) << length;
        EXPECT_EQ(PairsFetched(), 0) << length;
    }
}

TEST_F(DecoderTest, AFullScreenEndsAfterTheRunThatWroteTheLastPixel) {
    std::vector<uint8_t> data;
    for (int row = 0; row < 199; ++row) {
        data.push_back(160);
        data.push_back(static_cast<uint8_t>(row % 16));
    }
    // Row 199 by a run of 200: its last 40 steps lie below the screen and write nothing.
    data.push_back(200);
    data.push_back(15);
    // Data past the screen: one more pair is fetched but not drawn; the rest is never read.
    for (int i = 0; i < 50; ++i) {
        data.push_back(10);
        data.push_back(3);
    }
    ASSERT_EQ(Decode(data), 0);
    EXPECT_EQ(Plots(), 160 * 200);
    EXPECT_EQ(fake::TheMachine().offScreenPlots, 0);
    for (int row = 0; row < 199; ++row) EXPECT_EQ(Pixel(row % 160, row), row % 16) << row;
    for (int x = 0; x < 160; ++x) EXPECT_EQ(Pixel(x, 199), 15);
    EXPECT_EQ(PairsFetched(), 201);
}

TEST_F(DecoderTest, ExactlyFullScreenDataEndsAtTheNextFetch) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 200; ++i) {
        data.push_back(160);
        data.push_back(7);
    }
    // One more complete pair and a lone byte: the 200th run is not the last complete pair, so
    // it is drawn; the pair after it is the last complete one and is not fetched.
    data.push_back(5);
    data.push_back(3);
    data.push_back(1);
    ASSERT_EQ(Decode(data), 0);
    EXPECT_EQ(Plots(), 32000);
    EXPECT_EQ(Pixel(159, 199), 7);
    EXPECT_EQ(PairsFetched(), 200);
}

TEST_F(DecoderTest, ValuesFrom128GoToTheBiosUnchanged) {
    fake::TheMachine().SetPixel(1, 0, 3);
    ASSERT_EQ(Decode({2, 135, 1, 16, 1, 255, 0, 0}), 0);
    const std::vector<RegisterBlock> plots = fake::TheMachine().CallsOf(0x0C);
    ASSERT_EQ(plots.size(), 4u);
    EXPECT_EQ(plots[0].ax, 0x0C87);
    EXPECT_EQ(plots[1].ax, 0x0C87);
    EXPECT_EQ(plots[2].ax, 0x0C10);
    EXPECT_EQ(plots[3].ax, 0x0CFF);
    EXPECT_EQ(Pixel(1, 0), 3 ^ 7);  // exclusive-or with the pixel already there
}

TEST_F(DecoderTest, AFailedReadStopsTheDecodeWithThePictureSoFar) {
    fake::TheMachine().faults.push_back({fake::DosCall::Read, 5, 5, 0x21});
    fake::TheMachine().dosVersion = 3;
    EXPECT_EQ(Decode({2, 4, 3, 6, 8, 8, 0, 0}), 70);
    EXPECT_EQ(Plots(), 5);
    EXPECT_EQ(Pixel(4, 0), 6);
}

TEST(AdvancePosition, WrapsAfterColumn159AndEndsPastRow199) {
    DecoderState state;
    state.x = 160;
    state.y = 5;
    state.done = 1;
    AdvancePosition(state);
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 6);
    EXPECT_EQ(state.done, 0);
    state.x = 159;
    AdvancePosition(state);
    EXPECT_EQ(state.x, 159);
    EXPECT_EQ(state.y, 6);
    state.x = 160;
    state.y = 199;
    AdvancePosition(state);
    EXPECT_EQ(state.y, 200);
    EXPECT_EQ(state.done, 1);
    state.x = 1;
    AdvancePosition(state);
    EXPECT_EQ(state.done, 1);
}

TEST(FetchRun, NeverClearsDoneAndComparesInSigned32Bits) {
    fake::Reset();
    fake::TheMachine().AddFile("C:\\PIC.MGE", MgeFileBytes({}, 0, 0, "", {3, 4, 5, 6}));
    PictureFile file;
    const ByteString name = fake::Bytes("PIC.MGE");
    ASSERT_EQ(fake::ErrorNumberOf([&] { file.Open(name); }), 0);
    DecoderState state;
    state.position = 52;
    state.done = 1;
    ASSERT_EQ(fake::ErrorNumberOf([&] { FetchRun(file, file.Length(), state); }), 0);
    EXPECT_EQ(state.count, 3);
    EXPECT_EQ(state.value, 4);
    EXPECT_EQ(state.position, 54);
    EXPECT_EQ(state.done, 1);
    // A negative length is below every position: done, nothing read.
    DecoderState other;
    other.position = 52;
    const size_t calls = fake::TheMachine().dosLog.size();
    ASSERT_EQ(fake::ErrorNumberOf([&] { FetchRun(file, -5, other); }), 0);
    EXPECT_EQ(other.done, 1);
    EXPECT_EQ(fake::TheMachine().dosLog.size(), calls);
}

}  // namespace
