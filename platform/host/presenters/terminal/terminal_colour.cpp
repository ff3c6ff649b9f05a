// terminal_colour.cpp — the Tandy-to-ANSI colour order and the SGR sequences of the terminal view.
#include "platform/host/presenters/terminal/terminal_colour.h"

#include <algorithm>
#include <array>

#include "platform/host/presenters/terminal/area_average.h"
#include "tandy/tandy_adapter.h"

namespace {

void AppendRgb(std::string& out, uint32_t rgb) {
    out += std::to_string(rgb >> 16 & 0xFF) + ';' + std::to_string(rgb >> 8 & 0xFF) + ';' + std::to_string(rgb & 0xFF);
}

}  // namespace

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

void AppendRgbParameters(std::string& out, uint8_t colour) { AppendRgb(out, TandyColourRgb(colour)); }

uint8_t NearestAnsiColour(uint32_t rgb) {
    static const auto kTandy = [] {
        std::array<uint32_t, 16> colours{};
        for (int k = 0; k < 16; ++k) colours[k] = TandyColourRgb(static_cast<uint8_t>(k));
        return colours;
    }();
    uint32_t tandy[16];
    std::copy(kTandy.begin(), kTandy.end(), tandy);
    return AnsiColourIndex(NearestOfSixteen(rgb, tandy));
}

void AppendColourPair(std::string& out, uint32_t top, uint32_t bottom, bool truecolor) {
    out += "\x1b[";
    if (truecolor) {
        out += "38;2;";
        AppendRgb(out, top);
        out += ";48;2;";
        AppendRgb(out, bottom);
    } else {
        out += std::to_string(AnsiSgrParameter(NearestAnsiColour(top), false)) + ';' +
               std::to_string(AnsiSgrParameter(NearestAnsiColour(bottom), true));
    }
    out.push_back('m');
}
