// picture_error.h — how far a made picture is from the picture wanted, as an eye sees dithering.
#pragma once

#include "tools/mgewrite/screen_fit.h"

// The mean OKLab distance (x 100) between `wanted` and `made` (the same grid, shown at 4:3) after
// both are blurred in linear light by a Gaussian of one row's height (and as far across).
double BlurredError(const LinearImage& wanted, const LinearImage& made);

// The blur alone, for comparing many made pictures with one wanted picture: the blurred picture in OKLab.
std::vector<Oklab> BlurredOklab(const LinearImage& image);
// The mean distance (x 100) between two blurred pictures.
double MeanDistance(const std::vector<Oklab>& x, const std::vector<Oklab>& y);
