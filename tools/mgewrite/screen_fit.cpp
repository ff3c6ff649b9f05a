// screen_fit.cpp — separable Lanczos-3 resampling in linear light onto the screen's grid.
#include "tools/mgewrite/screen_fit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLobes = 3.0;

double Lanczos(double x) {
    x = std::fabs(x);
    if (x < 1e-9) return 1.0;
    if (x >= kLobes) return 0.0;
    const double px = kPi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The weights by which `outCount` output samples, covering output positions [outStart, outStart +
// outCount) of a span that shows source positions [srcStart, srcEnd), take the `srcCount` source samples.
struct Taps {
    std::vector<int> first;
    std::vector<std::vector<float>> weights;
};

Taps MakeTaps(int outCount, double srcStart, double srcEnd, int srcCount) {
    Taps taps;
    const double scale = (srcEnd - srcStart) / outCount;
    const double widen = std::max(1.0, scale);
    const double support = kLobes * widen;
    for (int o = 0; o < outCount; ++o) {
        const double centre = srcStart + (o + 0.5) * scale;  // in source pixel units
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(srcCount - 1, static_cast<int>(std::ceil(centre + support)));
        std::vector<double> w;
        double sum = 0.0;
        for (int s = lo; s <= hi; ++s) {
            const double value = Lanczos((s + 0.5 - centre) / widen);
            w.push_back(value);
            sum += value;
        }
        std::vector<float> normalised;
        for (double value : w) normalised.push_back(static_cast<float>(sum != 0.0 ? value / sum : 0.0));
        taps.first.push_back(lo);
        taps.weights.push_back(normalised);
    }
    return taps;
}

}  // namespace

LinearImage FitToScreen(const RgbImage& image, Fit fit, int width, int height) {
    LinearImage out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, LinearRgb{});
    auto source = [&image](int x, int y) {
        const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
        return LinearRgb{LinearOfByte(p[0]), LinearOfByte(p[1]), LinearOfByte(p[2])};
    };
    if (image.width == width && image.height == height) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.at(x, y) = source(x, y);
        return out;
    }
    // In screen units (the screen 4 wide, 3 tall): the picture's shape, and where it goes.
    const double screenAspect = 4.0 / 3.0;
    const double pictureAspect = static_cast<double>(image.width) / image.height;
    double srcX0 = 0, srcX1 = image.width, srcY0 = 0, srcY1 = image.height;
    int outX0 = 0, outX1 = width, outY0 = 0, outY1 = height;
    if (fit == Fit::kContain) {
        if (pictureAspect > screenAspect) {
            const int rows = std::max(1, static_cast<int>(std::lround(height * screenAspect / pictureAspect)));
            outY0 = (height - rows) / 2;
            outY1 = outY0 + rows;
        } else {
            const int columns = std::max(1, static_cast<int>(std::lround(width * pictureAspect / screenAspect)));
            outX0 = (width - columns) / 2;
            outX1 = outX0 + columns;
        }
    } else if (fit == Fit::kCover) {
        if (pictureAspect > screenAspect) {
            const double kept = image.height * screenAspect;
            srcX0 = (image.width - kept) / 2;
            srcX1 = srcX0 + kept;
        } else {
            const double kept = image.width / screenAspect;
            srcY0 = (image.height - kept) / 2;
            srcY1 = srcY0 + kept;
        }
    }
    const Taps across = MakeTaps(outX1 - outX0, srcX0, srcX1, image.width);
    const Taps down = MakeTaps(outY1 - outY0, srcY0, srcY1, image.height);
    // Across first, for the source rows the downward taps reach.
    const int rowLo = down.first.front();
    const int rowHi = down.first.back() + static_cast<int>(down.weights.back().size()) - 1;
    const int columns = outX1 - outX0;
    std::vector<LinearRgb> rows(static_cast<size_t>(rowHi - rowLo + 1) * columns);
    std::vector<LinearRgb> line(image.width);
    for (int y = rowLo; y <= rowHi; ++y) {
        for (int x = 0; x < image.width; ++x) line[x] = source(x, y);
        for (int o = 0; o < columns; ++o) {
            LinearRgb sum;
            const std::vector<float>& w = across.weights[o];
            for (size_t k = 0; k < w.size(); ++k) {
                const LinearRgb& s = line[across.first[o] + k];
                sum.r += w[k] * s.r;
                sum.g += w[k] * s.g;
                sum.b += w[k] * s.b;
            }
            rows[static_cast<size_t>(y - rowLo) * columns + o] = sum;
        }
    }
    auto clip = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    for (int o = 0; o < outY1 - outY0; ++o) {
        const std::vector<float>& w = down.weights[o];
        for (int x = 0; x < columns; ++x) {
            LinearRgb sum;
            for (size_t k = 0; k < w.size(); ++k) {
                const LinearRgb& s = rows[static_cast<size_t>(down.first[o] + k - rowLo) * columns + x];
                sum.r += w[k] * s.r;
                sum.g += w[k] * s.g;
                sum.b += w[k] * s.b;
            }
            out.at(outX0 + x, outY0 + o) = {clip(sum.r), clip(sum.g), clip(sum.b)};
        }
    }
    return out;
}
