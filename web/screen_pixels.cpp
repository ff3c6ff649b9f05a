// screen_pixels.cpp — an adapter's graphics screen as RGBA, each pixel's colour through its palette register.
#include "web/screen_pixels.h"

void PutRgba(uint8_t* at, uint32_t rgb) {
    at[0] = static_cast<uint8_t>(rgb >> 16);
    at[1] = static_cast<uint8_t>(rgb >> 8);
    at[2] = static_cast<uint8_t>(rgb);
    at[3] = 0xFF;
}

bool RenderScreen(const TandyAdapter& adapter, uint8_t* rgba) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry == nullptr) return false;
    uint8_t* at = rgba;
    for (int y = 0; y < geometry->height; ++y) {
        for (int x = 0; x < geometry->width; ++x, at += 4) {
            PutRgba(at, TandyColourRgb(adapter.palette[ReadAdapterPixel(adapter, *geometry, x, y)]));
        }
    }
    return true;
}
