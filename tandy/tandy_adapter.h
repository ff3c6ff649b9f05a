// tandy_adapter.h — the emulated Tandy 1000 video adapter: plain state that the BIOS writes and presenters read.
#pragma once

#include <array>
#include <cstdint>

// Size of display memory at B800:0000 and the distance between row banks.
constexpr int kAdapterMemorySize = 0x8000;
constexpr int kAdapterBankSize = 0x2000;

// Text cells are 8 x 8 pixels in every graphics mode.
constexpr int kGlyphHeight = 8;

// How a mode's pixels are packed into its bytes.
enum class PixelPacking : uint8_t {
    kNibbles,     // two pixels a byte, the left pixel in the high nibble (modes 8 and 9)
    kPlanePairs,  // eight pixels a byte pair: even byte the low bit plane, odd byte the high one,
                  // leftmost pixel in bit 7 (mode 10)
    kTwoBits,     // four pixels a byte, the leftmost in bits 7-6 (modes 4 and 5)
    kOneBit,      // eight pixels a byte, the leftmost in bit 7 (mode 6)
};

// Geometry of one graphics mode, as display memory lays it out.
struct GraphicsModeGeometry {
    uint8_t mode;
    int width;         // pixels across
    int height;        // pixels down
    int colourMask;    // 0x0F for 16 colours, 0x03 for 4, 0x01 for 2
    int banks;         // pixel row y is line y / banks of bank y % banks, banks 8 KB apart
    int bytesPerLine;  // bytes of one pixel row
    int textColumns;   // 8-pixel text cells across
    PixelPacking packing;
};

// Mode 8, the viewer's: 160 x 200 in 16 colours, two pixels a byte (the left one in the high
// nibble), two row banks of 80-byte lines. Its entry in the table of graphics modes, named here so
// that a fast path can lay its pixels out with constants.
constexpr GraphicsModeGeometry kMode8Geometry = {8, 160, 200, 0x0F, 2, 80, 20, PixelPacking::kNibbles};

// No graphics mode is wider or taller than this: a pixel at or beyond either is off the screen in
// every mode.
constexpr int kWidestModeWidth = 640;
constexpr int kTallestModeHeight = 200;

// The geometry of graphics mode 4, 5, 6, 8, 9 or 10; nullptr for any other mode (text modes included).
const GraphicsModeGeometry* FindGraphicsMode(uint8_t mode);

// Text columns of a text mode (40 for modes 0 and 1, 80 for 2, 3 and 7); 0 for any other mode.
int TextModeColumns(uint8_t mode);

// Text rows in every mode.
constexpr int kTextRows = 25;

struct TandyAdapter;

// What a watcher of an adapter is told (adapter_announcements.h); it reads the adapter's state itself.
using AdapterChangeCall = void (*)(const TandyAdapter& adapter);

// Who an adapter tells of its changes; nullptr for any tells nobody.
struct AdapterWatchers {
    AdapterChangeCall modeChanged = nullptr;
    AdapterChangeCall displayChanged = nullptr;
    AdapterChangeCall modeComing = nullptr;
};

// The adapter's whole state. Power-on: text mode 3, palette register i holds colour i, border 0,
// cursor at the top left, memory blank (character 20h, attribute 07h).
struct TandyAdapter {
    uint8_t mode = 3;                   // BIOS video mode (without the keep-memory bit)
    std::array<uint8_t, 16> palette{};  // palette register -> colour number 0..15
    uint8_t border = 0;                 // border (overscan) colour number 0..15
    uint8_t cursorRow = 0;              // cursor of page 0
    uint8_t cursorColumn = 0;
    std::array<uint8_t, kAdapterMemorySize> memory{};  // display memory at B800:0000
    AdapterWatchers watchers;                          // kept by a reset and a mode set
};

// The colour each palette register holds after a mode set: register i holds colour i, but in the
// CGA modes the colours of the CGA's own defaults: 4 gives cyan, magenta and white (light), 5 (no
// colour burst) cyan, red and white, 6 white on black.
std::array<uint8_t, 16> ModePalette(uint8_t mode);

// Puts `adapter` into its power-on state.
void ResetTandyAdapter(TandyAdapter& adapter);

// What a mode set does to `adapter`: the mode (graphics 4-6, 8-10 or text 0-3, 7) in force, the
// mode's own palette (ModePalette) and border 0 loaded, the cursor home, and unless `keepMemory` display memory
// cleared (to 0 in graphics modes, to blanks with attribute 07h in text modes). Returns false,
// changing nothing, for a mode the adapter does not have.
bool EnterAdapterMode(TandyAdapter& adapter, uint8_t mode, bool keepMemory);

// Offset in display memory of the byte (or, for plane pairs, the even byte of the pair) that holds
// pixel (x, y) of `geometry`; x and y must lie inside the mode's area.
inline int PixelByteOffset(const GraphicsModeGeometry& geometry, int x, int y) {
    // x and y are not negative, so shifts and masks divide them.
    const int bankShift = geometry.banks == 4 ? 2 : 1;
    const int line = y >> bankShift;
    const int bank = y & (geometry.banks - 1);
    int byteInLine = 0;
    switch (geometry.packing) {
        case PixelPacking::kNibbles: byteInLine = x >> 1; break;
        case PixelPacking::kPlanePairs: byteInLine = (x >> 3) * 2; break;
        case PixelPacking::kTwoBits: byteInLine = x >> 2; break;
        case PixelPacking::kOneBit: byteInLine = x >> 3; break;
    }
    return bank * kAdapterBankSize + line * geometry.bytesPerLine + byteInLine;
}

// The palette index of pixel (x, y); x and y must lie inside the mode's area.
inline uint8_t ReadAdapterPixel(const TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int x, int y) {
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

// Writes palette index `colour` (masked to the mode's colours) at (x, y); x and y inside the area.
inline void WriteAdapterPixel(TandyAdapter& adapter, const GraphicsModeGeometry& geometry, int x, int y,
                              uint8_t colour) {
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

// The RGB of Tandy colour number `colour` (0..15) as 0xRRGGBB.
uint32_t TandyColourRgb(uint8_t colour);

// All 16, colour number 0 first.
const std::array<uint32_t, 16>& TandyColours();
