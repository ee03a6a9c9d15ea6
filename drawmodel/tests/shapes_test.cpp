// the shape writers, and the path collection as the
// written records show it.
#include <gtest/gtest.h>

#include "kvr/drawmodel/arcs.h"
#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/shapes.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/draw_model_builder.h"
#include "scenes.h"
#include "writer_fixture.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::DrawModelBuilder;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;
using Points = std::vector<std::pair<int16_t, int16_t>>;

// The model is kept beside the records because the writer changes objects in place, and several
// tests look at both afterwards.
struct SceneOutput {
    std::unique_ptr<DrawModel> model;
    WrittenMetafile written;
    std::vector<WmfRecord> drawing;
};

// Builds the named scene, writes it and reads it back. GoogleTest's ASSERT macros need a function
// returning void, so a failed write is only noted with EXPECT and the caller gets whatever was
// read. A test that indexes the records should assert their number first.
SceneOutput WriteScene(const std::string& name) {
    ScratchDir scratch;
    SceneOutput out;
    out.model = BuildScene(name);
    out.written = WriteModel(scratch, name, out.model.get());
    EXPECT_EQ(out.written.status, STATUS_OK) << name;
    EXPECT_TRUE(out.written.listing.problems.empty()) << name;
    out.drawing = out.written.Drawing();
    return out;
}

// The drawing records without the pen and brush selection records.
std::vector<WmfRecord> Shapes(const std::vector<WmfRecord>& drawing) {
    // Selection and deletion records have the same function for pens, brushes and fonts, so those
    // of fonts go too. Font, palette and pattern brush creations stay, and expected lists have to
    // include them.
    std::vector<WmfRecord> shapes;
    for (const WmfRecord& r : drawing) {
        if (r.function == META_SELECT_OBJECT || r.function == META_DELETE_OBJECT ||
            r.function == META_CREATE_PEN_INDIRECT || r.function == META_CREATE_BRUSH_INDIRECT) {
            continue;
        }
        shapes.push_back(r);
    }
    return shapes;
}

// Record words are unsigned, so a coordinate of -199 arrives as 65337 and the cast brings the sign
// back. A colour word such as 0x8080 turns negative as well and needs the same cast in the
// expected list.
std::vector<int16_t> Params(const WmfRecord& r) {
    std::vector<int16_t> values;
    for (uint16_t p : r.params) values.push_back(static_cast<int16_t>(p));
    return values;
}

// Fits Polyline and Polygon records, where word 0 is the point count and the points start at word
// 1. A PolyPolygon record has a table of ring counts in between and needs RecordPoints with its
// own offset.
Points PolyPoints(const WmfRecord& r) { return RecordPoints(r, 1, r.U16(0)); }

TEST(ExactRecords, AxisAlignedShapesAreWrittenAsTheirOwnRecords) {
    SceneOutput out = WriteScene("exact_shapes");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 9u);
    // Arc: endY, endX, startY, startX, bottom, right, top, left.
    EXPECT_EQ(shapes[0].function, META_ARC);
    // Three header words, two for the size and one for the function, then eight parameters.
    EXPECT_EQ(shapes[0].sizeWords, 11u);
    EXPECT_EQ(Params(shapes[0]), (std::vector<int16_t>{0, 50, 50, 100, 100, 100, 0, 0}));
    // Clockwise_arc: the start point first.
    EXPECT_EQ(shapes[1].function, META_ARC);
    // META_ARC is drawn counter-clockwise, so a clockwise arc is written with its ends exchanged:
    // the start (100, 50), as y and x, now fills the two words that held the end in the record
    // above.
    EXPECT_EQ(Params(shapes[1]), (std::vector<int16_t>{50, 100, 0, 50, 100, 100, 0, 0}));
    EXPECT_EQ(shapes[2].function, META_PIE);
    EXPECT_EQ(Params(shapes[2]), (std::vector<int16_t>{0, 150, 50, 200, 100, 200, 0, 100}));
    EXPECT_EQ(shapes[3].function, META_CHORD);
    EXPECT_EQ(Params(shapes[3]), (std::vector<int16_t>{0, 250, 50, 300, 100, 300, 0, 200}));
    EXPECT_EQ(shapes[4].function, META_RECTANGLE);
    EXPECT_EQ(shapes[4].sizeWords, 7u);
    EXPECT_EQ(Params(shapes[4]), (std::vector<int16_t>{150, 50, 100, 0}));
    // Round Rect: rounding 5 doubled, written twice.
    EXPECT_EQ(shapes[5].function, META_ROUND_RECT);
    EXPECT_EQ(shapes[5].sizeWords, 9u);
    EXPECT_EQ(Params(shapes[5]), (std::vector<int16_t>{10, 10, 150, 110, 100, 60}));
    // Ellipse rotated by 900 about (0, 0): axis-aligned, so an Ellipse record
    // of the rotated box.
    EXPECT_EQ(shapes[6].function, META_ELLIPSE);
    EXPECT_EQ(shapes[7].function, META_POLYLINE);
    EXPECT_EQ(shapes[7].sizeWords, 4u + 2 * 3);
    EXPECT_EQ(PolyPoints(shapes[7]), (Points{{0, 190}, {100, 190}, {100, 160}}));
    EXPECT_EQ(shapes[8].function, META_POLYGON);
    EXPECT_EQ(PolyPoints(shapes[8]), (Points{{200, 160}, {300, 160}, {250, 199}}));

    // The objects were changed in place: the Round Rect keeps its doubled rounding.
    DrawObject* roundRect = out.model->pages[0].firstObject.get();
    // Objects form a chain in which each owns the next. Five steps lead to the object of
    // shapes[5], because the five objects before it wrote one shape record each.
    for (int i = 0; i < 5; ++i) roundRect = roundRect->next.get();
    EXPECT_EQ(roundRect->kind, KIND_ROUND_RECT);
    // A second write of this same model would start from 10, so a test that needs the scene again
    // has to build it again.
    EXPECT_EQ(roundRect->rounding, 10);
}

TEST(ExactRecords, ARotatedEllipseByNinetyDegreesKeepsItsRecord) {
    // Ellipse (120, 100)-(200, 150) rotated by 900 about (0, 0): corners turn
    // to x = y, y = -x; the record holds the bounding box.
    SceneOutput out = WriteScene("exact_shapes");
    // Copied on purpose: Shapes returns a temporary vector, and a reference to its element would
    // dangle after this statement.
    const WmfRecord ellipse = Shapes(out.drawing)[6];
    std::vector<int16_t> p = Params(ellipse);
    // bottom, right, top, left
    EXPECT_EQ(p[3], 100);   // left: smallest x = smallest old y
    EXPECT_EQ(p[1], 150);   // right
    // The single-precision cosine of 900 is about 0.0000012676 instead of 0. The corner (200, 100)
    // gets y = 100 x 0.0000012676 - 200 = -199.99987, and cutting off the fraction leaves -199. In
    // the same way -120 becomes -119, while 100 and 150 land just above their whole numbers and
    // survive.
    EXPECT_EQ(p[2], -199);  // top: smallest y = -(largest old x), truncated
    EXPECT_EQ(p[0], -119);
}

TEST(ExactRecords, AnArcWhoseBoxIsAPointWritesNothing) {
    ScratchDir scratch;
    // The arc's own rectangle is 100 units wide; it is the object's box, set to the single point
    // (5, 5), that makes the writer skip it.
    auto model = DrawModelBuilder()
                     .Page(0, 100, 100, 0)
                     .Arc({0, 0, 100, 100}, {100, 50}, {50, 0})
                     .Box(5, 5, 5, 5)
                     .Line(0, 0, 1, 1)
                     .Build();
    WrittenMetafile written = WriteModel(scratch, "point_arc", model.get());
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_TRUE(written.listing.RecordsWith(META_ARC).empty());
    // The Line is written as MoveTo and LineTo, so a Polyline here could come only from a
    // converted arc.
    EXPECT_TRUE(written.listing.RecordsWith(META_POLYLINE).empty());
}

TEST(Conversions, ARotatedRectangleBecomesItsTruncatedCornersRotated) {
    DrawObject rectangle(KIND_RECTANGLE);
    // The fractions show that corners are cut to whole numbers during the conversion itself: 10.9
    // becomes 10, not 11.
    rectangle.corners = {0.7f, 0.2f, 10.9f, 5.5f};
    RectangleToPolygon(&rectangle);
    EXPECT_EQ(rectangle.kind, KIND_POLYGON);
    EXPECT_EQ(rectangle.points, (PointList{{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}));

    SceneOutput out = WriteScene("rotated_rectangle");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].function, META_POLYGON);
    // 15 degrees: cos 0.96593, sin 0.25882; x' = c x + s y, y' = c y - s x.
    EXPECT_EQ(PolyPoints(shapes[0]), (Points{{0, 0}, {9, -2}, {10, 2}, {1, 4}, {0, 0}}));
    DrawObject* object = out.model->pages[0].firstObject.get();
    EXPECT_EQ(object->kind, KIND_POLYGON);
    EXPECT_TRUE(object->points.empty());  // released once written
}

TEST(Conversions, RotatedArcsSwitchTheirWalkAndBecomePolylines) {
    SceneOutput out = WriteScene("rotated_shapes");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 6u);
    EXPECT_EQ(shapes[0].function, META_POLYGON);  // the rotated ellipse
    EXPECT_EQ(shapes[0].U16(0), 53u);             // corners (0, 0)-(100, 50): ry 25.5, step 2, half 26
    // The Arc (kind 0) is walked clockwise, the Clockwise_arc counter-clockwise.
    auto arcOf = [](uint8_t kind) {
        // Each call gives a fresh object, since the conversions fill its points in place.
        DrawObject arc(kind);
        arc.arcRect = {0, 0, 100, 100};
        arc.startX = 101;
        arc.startY = 50;
        arc.endX = 50;
        arc.endY = 0;
        return arc;
    };
    // The record of the scene's plain Arc is compared with a Clockwise_arc, because the writer
    // exchanges the two kinds before it converts a rotated arc. Only the counts are compared, as
    // the scene's points are rotated and these are not.
    DrawObject clockwiseWalk = arcOf(KIND_CLOCKWISE_ARC);
    ASSERT_EQ(ArcToPolyline(&clockwiseWalk), STATUS_OK);
    EXPECT_EQ(shapes[1].function, META_POLYLINE);
    EXPECT_EQ(shapes[1].U16(0), clockwiseWalk.points.size());
    DrawObject counterClockwiseWalk = arcOf(KIND_ARC);
    ASSERT_EQ(ArcToPolygon(&counterClockwiseWalk), STATUS_OK);
    EXPECT_EQ(shapes[2].function, META_POLYLINE);
    EXPECT_EQ(shapes[2].U16(0), counterClockwiseWalk.points.size());
    EXPECT_EQ(counterClockwiseWalk.points.size(), 11u);
    // Pie: the arc's points, the centre, the first point again; Chord: the points.
    EXPECT_EQ(shapes[3].function, META_POLYGON);
    // Eleven arc points, the centre and the closing point.
    EXPECT_EQ(shapes[3].U16(0), 13u);
    Points pie = PolyPoints(shapes[3]);
    EXPECT_EQ(pie.front(), pie.back());
    EXPECT_EQ(shapes[4].function, META_POLYGON);
    EXPECT_EQ(shapes[4].U16(0), 11u);
    // The Round Rect loses its rounding: a polygon of five points.
    EXPECT_EQ(shapes[5].function, META_POLYGON);
    EXPECT_EQ(shapes[5].U16(0), 5u);
    DrawObject* first = out.model->pages[0].firstObject.get();
    EXPECT_EQ(first->kind, KIND_POLYGON);
    EXPECT_EQ(first->next->kind, KIND_POLYLINE);
}

TEST(Conversions, CurvesAreFlattenedAndSplinesWrittenAsTheirControlPoints) {
    SceneOutput out = WriteScene("curves");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 6u);
    EXPECT_EQ(shapes[0].function, META_POLYLINE);
    // (0, 0), (2.5, 4.375), (5, 7.5), (7.5, 9.375), (10, 10) truncated
    EXPECT_EQ(PolyPoints(shapes[0]), (Points{{0, 0}, {2, 4}, {5, 7}, {7, 9}, {10, 10}}));
    EXPECT_EQ(shapes[1].function, META_POLYGON);
    EXPECT_EQ(PolyPoints(shapes[1]), (Points{{20, 0}, {27, 10}, {30, 20}, {27, 30}, {20, 40}}));
    EXPECT_EQ(shapes[2].function, META_POLYLINE);
    EXPECT_EQ(shapes[2].U16(0), 4u);
    EXPECT_EQ(shapes[3].function, META_POLYGON);
    EXPECT_EQ(shapes[4].function, META_POLYLINE);
    // A flattened curve would have further points between these; a spline's control points are
    // joined by straight lines.
    EXPECT_EQ(PolyPoints(shapes[4]), (Points{{150, 10}, {160, 20}, {170, 10}}));
    EXPECT_EQ(shapes[5].function, META_POLYGON);
    EXPECT_EQ(shapes[5].U16(0), 3u);
}

TEST(Paths, AThreeRingClosedPathIsOnePolyPolygon) {
    SceneOutput out = WriteScene("three_ring_closed_path");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].function, META_SET_POLY_FILL_MODE);
    // Mode 1 is ALTERNATE, under which a ring inside another one becomes a hole. It has to come
    // before the PolyPolygon it governs.
    EXPECT_EQ(shapes[0].U16(0), 1);
    const WmfRecord& poly = shapes[1];
    ASSERT_EQ(poly.function, META_POLY_POLYGON);
    // Word 0 is the number of rings, words 1 to 3 are their point counts, and the points of all
    // rings follow from word 4.
    ASSERT_EQ(poly.U16(0), 3);
    // Rectangle 5 + 1, polygon 3 + 1, ellipse (50, 50)-(90, 90): 43 + 1.
    EXPECT_EQ(poly.U16(1), 6);
    EXPECT_EQ(poly.U16(2), 4);
    EXPECT_EQ(poly.U16(3), 44);
    const size_t total = 6 + 4 + 44;
    EXPECT_EQ(poly.sizeWords, 4u + 3 + 2 * total);
    Points points = RecordPoints(poly, 4, total);
    // The converted rectangle already repeats its first corner, and storing it as a ring repeats
    // it once more, hence (0, 0) twice at the end.
    EXPECT_EQ(Points(points.begin(), points.begin() + 6),
              (Points{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Points(points.begin() + 6, points.begin() + 10), (Points{{10, 10}, {40, 10}, {40, 40}, {10, 10}}));
    EXPECT_EQ(points[10], points[53]);
    // The pen and brush are the path's, selected when it began.
    std::vector<WmfRecord> pens;
    for (const WmfRecord& r : out.drawing) {
        if (r.function == META_CREATE_PEN_INDIRECT) pens.push_back(r);
    }
    ASSERT_EQ(pens.size(), 1u);
    // Word 3 follows the style and two width words. Colours are 0x00BBGGRR, so this is pure blue.
    EXPECT_EQ(pens[0].U32(3), 0x00FF0000u);
    // gWriter outlives the write, so points or an open path left behind would run into the next
    // drawing.
    EXPECT_TRUE(gWriter.closedPathPoints.empty());
    EXPECT_EQ(gWriter.openPathKind, NO_OPEN_PATH);
}

TEST(Paths, AOneRingClosedPathIsAPolygonOfItsCollectedPoints) {
    SceneOutput out = WriteScene("one_ring_closed_path");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].function, META_POLYGON);
    // Each joint appears twice, as the end of one piece and the start of the next; the doubles
    // stay in, and the last point closes the ring. A single ring gets no fill mode record.
    EXPECT_EQ(PolyPoints(shapes[0]), (Points{{0, 0}, {100, 0}, {100, 0}, {100, 100}, {100, 100}, {0, 100}, {0, 0}}));
}

TEST(Paths, AnOpenPathCollectsItsLinesAndWritesItsPolygonsAtOnce) {
    SceneOutput out = WriteScene("open_path");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 2u);
    // The closed polygon first, on its own and not closed.
    EXPECT_EQ(shapes[0].function, META_POLYLINE);
    // The path's points are held back until the path ends, so a polygon written at once comes out
    // ahead of them.
    EXPECT_EQ(PolyPoints(shapes[0]), (Points{{0, 60}, {20, 60}, {20, 80}}));
    // Then the path: the line, the polyline and the arc's points in one list.
    EXPECT_EQ(shapes[1].function, META_POLYLINE);
    Points path = PolyPoints(shapes[1]);
    ASSERT_GT(path.size(), 5u);
    EXPECT_EQ(Points(path.begin(), path.begin() + 5), (Points{{0, 0}, {50, 0}, {50, 0}, {50, 50}, {100, 50}}));
    EXPECT_EQ(path[5], (std::pair<int16_t, int16_t>{101, 50}));
    EXPECT_EQ(path.back(), (std::pair<int16_t, int16_t>{50, 0}));
}

TEST(Paths, ACompositeInsideAPathHandsItsPointsToThePath) {
    SceneOutput out = WriteScene("composite_in_paths");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].function, META_POLYLINE);
    // The composite's points stand between those of its neighbours, and no record of its own
    // splits the path.
    EXPECT_EQ(PolyPoints(shapes[0]),
              (Points{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {20, 10}, {20, 10}, {30, 30}}));
    EXPECT_EQ(shapes[1].function, META_POLYGON);
    EXPECT_EQ(PolyPoints(shapes[1]), (Points{{50, 50}, {90, 50}, {90, 50}, {90, 90}, {90, 90}, {50, 50}, {50, 50}}));
}

TEST(Paths, ClipAndTiledPathMembersAreWrittenOneByOne) {
    SceneOutput out = WriteScene("clip_tiled_paths");
    std::vector<uint16_t> functions;
    for (const WmfRecord& r : Shapes(out.drawing)) functions.push_back(r.function);
    // Unlike open and closed paths, these two kinds don't collect points, so each member keeps the
    // records of its own kind.
    EXPECT_EQ(functions, (std::vector<uint16_t>{META_RECTANGLE, META_MOVE_TO, META_LINE_TO, META_ELLIPSE}));
}

TEST(Records, PaintRgnSpansRopAndClip) {
    SceneOutput out = WriteScene("region_rop_clip");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 9u);
    // Each span of a row is a MoveTo and a LineTo, y before x: row 10 is painted from 0 to 5 and
    // from 7 to 9, row 11 from 2 to 3. In the Escape, 8 is the byte count of the four words after
    // it. Mode 7 is R2_XORPEN and 13 is R2_COPYPEN, the default.
    const std::vector<std::pair<uint16_t, std::vector<int16_t>>> expected{
        {META_MOVE_TO, {10, 0}}, {META_LINE_TO, {10, 5}},
        {META_MOVE_TO, {10, 7}}, {META_LINE_TO, {10, 9}},
        {META_MOVE_TO, {11, 2}}, {META_LINE_TO, {11, 3}},
        {META_SET_ROP2, {7}},    {META_ESCAPE, {15, 8, 1, 2, 30, 40}},  // untransformed inside the Composite
        {META_SET_ROP2, {13}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i].function, expected[i].first);
        EXPECT_EQ(Params(shapes[i]), expected[i].second);
    }
    EXPECT_EQ(shapes[7].sizeWords, 9u);
}

TEST(Records, AnEmptyPolylineWritesNothing) {
    DrawObject empty(KIND_POLYLINE);
    // The handler succeeds without selecting a pen first, so an empty list leaves no selection
    // records either.
    auto records = CaptureRecords([&] { EXPECT_EQ(WritePolyline(&empty), STATUS_OK); });
    EXPECT_TRUE(records.empty());
}

TEST(Records, ALongPolylineIsWrittenWhole) {
    SceneOutput out = WriteScene("long_polyline");
    std::vector<WmfRecord> shapes = Shapes(out.drawing);
    ASSERT_EQ(shapes.size(), 2u);
    // The count field has 16 bits and ends at 65535, so 70000 points need two records. The second
    // starts with the last point of the first, or the line would have a gap; that shared point is
    // the extra one.
    EXPECT_EQ(shapes[0].U16(0) + shapes[1].U16(0), 70000u + 1);
}

TEST(Caches, TheSamePenTwiceGivesOneCreatePenIndirect) {
    SceneOutput out = WriteScene("same_pen_twice");
    std::vector<uint16_t> functions;
    for (const WmfRecord& r : out.drawing) functions.push_back(r.function);
    // A changed pen takes four records. The alternate pen is selected first, because an object
    // must not be deleted while it is selected; then slot 0 is freed, and the new pen takes the
    // lowest free slot, 0 again. The second line finds its pen in the cache and goes straight to
    // MoveTo; the third needs another pen.
    const std::vector<uint16_t> expected{META_SELECT_OBJECT,
                                         META_DELETE_OBJECT,
                                         META_CREATE_PEN_INDIRECT,
                                         META_SELECT_OBJECT,
                                         META_MOVE_TO,
                                         META_LINE_TO,
                                         META_MOVE_TO,
                                         META_LINE_TO,
                                         META_SELECT_OBJECT,
                                         META_DELETE_OBJECT,
                                         META_CREATE_PEN_INDIRECT,
                                         META_SELECT_OBJECT,
                                         META_MOVE_TO,
                                         META_LINE_TO};
    EXPECT_EQ(functions, expected);
    EXPECT_EQ(out.drawing[0].U16(0), 3);  // the alternate pen
    EXPECT_EQ(out.drawing[1].U16(0), 0);
    EXPECT_EQ(out.drawing[2].U16(0), 1);  // dash
    EXPECT_EQ(out.drawing[2].U16(1), 3);
    EXPECT_EQ(out.drawing[2].U32(3), 0x00112233u);
}

TEST(Caches, BrushesAreCreatedWhenTheyChange) {
    SceneOutput out = WriteScene("brushes");
    std::vector<const WmfRecord*> brushes;
    for (const WmfRecord& r : out.drawing) {
        if (r.function == META_CREATE_BRUSH_INDIRECT) brushes.push_back(&r);
    }
    ASSERT_EQ(brushes.size(), 5u);  // the second solid red reuses the first
    // The words are style, low and high half of the colour, and hatch; red 0x000000FF is stored as
    // 0xFF and 0.
    EXPECT_EQ(Params(*brushes[0]), (std::vector<int16_t>{0, 0xFF, 0, 0}));
    EXPECT_EQ(Params(*brushes[1]), (std::vector<int16_t>{2, 0, 0xFF, 3}));
    EXPECT_EQ(Params(*brushes[2]), (std::vector<int16_t>{0, static_cast<int16_t>(0x8080), 0x80, 0}));
    EXPECT_EQ(Params(*brushes[3]), (std::vector<int16_t>{1, 0, 0, 0}));
    EXPECT_EQ(Params(*brushes[4]), (std::vector<int16_t>{0, 0, 0, 0}));  // palette colour written as 0
}

TEST(Caches, PatternFillsRecreateTheBrushForEveryObject) {
    SceneOutput out = WriteScene("pattern_fill");
    size_t bkColors = 0, textColors = 0, brushes = 0, patternBrushes = 0;
    for (const WmfRecord& r : out.drawing) {
        bkColors += r.function == META_SET_BK_COLOR;
        textColors += r.function == META_SET_TEXT_COLOR;
        brushes += r.function == META_CREATE_BRUSH_INDIRECT;
        patternBrushes += r.function == META_DIB_CREATE_PATTERN_BRUSH;
    }
    EXPECT_EQ(bkColors, 2u);
    EXPECT_EQ(textColors, 2u);
    EXPECT_EQ(brushes, 1u);
    // Unlike the solid red above, a pattern isn't reused from the cache: each of the two objects
    // creates its own brush.
    EXPECT_EQ(patternBrushes, 2u);
}

TEST(TextAndData, LabelCommentBitmapAndTextWriteTheirRecordsInOrder) {
    SceneOutput out = WriteScene("text_images_comments");
    std::vector<uint16_t> functions;
    for (const WmfRecord& r : Shapes(out.drawing)) functions.push_back(r.function);
    // The palette and the stretch mode are set between SaveDC and RestoreDC, so they don't carry
    // over to the text and the line after the bitmap.
    EXPECT_EQ(functions,
              (std::vector<uint16_t>{META_CREATE_FONT_INDIRECT, META_SET_TEXT_COLOR, META_SET_TEXT_ALIGN, META_TEXT_OUT,
                                     META_ESCAPE, META_SAVE_DC, META_CREATE_PALETTE, META_SELECT_PALETTE,
                                     META_REALIZE_PALETTE, META_SET_STRETCH_BLT_MODE, META_STRETCH_DIB, META_RESTORE_DC,
                                     META_SET_TEXT_COLOR, META_SET_TEXT_ALIGN, META_CREATE_FONT_INDIRECT, META_TEXT_OUT,
                                     META_MOVE_TO, META_LINE_TO}));
}

TEST(Failures, AFailedSelectionRecordIsTheHandlersStatus) {
    // A stream opened for reading stores nothing: the pen change of the line
    // fails, and the handler reports it instead of drawing with the old pen.
    kvr::testing::ScratchDir scratch;
    const std::string path = scratch.File("readonly.bin");
    kvr::testing::WriteFileBytes(path, {});
    PagedFile* saved = gOutputStream;
    gOutputStream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(gOutputStream, nullptr);
    // The cached pen must differ from the line's, or no selection would be needed and the failure
    // would come from a drawing record instead.
    gWriter.penCache = {0, 1, 0, 0};
    DrawObject line(KIND_LINE);
    line.penColor = 0x00FF0000;
    EXPECT_EQ(WriteLine(&line), STATUS_WRITE);
    DrawObject box(KIND_RECTANGLE);
    box.fillStyle = FILL_SOLID;
    box.fillColor = 0x0000FF00;
    EXPECT_EQ(WriteRectangle(&box), STATUS_WRITE);
    DrawObject closedPath(KIND_CLOSED_PATH);
    closedPath.penColor = 0x000000FF;
    ResetPathState();
    EXPECT_EQ(BeginPathObject(&closedPath), STATUS_WRITE);
    ClosePagedFile(gOutputStream);
    gOutputStream = saved;
    // Depth and path state are global, so whatever the failed begin left open is dropped before
    // the local closedPath goes away.
    gWriter.groupDepth = -1;
    ResetPathState();
}

TEST(KindTable, HasARowForEveryKindInKindOrder) {
    // The kind is also the row's index, so a new kind must go in at its own position. A kind that
    // writes nothing still needs a handler, such as IgnoreObject for kind 29.
    ASSERT_EQ(KindTable.size(), 53u);
    for (size_t kind = 0; kind < KindTable.size(); ++kind) {
        EXPECT_EQ(KindTable[kind].kind, kind);
        EXPECT_NE(KindTable[kind].handler, nullptr);
    }
    EXPECT_STREQ(KindTable[1].name, "Polygon (closed)");
    EXPECT_STREQ(KindTable[28].name, "TILED_PATH");
    EXPECT_STREQ(KindTable[40].name, "NULL");
    EXPECT_STREQ(KindTable[52].name, "Clip");
    EXPECT_EQ(KindTable[14].handler, WriteArc);
    EXPECT_EQ(KindTable[13].handler, WriteChord);
    EXPECT_EQ(KindTable[29].handler, IgnoreObject);
}

}  // namespace
}  // namespace kvr::drawtest
