// rgb_image.h — a picture of 8-bit sRGB pixels, however it was decoded, and the largest one taken.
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

// Whether a picture of `width` x `height` pixels is taken: at least one pixel and within the
// limits above; if not, a one-line reason in `error`.
bool ImageSizeAllowed(int64_t width, int64_t height, std::string& error);
