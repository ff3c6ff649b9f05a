// terminal_sixel.h — sixel graphics: a picture of exact pixels in bands six pixel rows high.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Appends the sixel image of `colours` (width x height colour numbers, row after row, each shown as
// `monitor` says, 0xRRGGBB) as it shows at the cursor: DCS q with square pixels, the raster size, a
// colour register for each colour number used (register n = colour n, in RGB percent), then each
// six-row band colour by colour with runs of four or more written as "!count", ended by ST.
void EncodeSixelImage(const std::vector<uint8_t>& colours, int width, int height,
                      const std::array<uint32_t, 16>& monitor, std::string& out);
