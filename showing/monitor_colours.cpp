// monitor_colours.cpp — RGB-monitor levels and the NTSC model of the composite encoding.
#include "showing/monitor_colours.h"

#include <array>
#include <cmath>

namespace {

// The NTSC model's constants. The hue of phase p is the angle of its chroma vector in the (U, V)
// plane, counted from +U: kPhaseZeroAngle - 24 p degrees, the 15 phases spread evenly round the
// circle and turning the way the machine's own named colours turn (green at phase 2, yellow 4,
// orange 6, red 7, magenta 9, blue 11, cyan 15); kPhaseZeroAngle fits those seven to the standard
// colour-bar angles.
constexpr double kPhaseZeroAngle = 272.0;
constexpr double kPhaseStep = 24.0;
constexpr double kChroma = 0.22;  // chroma amplitude, in units of the full luma range
constexpr double kPi = 3.14159265358979323846;

uint8_t Level(double value) {
    if (value <= 0.0) return 0;
    if (value >= 1.0) return 255;
    return static_cast<uint8_t>(std::lround(value * 255.0));
}

uint32_t ComputeComposite(uint8_t paletteByte) {
    const int intensity = (paletteByte >> 4) & 3;
    const int phase = paletteByte & 0x0F;
    double y = intensity / 3.0;
    double u = 0.0;
    double v = 0.0;
    if (phase != 0 && (paletteByte & 0x3F) != 0x3F) {
        y = (2 * intensity + 1) / 8.0;
        const double angle = (kPhaseZeroAngle - kPhaseStep * phase) * kPi / 180.0;
        u = kChroma * std::cos(angle);
        v = kChroma * std::sin(angle);
    }
    // The NTSC receiver's YUV to RGB.
    const double r = y + 1.13983 * v;
    const double g = y - 0.39465 * u - 0.58060 * v;
    const double b = y + 2.03211 * u;
    return static_cast<uint32_t>(Level(r)) << 16 | static_cast<uint32_t>(Level(g)) << 8 | Level(b);
}

}  // namespace

Monitor MonitorForPaletteType(int paletteType) { return paletteType == 0 ? Monitor::kRgb : Monitor::kComposite; }

uint32_t RgbMonitorColour(uint8_t paletteByte) {
    auto channel = [paletteByte](int highBit, int lowBit) -> uint32_t {
        const uint32_t high = (paletteByte >> highBit) & 1u;
        const uint32_t low = (paletteByte >> lowBit) & 1u;
        return (2 * high + low) * 85;
    };
    return channel(5, 2) << 16 | channel(4, 1) << 8 | channel(3, 0);
}

uint32_t CompositeMonitorColour(uint8_t paletteByte) {
    static const std::array<uint32_t, 64> table = [] {
        std::array<uint32_t, 64> colours{};
        for (int byte = 0; byte < 64; ++byte) colours[byte] = ComputeComposite(static_cast<uint8_t>(byte));
        return colours;
    }();
    return table[paletteByte & 0x3F];
}

uint32_t MonitorColour(Monitor monitor, uint8_t paletteByte) {
    return monitor == Monitor::kRgb ? RgbMonitorColour(paletteByte) : CompositeMonitorColour(paletteByte);
}
