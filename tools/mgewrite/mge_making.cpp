// mge_making.cpp — candidates of the screen made for, the exact-colours path, fit, palette choice, dither, encoding.
#include "tools/mgewrite/mge_making.h"

#include <algorithm>
#include <map>

#include "showing/monitor_colours.h"
#include "tandy/tandy_adapter.h"
#include "tools/mgewrite/mge_layout.h"
#include "tools/mgewrite/palette_bytes.h"
#include "tools/mgewrite/palette_choice.h"

namespace {

// The colours a picture can use: each with the palette byte that shows it.
struct Candidates {
    std::vector<uint32_t> rgb;
    std::vector<uint8_t> paletteByte;
};

Candidates MonitorCandidates(bool composite) {
    Candidates c;
    for (int byte = 0; byte < 64; ++byte) {
        const uint32_t colour =
            MonitorColour(composite ? Monitor::kComposite : Monitor::kRgb, static_cast<uint8_t>(byte));
        if (std::find(c.rgb.begin(), c.rgb.end(), colour) != c.rgb.end()) continue;  // the composite set's two whites
        c.rgb.push_back(colour);
        c.paletteByte.push_back(static_cast<uint8_t>(byte));
    }
    return c;
}

// The Tandy's 16 colours, each with the palette byte the viewer's table turns into it whose
// colour on the picture's own monitor is nearest (so the native look is as near as it can be).
Candidates TandyCandidates(bool composite) {
    Candidates c;
    const uint8_t paletteType = composite ? 1 : 0;
    for (int colour = 0; colour < 16; ++colour) {
        const Oklab wanted = OklabOfLinear(LinearOfRgb(TandyColourRgb(static_cast<uint8_t>(colour))));
        int best = -1;
        float bestDistance = 0;
        for (int byte = 0; byte < 64; ++byte) {
            if (ColourOfPaletteByte(paletteType, static_cast<uint8_t>(byte)) != colour) continue;
            const uint32_t shown =
                MonitorColour(composite ? Monitor::kComposite : Monitor::kRgb, static_cast<uint8_t>(byte));
            const float d = Distance2(wanted, OklabOfLinear(LinearOfRgb(shown)));
            if (best < 0 || d < bestDistance) best = byte, bestDistance = d;
        }
        c.rgb.push_back(TandyColourRgb(static_cast<uint8_t>(colour)));
        c.paletteByte.push_back(static_cast<uint8_t>(best));
    }
    return c;
}

// When every pixel of a picture already on the screen's grid is one of the candidates and there
// are at most `count` of them: those candidates and each pixel's index among them.
bool ExactColours(const RgbImage& image, int width, int height, const Candidates& candidates, int count,
                  std::vector<int>& chosen, std::vector<uint8_t>& indices) {
    if (image.width != width || image.height != height) return false;
    std::map<uint32_t, int> slot;
    indices.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint32_t rgb = uint32_t{image.rgb[3 * i]} << 16 | uint32_t{image.rgb[3 * i + 1]} << 8 |
                             image.rgb[3 * i + 2];
        auto found = slot.find(rgb);
        if (found == slot.end()) {
            const auto candidate = std::find(candidates.rgb.begin(), candidates.rgb.end(), rgb);
            if (candidate == candidates.rgb.end() || static_cast<int>(slot.size()) == count) return false;
            found = slot.emplace(rgb, static_cast<int>(slot.size())).first;
            chosen.push_back(static_cast<int>(candidate - candidates.rgb.begin()));
        }
        indices[i] = static_cast<uint8_t>(found->second);
    }
    return true;
}

}  // namespace

std::string TitleOfFileName(std::string_view fileName) {
    // The name without its last extension; a name that starts with its only dot (and "..") keeps it.
    const size_t dot = fileName.rfind('.');
    const std::string_view stem =
        fileName == ".." || dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string title;
    for (char c : stem) {
        if (c >= 0x20 && c < 0x7F && title.size() < 32) title += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return title;
}

std::vector<uint8_t> MakeMge(const RgbImage& image, const MakingChoices& choices, std::string_view title) {
    const int width = choices.forTandy ? 160 : 320, height = 200;
    const Candidates candidates = choices.forTandy ? TandyCandidates(choices.composite)
                                                   : MonitorCandidates(choices.composite);
    std::vector<int> chosen;
    std::vector<uint8_t> indices;
    if (!ExactColours(image, width, height, candidates, choices.colours, chosen, indices)) {
        chosen.clear();
        // A picture of either screen grid is a whole 4:3 screen already.
        const bool screenGrid = (image.width == 320 || image.width == 160) && image.height == 200;
        const LinearImage fitted = FitToScreen(image, screenGrid ? Fit::kStretch : choices.fit, width, height);
        std::vector<LinearRgb> linear;
        for (uint32_t rgb : candidates.rgb) linear.push_back(LinearOfRgb(rgb));
        chosen = ChoosePalette(fitted, linear, choices.colours, choices.dither);
        // Registers from dark to light.
        std::sort(chosen.begin(), chosen.end(),
                  [&](int a, int b) { return OklabOfLinear(linear[a]).L < OklabOfLinear(linear[b]).L; });
        std::vector<LinearRgb> colours;
        for (int c : chosen) colours.push_back(linear[c]);
        indices = DitherToColours(fitted, colours, choices.dither);
    }
    MgeDescription mge;
    mge.paletteType = choices.composite ? 1 : 0;
    for (int r = 0; r < kPaletteBytes; ++r) {
        mge.palette[r] = candidates.paletteByte[chosen[r < static_cast<int>(chosen.size()) ? r : 0]];
    }
    std::copy(title.begin(), title.begin() + std::min(title.size(), mge.title.size()), mge.title.begin());
    IndexImage values;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * width;
            values.at(x, y) = choices.forTandy
                                  ? static_cast<uint8_t>(indices[at + x] * 0x11)
                                  : static_cast<uint8_t>(indices[at + 2 * x] << 4 | indices[at + 2 * x + 1]);
        }
    }
    mge.pairs = EncodeRunLength(values);
    return LayOutMge(mge);
}
