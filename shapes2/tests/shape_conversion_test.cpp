// Shape conversion: ellipses and arcs to point lists, curve flattening and
// the shared curve writers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvr/shapes2/shape_conversion.h"
#include "kvr/testing/shape_list_builder.h"

namespace kvr::shapes2 {
namespace {

using testing::ShapeListBuilder;
using Points = std::vector<Point16>;

std::unique_ptr<ShapeObject> ArcObject(Box16 rect, Point16 start, Point16 end) {
    return ShapeListBuilder().Pie(rect, start, end).Build();
}

TEST(EllipseConversion, ElevenPointRingOfATwentyByTenBox) {
    auto o = ShapeListBuilder().Ellipse(0, 0, 20, 10).Build();
    ASSERT_EQ(ConvertEllipseToPolygon(*o), STATUS_OK);
    EXPECT_EQ(o->kind, KIND_POLYGON);
    EXPECT_EQ(o->points,
              (Points{{10, 0}, {18, 2}, {19, 4}, {19, 6}, {18, 8}, {10, 10}, {2, 8}, {1, 6}, {1, 4}, {2, 2}, {10, 0}}));
}

TEST(ArcConversion, CounterClockwiseQuarterFromTheRightToTheTop) {
    auto o = ArcObject({0, 0, 100, 100}, {101, 50}, {50, 0});
    ASSERT_EQ(ArcToPolygon(*o), STATUS_OK);
    EXPECT_EQ(o->kind, KIND_POLYLINE);  // callers set the kind they need
    EXPECT_EQ(o->points, (Points{{101, 50},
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

TEST(ArcConversion, PointCountsOfWholeAndPartialTurns) {
    struct Case {
        const char* name;
        bool clockwise;
        Point16 start, end;
        size_t count;
    } cases[] = {
        {"start equal to end: the whole ellipse", false, {101, 50}, {101, 50}, 41},
        // An end just behind the start, in the start's quadrant, is reached
        // after the whole turn, not by a two-point chord.
        {"end behind the start", false, {90, 20}, {90, 40}, 37},
        {"clockwise from the bottom to the right", true, {50, 101}, {101, 50}, 32},
    };
    for (const Case& c : cases) {
        auto o = ArcObject({0, 0, 100, 100}, c.start, c.end);
        ASSERT_EQ(c.clockwise ? ArcToPolyline(*o) : ArcToPolygon(*o), STATUS_OK) << c.name;
        EXPECT_EQ(o->points.size(), c.count) << c.name;
        EXPECT_EQ(o->points.front(), c.start) << c.name;
        EXPECT_EQ(o->points.back(), c.end) << c.name;
    }
}

TEST(ArcConversion, ArcsStartingOrEndingAtTheCentreAreWalked) {
    // The centre is taken on the positive x axis: a radial to the rim.
    struct Case {
        Point16 start, end;
    } cases[] = {
        {{50, 50}, {100, 50}},  // a start at the centre
        {{100, 50}, {50, 50}},  // an end at the centre
    };
    for (const Case& c : cases) {
        for (auto walk : {ArcToPolygon, ArcToPolyline}) {
            auto o = ArcObject({0, 0, 100, 100}, c.start, c.end);
            ASSERT_EQ(walk(*o), STATUS_OK);
            EXPECT_EQ(o->kind, KIND_POLYLINE);
            ASSERT_FALSE(o->points.empty());
            // Both ends lie on the x axis's radial: a whole turn from the rim.
            EXPECT_EQ(o->points.front(), (Point16{100, 50}));
            EXPECT_EQ(o->points.back(), (Point16{100, 50}));
        }
    }
}

// Doubles for a filter's polygon and polyline writers.
std::vector<std::string> gWritten;
FilterStatus PolygonDouble(ShapeObject& o, const WalkVariant&) {
    gWritten.push_back("polygon " + std::to_string(o.points.size()));
    return STATUS_OK;
}
FilterStatus PolylineDouble(ShapeObject& o, const WalkVariant&) {
    gWritten.push_back("polyline " + std::to_string(o.points.size()));
    return STATUS_WRITE;  // the writer's status is the result
}
const WalkVariant kWriters{{}, nullptr, nullptr, nullptr, PolygonDouble, PolylineDouble};

TEST(CurveWriters, HandTheirPointsToThePolygonOrPolylineWriter) {
    gWritten.clear();
    const Points controls{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    auto closedBezier = ShapeListBuilder().Bezier(controls, true).Build();
    EXPECT_EQ(WriteBezier(*closedBezier, kWriters), STATUS_OK);
    EXPECT_EQ(closedBezier->kind, KIND_CLOSED_BEZIER);
    EXPECT_EQ(closedBezier->points.front(), (Point16{0, 0}));
    EXPECT_EQ(closedBezier->points.back(), (Point16{100, 0}));

    auto openSpline = ShapeListBuilder().Spline(controls).Build();
    EXPECT_EQ(WriteSpline(*openSpline, kWriters), STATUS_WRITE);
    EXPECT_EQ(openSpline->points, controls);  // its control polygon

    auto parabola = ShapeListBuilder().Parabola({0, 0}, {50, 100}, {100, 0}, true).Build();
    EXPECT_EQ(WriteParabola(*parabola, kWriters), STATUS_OK);
    EXPECT_EQ(parabola->points.front(), (Point16{0, 0}));
    EXPECT_EQ(parabola->points.back(), (Point16{100, 0}));

    EXPECT_EQ(gWritten, (std::vector<std::string>{"polygon 10", "polyline 4", "polygon 11"}));

    // A walk without the writer the curve needs.
    auto open = ShapeListBuilder().Spline(controls).Build();
    EXPECT_EQ(WriteSpline(*open, WalkVariant{}), STATUS_BAD_FORMAT);
}

TEST(CurveFlattening, ParabolasAndBeziersInPlace) {
    // Three points on a vertical line make no parabola: they stay as they are.
    auto straight = ShapeListBuilder().Parabola({0, 0}, {0, 5}, {0, 10}).Build();
    ASSERT_EQ(FlattenParabola(*straight), STATUS_OK);
    EXPECT_EQ(straight->points, (Points{{0, 0}, {0, 5}, {0, 10}}));
    EXPECT_EQ(straight->kind, KIND_OPEN_PARABOLA);

    // Points after the last whole segment stay as straight segments.
    auto bezier = ShapeListBuilder().Bezier({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {20, 0}}).Build();
    ASSERT_EQ(FlattenBezier(*bezier), STATUS_OK);
    EXPECT_EQ(bezier->points.size(), 4u + 1u);  // 4 steps for a small segment, then the leftover
    EXPECT_EQ(bezier->points.back(), (Point16{20, 0}));
}

}  // namespace
}  // namespace kvr::shapes2
