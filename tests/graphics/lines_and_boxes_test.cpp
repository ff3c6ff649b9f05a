// lines_and_boxes_test.cpp — DrawLine's pixel order and DrawBox's outline, fill and exclusive-or corners.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "graphics/graphics.h"
#include "tests/graphics/test_machine.h"
#include "tests/support/case_name.h"

namespace {

using Points = std::vector<std::pair<int16_t, int16_t>>;

std::pair<int16_t, int16_t> Pt(int16_t x, int16_t y) { return {x, y}; }

Points PlottedPoints() {
    Points points;
    for (const testbed::Pixel& p : testbed::PlottedPixels()) points.emplace_back(p.x, p.y);
    return points;
}

struct LineCase {
    int16_t x1, y1, x2, y2;
    Points expected;
};

class DrawLineTest : public testing::TestWithParam<LineCase> {};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << "from " << c.x1 << " " << c.y1 << " to " << c.x2 << " " << c.y2;
}

TEST_P(DrawLineTest, WritesThePixelsInOrder) {
    const LineCase& c = GetParam();
    testbed::ResetMachine(8);
    int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2, colour = 9;
    DrawLine(x1, y1, x2, y2, colour);
    EXPECT_EQ(PlottedPoints(), c.expected);
    EXPECT_EQ(x1, c.x1);
    EXPECT_EQ(y1, c.y1);
    EXPECT_EQ(x2, c.x2);
    EXPECT_EQ(y2, c.y2);
    for (const testbed::Pixel& p : testbed::PlottedPixels()) EXPECT_EQ(p.al, 9);
}

INSTANTIATE_TEST_SUITE_P(Lines, DrawLineTest,
                         testing::Values(LineCase{0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
                                         LineCase{0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                                         LineCase{4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}, {0, 0}}},
                                         LineCase{0, 0, 2, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
                                         LineCase{0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                                         LineCase{7, 7, 7, 7, {{7, 7}}},
                                         LineCase{3, 5, 0, 5, {{3, 5}, {2, 5}, {1, 5}, {0, 5}}},
                                         LineCase{2, 3, 2, 0, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
                                         LineCase{-2, 0, 1, -1, {{-2, 0}, {-1, 0}, {0, -1}, {1, -1}}}),
                         picvue::test::PrintedAsPhrase());

TEST(DrawLineTest, OneVariableMayStandForSeveralEnds) {
    testbed::ResetMachine(8);
    int16_t x1 = 0, x2 = 3, y = 6, colour = 1;
    DrawLine(x1, y, x2, y, colour);
    EXPECT_EQ(PlottedPoints(), (Points{{0, 6}, {1, 6}, {2, 6}, {3, 6}}));
    EXPECT_EQ(y, 6);
}

// How often each pixel was written.
std::map<std::pair<int16_t, int16_t>, int> WriteCounts() {
    std::map<std::pair<int16_t, int16_t>, int> counts;
    for (const auto& point : PlottedPoints()) ++counts[point];
    return counts;
}

TEST(DrawBoxTest, OutlineDrawsFourLinesInOrderAndLeavesXorCornersUnchanged) {
    testbed::ResetMachine(8);
    int16_t x1 = 2, y1 = 3, x2 = 6, y2 = 5, colour = 128 + 5, fill = 0;
    // A background pattern to combine with.
    for (int16_t y = 0; y < 10; ++y)
        for (int16_t x = 0; x < 10; ++x) {
            int16_t c = static_cast<int16_t>((x + y) % 16);
            PlotPixel(x, y, c);
        }
    testbed::TheMachine().calls.clear();
    DrawBox(x1, y1, x2, y2, colour, fill);

    const Points points = PlottedPoints();
    ASSERT_EQ(points.size(), 3u + 5u + 3u + 5u);
    EXPECT_EQ(points.front(), Pt(2, 3));  // first line: (x1,y1) to (x1,y2)
    EXPECT_EQ(points[2], Pt(2, 5));
    EXPECT_EQ(points[3], Pt(2, 5));      // second: (x1,y2) to (x2,y2)
    EXPECT_EQ(points.back(), Pt(2, 3));  // last: (x2,y1) to (x1,y1)
    for (const auto& [point, count] : WriteCounts()) {
        const bool corner = (point.first == 2 || point.first == 6) && (point.second == 3 || point.second == 5);
        EXPECT_EQ(count, corner ? 2 : 1);
        const uint8_t before = static_cast<uint8_t>((point.first + point.second) % 16);
        EXPECT_EQ(testbed::PixelAt(point.first, point.second), corner ? before : (before ^ 5));
    }
}

TEST(DrawBoxTest, FillWritesEveryPixelOnceRowByRow) {
    testbed::ResetMachine(8);
    int16_t x1 = 4, y1 = 1, x2 = 1, y2 = 3, colour = 7, fill = -1;
    DrawBox(x1, y1, x2, y2, colour, fill);
    const Points points = PlottedPoints();
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(points[0], Pt(4, 1));
    EXPECT_EQ(points[3], Pt(1, 1));
    EXPECT_EQ(points[4], Pt(4, 2));
    EXPECT_EQ(points[11], Pt(1, 3));
    for (const auto& [point, count] : WriteCounts()) EXPECT_EQ(count, 1);
}

TEST(DrawBoxTest, TopBelowBottomFillsNothingButOutlinesAll) {
    testbed::ResetMachine(8);
    int16_t x1 = 0, y1 = 5, x2 = 9, y2 = 2, colour = 3, fill = 1;
    DrawBox(x1, y1, x2, y2, colour, fill);
    EXPECT_TRUE(testbed::TheMachine().calls.empty());

    int16_t outline = 0;
    DrawBox(x1, y1, x2, y2, colour, outline);
    EXPECT_EQ(PlottedPoints().size(), 4u + 10u + 4u + 10u);
    EXPECT_EQ(WriteCounts().size(), 2u * 10u + 2u * 2u);
}

TEST(DrawBoxTest, TheTitleBarFillsRowsZeroToSeven) {
    testbed::ResetMachine(8);
    int16_t x1 = 0, y1 = 0, x2 = 159, y2 = 7, colour = 0, fill = 1;
    DrawBox(x1, y1, x2, y2, colour, fill);
    EXPECT_EQ(PlottedPoints().size(), 160u * 8u);
    EXPECT_EQ(PlottedPoints().back(), Pt(159, 7));
}

TEST(DrawBoxTest, FillEndsAtTheLastRow) {
    testbed::ResetMachine(4);
    int16_t x1 = 0, y1 = 32766, x2 = 0, y2 = 32767, colour = 1, fill = 1;
    DrawBox(x1, y1, x2, y2, colour, fill);
    EXPECT_EQ(PlottedPoints(), (Points{{0, 32766}, {0, 32767}}));
}

}  // namespace
