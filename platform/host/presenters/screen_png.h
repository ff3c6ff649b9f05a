// screen_png.h — the emulated graphics screen as an 8-bit palette-indexed PNG file: one pixel a display pixel, or enlarged to square pixels at 4:3.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tandy/adapter_frame.h"

// The graphics frame `frame` as the PNG file's bytes, as WriteScreenPng writes them.
bool EncodeScreenPng(const AdapterFrame& frame, std::vector<uint8_t>& png, std::string& error);

// The graphics frame `frame` as a PNG of square pixels at exactly 4:3: each display pixel
// enlarged by its whole shape (FourByThreePixelShape: mode 8's 160 x 200 to 800 x 600, 320 x 200
// to 1600 x 1200), no colour added, pHYs 1:1; the palette as WriteScreenPng's.
bool EncodeScreenPngFourByThree(const AdapterFrame& frame, std::vector<uint8_t>& png, std::string& error);

// How a screen PNG lays out the display's pixels.
enum class ScreenPngShape : uint8_t {
    kDisplayPixels,  // one PNG pixel per display pixel, their shape in pHYs (EncodeScreenPng)
    kSquare,         // square pixels at exactly 4:3 (EncodeScreenPngFourByThree)
};

// Writes the graphics frame `frame` to `path` through the one output file writer, replacing it.
// kDisplayPixels: one pixel per display pixel holding its palette index, a palette of 16 entries
// holding the RGB of the colour in each palette register, and the pixels' shape on a 4:3 screen in
// pHYs (3 across and 5 down for mode 8's pixel, 5 wide and 3 tall); kSquare: the same enlarged as
// EncodeScreenPngFourByThree does. On failure puts the reason into `error` and returns false.
bool WriteScreenPng(const AdapterFrame& frame, ScreenPngShape shape, const std::string& path, std::string& error);
