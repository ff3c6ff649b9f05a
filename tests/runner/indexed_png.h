// indexed_png.h — reads a palette-indexed PNG into its pixel indices and palette, for comparing screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;   // row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB per entry
};

// Reads `path`; false with `error` set when it is missing or not a palette-indexed PNG.
bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error);
