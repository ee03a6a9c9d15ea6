// Shapes of the second-version writer: pen and brush caches, closed paths,
// native records and their converted forms, curve point counts.
#include <gtest/gtest.h>

#include <vector>

#include "kvr/testing/shape_list_builder.h"
#include "kvr/writer2/writer.h"
#include "writer2_fixture.h"

namespace kvr::writer2test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::testing::WmfRecord;

// Returns 0 for a function that does not occur, so callers can compare counts without searching
// first.
size_t CountOf(const std::vector<uint16_t>& functions, uint16_t function) {
    return static_cast<size_t>(std::count(functions.begin(), functions.end(), function));
}

// An 8 x 8 monochrome pattern: information header, two colours, rows.
std::vector<uint8_t> Pattern8x8() { return PackedDib(1, 8, 8, 2, 4); }

// Four shapes share one pen. The first two also share a solid brush, and the last two use patterns
// with identical bytes, so a cache that compared patterns would show up as a missing brush record.
TEST(Writer2Caches, UnchangedPensAndBrushesWriteNothingButPatternsAlwaysDo) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .Rectangle(0, 0, 10, 10)
                    .Pen(0xFF, 1)
                    .Fill(FILL_SOLID, 0xFF00)
                    .Ellipse(20, 0, 30, 10)
                    .Pen(0xFF, 1)
                    .Fill(FILL_SOLID, 0xFF00)
                    .Rectangle(0, 20, 10, 30)
                    .Pen(0xFF, 1)
                    .Pattern(Pattern8x8())
                    .Rectangle(20, 20, 30, 30)
                    .Pen(0xFF, 1)
                    .Pattern(Pattern8x8())
                    .Build();
    Written w = WriteList(scratch, "caches", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
    const std::vector<uint16_t> f = w.DrawingFunctions();
    // All four shapes ask for colour 0xFF and width 1, so only the first writes a pen.
    EXPECT_EQ(CountOf(f, META_CREATE_PEN_INDIRECT), 1u);
    EXPECT_EQ(CountOf(f, META_CREATE_BRUSH_INDIRECT), 1u);
    EXPECT_EQ(CountOf(f, META_DIB_CREATE_PATTERN_BRUSH), 2u);
    // Each pattern brush comes after its background and text colours.
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != META_DIB_CREATE_PATTERN_BRUSH) continue;
        // The index is unsigned: for a brush among the first two records, i - 2 would wrap and
        // read outside the vector.
        ASSERT_GE(i, 2u);
        EXPECT_EQ(f[i - 2], META_SET_BK_COLOR);
        EXPECT_EQ(f[i - 1], META_SET_TEXT_COLOR);
    }
}

// Each member has a pen and a fill of its own, all different from the path's, so that a member's
// colour reaching the file would be noticed.
TEST(Writer2ClosedPath, MembersBecomeOnePolygonInThePathsColours) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .ClosedPath([](ShapeListBuilder& m) {
                        m.Polygon({{0, 0}, {50, 0}, {50, 50}, {0, 0}}).Pen(0x00FF00, 1).Fill(FILL_SOLID, 0x00FF00);
                        m.Rectangle(60, 0, 90, 30).Pen(0x0000FF, 1).Fill(FILL_SOLID, 0x0000FF);
                    })
                    .Pen(0xFF0000, 1)
                    .Fill(FILL_SOLID, 0x00FFFF)
                    .Build();
    Written w = WriteList(scratch, "closed", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    const std::vector<const WmfRecord*> polygons = w.With(META_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->U16(0), 9);  // four points, then the rectangle's five
    // The polygon fills indexes 0 to 3, its repeated first point included, so index 4 is the
    // corner where the rectangle begins.
    EXPECT_EQ(RecordPoints(*polygons[0])[4], (Point16{60, 0}));
    EXPECT_TRUE(w.With(META_RECTANGLE).empty());
    const std::vector<WmfRecord> drawing = w.Drawing();
    for (const WmfRecord& r : drawing) {
        // Offsets count 16-bit words. A pen record holds one word of style and two of width before
        // its colour, hence word 3; a brush record holds only the style before it, hence word 1.
        if (r.function == META_CREATE_PEN_INDIRECT) EXPECT_EQ(r.U32(3), 0xFF0000u);
        if (r.function == META_CREATE_BRUSH_INDIRECT) EXPECT_EQ(r.U32(1), 0x00FFFFu);
    }
}

// Unlike the other members, a line leaves a record of its own and also adds its two points to the
// path's polygon.
TEST(Writer2ClosedPath, ALineIsDrawnAndCollected) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .ClosedPath([](ShapeListBuilder& m) {
                        m.Line(0, 0, 40, 0);
                        m.Polyline({{40, 0}, {40, 40}, {0, 0}});
                    })
                    .Build();
    Written w = WriteList(scratch, "line", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(w.With(META_LINE_TO).size(), 1u);
    EXPECT_TRUE(w.With(META_POLYLINE).empty());
    ASSERT_EQ(w.With(META_POLYGON).size(), 1u);
    // The point (40, 0) appears twice, as the line's end and as the polyline's start: collected
    // points are joined as they come, without dropping duplicates.
    EXPECT_EQ(RecordPoints(*w.With(META_POLYGON)[0]),
              (std::vector<Point16>{{0, 0}, {40, 0}, {40, 0}, {40, 40}, {0, 0}}));
}

TEST(Writer2ClosedPath, ANestedClosedPathTakesOverTheCollecting) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .ClosedPath([](ShapeListBuilder& outer) {
                        outer.Polyline({{0, 0}, {10, 0}, {10, 10}});
                        // Opening the inner path closes off the three points collected so far as a
                        // polygon of their own.
                        outer.ClosedPath([](ShapeListBuilder& inner) { inner.Polyline({{50, 0}, {60, 0}, {60, 10}}); });
                        outer.Rectangle(100, 0, 110, 10);
                    })
                    .Build();
    Written w = WriteList(scratch, "nested", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    // The outer path's points so far, then the inner path's; after the inner
    // path ends the outer one's members are drawn as they are.
    std::vector<uint16_t> drawn;
    // Pen, brush and selection records are left out, so the comparison covers only the order of
    // the shapes.
    for (uint16_t f : w.DrawingFunctions())
        if (f == META_POLYGON || f == META_RECTANGLE || f == META_POLYLINE) drawn.push_back(f);
    // A rectangle record at the end, not a third polygon, shows that collecting does not resume
    // when the inner path is done.
    EXPECT_EQ(drawn, (std::vector<uint16_t>{META_POLYGON, META_POLYGON, META_RECTANGLE}));
    EXPECT_EQ(RecordPoints(*w.With(META_POLYGON)[0])[0], (Point16{0, 0}));
    EXPECT_EQ(RecordPoints(*w.With(META_POLYGON)[1])[0], (Point16{50, 0}));
}

// Arc records carry end y, end x, start y, start x, then the box.
std::vector<int16_t> ArcPoints(const WmfRecord& r) { return {r.S16(3), r.S16(2), r.S16(1), r.S16(0)}; }

// Both arcs are given the same box, start and end. The clockwise one must come out with its ends
// exchanged, because an arc record is drawn counterclockwise and the exchange makes it cover the
// same curve.
TEST(Writer2Arcs, AnAxisAlignedClockwiseArcIsAnArcFromItsEnd) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .ClockwiseArc({0, 0, 100, 100}, {100, 50}, {50, 0})
                    .Arc({0, 0, 100, 100}, {100, 50}, {50, 0})
                    .Build();
    Written w = WriteList(scratch, "arcs", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    const std::vector<const WmfRecord*> arcs = w.With(META_ARC);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(ArcPoints(*arcs[0]), (std::vector<int16_t>{50, 0, 100, 50}));  // start x, y, end x, y
    EXPECT_EQ(ArcPoints(*arcs[1]), (std::vector<int16_t>{100, 50, 50, 0}));
    // The box is stored backwards, bottom, right, top, left in words 4 to 7, so reading from 7
    // down gives left, top, right, bottom.
    EXPECT_EQ((std::vector<int16_t>{arcs[0]->S16(7), arcs[0]->S16(6), arcs[0]->S16(5), arcs[0]->S16(4)}),
              (std::vector<int16_t>{0, 0, 100, 100}));
}

// Turning the y axis over mirrors the picture and with it the sense of rotation. A
// counterclockwise arc on a y-up page must therefore give the same points as a clockwise one on a
// y-down page.
TEST(Writer2Arcs, WithYUpARotatedArcIsWalkedTheOtherWay) {
    ScratchDir scratch;
    // Writing a list takes ownership of it, so each of the three files gets a list built anew.
    auto arc = [](bool clockwise) {
        ShapeListBuilder b;
        if (clockwise) {
            b.ClockwiseArc({0, 0, 100, 100}, {100, 50}, {50, 0});
        } else {
            b.Arc({0, 0, 100, 100}, {100, 50}, {50, 0});
        }
        // The 45 degree turn is what makes the arc be written as points. It is about the centre
        // (50, 50), so the circle stays in place and only the arc's ends move along it.
        b.Rotation(450, 50, 50);
        return b.Build();
    };
    Written upArc = WriteList(scratch, "up", arc(false), {nullptr, {}, true});
    Written downClockwise = WriteList(scratch, "down", arc(true));
    Written downArc = WriteList(scratch, "plain", arc(false));
    ASSERT_EQ(upArc.With(META_POLYLINE).size(), 1u);
    ASSERT_EQ(downArc.With(META_POLYLINE).size(), 1u);
    EXPECT_TRUE(upArc.With(META_ARC).empty());
    EXPECT_EQ(RecordPoints(*upArc.With(META_POLYLINE)[0]), RecordPoints(*downClockwise.With(META_POLYLINE)[0]));
    // Makes the equality above meaningful: if the direction were ignored, all three files would
    // hold the same points and that check would still pass.
    EXPECT_NE(RecordPoints(*upArc.With(META_POLYLINE)[0]), RecordPoints(*downArc.With(META_POLYLINE)[0]));
}

// Which form a shape takes depends on its rotation: the rectangle at 45 degrees and the ellipse at
// 90 must become polygons, while the round rectangle at 90 must stay a record.
TEST(Writer2Shapes, NativeRecordsAndConvertedForms) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .Rectangle(0, 0, 100, 100)
                    .Rotation(450, 50, 50)
                    .RoundRect(0, 0, 100, 50, 10)
                    .Rotation(900, 50, 25)
                    .Ellipse(0, 0, 100, 50)
                    .Rotation(900, 50, 25)
                    .Build();
    Written w = WriteList(scratch, "shapes", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
    EXPECT_TRUE(w.With(META_RECTANGLE).empty());
    EXPECT_TRUE(w.With(META_ELLIPSE).empty());
    const std::vector<const WmfRecord*> polygons = w.With(META_POLYGON);
    ASSERT_EQ(polygons.size(), 2u);
    // The rectangle turned by 45 degrees: a closed ring through its corners.
    const std::vector<Point16> ring = RecordPoints(*polygons[0]);
    // Four corners and the first one again.
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring.front(), ring.back());
    for (const Point16& p : ring) {
        const int dx = p.x - 50, dy = p.y - 50;
        // Each corner is 50 across and 50 down from the centre, so its squared distance is 5000.
        // After the turn it lies 70.7 units out along an axis: rounded to 70 that gives 4900, to
        // 71 it gives 5041, both within 150.
        EXPECT_NEAR(dx * dx + dy * dy, 5000, 150) << p.x << "," << p.y;
    }
    // A quarter turn keeps the round rectangle a record with its box turned;
    // the ellipse takes points for any rotation of its own.
    const std::vector<const WmfRecord*> round = w.With(META_ROUND_RECT);
    ASSERT_EQ(round.size(), 1u);
    // The first two words are the corner's height and width. Both are 10, so the turn leaves them
    // alike.
    EXPECT_EQ((std::vector<uint16_t>(round[0]->params.begin(), round[0]->params.begin() + 2)),
              (std::vector<uint16_t>{10, 10}));
    const int16_t width = static_cast<int16_t>(round[0]->S16(3) - round[0]->S16(5));   // right - left
    const int16_t height = static_cast<int16_t>(round[0]->S16(2) - round[0]->S16(4));  // bottom - top
    // The box of 100 by 50 has become 50 by 100. Absolute values are compared because the turn may
    // exchange the order of opposite edges.
    EXPECT_EQ(std::abs(width), 50);
    EXPECT_EQ(std::abs(height), 100);
    EXPECT_GE(polygons[1]->U16(0), 41);
}

// Returns the point count of the first polygon or polyline in the drawing, or 0 if there is none,
// which matches no case below. The status is checked with EXPECT because gtest's ASSERT macros
// need a function that returns void.
size_t ConvertedPoints(std::unique_ptr<ShapeObject> list) {
    ScratchDir scratch;
    Written w = WriteList(scratch, "points", std::move(list));
    EXPECT_EQ(w.status, STATUS_OK);
    for (const WmfRecord& r : w.Drawing()) {
        if (r.function == META_POLYGON || r.function == META_POLYLINE) return r.U16(0);
    }
    return 0;
}

TEST(Writer2Curves, EllipseAndBezierPointCounts) {
    struct Case {
        const char* name;
        std::function<void(ShapeListBuilder&)> build;
        size_t points;
    };
    // A rotation of 1, a tenth of a degree, is enough to have an ellipse written as points. The
    // expected counts fit 4 * half height / step + 1: half height 19 at step 2 gives 39, 29 gives
    // 59, and 100 gives 41 at a step of 10.
    const std::vector<Case> cases = {
        // Height 0 and 1: step 2, one and three points.
        {"flat ellipse", [](ShapeListBuilder& b) { b.Ellipse(0, 0, 40, 0).Rotation(1); }, 1},
        {"ellipse of height 1", [](ShapeListBuilder& b) { b.Ellipse(0, 0, 40, 1).Rotation(1); }, 3},
        {"ellipse of half height 19", [](ShapeListBuilder& b) { b.Ellipse(0, 0, 40, 37).Rotation(1); }, 39},
        {"ellipse of half height 29", [](ShapeListBuilder& b) { b.Ellipse(0, 0, 40, 57).Rotation(1); }, 59},
        {"ellipse of half height 100", [](ShapeListBuilder& b) { b.Ellipse(0, 0, 40, 199).Rotation(1); }, 41},
        // Spans 25 in x, 300 in y: 25 / 10, at least 4 points.
        {"short Bezier",
         [](ShapeListBuilder& b) {
             // The span in x decides here, not the larger one in y: 25 / 10 is 2, which is raised
             // to the minimum of 4.
             b.Bezier({{0, 0}, {10, 100}, {20, 200}, {25, 300}});
         },
         4},
        // Spans 1000 both ways: 100, at most 20.
        {"long Bezier",
         [](ShapeListBuilder& b) {
             // With equal spans the quotient is 1000 / 10, so only the upper limit can give the 20
             // expected.
             b.Bezier({{0, 0}, {400, 400}, {800, 800}, {1000, 1000}}, true);
         },
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new builder for each case, so that the first polygon or polyline found belongs to that
        // case's shape.
        ShapeListBuilder b;
        c.build(b);
        EXPECT_EQ(ConvertedPoints(b.Build()), c.points);
    }
}

}  // namespace
}  // namespace kvr::writer2test
