// perceptual_colour.h — sRGB colours in the OKLab space, where straight distances follow how different two colours look.
#pragma once

#include <cstdint>

// A colour in OKLab: lightness L (0 black .. 1 white) and the two opponent axes a (green-red) and
// b (blue-yellow).
struct OkLab {
    float l = 0;
    float a = 0;
    float b = 0;
};

// The OKLab coordinates of the sRGB colour `rgb` (0xRRGGBB).
OkLab ToOkLab(uint32_t rgb);

// The squared distance between two OKLab colours.
float OkLabDistanceSquared(const OkLab& one, const OkLab& other);
