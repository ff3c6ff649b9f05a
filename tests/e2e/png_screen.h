// png_screen.h — reading back the PNG that the viewer writes of its screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngScreen {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB per entry
    std::vector<uint8_t> indices;   // width * height palette indices, row 0 first

    uint8_t at(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Reads an 8-bit (or narrower) palette PNG; false with a reason in `error` for anything else.
bool ReadPngScreen(const std::string& path, PngScreen& screen, std::string& error);
