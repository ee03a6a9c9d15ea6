// ellipses and arcs as point lists, and the decided faults of
// the arc walks.
#include <gtest/gtest.h>

#include "kvr/drawmodel/arcs.h"

namespace kvr::drawtest {
namespace {

// Only kind and corners are set; ConvertEllipseToPolygon derives the points from the corners and
// changes the kind.
DrawObject Ellipse(BoxF corners) {
    DrawObject o(KIND_ELLIPSE);
    o.corners = corners;
    return o;
}

// The start and end may lie off the ellipse; many cases use 101 or -1, one unit outside the
// square.
DrawObject ArcObject(BoxF rect, PointF start, PointF end) {
    DrawObject o(KIND_ARC);
    o.arcRect = rect;
    o.startX = start.x;
    o.startY = start.y;
    o.endX = end.x;
    o.endY = end.y;
    return o;
}

// Its centre is (50, 50) for ArcToPolygon and (50.5, 50.5) for ArcToPolyline, which is why
// expected points differ by half a unit between the two.
constexpr BoxF kSquare{0, 0, 100, 100};

// Compares exactly, without tolerance, so expected points must be the very values the walk stores.
bool Contains(const PointList& points, PointF p) {
    for (const PointF& q : points) {
        if (q == p) return true;
    }
    return false;
}

TEST(EllipseOrdinate, IsTheTruncatedHalfChord) {
    // Half axes 10 and 5 around centre 5: 2 lies 3 away, sqrt(25 - 9) = 4, and 4 * 10 / 5 = 8.
    EXPECT_EQ(EllipseOrdinate(2, 10, 5, 5), 8);
    // sqrt(2500 - 25) is about 49.7; truncation gives 49 where rounding would give 50.
    EXPECT_EQ(EllipseOrdinate(45, 50, 50, 50), 49);
    EXPECT_EQ(EllipseOrdinate(5, 10, 5, 0), 0);     // w = 0
    EXPECT_EQ(EllipseOrdinate(20, 10, 5, 0), -38);  // w < 0: -(trunc sqrt(1500))
    EXPECT_EQ(EllipseOrdinate(3, 10, 0, 0), 0);     // a zero half axis
    EXPECT_EQ(EllipseOrdinate(3, 0, 10, 0), 0);
    // The distance from the centre is 60000, more than 16 bits hold with a sign; the root of 2.7e9
    // is about 51961.5.
    EXPECT_EQ(EllipseOrdinate(30000, 30000, 30000, -30000), -51961);  // no 16-bit wrap of t - m
}

TEST(ConvertEllipse, ASmallEllipse) {
    DrawObject o = Ellipse({0, 0, 20, 10});
    ASSERT_EQ(ConvertEllipseToPolygon(&o), STATUS_OK);
    EXPECT_EQ(o.kind, KIND_POLYGON);
    // The side of larger x comes first with y rising by 2, then the other side back up. At y = 2
    // the half chord is 8, so x is 10.5 + 8 and later 10.5 - 8. The bottom point stands three
    // times, and the last point repeats the first to close the outline.
    EXPECT_EQ(o.points, (PointList{{10.5f, 0},
                                   {18.5f, 2},
                                   {19.5f, 4},
                                   {19.5f, 6},
                                   {18.5f, 8},
                                   {10.5f, 10},
                                   {10.5f, 10},
                                   {10.5f, 10},
                                   {2.5f, 8},
                                   {1.5f, 6},
                                   {1.5f, 4},
                                   {2.5f, 2},
                                   {10.5f, 0}}));
}

TEST(ConvertEllipse, AHundredUnitCircle) {
    DrawObject o = Ellipse({0, 0, 100, 100});
    ASSERT_EQ(ConvertEllipseToPolygon(&o), STATUS_OK);
    // Steps of 5 give 19 points on each side, from y = 5 to 95; the top twice and the bottom three
    // times make 43.
    ASSERT_EQ(o.pointCount(), 43u);
    // At y = 5 the half chord is sqrt(2500 - 2025), cut from 21.8 to 21, so x = 71.5; at y = 10 it
    // is exactly 30.
    EXPECT_EQ(PointList(o.points.begin(), o.points.begin() + 4),
              (PointList{{50.5f, 0}, {71.5f, 5}, {80.5f, 10}, {85.5f, 15}}));
}

TEST(ConvertEllipse, LessThanOneUnitHigh) {
    DrawObject o = Ellipse({0, 3, 10, 3.5f});
    ASSERT_EQ(ConvertEllipseToPolygon(&o), STATUS_OK);
    // No step fits between top and bottom, which leaves the top, the bottom and the top again.
    ASSERT_EQ(o.pointCount(), 3u);
    EXPECT_EQ(o.points[0], o.points[2]);
    EXPECT_EQ(o.points[1].y, 3.5f);
}

TEST(ArcToPolygon, AQuarterUpTheSideOfLargerX) {
    DrawObject o = ArcObject(kSquare, {101, 50}, {50, 0});
    ASSERT_EQ(ArcToPolygon(&o), STATUS_OK);
    EXPECT_EQ(o.kind, KIND_POLYLINE);
    // The given start and end are kept as they stand, even though (101, 50) lies outside the
    // square. Between them y falls by 5 and x is 50 plus the truncated half chord: 50 + 49 = 99 at
    // y = 45.
    EXPECT_EQ(o.points, (PointList{{101, 50},
                                   {99, 45},
                                   {98, 40},
                                   {97, 35},
                                   {95, 30},
                                   {93, 25},
                                   {90, 20},
                                   {85, 15},
                                   {80, 10},
                                   {71, 5},
                                   {50, 0}}));
}

TEST(ArcToPolygon, FromTheBottomToTheRight) {
    DrawObject o = ArcObject(kSquare, {50, 101}, {101, 50});
    ASSERT_EQ(ArcToPolygon(&o), STATUS_OK);
    ASSERT_EQ(o.pointCount(), 12u);
    EXPECT_EQ(o.points[0], (PointF{50, 101}));
    // The steps count from the start's own y, so they fall on 96, 91 and so on down to 51, not on
    // multiples of 5. At y = 96 the half chord is sqrt(2500 - 2116), cut to 19, which gives x =
    // 69.
    EXPECT_EQ(o.points[1], (PointF{69, 96}));
    EXPECT_EQ(o.points[2], (PointF{78, 91}));
    EXPECT_EQ(o.points[10], (PointF{99, 51}));
    EXPECT_EQ(o.points[11], (PointF{101, 50}));
}

TEST(ArcToPolyline, TheSameArcTheOtherWayRound) {
    DrawObject o = ArcObject(kSquare, {50, 101}, {101, 50});
    ASSERT_EQ(ArcToPolyline(&o), STATUS_OK);
    // The same two points as in the test before, but this walk takes the other three quarters,
    // past the left side and the top.
    ASSERT_EQ(o.pointCount(), 33u);
    EXPECT_TRUE(Contains(o.points, {0, 50.5f}));
    EXPECT_TRUE(Contains(o.points, {50.5f, 0.5f}));
    EXPECT_TRUE(Contains(o.points, {50.5f, 0}));
    EXPECT_EQ(o.points.back(), (PointF{101, 50}));
}

TEST(ArcToPolygon, StartAndEndOnAnAxisWalkTheWholeEllipse) {
    DrawObject o = ArcObject(kSquare, {101, 50}, {101, 50});
    ASSERT_EQ(ArcToPolygon(&o), STATUS_OK);
    // Equal points on an axis mean a full turn; off the axes, as the next test shows, they mean an
    // arc of no length.
    ASSERT_EQ(o.pointCount(), 41u);
    EXPECT_EQ(o.points.back(), (PointF{101, 50}));
    EXPECT_TRUE(Contains(o.points, {0, 50}));
    // The same rule on the vertical axis, with the start one unit above the square.
    DrawObject top = ArcObject(kSquare, {50, -1}, {50, -1});
    ASSERT_EQ(ArcToPolygon(&top), STATUS_OK);
    EXPECT_EQ(top.pointCount(), 43u);
}

TEST(ArcToPolygon, StartAndEndTheSamePointOffTheAxesGiveTwoPoints) {
    DrawObject o = ArcObject(kSquare, {90, 20}, {90, 20});
    ASSERT_EQ(ArcToPolygon(&o), STATUS_OK);
    EXPECT_EQ(o.points, (PointList{{90, 20}, {90, 20}}));
    DrawObject cw = ArcObject(kSquare, {90, 20}, {90, 20});
    // The other walk direction has to agree and not go round once.
    ASSERT_EQ(ArcToPolyline(&cw), STATUS_OK);
    EXPECT_EQ(cw.pointCount(), 2u);
    DrawObject axis = ArcObject(kSquare, {101, 50}, {101, 50});  // off the axes for the float centre
    ASSERT_EQ(ArcToPolyline(&axis), STATUS_OK);
    EXPECT_EQ(axis.pointCount(), 2u);
}

TEST(ArcWalks, AnEndJustBehindTheStartWalksTheWholeTurn) {
    // Counter-clockwise from (90, 20) towards the top; (99, 45) lies in the
    // same quadrant behind it: the arc goes all the way round.
    DrawObject o = ArcObject(kSquare, {90, 20}, {99, 45});
    ASSERT_EQ(ArcToPolygon(&o), STATUS_OK);
    // A lower bound is enough to tell a whole turn from a short arc; the four axis points below
    // show that no quarter was left out.
    EXPECT_GT(o.pointCount(), 35u);
    EXPECT_TRUE(Contains(o.points, {50, 0}));
    EXPECT_TRUE(Contains(o.points, {0, 50}));
    EXPECT_TRUE(Contains(o.points, {50, 100}));
    EXPECT_TRUE(Contains(o.points, {100, 50}));
    EXPECT_EQ(o.points.back(), (PointF{99, 45}));
    // Ahead of the start it is reached at once.
    DrawObject ahead = ArcObject(kSquare, {99, 45}, {90, 20});
    ASSERT_EQ(ArcToPolygon(&ahead), STATUS_OK);
    // From y = 45 to 20 in steps of 5 there are four points between the ends, so about six in all.
    EXPECT_LT(ahead.pointCount(), 8u);

    // Clockwise: from (99, 45) downwards... the end (90, 20) lies behind.
    DrawObject cw = ArcObject(kSquare, {99, 45}, {90, 20});
    ASSERT_EQ(ArcToPolyline(&cw), STATUS_OK);
    EXPECT_GT(cw.pointCount(), 35u);
    EXPECT_EQ(cw.points.back(), (PointF{90, 20}));
}

TEST(ArcWalks, ARadialAtTheCentreIsTakenAlongThePositiveXAxis) {
    // The integer centre of ArcToPolygon is (50, 50); the box's right side
    // at its height stands in for the radial.
    DrawObject end = ArcObject(kSquare, {101, 50}, {50, 50});
    ASSERT_EQ(ArcToPolygon(&end), STATUS_OK);
    // The radial has no direction at the centre, so the last point is (100, 50) and not the (50,
    // 50) that was given.
    EXPECT_EQ(end.points.back(), (PointF{100, 50}));
    // The upper bound catches a walk that misses its end and keeps going round.
    EXPECT_LT(end.pointCount(), 60u);
    DrawObject start = ArcObject(kSquare, {50, 50}, {101, 50});
    ASSERT_EQ(ArcToPolygon(&start), STATUS_OK);
    EXPECT_EQ(start.points.front(), (PointF{100, 50}));
    // ArcToPolyline's float centre (50.5, 50.5).
    DrawObject cw = ArcObject(kSquare, {101, 50}, {50.5f, 50.5f});
    ASSERT_EQ(ArcToPolyline(&cw), STATUS_OK);
    EXPECT_EQ(cw.points.back(), (PointF{100, 50.5f}));
    EXPECT_LT(cw.pointCount(), 60u);
    // A box of no size: its centre lies beyond its right side.
    DrawObject flat = ArcObject({10, 10, 10, 10}, {10.5f, 10.5f}, {0, 20});
    ASSERT_EQ(ArcToPolyline(&flat), STATUS_OK);
    // The box's right side, x = 10, is left of the centre at 10.5; the expected start lies one
    // unit right of the centre instead, at 11.5.
    EXPECT_EQ(flat.points.front(), (PointF{11.5f, 10.5f}));
}

TEST(ArcWalks, PointsFarOffTheEllipseAreRefusedBeforeAllocating) {
    // Walking from y = 1e9 back to a box 10 units high in small steps would take a vast number of
    // points.
    DrawObject o = ArcObject({0, 0, 10, 10}, {6, 1e9f}, {1, 5});
    EXPECT_EQ(ArcToPolygon(&o), STATUS_LIMIT);
    // The refusal leaves the object's point list as empty as it was.
    EXPECT_TRUE(o.points.empty());
}

TEST(ArcWalks, AFlatRectangleWithPointsAwayFromTheEllipse) {
    // Half axis b = 0: the ordinate is 0 instead of a division by zero.
    DrawObject o = ArcObject({0, 5, 100, 5.5f}, {100, 20}, {0, 20});
    EXPECT_EQ(ArcToPolygon(&o), STATUS_OK);
    EXPECT_EQ(o.points.back(), (PointF{0, 20}));
}

}  // namespace
}  // namespace kvr::drawtest
