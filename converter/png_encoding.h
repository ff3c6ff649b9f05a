// png_encoding.h — a converted picture as palette-indexed PNG bytes, enlarged and shaped as asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "showing/picture_image.h"

// How the PNG's pixels relate to the picture's.
struct PngShape {
    int scaleX = 1;  // each pixel becomes scaleX x scaleY PNG pixels
    int scaleY = 1;
    // pHYs: pixels per unit across and down (unit unknown); 1 and 1 for square pixels.
    uint32_t densityX = 1;
    uint32_t densityY = 1;
};

// The shape for the options: by default the pixels stay as they are and pHYs carries their shape
// (a pixel 5 wide and 3 tall has density 3 across and 5 down); `aspect` enlarges by the pixel's
// own width and height instead (exactly 4:3 with square pixels); `scale` multiplies either.
PngShape ShapeFor(const PictureImage& image, bool aspect, int scale);

// The palette the PNG carries and each picture index's entry in it. When the picture's colours fit
// 1 or 2 bits, the PLTE lists them once each, in the order of the first palette register showing
// them; otherwise (4 bits) the PLTE index is the palette register itself, registers 0 up to the
// highest one used.
struct PngPalette {
    int bitDepth = 1;               // 1, 2 or 4 (8 would take more than 16 colours)
    std::vector<uint32_t> entries;  // 0xRRGGBB per PLTE entry
    uint8_t entryOfIndex[16] = {};  // picture index -> PLTE entry
};
PngPalette ChoosePngPalette(const PictureImage& image);

// The compression level mgeconv's PNGs take unless --level says otherwise, measured with
// bench/converter/mgeconv_vs_imagemagick.py against its peers (converter/BENCHMARK.md).
constexpr int kDefaultConverterLevel = 6;

// Encodes `image` as a PNG, its image data compressed at `level` (0 to 12). False with a reason
// in `error` when the encoder fails.
bool EncodePng(const PictureImage& image, const PngShape& shape, int level, std::vector<uint8_t>& png,
               std::string& error);
