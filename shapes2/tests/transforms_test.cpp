// Rotation, the group stacks and the transform family.
#include <gtest/gtest.h>

#include <vector>

#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/shape_list_builder.h"

namespace kvr::shapes2 {
namespace {

using testing::ShapeListBuilder;

class Transforms : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWalkState();
        gApplyScale = false;
        gPageOrientation = 0;
        gTargetOrientation = -1;
        gMirrorBox = {};
    }
};

ShapeObject Rotated(int16_t tenths, uint8_t kind = KIND_RECTANGLE) {
    ShapeObject o(kind);
    o.rotation = tenths;
    return o;
}

TEST_F(Transforms, QuarterTurnsOfPointsBoxesAndArcs) {
    const ShapeObject quarter = Rotated(900);
    Point16 p{10, 0};
    RotatePointByObject(p, quarter);
    EXPECT_EQ(p, (Point16{0, -10}));
    p = {0, 10};
    RotatePointByObject(p, quarter);
    EXPECT_EQ(p, (Point16{10, 0}));

    // The single-precision cosine of a quarter turn is 0.0000012676, not 0:
    // one truncation of each sum gives -49 and -9 for the box ...
    Box16 box{10, 20, 50, 30};
    RotateBoxByObject(box, quarter);
    EXPECT_EQ(box, (Box16{20, -49, 30, -9}));
    // ... and separately truncated products give -50 and -10 for the arc's rectangle.
    ShapeObject arc(KIND_ARC);
    arc.arcRect = {10, 20, 50, 30};
    arc.startX = 10;
    RotateArcByObject(arc, quarter);
    EXPECT_EQ(arc.arcRect, (Box16{20, -50, 30, -10}));
    EXPECT_EQ(arc.startX, 0);
    EXPECT_EQ(arc.startY, -10);

    // Other angles leave boxes and arcs as they are.
    const ShapeObject half = Rotated(450);
    box = {10, 20, 50, 30};
    RotateBoxByObject(box, half);
    EXPECT_EQ(box, (Box16{10, 20, 50, 30}));
    RotateArcByObject(arc, half);
    EXPECT_EQ(arc.arcRect, (Box16{20, -50, 30, -10}));
}

TEST_F(Transforms, OffAxisRotationOfTheObjectOrAnyOpenLevel) {
    EXPECT_FALSE(HasOffAxisRotation(Rotated(900)));
    EXPECT_TRUE(HasOffAxisRotation(Rotated(-450)));
    ShapeObject composite = Rotated(450, KIND_COMPOSITE);
    PushCompositeLevel(composite);
    EXPECT_TRUE(HasOffAxisRotation(Rotated(0)));
    PopCompositeLevel();
    ShapeObject path = Rotated(1800, KIND_OPEN_PATH);
    PushPathLevel(path);
    EXPECT_FALSE(HasOffAxisRotation(Rotated(0)));
}

TEST_F(Transforms, OnlyPositiveRotationsAreApplied) {
    ShapeObject o = Rotated(-450);
    Point16 p{10, 0};
    TransformPoint(p, o);
    EXPECT_EQ(p, (Point16{10, 0}));
    EXPECT_TRUE(HasOffAxisRotation(o));
}

TEST_F(Transforms, ObjectScaleAndOriginWhenScalingIsOn) {
    ShapeObject o(KIND_POLYGON);
    o.box = {0, 0, 100, 100};
    o.scaleDeltaX = 100;  // x scale 0.5
    o.originX = 7;
    o.originY = 3;
    std::vector<Point16> points{{30, 40}};
    gApplyScale = true;
    TransformPointList(points, o);
    EXPECT_EQ(points[0], (Point16{15 + 7, 40 + 3}));

    o.scaleDeltaX = -100;  // width + delta = 0: scale 1.0
    points = {{30, 40}};
    TransformPointList(points, o);
    EXPECT_EQ(points[0], (Point16{37, 43}));

    gApplyScale = false;  // only rotation and mirror
    points = {{30, 40}};
    TransformPointList(points, o);
    EXPECT_EQ(points[0], (Point16{30, 40}));
}

TEST_F(Transforms, MirrorIntoTheTargetOrientation) {
    gPageOrientation = 0;
    gTargetOrientation = 1;
    gMirrorBox = {0, 0, 100, 50};
    ShapeObject o(KIND_RECTANGLE);
    Point16 p{5, 10};
    TransformPoint(p, o);
    EXPECT_EQ(p, (Point16{5, 40}));
    Box16 box{5, 10, 20, 20};
    TransformBox(box, o);
    EXPECT_EQ(box, (Box16{5, 30, 20, 40}));  // the mirrored sides change places

    gTargetOrientation = 3;  // x runs the other way, y the same
    ShapeObject arc(KIND_ARC);
    arc.startX = 10;
    arc.endX = 90;
    arc.arcRect = {0, 0, 40, 20};
    TransformArcObject(arc);
    EXPECT_EQ(arc.startX, 90);
    EXPECT_EQ(arc.endX, 10);
    EXPECT_EQ(arc.arcRect, (Box16{60, 0, 100, 20}));
}

// Levels apply innermost first, all paths before all composites; a text
// point rotates at the object's own level only, and no transform of a point
// touches the object's kind data.
TEST_F(Transforms, LevelsApplyPathsFirstAndTextPointsRotateOnlyAtTheirObject) {
    ShapeObject composite(KIND_COMPOSITE);
    composite.originX = 1000;
    composite.box = {0, 0, 100, 100};
    composite.scaleDeltaX = 100;  // 0.5
    ShapeObject path(KIND_OPEN_PATH);
    path.originX = 10;
    path.rotation = 900;
    PushCompositeLevel(composite);
    PushPathLevel(path);
    gApplyScale = true;

    ShapeObject line(KIND_LINE);
    line.startX = 10;
    line.endX = 20;
    TransformLinePoints(line);
    // Path level: turned a quarter about (0, 0) -> (0, -10) and (0, -20),
    // moved by 10; composite level: x halved, moved by 1000.
    EXPECT_EQ(line.startX, 1005);
    EXPECT_EQ(line.startY, -10);
    EXPECT_EQ(line.endX, 1005);
    EXPECT_EQ(line.endY, -20);

    ShapeObject label(KIND_LABEL);
    label.startX = 77;  // kind data that the point transform must not touch
    Point16 p{10, 0};
    TransformPoint(p, label);
    EXPECT_EQ(p, (Point16{1010, 0}));
    EXPECT_EQ(label.startX, 77);
}

TEST_F(Transforms, ClosedPathPointsCollectInTheOutermostClosedPath) {
    ShapeObject outer(KIND_CLOSED_PATH), inner(KIND_CLOSED_PATH);
    EXPECT_EQ(AppendPathPoints({{1, 1}}), STATUS_BAD_FORMAT);  // no closed path open
    PushPathLevel(outer);
    PushPathLevel(inner);
    EXPECT_EQ(gClosedPathObject, &outer);
    ASSERT_EQ(AppendPathPoints({{1, 1}, {2, 2}}), STATUS_OK);
    ASSERT_EQ(AppendPathPoints({{3, 3}, {4, 4}, {5, 5}}), STATUS_OK);
    EXPECT_EQ(outer.points, (std::vector<Point16>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    PopPathLevel();
    EXPECT_EQ(gClosedPathObject, &outer);
    PopPathLevel();
    EXPECT_EQ(gClosedPathObject, nullptr);
    PopPathLevel();  // an empty stack stays empty
    EXPECT_EQ(gPathDepth, -1);
}

TEST_F(Transforms, GroupStacksGrowAsNeeded) {
    std::vector<ShapeObject> levels(5000);
    for (ShapeObject& level : levels) {
        level.kind = KIND_COMPOSITE;
        level.originX = 1;
        PushCompositeLevel(level);
    }
    gApplyScale = true;
    Point16 p{0, 0};
    TransformPoint(p, ShapeObject(KIND_LABEL));
    EXPECT_EQ(p.x, 5000);
    EXPECT_EQ(gCompDepth, 4999);
}

}  // namespace
}  // namespace kvr::shapes2
