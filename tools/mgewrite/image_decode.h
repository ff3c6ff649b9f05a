// image_decode.h — a PNG, JPEG or GIF picture decoded into 8-bit sRGB pixels, or one line why not.
#pragma once

#include <string>
#include <vector>

#include "tools/mgewrite/rgb_image.h"

// Decodes `bytes` as a PNG, JPEG or GIF (told by its signature). Transparent pixels are laid on
// black. Refuses a truncated or corrupt file, a picture of no pixels or over the limits of rgb_image.h and
// a GIF of more than one frame, with a one-line reason in `error`.
bool DecodeImage(const std::vector<uint8_t>& bytes, RgbImage& image, std::string& error);
