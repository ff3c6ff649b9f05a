// terminal_sixel.cpp — the sixel encoding of a picture of Tandy colour numbers.
#include "platform/host/presenters/terminal/terminal_sixel.h"


namespace {

void AppendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!' + std::to_string(count);
        out.push_back(sixel);
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

int Percent(uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

}  // namespace

void EncodeSixelImage(const std::vector<uint8_t>& colours, int width, int height,
                      const std::array<uint32_t, 16>& monitor, std::string& out) {
    // P2 = 1: pixels the image leaves unset keep what the screen shows there.
    out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
    bool used[16] = {};
    for (const uint8_t colour : colours) used[colour & 0x0F] = true;
    for (int colour = 0; colour < 16; ++colour) {
        if (!used[colour]) continue;
        const uint32_t rgb = monitor[colour];
        out += '#' + std::to_string(colour) + ";2;" + std::to_string(Percent(rgb >> 16 & 0xFF)) + ';' +
               std::to_string(Percent(rgb >> 8 & 0xFF)) + ';' + std::to_string(Percent(rgb & 0xFF));
    }
    std::vector<uint8_t> bits(static_cast<size_t>(width));
    for (int top = 0; top < height; top += 6) {
        const int bandRows = height - top < 6 ? height - top : 6;
        bool inBand[16] = {};
        for (int row = 0; row < bandRows; ++row) {
            const uint8_t* line = &colours[static_cast<size_t>(top + row) * width];
            for (int x = 0; x < width; ++x) inBand[line[x] & 0x0F] = true;
        }
        bool firstColour = true;
        for (int colour = 0; colour < 16; ++colour) {
            if (!inBand[colour]) continue;
            for (int x = 0; x < width; ++x) {
                uint8_t mask = 0;
                for (int row = 0; row < bandRows; ++row) {
                    if ((colours[static_cast<size_t>(top + row) * width + x] & 0x0F) == colour) {
                        mask = static_cast<uint8_t>(mask | 1 << row);
                    }
                }
                bits[x] = mask;
            }
            if (!firstColour) out.push_back('$');  // back to the band's first column
            firstColour = false;
            out += '#' + std::to_string(colour);
            // Trailing empty sixels are left out: they would draw nothing.
            int end = width;
            while (end > 0 && bits[end - 1] == 0) --end;
            int x = 0;
            while (x < end) {
                int run = 1;
                while (x + run < end && bits[x + run] == bits[x]) ++run;
                AppendRun(out, static_cast<char>(63 + bits[x]), run);
                x += run;
            }
        }
        if (top + 6 < height) out.push_back('-');  // next band
    }
    out += "\x1b\\";
}
