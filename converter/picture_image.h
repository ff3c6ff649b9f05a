// picture_image.h — a converted picture before it becomes a PNG: palette indices and their colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct PictureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;      // width x height palette indices 0 to 15, row 0 first
    std::array<uint32_t, 16> rgb{};    // colour of each index as 0xRRGGBB
    // The shape of one pixel on a 4:3 screen, as width : height (5 : 3 viewer, 5 : 6 native).
    int pixelWidth = 1;
    int pixelHeight = 1;

    uint8_t at(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};
