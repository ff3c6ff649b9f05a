// terminal_colour.cpp — the Tandy-to-ANSI colour order and the SGR sequences of the terminal view.
#include "platform/host/terminal_colour.h"

#include "platform/host/tandy_adapter.h"

uint8_t AnsiColourIndex(uint8_t colour) {
    colour &= 0x0F;
    const uint8_t blue = colour & 1;
    const uint8_t red = (colour >> 2) & 1;
    return static_cast<uint8_t>((colour & 0x0A) | red | (blue << 2));
}

int AnsiSgrParameter(uint8_t ansi, bool background) {
    const int base = (ansi & 8) != 0 ? 90 : 30;
    return base + (ansi & 7) + (background ? 10 : 0);
}

namespace {

void AppendNumber(std::string& out, unsigned value) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) out.push_back(digits[--n]);
}

void AppendRgb(std::string& out, uint8_t colour) {
    const uint32_t rgb = TandyColourRgb(colour);
    AppendNumber(out, (rgb >> 16) & 0xFF);
    out.push_back(';');
    AppendNumber(out, (rgb >> 8) & 0xFF);
    out.push_back(';');
    AppendNumber(out, rgb & 0xFF);
}

}  // namespace

void AppendColourPair(std::string& out, uint8_t top, uint8_t bottom, bool truecolor) {
    out += "\x1b[";
    if (truecolor) {
        out += "38;2;";
        AppendRgb(out, top);
        out += ";48;2;";
        AppendRgb(out, bottom);
    } else {
        AppendNumber(out, AnsiSgrParameter(AnsiColourIndex(top), false));
        out.push_back(';');
        AppendNumber(out, AnsiSgrParameter(AnsiColourIndex(bottom), true));
    }
    out.push_back('m');
}
