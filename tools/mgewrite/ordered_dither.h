// ordered_dither.h — 4 x 4 ordered dithering along a ramp of fixed colours, in integers only.
#pragma once

#include <cstdint>

// Threshold of pixel (x, y), 0 to 15.
inline int BayerThreshold(int x, int y) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return kBayer[y & 3][x & 3];
}

// The colour at `position` (0 to span) of a ramp through `count` colours spread evenly over `span`,
// dithered between the two neighbours at pixel (x, y).
inline uint8_t DitherRamp(const uint8_t* colours, int count, int position, int span, int x, int y) {
    if (position <= 0) return colours[0];
    if (position >= span) return colours[count - 1];
    // Position in sixteenths of a step between neighbouring colours.
    const int scaled = position * (count - 1) * 16 / span;
    const int step = scaled / 16;
    const int fraction = scaled % 16;
    return fraction > BayerThreshold(x, y) ? colours[step + 1] : colours[step];
}
