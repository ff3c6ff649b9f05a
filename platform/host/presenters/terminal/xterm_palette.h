// xterm_palette.h — the 256-colour terminal's fixed colours: the 6 x 6 x 6 colour cube and the 24 greys.
#pragma once

#include <cstdint>

// The RGB (0xRRGGBB) of xterm colour `index` 16..255: 16..231 the cube, whose levels are 0, 95,
// 135, 175, 215 and 255 (index 16 + 36 r + 6 g + b), 232..255 the greys 8, 18, .. 238. Indices
// below 16 are the terminal's own 16 colours, which each terminal sets as it likes; 0 for them.
uint32_t XtermColourRgb(int index);

// The xterm colour 16..255 that looks nearest to `rgb` (0xRRGGBB): the least distance in OKLab,
// the lower index on a tie. The 16 colours below are never chosen, their shades being unknown.
uint8_t NearestXtermColour(uint32_t rgb);
