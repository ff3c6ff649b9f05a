// ellipse.cpp — DrawEllipse and FillEllipse: 720 points a half degree apart, height corrected for the mode's pixel shape.
#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "platform/real_math.h"
#include "runtime/real_arithmetic.h"

namespace {

constexpr int16_t kEllipseSteps = 720;

struct EllipsePoint {
    int16_t x;
    int16_t y;
};

// The point of step i: t held in single precision, the sums in extended precision, each
// coordinate rounded to 16 bits (error 6 when it does not fit).
EllipsePoint PointOfStep(int16_t step, int16_t cx, int16_t cy, int16_t r, int16_t xs, int16_t ys, Single heightFactor) {
    const Single t = static_cast<Single>(static_cast<Extended>(step) * static_cast<Extended>(kAngleConstant) /
                                         static_cast<Extended>(kEllipseSteps));
    const Extended cosine = ExtendedCosine(static_cast<Extended>(t));
    const Extended sine = ExtendedSine(static_cast<Extended>(t));
    const Extended x = static_cast<Extended>(cx) + (static_cast<Extended>(xs) * cosine) * static_cast<Extended>(r);
    const int16_t pointX = RoundToInteger(x);
    const Extended y = static_cast<Extended>(cy) + ((static_cast<Extended>(ys) * static_cast<Extended>(r)) * sine) *
                                                       static_cast<Extended>(heightFactor);
    const int16_t pointY = RoundToInteger(y);
    return {pointX, pointY};
}

}  // namespace

void DrawEllipse(int16_t& cx, int16_t& cy, int16_t& r, int16_t& xs, int16_t& ys, int16_t& colour) {
    const Single heightFactor = CurrentModeGeometry().heightFactor;
    for (int16_t step = 1; step <= kEllipseSteps; ++step) {
        EllipsePoint point = PointOfStep(step, cx, cy, r, xs, ys, heightFactor);
        PlotPixel(point.x, point.y, colour);
    }
}

void FillEllipse(int16_t& cx, int16_t& cy, int16_t& r, int16_t& xs, int16_t& ys, int16_t& colour) {
    const Single heightFactor = CurrentModeGeometry().heightFactor;
    for (int16_t step = 1; step <= kEllipseSteps; ++step) {
        EllipsePoint point = PointOfStep(step, cx, cy, r, xs, ys, heightFactor);
        DrawLine(cx, cy, point.x, point.y, colour);
    }
}
