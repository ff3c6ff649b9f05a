// terminal_sixel.h — sixel graphics: a picture of exact pixels in bands six pixel rows high.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Appends the sixel image of `colours` (width x height Tandy colour numbers, row after row) as it
// shows at the cursor: DCS q with square pixels, the raster size, a colour register for each
// Tandy colour used (register n = Tandy colour n, in RGB percent), then each six-row band colour
// by colour with runs of four or more written as "!count", ended by ST.
void EncodeSixelImage(const std::vector<uint8_t>& colours, int width, int height, std::string& out);
