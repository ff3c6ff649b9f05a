// common_colours.h — the plain way to few colours, the measure mgewrite's choice is held against.
#pragma once

#include <vector>

#include "tools/mgewrite/screen_fit.h"

// `image` in the `count` candidates most pixels are nearest to (in OKLab), each pixel the nearest
// of those, undithered.
LinearImage CommonColoursPicture(const LinearImage& image, const std::vector<LinearRgb>& candidates, int count);
