// The symbol walk: which records each kind writes, rotated or not, in
// groups and in paths, and the pen and brush records it needs.
#include <gtest/gtest.h>

#include "drw_import_support.h"
#include "kvr/metafile/record_functions.h"

namespace kvr::drwtest {
namespace {

using drw::DrwBox;
using drw::DrwKind;
using drw::DrwPoint;
using drw::SymbolBlock;
using kvr::testing::DrwBuilder;
using kvr::testing::DrwSymbolBlock;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;
using Names = std::vector<std::string>;
namespace symbol = drw::symbol;

// The records of the drawing that draw, in order.
Names Figures(const Converted& c) {
    Names names;
    for (const WmfRecord& r : c.Drawing()) {
        const std::string name = r.Name();
        // Pens, brushes, selections and the background mode are left out so that a test can
        // compare the shapes alone. Other state records stay in the list: a closed path shows its
        // SetPolyFillMode, and a new kind of state record would appear in these expectations.
        if (name != "SelectObject" && name != "DeleteObject" && name != "CreatePenIndirect" &&
            name != "CreateBrushIndirect" && name != "SetBkMode")
            names.push_back(name);
    }
    return names;
}

SymbolBlock Shape(DrwKind kind, DrwBox box, int16_t angle) {
    SymbolBlock block = DrwSymbolBlock(kind, box);
    block.SetU8(symbol::kFillStyle, drw::kSolid);
    block.SetU32(symbol::kFcolor, 0x0000FF);
    // The frame is the box moved to the origin, because the turn is made about the origin and the
    // position is added afterwards. {100, 100, 300, 200} gives {0, 0, 200, 100}. Both extents must
    // fit into 16 signed bits.
    block.SetBox(symbol::kBoxFrame, {0, 0, static_cast<int16_t>(box.x2 - box.x1), static_cast<int16_t>(box.y2 - box.y1)});
    block.SetS16(symbol::kAngle, angle);
    return block;
}

TEST(DrwWalk, AnEllipseOffTheAxesBecomesAPolygonAndAQuarterTurnTurnsItsFrame) {
    ScratchDir scratch;
    struct Case {
        int16_t angle;
        const char* record;
    };
    // Angles are in tenths of a degree, so 450 lies between the axes, where an Ellipse record
    // cannot describe the shape, and 900 is a quarter turn.
    for (const Case& k : {Case{450, "Polygon"}, Case{900, "Ellipse"}, Case{-900, "Ellipse"}, Case{0, "Ellipse"}}) {
        const auto drawing = Drawing([&](DrwBuilder& b) { b.Symbol(Shape(DrwKind::Ellipse, {100, 100, 300, 200}, k.angle)); });
        const Converted c = ConvertDrw(scratch, "ellipse" + std::to_string(k.angle), drawing);
        ExpectSound(c);
        ASSERT_EQ(Figures(c), Names{k.record}) << k.angle << c.listing.Dump();
        if (std::string(k.record) != "Ellipse") continue;
        const WmfRecord& r = *c.listing.RecordsWith(k.record)[0];
        // Bottom, right, top, left: the local frame (0, 0, 200, 100) turned
        // about the origin, then moved to Pos.
        const std::vector<int> turned{r.S16(0), r.S16(1), r.S16(2), r.S16(3)};
        // The quarter turn takes (x, y) to (y, -x), so the frame spans x 0 to 100 and y -200 to 0.
        // Adding the position (100, 100) gives left 100, right 200, top -100 and bottom 100. For 0
        // and -900 alike the expected frame is the unturned one.
        if (k.angle == 900)
            EXPECT_EQ(turned, (std::vector<int>{100, 200, -100, 100}));
        else
            EXPECT_EQ(turned, (std::vector<int>{200, 300, 100, 100}));
    }
}

TEST(DrwWalk, AnOpenPathDrawsItsPolygonAtOnceAndItsPolylinesAsOneFigure) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        b.Group(DrwKind::OpenPath, 3, {0, 0, 100, 100});
        b.Poly(DrwKind::OpenPolygon, {{0, 0}, {10, 0}});
        // This polygon is the second child but its three points are the first record, since the
        // points of the two open polygons are held until the path ends and then written together
        // as 2 + 3 = 5.
        b.Poly(DrwKind::ClosedPolygon, {{50, 50}, {60, 50}, {60, 60}});
        b.Poly(DrwKind::OpenPolygon, {{10, 10}, {20, 20}, {30, 10}});
    });
    const Converted c = ConvertDrw(scratch, "openpath", drawing);
    ExpectSound(c);
    ASSERT_EQ(Figures(c), (Names{"Polyline", "Polyline"}));
    const auto lines = c.listing.RecordsWith(META_POLYLINE);
    EXPECT_EQ(lines[0]->U16(0), 3);
    EXPECT_EQ(lines[1]->U16(0), 5);
    EXPECT_EQ(lines[1]->S16(1), 0);
    // Word 0 is the count and the points follow as x, y pairs, so word 1 is the first x and word 1
    // + 2 * 4 = 9 is the x of the fifth point, (30, 10).
    EXPECT_EQ(lines[1]->S16(9), 30);
}

TEST(DrwWalk, AClosedPathOfTwoPolygonsIsOnePolyPolygonOfClosedRings) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        b.Group(DrwKind::ClosedPath, 2, {0, 0, 100, 100});
        b.Poly(DrwKind::ClosedPolygon, {{0, 0}, {50, 0}, {50, 50}});
        b.Poly(DrwKind::ClosedPolygon, {{60, 60}, {90, 60}, {90, 90}, {60, 90}});
    });
    const Converted c = ConvertDrw(scratch, "closedpath", drawing);
    ExpectSound(c);
    ASSERT_EQ(Figures(c), (Names{"SetPolyFillMode", "PolyPolygon"}));
    const WmfRecord& fill = *c.listing.RecordsWith(META_SET_POLY_FILL_MODE)[0];
    // 1 is ALTERNATE. The mode has to be written ahead of the PolyPolygon, as it applies to the
    // figures that follow it.
    EXPECT_EQ(fill.U16(0), 1);
    const WmfRecord& r = *c.listing.RecordsWith(META_POLY_POLYGON)[0];
    EXPECT_EQ(r.U16(0), 2);
    // The rings are given with three and four points; each gains a copy of its first point, which
    // makes 4 and 5.
    EXPECT_EQ(r.U16(1), 4);
    EXPECT_EQ(r.U16(2), 5);
    // Four words are the record size (two), the function and the ring count; then come two point
    // counts and nine points of two words each, 24 in all.
    EXPECT_EQ(r.sizeWords, 4u + 2 + 2 * 9);
    // Each ring ends where it started.
    EXPECT_EQ(r.S16(3), r.S16(9));
    // The points start at word 3 after the ring count and two point counts, so the fourth and last
    // point of the first ring is at words 9 and 10.
    EXPECT_EQ(r.S16(4), r.S16(10));

    // One polyline alone is one Polygon.
    const auto single = Drawing([](DrwBuilder& b) {
        b.Group(DrwKind::ClosedPath, 1, {0, 0, 100, 100});
        b.Poly(DrwKind::OpenPolygon, {{0, 0}, {50, 0}, {50, 50}});
    });
    const Converted one = ConvertDrw(scratch, "single", single);
    ExpectSound(one);
    EXPECT_EQ(Figures(one), Names{"Polygon"});
    // Three points are given and the closing one makes four, although the child itself is an open
    // polygon.
    EXPECT_EQ(one.listing.RecordsWith(META_POLYGON)[0]->U16(0), 4);
}

TEST(DrwWalk, PointsOfACompositeInsideAPathBelongToThePath) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        // The path counts its direct children, so the composite is one of the two and the line the
        // other; the polygon belongs to the composite's own count of 1. Both children add two
        // points to the same figure, which gives four, and the line writes no MoveTo or LineTo of
        // its own.
        b.Group(DrwKind::OpenPath, 2, {0, 0, 100, 100});
        b.Group(DrwKind::Composite, 1, {0, 0, 100, 100});
        b.Poly(DrwKind::OpenPolygon, {{0, 0}, {10, 0}});
        b.Line({20, 20}, {30, 30});
    });
    const Converted c = ConvertDrw(scratch, "composite_in_path", drawing);
    ExpectSound(c);
    ASSERT_EQ(Figures(c), Names{"Polyline"});
    EXPECT_EQ(c.listing.RecordsWith(META_POLYLINE)[0]->U16(0), 4);
}

TEST(DrwWalk, RectanglesWriteAPenOnlyForANewStyleOrColour) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        SymbolBlock first = Shape(DrwKind::Rectangle, {0, 0, 10, 10}, 0);
        first.SetU32(symbol::kColor, 0x00FF0000);
        SymbolBlock second = Shape(DrwKind::Rectangle, {20, 0, 30, 10}, 0);
        second.SetU32(symbol::kColor, 0x00FF0000);
        // The second rectangle sets a pen width of its own but shares style and colour with the
        // first, and that must not lead to a second pen. The brush is shared in the same way.
        second.SetU16(symbol::kPenWidth, 9);
        b.Symbol(first).Symbol(second);
    });
    const Converted c = ConvertDrw(scratch, "pens", drawing);
    ExpectSound(c);
    const Names names = c.DrawingNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "CreatePenIndirect"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "CreateBrushIndirect"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Rectangle"), 2);
}

TEST(DrwWalk, EachKindWritesItsRecordOrPoints) {
    ScratchDir scratch;
    // The arc runs between the right end (100, 50) and the top (50, 0) of its frame, so start and
    // end differ in both coordinates and an exchange of the two shows in the record.
    auto arc = [](DrwKind kind, int16_t angle) {
        SymbolBlock block = Shape(kind, {0, 0, 100, 100}, angle);
        block.SetPoint(symbol::kArcStart, {100, 50});
        block.SetPoint(symbol::kArcEnd, {50, 0});
        block.SetBox(symbol::kArcFrame, {0, 0, 100, 100});
        return block;
    };
    struct Case {
        const char* name;
        SymbolBlock block;
        Names figures;
    };
    SymbolBlock roundRect = Shape(DrwKind::RoundRect, {0, 0, 50, 50}, 0);
    SymbolBlock turnedRect = Shape(DrwKind::Rectangle, {0, 0, 50, 50}, 300);
    SymbolBlock parabola = Shape(DrwKind::OpenParabola, {0, 0, 100, 100}, 0);
    parabola.SetPoint(symbol::kParabolaStart, {0, 100});
    parabola.SetPoint(symbol::kParabolaMid, {50, 0});
    parabola.SetPoint(symbol::kParabolaEnd, {100, 100});
    // The angles 450, 100 and 300 are not quarter turns, so those shapes come out as points: an
    // open arc as a Polyline, a pie or rectangle as a Polygon. At angle 0 the same kinds keep
    // their own records.
    const std::vector<Case> cases = {
        {"arc", arc(DrwKind::Arc, 0), {"Arc"}},
        {"clockwise arc", arc(DrwKind::ClockwiseArc, 0), {"Arc"}},
        {"turned arc", arc(DrwKind::Arc, 450), {"Polyline"}},
        {"pie", arc(DrwKind::Pie, 0), {"Pie"}},
        {"chord", arc(DrwKind::Chord, 0), {"Chord"}},
        {"turned pie", arc(DrwKind::Pie, 100), {"Polygon"}},
        {"round rect", roundRect, {"RoundRect"}},
        {"turned rectangle", turnedRect, {"Polygon"}},
        {"parabola", parabola, {"Polyline"}},
    };
    for (const Case& k : cases) {
        const auto drawing = Drawing([&](DrwBuilder& b) { b.Symbol(k.block); });
        const Converted c = ConvertDrw(scratch, "kind", drawing);
        ExpectSound(c);
        EXPECT_EQ(Figures(c), k.figures) << k.name << "\n" << c.listing.Dump();
    }
    // Points of the point kinds and curves; a Line as MoveTo and LineTo.
    const auto drawing = Drawing([](DrwBuilder& b) {
        b.Poly(DrwKind::ClosedSpline, {{0, 0}, {50, 0}, {50, 50}});
        b.Poly(DrwKind::OpenBezier, {{0, 0}, {10, 40}, {40, 40}, {50, 0}});
        b.Poly(DrwKind::ClosedBezier, {{0, 0}, {10, 40}, {40, 40}, {50, 0}});
        b.Line({0, 0}, {100, 50});
    });
    const Converted c = ConvertDrw(scratch, "points", drawing);
    ExpectSound(c);
    // Four symbols give five names because the line takes two records. The closed kinds end as
    // Polygon and the open one as Polyline.
    EXPECT_EQ(Figures(c), (Names{"Polygon", "Polyline", "Polygon", "MoveTo", "LineTo"}));
    // The clockwise arc exchanges its points: the start (y, x) comes first.
    const auto cw = ConvertDrw(scratch, "cw", Drawing([&](DrwBuilder& b) { b.Symbol(arc(DrwKind::ClockwiseArc, 0)); }));
    const WmfRecord& r = *cw.listing.RecordsWith(META_ARC)[0];
    // An Arc record stores its end before its start, each with y first. Words 0 and 1 hold the
    // symbol's start (100, 50) as the arc's end, and words 2 and 3 hold its end (50, 0) as the
    // arc's start. GDI draws arcs counterclockwise by default, so the exchange keeps the clockwise
    // course.
    EXPECT_EQ(std::vector<int>({r.S16(0), r.S16(1), r.S16(2), r.S16(3)}), std::vector<int>({50, 100, 0, 50}));
}

TEST(DrwWalk, NestingAsDeepAsTheFileIsWalkedWithoutTheCallStack) {
    ScratchDir scratch;
    // A walk that called itself for each group would need 20000 nested frames here. The constant
    // has to stay constexpr, as the lambda below reads it without capturing it.
    constexpr int kDepth = 20000;
    const auto drawing = Drawing([](DrwBuilder& b) {
        for (int i = 0; i < kDepth; ++i) b.Group(DrwKind::Composite, 1, {0, 0, 100, 100});
        b.Rectangle({0, 0, 10, 10}, 0x0000FF);
    });
    const Converted c = ConvertDrw(scratch, "deep", drawing);
    ExpectSound(c);
    // Each group announces one child, so the rectangle is the child of the innermost one and
    // appears only if the walk gets through all the levels.
    EXPECT_EQ(c.listing.RecordsWith(META_RECTANGLE).size(), 1u);
}

}  // namespace
}  // namespace kvr::drwtest
