// monitor_colours.h — the colour a Color Computer 3 palette byte shows on its RGB monitor and on a
// composite monitor or TV: the one colour model of the native look, for every part that shows it.
#pragma once

#include <stdint.h>

// The two monitors a picture's palette was made for.
enum class Monitor {
    kRgb,        // the RGB monitor: bits 5 to 0 are R1 G1 B1 R0 G0 B0
    kComposite,  // a composite monitor or TV: bits 5 and 4 the intensity, bits 3 to 0 the phase
};

// The monitor a picture's palette type says it was made for: 0 the RGB monitor, any other the
// composite one.
Monitor MonitorForPaletteType(int paletteType);

// The RGB-monitor colour of a palette byte as 0xRRGGBB: each channel (2 x high bit + low bit) x 85;
// bits 7 and 6 are ignored.
uint32_t RgbMonitorColour(uint8_t paletteByte);

// The composite colour of a palette byte as 0xRRGGBB, from the voltages the machine puts out at its
// composite port, as an NTSC set with its colour and tint controls set once shows them: phase 0 (and
// byte 63, the composite set's second white) is the grey level of the intensity; phases 1 to 15 are
// hues 22.5 degrees apart with one step left out between 11 and 12, a swing between two levels of
// the intensity. Bits 7 and 6 are ignored.
uint32_t CompositeMonitorColour(uint8_t paletteByte);

// The colour of `paletteByte` on `monitor`.
uint32_t MonitorColour(Monitor monitor, uint8_t paletteByte);
