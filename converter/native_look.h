// native_look.h — the picture as it was made: 320 x 200, two pixels in each data byte, in the
// colours of the Color Computer 3's RGB monitor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "converter/picture_facts.h"
#include "converter/picture_image.h"
#include "converter/picture_source.h"

constexpr int kNativeWidth = 320;
constexpr int kNativeHeight = 200;
constexpr int kDataBytesPerRow = 160;
constexpr int kDataBytes = kDataBytesPerRow * kNativeHeight;  // 32000

// The RGB-monitor colour of a palette byte: bits 5 to 0 are R1 G1 B1 R0 G0 B0, each channel
// (2 x high bit + low bit) x 85; bits 7 and 6 are ignored.
uint32_t RgbMonitorColour(uint8_t paletteByte);

// The 16 colours of a picture's palette: RGB-monitor colours for palette type 0; for a composite
// palette (nonzero type) the Tandy colour the viewer's translation gives, an approximation (a
// byte that translation does not list takes the colour of the register before it, as in the viewer).
std::array<uint32_t, 16> NativePaletteColours(int paletteType, const std::array<uint8_t, 16>& paletteBytes);

// Renders the opened `source`. A compressed picture's run-length pairs expand to data bytes by
// the viewer's own pair-reading rules (FetchRun, AdvancePosition), what they do not reach stays 0;
// an uncompressed one (compression byte nonzero) holds its 32000 data bytes at position 52, and
// `warning` tells when the file ends before them. False with a reason in `error` when a read failed.
bool RenderNativeLook(PictureSource& source, const PictureFacts& facts, PictureImage& image, std::string& error,
                      std::string& warning);
