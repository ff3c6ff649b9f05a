// colour_space_test.cpp — OKLab coordinates of known colours and distances that follow the eye.
#include "platform/host/colour/colour_space.h"

#include <gtest/gtest.h>

namespace {

TEST(OklabOfRgb, GivesThePublishedCoordinatesOfTheSrgbPrimaries) {
    struct Case {
        uint32_t rgb;
        float l, a, b;
    };
    // The coordinates published with the space.
    const Case cases[] = {
        {0xFFFFFF, 1.0f, 0.0f, 0.0f},
        {0x000000, 0.0f, 0.0f, 0.0f},
        {0xFF0000, 0.62796f, 0.22486f, 0.12585f},
        {0x00FF00, 0.86644f, -0.23389f, 0.17950f},
        {0x0000FF, 0.45201f, -0.03246f, -0.31153f},
    };
    for (const Case& c : cases) {
        const Oklab lab = OklabOfRgb(c.rgb);
        EXPECT_NEAR(lab.L, c.l, 2e-4) << std::hex << c.rgb;
        EXPECT_NEAR(lab.a, c.a, 2e-4) << std::hex << c.rgb;
        EXPECT_NEAR(lab.b, c.b, 2e-4) << std::hex << c.rgb;
    }
}

TEST(Distance2, FindsAMutedGreenNearerToAGreenThanToTheGreyOfItsLightness) {
    // In RGB, 55AA55 is as near to the grey 555555 as to the green 00AA00 is far: the eye sees a green.
    const Oklab muted = OklabOfRgb(0x55AA55);
    EXPECT_LT(Distance2(muted, OklabOfRgb(0x5FAF5F)), Distance2(muted, OklabOfRgb(0x8A8A8A)));
    EXPECT_EQ(Distance2(muted, muted), 0.0f);
    EXPECT_FLOAT_EQ(Distance2(muted, OklabOfRgb(0)), Distance2(OklabOfRgb(0), muted));
}

}  // namespace
