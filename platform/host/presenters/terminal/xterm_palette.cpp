// xterm_palette.cpp — the cube and grey ramp of a 256-colour terminal and the perceptually nearest of them, remembered per colour.
#include "platform/host/presenters/terminal/xterm_palette.h"

#include <array>

#include "platform/host/colour/colour_space.h"

namespace {

constexpr int kFirst = 16;   // the cube's first index
constexpr int kCount = 240;  // the cube's 216 and the 24 greys

const std::array<Oklab, kCount>& PaletteOkLab() {
    static const std::array<Oklab, kCount> palette = [] {
        std::array<Oklab, kCount> colours{};
        for (int i = 0; i < kCount; ++i) colours[i] = OklabOfRgb(XtermColourRgb(kFirst + i));
        return colours;
    }();
    return palette;
}

uint8_t Search(uint32_t rgb) {
    const Oklab wanted = OklabOfRgb(rgb);
    const std::array<Oklab, kCount>& palette = PaletteOkLab();
    int best = 0;
    float bestDistance = Distance2(wanted, palette[0]);
    for (int i = 1; i < kCount; ++i) {
        const float distance = Distance2(wanted, palette[i]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(kFirst + best);
}

// The colours looked up lately, by a hash of the colour: a picture has few colours, and the
// means of its neighbouring pixels few more, so a search of all 240 is seldom repeated.
struct Remembered {
    uint32_t key = 0;  // the colour with bit 24 set; 0 when the entry is empty
    uint8_t index = 0;
};
constexpr uint32_t kEntries = 4096;
std::array<Remembered, kEntries> remembered;

}  // namespace

uint32_t XtermColourRgb(int index) {
    if (index >= 232 && index <= 255) {
        const uint32_t level = 8 + 10 * static_cast<uint32_t>(index - 232);
        return level << 16 | level << 8 | level;
    }
    if (index < kFirst || index > 231) return 0;
    static constexpr uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
    const int cube = index - kFirst;
    return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

uint8_t NearestXtermColour(uint32_t rgb) {
    rgb &= 0xFFFFFF;
    const uint32_t key = rgb | 1u << 24;
    Remembered& entry = remembered[(rgb * 2654435761u) >> 20 & (kEntries - 1)];
    if (entry.key != key) {
        entry.key = key;
        entry.index = Search(rgb);
    }
    return entry.index;
}
