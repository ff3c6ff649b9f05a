// keys_overlay.cpp — the keys' lines put on the screen with the toolkit's box and text, in the picture's own colours.
#include "browse/keys_overlay.h"

#include <cstdlib>

#include "graphics/graphics.h"
#include "platform/host/presenters/present.h"

namespace {

// Draws the list of keys into the presented screen, using only colours already in the frame's
// palette. DrawKeysOverlay picks the ink by comparing the brightness of the registers, centres a
// box sized from the number of lines, then prints one line per text row. It changes the screen
// without presenting it or keeping what was below, so the caller presents it and later draws the
// picture again.
long Light(const AdapterFrame& frame, int16_t index) {
    const uint32_t rgb = frame.Rgb(frame.palette[index & 15]);
    // The weights are the usual brightness shares of red, green and blue in thousandths. They add
    // up to 1000, so white gives 255000 and no division is needed to compare two colours.
    return 299L * (rgb >> 16 & 0xFF) + 587L * (rgb >> 8 & 0xFF) + 114L * (rgb & 0xFF);
}

// The palette register whose colour stands out most from register 0's, which the BIOS's text
// puts behind every character.
int16_t Contrasting(const AdapterFrame& frame) {
    int16_t best = 15;
    // Starting below zero lets register 1 be taken even when its colour equals register 0's. On a
    // tie the lower register stays, because only a larger difference replaces it.
    long bestDifference = -1;
    for (int16_t i = 1; i < 16; ++i) {
        const long difference = std::labs(Light(frame, i) - Light(frame, 0));
        if (difference > bestDifference) {
            best = i;
            bestDifference = difference;
        }
    }
    return best;
}

}  // namespace

const std::vector<std::string>& KeysOverlayLines() {
    static const std::vector<std::string> kLines = {
        "  picvue's keys",     "n Space  next",       "p        previous",    "g  G     first, last",
        "Tab  l   other look", "s        save PNG",   "i        whole scale", "f  F11   full screen",
        "a  F5    slideshow",  "?  F1    these keys", "q  Esc   quit",        "any key: the picture",
    };
    return kLines;
}

void DrawKeysOverlay() {
    const AdapterFrame& frame = PresentedFrame();
    if (!frame.graphics) return;
    int16_t paper = 0;
    int16_t ink = Contrasting(frame);
    const std::vector<std::string>& lines = KeysOverlayLines();
    const int16_t columns = static_cast<int16_t>(frame.width / 8);
    // The 20 is the longest line the overlay allows. A frame 320 wide has 40 columns, so left is
    // 10 and the box runs from x 80 to 239; one 160 wide has 20, so left is 0 and the box fills
    // the width.
    int16_t left = static_cast<int16_t>((columns - 20) / 2);
    // Twelve lines give top 6: the text covers y 48 to 143 and the box y 44 to 147, a margin of 4
    // pixels above and below.
    int16_t top = static_cast<int16_t>((25 - static_cast<int>(lines.size())) / 2);
    int16_t x1 = static_cast<int16_t>(left * 8), y1 = static_cast<int16_t>(top * 8 - 4);
    int16_t x2 = static_cast<int16_t>(x1 + 20 * 8 - 1), y2 = static_cast<int16_t>((top + lines.size()) * 8 + 3);
    int16_t fill = 1;
    // The filled box comes first, since it would paint over the outline and the text.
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
