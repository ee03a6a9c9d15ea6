// The DRW geometry: rotations about the origin, the transform through the
// group stack, and the ellipse and arc walks.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvr/drw/record_format.h"
#include "kvr/drw_import/drw_geometry.h"

namespace kvr::drw_import {
namespace {

using Points = std::vector<DrwPoint>;
namespace symbol = drw::symbol;

TEST(DrwGeometry, AQuarterTurnOfABoxTruncatesTheFloatProducts) {
    DrwBox box{10, 20, 30, 40};
    RotateBox(box, 900);
    EXPECT_EQ(box, (DrwBox{20, -29, 40, -9}));
    DrwBox unturned{10, 20, 30, 40};
    RotateBox(unturned, 450);  // only multiples of 900 turn boxes
    EXPECT_EQ(unturned, (DrwBox{10, 20, 30, 40}));
}

TEST(DrwGeometry, AnArcFrameKeepsItsUnturnedCornersInside) {
    DrwArc arc{{20, 15}, {10, 15}, {10, 10, 20, 20}};
    RotateArc(arc, 1800);
    EXPECT_EQ(arc.frame, (DrwBox{-20, -20, 20, 20}));
    EXPECT_EQ(arc.start, (DrwPoint{-19, -15}));
}

TEST(DrwGeometry, TheTransformAppliesRotationPointScaleAndPositionThenEachGroup) {
    SymbolBlock block;
    block.SetBox(symbol::kBox, {0, 0, 100, 50});
    block.SetPoint(symbol::kPos, {1000, 2000});
    block.SetPoint(symbol::kRotationPoint, {10, 0});
    block.SetPoint(symbol::kScale, {100, -25});  // x halved, y doubled
    Points points{{0, 0}, {20, 10}};
    TransformPointList(points, block);
    EXPECT_EQ(points, (Points{{1005, 2000}, {1015, 2020}}));

    // A group: its rotation point, scale and position follow, innermost first.
    drw::DrwSymbol outer, inner;
    outer.block.SetBox(symbol::kBox, {0, 0, 10, 10});
    outer.block.SetPoint(symbol::kPos, {5, 5});
    inner.block.SetBox(symbol::kBox, {0, 0, 10, 10});
    inner.block.SetPoint(symbol::kScale, {10, 0});  // x halved
    PushDrwGroup(outer);
    PushDrwGroup(inner);
    Points grouped{{0, 0}, {20, 10}};
    SymbolBlock plain;
    TransformPointList(grouped, plain);
    EXPECT_EQ(grouped, (Points{{5, 5}, {15, 15}}));
    gDrwGroupStack.clear();
}

TEST(DrwGeometry, ScalesOfZeroDenominatorOrZeroExtensionAreOne) {
    struct Case {
        DrwBox box;
        DrwPoint scale;
        DrwScale expected;
    };
    const Case cases[] = {
        {{0, 0, 100, 40}, {-100, 0}, {1.0f, 1.0f}},  // the extension cancels the width
        {{0, 0, 100, 40}, {0, 0}, {1.0f, 1.0f}},
        {{0, 0, 100, 40}, {100, 40}, {0.5f, 0.5f}},
        {{0, 0, 0, 0}, {7, 7}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SymbolBlock block;
        block.SetBox(symbol::kBox, c.box);
        block.SetPoint(symbol::kScale, c.scale);
        const DrwScale s = ScaleOf(block);
        EXPECT_EQ(s.x, c.expected.x);
        EXPECT_EQ(s.y, c.expected.y);
    }
}

TEST(DrwGeometry, AnEllipseIsSampledEveryTwentyUnits) {
    Points points;
    ASSERT_EQ(EllipseToPoints({0, 0, 100, 100}, points), STATUS_OK);
    EXPECT_EQ(points, (Points{{50, 0}, {90, 20}, {98, 40}, {98, 60}, {90, 80}, {50, 100}, {10, 80}, {2, 60}, {2, 40},
                              {10, 20}, {50, 0}}));
    ASSERT_EQ(EllipseToPoints({0, 30, 100, 30}, points), STATUS_OK);
    EXPECT_EQ(points, (Points{{50, 30}}));
    // A frame given bottom first is the same ellipse.
    Points flipped;
    ASSERT_EQ(EllipseToPoints({0, 100, 100, 0}, flipped), STATUS_OK);
    ASSERT_EQ(EllipseToPoints({0, 0, 100, 100}, points), STATUS_OK);
    EXPECT_EQ(flipped, points);
}

TEST(DrwGeometry, ArcWalksStepTenUnitsAndAlwaysEnd) {
    const DrwBox frame{0, 0, 100, 100};
    Points points;
    // From the right end up to the top: quadrant 2 only.
    ASSERT_EQ(ArcToPoints({{100, 50}, {50, 0}, frame}, false, points), STATUS_OK);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front(), (DrwPoint{100, 50}));
    EXPECT_EQ(points.back(), (DrwPoint{50, 0}));
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_EQ(points[i].y, 50 - 10 * static_cast<int>(i));
        EXPECT_GT(points[i].x, 50);
    }
    // An end just behind the start walks the whole turn, not a chord.
    ASSERT_EQ(ArcToPoints({{96, 30}, {99, 40}, frame}, false, points), STATUS_OK);
    EXPECT_GT(points.size(), 15u);
    EXPECT_TRUE(std::ranges::any_of(points, [](DrwPoint p) { return p.x < 10; }));
    EXPECT_EQ(points.back(), (DrwPoint{99, 40}));
    // A start or end at the centre is taken on the positive x axis.
    for (bool clockwise : {false, true}) {
        ASSERT_EQ(ArcToPoints({{50, 50}, {50, 0}, frame}, clockwise, points), STATUS_OK) << clockwise;
        ASSERT_EQ(ArcToPoints({{50, 0}, {50, 50}, frame}, clockwise, points), STATUS_OK) << clockwise;
        EXPECT_LT(points.size(), 40u);
    }
    // Clockwise from the top to the right end: down the right half.
    ASSERT_EQ(ArcToPoints({{50, 0}, {100, 50}, frame}, true, points), STATUS_OK);
    EXPECT_EQ(points.size(), 6u);
    EXPECT_EQ(points.back(), (DrwPoint{100, 50}));
}

}  // namespace
}  // namespace kvr::drw_import
