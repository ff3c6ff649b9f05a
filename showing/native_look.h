// native_look.h — the picture as it was made: 320 x 200, two pixels in each data byte, in the
// colours of the Color Computer 3 monitor its palette was made for.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "showing/monitor_colours.h"
#include "showing/native_expansion.h"
#include "showing/picture_facts.h"
#include "showing/picture_image.h"
#include "showing/picture_source.h"

// The 16 colours of a picture's palette bytes on `monitor`.
std::array<uint32_t, 16> NativePaletteColours(Monitor monitor, const std::array<uint8_t, 16>& paletteBytes);

// Renders the opened `source` in the colours of `monitor`. A compressed picture's run-length pairs
// expand to data bytes by the viewer's own rules (ExpandNativeRuns), read from the picture in
// memory; what they do not reach stays 0;
// an uncompressed one (compression byte nonzero) holds its 32000 data bytes at position 52, and
// `warning` tells when the file ends before them. False with a reason in `error` when a read failed.
bool RenderNativeLook(PictureSource& source, const PictureFacts& facts, Monitor monitor, PictureImage& image,
                      std::string& error, std::string& warning);
