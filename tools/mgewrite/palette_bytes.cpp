// palette_bytes.cpp — the viewer's two palette translation tables, read backwards to pick palette bytes.
#include "tools/mgewrite/palette_bytes.h"

namespace {

constexpr int kNoEntry = -1;

// Colour number of palette bytes 0 to 63 under palette type 0.
constexpr int kTypeZero[64] = {
    0,  1,  2,  3,  4,  5,  2,  8,  9,  9,  11, 11, 9,  11, 9,  11,  //
    2,  10, 10, 10, 2,  10, 10, 10, 11, 3,  10, 11, 3,  11, 10, 11,  //
    4,  5,  12, 13, 12, 6,  12, 12, 5,  3,  13, 11, 12, 13, 12, 13,  //
    10, 10, 10, 10, 14, 7,  14, 10, 3,  11, 11, 11, 13, 13, 10, 15,
};

// Colour number of palette bytes 0 to 63 under any other palette type; byte 1 has none.
constexpr int kTypeNonzero[64] = {
    0,  kNoEntry, 2, 2,  0,  4,  5,  4,  4,  13, 5,  9,  11, 9,  1,  0,  //
    8,  2,        10, 10, 2, 12, 12, 12, 6,  12, 5,  13, 11, 11, 9,  11,  //
    3,  10,       10, 10, 10, 10, 12, 12, 6, 12, 13, 3,  11, 3,  3,  10,  //
    15, 11,       10, 10, 10, 14, 7,  13, 13, 12, 13, 13, 11, 11, 11, 15,
};

}  // namespace

std::optional<uint8_t> ColourOfPaletteByte(uint8_t paletteType, uint8_t byte) {
    if (byte >= 64) return std::nullopt;
    const int colour = paletteType == 0 ? kTypeZero[byte] : kTypeNonzero[byte];
    if (colour == kNoEntry) return std::nullopt;
    return static_cast<uint8_t>(colour);
}

uint8_t PaletteByteForColour(uint8_t paletteType, uint8_t colour) {
    for (int byte = 0; byte < 64; ++byte) {
        if (ColourOfPaletteByte(paletteType, static_cast<uint8_t>(byte)) == (colour & 0x0F)) {
            return static_cast<uint8_t>(byte);
        }
    }
    return 0;  // both tables give every colour 0 to 15; not reached
}

std::array<uint8_t, 16> PaletteBytesForColours(uint8_t paletteType, const std::array<uint8_t, 16>& colours) {
    std::array<uint8_t, 16> bytes{};
    for (int i = 0; i < 16; ++i) bytes[i] = PaletteByteForColour(paletteType, colours[i]);
    return bytes;
}
