// nearest_source_test.cpp — nearest-neighbour sampling's one rule, the source pixel under each destination pixel's centre.
#include "runtime/nearest_source.h"

#include <gtest/gtest.h>

namespace {

TEST(NearestSource, GivesEverySourcePixelAnEqualShareWhenTheScaleIsWhole) {
    // Mode 8 in an 800 x 600 frame: each pixel is 5 wide and 3 tall.
    for (int x = 0; x < 800; ++x) ASSERT_EQ(NearestSource(x, 800, 160), x / 5);
    for (int y = 0; y < 600; ++y) ASSERT_EQ(NearestSource(y, 600, 200), y / 3);
    for (int x = 0; x < 160; ++x) ASSERT_EQ(NearestSource(x, 160, 160), x);
}

TEST(NearestSource, SpreadsUnevenScalesWithoutSkippingOrLeavingTheSource) {
    // 160 pixels into 667: every source column shows, in order, 4 or 5 wide.
    int previous = 0;
    int run = 0;
    for (int x = 0; x < 667; ++x) {
        const int source = NearestSource(x, 667, 160);
        ASSERT_TRUE(source == previous || source == previous + 1) << x;
        if (source != previous) {
            ASSERT_TRUE(run == 4 || run == 5) << x;
            run = 0;
        }
        previous = source;
        ++run;
    }
    EXPECT_EQ(previous, 159);
    // Down-scaling stays inside the source.
    EXPECT_EQ(NearestSource(0, 80, 160), 1);
    EXPECT_EQ(NearestSource(79, 80, 160), 159);
}

// Scaling by pixel centres is the same from either side: the destination's mirror image samples
// the source's mirror image wherever no centre falls on a source pixel's edge (the sizes the
// converter's thumbnail and sheet tiles use).
TEST(NearestSource, AMirroredSourceGivesAMirroredDestination) {
    struct Sizes {
        int destination, source;
    };
    for (const Sizes s :
         {Sizes{128, 320}, Sizes{128, 160}, Sizes{96, 200}, Sizes{240, 200}, Sizes{120, 200}, Sizes{768, 200}}) {
        for (int at = 0; at < s.destination; ++at) {
            ASSERT_EQ(NearestSource(s.destination - 1 - at, s.destination, s.source),
                      s.source - 1 - NearestSource(at, s.destination, s.source))
                << at << " of " << s.destination << " from " << s.source;
        }
    }
}

TEST(NearestSource, AnEmptySizeGivesZero) {
    EXPECT_EQ(NearestSource(3, 0, 160), 0);
    EXPECT_EQ(NearestSource(3, 10, 0), 0);
    EXPECT_EQ(NearestSource(1000, 10, 160), 159);
}

}  // namespace
