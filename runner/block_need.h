// block_need.h — how many elements a block array must have for a GetBlock or PutBlock in the current mode.
#pragma once

#include <stdint.h>

#include "graphics/block_array.h"

// Subscripts 0 to 2 + R x B: R the rows from y1 to y2, B the byte columns a row of x1..x2 spans.
int32_t GetBlockNeed(int16_t y1, int16_t x1, int16_t y2, int16_t x2);

// The same for the block's own rows block(1) and columns block(2) placed at (y, x); 3 when the
// array is too short to hold them.
int32_t PutBlockNeed(int16_t y, int16_t x, const BlockArray& block);
