// terminal_colour.cpp — the Tandy-to-ANSI colour order and the SGR sequences of the terminal view in 16, 256 or 24-bit colour.
#include "platform/host/presenters/terminal/terminal_colour.h"

#include <algorithm>
#include <array>

#include "platform/host/presenters/terminal/area_average.h"
#include "platform/host/presenters/terminal/xterm_palette.h"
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

uint8_t NearestAnsiColour(uint32_t rgb) { return AnsiColourIndex(NearestOfSixteen(rgb, TandyColours())); }

void AppendColourParameters(std::string& out, uint32_t rgb, bool background, TerminalColours colours) {
    switch (colours) {
        case TerminalColours::kTruecolor:
            out += background ? "48;2;" : "38;2;";
            AppendRgbParameters(out, rgb);
            return;
        case TerminalColours::kXterm256:
            out += background ? "48;5;" : "38;5;";
            out += std::to_string(NearestXtermColour(rgb));
            return;
        case TerminalColours::kAnsi16:
            out += std::to_string(AnsiSgrParameter(NearestAnsiColour(rgb), background));
            return;
    }
}

void AppendColourPair(std::string& out, uint32_t top, uint32_t bottom, TerminalColours colours) {
    out += "\x1b[";
    AppendColourParameters(out, top, false, colours);
    out.push_back(';');
    AppendColourParameters(out, bottom, true, colours);
    out.push_back('m');
}
