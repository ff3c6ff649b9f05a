// monitor_colours.cpp — RGB-monitor levels, and the composite colours from the machine's output levels.
#include "showing/monitor_colours.h"

#include <array>
#include <cmath>

namespace {

// The composite port's levels in volts above blank. A grey is one level; a colour swings between a
// low and a high level at the colour carrier, so its luma is their mean and its chroma amplitude
// half their difference. Intensity 3 swings over less, so its colours are paler.
constexpr double kBurstLow = -0.21;
constexpr double kLevel[] = {0.0, 0.17, 0.38, 0.58, 0.75};
constexpr double kGrey[4] = {kLevel[0], kLevel[1], kLevel[2], kLevel[4]};
constexpr double kSwingLow[4] = {kBurstLow, kLevel[0], kLevel[1], kLevel[2]};
constexpr double kSwingHigh[4] = {kLevel[2], kLevel[3], kLevel[4], kLevel[4]};

// The receiver: black at the NTSC set-up of 7.5 IRE (100 IRE being 0.714 V), white at the port's
// peak level, and the two controls a set's owner turns, fitted once: colour (the chroma gain) and
// tint (where the hue of phase step 0 lies, in degrees from +U).
constexpr double kBlack = 0.075 * 0.714;
constexpr double kWhite = kLevel[4];
constexpr double kColourControl = 0.90;
constexpr double kTintControl = -109.0;

// The phase is a count of the chip's clock edges, 16 to a colour cycle: phases 1 to 11 are steps 1
// to 11 of 22.5 degrees, phases 12 to 15 steps 13 to 16, and the hue turns clockwise as it grows.
constexpr double kPhaseStep = -22.5;
constexpr double kPi = 3.14159265358979323846;

uint8_t Level(double value) {
    if (value <= 0.0) return 0;
    if (value >= 1.0) return 255;
    return static_cast<uint8_t>(std::lround(value * 255.0));
}

uint32_t ComputeComposite(uint8_t paletteByte) {
    const int intensity = (paletteByte >> 4) & 3;
    const int phase = paletteByte & 0x0F;
    double volts = kGrey[intensity];
    double amplitude = 0.0;
    double angle = 0.0;
    if (phase != 0 && (paletteByte & 0x3F) != 0x3F) {
        volts = (kSwingLow[intensity] + kSwingHigh[intensity]) / 2.0;
        amplitude = (kSwingHigh[intensity] - kSwingLow[intensity]) / 2.0;
        const int step = phase < 12 ? phase : phase + 1;
        angle = (kTintControl + kPhaseStep * step) * kPi / 180.0;
    }
    const double range = kWhite - kBlack;
    const double y = (volts - kBlack) / range;
    const double u = kColourControl * amplitude * std::cos(angle) / range;
    const double v = kColourControl * amplitude * std::sin(angle) / range;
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
