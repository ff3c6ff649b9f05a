// terminal_colour.cpp — the Tandy-to-ANSI colour order and the SGR sequences of the terminal view.
#include "platform/host/presenters/terminal/terminal_colour.h"

#include <algorithm>
#include <array>

#include "platform/host/presenters/terminal/area_average.h"
#include "tandy/tandy_adapter.h"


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

void AppendRgbParameters(std::string& out, uint32_t rgb) {
    out += std::to_string(rgb >> 16 & 0xFF) + ';' + std::to_string(rgb >> 8 & 0xFF) + ';' + std::to_string(rgb & 0xFF);
}

uint8_t NearestAnsiColour(uint32_t rgb) {
    return AnsiColourIndex(NearestOfSixteen(rgb, TandyColours()));
}

void AppendColourPair(std::string& out, uint32_t top, uint32_t bottom, bool truecolor) {
    out += "\x1b[";
    if (truecolor) {
        out += "38;2;";
        AppendRgbParameters(out, top);
        out += ";48;2;";
        AppendRgbParameters(out, bottom);
    } else {
        out += std::to_string(AnsiSgrParameter(NearestAnsiColour(top), false)) + ';' +
               std::to_string(AnsiSgrParameter(NearestAnsiColour(bottom), true));
    }
    out.push_back('m');
}
