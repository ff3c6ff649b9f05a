// mode_geometry.cpp — the per-mode table of modes 8, 9 and 10, and which modes are text modes.
#include "graphics/mode_geometry.h"

#include "graphics/graphics.h"

namespace {

constexpr ModeGeometry kMode8 = {20, 159, 199, 80, 2, 2, 1.25f, true};
constexpr ModeGeometry kMode9 = {40, 319, 199, 160, 4, 2, 0.8f, true};
constexpr ModeGeometry kMode10 = {80, 639, 199, 160, 4, 4, 0.4f, true};
constexpr ModeGeometry kUnknownMode = {0, 0, 0, 0, 0, 0, 0.0f, false};

}  // namespace

ModeGeometry GeometryOfMode(int16_t mode) {
    switch (mode) {
        case 8: return kMode8;
        case 9: return kMode9;
        case 10: return kMode10;
        default: return kUnknownMode;
    }
}

ModeGeometry CurrentModeGeometry() {
    int16_t mode = 0;
    GetVideoMode(mode);
    return GeometryOfMode(mode);
}

bool IsTextMode(int16_t mode) { return (mode >= 0 && mode <= 3) || mode == 7; }
