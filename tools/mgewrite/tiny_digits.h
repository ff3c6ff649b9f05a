// tiny_digits.h — a 3 x 5 pixel font of the hex digits, for labels in the built-in pictures.
#pragma once

#include <cstdint>

// Rows of digit d (0 to 15), top first; bit 2 is the left pixel.
inline const uint8_t* TinyDigitRows(int digit) {
    static constexpr uint8_t kDigits[16][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7},  // 0 1 2 3
        {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},  // 4 5 6 7
        {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},  // 8 9 A B
        {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},  // C D E F
    };
    return kDigits[digit & 15];
}
