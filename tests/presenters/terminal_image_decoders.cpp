// terminal_image_decoders.cpp — base64 and sixel decoding for the presenter tests.
#include "tests/presenters/terminal_image_decoders.h"

#include <gtest/gtest.h>

std::vector<uint8_t> DecodeBase64(const std::string& text) {
    std::vector<uint8_t> bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        int value;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        else if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        else if (c >= '0' && c <= '9') value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        else break;
        group = group << 6 | value;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
        }
    }
    return bytes;
}


namespace {

int Number(const std::string& text, size_t& at) {
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') value = value * 10 + (text[at++] - '0');
    return value;
}

}  // namespace

// Decodes the subset of sixel the encoder writes: raster attributes, RGB colour definitions,
// colour selection, repeats, carriage return and next line.
DecodedSixel DecodeSixel(const std::string& text) {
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
