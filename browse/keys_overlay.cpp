// keys_overlay.cpp — the keys' lines put on the screen with the toolkit's box and text, in the picture's own colours.
#include "browse/keys_overlay.h"

#include "graphics/graphics.h"
#include "platform/host/presenters/present.h"

namespace {

// The palette register of the darkest (`darkest`) or the brightest colour the screen shows.
int16_t Extreme(const AdapterFrame& frame, bool darkest) {
    int16_t best = 0;
    long bestLight = darkest ? 1L << 30 : -1;
    for (int16_t i = 0; i < 16; ++i) {
        const uint32_t rgb = frame.Rgb(frame.palette[i]);
        const long light = 299L * (rgb >> 16 & 0xFF) + 587L * (rgb >> 8 & 0xFF) + 114L * (rgb & 0xFF);
        if (darkest ? light < bestLight : light > bestLight) {
            best = i;
            bestLight = light;
        }
    }
    return best;
}

}  // namespace

const std::vector<std::string>& KeysOverlayLines() {
    static const std::vector<std::string> kLines = {
        "  picvue's keys",    "n Space  next",      "p        previous",   "g  G     first, last",
        "Tab  l   other look", "s        save PNG",  "i        whole scale", "f  F11   full screen",
        "a  F5    slideshow",  "?  F1    these keys", "q  Esc   quit",       "any key: the picture",
    };
    return kLines;
}

void DrawKeysOverlay() {
    const AdapterFrame& frame = PresentedFrame();
    if (!frame.graphics) return;
    int16_t paper = Extreme(frame, true);
    int16_t ink = Extreme(frame, false);
    const std::vector<std::string>& lines = KeysOverlayLines();
    const int16_t columns = static_cast<int16_t>(frame.width / 8);
    int16_t left = static_cast<int16_t>((columns - 20) / 2);
    int16_t top = static_cast<int16_t>((25 - static_cast<int>(lines.size())) / 2);
    int16_t x1 = static_cast<int16_t>(left * 8), y1 = static_cast<int16_t>(top * 8 - 4);
    int16_t x2 = static_cast<int16_t>(x1 + 20 * 8 - 1), y2 = static_cast<int16_t>((top + lines.size()) * 8 + 3);
    int16_t fill = 1;
    DrawBox(x1, y1, x2, y2, paper, fill);
    int16_t unfilled = 0;
    DrawBox(x1, y1, x2, y2, ink, unfilled);
    for (size_t i = 0; i < lines.size(); ++i) {
        int16_t row = static_cast<int16_t>(top + i);
        ByteString text;
        for (const char c : lines[i]) AppendChar(text, static_cast<uint8_t>(c));
        int16_t plain = 0;
        PrintAt(row, left, ink, text, plain);
    }
}
