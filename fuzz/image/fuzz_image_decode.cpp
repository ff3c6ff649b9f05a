// fuzz_image_decode.cpp — mgewrite --from's way in over any bytes: the PNG, JPEG and GIF decoding,
// then, for a picture it takes, the fit to the screen.
//
// Input: the file's bytes. A decoded picture must have the size it says, three bytes a pixel.
#include <cstdlib>

#include "tools/mgewrite/image_decode.h"
#include "tools/mgewrite/screen_fit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    RgbImage image;
    std::string error;
    if (!DecodeImage(bytes, image, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        std::abort();
    }
    // The fit over small pictures only: a large one costs time the fuzzer spends better elsewhere.
    if (static_cast<int64_t>(image.width) * image.height <= 1 << 20) {
        const LinearImage fitted = FitToScreen(image, Fit::kContain, 320, 200);
        if (fitted.pixels.size() != 320u * 200u) std::abort();
    }
    return 0;
}
