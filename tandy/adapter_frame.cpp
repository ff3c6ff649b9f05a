// adapter_frame.cpp — reads the current mode's screen out of the adapter: every pixel through the palette registers, or the text cells.
#include "tandy/adapter_frame.h"

void CaptureAdapterFrame(const TandyAdapter& adapter, AdapterFrame& frame) {
    frame.mode = adapter.mode;
    frame.border = static_cast<uint8_t>(adapter.border & 0x0F);
    frame.palette = adapter.palette;
    frame.memory = adapter.memory;
    frame.monitor = TandyColours();
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    frame.graphics = geometry != nullptr;
    if (geometry == nullptr) {
        frame.width = TextModeColumns(adapter.mode);
        frame.height = kTextRows;
        const size_t cells = static_cast<size_t>(frame.width) * frame.height;
        frame.cells.assign(adapter.memory.begin(), adapter.memory.begin() + static_cast<std::ptrdiff_t>(2 * cells));
        frame.indices.clear();
        frame.colours.clear();
        return;
    }
    frame.width = geometry->width;
    frame.height = geometry->height;
    frame.cells.clear();
    frame.indices.resize(static_cast<size_t>(frame.width) * frame.height);
    frame.colours.resize(frame.indices.size());
    std::array<uint8_t, 16> colourOf{};
    for (int i = 0; i < 16; ++i) colourOf[i] = static_cast<uint8_t>(adapter.palette[i] & 0x0F);
    // Through plain pointers, which the compiler knows do not alias the adapter or each other's
    // lengths: the loops then run without reloading the vectors' storage for every pixel.
    uint8_t* indices = frame.indices.data();
    uint8_t* colours = frame.colours.data();
    size_t at = 0;
    for (int y = 0; y < frame.height; ++y) {
        if (geometry->packing == PixelPacking::kNibbles) {
            // Two pixels a byte, the row's bytes one after the other: read a byte at a time.
            const uint8_t* row = &adapter.memory[PixelByteOffset(*geometry, 0, y)];
            for (int x = 0; x < frame.width; x += 2, at += 2) {
                const uint8_t left = static_cast<uint8_t>(row[x / 2] >> 4);
                const uint8_t right = static_cast<uint8_t>(row[x / 2] & 0x0F);
                indices[at] = left;
                indices[at + 1] = right;
                colours[at] = colourOf[left];
                colours[at + 1] = colourOf[right];
            }
            continue;
        }
        for (int x = 0; x < frame.width; ++x, ++at) {
            const uint8_t index = ReadAdapterPixel(adapter, *geometry, x, y);
            indices[at] = index;
            colours[at] = colourOf[index & 0x0F];
        }
    }
}
