// image_decode.h — a PNG, JPEG or GIF picture decoded into 8-bit sRGB pixels, or one line why not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of sRGB pixels, three bytes each (red, green, blue), row 0 first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// The largest picture taken: a side of at most 20000 pixels and at most 50 million pixels.
constexpr int kMaxImageSide = 20000;
constexpr int64_t kMaxImagePixels = 50'000'000;

// Decodes `bytes` as a PNG, JPEG or GIF (told by its signature). Transparent pixels are laid on
// black. Refuses a truncated or corrupt file, a picture of no pixels or over the limits above and
// a GIF of more than one frame, with a one-line reason in `error`.
bool DecodeImage(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error);
