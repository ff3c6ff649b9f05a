// index_image.h — a 160 x 200 picture of value bytes (palette indices), and reading one from a file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kImageWidth = 160;
constexpr int kImageHeight = 200;
constexpr int kImagePixels = kImageWidth * kImageHeight;

// One value byte per mode 8 pixel, row 0 first, left to right.
struct IndexImage {
    std::array<uint8_t, kImagePixels> values{};

    uint8_t& at(int x, int y) { return values[static_cast<size_t>(y) * kImageWidth + x]; }
    uint8_t at(int x, int y) const { return values[static_cast<size_t>(y) * kImageWidth + x]; }
};

// Reads `path` as one of:
//  - a binary file of exactly 32000 value bytes (any value 0 to 255);
//  - a PGM (P2 or P5) of 160 x 200 whose samples are the value bytes;
//  - our text form: the word MGEI, then 200 lines of 160 hex digits (0-9, a-f), one per pixel;
//    blanks between digits are ignored and '#' starts a comment running to the line end.
// On failure returns false with a one-line reason in `error`.
bool ReadIndexImage(const std::string& path, IndexImage& image, std::string& error);
