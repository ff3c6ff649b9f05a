// native_screen.h — the native look of a picture on the emulated screen: mode 9's 320 x 200 showing the picture's data bytes, in its monitor's colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "showing/picture_facts.h"
#include "showing/picture_source.h"

// What the native look of a picture is: its title and, from the converter's own rendering (the
// same pixels as mgeconv --look native), the 32000 data bytes as 320 x 200 pixels and the colour
// of each palette index on the monitor the palette was made for.
struct NativePicture {
    std::string title;
    std::array<uint8_t, 32000> pixels{};  // two pixels a byte, the left one in the high nibble
    std::array<uint32_t, 16> colours{};   // 0xRRGGBB of each palette index
};

// Renders the opened `source`, whose facts the viewer's reader gave, with the caption's `title`.
// False with a one-line reason in `error`.
bool RenderNativePicture(PictureSource& source, const PictureFacts& facts, const std::string& title,
                         NativePicture& picture, std::string& error);

// Puts `picture` on the bound machine's screen: mode 9 with the power-on palette (register i shows
// colour i), the pixels as display memory, and the picture's colours as the monitor's.
void ShowNativePicture(const NativePicture& picture);
