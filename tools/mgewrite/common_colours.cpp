// common_colours.cpp — snap every pixel to the nearest candidate, keep the most common, map again.
#include "tools/mgewrite/common_colours.h"

#include <algorithm>
#include <numeric>

#include "tools/mgewrite/dither.h"

// Counts how many pixels each candidate is nearest to, then redraws the picture with only the most
// used ones.
LinearImage CommonColoursPicture(const LinearImage& image, const std::vector<LinearRgb>& candidates, int count) {
    const std::vector<uint8_t> snapped = DitherToColours(image, candidates, Dither::kNone);
    std::vector<size_t> uses(candidates.size(), 0);
    for (uint8_t c : snapped) ++uses[c];
    std::vector<size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so equally used candidates keep their given order: uses {2, 5, 0, 5} with count 2
    // keeps candidates 1 and 3.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return uses[a] > uses[b]; });
    std::vector<LinearRgb> kept;
    // Stops at the first unused candidate, so fewer than `count` may be kept.
    for (size_t k = 0; k < order.size() && static_cast<int>(kept.size()) < count && uses[order[k]] > 0; ++k) {
        kept.push_back(candidates[order[k]]);
    }
    return ShowIndices(image.width, image.height, DitherToColours(image, kept, Dither::kNone), kept);
}
