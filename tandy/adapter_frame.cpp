// adapter_frame.cpp — reads every pixel of the current graphics mode through the palette registers.
#include "tandy/adapter_frame.h"

bool CaptureAdapterFrame(const TandyAdapter& adapter, AdapterFrame& frame) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry == nullptr) return false;
    frame.width = geometry->width;
    frame.height = geometry->height;
    frame.border = static_cast<uint8_t>(adapter.border & 0x0F);
    frame.colours.resize(static_cast<size_t>(frame.width) * frame.height);
    size_t at = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t index = ReadAdapterPixel(adapter, *geometry, x, y);
            frame.colours[at++] = static_cast<uint8_t>(adapter.palette[index & 0x0F] & 0x0F);
        }
    }
    return true;
}
