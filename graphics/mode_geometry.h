// mode_geometry.h — what the toolkit knows of each video mode: which are text modes, text width, screen limits, display-memory layout, pixel shape.
#pragma once

#include <stdint.h>

#include "runtime/real_arithmetic.h"

// The toolkit has values for modes 8, 9 and 10 only; every other mode gets all zeros.
struct ModeGeometry {
    int16_t textColumns;    // character cells per text row: 20, 40, 80
    int16_t lastColumn;     // last pixel column: 159, 319, 639
    int16_t lastRow;        // last pixel row: 199
    int16_t bytesPerRow;    // display-memory bytes per pixel row: 80, 160, 160
    int16_t banks;          // row banks: 2, 4, 4
    int16_t pixelsPerByte;  // 2, 2, 4
    Single heightFactor;    // ellipse height correction for the pixel shape: 1.25, 0.8, 0.4
    bool known;             // true for modes 8, 9 and 10
};

// The geometry of `mode` (zeros for a mode the toolkit does not know).
ModeGeometry GeometryOfMode(int16_t mode);

// The geometry of the mode in force, as GetVideoMode reports it.
ModeGeometry CurrentModeGeometry();

// Whether `mode` is one of the BIOS text modes 0 to 3 and 7. GetVideoMode reports the BIOS mode
// byte, 0 to 255, so a negative number is never the mode in force and is no text mode.
bool IsTextMode(int16_t mode);
