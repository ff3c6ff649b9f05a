// area_average.h — a picture resampled to another size keeping every row and column: area-weighted averages where it shrinks, whole source pixels where it grows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in 24-bit colour: 0xRRGGBB per pixel, row after row from the top left.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// `source` at width x height. Along an axis that shrinks, each output pixel is the mean of the
// source pixels it covers, each weighted by the part of it that the output pixel covers, so no
// source row or column is ever left out; along an axis that keeps or grows its size, each output
// pixel is the source pixel under its centre, so the picture stays exact with enough room.
// Channels are rounded to the nearest. An empty size or source gives an empty picture.
void ResampleByArea(const RgbPicture& source, int width, int height, RgbPicture& out);

// The index 0..15 of the colour in `colours` nearest to `rgb` (squared distance in RGB; the
// lower index on a tie).
uint8_t NearestOfSixteen(uint32_t rgb, const std::array<uint32_t, 16>& colours);
