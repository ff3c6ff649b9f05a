// tandy_adapter.cpp — geometry, power-on state and colours of the emulated Tandy 1000 adapter (its pixel packing is inline in the header).
#include "tandy/tandy_adapter.h"

namespace {

// Mode 10 is the PCjr/Tandy 640 x 200 four-colour mode: each pair of bytes holds eight pixels,
// the even byte carrying bit 0 of each pixel's colour and the odd byte bit 1, the leftmost pixel
// in bit 7 of both. Modes 8 and 9 hold two pixels a byte, the left one in the high nibble. Modes 4
// to 6 are the CGA's: 80 bytes a pixel row in two row banks, four pixels a byte (4 and 5, which
// differ only in the colour burst) or eight (6), the leftmost in the high bits.
constexpr GraphicsModeGeometry kGraphicsModes[] = {
    {4, 320, 200, 0x03, 2, 80, 40, PixelPacking::kTwoBits},
    {5, 320, 200, 0x03, 2, 80, 40, PixelPacking::kTwoBits},
    {6, 640, 200, 0x01, 2, 80, 80, PixelPacking::kOneBit},
    kMode8Geometry,
    {9, 320, 200, 0x0F, 4, 160, 40, PixelPacking::kNibbles},
    {10, 640, 200, 0x03, 4, 160, 80, PixelPacking::kPlanePairs},
};

constexpr bool EveryModeFits() {
    for (const GraphicsModeGeometry& geometry : kGraphicsModes) {
        if (geometry.width > kWidestModeWidth || geometry.height > kTallestModeHeight) return false;
    }
    return true;
}
static_assert(EveryModeFits(), "kWidestModeWidth and kTallestModeHeight bound every graphics mode");

// Every mode has two or four row banks, which PixelByteOffset divides by with a shift.
constexpr bool EveryModeHasTwoOrFourBanks() {
    for (const GraphicsModeGeometry& geometry : kGraphicsModes) {
        if (geometry.banks != 2 && geometry.banks != 4) return false;
    }
    return true;
}
static_assert(EveryModeHasTwoOrFourBanks(), "PixelByteOffset knows two and four row banks");

// Where each mode number below kModeSlots stands in kGraphicsModes (-1: not a graphics mode), so
// that a pixel call finds its geometry without a search.
constexpr int kModeSlots = 16;
constexpr std::array<int8_t, kModeSlots> ModeSlots() {
    std::array<int8_t, kModeSlots> slots{};
    for (int8_t& slot : slots) slot = -1;
    for (int i = 0; i < static_cast<int>(sizeof kGraphicsModes / sizeof kGraphicsModes[0]); ++i) {
        slots[kGraphicsModes[i].mode] = static_cast<int8_t>(i);
    }
    return slots;
}
constexpr std::array<int8_t, kModeSlots> kModeSlot = ModeSlots();

constexpr uint32_t kTandyColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

const GraphicsModeGeometry* FindGraphicsMode(uint8_t mode) {
    if (mode >= kModeSlots || kModeSlot[mode] < 0) return nullptr;
    return &kGraphicsModes[kModeSlot[mode]];
}

int TextModeColumns(uint8_t mode) {
    switch (mode) {
        case 0:
        case 1: return 40;
        case 2:
        case 3:
        case 7: return 80;
        default: return 0;
    }
}

bool EnterAdapterMode(TandyAdapter& adapter, uint8_t mode, bool keepMemory) {
    const bool graphics = FindGraphicsMode(mode) != nullptr;
    if (!graphics && TextModeColumns(mode) == 0) return false;
    adapter.mode = mode;
    adapter.palette = ModePalette(mode);
    adapter.border = 0;
    adapter.cursorRow = 0;
    adapter.cursorColumn = 0;
    if (!keepMemory) {
        for (int i = 0; i < kAdapterMemorySize; i += 2) {
            adapter.memory[i] = graphics ? 0 : 0x20;
            adapter.memory[i + 1] = graphics ? 0 : 0x07;
        }
    }
    return true;
}

std::array<uint8_t, 16> ModePalette(uint8_t mode) {
    std::array<uint8_t, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[i] = static_cast<uint8_t>(i);
    if (mode == 4) palette = {0, 11, 13, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    if (mode == 5) palette = {0, 11, 12, 15, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    if (mode == 6) palette[1] = 15;
    return palette;
}

void ResetTandyAdapter(TandyAdapter& adapter) { EnterAdapterMode(adapter, 3, false); }

uint32_t TandyColourRgb(uint8_t colour) { return kTandyColours[colour & 0x0F]; }

const std::array<uint32_t, 16>& TandyColours() {
    static const std::array<uint32_t, 16> colours = [] {
        std::array<uint32_t, 16> all{};
        for (int k = 0; k < 16; ++k) all[k] = kTandyColours[k];
        return all;
    }();
    return colours;
}
