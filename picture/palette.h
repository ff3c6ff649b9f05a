// palette.h — translation of the picture's 16 palette bytes into colour numbers for the palette registers.
#pragma once

#include <stdint.h>

#include "picture/picture_file.h"

// The colour of `paletteByte` in the table that `paletteType` selects (0: the type-zero table,
// anything else: the nonzero table), or `currentColour` when that table has no entry for it.
int16_t TranslatePaletteByte(int16_t paletteType, int16_t paletteByte, int16_t currentColour);

// Programs palette registers 0 to 15 from file positions 2 to 17, read and set in turn.
void LoadPicturePalette(PictureFile& file, int16_t paletteType);
