// display_fit.cpp — the 4:3 frame computation and nearest-neighbour scaling of a captured screen.
#include "platform/host/presenters/display_fit.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

FitRect FitFourByThree(int areaWidth, int areaHeight, int unitWidth, int unitHeight) {
    FitRect rect;
    if (areaWidth <= 0 || areaHeight <= 0 || unitWidth <= 0 || unitHeight <= 0) return rect;
    // Physical width is areaWidth * unitWidth, physical height areaHeight * unitHeight.
    const int64_t wide = static_cast<int64_t>(areaWidth) * unitWidth * 3;
    const int64_t tall = static_cast<int64_t>(areaHeight) * unitHeight * 4;
    if (wide <= tall) {
        // The width limits: height = width * 3/4 in physical terms, rounded to the nearest unit.
        const int64_t denominator = 4LL * unitHeight;
        rect.width = areaWidth;
        rect.height = static_cast<int>((wide + denominator / 2) / denominator);
    } else {
        const int64_t denominator = 3LL * unitWidth;
        rect.height = areaHeight;
        rect.width = static_cast<int>((tall + denominator / 2) / denominator);
    }
    rect.width = std::clamp(rect.width, 1, areaWidth);
    rect.height = std::clamp(rect.height, 1, areaHeight);
    rect.x = (areaWidth - rect.width) / 2;
    rect.y = (areaHeight - rect.height) / 2;
    return rect;
}

namespace {

FitRect Centred(int areaWidth, int areaHeight, int width, int height) {
    return FitRect{(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

}  // namespace

FitRect FitFourByThreeWholeRows(int areaWidth, int areaHeight, int rows) {
    if (rows <= 0 || areaWidth <= 0 || areaHeight <= 0) return FitFourByThree(areaWidth, areaHeight);
    for (int k = areaHeight / rows; k >= 1; --k) {
        const int height = k * rows;
        const int width = static_cast<int>((4LL * height + 1) / 3);
        if (width <= areaWidth) return Centred(areaWidth, areaHeight, width, height);
    }
    return FitFourByThree(areaWidth, areaHeight);
}

PixelShape FourByThreePixelShape(int sourceWidth, int sourceHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0) return PixelShape{};
    // across / down = (4 / 3) / (sourceWidth / sourceHeight) = 4 sourceHeight / 3 sourceWidth.
    const int64_t across = 4LL * sourceHeight;
    const int64_t down = 3LL * sourceWidth;
    const int64_t common = std::gcd(across, down);
    return PixelShape{static_cast<int>(across / common), static_cast<int>(down / common)};
}

namespace {

// The largest m for which m whole pixel shapes fit across and down; 0 when none does.
int64_t WholeScaleFactor(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return 0;
    const PixelShape shape = FourByThreePixelShape(sourceWidth, sourceHeight);
    return std::min<int64_t>(areaWidth / (static_cast<int64_t>(shape.across) * sourceWidth),
                             areaHeight / (static_cast<int64_t>(shape.down) * sourceHeight));
}

}  // namespace

bool WholeScaleFits(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight) {
    return WholeScaleFactor(areaWidth, areaHeight, sourceWidth, sourceHeight) >= 1;
}

FitRect FitWholeScale(int areaWidth, int areaHeight, int sourceWidth, int sourceHeight) {
    const int64_t m = WholeScaleFactor(areaWidth, areaHeight, sourceWidth, sourceHeight);
    if (m < 1) return FitFourByThree(areaWidth, areaHeight);
    const PixelShape shape = FourByThreePixelShape(sourceWidth, sourceHeight);
    return Centred(areaWidth, areaHeight, static_cast<int>(m * shape.across * sourceWidth),
                   static_cast<int>(m * shape.down * sourceHeight));
}

void ScaleFrame(const AdapterFrame& frame, int width, int height, std::vector<uint8_t>& colours) {
    colours.resize(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) {
        std::fill(colours.begin(), colours.end(), frame.border);
        return;
    }
    std::vector<int> sourceColumn(width);
    for (int x = 0; x < width; ++x) sourceColumn[x] = NearestSource(x, width, frame.width);
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &frame.colours[static_cast<size_t>(NearestSource(y, height, frame.height)) * frame.width];
        for (int x = 0; x < width; ++x) colours[at++] = row[sourceColumn[x]];
    }
}
