// palette_choice.cpp — greedy start, then swaps judged by the error after dithering.
#include "tools/mgewrite/palette_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/mgewrite/picture_error.h"

namespace {

// The picture at half size (2 x 2 pixels averaged in linear light), where the choice is judged.
LinearImage Halved(const LinearImage& image) {
    LinearImage half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.pixels.resize(static_cast<size_t>(half.width) * half.height);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            LinearRgb sum;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = 2 * x + dx, sy = 2 * y + dy;
                    if (sx >= image.width || sy >= image.height) continue;
                    const LinearRgb& p = image.at(sx, sy);
                    sum.r += p.r, sum.g += p.g, sum.b += p.b;
                    ++n;
                }
            }
            half.at(x, y) = {sum.r / n, sum.g / n, sum.b / n};
        }
    }
    return half;
}

// Greedy: each next colour the one that most lowers the sum of every pixel's distance to its nearest chosen colour.
std::vector<int> GreedyStart(const LinearImage& image, const std::vector<LinearRgb>& candidates, int count) {
    std::vector<Oklab> pixels, lab;
    for (const LinearRgb& p : image.pixels) pixels.push_back(OklabOfLinear(p));
    for (const LinearRgb& c : candidates) lab.push_back(OklabOfLinear(c));
    std::vector<float> best(pixels.size(), std::numeric_limits<float>::max());
    std::vector<int> chosen;
    std::vector<bool> taken(candidates.size(), false);
    while (static_cast<int>(chosen.size()) < count && chosen.size() < candidates.size()) {
        int pick = -1;
        double pickCost = std::numeric_limits<double>::max();
        for (size_t c = 0; c < candidates.size(); ++c) {
            if (taken[c]) continue;
            double cost = 0;
            for (size_t i = 0; i < pixels.size(); ++i)
                cost += std::min(best[i], std::sqrt(Distance2(pixels[i], lab[c])));
            if (cost < pickCost) pickCost = cost, pick = static_cast<int>(c);
        }
        taken[pick] = true;
        chosen.push_back(pick);
        for (size_t i = 0; i < pixels.size(); ++i)
            best[i] = std::min(best[i], std::sqrt(Distance2(pixels[i], lab[pick])));
    }
    return chosen;
}

}  // namespace

std::vector<int> ChoosePalette(const LinearImage& image, const std::vector<LinearRgb>& candidates, int count,
                               Dither dither) {
    const LinearImage half = Halved(image);
    std::vector<int> chosen = GreedyStart(half, candidates, count);
    if (static_cast<size_t>(count) >= candidates.size()) return chosen;
    // Ordered dithering mixes colours as diffusion does: its palette is judged by diffusion, which is cheaper.
    const Dither judged = dither == Dither::kNone ? Dither::kNone : Dither::kDiffusion;
    const std::vector<Oklab> wanted = BlurredOklab(half);
    const std::vector<Oklab> lab = OklabPixels(half);
    auto error = [&](const std::vector<int>& palette) {
        std::vector<LinearRgb> colours;
        for (int c : palette) colours.push_back(candidates[c]);
        const std::vector<uint8_t> indices = DitherToColours(half, lab, colours, judged);
        return MeanDistance(wanted, BlurredOklab(ShowIndices(half.width, half.height, indices, colours)));
    };
    // A slot's colour is tried against the candidates nearest to it: a far one is rarely better
    // and costs as much to try.
    constexpr size_t kNeighbours = 20;
    std::vector<Oklab> candidateLab;
    for (const LinearRgb& c : candidates) candidateLab.push_back(OklabOfLinear(c));
    double current = error(chosen);
    if (current < 1e-6) return chosen;  // the picture is in these colours already
    for (int sweep = 0; sweep < 2; ++sweep) {
        bool improved = false;
        for (size_t slot = 0; slot < chosen.size(); ++slot) {
            std::vector<int> near;
            for (size_t c = 0; c < candidates.size(); ++c) {
                if (std::find(chosen.begin(), chosen.end(), static_cast<int>(c)) == chosen.end())
                    near.push_back(static_cast<int>(c));
            }
            const Oklab here = candidateLab[chosen[slot]];
            std::sort(near.begin(), near.end(), [&](int a, int b) {
                return Distance2(candidateLab[a], here) < Distance2(candidateLab[b], here);
            });
            if (near.size() > kNeighbours) near.resize(kNeighbours);
            for (int c : near) {
                std::vector<int> trial = chosen;
                trial[slot] = c;
                const double e = error(trial);
                if (e < current - 1e-9) current = e, chosen = trial, improved = true;
            }
        }
        if (!improved) break;
    }
    return chosen;
}
