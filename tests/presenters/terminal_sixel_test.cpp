// terminal_sixel_test.cpp — the sixel image of a small picture, read back by a sixel decoder of the test's own.
#include "platform/host/terminal_sixel.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/host/tandy_adapter.h"

namespace {

struct DecodedSixel {
    int width = 0;
    int height = 0;
    std::map<int, uint32_t> registers;  // register -> 0xRRGGBB from percent
    std::vector<int> pixels;            // register per pixel, -1 where nothing was drawn
};

int Number(const std::string& text, size_t& at) {
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
    return value;
}

// Decodes the subset of sixel the encoder writes: raster attributes, RGB colour definitions,
// colour selection, repeats, carriage return and next line.
DecodedSixel Decode(const std::string& text) {
    DecodedSixel image;
    EXPECT_EQ(text.compare(0, 8, "\x1bP0;1;0q"), 0);
    EXPECT_EQ(text.compare(text.size() - 2, 2, "\x1b\\"), 0);
    size_t at = 8;
    int colour = 0;
    int x = 0;
    int band = 0;
    while (at < text.size() - 2) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            Number(text, at);
            ++at;
            Number(text, at);
            ++at;
            image.width = Number(text, at);
            ++at;
            image.height = Number(text, at);
            image.pixels.assign(static_cast<size_t>(image.width) * image.height, -1);
        } else if (c == '#') {
            ++at;
            colour = Number(text, at);
            if (at < text.size() && text[at] == ';') {
                ++at;
                EXPECT_EQ(Number(text, at), 2);  // RGB
                int channel[3];
                for (int& value : channel) {
                    ++at;
                    value = Number(text, at);
                }
                auto back = [](int percent) { return static_cast<uint32_t>((percent * 255 + 50) / 100); };
                image.registers[colour] = back(channel[0]) << 16 | back(channel[1]) << 8 | back(channel[2]);
            }
        } else if (c == '$') {
            x = 0;
            ++at;
        } else if (c == '-') {
            x = 0;
            band += 6;
            ++at;
        } else {
            int repeat = 1;
            if (c == '!') {
                ++at;
                repeat = Number(text, at);
            }
            const int bits = text[at++] - 63;
            EXPECT_GE(bits, 0);
            EXPECT_LT(bits, 64);
            for (int i = 0; i < repeat; ++i, ++x) {
                for (int row = 0; row < 6; ++row) {
                    if ((bits >> row & 1) == 0) continue;
                    EXPECT_LT(x, image.width);
                    EXPECT_LT(band + row, image.height);
                    if (x < image.width && band + row < image.height) {
                        image.pixels[static_cast<size_t>(band + row) * image.width + x] = colour;
                    }
                }
            }
        }
    }
    return image;
}

TEST(EncodeSixelImage, DrawsEveryPixelInItsColour) {
    // 9 x 8: two bands, the second of two rows; long runs to be written as repeats.
    constexpr int kWidth = 9;
    constexpr int kHeight = 8;
    std::vector<uint8_t> colours(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) colours[y * kWidth + x] = static_cast<uint8_t>(x < 6 ? 14 : (x + y) % 3 + 1);
    }
    std::string out;
    EncodeSixelImage(colours, kWidth, kHeight, out);
    EXPECT_NE(out.find("!6"), std::string::npos);  // the run of six yellow sixels
    const DecodedSixel image = Decode(out);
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
    EncodeSixelImage({15}, 1, 1, out);
    EXPECT_EQ(out, "\x1bP0;1;0q\"1;1;1;1#15;2;100;100;100#15@\x1b\\");
}

}  // namespace
