// draw_box.cpp — DrawBox: a rectangle as an outline of four lines, or filled with one line per pixel row.
#include "graphics/graphics.h"

void DrawBox(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int16_t& colour, int16_t& fill) {
    int16_t left = x1;
    int16_t top = y1;
    int16_t right = x2;
    int16_t bottom = y2;
    if (fill == 0) {
        // Each corner ends two of the lines and is written twice.
        DrawLine(left, top, left, bottom, colour);
        DrawLine(left, bottom, right, bottom, colour);
        DrawLine(right, bottom, right, top, colour);
        DrawLine(right, top, left, top, colour);
        return;
    }
    // Rows count up from the top only: a box with top below bottom draws nothing. The bottom
    // is read once; a 32-bit counter ends the loop even at row 32767.
    for (int32_t row = top; row <= bottom; ++row) {
        int16_t y = static_cast<int16_t>(row);
        DrawLine(left, y, right, y, colour);
    }
}
