// native_screen.cpp — the converter's native rendering of a picture, laid into mode 9's display memory.
#include "showing/native_screen.h"

#include <algorithm>

#include "graphics/graphics.h"
#include "platform/host/machine_binding.h"
#include "platform/host/presenters/present.h"
#include "showing/monitor_colours.h"
#include "showing/native_look.h"
#include "tandy/adapter_announcements.h"

// Renders an opened picture into packed pixels and 16 colours, then lays a finished one into mode
// 9's display memory. The render writes to `picture` only after its checks pass, so a failure
// leaves the caller's picture as it was.
bool RenderNativePicture(PictureSource& source, const PictureFacts& facts, const std::string& title,
                         NativePicture& picture, std::string& error) {
    PictureImage image;
    std::string warning;  // a short uncompressed picture: what is there is shown, the rest left 0
    if (!RenderNativeLook(source, facts, MonitorForPaletteType(facts.paletteType), image, error, warning)) return false;
    // The copy below goes into a fixed array, so a longer image would run past its end.
    if (image.packed.size() != picture.pixels.size()) {
        error = "the native look is not 320 x 200";
        return false;
    }
    std::copy(image.packed.begin(), image.packed.end(), picture.pixels.begin());
    picture.colours = image.rgb;
    picture.title = title;
    return true;
}

void ShowNativePicture(const NativePicture& picture) {
    int16_t mode = 9;
    int16_t clear = -1;
    SetVideoMode(mode, clear);
    TandyAdapter& adapter = BoundMachine().adapter;
    const GraphicsModeGeometry& geometry = *FindGraphicsMode(9);
    for (int y = 0; y < 200; ++y) {
        // The source row is at y * 160 (row 3 at byte 480), but its place in display memory comes
        // from the mode's geometry.
        std::copy_n(picture.pixels.begin() + y * 160, 160, adapter.memory.begin() + PixelByteOffset(geometry, 0, y));
    }
    AnnounceDisplayChange(adapter);
    PresentOnMonitor(&picture.colours);
}
