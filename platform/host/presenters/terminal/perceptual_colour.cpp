// perceptual_colour.cpp — sRGB to OKLab: the sRGB curve undone, the cone responses, their cube roots.
#include "platform/host/presenters/terminal/perceptual_colour.h"

#include <array>
#include <cmath>

namespace {

// The linear light of each 8-bit sRGB level.
const std::array<float, 256>& LinearLevels() {
    static const std::array<float, 256> levels = [] {
        std::array<float, 256> linear{};
        for (int level = 0; level < 256; ++level) {
            const double v = level / 255.0;
            linear[level] = static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return linear;
    }();
    return levels;
}

}  // namespace

OkLab ToOkLab(uint32_t rgb) {
    const std::array<float, 256>& linear = LinearLevels();
    const float r = linear[rgb >> 16 & 0xFF];
    const float g = linear[rgb >> 8 & 0xFF];
    const float b = linear[rgb & 0xFF];
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return OkLab{0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
                 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
                 0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

float OkLabDistanceSquared(const OkLab& one, const OkLab& other) {
    const float dl = one.l - other.l;
    const float da = one.a - other.a;
    const float db = one.b - other.b;
    return dl * dl + da * da + db * db;
}
