// graphics_values.h — the toolkit's operations for C++ programs, taking their arguments by value (literals work) and returning their results.
//
// Each calls the by-reference operation of graphics.h with copies of its arguments, so
// DrawLine(x, y, 100, 100, 15) compiles and no argument of the caller's changes; the results an
// operation writes back are returned instead (the turtle's position is kept in a Turtle).
#pragma once

#include <stdint.h>

#include "graphics/graphics.h"

namespace picvue {

// The current BIOS video mode.
inline int16_t GetVideoMode() {
    int16_t mode = 0;
    ::GetVideoMode(mode);
    return mode;
}
// Enters mode 8, 9 or 10 (display memory cleared when `clear`); false when the mode is refused.
inline bool SetVideoMode(int16_t mode, bool clear = true) {
    int16_t flag = clear ? -1 : 0;
    ::SetVideoMode(mode, flag);
    return mode != -1;
}
// Enters any BIOS mode 0 to 255 (the one GetVideoMode gave at the start, say).
inline void RestoreVideoMode(int16_t mode) { ::RestoreVideoMode(mode); }
// Palette register 0-15 := colour 0-15.
inline void SetPaletteRegister(int16_t paletteRegister, int16_t colour) {
    ::SetPaletteRegister(paletteRegister, colour);
}
// The border (overscan) colour.
inline void SetBorderColor(int16_t colour) { ::SetBorderColor(colour); }
// The BIOS's background (border) colour.
inline void SetBackgroundColor(int16_t colour) { ::SetBackgroundColor(colour); }
// Blanks the whole screen to the colour in the high byte (256 for colour 1).
inline void ClearWindow(int16_t colour) { ::ClearWindow(colour); }
// ClearWindow(colour), then SetBackgroundColor(colour).
inline void ClearScreen(int16_t colour) { ::ClearScreen(colour); }
// One pixel; 128 + colour by exclusive-or.
inline void PlotPixel(int16_t x, int16_t y, int16_t colour) { ::PlotPixel(x, y, colour); }
// The colour of the pixel at (x, y).
inline int16_t ReadPixel(int16_t x, int16_t y) {
    int16_t colour = 0;
    ::ReadPixel(x, y, colour);
    return colour;
}
// The line from (x1, y1) to (x2, y2), both ends included.
inline void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    ::DrawLine(x1, y1, x2, y2, colour);
}
// The rectangle's outline, or filled when `fill`.
inline void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, bool fill) {
    int16_t filled = fill ? 1 : 0;
    ::DrawBox(x1, y1, x2, y2, colour, filled);
}
// `text` (up to 255 characters) in the cells from (row, column) on; by exclusive-or when `exclusiveOr`.
inline void PrintAt(int16_t row, int16_t column, int16_t colour, const char* text, bool exclusiveOr = false) {
    ByteString bytes(text);
    int16_t flag = exclusiveOr ? 1 : 0;
    ::PrintAt(row, column, colour, bytes, flag);
}
// The ellipse's outline of 720 points; xs 3, ys 4 make a round circle in mode 8.
inline void DrawEllipse(int16_t cx, int16_t cy, int16_t r, int16_t xs, int16_t ys, int16_t colour) {
    ::DrawEllipse(cx, cy, r, xs, ys, colour);
}
// The same ellipse filled by 720 lines from its centre.
inline void FillEllipse(int16_t cx, int16_t cy, int16_t r, int16_t xs, int16_t ys, int16_t colour) {
    ::FillEllipse(cx, cy, r, xs, ys, colour);
}
// RoundUp: the smallest integer not below v.
inline int16_t RoundUp(float v) { return ::RoundUp(v); }
// True on a machine whose ROM names it a Tandy.
inline bool IsTandy() {
    int16_t result = 0;
    ::IsTandy(result);
    return result == 1;
}

// A drawing position that the turtle moves carry along.
struct Turtle {
    int16_t x;
    int16_t y;

    // One move in direction 1 to 8 (up, right, down, left, then the diagonals).
    void Step(int16_t direction, int16_t distance, int16_t colour) { ::TurtleStep(x, y, direction, distance, colour); }
    // The moves of a direction string such as "S10T5"; returns how many characters were not carried out.
    int16_t Draw(const char* commands, int16_t colour) {
        ByteString bytes(commands);
        ::TurtleDraw(x, y, bytes, colour);
        return bytes.length;
    }
};

}  // namespace picvue
