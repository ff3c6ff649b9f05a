// screen_pixels.h — a look's pixels as the page's canvas takes them: RGBA, row after row.
#pragma once

#include <stdint.h>

// Room for the largest look, 320 x 200.
constexpr int kLargestLookPixels = 320 * 200;

// One canvas pixel: red, green, blue from 0xRRGGBB, then full alpha.
inline void PutRgba(uint8_t* at, uint32_t rgb) {
    at[0] = static_cast<uint8_t>(rgb >> 16);
    at[1] = static_cast<uint8_t>(rgb >> 8);
    at[2] = static_cast<uint8_t>(rgb);
    at[3] = 0xFF;
}
