// The third-version geometry: shapes2's rotations, transforms and shape
// conversions under this writer's rules.
#include <gtest/gtest.h>

#include <vector>

#include "kvr/drawmodel/arcs.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/writer3/rules.h"

namespace kvr::writer3test {
namespace {

using shapes2::ShapeObject;

class Writer3Geometry : public ::testing::Test {
protected:
    // The geometry functions read globals, so each test starts with no open levels, no scaling and
    // no mirror (target orientation -1). A test that needs one of these turns it on itself.
    void SetUp() override {
        shapes2::ResetWalkState();
        shapes2::gApplyScale = false;
        shapes2::gTargetOrientation = -1;
        writer3::SelectThirdVersionGeometry();
    }
    // Puts the default rules back, so tests of other geometry in the same program do not inherit
    // this writer's.
    void TearDown() override { shapes2::gGeometryRules = shapes2::GeometryRules{}; }
};

// The rotation is in tenths of a degree: 900 is a quarter turn and 1800 half a turn.
ShapeObject Turned(int16_t rotation, int16_t cx = 0, int16_t cy = 0) {
    ShapeObject o(KIND_POLYGON);
    o.rotation = rotation;
    o.centreX = cx;
    o.centreY = cy;
    return o;
}

TEST_F(Writer3Geometry, AQuarterTurnIsOneUnitShortForPointsAndExactForTheArcBox) {
    ShapeObject o = Turned(900);
    std::vector<Point16> points{{-100, 50}};
    shapes2::RotatePointListByObject(points, o);
    EXPECT_EQ(points[0], (Point16{49, 100}));
    Point16 p{-100, 50};
    shapes2::RotatePointByObject(p, o);
    EXPECT_EQ(p, (Point16{49, 100}));

    ShapeObject arc(KIND_ARC);
    arc.rotation = 900;
    arc.arcRect = {-100, -50, 100, 50};
    shapes2::RotateArcByObject(arc, arc);
    EXPECT_EQ(arc.arcRect, (Box16{-50, -100, 50, 100}));
}

TEST_F(Writer3Geometry, EveryRotationAddsItsCentreBack) {
    // About (1000, 1000), half a turn: (1400, 1000) goes to (600, 1000).
    ShapeObject line(KIND_LINE);
    line.rotation = 1800;
    line.centreX = line.centreY = 1000;
    line.startX = 1400;
    line.startY = 1000;
    line.endX = 1000;
    line.endY = 700;
    shapes2::RotateLineByObject(line, line);
    // The shortened pi and the truncation can each move a result slightly, so a difference of one
    // unit is accepted.
    EXPECT_NEAR(line.startX, 600, 1);
    EXPECT_NEAR(line.startY, 1000, 1);
    EXPECT_NEAR(line.endX, 1000, 1);
    EXPECT_NEAR(line.endY, 1300, 1);

    // Half a turn about y = 1000 sends 900..1000 to 1100..1000; the box must come back with its
    // smaller y first.
    Box16 box{900, 900, 1100, 1000};
    shapes2::RotateBoxByObject(box, Turned(1800, 1000, 1000));
    EXPECT_NEAR(box.x0, 900, 1);
    EXPECT_NEAR(box.y0, 1000, 1);
    EXPECT_NEAR(box.x1, 1100, 1);
    EXPECT_NEAR(box.y1, 1100, 1);

    ShapeObject arc(KIND_ARC);
    // A full turn must bring everything back to its place. If the centre were not added again, the
    // start point would end near (400, 0) instead of (1400, 1000).
    arc.rotation = 3600;
    arc.centreX = arc.centreY = 1000;
    arc.arcRect = {600, 700, 1400, 1300};
    arc.startX = 1400;
    arc.startY = 1000;
    shapes2::TransformArcObject(arc);
    EXPECT_EQ(arc.arcRect, (Box16{600, 700, 1400, 1300}));
    EXPECT_NEAR(arc.startX, 1400, 1);
    EXPECT_NEAR(arc.startY, 1000, 1);
}

TEST_F(Writer3Geometry, NegativeRotationsAreNotAppliedAndExtensionsScale) {
    ShapeObject o = Turned(-900);
    std::vector<Point16> points{{-100, 50}};
    shapes2::TransformPointList(points, o);
    EXPECT_EQ(points[0], (Point16{-100, 50}));

    // The expected values match a factor of 100 / (100 + 100), one half, followed by the origin of
    // 10. 51 gives 25 + 10 = 35, and -51 gives -25 + 10 = -15; rounding down instead of towards
    // zero would give -16. With no y extension or origin, y stays as it was.
    shapes2::gApplyScale = true;
    ShapeObject scaled(KIND_POLYGON);
    scaled.box = {0, 0, 100, 100};
    scaled.scaleDeltaX = 100;
    scaled.originX = 10;
    std::vector<Point16> more{{51, 40}, {-51, 7}};
    shapes2::TransformPointList(more, scaled);
    EXPECT_EQ(more[0], (Point16{35, 40}));
    EXPECT_EQ(more[1], (Point16{-15, 7}));
}

// Orientations 1 and 0 differ only in the direction of y, so y is reflected in the box height, 800
// - 100 = 700, and x is kept. When both orientations agree, the point is left alone.
TEST_F(Writer3Geometry, TheMirrorFollowsTheOrientations) {
    shapes2::gMirrorBox = {0, 0, 1000, 800};
    shapes2::gPageOrientation = 1;
    shapes2::gTargetOrientation = 0;
    ShapeObject o(KIND_POLYGON);
    std::vector<Point16> points{{10, 100}};
    shapes2::TransformPointList(points, o);
    EXPECT_EQ(points[0], (Point16{10, 700}));
    shapes2::gTargetOrientation = 1;
    points = {{10, 100}};
    shapes2::TransformPointList(points, o);
    EXPECT_EQ(points[0], (Point16{10, 100}));
}

// The label has no rotation of its own, so the turn can come only from the open composite. The
// result is the same truncated (49, 100) as for a polygon's points.
TEST_F(Writer3Geometry, ATextPointTurnsWithTheOpenLevels) {
    ShapeObject group = Turned(900);
    group.kind = KIND_COMPOSITE;
    shapes2::PushCompositeLevel(group);
    ShapeObject label(KIND_LABEL);
    Point16 p{-100, 50};
    shapes2::TransformPoint(p, label);
    EXPECT_EQ(p, (Point16{49, 100}));
}

TEST_F(Writer3Geometry, EllipsesBecomeRings) {
    ShapeObject ellipse(KIND_ELLIPSE);
    ellipse.corners = {0, 0, 100, 40};
    ASSERT_EQ(shapes2::ConvertEllipseToPolygon(ellipse), STATUS_OK);
    // The ring has 40 steps, and its last point repeats the first to close it. It starts at the
    // top middle, passes the right side at point 10, the bottom at 20 and the left side at 30.
    ASSERT_EQ(ellipse.points.size(), 41u);
    EXPECT_EQ(ellipse.kind, KIND_POLYGON);
    EXPECT_EQ(ellipse.points[0], (Point16{50, 0}));
    EXPECT_EQ(ellipse.points[20], (Point16{50, 40}));
    EXPECT_EQ(ellipse.points[40], (Point16{50, 0}));
    EXPECT_GT(ellipse.points[10].x, 50);
    EXPECT_LT(ellipse.points[30].x, 50);

    ShapeObject flat(KIND_ELLIPSE);
    flat.corners = {0, 10, 100, 10};
    ASSERT_EQ(shapes2::ConvertEllipseToPolygon(flat), STATUS_OK);
    EXPECT_EQ(flat.points.size(), 1u);

    // A zero half axis gives no ordinate, never a NaN or an infinity.
    EXPECT_EQ(EllipseOrdinate(5, 50, 0, 5), 0);
    EXPECT_EQ(EllipseOrdinate(7, 0, 20, 5), 0);
}

// The default box is a circle of radius 100 about (100, 100), so the end points in the tests can
// be read as directions from that centre.
ShapeObject ArcFrom(Point16 start, Point16 end, Box16 rect = {0, 0, 200, 200}) {
    ShapeObject arc(KIND_ARC);
    arc.arcRect = rect;
    arc.startX = start.x;
    arc.startY = start.y;
    arc.endX = end.x;
    arc.endY = end.y;
    return arc;
}

TEST_F(Writer3Geometry, ArcWalksReachTheirEndsAndNeverFailForValidArcs) {
    // Rightmost point to the top point: a quarter.
    ShapeObject quarter = ArcFrom({200, 100}, {100, 0});
    ASSERT_EQ(shapes2::ArcToPolygon(quarter), STATUS_OK);
    EXPECT_EQ(quarter.kind, KIND_POLYLINE);
    EXPECT_EQ(quarter.points.front(), (Point16{200, 100}));
    EXPECT_EQ(quarter.points.back(), (Point16{100, 0}));
    // The arc runs from the right over the upper right to the top. Any x below 100 would mean it
    // had gone the long way round.
    for (const Point16& p : quarter.points) EXPECT_GE(p.x, 100);

    // An end just behind the start walks the whole turn, not a chord.
    ShapeObject almost = ArcFrom({200, 100}, {200, 102});
    ASSERT_EQ(shapes2::ArcToPolygon(almost), STATUS_OK);
    // A full turn is about four quarters, so more than three times the quarter's points rules out
    // a short cut between the two close ends.
    EXPECT_GT(almost.points.size(), 3 * quarter.points.size());
    EXPECT_EQ(almost.points.back(), (Point16{200, 102}));

    // A start or an end at the centre is taken along the positive x axis.
    ShapeObject fromCentre = ArcFrom({100, 100}, {100, 0});
    ASSERT_EQ(shapes2::ArcToPolygon(fromCentre), STATUS_OK);
    EXPECT_EQ(fromCentre.points.back(), (Point16{100, 0}));
    ShapeObject toCentre = ArcFrom({100, 0}, {100, 100});
    ASSERT_EQ(shapes2::ArcToPolyline(toCentre), STATUS_OK);
    // The centre lies in no direction, so the walk needs a substitute end to stop at; the bound of
    // one full turn plus two points shows that it does stop.
    EXPECT_LE(toCentre.points.size(), almost.points.size() + 2);

    // A flat box still walks.
    ShapeObject flat = ArcFrom({200, 100}, {0, 100}, {0, 100, 200, 100});
    EXPECT_EQ(shapes2::ArcToPolygon(flat), STATUS_OK);
}

TEST_F(Writer3Geometry, ParabolasAndBeziersFlatten) {
    ShapeObject vertical(KIND_OPEN_PARABOLA);
    // All three control points share x = 5, so the curve has no width, and three points are still
    // expected.
    vertical.controlPoints[0] = {5, 0};
    vertical.controlPoints[1] = {5, 50};
    vertical.controlPoints[2] = {5, 100};
    ASSERT_EQ(shapes2::FlattenParabola(vertical), STATUS_OK);
    EXPECT_EQ(vertical.points.size(), 3u);

    struct Case {
        std::vector<Point16> control;
        size_t points;
    };
    // The smaller of a segment's width and height, divided by 10, gives its steps, held between 4
    // and 20. In the seven-point row the segments measure 80 by 80 and 50 by 70, so 8 and 5 steps;
    // the shared joint is counted once, giving 12 points.
    const Case cases[] = {
        {{{0, 0}, {10, 50}, {20, 150}, {30, 200}}, 4},       // min(30, 200) / 10 = 3, raised to 4
        {{{0, 0}, {100, 100}, {300, 300}, {400, 400}}, 20},  // 40, held at 20
        {{{0, 0}, {30, 30}, {60, 60}, {80, 80}, {80, 110}, {60, 140}, {30, 150}}, 12},  // 8 and 5 steps
        {{{0, 0}, {10, 10}, {20, 0}}, 3},                                               // no whole segment: kept
    };
    for (const Case& c : cases) {
        ShapeObject bezier(KIND_OPEN_BEZIER);
        bezier.points = c.control;
        ASSERT_EQ(shapes2::FlattenBezier(bezier), STATUS_OK);
        EXPECT_EQ(bezier.points.size(), c.points) << c.control.size();
        // FlattenBezier takes its control points from the same member it writes the result to, so
        // the ends are compared with the case's own copy.
        EXPECT_EQ(bezier.points.front(), c.control.front());
        EXPECT_EQ(bezier.points.back(), c.control.back());
    }
}

TEST_F(Writer3Geometry, AClosedPathRefusesPointsPastItsLimit) {
    ShapeObject path(KIND_CLOSED_PATH);
    shapes2::gClosedPathObject = &path;
    ASSERT_EQ(shapes2::AppendPathPoints(std::vector<Point16>(16000)), STATUS_OK);
    // 16,000 + 384 is 16,384, one past the limit. The whole batch is refused and the path stays as
    // it was, so the next batch of 383 still fits exactly.
    EXPECT_EQ(shapes2::AppendPathPoints(std::vector<Point16>(384)), STATUS_NO_MEMORY);
    EXPECT_EQ(path.points.size(), 16000u);
    EXPECT_EQ(shapes2::AppendPathPoints(std::vector<Point16>(383)), STATUS_OK);
    EXPECT_EQ(path.points.size(), 16383u);
    // The global points at a local object and must be cleared before that object goes out of
    // scope.
    shapes2::gClosedPathObject = nullptr;
}

}  // namespace
}  // namespace kvr::writer3test
