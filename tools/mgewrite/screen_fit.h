// screen_fit.h — a picture resized in linear light onto the grid of the screen it is made for.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/host/colour/colour_space.h"
#include "tools/mgewrite/rgb_image.h"

// How a picture of another shape goes onto the 4:3 screen.
enum class Fit {
    kContain,  // all of it, centred, black bars where it does not reach
    kCover,    // the whole screen, the picture's overhang cut off equally at both ends
    kStretch,  // all of it onto the whole screen, its shape changed
};

// A picture in linear light on a grid of `width` x `height` pixels, row 0 first.
struct LinearImage {
    int width = 0;
    int height = 0;
    std::vector<LinearRgb> pixels;

    LinearRgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const LinearRgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// `image` (square pixels) resized onto a grid of `width` x `height` pixels that the screen shows at
// 4:3, by `fit`, with a Lanczos-3 filter (widened to the scale when shrinking) in linear light. A
// picture already of exactly `width` x `height` is taken as the screen's own pixels, unchanged.
LinearImage FitToScreen(const RgbImage& image, Fit fit, int width, int height);
