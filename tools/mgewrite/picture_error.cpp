// picture_error.cpp — a separable Gaussian blur in linear light, then the mean OKLab distance.
#include "tools/mgewrite/picture_error.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<float> Kernel(double sigma) {
    const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    std::vector<float> k(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += k[i + radius] = static_cast<float>(std::exp(-0.5 * i * i / (sigma * sigma)));
    for (float& v : k) v = static_cast<float>(v / sum);
    return k;
}

}  // namespace

std::vector<Oklab> BlurredOklab(const LinearImage& image) {
    const int w = image.width, h = image.height;
    // A row is one unit; a column is as wide as the 4:3 screen makes it.
    const double columnWidth = (4.0 / 3.0) / (static_cast<double>(w) / h);
    const std::vector<float> down = Kernel(1.0), across = Kernel(1.0 / columnWidth);
    const int rd = static_cast<int>(down.size() / 2), ra = static_cast<int>(across.size() / 2);
    std::vector<LinearRgb> middle(image.pixels.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            LinearRgb sum;
            for (int k = -ra; k <= ra; ++k) {
                const LinearRgb& p = image.at(std::clamp(x + k, 0, w - 1), y);
                const float weight = across[k + ra];
                sum.r += weight * p.r, sum.g += weight * p.g, sum.b += weight * p.b;
            }
            middle[static_cast<size_t>(y) * w + x] = sum;
        }
    }
    std::vector<Oklab> out(image.pixels.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            LinearRgb sum;
            for (int k = -rd; k <= rd; ++k) {
                const LinearRgb& p = middle[static_cast<size_t>(std::clamp(y + k, 0, h - 1)) * w + x];
                const float weight = down[k + rd];
                sum.r += weight * p.r, sum.g += weight * p.g, sum.b += weight * p.b;
            }
            out[static_cast<size_t>(y) * w + x] = OklabOfLinear(sum);
        }
    }
    return out;
}

double MeanDistance(const std::vector<Oklab>& x, const std::vector<Oklab>& y) {
    double sum = 0;
    for (size_t i = 0; i < x.size(); ++i) sum += std::sqrt(Distance2(x[i], y[i]));
    return x.empty() ? 0.0 : 100.0 * sum / x.size();
}

double BlurredError(const LinearImage& wanted, const LinearImage& made) {
    return MeanDistance(BlurredOklab(wanted), BlurredOklab(made));
}
