// terminal_colour.h — Tandy colour numbers as terminal colours: the 16 ANSI colours and 24-bit SGR.
#pragma once

#include <cstdint>
#include <string>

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

// Appends the SGR sequence that sets the foreground to `top` and the background to `bottom`
// (0xRRGGBB), either as 24-bit colour ("\e[38;2;R;G;B;48;2;R;G;Bm") or as the nearest of the 16
// ANSI colours ("\e[31;104m").
void AppendColourPair(std::string& out, uint32_t top, uint32_t bottom, bool truecolor);
