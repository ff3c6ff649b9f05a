// palette.h — translation of the picture's 16 palette bytes into colour numbers for the palette registers.
#pragma once

#include <stdint.h>

#include "picture/picture_file.h"

// Number of palette byte values the tables list (0 to 63).
constexpr int16_t kPaletteTableSize = 64;
// A table entry that lists no colour.
constexpr int8_t kNoColour = -1;

// Colour numbers by palette byte for palette type 0.
extern const int8_t PaletteTypeZeroColours[kPaletteTableSize];
// Colour numbers by palette byte for palette types 1 to 255 (byte 1 lists none).
extern const int8_t PaletteTypeNonzeroColours[kPaletteTableSize];

// The colour of `paletteByte` in the table that `paletteType` selects (0: the type-zero table,
// anything else: the nonzero table), or `currentColour` when that table has no entry for it.
int16_t TranslatePaletteByte(int16_t paletteType, int16_t paletteByte, int16_t currentColour);

// Programs palette registers 0 to 15 from file positions 2 to 17, read and set in turn; the
// current colour starts at 0 and is carried from entry to entry.
void LoadPicturePalette(PictureFile& file, int16_t paletteType);
