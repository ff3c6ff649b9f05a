// terminal_halfblock.h — the screen as half-block characters: one terminal cell shows two pixel rows' worth of the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/presenters/terminal/area_average.h"
#include "platform/host/presenters/terminal/terminal_colour.h"

// One cell: the colour of its upper and of its lower half, 0xRRGGBB.
struct HalfBlockCell {
    uint32_t upper = 0;
    uint32_t lower = 0;
    bool operator==(const HalfBlockCell&) const = default;
};

// The cells that `picture` fills on a terminal of columns x rows cells, each cell cellWidth x
// cellHeight as wide and tall (about 1:2): the picture fitted 4:3 into columns x 2 * rows half
// cells, `border` (0xRRGGBB) around it. Where the picture has more pixels than the half cells,
// each half cell shows the area-weighted mean of the pixels it covers (ResampleByArea), so no row
// or column is lost; with enough cells every half cell shows one pixel as it is.
void LayHalfBlocks(const RgbPicture& picture, uint32_t border, int columns, int rows, int cellWidth, int cellHeight,
                   std::vector<HalfBlockCell>& cells);

// Appends the text that turns a terminal showing `shown` into one showing `wanted` (both columns x
// rows cells as LayHalfBlocks lays them): U+2580 (upper half block) with the upper colour as the
// foreground and the lower colour as the background, in `colours` (AppendColourPair), written only where the two differ, the cursor placed by CUP. With `shown` nullptr
// every cell is written. Ends with the SGR reset when anything was written. The cells stand on the
// terminal from row `top` and column `left` (0-based).
void EncodeHalfBlocks(const std::vector<HalfBlockCell>& wanted, const std::vector<HalfBlockCell>* shown, int columns,
                      int rows, TerminalColours colours, std::string& out, int top = 0, int left = 0);
