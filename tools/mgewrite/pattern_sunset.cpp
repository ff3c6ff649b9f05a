// pattern_sunset.cpp — the built-in landscape: a sun setting behind mountains over the sea.
//
// Integer arithmetic only, so the picture comes out the same byte for byte on every machine.
// Pixels are 5/3 as wide as they are tall on the monitor; the sun is round there.
#include <cstdint>
#include <cstdlib>

#include "tools/mgewrite/ordered_dither.h"
#include "tools/mgewrite/patterns.h"

namespace {

constexpr int kTop = 8;        // first row below the title bar
constexpr int kHorizon = 124;  // first row of the sea

uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Smooth noise 0 to 255 along x: random heights every `spacing` pixels, joined by straight lines.
int Noise(int x, int spacing, uint32_t seed) {
    const int cell = x / spacing, into = x % spacing;
    const int a = static_cast<int>(Hash(static_cast<uint32_t>(cell), seed) & 255);
    const int b = static_cast<int>(Hash(static_cast<uint32_t>(cell + 1), seed) & 255);
    return a + (b - a) * into / spacing;
}

// Top row of the far mountain range at column x.
int FarRidge(int x) { return 94 + (Noise(x, 23, 1) * 20 + Noise(x, 6, 2) * 6) / 255; }

// Top row of the near hills at column x; they rise towards both edges and leave the middle open.
int NearRidge(int x) {
    const int side = std::abs(2 * x - 159) / 2;  // 0 in the middle, 79 at the edges
    if (side < 34) return kHorizon;
    return kHorizon - (side - 34) * 26 / 45 - Noise(x, 6, 3) * 4 / 255;
}

bool InSun(int x, int y) {
    const long dx = 5L * (2 * x - 159), dy = 3L * (2 * y - 2 * 106);
    const long radius = 2 * 3 * 26;
    if (dx * dx + dy * dy > radius * radius) return false;
    // The sun's lower part is cut by ever wider bands of sky.
    static constexpr int kGaps[][2] = {{95, 95}, {99, 100}, {104, 105}, {109, 111}, {115, 117}};
    for (const auto& gap : kGaps)
        if (y >= gap[0] && y <= gap[1]) return false;
    return true;
}

uint8_t Sky(int x, int y) {
    static constexpr uint8_t kSky[] = {0, 1, 5, 4, 6, 12, 14};
    uint8_t colour = DitherRamp(kSky, 7, y - kTop, kHorizon - 1 - kTop, x, y);
    if (y < 60 && (colour == 0 || colour == 1)) {
        const uint32_t h = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y) + 1000);
        if (h % 113 == 0) colour = 15;
        else if (h % 61 == 0) colour = 7;
    }
    return colour;
}

uint8_t Sea(int x, int y) {
    static constexpr uint8_t kSea[] = {5, 1, 1, 0};
    const int depth = y - kHorizon;  // 0 at the horizon, 75 at the bottom
    uint8_t colour = DitherRamp(kSea, 4, depth, 199 - kHorizon, x, y);
    // The sun's path on the water: broken streaks that widen towards the viewer.
    const int halfWidth = 7 + depth / 4;
    const int off = std::abs(2 * x - 159) / 2;
    const uint32_t wave = Hash(static_cast<uint32_t>((x + (y * 3) % 7) / 3), static_cast<uint32_t>(y));
    if (off < halfWidth && y % 2 == 0) {
        const int nearness = 255 - off * 255 / halfWidth;
        if (static_cast<int>(wave & 255) < nearness) colour = nearness > 170 ? 14 : (nearness > 90 ? 12 : 6);
    } else if (y % 3 == 0 && wave % 29 == 0) {
        colour = 9;  // a wave catching the light
    }
    return colour;
}

}  // namespace

void DrawSunset(IndexImage& image) {
    for (int y = kTop; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            uint8_t colour;
            if (y >= kHorizon) {
                colour = Sea(x, y);
            } else if (y >= NearRidge(x)) {
                colour = 0;
            } else if (y >= FarRidge(x)) {
                colour = ((x + y) % 5 == 0 && y == FarRidge(x)) ? 5 : 8;
            } else if (InSun(x, y)) {
                colour = y < 92 ? 15 : 14;
            } else {
                colour = Sky(x, y);
            }
            image.at(x, y) = colour;
        }
    }
}
