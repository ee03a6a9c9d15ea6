// The shape emitters and the walk over paths, composites and figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eps_test_support.h"
#include "kvr/eps_export/eps_shapes.h"

namespace kvr::eps_export {
namespace {

using testing::ShapeListBuilder;
using Lines = std::vector<std::string>;

size_t Count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// Callers pass the operator with a space before it, as in " c", so that a line ending in "gc" is
// not counted as a curve.
size_t CountSuffix(const Lines& lines, const std::string& suffix) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        // The length is compared first, because the unsigned subtraction would wrap around for a
        // line shorter than the suffix.
        return l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

// The 100 by 100 frame gives divisor 1, so with orientation 0 a point (x, y) is expected at (x +
// 20, 140 - y): the page's y axis runs upwards. The status uses EXPECT because ASSERT needs a
// function returning void.
Lines Drawing(std::unique_ptr<shapes2::ShapeObject> list, int16_t orientation = 0) {
    const WrittenEps written = WriteEps(std::move(list), {0, 0, 100, 100}, orientation);
    EXPECT_EQ(written.status, STATUS_OK);
    return written.drawing;
}

TEST(EpsPolygon, RepeatedPointsOnceAndAlwaysClosed) {
    auto list = ShapeListBuilder()
                    .Polygon({{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 10}})
                    .Pen(0x0000FF, 2)
                    .Fill(FILL_SOLID, 0x00FF00)
                    .Build();
    // The five points leave three corners, plus an added line back to 20.0 140.0. Filling uses up
    // the path in PostScript, so the fill runs between gs and gr and the path is there again for
    // the stroke.
    EXPECT_EQ(Drawing(std::move(list)),
              (Lines{"2 sw", "n", "20.0 140.0 m", "30.0 140.0 l", "30.0 130.0 l", "20.0 140.0 l", "gs",
                     "0.0 1.0 0.0 gc", "cp f gr", "1.0 0.0 0.0 gc", "s"}));
}

TEST(EpsPolygon, HollowAndPenlessPolygons) {
    // Hollow: a stroked outline, closed by a line only when it is open.
    auto open = ShapeListBuilder().Polygon({{0, 0}, {10, 0}, {10, 10}}).Pen(0, 1).Build();
    EXPECT_EQ(Drawing(std::move(open)), (Lines{"1 sw", "1 sw", "n", "20.0 140.0 m", "30.0 140.0 l", "30.0 130.0 l",
                                               "20.0 140.0 l", "0.0 g", "s"}));
    auto closed = ShapeListBuilder().Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 0}}).Pen(0, 1).Build();
    // Four points make one m and three l, as the last point already equals the first and no
    // closing line is added.
    EXPECT_EQ(CountSuffix(Drawing(std::move(closed)), " l"), 3u);
    // No pen: filled only.
    auto filled = ShapeListBuilder().Polygon({{0, 0}, {10, 0}, {10, 10}}).NoPen().Fill(FILL_SOLID, 0).Build();
    const Lines f = Drawing(std::move(filled));
    // With no stroke to follow, the path need not survive the fill, so no gs and gr surround it.
    EXPECT_EQ(Lines(f.end() - 2, f.end()), (Lines{"0.0 g", "cp f"}));
    EXPECT_EQ(Count(f, "s"), 0u);
}

TEST(EpsShapes, PenlessOpenShapesWriteNothing) {
    auto list = ShapeListBuilder()
                    .Polyline({{0, 0}, {10, 10}})
                    .NoPen()
                    .Line(0, 0, 10, 10)
                    .NoPen()
                    .Arc({0, 0, 100, 100}, {100, 50}, {50, 0})
                    .NoPen()
                    .Build();
    // The arc's marker line is written even though its missing pen stops the rest; the polyline
    // and the line leave no trace.
    EXPECT_EQ(Drawing(std::move(list)), (Lines{"% ----- ARC"}));
}

TEST(EpsBezier, WholeSegmentsOnly) {
    // A curve takes the current point and three more, so 4 points make one segment. With 6, the
    // last two cannot complete a second one, which would need 7, and are dropped.
    for (size_t count : {4u, 6u}) {
        std::vector<Point16> points;
        for (size_t i = 0; i < count; ++i) points.push_back({static_cast<int16_t>(i * 10), 0});
        auto list = ShapeListBuilder().Bezier(points).Pen(0, 1).Build();
        const Lines lines = Drawing(std::move(list));
        EXPECT_EQ(CountSuffix(lines, " c"), 1u) << count;
        EXPECT_EQ(lines[0], "% ----- BEZIER");
        EXPECT_EQ(lines[4], "30.0 140.0 40.0 140.0 50.0 140.0 c") << count;
    }
}

TEST(EpsPolyPolygon, OneObjectOfSeveralPolygonsIsOnePathOfSubpaths) {
    auto make = [](bool alternate) {
        ShapeListBuilder b;
        if (alternate) b.Object(shapes2::KIND_BEGIN_GROUP);
        b.Polygon({{0, 0}, {90, 0}, {90, 90}, {30, 30}, {60, 30}, {60, 60}}).Pen(0, 1).Fill(FILL_SOLID, 0xFF);
        // The six points are split into two rings of three. Both run in the same direction and the
        // second lies within the first, so the winding rule fills it while the even-odd rule
        // leaves a hole.
        b.Last().ringCounts = {3, 3};
        if (alternate) b.Object(shapes2::KIND_END_GROUP);
        return b.Build();
    };
    const Lines alternate = Drawing(make(true));
    EXPECT_EQ(Count(alternate, "n"), 1u);
    EXPECT_EQ(CountSuffix(alternate, " m"), 2u);
    EXPECT_EQ(Count(alternate, "cp"), 1u);  // the first ring; painting closes the last
    EXPECT_EQ(Count(alternate, "cp eofill gr"), 1u);
    // Each ring returns to its own first point; no edge joins the two.
    EXPECT_EQ(CountSuffix(alternate, " l"), 6u);
    const Lines winding = Drawing(make(false));
    EXPECT_EQ(Count(winding, "cp f gr"), 1u);
    EXPECT_EQ(CountSuffix(winding, " m"), 2u);
}

TEST(EpsPolyPolygon, SeparatePolygonsBetweenMarkersFormOneFigure) {
    auto list = ShapeListBuilder()
                    .Object(shapes2::KIND_BEGIN_GROUP)
                    .Polygon({{0, 0}, {90, 0}, {90, 90}})
                    .Pen(0, 1)
                    .Fill(FILL_SOLID, 0xFF)
                    .Polygon({{30, 30}, {60, 30}, {60, 60}})
                    .Pen(0, 1)
                    .Fill(FILL_SOLID, 0xFF)
                    .Object(shapes2::KIND_END_GROUP)
                    .Polygon({{0, 0}, {10, 0}, {10, 10}})
                    .Pen(0, 1)
                    .Fill(FILL_SOLID, 0xFF)
                    .Build();
    // The two polygons between the markers share one n and one painting, held back until the end
    // marker. The third polygon starts a path of its own, hence two n.
    const Lines lines = Drawing(std::move(list));
    EXPECT_EQ(Count(lines, "n"), 2u);
    EXPECT_EQ(Count(lines, "cp eofill gr"), 1u);  // the figure
    EXPECT_EQ(Count(lines, "cp f gr"), 1u);       // the polygon after it
    // A figure left open at the end is painted too.
    auto unended = ShapeListBuilder()
                       .Object(shapes2::KIND_BEGIN_GROUP)
                       .Polygon({{0, 0}, {90, 0}, {90, 90}})
                       .NoPen()
                       .Fill(FILL_SOLID, 0xFF)
                       .Build();
    const Lines tail = Drawing(std::move(unended));
    EXPECT_EQ(tail.back(), "cp eofill");
}

TEST(EpsPaths, MembersJoinOnePathPaintedAtItsEnd) {
    auto list = ShapeListBuilder()
                    .ClosedPath([](ShapeListBuilder& m) {
                        // The members' points continue one another: the second line starts at (50,
                        // 0), where the first ended, so no new m is needed. Painting takes the pen
                        // and fill of the path, not those of its members.
                        m.Line(0, 0, 50, 0).Pen(0, 1);
                        m.Line(50, 0, 50, 50).Pen(0, 1);
                        m.Polyline({{50, 50}, {0, 50}}).Pen(0, 1);
                    })
                    .Pen(0x0000FF, 1)
                    .Fill(FILL_SOLID, 0x00FF00)
                    .Build();
    const Lines lines = Drawing(std::move(list));
    EXPECT_EQ(Count(lines, "n"), 1u);
    EXPECT_EQ(CountSuffix(lines, " m"), 1u);  // one subpath: the later members join it
    // The path is closed before gs, so the stroke after gr covers the closing edge too.
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()), (Lines{"cp gs", "0.0 1.0 0.0 gc", "f gr", "1.0 0.0 0.0 gc", "s"}));
    auto open =
        ShapeListBuilder().OpenPath([](ShapeListBuilder& m) { m.Line(0, 0, 50, 0).Pen(0, 1); }).Pen(0, 1).Build();
    const Lines o = Drawing(std::move(open));
    EXPECT_EQ(Lines(o.end() - 2, o.end()), (Lines{"0.0 g", "s"}));
    EXPECT_EQ(Count(o, "cp gs"), 0u);
}

TEST(EpsPaths, ClipAndTiledPathsSkipTheirMembersAndCloseTheirLevel) {
    // If the level stayed open after the skipped members, the line that follows would be taken as
    // one of them and its own n and stroke would be lost.
    for (uint8_t kind : {KIND_CLIP_PATH, KIND_TILED_PATH}) {
        auto list = ShapeListBuilder()
                        .Group(kind, [](ShapeListBuilder& m) { m.Line(0, 0, 50, 0).Pen(0, 1); })
                        .Line(0, 0, 10, 10)
                        .Pen(0, 1)
                        .Build();
        // The line after the group is an object of its own: "n", its points, its stroke.
        EXPECT_EQ(Drawing(std::move(list)), (Lines{"1 sw", "n", "20.0 140.0 m", "30.0 130.0 l", "0.0 g", "s"}));
    }
}

TEST(EpsPaths, DeepNestingHasNoFixedBound) {
    ShapeListBuilder b;
    // A std::function can be called by name inside its own body, which a lambda held in auto
    // cannot do. It builds 60 composites around a single line.
    std::function<void(ShapeListBuilder&, int)> nest = [&](ShapeListBuilder& m, int depth) {
        if (depth == 0) {
            m.Line(0, 0, 10, 10).Pen(0, 1);
            return;
        }
        m.Composite([&](ShapeListBuilder& inner) { nest(inner, depth - 1); });
    };
    nest(b, 60);
    const Lines lines = Drawing(b.Build());
    EXPECT_EQ(Count(lines, "s"), 1u);
}

TEST(EpsClip, EachClipReplacesTheOneBeforeAndTheLastEndsWithTheDrawing) {
    auto list = ShapeListBuilder()
                    .Clip(0, 0, 50, 50)
                    .Line(0, 0, 10, 10)
                    .Pen(0, 1, PEN_DASH)
                    .Clip(10, 10, 100, 100)
                    .Line(0, 0, 10, 10)
                    .Pen(0, 1, PEN_DASH)
                    .Build();
    const Lines lines = Drawing(std::move(list));
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 7),
              (Lines{"gs", "n", "20.0 140.0 m", "70.0 140.0 l", "70.0 90.0 l", "20.0 90.0 l", "cp clip n"}));
    // A clip in PostScript can only shrink the current one, so the first is undone by gr before
    // the second, which reaches beyond it, takes effect. Two clips give two gs and two gr; the
    // frame clip's own gr is already removed.
    EXPECT_EQ(Count(lines, "gs"), 2u);
    EXPECT_EQ(Count(lines, "gr"), 2u);
    EXPECT_EQ(lines.back(), "gr");
    // The dash pattern set inside the first clip is undone by its "gr": the
    // second line writes it again.
    EXPECT_EQ(Count(lines, "[2 2] 0 d"), 2u);
}

TEST(EpsCurves, ClosedSplinesAndParabolasAreFilledPolygons) {
    auto list = ShapeListBuilder()
                    .Spline({{0, 0}, {50, 0}, {50, 50}}, true)
                    .Pen(0, 1)
                    .Fill(FILL_SOLID, 0xFF)
                    .Parabola({0, 0}, {50, 100}, {100, 0}, true)
                    .Pen(0, 1)
                    .Fill(FILL_SOLID, 0xFF)
                    .Spline({{0, 0}, {50, 0}, {50, 50}})
                    .Pen(0, 1)
                    .Build();
    const Lines lines = Drawing(std::move(list));
    EXPECT_EQ(Count(lines, "cp f gr"), 2u);
    EXPECT_EQ(Count(lines, "s"), 3u);
}

TEST(EpsRoundRect, FourCornersWithHalfTheCornerSize) {
    auto list = ShapeListBuilder().RoundRect(0, 0, 60, 40, 20).Pen(0, 1).Fill(FILL_SOLID, 0xFFFFFF).Build();
    const Lines lines = Drawing(std::move(list));
    EXPECT_EQ(lines[0], "% ----- ROUNDRECT");
    // PostScript's arcto leaves four numbers on the stack, the two tangent points, and they are
    // popped after each corner.
    EXPECT_EQ(Count(lines, "4 {pop} repeat"), 4u);
    // The path starts in the middle of the top edge, x = 30 + 20 = 50, and heads for the corner
    // (80, 140) with radius 20 / 2 = 10.
    EXPECT_EQ(lines[3], "50.0 140.0 m");
    EXPECT_EQ(lines[4], "80.0 140.0 80.0 100.0 10.0 arcto");
    EXPECT_EQ(Lines(lines.end() - 5, lines.end()), (Lines{"cp gs", "1.0 g", "f gr", "0.0 g", "s"}));
}

TEST(EpsArcs, PieClosesAtTheCentreAndCentreEndsAreWalked) {
    auto pie = ShapeListBuilder().Pie({0, 0, 100, 100}, {100, 50}, {50, 0}).Pen(0, 1).Fill(FILL_SOLID, 0).Build();
    const Lines p = Drawing(std::move(pie));
    EXPECT_EQ(p[0], "% ----- PIE");
    // The last point before the closing line is the centre (50, 50).
    const auto close = std::find(p.begin(), p.end(), "gs");
    ASSERT_NE(close, p.end());
    EXPECT_EQ(*(close - 2), "70.0 90.0 l");
    // An end point at the centre gives no direction from which to take an angle. Both shapes must
    // still come out with a stroke.
    auto centre = ShapeListBuilder()
                      .Arc({0, 0, 100, 100}, {50, 50}, {50, 0})
                      .Pen(0, 1)
                      .Chord({0, 0, 100, 100}, {100, 50}, {50, 50})
                      .Pen(0, 1)
                      .Build();
    const Lines c = Drawing(std::move(centre));
    EXPECT_EQ(Count(c, "s"), 2u);
}

// Odd orientations flip the direction: 1 and 3 reverse an arc's counter-clockwise walk, while 2
// leaves it as it is. A clockwise arc gives the opposite answers for 0 and 1.
TEST(EpsArcs, TheWalkFollowsTheWindowsAxes) {
    // Counter-clockwise on the device: a window that turns one axis over
    // walks its points clockwise, one that turns both does not.
    const struct {
        uint8_t kind;
        int16_t orientation;
        bool clockwise;
    } cases[] = {{KIND_ARC, 0, false}, {KIND_ARC, 1, true},           {KIND_ARC, 2, false},
                 {KIND_ARC, 3, true},  {KIND_CLOCKWISE_ARC, 0, true}, {KIND_CLOCKWISE_ARC, 1, false},
                 {KIND_PIE, 1, true},  {KIND_CHORD, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(WalksClockwise(c.kind, c.orientation), c.clockwise) << int(c.kind);
}

}  // namespace
}  // namespace kvr::eps_export
