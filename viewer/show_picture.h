// show_picture.h — the viewer's graphics phase: mode 8, palette, picture data and title bar.
#pragma once

#include <stdint.h>

#include "picture/picture_file.h"
#include "picture/picture_header.h"

// Saves the current video mode into `savedVideoMode`, enters mode 8 keeping display memory, sets
// background and border to colour 0, clears the screen, programs the palette, decodes the picture
// data and draws the title bar. From its first mode change on, a failure leaves the display in mode 8.
void ShowPicture(PictureFile& file, const PictureHeader& header, int16_t& savedVideoMode);
