// tandy_adapter.cpp — geometry, pixel packing, power-on state and colours of the emulated Tandy 1000 adapter.
#include "tandy/tandy_adapter.h"

namespace {

// Mode 10 is the PCjr/Tandy 640 x 200 four-colour mode: each pair of bytes holds eight pixels,
// the even byte carrying bit 0 of each pixel's colour and the odd byte bit 1, the leftmost pixel
// in bit 7 of both. Modes 8 and 9 hold two pixels a byte, the left one in the high nibble.
constexpr GraphicsModeGeometry kGraphicsModes[] = {
    {8, 160, 200, 0x0F, 2, 80, 20, PixelPacking::kNibbles},
    {9, 320, 200, 0x0F, 4, 160, 40, PixelPacking::kNibbles},
    {10, 640, 200, 0x03, 4, 160, 80, PixelPacking::kPlanePairs},
};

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
    for (int i = 0; i < 16; ++i) adapter.palette[i] = static_cast<uint8_t>(i);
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

void ResetTandyAdapter(TandyAdapter& adapter) { EnterAdapterMode(adapter, 3, false); }

int PixelByteOffset(const GraphicsModeGeometry& geometry, int x, int y) {
    const int line = y / geometry.banks;
    const int bank = y % geometry.banks;
    const int byteInLine = geometry.packing == PixelPacking::kNibbles ? x / 2 : (x / 8) * 2;
    return bank * kAdapterBankSize + line * geometry.bytesPerLine + byteInLine;
}

uint8_t ReadAdapterPixel(const TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int x, int y) {
    const int offset = PixelByteOffset(geometry, x, y);
    if (geometry.packing == PixelPacking::kNibbles) {
        const uint8_t byte = adapter.memory[offset];
        return (x & 1) == 0 ? byte >> 4 : byte & 0x0F;
    }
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
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
    for (int plane = 0; plane < 2; ++plane) {
        uint8_t& byte = adapter.memory[offset + plane];
        byte = ((colour >> plane) & 1) != 0 ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
    }
}

uint32_t TandyColourRgb(uint8_t colour) { return kTandyColours[colour & 0x0F]; }
