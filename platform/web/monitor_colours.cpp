// monitor_colours.cpp — the Color Computer 3 RGB monitor's colour of a palette byte.
#include "platform/web/monitor_colours.h"

namespace {

uint32_t Channel(uint8_t paletteByte, int highBit, int lowBit) {
    const uint32_t high = (paletteByte >> highBit) & 1u;
    const uint32_t low = (paletteByte >> lowBit) & 1u;
    return (2 * high + low) * 85;
}

}  // namespace

uint32_t RgbMonitorColour(uint8_t paletteByte) {
    return Channel(paletteByte, 5, 2) << 16 | Channel(paletteByte, 4, 1) << 8 | Channel(paletteByte, 3, 0);
}
