// indexed_png.h — reading back a palette-indexed PNG that a program under test wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IndexedPng {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = -1;
    std::vector<uint32_t> palette;  // PLTE as 0xRRGGBB
    std::vector<uint8_t> indices;   // one palette index per pixel, whatever the bit depth; row 0 first
    bool hasPhys = false;           // a pHYs chunk, with its two densities and its unit (-1: none)
    uint32_t physX = 0;
    uint32_t physY = 0;
    int physUnit = -1;

    uint8_t at(uint32_t x, uint32_t y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Reads `path`. False with the reason in `error` when it cannot be read or is not palette-indexed
// (the header fields are filled in even then).
bool ReadIndexedPng(const std::string& path, IndexedPng& png, std::string& error);
