// The per-kind handlers under the third-version rules: which shapes stay
// records, which become points, arcs about their own centres, comments and
// bitmaps.
#include <gtest/gtest.h>

#include <vector>

#include "kvr/testing/shape_list_builder.h"
#include "writer3_fixture.h"

namespace kvr::writer3test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::testing::WmfRecord;
using kvr::writer2test::RecordPoints;
using kvr::writer2test::ThenFinish;

// The shape records of a drawing, with nothing but the shape kinds.
std::vector<const WmfRecord*> Shapes(const Written& w) {
    // The pointers refer into w.listing.records, so they hold only while w lives and its record
    // list stays unchanged. Their order is the order of the file, which lets a test match index to
    // drawn object.
    std::vector<const WmfRecord*> shapes;
    for (const WmfRecord& r : w.listing.records) {
        switch (r.function) {
            case META_POLYGON:
            case META_POLYLINE:
            case META_RECTANGLE:
            case META_ROUND_RECT:
            case META_ELLIPSE:
            case META_ARC:
            case META_PIE:
            case META_CHORD:
            case META_MOVE_TO:
            // The labels above share this push. Pen, brush, text and device context records go to
            // the default branch, so a count of shapes does not move when such records come or go.
            case META_LINE_TO: shapes.push_back(&r); break;
            default: break;
        }
    }
    return shapes;
}

// Bottom, right, top, left of a box record from its parameter index.
Box16 RecordBox(const WmfRecord& r, size_t from) {
    // The parameters run backwards in the file while Box16 runs left, top, right, bottom, hence
    // the falling offsets. A rectangle's box starts at parameter 0. In arcs, pies and chords four
    // words for the end and start points come first, so there from is 4.
    return {r.S16(from + 3), r.S16(from + 2), r.S16(from + 1), r.S16(from)};
}

TEST(Writer3Handlers, QuarterTurnsKeepRectanglesAndArcsButNotEllipses) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Ellipse(0, 0, 100, 40).Rotation(900, 50, 20);
    b.Rectangle(0, 0, 100, 40).Rotation(900, 50, 20);
    // The third setup value gives the direction of y: the arc test below passes 1 for y up and 0
    // for y down.
    Written w = WriteObjects(scratch, "quarter", b.Build(), {nullptr, {}, 1, false});
    ASSERT_EQ(w.status, STATUS_OK);
    const auto shapes = Shapes(w);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->function, META_POLYGON);
    // The first word of a polygon record is its point count. An ellipse turned even by a quarter
    // is flattened, here to 41 points, where the rectangle after it stays a box.
    EXPECT_EQ(shapes[0]->U16(0), 41);
    ASSERT_EQ(shapes[1]->function, META_RECTANGLE);
    // The corners turn about (50, 20) as points, each coordinate truncated
    // once with the centre added: the single-precision cosine of a quarter
    // turn (about 1.3e-6) puts two of them a unit short of 30 and 70.
    const Box16 box = RecordBox(*shapes[1], 0);
    EXPECT_EQ(box.x0, 29);
    EXPECT_EQ(box.x1, 70);
    // Half the width of 100 now lies along y, so the box runs from 20 - 50 = -30 to 20 + 50 = 70.
    EXPECT_EQ(box.y0, -30);
    EXPECT_EQ(box.y1, 70);
}

TEST(Writer3Handlers, ARoundRectInAGroupTurnedBy450BecomesAFivePointPolygon) {
    ScratchDir scratch;
    ShapeListBuilder b;
    // The composite's turn reaches the object that follows it in the list, and the round rectangle
    // carries no rotation of its own. The member line leaves no shape record, which is why one
    // shape is expected below.
    b.Composite([](ShapeListBuilder& m) { m.Line(0, 0, 1, 1); }).Rotation(450, 0, 0);
    b.RoundRect(0, 0, 100, 50, 10).Fill(FILL_SOLID, 0xFF);
    Written w = WriteObjects(scratch, "roundrect", b.Build(), {nullptr, {}, 1, false});
    ASSERT_EQ(w.status, STATUS_OK);
    const auto shapes = Shapes(w);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->function, META_POLYGON);
    const std::vector<Point16> points = RecordPoints(*shapes[0]);
    ASSERT_EQ(points.size(), 5u);
    // Four corners and a repeat of the first make the five points. The corner radius has no part
    // in the turned outline.
    EXPECT_EQ(points.front(), points.back());
    // Turned by 45 degrees about (0, 0): (100, 0) goes to about (70, -70).
    EXPECT_NEAR(points[1].x, 70, 1);
    // 100 times the cosine of 45 degrees is 70.7, so a tolerance of 1 accepts both 70 and 71. The
    // sign is negative because this drawing has y up.
    EXPECT_NEAR(points[1].y, -70, 1);
}

TEST(Writer3Handlers, ArcsFlattenedWithYUpWalkClockwiseWhileArcRecordsKeepTheirEnds) {
    ScratchDir scratch;
    ShapeListBuilder b;
    // From the rightmost point to the top one: a quarter counter-clockwise
    // with y down, three quarters the other way.
    b.Arc({0, 0, 200, 200}, {200, 100}, {100, 0}).Rotation(450, 100, 100);
    // The same arc without a turn goes second in the list, so one drawing shows both the flattened
    // form and the arc record.
    b.Arc({0, 0, 200, 200}, {200, 100}, {100, 0});
    Written yUp = WriteObjects(scratch, "arc_up", b.Build(), {nullptr, {}, 1, false});
    // Build has handed over the first list and left the builder empty. This arc is therefore the
    // one object of the second drawing, as the count of one below requires.
    b.Arc({0, 0, 200, 200}, {200, 100}, {100, 0}).Rotation(450, 100, 100);
    Written yDown = WriteObjects(scratch, "arc_down", b.Build(), {nullptr, {}, 0, false});
    ASSERT_EQ(yUp.status, STATUS_OK);
    ASSERT_EQ(yDown.status, STATUS_OK);
    const auto up = Shapes(yUp);
    const auto down = Shapes(yDown);
    ASSERT_EQ(up.size(), 2u);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up[0]->function, META_POLYLINE);
    ASSERT_EQ(down[0]->function, META_POLYLINE);
    // Both counts come from the same ends, walked in opposite directions. Three quarters against
    // one quarter would be a ratio of about three; asking for more than two leaves room for the
    // end points and rounding.
    EXPECT_GT(up[0]->U16(0), 2 * down[0]->U16(0));
    ASSERT_EQ(up[1]->function, META_ARC);
    // yEnd, xEnd, yStart, xStart.
    EXPECT_EQ(up[1]->S16(0), 0);
    // The arc was built with start (200, 100) and end (100, 0). The unturned record holds them
    // unswapped even with y up, the end first and y before x.
    EXPECT_EQ(up[1]->S16(1), 100);
    EXPECT_EQ(up[1]->S16(2), 100);
    EXPECT_EQ(up[1]->S16(3), 200);
}

TEST(Writer3Handlers, ArcsPiesAndChordsTurnedByFullTurnsStayAboutTheirCentre) {
    // The WPG import's angle of an unturned ellipse is 3600 - 0.
    for (const int16_t rotation : {int16_t{3600}, int16_t{1800}, int16_t{900}}) {
        ScratchDir scratch;
        ShapeListBuilder b;
        // The box is 800 by 600 about (1000, 1000). Unequal sides are needed here, since a quarter
        // turn of a square would leave the same box and prove nothing.
        const Box16 rect{600, 700, 1400, 1300};
        b.Arc(rect, {1400, 1000}, {1000, 700}).Rotation(rotation, 1000, 1000);
        b.Pie(rect, {1400, 1000}, {1000, 700}).Rotation(rotation, 1000, 1000).Fill(FILL_SOLID, 0xFF);
        b.Chord(rect, {1400, 1000}, {1000, 700}).Rotation(rotation, 1000, 1000).Fill(FILL_SOLID, 0xFF00);
        Written w = WriteObjects(scratch, "centred", b.Build(), {nullptr, {0, 0, 2000, 2000}, 1, true});
        ASSERT_EQ(w.status, STATUS_OK);
        const auto shapes = Shapes(w);
        ASSERT_EQ(shapes.size(), 3u);
        for (const WmfRecord* r : shapes) {
            // Words 0 to 3 hold the end and start points, so the box begins at word 4 in all three
            // kinds.
            const Box16 box = RecordBox(*r, 4);
            // A half or full turn about the centre gives back the same box. A quarter turn swaps
            // the half sides: x becomes 1000 - 300 = 700 to 1300, and y becomes 1000 - 400 = 600
            // to 1400.
            const bool upright = rotation != 900;
            EXPECT_EQ(box.x0, upright ? 600 : 700) << rotation << " " << r->Name();
            EXPECT_EQ(box.y0, upright ? 700 : 600) << rotation << " " << r->Name();
            EXPECT_EQ(box.x1, upright ? 1400 : 1300) << rotation << " " << r->Name();
            EXPECT_EQ(box.y1, upright ? 1300 : 1400) << rotation << " " << r->Name();
        }
    }
}

TEST(Writer3Handlers, APieTurnedOffTheAxesClosesAtItsCentre) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Pie({0, 0, 200, 200}, {200, 100}, {100, 0}).Rotation(450, 100, 100).Fill(FILL_SOLID, 0xFF);
    b.Chord({0, 0, 200, 200}, {200, 100}, {100, 0}).Rotation(450, 100, 100).Fill(FILL_SOLID, 0xFF);
    Written w = WriteObjects(scratch, "pie", b.Build(), {nullptr, {}, 0, false});
    ASSERT_EQ(w.status, STATUS_OK);
    const auto shapes = Shapes(w);
    ASSERT_EQ(shapes.size(), 2u);
    const std::vector<Point16> pie = RecordPoints(*shapes[0]);
    const std::vector<Point16> chord = RecordPoints(*shapes[1]);
    // Pie and chord share box, ends and turn, so their curves have equally many points. The pie
    // adds two more: the centre and a repeat of its first point.
    ASSERT_EQ(pie.size(), chord.size() + 2);
    // The turn is about the middle of the box, which therefore stays at exactly (100, 100) and can
    // be compared without a tolerance.
    EXPECT_EQ(pie[pie.size() - 2], (Point16{100, 100}));
    EXPECT_EQ(pie.back(), pie.front());
}

TEST(Writer3Handlers, CommentsAreEscapesPaddedWithZeroUnlessTheOptionsDropThem) {
    ScratchDir scratch;
    FilterOptions keep = kvr::writer2test::ZeroOptions();
    keep.flags = OPT_KEEP_COMMENTS;
    ShapeListBuilder b;
    b.Comment({'h', 'e', 'l', 'l', 'o'});
    Written kept = WriteObjects(scratch, "kept", b.Build(), {&keep});
    ASSERT_EQ(kept.status, STATUS_OK);
    const auto escapes = kept.listing.RecordsWith(META_ESCAPE);
    ASSERT_EQ(escapes.size(), 1u);
    // Three words of record header, one for the escape function, one for the byte count and three
    // for the padded text make 8.
    EXPECT_EQ(escapes[0]->sizeWords, 8u);
    EXPECT_EQ(escapes[0]->U16(0), 15);
    // The count is that of the text without its padding, so a reader can tell the added zero from
    // the comment's own five bytes.
    EXPECT_EQ(escapes[0]->U16(1), 5);
    EXPECT_EQ(escapes[0]->Bytes(4, 6), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', 0}));

    FilterOptions drop = kvr::writer2test::ZeroOptions();
    // ZeroOptions leaves OPT_KEEP_COMMENTS unset. A dropped comment is no failure: the status
    // stays STATUS_OK and the file is still written.
    b.Comment({'x'});
    Written dropped = WriteObjects(scratch, "dropped", b.Build(), {&drop});
    ASSERT_EQ(dropped.status, STATUS_OK);
    EXPECT_TRUE(dropped.listing.RecordsWith(META_ESCAPE).empty());
}

TEST(Writer3Handlers, AMissingTemporaryBitmapEndsWithEighteenAfterSaveAndRestore) {
    ScratchDir scratch;
    ShapeListBuilder b;
    // Nothing creates this file in the scratch directory, so opening it must fail.
    b.BitmapFile(scratch.File("KVRgone.bmp"), {0, 0, 10, 10});
    Written w = WriteObjects(scratch, "missing", b.Build());
    EXPECT_EQ(w.status, STATUS_OPEN_PREVIEW);
    const std::vector<WmfRecord> drawn = w.Drawing();
    // This guards the two index accesses below; the exact count is checked last. Two records mean
    // that the finishing records of a completed drawing are absent once the bitmap has failed.
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].function, META_SAVE_DC);
    EXPECT_EQ(drawn[1].function, META_RESTORE_DC);
    EXPECT_EQ(drawn.size(), 2u);
}

TEST(Writer3Handlers, EveryKindTheWpgImportMakesIsWritten) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Arc({0, 0, 100, 100}, {100, 50}, {50, 0}).Rotation(3600, 50, 50);
    b.Polygon({{0, 0}, {50, 0}, {25, 40}, {0, 0}}).Fill(FILL_SOLID, 0xFF);
    b.Ellipse(0, 0, 100, 50).Fill(FILL_SOLID, 0xFF00);
    b.Label("text", 10, 10);
    b.Line(0, 0, 100, 100);
    b.Polyline({{0, 0}, {10, 20}, {30, 0}});
    b.Pie({0, 0, 100, 100}, {100, 50}, {50, 0}).Rotation(3600, 50, 50).Fill(FILL_SOLID, 0xFF);
    b.Rectangle(0, 0, 30, 30).Fill(FILL_HATCHED + 1, 0xFF0000);
    b.Chord({0, 0, 100, 100}, {100, 50}, {50, 0}).Rotation(3600, 50, 50).Fill(FILL_SOLID, 0xFF);
    Written w = WriteObjects(scratch, "kinds", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(kvr::writer2test::StructureProblems(w), "") << w.listing.Dump();
    std::vector<uint16_t> shapes;
    for (const WmfRecord* r : Shapes(w)) shapes.push_back(r->function);
    // The order is that of the list. The line gives two records, a move and a line, and the label
    // gives no shape record, so nine objects come to nine entries. The label is counted separately
    // below.
    const std::vector<uint16_t> expected{META_ARC,      META_POLYGON, META_ELLIPSE,   META_MOVE_TO, META_LINE_TO,
                                         META_POLYLINE, META_PIE,     META_RECTANGLE, META_CHORD};
    EXPECT_EQ(shapes, expected);
    EXPECT_EQ(w.listing.RecordsWith(META_TEXT_OUT).size(), 1u);
}

}  // namespace
}  // namespace kvr::writer3test
