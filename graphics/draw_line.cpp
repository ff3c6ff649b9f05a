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
    // The major axis steps on every pixel, the minor one when the decision value says so: y is the
    // major axis of steep lines (and of every line with dx = dy), x that of flat ones.
    const bool steep = dx <= dy;
    int16_t& major = steep ? y : x;
    int16_t& minor = steep ? x : y;
    const int32_t along = steep ? dy : dx;
    const int32_t across = steep ? dx : dy;
    const int16_t majorStep = steep ? sy : sx;
    const int16_t minorStep = steep ? sx : sy;
    int32_t e = 2 * across - along;
    for (int32_t count = 0; count <= along; ++count) {
        PlotPixel(x, y, colour);
        if (e > 0) {
            e += 2 * (across - along);
            minor = Wrap16(minor + minorStep);
        } else {
            e += 2 * across;
        }
        major = Wrap16(major + majorStep);
    }
}
