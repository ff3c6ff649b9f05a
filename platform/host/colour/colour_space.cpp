// colour_space.cpp — the sRGB transfer curve by table, and Björn Ottosson's OKLab matrices.
#include "platform/host/colour/colour_space.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

float Decode(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = Decode(i / 255.0f);
        return t;
    }();
    return table;
}

// A cube root by a first guess from the float's bits and three Newton steps (to float precision;
// much cheaper than std::cbrt, which the dithering calls millions of times).
float CubeRoot(float x) {
    if (x == 0.0f) return 0.0f;
    const bool negative = x < 0.0f;
    const float a = negative ? -x : x;
    uint32_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    bits = bits / 3 + 709921077u;
    float y;
    std::memcpy(&y, &bits, sizeof y);
    for (int i = 0; i < 3; ++i) y = (2.0f * y + a / (y * y)) / 3.0f;
    return negative ? -y : y;
}

}  // namespace

float LinearOfByte(uint8_t value) { return LinearTable()[value]; }

uint8_t ByteOfLinear(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    const float encoded = value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(encoded * 255.0f));
}

LinearRgb LinearOfRgb(uint32_t rgb) {
    return {LinearOfByte(static_cast<uint8_t>(rgb >> 16)), LinearOfByte(static_cast<uint8_t>(rgb >> 8)),
            LinearOfByte(static_cast<uint8_t>(rgb))};
}

Oklab OklabOfLinear(const LinearRgb& c) {
    const float l = CubeRoot(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
    const float m = CubeRoot(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
    const float s = CubeRoot(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

LinearRgb LinearOfOklab(const Oklab& c) {
    const float l = c.L + 0.3963377774f * c.a + 0.2158037573f * c.b;
    const float m = c.L - 0.1055613458f * c.a - 0.0638541728f * c.b;
    const float s = c.L - 0.0894841775f * c.a - 1.2914855480f * c.b;
    const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    return {4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3,
            -1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3,
            -0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3};
}
