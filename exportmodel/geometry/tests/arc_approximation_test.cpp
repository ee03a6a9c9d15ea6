/*
 * Checks the conversion of arcs and ellipses to point lists against exact points, worked out for
 * small boxes and for a circle of radius 50. Some tests call the ellipse and sweep functions
 * directly; others go through ArcNodeToPolyPoints with a frame, which adds the choice of
 * direction, the closure check and the ellipse for equal ends. The expected coordinates depend on
 * the integer centre, on truncated half widths and on the sampling step, so a change to any of
 * these shows up here. Degenerate and very large inputs are tested mostly by their end points and
 * by limits on the point count.
 */
#include "kvr/export_geometry/arc_approximation.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvr {
namespace {

using Points = std::vector<Point16>;

ArcData Arc(uint16_t closure, Box16 ellipse, Point16 start, Point16 end) {
    ArcData arc;
    arc.closure = closure;
    // This box is unlike any ellipse box used below, so a test can tell which of the two reached
    // the output.
    arc.box = Box16{1, 2, 3, 4};
    arc.startX = start.x;
    arc.startY = start.y;
    arc.endX = end.x;
    arc.endY = end.y;
    arc.ellipseBox = ellipse;
    return arc;
}

// y0 below y1 gives the normal frame, and y0 above y1 the one in which arcs are mirrored.
ExportTransform Frame(int32_t y0, int32_t y1) {
    ExportTransform t;
    InitExportTransform(0, y0, 100, y1, t);
    return t;
}

// Has its centre at (50,50), both integer half axes 50 and a sampling step of 5.
const Box16 kCircle{0, 0, 100, 100};

TEST(ArcApproximationTest, EllipseRings) {
    PolyPointsData out;
    ASSERT_EQ(EllipseNodeToPolyPoints(Arc(0, {0, 0, 20, 10}, {}, {}), out), STATUS_OK);
    // The step is 2 and the half axes are 10 and 5. At y 4, one line above the centre, the half
    // width is 9.79 and is cut to 9, giving x 19. The ring ends on its first point, and the bottom
    // point comes three times in a row.
    EXPECT_EQ(out.points, (Points{{10, 0},
                                  {18, 2},
                                  {19, 4},
                                  {19, 6},
                                  {18, 8},
                                  {10, 10},
                                  {10, 10},
                                  {10, 10},
                                  {2, 8},
                                  {1, 6},
                                  {1, 4},
                                  {2, 2},
                                  {10, 0}}));
    EXPECT_EQ(out.flags, 0);
    EXPECT_EQ(out.box, (Box16{0, 0, 20, 10}));

    ASSERT_EQ(EllipseNodeToPolyPoints(Arc(0, kCircle, {}, {}), out), STATUS_OK);
    // Follows the same pattern as the ring above: 10 / 2 = 5 intervals gave 2 * 5 + 3 = 13 points,
    // and 100 / 5 = 20 intervals give 43.
    ASSERT_EQ(out.points.size(), 43u);
    EXPECT_EQ(Points(out.points.begin(), out.points.begin() + 5),
              (Points{{50, 0}, {71, 5}, {80, 10}, {85, 15}, {90, 20}}));

    // Less than one unit high: the vertical half axis is 0.
    ASSERT_EQ(EllipseNodeToPolyPoints(Arc(0, {0, 0, 10, 0}, {}, {}), out), STATUS_OK);
    // The centre x is (0 + 10 + 1) / 2 = 5, and with no half width left all three points fall on
    // it.
    EXPECT_EQ(out.points, (Points{{5, 0}, {5, 0}, {5, 0}}));
}

TEST(ArcApproximationTest, StartEqualToEndGivesTheEllipseForAnyClosure) {
    // Closure 3 is refused for a real arc, so its success here shows that equal ends are tested
    // first.
    for (uint16_t closure : {0, 1, 2, 3, 9}) {
        ArcData arc = Arc(closure, {0, 0, 20, 10}, {4, 4}, {4, 4});
        PolyPointsData out;
        ASSERT_EQ(ArcNodeToPolyPoints(arc, out, Frame(0, 100)), STATUS_OK) << closure;
        EXPECT_EQ(out.points.size(), 13u);
        // The ellipse box, not the {1, 2, 3, 4} stored as the arc's own box.
        EXPECT_EQ(out.box, (Box16{0, 0, 20, 10}));
    }
}

TEST(ArcApproximationTest, NormalSweepExamples) {
    PolyPointsData out;
    ASSERT_EQ(ArcSweepToPolyPoints(Arc(ARC_OPEN, kCircle, {101, 50}, {50, 0}), out), STATUS_OK);
    // The start lies just outside the circle and is kept as given, not moved onto it. From there
    // the walk goes towards smaller y, up to the top.
    EXPECT_EQ(out.points, (Points{{101, 50},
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
    EXPECT_EQ(out.flags, 0);
    EXPECT_EQ(out.box, (Box16{1, 2, 3, 4}));

    ASSERT_EQ(ArcSweepToPolyPoints(Arc(ARC_PIE, kCircle, {101, 50}, {50, 0}), out), STATUS_OK);
    ASSERT_EQ(out.points.size(), 12u);
    // The pie has the eleven points of the open arc and then the centre.
    EXPECT_EQ(out.points.back(), (Point16{50, 50}));
    EXPECT_EQ(out.flags, POLY_CLOSED);

    ASSERT_EQ(ArcSweepToPolyPoints(Arc(ARC_CHORD, kCircle, {50, 101}, {101, 50}), out), STATUS_OK);
    // The samples count from the start's own y, not from the box: 101 leads to 96, 91 and so on
    // down to 51. A chord adds no point; only the flag closes it.
    EXPECT_EQ(out.points, (Points{{50, 101},
                                  {69, 96},
                                  {78, 91},
                                  {84, 86},
                                  {89, 81},
                                  {92, 76},
                                  {95, 71},
                                  {97, 66},
                                  {98, 61},
                                  {99, 56},
                                  {99, 51},
                                  {101, 50}}));
    EXPECT_EQ(out.flags, POLY_CLOSED);
}

TEST(ArcApproximationTest, FrameOfOrientationOneWalksMirroredAndMarksTheArc) {
    ArcData arc = Arc(ARC_OPEN, kCircle, {101, 50}, {50, 0});
    PolyPointsData out;
    ASSERT_EQ(ArcNodeToPolyPoints(arc, out, Frame(100, 0)), STATUS_OK);
    EXPECT_EQ(arc.closure, ARC_MIRRORED);  // stays in the caller's record
    // The mirrored walk goes by way of the bottom and the left side, three quarters at ten points
    // each plus the start. The normal frame below needs one quarter, hence 11 points.
    ASSERT_EQ(out.points.size(), 31u);
    EXPECT_EQ(out.points[0], (Point16{101, 50}));
    EXPECT_EQ(out.points[1], (Point16{99, 55}));
    EXPECT_EQ(out.points[2], (Point16{98, 60}));
    EXPECT_EQ(out.points[10], (Point16{50, 100}));
    EXPECT_EQ(out.points[11], (Point16{29, 95}));
    EXPECT_EQ(out.points[20], (Point16{0, 50}));
    EXPECT_EQ(out.points[21], (Point16{1, 45}));
    EXPECT_EQ(out.points[29], (Point16{29, 5}));
    EXPECT_EQ(out.points[30], (Point16{50, 0}));

    ArcData normal = Arc(ARC_OPEN, kCircle, {101, 50}, {50, 0});
    ASSERT_EQ(ArcNodeToPolyPoints(normal, out, Frame(0, 100)), STATUS_OK);
    EXPECT_EQ(normal.closure, ARC_OPEN);
    EXPECT_EQ(out.points.size(), 11u);
}

TEST(ArcApproximationTest, EndJustBehindTheStartWalksTheWholeTurn) {
    // Start low on the right side, end a little below it in the same
    // quadrant: nearly a full circle, not two points.
    PolyPointsData out;
    ASSERT_EQ(ArcSweepToPolyPoints(Arc(ARC_OPEN, kCircle, {99, 45}, {99, 48}), out), STATUS_OK);
    // A quarter takes about ten points, so a nearly full turn must give well over 35.
    EXPECT_GT(out.points.size(), 35u);
    EXPECT_EQ(out.points.front(), (Point16{99, 45}));
    EXPECT_EQ(out.points.back(), (Point16{99, 48}));
    // Each starts at the opposite extreme, so the checks below hold only if the walk really
    // reaches both the top and the bottom.
    int16_t minY = 100, maxY = 0;
    for (const Point16& p : out.points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 100);
    // An end ahead of the start in the same quadrant is reached at once.
    ASSERT_EQ(ArcSweepToPolyPoints(Arc(ARC_OPEN, kCircle, {99, 48}, {99, 45}), out), STATUS_OK);
    EXPECT_EQ(out.points, (Points{{99, 48}, {99, 45}}));
}

TEST(ArcApproximationTest, RadialAtTheCentreIsTakenAlongThePositiveXAxis) {
    // The box's right side at the centre's height stands in for a radial
    // point at the centre, at either end and in either direction; the walk
    // still ends within one turn. A box of no size has its centre on its
    // corner: the radial is taken just right of it.
    struct Case {
        Box16 box;
        Point16 start, end;
        // The expected end points of the output; they differ from start and end where a radial
        // point lies at the centre.
        Point16 first, last;
    };
    const Case cases[] = {
        {kCircle, {50, 50}, {0, 0}, {100, 50}, {0, 0}},
        {kCircle, {101, 50}, {50, 50}, {101, 50}, {100, 50}},
        {kCircle, {0, 0}, {50, 50}, {0, 0}, {100, 50}},
        {{10, 10, 10, 10}, {10, 10}, {0, 20}, {11, 10}, {0, 20}},
        {{10, 10, 10, 10}, {0, 20}, {10, 10}, {0, 20}, {11, 10}},
    };
    // A pie is left out because it appends the centre, which would then be the last point instead
    // of c.last.
    for (uint16_t closure : {ARC_OPEN, ARC_CHORD}) {
        for (int32_t y1 : {100, 0}) {
            for (const Case& c : cases) {
                PolyPointsData out;
                ArcData arc = Arc(closure, c.box, c.start, c.end);
                ASSERT_EQ(ArcNodeToPolyPoints(arc, out, Frame(0, y1)), STATUS_OK)
                    << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
                EXPECT_EQ(out.points.front(), c.first);
                EXPECT_EQ(out.points.back(), c.last);
                // A full turn of the circle takes about 40 points, so this limit fails if the walk
                // goes round a second time.
                EXPECT_LT(out.points.size(), 60u);
            }
        }
    }
}

TEST(ArcApproximationTest, BadClosure) {
    PolyPointsData out;
    out.points = {{7, 7}};
    // The ends must differ here; equal ones would give the ellipse before the closure is looked
    // at.
    ArcData closure3 = Arc(3, kCircle, {101, 50}, {50, 0});
    EXPECT_EQ(ArcNodeToPolyPoints(closure3, out, Frame(0, 100)), STATUS_BAD_FORMAT);
    EXPECT_EQ(out.points, (Points{{7, 7}}));  // not touched
}

TEST(ArcApproximationTest, ExtremeBoxesStayBounded) {
    PolyPointsData out;
    // The height is 65536, which needs 32 bits. The step grows with it, 32768 / 10 = 3276, so the
    // ring still has only about 20 intervals on each side.
    const Box16 huge{-32768, -32768, 32767, 32767};
    ASSERT_EQ(EllipseNodeToPolyPoints(Arc(0, huge, {}, {}), out), STATUS_OK);
    EXPECT_LT(out.points.size(), 100u);
    // Here the box is small and the radial points are far away. The step is 2, and crossing the
    // whole 16-bit range at that step takes 32768 points, which the limit below allows for.
    ArcData far = Arc(ARC_PIE, {0, 0, 10, 10}, {32767, -32768}, {-32768, 32767});
    EXPECT_EQ(ArcNodeToPolyPoints(far, out, Frame(0, 100)), STATUS_OK);
    EXPECT_LT(out.points.size(), 40000u);
}

}  // namespace
}  // namespace kvr
