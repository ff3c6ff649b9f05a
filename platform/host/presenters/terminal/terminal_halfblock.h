// terminal_halfblock.h — the screen as half-block characters: one terminal cell shows two pixel rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tandy/adapter_frame.h"

// The cells that `frame` fills on a terminal of columns x rows cells, each cell cellWidth x
// cellHeight as wide and tall (about 1:2): the frame fitted 4:3 into columns x 2 * rows half
// cells, the border colour around it. A cell holds its upper half's colour number in the high
// nibble and its lower half's in the low nibble.
void LayHalfBlocks(const AdapterFrame& frame, int columns, int rows, int cellWidth, int cellHeight,
                   std::vector<uint8_t>& cells);

// Appends the text that turns a terminal showing `shown` into one showing `wanted` (both columns x
// rows cells as LayHalfBlocks lays them): U+2580 (upper half block) with the upper colour as the
// foreground and the lower colour as the background, written only where the two differ, the
// cursor placed by CUP. With `shown` nullptr every cell is written. Ends with the SGR reset when
// anything was written. The cells stand on the terminal from row `top` and column `left` (0-based).
void EncodeHalfBlocks(const std::vector<uint8_t>& wanted, const std::vector<uint8_t>* shown, int columns, int rows,
                      bool truecolor, std::string& out, int top = 0, int left = 0);
