// the group stack, the transforms, the rotation, the
// normalisation and the path collection.
#include <gtest/gtest.h>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/writer_state.h"

namespace kvr::drawtest {
namespace {

// The transforms read the global gWriter, so each test starts from a known mapping with no path
// open and clears its levels afterwards.
class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetupCoordinateMapping(0, 1000, 1000, 0);  // divisor 1, orientation 1
        ResetPathState();
    }
    void TearDown() override {
        // Levels point to objects local to the test body, which are gone by now, so the stack is
        // emptied before anything reads it.
        gWriter.groupStack.clear();
        gWriter.groupDepth = -1;
        gWriter.targetOrientation = -1;
        ResetPathState();
    }
};

TEST_F(TransformTest, AxisAlignmentLooksAtTheObjectAndEveryOpenLevel) {
    DrawObject object(KIND_RECTANGLE);
    object.rotation = -900;
    EXPECT_EQ(IsAxisAligned(&object), 1);
    object.rotation = 900;
    DrawObject group(KIND_COMPOSITE);
    group.rotation = 450;
    PushGroupLevel(&group);
    EXPECT_EQ(IsAxisAligned(&object), 0);
    object.rotation = -450;
    // Depth -1 closes all levels although their entries stay in the vector, so the 0 below comes
    // from the object's own angle.
    gWriter.groupDepth = -1;
    EXPECT_EQ(IsAxisAligned(&object), 0);
}

TEST_F(TransformTest, RotationUsesTheSinglePrecisionAngle) {
    RotationAngle angle = AngleOf(900);
    EXPECT_EQ(angle.sine, 1.0f);
    // The angle is about 0.0000012676 radians short of a quarter turn, so the cosine isn't 0. A
    // rotated coordinate can land just beside a whole number, and truncation may then move it by
    // one.
    EXPECT_NEAR(angle.cosine, 0.0000012676f, 1e-10);
    DrawObject source(KIND_LINE);
    source.rotation = 900;
    PointF point{10, 0};
    RotatePointByObject(point, &source);
    EXPECT_NEAR(point.x, 0.000012676f, 1e-9);
    EXPECT_NE(point.x, 0.0f);  // not exactly (0, -10)
    EXPECT_EQ(point.y, -10.0f);
}

TEST_F(TransformTest, ALineInsideACompositeGetsBothTransforms) {
    DrawObject group(KIND_COMPOSITE);
    group.originX = 100;
    group.originY = 200;
    group.xScale = 2;
    group.yScale = 3;
    PushGroupLevel(&group);
    auto transformedLine = [] {
        DrawObject line(KIND_LINE);  // origin (5, 5), start (0, 0), end (10, 0), scales 0
        line.originX = 5;
        line.originY = 5;
        line.endX = 10;
        TransformLinePoints(&line, 0);
        return line;
    };
    DrawObject line = transformedLine();
    // The line's scale of 0 counts as 1, or both ends would coincide. Its own origin is added
    // first, then the group's scale and origin apply: the end has x = (10 + 5) x 2 + 100 = 130 and
    // y = 5 x 3 + 200 = 215.
    EXPECT_EQ((PointF{line.startX, line.startY}), (PointF{110, 215}));
    EXPECT_EQ((PointF{line.endX, line.endY}), (PointF{130, 215}));
    gWriter.coordDivisor = 2;
    DrawObject halved = transformedLine();
    // The divisor comes last and applies to the whole sum: 130 / 2 and 215 / 2, with the fraction
    // kept.
    EXPECT_EQ((PointF{halved.endX, halved.endY}), (PointF{65, 107.5f}));
}

TEST_F(TransformTest, OnlyPositiveRotationsAreApplied) {
    DrawObject object(KIND_POLYLINE);
    object.rotation = -450;
    PointF points[1] = {{10, 0}};
    TransformPointList(points, 1, &object, 0);
    EXPECT_EQ(points[0], (PointF{10, 0}));
}

TEST_F(TransformTest, MirroringFollowsTheTargetOrientation) {
    DrawObject object(KIND_RECTANGLE);
    gWriter.pageOrientation = 0;
    gWriter.targetOrientation = -1;
    PointF p[1] = {{5, 10}};
    TransformPointList(p, 1, &object, 0);
    EXPECT_EQ(p[0], (PointF{5, 10}));

    gWriter.targetOrientation = 1;
    gWriter.mirrorBox = {0, 0, 100, 50};
    TransformPointList(p, 1, &object, 0);
    // y is mirrored within mirrorBox: 0 + 50 - 10 = 40.
    EXPECT_EQ(p[0], (PointF{5, 40}));
    BoxF box{0, 10, 20, 20};
    TransformBox(box, &object, 0);
    // Mirroring takes the edges 10 and 20 to 40 and 30, so they are swapped back into ascending
    // order.
    EXPECT_EQ(box, (BoxF{0, 30, 20, 40}));

    gWriter.targetOrientation = 3;  // x mirrored, y not
    BoxF wide{10, 0, 30, 5};
    TransformBox(wide, &object, 0);
    EXPECT_EQ(wide, (BoxF{70, 0, 90, 5}));
}

TEST_F(TransformTest, BoxRotationTakesOnlyQuarterTurns) {
    DrawObject source(KIND_RECTANGLE);
    source.rotation = 450;
    BoxF box{0, 0, 10, 20};
    RotateBoxByObject(box, &source);
    EXPECT_EQ(box, (BoxF{0, 0, 10, 20}));
    source.rotation = 1800;
    source.centreX = 5;
    source.centreY = 5;
    RotateBoxByObject(box, &source);
    // About (5, 5) the corner (0, 0) goes to (10, 10) and (10, 20) to (0, -10); the edges are then
    // sorted. The tolerance is there because the sine and cosine aren't exact.
    EXPECT_NEAR(box.x1, 0, 1e-4);
    EXPECT_NEAR(box.y1, -10, 1e-4);
    EXPECT_NEAR(box.x2, 10, 1e-4);
    EXPECT_NEAR(box.y2, 10, 1e-4);
}

TEST_F(TransformTest, ArcRotationKeepsTheBoundingRectangle) {
    DrawObject arc(KIND_ARC);
    arc.arcRect = {0, 0, 20, 10};
    arc.startX = 20;
    arc.startY = 5;
    // The centre is read from the arc and the angle from the source. The 20 x 10 rectangle around
    // (10, 5) becomes 10 x 20 around the same point, and the start moves from (20, 5) to (10, -5).
    arc.centreX = 10;
    arc.centreY = 5;
    DrawObject source(KIND_ARC);
    source.rotation = 900;
    RotateArcByObject(&arc, &source);
    EXPECT_NEAR(arc.arcRect.x1, 5, 1e-4);
    EXPECT_NEAR(arc.arcRect.x2, 15, 1e-4);
    EXPECT_NEAR(arc.arcRect.y1, -5, 1e-4);
    EXPECT_NEAR(arc.arcRect.y2, 15, 1e-4);
    EXPECT_NEAR(arc.startX, 10, 1e-4);
    EXPECT_NEAR(arc.startY, -5, 1e-4);
}

TEST_F(TransformTest, NormalizedBoxesComeBackWhenWritten) {
    DrawObject rect(KIND_RECTANGLE);
    rect.box = {10, 20, 30, 40};
    rect.corners = {10, 20, 30, 40};
    NormalizeBoxObject(&rect);
    // The box's first corner moves into the origin and the corners become relative to it;
    // TransformBox adds it back, 0 + 10 and 20 + 10.
    EXPECT_EQ(rect.corners, (BoxF{0, 0, 20, 20}));
    EXPECT_EQ(rect.box, (BoxF{10, 20, 30, 40}));
    EXPECT_EQ(rect.originX, 10.0f);
    EXPECT_EQ(rect.originY, 20.0f);
    EXPECT_EQ(rect.xScale, 1.0f);
    EXPECT_EQ(rect.yScale, 1.0f);
    TransformBox(rect.corners, &rect, 0);
    EXPECT_EQ(rect.corners, (BoxF{10, 20, 30, 40}));
}

TEST_F(TransformTest, NormalizationOfLinesArcsAndPoints) {
    DrawObject line(KIND_LINE);
    line.box = {1, 2, 11, 12};
    line.startX = 1;
    line.startY = 12;
    line.endX = 11;
    line.endY = 2;
    NormalizeLineObject(&line);
    EXPECT_EQ((PointF{line.startX, line.startY}), (PointF{0, 10}));
    EXPECT_EQ((PointF{line.endX, line.endY}), (PointF{10, 0}));
    DrawObject arc(KIND_ARC);
    arc.box = {5, 5, 0, 0};
    arc.arcRect = {5, 5, 15, 15};
    arc.startX = 15;
    arc.endX = 5;
    NormalizeArcObject(&arc);
    EXPECT_EQ(arc.arcRect, (BoxF{0, 0, 10, 10}));
    EXPECT_EQ(arc.startX, 10.0f);
    // startY was left at 0 and is shifted like the other coordinates: 0 - 5.
    EXPECT_EQ(arc.startY, -5.0f);
    DrawObject ellipse(KIND_ELLIPSE);  // its corners stand where an arc's points do
    ellipse.box = {2, 3, 0, 0};
    ellipse.corners = {2, 3, 4, 5};
    NormalizeArcObject(&ellipse);
    EXPECT_EQ(ellipse.corners, (BoxF{0, 0, 2, 2}));
    DrawObject poly(KIND_POLYGON);
    poly.box = {1, 1, 0, 0};
    PointF pts[2] = {{1, 1}, {3, 4}};
    NormalizePointListObject(pts, 2, &poly);
    EXPECT_EQ(pts[1], (PointF{2, 3}));
    EXPECT_EQ(poly.originX, 1.0f);
}

TEST_F(TransformTest, PathPointsJoinOnTheirLevel) {
    DrawObject path(KIND_OPEN_PATH);
    PushGroupLevel(&path);
    ASSERT_EQ(AppendPathPoints({{0, 0}, {1, 1}}), STATUS_OK);
    ASSERT_EQ(AppendPathPoints({{2, 2}, {3, 3}, {4, 4}}), STATUS_OK);
    EXPECT_EQ(TopGroupLevel().points, (PointList{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST_F(TransformTest, RingsAreStoredClosed) {
    ASSERT_EQ(AppendPathRing({{0, 0}, {1, 0}, {1, 1}}), STATUS_OK);
    ASSERT_EQ(AppendPathRing({{5, 5}, {6, 5}, {6, 6}, {5, 6}}), STATUS_OK);
    ASSERT_EQ(AppendPathRing({}), STATUS_OK);
    // Each ring gets its first point again at the end, 3 + 1 and 4 + 1, and the empty ring leaves
    // neither points nor a count.
    EXPECT_EQ(gWriter.closedPathPoints.size(), 9u);
    EXPECT_EQ(gWriter.ringCounts, (std::vector<uint32_t>{4, 5}));
    EXPECT_EQ(gWriter.closedPathPoints[3], (PointF{0, 0}));
    EXPECT_EQ(gWriter.closedPathPoints[8], (PointF{5, 5}));
}

TEST_F(TransformTest, TheGroupStackGrowsWithoutABound) {
    // The levels keep plain pointers to the groups, and unique_ptr holds each group at its address
    // while this vector grows.
    std::vector<std::unique_ptr<DrawObject>> groups;
    for (int i = 0; i < 50000; ++i) {
        groups.push_back(std::make_unique<DrawObject>(KIND_COMPOSITE));
        PushGroupLevel(groups.back().get());
    }
    // The depth is the index of the top level, so 50000 levels end at 49999.
    EXPECT_EQ(gWriter.groupDepth, 49999);
    EXPECT_EQ(TopGroupLevel().group, groups.back().get());
    EXPECT_EQ(TopGroupLevel().xScale, 1.0f);
}

}  // namespace
}  // namespace kvr::drawtest
