// ellipse_test.cpp — DrawEllipse and FillEllipse: exact points per mode, degenerate figures, exclusive-or parity, overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "graphics/graphics.h"
#include "runtime/error_numbers.h"
#include "tests/graphics/error_trap.h"
#include "tests/graphics/test_machine.h"
#include "tests/support/case_name.h"

namespace {

using Point = std::pair<int16_t, int16_t>;

std::vector<Point> PlottedPoints() {
    std::vector<Point> points;
    for (const testbed::Pixel& p : testbed::PlottedPixels()) points.emplace_back(p.x, p.y);
    return points;
}

std::vector<Point> EllipseOutline(int16_t mode, int16_t cx, int16_t cy, int16_t r, int16_t xs, int16_t ys) {
    testbed::ResetMachine(mode);
    int16_t colour = 1;
    DrawEllipse(cx, cy, r, xs, ys, colour);
    return PlottedPoints();
}

struct StepCase {
    int16_t mode;
    int16_t step;
    Point point;
    int16_t r = 10;
};

class EllipseStepTest : public testing::TestWithParam<StepCase> {};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "mode " << c.mode << ", radius " << c.r << ", step " << c.step;
}

TEST_P(EllipseStepTest, StepLandsOnItsPixel) {
    const StepCase& c = GetParam();
    const std::vector<Point> points = EllipseOutline(c.mode, 80, 100, c.r, 1, 1);
    ASSERT_EQ(points.size(), 720u);
    EXPECT_EQ(points[static_cast<size_t>(c.step - 1)], c.point) << "mode " << c.mode << " step " << c.step;
}

INSTANTIATE_TEST_SUITE_P(Steps, EllipseStepTest,
                         testing::Values(StepCase{8, 720, {90, 100}}, StepCase{8, 1, {90, 100}},
                                         StepCase{8, 180, {80, 112}}, StepCase{8, 360, {70, 100}},
                                         StepCase{8, 540, {80, 88}}, StepCase{9, 180, {80, 108}},
                                         StepCase{9, 540, {80, 92}}, StepCase{9, 360, {70, 100}},
                                         StepCase{10, 180, {80, 104}}, StepCase{10, 540, {80, 96}},
                                         StepCase{10, 720, {90, 100}}, StepCase{4, 180, {80, 100}},
                                         StepCase{4, 360, {70, 100}}, StepCase{4, 720, {90, 100}},
                                         // The angle constant is 6.28318, not 2 pi, and t is held in single precision.
                                         StepCase{8, 120, {86, 112}, 11}, StepCase{8, 411, {-27, 37}, 118}),
                         picvue::test::PrintedAsPhrase());

TEST(DrawEllipseTest, OtherModesGiveAHorizontalStroke) {
    const std::vector<Point> points = EllipseOutline(3, 80, 100, 10, 2, 1);
    ASSERT_EQ(points.size(), 720u);
    int16_t lowest = 32767, highest = -32768;
    for (const Point& p : points) {
        EXPECT_EQ(p.second, 100);
        lowest = std::min(lowest, p.first);
        highest = std::max(highest, p.first);
    }
    EXPECT_EQ(lowest, 60);
    EXPECT_EQ(highest, 100);
}

TEST(DrawEllipseTest, ZeroRadiusOrZeroFactorsPlotTheCentre720Times) {
    for (auto [r, xs, ys] : {std::tuple<int16_t, int16_t, int16_t>{0, 1, 1}, {10, 0, 0}}) {
        const std::vector<Point> points = EllipseOutline(8, 40, 50, r, xs, ys);
        EXPECT_EQ(points, std::vector<Point>(720, Point{40, 50}));
    }
}

TEST(DrawEllipseTest, ExclusiveOrLeavesPixelsHitAnEvenNumberOfTimes) {
    testbed::ResetMachine(8);
    int16_t cx = 80, cy = 100, r = 6, xs = 1, ys = 1, colour = 128 + 9;
    DrawEllipse(cx, cy, r, xs, ys, colour);
    std::map<Point, int> hits;
    for (const Point& p : PlottedPoints()) ++hits[p];
    bool sawEven = false;
    for (const auto& [point, count] : hits) {
        EXPECT_EQ(testbed::PixelAt(point.first, point.second), count % 2 == 0 ? 0 : 9);
        sawEven = sawEven || count % 2 == 0;
    }
    EXPECT_TRUE(sawEven);  // a small circle lands several steps on one pixel
}

TEST(FillEllipseTest, Draws720LinesFromTheCentreToTheOutlinePoints) {
    const std::vector<Point> outline = EllipseOutline(8, 80, 100, 15, 2, 1);
    // The pixels of 720 lines from the centre to the outline points, one after the other.
    testbed::ResetMachine(8);
    for (const Point& p : outline) {
        int16_t cx = 80, cy = 100, x = p.first, y = p.second, colour = 4;
        DrawLine(cx, cy, x, y, colour);
    }
    const std::vector<testbed::Pixel> expected = testbed::PlottedPixels();

    testbed::ResetMachine(8);
    int16_t cx = 80, cy = 100, r = 15, xs = 2, ys = 1, colour = 4;
    FillEllipse(cx, cy, r, xs, ys, colour);
    const auto& calls = testbed::TheMachine().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].ax, 0x0F00);
    EXPECT_EQ(testbed::CallsOf(0x0F).size(), 1u);  // the mode is asked once
    EXPECT_EQ(testbed::PlottedPixels(), expected);
}

TEST(FillEllipseTest, ZeroRadiusDraws720OnePixelLines) {
    testbed::ResetMachine(9);
    int16_t cx = 7, cy = 8, r = 0, xs = 3, ys = 3, colour = 2;
    FillEllipse(cx, cy, r, xs, ys, colour);
    EXPECT_EQ(PlottedPoints(), std::vector<Point>(720, Point{7, 8}));
}

TEST(DrawEllipseTest, ACoordinatePastTheRangeIsOverflowAfterTheEarlierPoints) {
    testbed::ResetMachine(8);
    // Rows reach cy + 12.4999..: from cy = 32756 the lower half passes 32767.
    int16_t cx = 0, cy = 32756, r = 10, xs = 1, ys = 1, colour = 1;
    EXPECT_EQ(ErrorRaisedBy([&] { DrawEllipse(cx, cy, r, xs, ys, colour); }), kOverflow);
    const size_t drawn = testbed::PlottedPixels().size();
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 180u);
    for (const Point& p : PlottedPoints()) EXPECT_LE(p.second, 32767);
}

}  // namespace
