/*
 * Checks the flattening of parabola, spline and Bezier control points against exact point lists.
 * Nearly all cases go through FlattenPolyPoints, so the choice by mode and the clearing of the
 * mode bits are tested along with the curve arithmetic. The expected values are truncated rather
 * than rounded, and the point counts follow from the step rules, so a change to either breaks
 * these tests. Lists that are too short, or that have points left over, must come through without
 * being read or written out of bounds.
 */
#include "kvr/export_geometry/curve_flattening.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvr {
namespace {

using Points = std::vector<Point16>;

PolyPointsData Curve(uint16_t flags, Points points) {
    PolyPointsData list;
    list.flags = flags;
    // Has no relation to the points, so a box recomputed from them would be noticed.
    list.box = Box16{-1, -2, 3, 4};
    list.points = std::move(points);
    return list;
}

// Returns the flattened points. The flags must end at 0 because the mode is all that was set.
Points Flatten(uint16_t mode, Points control) {
    PolyPointsData list = Curve(mode, std::move(control));
    EXPECT_EQ(FlattenPolyPoints(list), STATUS_OK);
    EXPECT_EQ(list.flags, 0);
    EXPECT_EQ(list.box, (Box16{-1, -2, 3, 4}));  // the box is not changed
    return list.points;
}

TEST(CurveFlatteningTest, ParabolaExamples) {
    struct Case {
        Points control;
        Points expected;
    };
    // In the first two cases the curve does not pass through the middle control point; in the
    // third it does. The fourth keeps its control points, and the last shows that points after the
    // third are dropped.
    const Case cases[] = {
        {{{0, 0}, {5, 5}, {10, 10}}, {{0, 0}, {2, 4}, {5, 8}, {7, 10}, {10, 10}}},                     // mode 3
        {{{0, 10}, {5, 5}, {10, 0}}, {{0, 10}, {6, 7}, {8, 5}, {10, 2}, {10, 0}}},                     // mode 2
        {{{0, 0}, {10, 20}, {0, 40}}, {{0, 0}, {8, 10}, {10, 20}, {8, 30}, {0, 40}}},                  // mode 0
        {{{0, 0}, {10, 10}, {0, 0}}, {{0, 0}, {10, 10}, {0, 0}}},                                      // no rule holds
        {{{0, 0}, {5, 5}, {10, 10}, {99, 99}, {-7, 3}}, {{0, 0}, {2, 4}, {5, 8}, {7, 10}, {10, 10}}},  // first three
    };
    for (const Case& c : cases) EXPECT_EQ(Flatten(CURVE_PARABOLA, c.control), c.expected);
}

TEST(CurveFlatteningTest, WideParabolaTakesSquaredOffsetsWhole) {
    const Points p = Flatten(CURVE_PARABOLA, {{0, 0}, {300, 400}, {0, 800}});
    ASSERT_EQ(p.size(), 21u);
    EXPECT_EQ(p[0], (Point16{0, 0}));
    // y advances by 40, and x is 300 * (1 - (360 / 400)^2) = 57. The square of 360 is 129600, more
    // than 16 bits hold, so a narrower intermediate would spoil this value.
    EXPECT_EQ(p[1], (Point16{57, 40}));
    EXPECT_EQ(p[2], (Point16{108, 80}));
    EXPECT_EQ(p[3], (Point16{153, 120}));
    EXPECT_EQ(p[10], (Point16{300, 400}));
    EXPECT_EQ(p[19], (Point16{57, 760}));
    EXPECT_EQ(p[20], (Point16{0, 800}));
}

TEST(CurveFlatteningTest, SplineExamples) {
    // The first half follows 10 * (1 - ((10 - x) / 10)^2), cut to whole numbers: x 1 gives 1.9 and
    // so 1, x 2 gives 3.6 and so 3. The wide curve below has the same shape a hundred times
    // larger, where the fractions vanish.
    EXPECT_EQ(Flatten(CURVE_SPLINE, {{0, 0}, {10, 10}, {20, 0}}),
              (Points{{0, 0},  {1, 1},  {2, 3},  {3, 5},  {4, 6},  {5, 7},  {6, 8},  {7, 9},  {8, 9},  {9, 9}, {10, 10},
                      {11, 9}, {12, 9}, {13, 9}, {14, 8}, {15, 7}, {16, 6}, {17, 5}, {18, 3}, {19, 1}, {20, 0}}));
    const Points wide = Flatten(CURVE_SPLINE, {{0, 0}, {1000, 1000}, {2000, 0}});
    const Points firstHalf{{0, 0},     {100, 190}, {200, 360}, {300, 510}, {400, 640},  {500, 750},
                           {600, 840}, {700, 910}, {800, 960}, {900, 990}, {1000, 1000}};
    ASSERT_EQ(wide.size(), 21u);
    for (size_t i = 0; i <= 10; ++i) {
        EXPECT_EQ(wide[i], firstHalf[i]) << i;
        // The second half must mirror the first about x 1000, so index 20 - i is compared with
        // 2000 - x.
        EXPECT_EQ(wide[20 - i], (Point16{static_cast<int16_t>(2000 - firstHalf[i].x), firstHalf[i].y})) << i;
    }
}

TEST(CurveFlatteningTest, SplineVerticalSegmentGivesItsEnds) {
    PolyPointsData list = Curve(CURVE_SPLINE | POLY_CLOSED, {{0, 0}, {0, 50}, {50, 50}});
    ASSERT_EQ(FlattenPolyPoints(list), STATUS_OK);
    EXPECT_EQ(list.flags, POLY_CLOSED);
    // The vertical segment gives two points, the level one ten, and the last control point makes
    // 13. The point (0,50) appears twice because it ends one segment and starts the next.
    ASSERT_EQ(list.points.size(), 13u);
    EXPECT_EQ(list.points[0], (Point16{0, 0}));
    EXPECT_EQ(list.points[1], (Point16{0, 50}));
    EXPECT_EQ(list.points[2], (Point16{0, 50}));
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(list.points[2 + k], (Point16{static_cast<int16_t>(5 * k), 50}));
    EXPECT_EQ(list.points[12], (Point16{50, 50}));
}

TEST(CurveFlatteningTest, SplineOfMoreThanNinetyNinePointsIsFlattened) {
    Points control;
    for (int i = 0; i < 150; ++i) control.push_back({static_cast<int16_t>(i * 10), static_cast<int16_t>(i % 2 * 10)});
    const Points p = Flatten(CURVE_SPLINE, control);
    // Each of the 149 segments gives its start and nine points between, and the last control point
    // is added once. Control point i therefore lies at index i * 10.
    ASSERT_EQ(p.size(), 149u * 10 + 1);
    for (size_t i = 0; i < control.size(); ++i) EXPECT_EQ(p[i * 10], control[i]);  // through every point
}

TEST(CurveFlatteningTest, BezierExampleAndJoints) {
    // Four points mean t at 0, 1/3, 2/3 and 1. At 1/3, x is 4.44 + 2.22 = 6.67 and y is 2.22 +
    // 0.37 = 2.59, cut to (6,2).
    EXPECT_EQ(Flatten(CURVE_BEZIER, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}), (Points{{0, 0}, {6, 2}, {6, 7}, {0, 10}}));
    // Two segments share their joint: 4 + 4 - 1 points.
    const Points two = Flatten(CURVE_BEZIER, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-10, 10}, {-10, 20}, {0, 20}});
    ASSERT_EQ(two.size(), 7u);
    EXPECT_EQ(two[3], (Point16{0, 10}));
    EXPECT_EQ(two[6], (Point16{0, 20}));
    // Longer travel takes more steps, at most 20.
    EXPECT_EQ(Flatten(CURVE_BEZIER, {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}).size(), 20u);
}

TEST(CurveFlatteningTest, ListsTooShortOrOfOddLengthStayInside) {
    // Points after the last whole segment stay as straight segments.
    const Points odd = Flatten(CURVE_BEZIER, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {7, 7}});
    // Four points from the one whole segment, then the two left over.
    ASSERT_EQ(odd.size(), 6u);
    EXPECT_EQ(odd[4], (Point16{5, 5}));
    EXPECT_EQ(odd[5], (Point16{7, 7}));
    EXPECT_EQ(Flatten(CURVE_BEZIER, {{1, 1}, {2, 2}}), (Points{{1, 1}, {2, 2}}));
    EXPECT_EQ(Flatten(CURVE_SPLINE, {}), Points{});
    // A single point has no segment, and the spline still returns it as its last point.
    EXPECT_EQ(Flatten(CURVE_SPLINE, {{4, 4}}), (Points{{4, 4}}));
    EXPECT_EQ(Flatten(CURVE_PARABOLA, {{1, 1}, {2, 2}}), (Points{{1, 1}, {2, 2}}));
}

TEST(CurveFlatteningTest, ModesWithoutConversionOnlyClearTheMode) {
    PolyPointsData list = Curve(0x105, {{1, 2}, {3, 4}});
    // The low byte 5 selects no conversion, so the points stay while the byte is cleared all the
    // same.
    EXPECT_EQ(FlattenPolyPoints(list), STATUS_OK);
    EXPECT_EQ(list.flags, 0x100);
    EXPECT_EQ(list.points, (Points{{1, 2}, {3, 4}}));
    PolyPointsData straight = Curve(0x1F0, {{1, 2}});
    FlattenPolyPoints(straight);
    EXPECT_EQ(straight.flags, 0x100);  // bits 4-7 go too
}

}  // namespace
}  // namespace kvr
