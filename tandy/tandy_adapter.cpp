// tandy_adapter.cpp — geometry, pixel packing, power-on state and colours of the emulated Tandy 1000 adapter.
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
    {8, 160, 200, 0x0F, 2, 80, 20, PixelPacking::kNibbles},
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

constexpr uint32_t kTandyColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

const GraphicsModeGeometry* FindGraphicsMode(uint8_t mode) {
    for (const GraphicsModeGeometry& geometry : kGraphicsModes) {
        if (geometry.mode == mode) return &geometry;
    }
    return nullptr;
}

int TextModeColumns(uint8_t mode) {
    switch (mode) {
        case 0:
        case 1:
            return 40;
        case 2:
        case 3:
        case 7:
            return 80;
        default:
            return 0;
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

int PixelByteOffset(const GraphicsModeGeometry& geometry, int x, int y) {
    const int line = y / geometry.banks;
    const int bank = y % geometry.banks;
    int byteInLine = 0;
    switch (geometry.packing) {
        case PixelPacking::kNibbles:
            byteInLine = x / 2;
            break;
        case PixelPacking::kPlanePairs:
            byteInLine = (x / 8) * 2;
            break;
        case PixelPacking::kTwoBits:
            byteInLine = x / 4;
            break;
        case PixelPacking::kOneBit:
            byteInLine = x / 8;
            break;
    }
    return bank * kAdapterBankSize + line * geometry.bytesPerLine + byteInLine;
}

uint8_t ReadAdapterPixel(const TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int x, int y) {
    const int offset = PixelByteOffset(geometry, x, y);
    if (geometry.packing == PixelPacking::kNibbles) {
        const uint8_t byte = adapter.memory[offset];
        return (x & 1) == 0 ? byte >> 4 : byte & 0x0F;
    }
    if (geometry.packing == PixelPacking::kTwoBits) return (adapter.memory[offset] >> (6 - 2 * (x & 3))) & 0x03;
    if (geometry.packing == PixelPacking::kOneBit) return (adapter.memory[offset] >> (7 - (x & 7))) & 0x01;
    const int bit = 7 - (x & 7);
    const int low = (adapter.memory[offset] >> bit) & 1;
    const int high = (adapter.memory[offset + 1] >> bit) & 1;
    return static_cast<uint8_t>(low | (high << 1));
}

void WriteAdapterPixel(TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int x, int y, uint8_t colour) {
    const int offset = PixelByteOffset(geometry, x, y);
    colour &= geometry.colourMask;
    if (geometry.packing == PixelPacking::kNibbles) {
        uint8_t& byte = adapter.memory[offset];
        byte = (x & 1) == 0 ? static_cast<uint8_t>((byte & 0x0F) | (colour << 4))
                            : static_cast<uint8_t>((byte & 0xF0) | colour);
        return;
    }
    if (geometry.packing == PixelPacking::kTwoBits || geometry.packing == PixelPacking::kOneBit) {
        const int bits = geometry.packing == PixelPacking::kTwoBits ? 2 : 1;
        const int shift = 8 - bits * (1 + x % (8 / bits));
        const uint8_t mask = static_cast<uint8_t>(geometry.colourMask << shift);
        uint8_t& byte = adapter.memory[offset];
        byte = static_cast<uint8_t>((byte & ~mask) | (colour << shift));
        return;
    }
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int plane = 0; plane < 2; ++plane) {
        uint8_t& byte = adapter.memory[offset + plane];
        byte = ((colour >> plane) & 1) != 0 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }
}

uint32_t TandyColourRgb(uint8_t colour) { return kTandyColours[colour & 0x0F]; }

const std::array<uint32_t, 16>& TandyColours() {
    static const std::array<uint32_t, 16> colours = [] {
        std::array<uint32_t, 16> all{};
        for (int k = 0; k < 16; ++k) all[k] = kTandyColours[k];
        return all;
    }();
    return colours;
}
