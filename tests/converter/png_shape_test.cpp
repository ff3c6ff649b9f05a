// png_shape_test.cpp — sizes, pHYs, enlargement by whole factors, and the smallest bit depth.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/converter/converter_test_support.h"

namespace {

// A picture with different data bytes in every place, all 16 registers different colours.
MgeFixture BusyPicture() {
    MgeFixture fixture;
    const uint8_t palette[16] = {0x00, 0x01, 0x08, 0x09, 0x02, 0x10, 0x12, 0x04,
                                 0x20, 0x24, 0x3F, 0x07, 0x38, 0x1B, 0x2D, 0x36};
    for (int k = 0; k < 16; ++k) fixture.palette[k] = palette[k];
    for (int i = 0; i < 16000; ++i)
        fixture.Runs({{1, static_cast<uint8_t>(i * 7 + i / 160 * 3)}, {1, static_cast<uint8_t>(i)}});
    return fixture;
}

TEST(PngShape, SizesAndPixelShapeFollowTheOptions) {
    struct Case {
        std::vector<std::string> options;
        uint32_t width, height;
        uint32_t scaleX, scaleY;  // PNG pixels per picture pixel
        bool phys;
        uint32_t physX, physY;
    };
    const Case cases[] = {
        {{}, 320, 200, 1, 1, true, 6, 5},                    // native pixels are 5 wide, 6 tall
        {{"--look", "viewer"}, 160, 200, 1, 1, true, 3, 5},  // viewer pixels 5 wide, 3 tall
        {{"--aspect"}, 1600, 1200, 5, 6, true, 1, 1},
        {{"--look", "viewer", "--aspect"}, 800, 600, 5, 3, true, 1, 1},
        {{"--scale", "3"}, 960, 600, 3, 3, true, 6, 5},
        {{"--look", "viewer", "--scale", "2"}, 320, 400, 2, 2, true, 3, 5},
        {{"--look", "viewer", "--aspect", "--scale", "2"}, 1600, 1200, 10, 6, true, 1, 1},
    };
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", BusyPicture().Bytes());
    PngPicture plainNative, plainViewer;
    ASSERT_EQ(RunConverter({"-o", folder.path(), "--force", folder / "pic.mge"}).status, 0);
    ASSERT_TRUE(ReadPng(folder / "pic.png", plainNative));
    ASSERT_EQ(RunConverter({"-o", folder.path(), "--force", "--look", "viewer", folder / "pic.mge"}).status, 0);
    ASSERT_TRUE(ReadPng(folder / "pic-tandy.png", plainViewer));

    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--force", folder / "pic.mge"});
        const RunResult run = RunConverter(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        const bool tandy = std::find(c.options.begin(), c.options.end(), "viewer") != c.options.end();
        PngPicture png;
        ASSERT_TRUE(ReadPng(folder / PngNameInLook("pic", tandy ? "tandy" : "native"), png));
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        EXPECT_EQ(png.hasPhys, c.phys);
        EXPECT_EQ(png.physX, c.physX);
        EXPECT_EQ(png.physY, c.physY);
        EXPECT_EQ(png.physUnit, 0);  // unit unknown
        // Every PNG pixel is its picture pixel: the enlargement adds no colours.
        const PngPicture& plain = c.width / c.scaleX == 160 ? plainViewer : plainNative;
        int mismatches = 0;
        for (uint32_t y = 0; y < png.height && mismatches < 3; ++y) {
            for (uint32_t x = 0; x < png.width && mismatches < 3; ++x) {
                if (png.rgb(x, y) != plain.rgb(x / c.scaleX, y / c.scaleY)) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(PngShape, BitDepthIsTheSmallestThatHoldsTheColours) {
    struct Case {
        std::vector<uint8_t> values;  // data bytes drawn, one run each
        std::array<uint8_t, 16> palette;
        int depth;
        size_t entries;
    };
    std::array<uint8_t, 16> distinct = {0x00, 0x01, 0x08, 0x09, 0x02, 0x10, 0x12, 0x04,
                                        0x20, 0x24, 0x3F, 0x07, 0x38, 0x1B, 0x2D, 0x36};
    std::array<uint8_t, 16> sameColours = distinct;
    sameColours[5] = sameColours[4] = sameColours[3] = 0x3F;  // registers 3, 4, 5 all white
    const Case cases[] = {
        {{0x00}, distinct, 1, 1},  // one colour
        {{0x01}, distinct, 1, 2},  // registers 0 and 1
        {{0x12}, distinct, 2, 3},  // 0 (past the data), 1 and 2
        {{0x12, 0x33}, distinct, 2, 4},
        {{0x12, 0x34}, distinct, 4, 5},     // five registers: 4 bits, PLTE index = register
        {{0x34, 0x55}, sameColours, 1, 2},  // registers 0, 3, 4, 5 but only two colours
        {{0x12, 0x3F}, distinct, 4, 16},    // up to register 15
    };
    for (const Case& c : cases) {
        MgeFixture fixture;
        fixture.palette = c.palette;
        for (uint8_t value : c.values) fixture.Runs({{100, value}});
        fixture.Runs({{0, 0}});
        ScratchFolder folder;
        WriteFile(folder / "pic.mge", fixture.Bytes());
        ASSERT_EQ(RunConverter({folder / "pic.mge"}).status, 0);
        PngPicture png;
        ASSERT_TRUE(ReadPng(folder / "pic.png", png));
        EXPECT_EQ(png.bitDepth, c.depth) << int(c.values[0]);
        EXPECT_EQ(png.palette.size(), c.entries) << int(c.values[0]);
        if (c.depth == 4) {
            // The index is the palette register.
            for (size_t i = 0; i < c.values.size(); ++i) {
                EXPECT_EQ(png.index(static_cast<uint32_t>(i * 200), 0), c.values[i] >> 4);
                EXPECT_EQ(png.index(static_cast<uint32_t>(i * 200 + 1), 0), c.values[i] & 0x0F);
            }
        }
    }
}

}  // namespace
