// display_fit.h — fitting the emulated screen into a window or terminal: the 4:3 frame and nearest-neighbour scaling.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/nearest_source.h"
#include "tandy/adapter_frame.h"

// A rectangle of an output area, in the area's own units.
struct FitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The largest rectangle of a monitor's 4:3 shape inside an area of areaWidth x areaHeight units,
// centred in it. One unit is unitWidth : unitHeight as wide as it is tall (1:1 for window pixels,
// 1:1 for half-block terminal cells, whose cells are about 1:2). An empty area gives an empty
// rectangle.
FitRect FitFourByThree(int areaWidth, int areaHeight, int unitWidth = 1, int unitHeight = 1);

// The largest rectangle of the 4:3 shape whose height is a whole multiple of `rows` units (so each
// of a picture's rows is equally tall in it), the width the nearest whole number to 4:3 of that,
// centred in the area. When not one multiple fits, FitFourByThree's rectangle.
FitRect FitFourByThreeWholeRows(int areaWidth, int areaHeight, int rows);

// The shape of one pixel of a sourceWidth x sourceHeight screen shown at 4:3, as the least whole
// numbers across : down (mode 8's 160 x 200: 5 : 3; 320 x 200: 5 : 6; 640 x 200: 5 : 12), so that
// sourceWidth * across : sourceHeight * down is exactly 4 : 3. An empty size gives 1 : 1.
struct PixelShape {
    int across = 1;
    int down = 1;
};
PixelShape FourByThreePixelShape(int sourceWidth, int sourceHeight);

// True when a whole-number scale of the screen fits the area: each pixel PixelShape times m units
// (m >= 1), which keeps the screen exactly 4:3.
bool WholeScaleFits(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight);

// The largest rectangle in which every pixel of a sourceWidth x sourceHeight picture is the same
// whole number of units across and down and the whole is exactly 4:3: m times the PixelShape, for
// the largest m that fits, centred. When not even m = 1 fits (WholeScaleFits false),
// FitFourByThree's rectangle.
FitRect FitWholeScale(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight);

// `frame` scaled to width x height by nearest neighbour (NearestSource), as colour numbers row after row.
void ScaleFrame(const AdapterFrame& frame, int width, int height, std::vector<uint8_t>& colours);
