// viewer_look.cpp — the Tandy look's steps on the emulated adapter, then its display memory as the picture.
#include "showing/viewer_look.h"

#include <algorithm>

#include "platform/host/machine_binding.h"
#include "showing/served_picture.h"
#include "showing/tandy_look_steps.h"
#include "tandy/tandy_adapter.h"

bool RenderViewerLook(PictureSource& source, const PictureFacts& facts, PictureImage& image, std::string& error) {
    if (facts.compression != 0) {
        error = "not a standard compressed MGE picture (compression byte " + std::to_string(facts.compression) +
                "), which the viewer refuses; --look native converts it";
        return false;
    }
    static TandyLookSteps steps;  // byte strings: kept off the stack
    steps = TandyLookSteps{};

    // Every picture starts from a machine just switched on, as the viewer would.
    TandyAdapter& adapter = BoundMachine().adapter;
    ResetTandyAdapter(adapter);
    if (!RunCoreStepsOn(source, RunTandyLookSteps, &steps, error)) return false;
    const GraphicsModeGeometry* geometry = FindGraphicsMode(8);
    if (adapter.mode != 8 || geometry == nullptr) {
        error = "the viewer's steps did not leave the display in mode 8";
        return false;
    }

    image.width = kViewerWidth;
    image.height = kViewerHeight;
    image.pixelWidth = 5;
    image.pixelHeight = 3;
    // Mode 8 holds two pixels a byte, the left one in the high nibble: each row's 80 bytes as they stand.
    image.packed.resize(static_cast<size_t>(kViewerHeight) * image.BytesPerRow());
    for (int y = 0; y < kViewerHeight; ++y) {
        const uint8_t* row = adapter.memory.data() + PixelByteOffset(*geometry, 0, y);
        std::copy(row, row + image.BytesPerRow(), image.packed.begin() + static_cast<long>(y * image.BytesPerRow()));
    }
    for (int k = 0; k < 16; ++k) image.rgb[k] = TandyColourRgb(adapter.palette[k]);
    return true;
}
