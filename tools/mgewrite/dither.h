// dither.h — a picture in linear light put into a few fixed colours: nearest, ordered or by error diffusion.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mgewrite/screen_fit.h"

enum class Dither {
    kNone,       // each pixel the nearest colour (in OKLab)
    kOrdered,    // a 4 x 4 threshold pattern over a plan of colours that mix to the pixel
    kDiffusion,  // Floyd-Steinberg in OKLab, rows in serpentine order
};

// For each pixel of `image`, the index of its colour among `colours` (at most 256).
std::vector<uint8_t> DitherToColours(const LinearImage& image, const std::vector<LinearRgb>& colours, Dither dither);

// The same, with the picture's OKLab given (when one picture is dithered with many sets of colours).
std::vector<uint8_t> DitherToColours(const LinearImage& image, const std::vector<Oklab>& lab,
                                     const std::vector<LinearRgb>& colours, Dither dither);

// Each pixel of `image` in OKLab.
std::vector<Oklab> OklabPixels(const LinearImage& image);

// The picture those indices show.
LinearImage ShowIndices(int width, int height, const std::vector<uint8_t>& indices,
                        const std::vector<LinearRgb>& colours);
