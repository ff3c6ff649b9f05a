// dither.cpp — nearest colour, Knoll's pattern dithering and serpentine Floyd-Steinberg in OKLab.
#include "tools/mgewrite/dither.h"

#include <algorithm>
#include <array>

namespace {

struct Colours {
    std::vector<LinearRgb> linear;
    std::vector<Oklab> lab;
    std::vector<float> luma;  // for ordering a plan from dark to light

    explicit Colours(const std::vector<LinearRgb>& colours) : linear(colours) {
        for (const LinearRgb& c : colours) {
            lab.push_back(OklabOfLinear(c));
            luma.push_back(0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
        }
    }

    uint8_t Nearest(const Oklab& wanted) const {
        int best = 0;
        float bestDistance = Distance2(wanted, lab[0]);
        for (size_t k = 1; k < lab.size(); ++k) {
            const float d = Distance2(wanted, lab[k]);
            if (d < bestDistance) bestDistance = d, best = static_cast<int>(k);
        }
        return static_cast<uint8_t>(best);
    }
};

std::vector<uint8_t> Nearest(const std::vector<Oklab>& lab, const Colours& colours) {
    std::vector<uint8_t> indices(lab.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = colours.Nearest(lab[i]);
    return indices;
}

// Knoll's pattern dithering: for each pixel a plan of 16 colours whose mean tends to the pixel (each
// chosen for the pixel plus the error the plan has made so far, in linear light), sorted dark to
// light; the 4 x 4 Bayer threshold of the pixel's place picks one.
std::vector<uint8_t> Ordered(const LinearImage& image, const Colours& colours) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> indices(image.pixels.size());
    std::array<uint8_t, 16> plan;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const LinearRgb& pixel = image.at(x, y);
            LinearRgb error;
            for (int k = 0; k < 16; ++k) {
                const LinearRgb attempt{pixel.r + error.r, pixel.g + error.g, pixel.b + error.b};
                const uint8_t chosen = colours.Nearest(OklabOfLinear(attempt));
                plan[k] = chosen;
                error.r += pixel.r - colours.linear[chosen].r;
                error.g += pixel.g - colours.linear[chosen].g;
                error.b += pixel.b - colours.linear[chosen].b;
            }
            std::sort(plan.begin(), plan.end(),
                      [&](uint8_t a, uint8_t b) { return colours.luma[a] < colours.luma[b]; });
            indices[static_cast<size_t>(y) * image.width + x] = plan[kBayer[y & 3][x & 3]];
        }
    }
    return indices;
}

// Floyd-Steinberg with the error carried in OKLab, each row in the direction opposite to the one
// before. The wanted colour is kept within the colours' own range, so the error cannot run away
// where the picture lies outside what the colours can mix.
std::vector<uint8_t> Diffusion(const LinearImage& image, const std::vector<Oklab>& lab, const Colours& colours) {
    const int w = image.width, h = image.height;
    Oklab lo = colours.lab[0], hi = colours.lab[0];
    for (const Oklab& c : colours.lab) {
        lo = {std::min(lo.L, c.L), std::min(lo.a, c.a), std::min(lo.b, c.b)};
        hi = {std::max(hi.L, c.L), std::max(hi.a, c.a), std::max(hi.b, c.b)};
    }
    std::vector<uint8_t> indices(image.pixels.size());
    std::vector<Oklab> here(w + 2), below(w + 2);  // error for this row and the next, one spare each side
    for (int y = 0; y < h; ++y) {
        const bool forward = (y % 2) == 0;
        std::fill(below.begin(), below.end(), Oklab{});
        for (int step = 0; step < w; ++step) {
            const int x = forward ? step : w - 1 - step;
            const int ahead = forward ? 1 : -1;
            const Oklab& pixel = lab[static_cast<size_t>(y) * w + x];
            const Oklab& carried = here[x + 1];
            const Oklab wanted{std::clamp(pixel.L + carried.L, lo.L, hi.L), std::clamp(pixel.a + carried.a, lo.a, hi.a),
                               std::clamp(pixel.b + carried.b, lo.b, hi.b)};
            const uint8_t chosen = colours.Nearest(wanted);
            indices[static_cast<size_t>(y) * w + x] = chosen;
            const Oklab e{wanted.L - colours.lab[chosen].L, wanted.a - colours.lab[chosen].a,
                          wanted.b - colours.lab[chosen].b};
            auto add = [&e](Oklab& into, float share) {
                into.L += e.L * share;
                into.a += e.a * share;
                into.b += e.b * share;
            };
            add(here[x + 1 + ahead], 7.0f / 16);
            add(below[x + 1 - ahead], 3.0f / 16);
            add(below[x + 1], 5.0f / 16);
            add(below[x + 1 + ahead], 1.0f / 16);
        }
        std::swap(here, below);
    }
    return indices;
}

}  // namespace

std::vector<Oklab> OklabPixels(const LinearImage& image) {
    std::vector<Oklab> lab(image.pixels.size());
    for (size_t i = 0; i < lab.size(); ++i) lab[i] = OklabOfLinear(image.pixels[i]);
    return lab;
}

std::vector<uint8_t> DitherToColours(const LinearImage& image, const std::vector<Oklab>& lab,
                                     const std::vector<LinearRgb>& colourList, Dither dither) {
    const Colours colours(colourList);
    switch (dither) {
        case Dither::kOrdered: return Ordered(image, colours);
        case Dither::kDiffusion: return Diffusion(image, lab, colours);
        case Dither::kNone: break;
    }
    return Nearest(lab, colours);
}

std::vector<uint8_t> DitherToColours(const LinearImage& image, const std::vector<LinearRgb>& colours, Dither dither) {
    return DitherToColours(image, OklabPixels(image), colours, dither);
}

LinearImage ShowIndices(int width, int height, const std::vector<uint8_t>& indices,
                        const std::vector<LinearRgb>& colours) {
    LinearImage shown;
    shown.width = width;
    shown.height = height;
    shown.pixels.resize(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) shown.pixels[i] = colours[indices[i]];
    return shown;
}
