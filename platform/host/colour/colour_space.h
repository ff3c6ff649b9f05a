// colour_space.h — sRGB bytes, linear light and OKLab: the spaces a picture is resized, mixed and judged in, and the terminal's colours chosen in.
#pragma once

#include <cstdint>

// A colour in linear light, each channel 0 to 1.
struct LinearRgb {
    float r = 0, g = 0, b = 0;
};

// A colour in OKLab: L 0 (black) to 1 (white), a and b about -0.4 to 0.4.
struct Oklab {
    float L = 0, a = 0, b = 0;
};

// The linear light of an sRGB channel byte.
float LinearOfByte(uint8_t value);
// The sRGB channel byte nearest to linear light `value` (clipped to 0..1).
uint8_t ByteOfLinear(float value);

// 0xRRGGBB (sRGB) in linear light.
LinearRgb LinearOfRgb(uint32_t rgb);
// OKLab of a linear colour, and back.
Oklab OklabOfLinear(const LinearRgb& colour);
LinearRgb LinearOfOklab(const Oklab& colour);

// OKLab of 0xRRGGBB (sRGB).
inline Oklab OklabOfRgb(uint32_t rgb) { return OklabOfLinear(LinearOfRgb(rgb)); }

// Squared distance in OKLab.
inline float Distance2(const Oklab& x, const Oklab& y) {
    const float dL = x.L - y.L, da = x.a - y.a, db = x.b - y.b;
    return dL * dL + da * da + db * db;
}
