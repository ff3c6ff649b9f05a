// terminal_colour.h — Tandy colour numbers as terminal colours: the 16 ANSI colours, the 256 of xterm and 24-bit SGR.
#pragma once

#include <cstdint>
#include <string>

// How many colours the half blocks are drawn in.
enum class TerminalColours : unsigned char {
    kAnsi16,     // the 16 standard colours, taken to be the Tandy's (CGA) shades
    kXterm256,   // the 256-colour palette's cube and greys ("\e[38;5;Nm")
    kTruecolor,  // 24-bit colour ("\e[38;2;R;G;Bm")
};

// The ANSI colour index 0..15 that shows Tandy colour number `colour` (0..15). The Tandy's 16
// colours are the 16 standard terminal colours in another order: the Tandy numbers its bits
// intensity-red-green-blue (1 is blue, 4 is red), the ANSI colours red-green-blue from the low bit
// (1 is red, 4 is blue), so bits 0 and 2 trade places; intensity is the bright half (8..15).
uint8_t AnsiColourIndex(uint8_t colour);

// The SGR parameter that sets the foreground (or background) to ANSI colour `ansi` (0..15):
// 30..37 and 90..97 for the foreground, 40..47 and 100..107 for the background.
int AnsiSgrParameter(uint8_t ansi, bool background);

// Appends the SGR parameters "R;G;B" of `rgb` (0xRRGGBB) in 24-bit colour.
void AppendRgbParameters(std::string& out, uint32_t rgb);

// The ANSI colour index 0..15 nearest to `rgb` (0xRRGGBB): the Tandy colour nearest to it, in the
// ANSI order.
uint8_t NearestAnsiColour(uint32_t rgb);

// Appends the SGR parameters that set the background (or the foreground) to `rgb` in `colours`:
// "48;2;R;G;B", "48;5;N" with the nearest xterm colour, or "104" with the nearest ANSI colour.
void AppendColourParameters(std::string& out, uint32_t rgb, bool background, TerminalColours colours);

// Appends the SGR sequence that sets the foreground to `top` and the background to `bottom`
// (0xRRGGBB) in `colours`: "\e[38;2;R;G;B;48;2;R;G;Bm", "\e[38;5;N;48;5;Nm" or "\e[31;104m".
void AppendColourPair(std::string& out, uint32_t top, uint32_t bottom, TerminalColours colours);
