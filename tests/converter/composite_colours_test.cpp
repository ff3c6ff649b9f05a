// composite_colours_test.cpp — the native look on a composite palette: the model of the machine's
// output levels, near the colours sampled from a real one; the palette type and --monitor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "tests/converter/converter_test_support.h"
#include "tests/converter/sampled_composite_colours.h"

namespace {

// The model as the converter's README states it, computed here on its own in IRE (100 IRE =
// 0.714 V above blank): greys at 0, 0.17, 0.38 and 0.75 V for intensities 0 to 3; a colour swings
// from -0.21, 0, 0.17, 0.38 V up to 0.38, 0.58, 0.75, 0.75 V; black at 7.5 IRE, white at 0.75 V;
// colour control 0.90; phase p at step p (p < 12) or p + 1 (p >= 12) of -22.5 degrees from -109
// degrees; R = Y + 1.13983 V, G = Y - 0.39465 U - 0.58060 V, B = Y + 2.03211 U, clipped, x 255.
uint32_t ModelColour(uint8_t byte) {
    auto ire = [](double volts) { return volts / 0.714 * 100.0; };
    const int i = (byte >> 4) & 3;
    const int p = byte & 15;
    const double greys[4] = {0.0, 0.17, 0.38, 0.75};
    const double lows[4] = {-0.21, 0.0, 0.17, 0.38};
    const double highs[4] = {0.38, 0.58, 0.75, 0.75};
    double luma = ire(greys[i]), amplitude = 0.0, degrees = 0.0;
    if (p != 0 && (byte & 63) != 63) {
        luma = (ire(lows[i]) + ire(highs[i])) / 2.0;
        amplitude = (ire(highs[i]) - ire(lows[i])) / 2.0;
        degrees = -109.0 - 22.5 * (p + (p >= 12 ? 1 : 0));
    }
    const double black = 7.5, white = ire(0.75);
    const double y = (luma - black) / (white - black);
    const double u = 0.90 * amplitude * std::cos(degrees * M_PI / 180.0) / (white - black);
    const double v = 0.90 * amplitude * std::sin(degrees * M_PI / 180.0) / (white - black);
    auto level = [](double value) -> uint32_t {
        return static_cast<uint32_t>(std::lround(std::fmin(1.0, std::fmax(0.0, value)) * 255.0));
    };
    return level(y + 1.13983 * v) << 16 | level(y - 0.39465 * u - 0.58060 * v) << 8 | level(y + 2.03211 * u);
}

// The colours of palette bytes `bytes` in the native look, one register per 20-pixel band of row 0.
std::vector<uint32_t> NativeColours(uint8_t paletteType, const std::array<uint8_t, 16>& bytes,
                                    const std::vector<std::string>& options = {}) {
    MgeFixture fixture;
    fixture.paletteType = paletteType;
    fixture.palette = bytes;
    for (int v = 0; v < 16; ++v) fixture.Runs({{10, static_cast<uint8_t>(v << 4 | v)}});
    fixture.Runs({{0, 0}});
    ScratchFolder folder;
    WriteFile(folder / "pic.mge", fixture.Bytes());
    std::vector<std::string> arguments = options;
    arguments.push_back(folder / "pic.mge");
    const RunResult run = RunConverter(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    PngPicture png;
    std::vector<uint32_t> colours;
    if (run.status == 0 && ReadPng(folder / "pic.png", png)) {
        for (int v = 0; v < 16; ++v) colours.push_back(png.rgb(20 * v, 0));
    }
    return colours;
}

// Greys, the machine's named colours (green 12h, yellow 24h, blue 0Bh, red 07h, cyan 1Fh, magenta
// 09h, orange 26h), the second white 3Fh, and bits 7 and 6 set.
constexpr std::array<uint8_t, 16> kBytes = {0x00, 0x10, 0x20, 0x30, 0x12, 0x24, 0x0B, 0x07,
                                            0x1F, 0x09, 0x26, 0x3F, 0x01, 0x2E, 0x92, 0xC7};

// The 64 composite colours as the native look shows them, four pictures of 16 registers.
std::vector<uint32_t> AllCompositeColours() {
    std::vector<uint32_t> colours;
    for (int first = 0; first < 64; first += 16) {
        std::array<uint8_t, 16> bytes{};
        for (int k = 0; k < 16; ++k) bytes[k] = static_cast<uint8_t>(first + k);
        const std::vector<uint32_t> some = NativeColours(1, bytes);
        colours.insert(colours.end(), some.begin(), some.end());
    }
    return colours;
}

TEST(CompositeColours, FollowTheStatedModelForEveryByte) {
    const std::vector<uint32_t> colours = AllCompositeColours();
    ASSERT_EQ(colours.size(), 64u);
    for (int byte = 0; byte < 64; ++byte) {
        EXPECT_EQ(colours[byte], ModelColour(static_cast<uint8_t>(byte))) << "palette byte " << byte;
    }
}

TEST(CompositeColours, LieCloseToTheColoursSampledFromARealMachine) {
    const std::vector<uint32_t> colours = AllCompositeColours();
    ASSERT_EQ(colours.size(), 64u);
    int total = 0, worst = 0, worstByte = 0;
    for (int byte = 0; byte < 64; ++byte) {
        for (int shift : {16, 8, 0}) {
            const int difference =
                std::abs(int(colours[byte] >> shift & 0xFF) - int(kSampledCompositeColours[byte] >> shift & 0xFF));
            total += difference;
            if (difference > worst) worst = difference, worstByte = byte;
        }
    }
    EXPECT_LE(total, 8 * 192) << "mean channel difference " << total / 192.0 << " of 255";
    EXPECT_LE(worst, 25) << "palette byte " << worstByte;
}

TEST(CompositeColours, GreysAndNamedColoursLookTheirPart) {
    const std::vector<uint32_t> c = NativeColours(1, kBytes);
    ASSERT_EQ(c.size(), 16u);
    auto r = [&](int k) { return int(c[k] >> 16); };
    auto g = [&](int k) { return int(c[k] >> 8 & 0xFF); };
    auto b = [&](int k) { return int(c[k] & 0xFF); };
    // Phase 0: black, two greys, white, brighter with the intensity.
    EXPECT_EQ(c[0], 0x000000u);
    EXPECT_EQ(c[3], 0xFFFFFFu);
    EXPECT_EQ(c[11], 0xFFFFFFu) << "3Fh, the composite set's second white";
    for (int k = 1; k < 3; ++k) {
        EXPECT_TRUE(r(k) == g(k) && g(k) == b(k)) << k;
        EXPECT_LT(r(k - 1), r(k));
    }
    EXPECT_GT(g(4), r(4) + 40) << "12h green";
    EXPECT_GT(g(4), b(4) + 40) << "12h green";
    EXPECT_GT(b(6), r(6) + 60) << "0Bh blue";
    EXPECT_GT(r(7), g(7) + 40) << "07h red";
    EXPECT_GT(std::min(r(5), g(5)), b(5) + 60) << "24h yellow";
    EXPECT_GT(r(10), b(10) + 60) << "26h orange";
    EXPECT_GT(r(10), g(10)) << "26h orange";
    EXPECT_EQ(c[14], c[4]) << "92h: bits 7 and 6 ignored";
    EXPECT_EQ(c[15], c[7]) << "C7h: bits 7 and 6 ignored";
}

TEST(CompositeColours, PaletteTypeChoosesTheMonitorAndTheOptionOverridesIt) {
    std::vector<uint32_t> rgb, composite;
    for (uint8_t byte : kBytes) {
        rgb.push_back(MonitorRgb(byte));
        composite.push_back(ModelColour(byte));
    }
    EXPECT_EQ(NativeColours(0, kBytes), rgb);
    EXPECT_EQ(NativeColours(1, kBytes), composite);
    EXPECT_EQ(NativeColours(255, kBytes), composite);
    EXPECT_EQ(NativeColours(1, kBytes, {"--monitor", "rgb"}), rgb);
    EXPECT_EQ(NativeColours(0, kBytes, {"--monitor", "composite"}), composite);
    EXPECT_EQ(RunConverter({"--monitor", "mono", "x.mge"}).status, 2);
}

TEST(CompositeColours, TheCompositeSampleShowsEveryPaletteByteApart) {
    const std::string sample = std::string(SAMPLES_DIR) + "/COMPOSIT.MGE";
    if (!FileExists(sample)) GTEST_SKIP() << "no samples";
    const std::vector<uint8_t> bytes = ReadFileBytes(sample);
    ASSERT_GE(bytes.size(), 51u);
    ScratchFolder folder;
    ASSERT_EQ(RunConverter({"-o", folder.path(), sample}).status, 0);
    PngPicture png;
    ASSERT_TRUE(ReadPng(folder / "COMPOSIT.png", png));
    // Registers with different palette bytes (other than the two whites) show different colours.
    std::set<uint32_t> used;
    for (uint32_t y = 0; y < 200; ++y) {
        for (uint32_t x = 0; x < 320; ++x) used.insert(png.rgb(x, y));
    }
    std::set<uint8_t> distinctBytes(bytes.begin() + 1, bytes.begin() + 17);
    EXPECT_EQ(used.size(), distinctBytes.size());
    for (int k = 0; k < 16; ++k) {
        EXPECT_TRUE(used.count(ModelColour(bytes[1 + k])) == 1) << "register " << k;
    }
}

}  // namespace
