// palette_choice.h — which few of a monitor's fixed colours show a picture best once it is dithered.
#pragma once

#include <vector>

#include "tools/mgewrite/dither.h"

// Up to `count` of `candidates` (their indices, each once) for showing `image` with `dither`: a
// greedy start on the undithered error, then colours swapped while the error after dithering and
// blurring (BlurredError) falls, judged on the picture at half size.
std::vector<int> ChoosePalette(const LinearImage& image, const std::vector<LinearRgb>& candidates, int count,
                               Dither dither);
