// area_average_test.cpp — resampling by covered area against a brute-force reference, and the nearest of 16 colours.
#include <gtest/gtest.h>

#include <random>

#include "platform/host/presenters/terminal/area_average.h"
#include "tandy/tandy_adapter.h"

namespace {

RgbPicture Picture(int width, int height, uint32_t fill = 0) {
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.assign(static_cast<size_t>(width) * height, fill);
    return picture;
}

// The reference: every pixel blown up to a block of to x to sub-pixels on a grid shared by the
// source and the output, then each output pixel's block of sub-pixels averaged. Only for shrinking.
uint32_t ReferenceAverage(const RgbPicture& source, int width, int height, int x, int y) {
    const int64_t subWidth = width;  // sub-pixels per source pixel across
    const int64_t subHeight = height;
    int64_t sum[3] = {0, 0, 0};
    int64_t count = 0;
    for (int64_t sy = y * static_cast<int64_t>(source.height); sy < (y + 1) * static_cast<int64_t>(source.height);
         ++sy) {
        for (int64_t sx = x * static_cast<int64_t>(source.width); sx < (x + 1) * static_cast<int64_t>(source.width);
             ++sx) {
            const uint32_t pixel = source.At(static_cast<int>(sx / subWidth), static_cast<int>(sy / subHeight));
            sum[0] += pixel >> 16 & 0xFF;
            sum[1] += pixel >> 8 & 0xFF;
            sum[2] += pixel & 0xFF;
            ++count;
        }
    }
    uint32_t value = 0;
    for (const int64_t channel : sum) value = value << 8 | static_cast<uint32_t>((channel + count / 2) / count);
    return value;
}

TEST(AreaAverage, StripesBlendInsteadOfVanishing) {
    // Even rows white, odd rows red: halving the height must give their mean, never one of them.
    RgbPicture stripes = Picture(160, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 160; ++x) stripes.rgb[y * 160 + x] = (y & 1) == 0 ? 0xFFFFFF : 0xAA0000;
    RgbPicture out;
    ResampleByArea(stripes, 160, 100, out);
    for (const uint32_t pixel : out.rgb) ASSERT_EQ(pixel, 0xD58080u);
    // A third of the rows: each output row covers two full rows and two thirds of a third.
    ResampleByArea(stripes, 160, 66, out);
    for (const uint32_t pixel : out.rgb) {
        ASSERT_NE(pixel, 0xFFFFFFu);
        ASSERT_NE(pixel, 0xAA0000u);
    }
}

TEST(AreaAverage, ShrinkingMatchesTheSubPixelReference) {
    std::mt19937 random(9);
    struct Case {
        int fromWidth, fromHeight, toWidth, toHeight;
    };
    for (const Case c :
         {Case{7, 5, 3, 2}, Case{160, 200, 53, 37}, Case{17, 13, 16, 1}, Case{9, 9, 1, 9}, Case{5, 8, 4, 3}}) {
        RgbPicture source = Picture(c.fromWidth, c.fromHeight);
        for (uint32_t& pixel : source.rgb) pixel = random() & 0xFFFFFF;
        RgbPicture out;
        ResampleByArea(source, c.toWidth, c.toHeight, out);
        ASSERT_EQ(out.width, c.toWidth);
        ASSERT_EQ(out.height, c.toHeight);
        for (int y = 0; y < c.toHeight; ++y) {
            for (int x = 0; x < c.toWidth; ++x) {
                // Along an axis that keeps its size the reference's blocks are whole pixels too.
                ASSERT_EQ(out.At(x, y), ReferenceAverage(source, c.toWidth, c.toHeight, x, y))
                    << c.fromWidth << "x" << c.fromHeight << " -> " << c.toWidth << "x" << c.toHeight << " at " << x
                    << "," << y;
            }
        }
    }
}

TEST(AreaAverage, OneBrightRowIsNeverDropped) {
    // A single white row anywhere on black, shrunk to any smaller height, leaves its light behind.
    for (int row = 0; row < 200; row += 7) {
        for (const int height : {50, 66, 99, 100, 150}) {
            RgbPicture source = Picture(4, 200);
            for (int x = 0; x < 4; ++x) source.rgb[row * 4 + x] = 0xFFFFFF;
            RgbPicture out;
            ResampleByArea(source, 4, height, out);
            uint32_t brightest = 0;
            for (const uint32_t pixel : out.rgb) brightest = std::max(brightest, pixel & 0xFF);
            ASSERT_GT(brightest, 0u) << "row " << row << " at height " << height;
        }
    }
}

TEST(AreaAverage, WithEnoughRoomEveryPixelIsExact) {
    std::mt19937 random(3);
    RgbPicture source = Picture(160, 200);
    for (uint32_t& pixel : source.rgb) pixel = TandyColourRgb(static_cast<uint8_t>(random() & 15));
    for (const auto& [width, height] : {std::pair{160, 200}, {320, 400}, {333, 251}, {481, 200}}) {
        RgbPicture out;
        ResampleByArea(source, width, height, out);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The source pixel under the output pixel's centre, and nothing in between.
                const int sx = static_cast<int>((2LL * x + 1) * 160 / (2LL * width));
                const int sy = static_cast<int>((2LL * y + 1) * 200 / (2LL * height));
                ASSERT_EQ(out.At(x, y), source.At(sx, sy)) << width << "x" << height << " at " << x << "," << y;
            }
        }
    }
}

TEST(AreaAverage, EmptySizesGiveAnEmptyPicture) {
    RgbPicture out = Picture(2, 2, 1);
    ResampleByArea(Picture(4, 4), 0, 3, out);
    EXPECT_EQ(out.rgb.size(), 0u);
    ResampleByArea(Picture(0, 0), 3, 3, out);
    EXPECT_EQ(out.width, 0);
}

TEST(NearestOfSixteen, TakesTheClosestTandyColour) {
    const std::array<uint32_t, 16>& tandy = TandyColours();
    for (int k = 0; k < 16; ++k) EXPECT_EQ(NearestOfSixteen(tandy[k], tandy), k);
    // White over red, half and half, lies nearest the light grey: neither of the two.
    EXPECT_EQ(NearestOfSixteen(0xD58080, tandy), 7);
    EXPECT_EQ(NearestOfSixteen(0xF06060, tandy), 12);
    EXPECT_EQ(NearestOfSixteen(0x101010, tandy), 0);
}

}  // namespace
