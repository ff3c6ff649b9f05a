// show_picture.cpp — the viewer's graphics phase, from saving the video mode to the title bar.
#include "viewer/show_picture.h"

#include "graphics/graphics.h"
#include "picture/decoder.h"
#include "picture/palette.h"
#include "viewer/title_bar.h"

void ShowPicture(PictureFile& file, const PictureHeader& header, int16_t& savedVideoMode) {
    // Every toolkit argument goes by reference through a variable of our own.
    GetVideoMode(savedVideoMode);
    int16_t pictureMode = 8;
    int16_t keepDisplayMemory = 0;
    SetVideoMode(pictureMode, keepDisplayMemory);
    int16_t backgroundColour = 0;
    SetBackgroundColor(backgroundColour);
    int16_t borderColour = 0;
    SetBorderColor(borderColour);
    int16_t clearColour = 0;
    ClearScreen(clearColour);

    LoadPicturePalette(file, header.paletteType);
    DecodePicture(file);
    DrawTitleBar(header.title);
}
