// monitor_colours.h — the native look's colour of each palette register, as the converter gives
// them: the RGB monitor's for palette type 0, the viewer's translation otherwise.
#pragma once

#include <stdint.h>

// The RGB-monitor colour of a palette byte as 0xRRGGBB: bits 5 to 0 are R1 G1 B1 R0 G0 B0, each
// channel (2 x high bit + low bit) x 85; bits 7 and 6 are ignored.
uint32_t RgbMonitorColour(uint8_t paletteByte);
