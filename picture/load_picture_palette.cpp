// load_picture_palette.cpp — LoadPicturePalette: palette registers 0 to 15 from file positions 2 to 17.
#include "graphics/graphics.h"
#include "picture/palette.h"
#include "picture/picture_header.h"

void LoadPicturePalette(PictureFile& file, int16_t paletteType) {
    // Not reset between entries: a byte that no table lists repeats the colour before it.
    int16_t currentColour = 0;
    for (int32_t position = kPalettePosition; position < kPalettePosition + kPaletteBytes; ++position) {
        const int16_t paletteByte = file.ReadByte(position);
        currentColour = TranslatePaletteByte(paletteType, paletteByte, currentColour);
        int16_t paletteRegister = static_cast<int16_t>(position - kPalettePosition);
        int16_t colour = currentColour;
        SetPaletteRegister(paletteRegister, colour);
    }
}
