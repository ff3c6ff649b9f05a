// palette_bytes.cpp — the viewer's own two palette translation tables, read backwards to pick palette bytes.
#include "tools/mgewrite/palette_bytes.h"

#include "picture/palette.h"

std::optional<uint8_t> ColourOfPaletteByte(uint8_t paletteType, uint8_t byte) {
    if (byte >= kPaletteTableSize) return std::nullopt;
    const int colour = (paletteType == 0 ? PaletteTypeZeroColours : PaletteTypeNonzeroColours)[byte];
    if (colour == kNoColour) return std::nullopt;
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
