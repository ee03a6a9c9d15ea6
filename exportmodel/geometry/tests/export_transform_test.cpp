/*
 * Exercises the coordinate transform that places model nodes in a target's axes. A transform is
 * first set up from two frame corners, which give its orientation and extents, and is then passed
 * to the functions for points, lines, rectangles and point lists, which change their node in
 * place. Mirroring uses the extents, while the angle, the scales and the stack of open levels act
 * only once a test sets them. Expected values are exact integers, so truncation after a rotation
 * shows in them.
 */
#include "kvr/export_geometry/export_transform.h"

#include <gtest/gtest.h>

namespace kvr {
namespace {

// The target is stored after initialisation because InitExportTransform puts ORIENT_KEEP back into
// it.
ExportTransform FrameTransform(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int16_t target) {
    ExportTransform t;
    InitExportTransform(x0, y0, x1, y1, t);
    t.targetOrientation = target;
    return t;
}

TEST(ExportTransformTest, InitialisationSetsOrientationExtentsAndDefaults) {
    struct Case {
        int32_t x0, y0, x1, y1;
        uint16_t orientation;
    };
    // The code follows the direction from the first corner to the second: 0 both axes rise, 1 x
    // rises and y falls, 2 both fall, 3 x falls and y rises. The extents come out ordered in all
    // four cases.
    for (const Case& c :
         {Case{0, 0, 100, 50, 0}, Case{0, 50, 100, 0, 1}, Case{100, 50, 0, 0, 2}, Case{100, 0, 0, 50, 3}}) {
        ExportTransform t;
        // Values other than the defaults, so that the checks below prove they are overwritten.
        t.angle = 77;
        t.level = 4;
        InitExportTransform(c.x0, c.y0, c.x1, c.y1, t);
        EXPECT_EQ(t.orientation, c.orientation);
        EXPECT_EQ(t.minX, 0);
        EXPECT_EQ(t.maxX, 100);
        EXPECT_EQ(t.minY, 0);
        EXPECT_EQ(t.maxY, 50);
        EXPECT_EQ(t.targetOrientation, ORIENT_KEEP);
        EXPECT_EQ(t.angle, 0);
        EXPECT_EQ(t.level, -1);
        EXPECT_EQ(t.reserved, -1);
        EXPECT_EQ(t.xScale, 1.0f);
    }
}

TEST(ExportTransformTest, DegenerateFrameKeepsOrientationButSetsExtents) {
    ExportTransform t;
    InitExportTransform(0, 50, 100, 0, t);
    ASSERT_EQ(t.orientation, 1);
    // From 20 to 90 y rises, which with a real width would give 0. Without a width the direction
    // is undecided, so the 1 of the previous call stays while the extents are replaced.
    InitExportTransform(10, 20, 10, 90, t);  // no width
    EXPECT_EQ(t.orientation, 1);
    EXPECT_EQ(t.minX, 10);
    EXPECT_EQ(t.maxX, 10);
    EXPECT_EQ(t.maxY, 90);
    ExportTransform fresh;
    InitExportTransform(0, 0, 0, 0, fresh);
    EXPECT_EQ(fresh.orientation, 0);
}

TEST(ExportTransformTest, ExtentsKeepLowSixteenBits) {
    ExportTransform t;
    InitExportTransform(0, 0, 70000, 10, t);
    // 70000 - 65536 = 4464: the extent wraps and is not clamped to 32767.
    EXPECT_EQ(t.maxX, static_cast<int16_t>(70000 & 0xFFFF));
}

TEST(ExportTransformTest, NoTargetOrSameOrientationLeavesCoordinates) {
    // The frame's corners rise on both axes, so its own orientation is 0 and a target of 0 asks
    // for no change.
    for (int16_t target : {ORIENT_KEEP, int16_t{0}}) {
        const ExportTransform t = FrameTransform(0, 0, 1000, 800, target);
        Point16 p{12, 34};
        TransformNodePoint(p, t, 0);
        EXPECT_EQ(p, (Point16{12, 34}));
    }
}

TEST(ExportTransformTest, ReorientationMirrorsByTheTable) {
    // Rows: source orientation; columns: target; the axes that flip.
    const char* flips[4][4] = {{"", "y", "xy", "x"}, {"y", "", "x", "xy"}, {"xy", "x", "", "y"}, {"x", "xy", "y", ""}};
    const int32_t frames[4][4] = {{0, 0, 100, 50}, {0, 50, 100, 0}, {100, 50, 0, 0}, {100, 0, 0, 50}};
    for (int s = 0; s < 4; ++s) {
        for (int16_t target = 0; target < 4; ++target) {
            const auto& f = frames[s];
            const ExportTransform t = FrameTransform(f[0], f[1], f[2], f[3], target);
            Point16 p{10, 20};
            TransformNodePoint(p, t, 0);
            const std::string flip = flips[s][target];
            // A flip reflects within the frame: x becomes 100 - 10 = 90 and y becomes 50 - 20 =
            // 30.
            EXPECT_EQ(p.x, flip.find('x') != std::string::npos ? 90 : 10) << s << "->" << target;
            EXPECT_EQ(p.y, flip.find('y') != std::string::npos ? 30 : 20) << s << "->" << target;
        }
    }
}

TEST(ExportTransformTest, DxfTargetFlipsYOfPointsLinesAndRectangles) {
    const ExportTransform t = FrameTransform(0, 0, 1000, 800, ORIENT_X_UP_Y_DOWN);
    Point16 p{100, 200};
    TransformNodePoint(p, t, 0);
    EXPECT_EQ(p, (Point16{100, 600}));

    LineData line{10, 20, 30, 40};
    TransformNodeLine(line, t, 0);
    EXPECT_EQ(line.startY, 780);
    EXPECT_EQ(line.endY, 760);

    RectangleData r;
    r.box = Box16{10, 20, 30, 50};
    TransformNodeRectangle(r, t, 0);
    // The edges 20 and 50 mirror to 780 and 750 and then change places, so the smaller y still
    // comes first.
    EXPECT_EQ(r.box, (Box16{10, 750, 30, 780}));  // corner order kept

    PolyPointsData list;
    // This box deliberately doesn't fit the points, so a recomputation during the flip would be
    // noticed.
    list.box = Box16{1, 2, 3, 4};
    list.points = {{0, 0}, {5, 800}};
    TransformNodePointList(list, t, 0);
    EXPECT_EQ(list.points[0], (Point16{0, 800}));
    EXPECT_EQ(list.points[1], (Point16{5, 0}));
    EXPECT_EQ(list.box, (Box16{1, 2, 3, 4}));  // only a rotation recomputes it
}

TEST(ExportTransformTest, RotationByNinetyUsesTheRoundedConstants) {
    const Point16 origin{0, 0};
    struct Case {
        Point16 in, out;
    };
    // A quarter turn takes (x, y) to about (y, -x), but the cosine used is slightly above 0 and
    // results are cut toward zero. For (-1000, 500) x lands just under 500 and becomes 499; for
    // (1000, 500) y lands just above -1000 and becomes -999.
    for (const Case& c : {Case{{100, 0}, {0, -100}}, Case{{0, 100}, {100, 0}}, Case{{-1000, 500}, {499, 1000}},
                          Case{{1000, 500}, {500, -999}}}) {
        Point16 p = c.in;
        RotateNodePoint(p, 900, origin);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST(ExportTransformTest, RectangleRotatesOnlyByMultiplesOfNinety) {
    RectangleData r;
    // The corners start out of order, which shows that 45 degrees returns before even the
    // normalising step.
    r.box = Box16{30, 40, 10, 20};
    RotateNodeRectangle(r, 450, {0, 0});
    EXPECT_EQ(r.box, (Box16{30, 40, 10, 20}));
    RotateNodeRectangle(r, 0, {0, 0});
    EXPECT_EQ(r.box, (Box16{10, 20, 30, 40}));  // normalised only
    // Corner (10, 20) gets an x just above -20, cut to -19, and (30, 40) likewise gets -39; the
    // corners are then put in order again.
    RotateNodeRectangle(r, -900, {0, 0});
    EXPECT_EQ(r.box, (Box16{-39, 10, -19, 30}));  // the cosine is not quite 0
}

TEST(ExportTransformTest, OnlyPositiveRecordAngleRotates) {
    ExportTransform t = FrameTransform(0, 0, 1000, 1000, ORIENT_KEEP);
    // The sign test belongs to the transform's angle: RotateNodeRectangle, called directly, does
    // turn by -900.
    t.angle = -900;
    Point16 p{100, 0};
    TransformNodePoint(p, t, 0);
    EXPECT_EQ(p, (Point16{100, 0}));
    t.angle = 900;
    TransformNodePoint(p, t, 0);
    EXPECT_EQ(p, (Point16{0, -100}));
}

TEST(ExportTransformTest, PointListRotationRecomputesBoxAndEmptyListIsUnchanged) {
    PolyPointsData list;
    list.box = Box16{7, 7, 7, 7};
    // Without points there is no minimum or maximum to take, so the old box has to survive.
    RotateNodePointList(list, 900, {0, 0});
    EXPECT_EQ(list.box, (Box16{7, 7, 7, 7}));
    list.points = {{100, 0}, {0, 100}};
    RotateNodePointList(list, 900, {0, 0});
    EXPECT_EQ(list.box, (Box16{0, -100, 100, 0}));
}

TEST(ExportTransformTest, ScalesAndGroupLevels) {
    ExportTransform t = FrameTransform(0, 0, 1000, 1000, ORIENT_KEEP);
    t.xScale = 0.0f;  // acts as 1.0
    t.yScale = 2.0f;
    LineData line{10, 10, 20, 20};
    TransformNodeLine(line, t, 0);
    EXPECT_EQ(line.startX, 10);
    EXPECT_EQ(line.startY, 20);

    TransformLevel outer;
    outer.xScale = 3.0f;
    outer.yScale = 1.0f;
    TransformLevel inner;
    inner.xScale = 0.0f;  // a level's zero collapses
    inner.yScale = 1.0f;
    // Level scales multiply with the transform's own: 10 x 1 x 3 = 30, and the inner level's 0
    // then brings x to 0.
    ASSERT_TRUE(PushTransformLevel(t, outer));
    LineData scaled{10, 10, 20, 20};
    TransformNodeLine(scaled, t, 0);
    EXPECT_EQ(scaled.startX, 30);
    ASSERT_TRUE(PushTransformLevel(t, inner));
    LineData collapsed{10, 10, 20, 20};
    TransformNodeLine(collapsed, t, 0);
    EXPECT_EQ(collapsed.startX, 0);
    LineData innerSkipped{10, 10, 20, 20};
    // The two open levels have indexes 0 and 1, so starting at 2 leaves x with the transform's own
    // scale alone.
    TransformNodeLine(innerSkipped, t, 2);  // lowest level above the open ones: none applies
    EXPECT_EQ(innerSkipped.startX, 10);
    PopTransformLevel(t);
    PopTransformLevel(t);
    EXPECT_EQ(t.level, -1);
}

TEST(ExportTransformTest, LevelsBeyondCapacityAreRefused) {
    ExportTransform t;
    InitExportTransform(0, 0, 10, 10, t);
    for (int i = 0; i < TRANSFORM_LEVEL_CAPACITY; ++i) ASSERT_TRUE(PushTransformLevel(t, TransformLevel{}));
    EXPECT_FALSE(PushTransformLevel(t, TransformLevel{}));
    // The level is the index of the innermost open one, -1 for none, and a refused push must not
    // move it.
    EXPECT_EQ(t.level, TRANSFORM_LEVEL_CAPACITY - 1);
}

}  // namespace
}  // namespace kvr
