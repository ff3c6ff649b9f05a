// terminal_sixel_test.cpp — the sixel image of a small picture, read back by a sixel decoder of the test's own.
#include "platform/host/presenters/terminal/terminal_sixel.h"

#include <gtest/gtest.h>

#include "tandy/tandy_adapter.h"
#include "tests/presenters/terminal_image_decoders.h"

namespace {

TEST(EncodeSixelImage, DrawsEveryPixelInItsColour) {
    // 9 x 8: two bands, the second of two rows; long runs to be written as repeats.
    constexpr int kWidth = 9;
    constexpr int kHeight = 8;
    std::vector<uint8_t> colours(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) colours[y * kWidth + x] = static_cast<uint8_t>(x < 6 ? 14 : (x + y) % 3 + 1);
    }
    std::string out;
    EncodeSixelImage(colours, kWidth, kHeight, TandyColours(), out);
    EXPECT_NE(out.find("!6"), std::string::npos);  // the run of six yellow sixels
    const DecodedSixel image = DecodeSixel(out);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int reg = image.pixels[y * kWidth + x];
            ASSERT_EQ(reg, colours[y * kWidth + x]) << x << "," << y;
        }
    }
    // Exactly the colours used are defined, with the Tandy's RGB (to the precision of a percent).
    ASSERT_EQ(image.registers.size(), 4u);
    for (const auto& [reg, rgb] : image.registers) {
        const uint32_t tandy = TandyColourRgb(static_cast<uint8_t>(reg));
        for (const int shift : {16, 8, 0}) {
            EXPECT_NEAR(int(rgb >> shift & 0xFF), int(tandy >> shift & 0xFF), 2) << reg;
        }
    }
}

TEST(EncodeSixelImage, EncodesASinglePixel) {
    std::string out;
    EncodeSixelImage({15}, 1, 1, TandyColours(), out);
    EXPECT_EQ(out, "\x1bP0;1;0q\"1;1;1;1#15;2;100;100;100#15@\x1b\\");
}

}  // namespace
