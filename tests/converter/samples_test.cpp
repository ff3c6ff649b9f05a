// samples_test.cpp — the shipped samples in both looks, and the two looks agreeing on their pixels.
#include <gtest/gtest.h>

#include "tests/converter/converter_test_support.h"

namespace {

struct Sample {
    const char* name;
    bool bothNibbles;  // each colour in both nibbles of its value byte, else in the low one only
};

const Sample kSamples[] = {{"TESTCARD", false}, {"SUNSET", false}, {"COMPOSIT", false}, {"CARD320", true}};

TEST(Samples, BothLooksAgreeOnEveryPixelBelowTheTitleBar) {
    for (const Sample& entry : kSamples) {
        const char* sample = entry.name;
        const std::string picture = std::string(SAMPLES_DIR) + "/" + sample + ".MGE";
        if (!FileExists(picture)) GTEST_SKIP() << "no sample " << picture;
        ScratchFolder folder;
        const RunResult native = RunConverter({"-o", folder.path(), picture});
        ASSERT_EQ(native.status, 0) << native.err;
        PngPicture nativePng;
        ASSERT_TRUE(ReadPng(folder / (std::string(sample) + ".png"), nativePng));
        const RunResult viewer = RunConverter({"--force", "--look", "viewer", "-o", folder.path(), picture});
        ASSERT_EQ(viewer.status, 0) << viewer.err;
        PngPicture viewerPng;
        ASSERT_TRUE(ReadPng(folder / (std::string(sample) + "-tandy.png"), viewerPng));
        ASSERT_EQ(nativePng.width, 320u);
        ASSERT_EQ(viewerPng.width, 160u);

        // A sample holds one value byte per mode 8 pixel, its colour in the low nibble: in the
        // native look that is the right pixel of the byte, and the left one is the high nibble,
        // which holds the same colour in CARD320 and register 0 in the others.
        // Both PNGs use 4 bits, where the PNG index is the palette register.
        ASSERT_EQ(nativePng.bitDepth, 4);
        ASSERT_EQ(viewerPng.bitDepth, 4);
        int mismatches = 0;
        for (uint32_t y = 8; y < 200 && mismatches < 3; ++y) {
            for (uint32_t x = 0; x < 160 && mismatches < 3; ++x) {
                const uint8_t left = entry.bothNibbles ? viewerPng.index(x, y) : 0;
                if (nativePng.index(2 * x, y) != left || nativePng.index(2 * x + 1, y) != viewerPng.index(x, y)) {
                    ++mismatches;
                    ADD_FAILURE() << sample << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST(Samples, CompositeCardLooksLikeTheTestCardInTheViewer) {
    // COMPOSIT.MGE's palette bytes are chosen so that the viewer shows it as TESTCARD.MGE.
    const std::string card = std::string(SAMPLES_DIR) + "/TESTCARD.MGE";
    const std::string composite = std::string(SAMPLES_DIR) + "/COMPOSIT.MGE";
    if (!FileExists(card) || !FileExists(composite)) GTEST_SKIP() << "no samples";
    ScratchFolder folder;
    ASSERT_EQ(RunConverter({"--look", "viewer", "-o", folder.path(), card, composite}).status, 0);
    PngPicture a, b;
    ASSERT_TRUE(ReadPng(folder / "TESTCARD-tandy.png", a));
    ASSERT_TRUE(ReadPng(folder / "COMPOSIT-tandy.png", b));
    int mismatches = 0;
    for (uint32_t y = 8; y < 200; ++y) {
        for (uint32_t x = 0; x < 160; ++x) mismatches += a.rgb(x, y) != b.rgb(x, y);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
