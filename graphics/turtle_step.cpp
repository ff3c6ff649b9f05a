// turtle_step.cpp — TurtleStep: one move of the drawing position in one of eight directions, with its line.
#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "platform/console.h"
#include "platform/real_math.h"
#include "runtime/real_arithmetic.h"

namespace {

constexpr uint8_t kBell = 7;

struct TurtlePoint {
    int16_t x;
    int16_t y;
};

// Diagonal move of d at `angle` degrees: t in single precision, the sums in extended
// precision, each coordinate rounded to 16 bits (error 6 when it does not fit).
TurtlePoint DiagonalPoint(int16_t x, int16_t y, int16_t angle, int16_t d) {
    const Single t = static_cast<Single>(static_cast<Extended>(angle) * static_cast<Extended>(kAngleConstant) /
                                         static_cast<Extended>(360));
    const Extended newX = static_cast<Extended>(x) +
                          static_cast<Extended>(d) * ExtendedCosine(static_cast<Extended>(t));
    const int16_t pointX = RoundToInteger(newX);
    const Extended newY = static_cast<Extended>(y) + static_cast<Extended>(d) * ExtendedSine(static_cast<Extended>(t));
    const int16_t pointY = RoundToInteger(newY);
    return {pointX, pointY};
}

int16_t Limit(int16_t value, int16_t last) {
    if (value < 0) return 0;
    if (value > last) return last;
    return value;
}

}  // namespace

void TurtleStep(int16_t& x, int16_t& y, int16_t& direction, int16_t& distance, int16_t& colour) {
    if (direction < 1 || direction > 8) {
        ConsoleWrite(&kBell, 1);
        ConsoleLineEnd();
        return;
    }
    int16_t oldX = x;
    int16_t oldY = y;
    const int16_t d = distance;
    TurtlePoint next = {oldX, oldY};
    switch (direction) {
        // The four straight directions move in 16-bit arithmetic that wraps.
        case 1: next.y = static_cast<int16_t>(oldY - d); break;
        case 2: next.x = static_cast<int16_t>(oldX + d); break;
        case 3: next.y = static_cast<int16_t>(oldY + d); break;
        case 4: next.x = static_cast<int16_t>(oldX - d); break;
        case 5: next = DiagonalPoint(oldX, oldY, 45, d); break;
        case 6: next = DiagonalPoint(oldX, oldY, 135, d); break;
        case 7: next = DiagonalPoint(oldX, oldY, 225, d); break;
        default: next = DiagonalPoint(oldX, oldY, 315, d); break;
    }
    // In modes 8, 9 and 10 the new position stays on the screen; other modes have no limit.
    const ModeGeometry geometry = CurrentModeGeometry();
    if (geometry.known) {
        next.x = Limit(next.x, geometry.lastColumn);
        next.y = Limit(next.y, geometry.lastRow);
    }
    DrawLine(oldX, oldY, next.x, next.y, colour);
    x = next.x;
    y = next.y;
}
