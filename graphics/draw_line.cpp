// draw_line.cpp — DrawLine: an integer incremental (Bresenham) line, both ends included, pixel by pixel.
#include "graphics/graphics.h"

namespace {

// Coordinates step in 16-bit arithmetic that wraps.
int16_t Wrap16(int32_t value) { return static_cast<int16_t>(value); }

int16_t SignOf(int16_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

}  // namespace

void DrawLine(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2, int16_t& colour) {
    // All four ends are read before the first pixel: callers may pass one variable twice.
    const int16_t startX = x1;
    const int16_t startY = y1;
    const int16_t endX = x2;
    const int16_t endY = y2;

    const int16_t differenceX = Wrap16(endX - startX);
    const int16_t differenceY = Wrap16(endY - startY);
    const int16_t sx = SignOf(differenceX);
    const int16_t sy = SignOf(differenceY);
    // The decision value is kept in 32 bits: for spans under 16384 pixels it equals the 16-bit
    // one, and longer spans still step sensibly instead of wrapping.
    const int32_t dx = differenceX < 0 ? -static_cast<int32_t>(differenceX) : differenceX;
    const int32_t dy = differenceY < 0 ? -static_cast<int32_t>(differenceY) : differenceY;

    int16_t x = startX;
    int16_t y = startY;
    if (dx <= dy) {
        // Steep lines (and every line with dx = dy): y steps on every pixel.
        int32_t e = 2 * dx - dy;
        for (int32_t count = 0; count <= dy; ++count) {
            PlotPixel(x, y, colour);
            if (e > 0) {
                e += 2 * (dx - dy);
                x = Wrap16(x + sx);
            } else {
                e += 2 * dx;
            }
            y = Wrap16(y + sy);
        }
    } else {
        // Flat lines: x steps on every pixel.
        int32_t e = 2 * dy - dx;
        for (int32_t count = 0; count <= dx; ++count) {
            PlotPixel(x, y, colour);
            if (e > 0) {
                e += 2 * (dy - dx);
                y = Wrap16(y + sy);
            } else {
                e += 2 * dy;
            }
            x = Wrap16(x + sx);
        }
    }
}
