// screen_fit_test.cpp — the fit averages in linear light and filters out detail finer than the screen's pixels.
#include <gtest/gtest.h>

#include "tools/mgewrite/screen_fit.h"

namespace {

// Black and white columns one pixel wide (or rows, `across` false).
RgbImage Stripes(int width, int height, bool across) {
    RgbImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t v = ((across ? x : y) % 2) ? 255 : 0;
            for (int c = 0; c < 3; ++c) image.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = v;
        }
    }
    return image;
}

TEST(ScreenFit, ShrunkStripesBecomeTheirMeanLight) {
    // 3:1 and 5:2 put each screen pixel's centre on a source pixel, or between two: unfiltered,
    // the stripes would stay stripes (or beat). Half the light is 0.5 in linear light, not sRGB 128.
    struct Case {
        int width, height;
        bool across;
    };
    for (const Case& c : {Case{960, 200, true}, Case{800, 200, true}, Case{320, 600, false}}) {
        const LinearImage fitted = FitToScreen(Stripes(c.width, c.height, c.across), Fit::kStretch, 320, 200);
        float lowest = 1, highest = 0;
        for (int y = 4; y < 196; ++y) {
            for (int x = 4; x < 316; ++x) {
                lowest = std::min(lowest, fitted.at(x, y).g);
                highest = std::max(highest, fitted.at(x, y).g);
            }
        }
        EXPECT_NEAR(lowest, 0.5f, 0.04f) << c.width << " x " << c.height;
        EXPECT_NEAR(highest, 0.5f, 0.04f) << c.width << " x " << c.height;
    }
}

}  // namespace
