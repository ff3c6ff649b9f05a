// palette_tables.cpp — the two 64-entry colour tables and TranslatePaletteByte.
#include "picture/palette.h"

// Palette type 0: every byte 0 to 63 has a colour.
const int8_t PaletteTypeZeroColours[kPaletteTableSize] = {
    0,  1,  2,  3,  4,  5,  2,  8,  9,  9,  11, 11, 9,  11, 9,  11,  // 00h-0Fh
    2,  10, 10, 10, 2,  10, 10, 10, 11, 3,  10, 11, 3,  11, 10, 11,  // 10h-1Fh
    4,  5,  12, 13, 12, 6,  12, 12, 5,  3,  13, 11, 12, 13, 12, 13,  // 20h-2Fh
    10, 10, 10, 10, 14, 7,  14, 10, 3,  11, 11, 11, 13, 13, 10, 15,  // 30h-3Fh
};

// Palette types 1 to 255: byte 1 has no colour and so carries the current colour forward.
const int8_t PaletteTypeNonzeroColours[kPaletteTableSize] = {
    0,  kNoColour, 2,  2,  0,  4,  5,  4,  4,  13, 5,  9,  11, 9,  1,  0,   // 00h-0Fh
    8,  2,         10, 10, 2,  12, 12, 12, 6,  12, 5,  13, 11, 11, 9,  11,  // 10h-1Fh
    3,  10,        10, 10, 10, 10, 12, 12, 6,  12, 13, 3,  11, 3,  3,  10,  // 20h-2Fh
    15, 11,        10, 10, 10, 14, 7,  13, 13, 12, 13, 13, 11, 11, 11, 15,  // 30h-3Fh
};

int16_t TranslatePaletteByte(int16_t paletteType, int16_t paletteByte, int16_t currentColour) {
    if (paletteByte < 0 || paletteByte >= kPaletteTableSize) return currentColour;
    const int8_t* table = paletteType == 0 ? PaletteTypeZeroColours : PaletteTypeNonzeroColours;
    const int8_t colour = table[paletteByte];
    return colour == kNoColour ? currentColour : colour;
}
