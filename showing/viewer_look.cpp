// viewer_look.cpp — the viewer's display steps (mode 8, palette, decode, title bar) on the emulated adapter.
#include "showing/viewer_look.h"

#include <algorithm>

#include "showing/core_run.h"
#include "showing/served_picture.h"
#include "picture/picture_file.h"
#include "picture/picture_header.h"
#include "platform/host/machine_binding.h"
#include "tandy/tandy_adapter.h"
#include "viewer/show_picture.h"

namespace {

// Filled inside the core steps: plain data only, as a failure leaves by a long jump.
struct ShowSteps {
    PictureFile file;
    PictureHeader header;
};

// The viewer's graphics phase up to the title bar, in its order and with its arguments; the bell,
// the key wait and the mode restore that follow on the screen are not part of the picture.
void RunShowSteps(void* context) {
    ShowSteps& s = *static_cast<ShowSteps*>(context);
    s.file.Open(ByteString(kServedPictureName));
    ReadPictureHeader(s.file, s.header);
    if (s.header.compression != 0) return;  // refused; the caller tells why

    int16_t savedVideoMode = 0;
    ShowPicture(s.file, s.header, savedVideoMode);
    s.file.Close();
}

}  // namespace

bool RenderViewerLook(PictureSource& source, const PictureFacts& facts, PictureImage& image, std::string& error) {
    if (facts.compression != 0) {
        error = "not a standard compressed MGE picture (compression byte " + std::to_string(facts.compression) +
                "), which the viewer refuses; --look native converts it";
        return false;
    }
    static ShowSteps steps;  // byte strings: kept off the stack
    steps = ShowSteps{};

    // Every picture starts from a machine just switched on, as the viewer would.
    TandyAdapter& adapter = BoundMachine().adapter;
    ResetTandyAdapter(adapter);
    if (!RunCoreStepsOn(source, RunShowSteps, &steps, error)) return false;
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
