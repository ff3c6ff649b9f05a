// display_fit_test.cpp — the 4:3 frame in windows and terminals, and a frame scaled by nearest neighbour.
#include "platform/host/presenters/display_fit.h"

#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

namespace {

// Checks the arithmetic that places a 4:3 picture in an area, and the nearest-neighbour scaling of
// a frame. The tests share no state: the tabled ones run rows of sizes through one function and
// compare the result with rectangles worked out by hand, and one sweeps many sizes and checks
// properties instead of fixed numbers. The plain fit comes first, then two stricter fits that
// trade size for evenly sized rows or pixels and fall back to the plain fit when the area is too
// small for them.
struct FitCase {
    // Area and result are counted in units, and unitWidth:unitHeight is the physical shape of one
    // unit. For 80 x 40 units of 1:2 the area is physically 80 x 80, the picture 80 x 60, so 30
    // units high with y = (40 - 30) / 2 = 5.
    int areaWidth, areaHeight, unitWidth, unitHeight;
    int x, y, width, height;
};

TEST(FitFourByThree, FillsTheLargestCentredFrame) {
    // Sizes round to nearest and offsets round down: in 1000 x 500 the width is 500 * 4 / 3 =
    // 666.7, so 667, and x = 333 / 2 = 166.
    const FitCase cases[] = {
        {800, 600, 1, 1, 0, 0, 800, 600},                                      // a 4:3 window exactly
        {1000, 500, 1, 1, 166, 0, 667, 500},                                   // wide: bars left and right
        {600, 700, 1, 1, 0, 125, 600, 450},                                    // tall: bars above and below
        {1920, 1080, 1, 1, 240, 0, 1440, 1080}, {80, 48, 2, 2, 8, 0, 64, 48},  // 80 x 24 cells as square half cells
        {80, 40, 1, 2, 0, 5, 80, 30},                                          // whole cells of 1:2
        {80, 80, 2, 2, 0, 10, 80, 60},                                         // 80 x 40 cells as half cells
        {200, 50, 2, 2, 66, 0, 67, 50},                                        // a very wide terminal
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaWidth << "x" << c.areaHeight << " units " << c.unitWidth << ":"
                                        << c.unitHeight);
        const FitRect fit = FitFourByThree(c.areaWidth, c.areaHeight, c.unitWidth, c.unitHeight);
        EXPECT_EQ(fit.x, c.x);
        EXPECT_EQ(fit.y, c.y);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
    }
}

TEST(FitFourByThree, StaysInsideAndKeepsTheShapeForEverySize) {
    for (const auto& [unitWidth, unitHeight] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{8, 7}}) {
        for (int width = 1; width <= 300; width += 7) {
            for (int height = 1; height <= 300; height += 5) {
                const FitRect fit = FitFourByThree(width, height, unitWidth, unitHeight);
                ASSERT_GE(fit.x, 0);
                ASSERT_GE(fit.y, 0);
                ASSERT_LE(fit.x + fit.width, width);
                ASSERT_LE(fit.y + fit.height, height);
                // One side touches the area; centred to within one unit.
                ASSERT_TRUE(fit.width == width || fit.height == height);
                // The left margin counted twice must equal the spare width, or fall one short when
                // that is odd: 1000 - 667 = 333 against 2 * 166 = 332.
                ASSERT_LE(std::abs((width - fit.width) - 2 * fit.x), 1);
                ASSERT_LE(std::abs((height - fit.height) - 2 * fit.y), 1);
                // Physical width:height is 4:3 to within one unit's rounding.
                const double physicalWidth = double(fit.width) * unitWidth;
                const double physicalHeight = double(fit.height) * unitHeight;
                // One unit of error in width shifts the left side by 3 * unitWidth, one in height
                // shifts the right side by 4 * unitHeight; the tolerance is their sum. For 667 x
                // 500 square units it compares 2001 with 2000.
                ASSERT_NEAR(physicalWidth * 3, physicalHeight * 4, 4.0 * unitHeight + 3.0 * unitWidth + 1e-9)
                    << width << "x" << height;
            }
        }
    }
}

TEST(FitFourByThree, AnEmptyAreaGivesAnEmptyFrame) {
    const FitRect fit = FitFourByThree(0, 600);
    EXPECT_EQ(fit.width, 0);
    EXPECT_EQ(fit.height, 0);
    // A negative side counts as empty too and must not come back as a negative width.
    EXPECT_EQ(FitFourByThree(800, -1).width, 0);
}

TEST(ScaleFrame, RepeatsPixelsByNearestNeighbour) {
    AdapterFrame frame;
    frame.width = 2;
    frame.height = 2;
    frame.colours = {1, 2, 3, 4};
    std::vector<uint8_t> scaled;
    // From 2 x 2 to 4 x 6 a pixel becomes 2 wide and 3 high, so the row 1 1 2 2 appears three
    // times before 3 3 4 4.
    ScaleFrame(frame, 4, 6, scaled);
    const std::vector<uint8_t> expected = {
        1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4, 3, 3, 4, 4,
    };
    EXPECT_EQ(scaled, expected);
}

}  // namespace

namespace {

TEST(FitFourByThreeWholeRows, EveryRowTheSameHeight) {
    struct Case {
        int areaWidth, areaHeight;
        FitRect expected;
    };
    // The height is a whole multiple of the 200 rows, and the width follows from it. 799 x 700 has
    // room for 3 units a row in height, but 600 high needs 800 across, so it drops to 2: 400 high,
    // 533 wide. 200 x 150 cannot give a row even one unit and gets the plain 4:3 fit.
    for (const Case c : {Case{1000, 600, {100, 0, 800, 600}},
                         {1000, 599, {233, 99, 533, 400}},
                         {800, 700, {0, 50, 800, 600}},
                         {799, 700, {133, 150, 533, 400}},
                         {300, 200, {16, 0, 267, 200}},
                         {200, 150, {0, 0, 200, 150}}}) {
        const FitRect fit = FitFourByThreeWholeRows(c.areaWidth, c.areaHeight, 200);
        EXPECT_EQ(fit.x, c.expected.x) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(fit.y, c.expected.y) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(fit.width, c.expected.width) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(fit.height, c.expected.height) << c.areaWidth << "x" << c.areaHeight;
    }
}

TEST(FitWholeScale, EveryPixelTheSameWholeSizeAndTheWholeExactlyFourByThree) {
    struct Case {
        int areaWidth, areaHeight, sourceWidth;
        int width, height;  // 0 x 0: no whole scale fits, the rectangle is FitFourByThree's
    };
    // Mode 8 (160 x 200): a pixel 5 x 3 units, or 10 x 6, ...; mode 9 (320 x 200): 5 x 6, ...;
    // 640 x 200: 5 x 12.
    const Case cases[] = {
        {1024, 768, 160, 800, 600},    {1920, 1080, 160, 800, 600},   {1600, 1200, 160, 1600, 1200},
        {3840, 2160, 160, 2400, 1800}, {799, 600, 160, 0, 0},         {700, 500, 160, 0, 0},
        {800, 600, 320, 0, 0},         {1920, 1080, 320, 0, 0},       {1600, 1200, 320, 1600, 1200},
        {3840, 2160, 320, 1600, 1200}, {3200, 2400, 640, 3200, 2400}, {2560, 1600, 640, 0, 0},
    };
    for (const Case& c : cases) {
        // For 1024 x 768 and 160 columns the pixel is 5 x 3, giving 800 x 600, since the next
        // step, 10 x 6, needs 1600 x 1200. At 799 x 600 even the first step is one unit too wide.
        const FitRect fit = FitWholeScale(c.areaWidth, c.areaHeight, c.sourceWidth, 200);
        const std::string what = std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight) + " of " +
                                 std::to_string(c.sourceWidth);
        // The predicate must agree with the fit, so that a caller can tell a whole scale from the
        // fallback.
        EXPECT_EQ(WholeScaleFits(c.areaWidth, c.areaHeight, c.sourceWidth, 200), c.width != 0) << what;
        if (c.width == 0) {
            const FitRect fitted = FitFourByThree(c.areaWidth, c.areaHeight);
            EXPECT_EQ(fit.width, fitted.width) << what;
            EXPECT_EQ(fit.height, fitted.height) << what;
            continue;
        }
        EXPECT_EQ(fit.width, c.width) << what;
        EXPECT_EQ(fit.height, c.height) << what;
        // Compared exactly, without the rounding tolerance of the plain fit, because whole scales
        // leave nothing to round.
        EXPECT_EQ(fit.width * 3, fit.height * 4) << what;
        EXPECT_EQ(fit.width % c.sourceWidth, 0) << what;
        EXPECT_EQ(fit.height % 200, 0) << what;
        EXPECT_EQ(fit.x, (c.areaWidth - fit.width) / 2) << what;
        EXPECT_EQ(fit.y, (c.areaHeight - fit.height) / 2) << what;
    }
}

TEST(FourByThreePixelShape, IsTheLeastWholeShapeOfEachMode) {
    struct Case {
        int width, height, across, down;
    };
    for (const Case c :
         {Case{160, 200, 5, 3}, {320, 200, 5, 6}, {640, 200, 5, 12}, {40, 25, 5, 6}, {4, 3, 1, 1}, {0, 200, 1, 1}}) {
        // The shape is 4 * height : 3 * width in lowest terms: 160 x 200 gives 800:480, which is
        // 5:3. A zero width has no such ratio and yields 1:1.
        const PixelShape shape = FourByThreePixelShape(c.width, c.height);
        EXPECT_EQ(shape.across, c.across) << c.width << "x" << c.height;
        EXPECT_EQ(shape.down, c.down) << c.width << "x" << c.height;
    }
}

}  // namespace
