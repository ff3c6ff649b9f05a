// area_average.cpp — resampling by covered area, one axis's spans at a time, and the nearest of 16 colours.
#include "platform/host/presenters/terminal/area_average.h"

#include <algorithm>

#include "platform/host/presenters/display_fit.h"

namespace {

// The source pixels that one output pixel takes along an axis, each with its weight; the weights
// of one output pixel add up to `total`.
struct AxisSpan {
    int first = 0;
    std::vector<int64_t> weights;
};

struct Axis {
    std::vector<AxisSpan> spans;
    int64_t total = 1;
};

// Shrinking: output pixel i covers [i * from, (i + 1) * from) and source pixel j covers
// [j * to, (j + 1) * to) on a line of from * to units; the overlap is the weight.
Axis MakeAxis(int from, int to) {
    Axis axis;
    axis.spans.resize(static_cast<size_t>(to));
    if (to >= from) {
        for (int i = 0; i < to; ++i) {
            axis.spans[i].first = NearestSource(i, to, from);
            axis.spans[i].weights = {1};
        }
        return axis;
    }
    axis.total = from;
    for (int i = 0; i < to; ++i) {
        const int64_t begin = static_cast<int64_t>(i) * from;
        const int64_t end = begin + from;
        AxisSpan& span = axis.spans[i];
        span.first = static_cast<int>(begin / to);
        for (int j = span.first; static_cast<int64_t>(j) * to < end; ++j) {
            const int64_t low = std::max(begin, static_cast<int64_t>(j) * to);
            const int64_t high = std::min(end, static_cast<int64_t>(j + 1) * to);
            span.weights.push_back(high - low);
        }
    }
    return axis;
}

}  // namespace

void ResampleByArea(const RgbPicture& source, int width, int height, RgbPicture& out) {
    out.width = 0;
    out.height = 0;
    out.rgb.clear();
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return;
    const Axis across = MakeAxis(source.width, width);
    const Axis down = MakeAxis(source.height, height);
    const int64_t total = across.total * down.total;
    out.width = width;
    out.height = height;
    out.rgb.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const AxisSpan& rows = down.spans[y];
        for (int x = 0; x < width; ++x) {
            const AxisSpan& columns = across.spans[x];
            int64_t sum[3] = {0, 0, 0};
            for (size_t r = 0; r < rows.weights.size(); ++r) {
                for (size_t c = 0; c < columns.weights.size(); ++c) {
                    const int64_t weight = rows.weights[r] * columns.weights[c];
                    const uint32_t pixel =
                        source.At(columns.first + static_cast<int>(c), rows.first + static_cast<int>(r));
                    sum[0] += weight * (pixel >> 16 & 0xFF);
                    sum[1] += weight * (pixel >> 8 & 0xFF);
                    sum[2] += weight * (pixel & 0xFF);
                }
            }
            uint32_t value = 0;
            for (const int64_t channel : sum) value = value << 8 | static_cast<uint32_t>((channel + total / 2) / total);
            out.rgb[static_cast<size_t>(y) * width + x] = value;
        }
    }
}

uint8_t NearestOfSixteen(uint32_t rgb, const std::array<uint32_t, 16>& colours) {
    uint8_t best = 0;
    int64_t bestDistance = -1;
    for (int k = 0; k < 16; ++k) {
        int64_t distance = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int64_t d = static_cast<int64_t>(rgb >> shift & 0xFF) -
                              static_cast<int64_t>(colours[k] >> shift & 0xFF);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<uint8_t>(k);
        }
    }
    return best;
}
