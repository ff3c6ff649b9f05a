// rgb_image.cpp — the size of picture taken, told in one line when it is not.
#include "tools/mgewrite/rgb_image.h"

bool ImageSizeAllowed(int64_t width, int64_t height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture has no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
        error = "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + "; at most " +
                std::to_string(kMaxImageSide) + " on a side and 50 million pixels)";
        return false;
    }
    return true;
}
