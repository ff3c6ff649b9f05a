// graphics.h — the graphics toolkit: every drawing operation, by its own name, in one place.
//
// Every operation takes its arguments by reference and returns results only by writing them
// back into its arguments; nothing is kept between calls. A failing operation reports its error
// number to the installed trap (runtime/failure.h) and does not return.
#pragma once

#include <stdint.h>

#include "graphics/block_array.h"
#include "runtime/byte_string.h"

// --- Mode, palette and pixels (one video BIOS call each; ClearScreen makes two) ---

// mode := the current BIOS video mode.
void GetVideoMode(int16_t& mode);
// Enters mode 8, 9 or 10, clearing display memory only when clearFlag is exactly -1;
// any other mode is refused by writing -1 into `mode`.
void SetVideoMode(int16_t& mode, int16_t& clearFlag);
// Enters any BIOS mode 0 to 255.
void RestoreVideoMode(int16_t& mode);
// Programs one palette register with a colour number.
void SetPaletteRegister(int16_t& paletteRegister, int16_t& colour);
// Sets the border (overscan) colour.
void SetBorderColor(int16_t& colour);
// Sets the background colour.
void SetBackgroundColor(int16_t& colour);
// Blanks text rows 0 to 24, columns 0 to 79 (the whole screen in every mode) to the colour in
// the argument's high byte: 256 blanks to colour 1, and 1 to colour 0.
void ClearWindow(int16_t& colour);
// ClearWindow, then SetBackgroundColor, with the same colour (the high byte blanks, the low
// byte sets the background).
void ClearScreen(int16_t& colour);
// Writes one pixel; a colour of 128 to 255 combines colour - 128 with the pixel by exclusive-or.
void PlotPixel(int16_t& x, int16_t& y, int16_t& colour);
// colour := the pixel at (x, y).
void ReadPixel(int16_t& x, int16_t& y, int16_t& colour);

// --- Lines and boxes ---

// Bresenham line from (x1, y1) to (x2, y2), both ends included.
void DrawLine(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int16_t& colour);
// Rectangle with corners (x1, y1) and (x2, y2): outline when fill is 0, filled otherwise.
void DrawBox(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int16_t& colour, int16_t& fill);

// --- Text at character cells ---

// Draws text in the cells (row, column), (row, column + 1), ...; exclusive-or when flag is
// exactly 1. Text that would pass the right edge is not drawn: two bells instead.
void PrintAt(int16_t& row, int16_t& column, int16_t& colour, ByteString& text, int16_t& flag);

// --- Ellipses ---

// Outline of 720 points, one every half degree: half-axes xs * r pixels across and
// ys * r * (1.25, 0.8 or 0.4 in mode 8, 9 or 10; 0 in others) down. With xs = ys = 1 the figure
// is 1.33 (mode 8) or 1.04 (modes 9, 10) times as wide as tall on a 4:3 screen; xs 3, ys 4
// (mode 8) or xs 24, ys 25 (modes 9, 10) make it round (docs/toolkit.md).
void DrawEllipse(int16_t& cx, int16_t& cy, int16_t& r, int16_t& xs, int16_t& ys, int16_t& colour);
// The same figure filled by 720 lines from the centre.
void FillEllipse(int16_t& cx, int16_t& cy, int16_t& r, int16_t& xs, int16_t& ys, int16_t& colour);

// --- Turtle moves ---

// Moves (x, y) by `distance` in direction 1 to 8 (up, right, down, left, then the diagonals
// right-down, left-down, left-up, right-up) and draws the line from the old position.
void TurtleStep(int16_t& x, int16_t& y, int16_t& direction, int16_t& distance, int16_t& colour);
// Carries out a direction string of the capitals S to Z (directions 1 to 8), each followed by
// its distance in plain digits; `commands` is consumed in place and holds what was not carried
// out. Any other character where a letter should be (a blank, a small letter) sounds the bell and
// ends the run there.
void TurtleDraw(int16_t& x, int16_t& y, ByteString& commands, int16_t& colour);

// --- Screen blocks ---

// Copies the rectangle of rows y1..y2 and pixel columns x1..x2 into block: block(1) rows R,
// block(2) columns W, then the display-memory bytes row by row, B = RoundUp(W / pixels per byte)
// + 1 of them a row (one byte column more than the rectangle covers): block needs 3 + R * B
// elements, 147 for 16 x 16 pixels in mode 8.
void GetBlock(int16_t& y1, int16_t& x1, int16_t& y2, int16_t& x2, BlockArray block);
// Writes block back with its top row at y and left edge at x; rule 1 AND, 2 OR,
// 3 exclusive-or, anything else copies.
void PutBlock(int16_t& y, int16_t& x, BlockArray block, int16_t& rule);
// Ceiling of v, a fractional part under 0.00005 counting as none.
int16_t RoundUp(float& v);

// --- Machine detection ---

// result := 1 when the ROM's first 201 bytes at FC00h hold "TANDY" in any case, else 0.
void IsTandy(int16_t& result);
