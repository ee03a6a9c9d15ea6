// The shape opcodes: which objects they make, the frames merged into
// painted shapes, insets, arcs, polygons, regions, clips and lines.
#include <gtest/gtest.h>

#include "kvr/pict/pict_format.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;

// Feeds pictures built opcode by opcode to the reader and checks the drawing objects that come
// out. Pen size, colour and origin change the shapes that follow them, and a same-shape opcode
// takes its rectangle from an earlier shape, so the order of calls in a chain is part of the case.
// A frame may alter an object already made instead of adding one, which is why object counts
// matter as much as fields. PictRect lists top before left, Box16 left before top.
constexpr PictRect kR{10, 10, 50, 50};  // top, left, bottom, right

TEST(PictShapes, FrameOverAPaintedRectangleIsMerged) {
    const Read read = ReadBytes(V2().RectOp(OP_PAINT_RECT, kR).PnSize(3, 3).Op(OP_FRAME_SAME_RECT).Finish());
    ASSERT_EQ(read.objects.size(), 1u);
    const shapes2::ShapeObject& rect = read[0];
    EXPECT_EQ(rect.fillStyle, FILL_SOLID);
    EXPECT_EQ(rect.penStyle, PEN_SOLID);
    EXPECT_EQ(rect.penWidthX, 3);
    EXPECT_EQ(rect.penWidthY, 3);
    // x is kept (3 is not above 4), y moves in by 1.
    EXPECT_EQ(rect.box, (Box16{10, 11, 50, 49}));
    EXPECT_EQ(rect.corners, rect.box);

    // PnSize takes the height first. Width 6 is above 4, so x moves in by 6 / 2 = 3 to 13 and 47;
    // height 1 halves to 0 and y stays.
    const Read wide = ReadBytes(V2().RectOp(OP_FILL_RECT, kR).PnSize(1, 6).Op(OP_FRAME_SAME_RECT).Finish());
    EXPECT_EQ(wide[0].box, (Box16{13, 10, 47, 50}));
}

TEST(PictShapes, FrameRectIsInsetByHalfThePen) {
    const Read thin = ReadBytes(V2().RectOp(OP_FRAME_RECT, kR).Finish());
    ASSERT_EQ(thin.objects.size(), 1u);
    // A frame on its own stores the pen width less one, 1 as 0 and 4 as 3, where a merged frame
    // keeps the full width.
    EXPECT_EQ(thin[0].penWidthX, 0);
    EXPECT_EQ(thin[0].box, (Box16{10, 10, 50, 50}));
    EXPECT_EQ(thin[0].fillStyle, FILL_HOLLOW);

    const Read thick = ReadBytes(V2().PnSize(4, 4).RectOp(OP_FRAME_RECT, kR).Finish());
    EXPECT_EQ(thick[0].penWidthX, 3);
    EXPECT_EQ(thick[0].box, (Box16{12, 12, 48, 48}));
    EXPECT_EQ(thick[0].corners, thick[0].box);
}

TEST(PictShapes, SameShapeFrameWithoutAPaintAndThickerThanItsShapeIsFilled) {
    const Read read = ReadBytes(
        V2().FgColor(205).RectOp(OP_ERASE_RECT, {10, 10, 50, 12}).PnSize(3, 3).Op(OP_FRAME_SAME_RECT).Finish());
    // The erase makes no object but leaves its rectangle, 12 - 10 = 2 wide, for the frame. The pen
    // of 3 is thicker than that, so the frame becomes a solid rectangle in the foreground colour.
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].penStyle, PEN_NONE);
    EXPECT_EQ(read[0].fillStyle, FILL_SOLID);
    EXPECT_EQ(read[0].fillColor, 0x000000FFu);
}

TEST(PictShapes, InvertRectBeforeAnyPenModeRestoresTheCopyMode) {
    const Read read = ReadBytes(V2().RectOp(OP_INVERT_RECT, kR).Finish());
    ASSERT_EQ(read.objects.size(), 3u);
    EXPECT_EQ(read[0].kind, KIND_SET_ROP2);
    // For KIND_SET_ROP2 penStyle carries the Windows raster operation: 6 is R2_NOT, and 13 below
    // is R2_COPYPEN.
    EXPECT_EQ(read[0].penStyle, 6);
    EXPECT_EQ(read[1].fillColor, 0x00FFFFFFu);
    EXPECT_EQ(read[1].penStyle, PEN_NONE);
    EXPECT_EQ(read[2].kind, KIND_SET_ROP2);
    EXPECT_EQ(read[2].penStyle, 13);

    const Read after = ReadBytes(V2().PnMode(10).RectOp(OP_INVERT_RECT, kR).Finish());
    // PnMode adds a mode object of its own, so the restoring one is at index 3. patXor and
    // R2_NOTXORPEN are both 10, though they belong to two separate numberings.
    ASSERT_EQ(after.objects.size(), 4u);
    EXPECT_EQ(after[3].penStyle, 10);  // patXor again: R2_NOTXORPEN
}

TEST(PictShapes, PenSizeZeroStopsFramesNotPaint) {
    const Read read = ReadBytes(V2().PnSize(0, 0)
                                    .RectOp(OP_FRAME_RECT, kR)
                                    .RectOp(OP_PAINT_RECT, kR)
                                    .RectOp(OP_FILL_RECT, kR)
                                    .Line(0, 0, 5, 5)
                                    .Finish());
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].fillStyle, FILL_SOLID);
}

TEST(PictShapes, EraseRectDrawsNothingEraseOvalAFrame) {
    const Read read = ReadBytes(V2().RectOp(OP_ERASE_RECT, kR).RectOp(OP_ERASE_OVAL, kR).Finish());
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].kind, KIND_ELLIPSE);
    EXPECT_EQ(read[0].fillStyle, FILL_HOLLOW);
    EXPECT_EQ(read[0].penStyle, PEN_SOLID);
}

TEST(PictShapes, RoundRectsAndOvalsMergeTheirFrames) {
    const Read rrect =
        ReadBytes(V2().OvalSize(8, 12).RectOp(OP_FILL_RRECT, kR).PnSize(2, 2).Op(OP_FRAME_SAME_RRECT).Finish());
    ASSERT_EQ(rrect.objects.size(), 1u);
    EXPECT_EQ(rrect[0].kind, KIND_ROUND_RECT);
    EXPECT_EQ(rrect[0].rounding, 8);
    // Pen 2 halves to 1, taken off the right and bottom only, unlike the plain rectangle, which is
    // inset on both sides.
    EXPECT_EQ(rrect[0].box, (Box16{10, 10, 49, 49}));
    EXPECT_EQ(rrect[0].penWidthX, 2);
    EXPECT_EQ(rrect[0].penStyle, PEN_SOLID);

    const Read oval = ReadBytes(V2().RectOp(OP_PAINT_OVAL, kR).Op(OP_FRAME_SAME_OVAL).Op(OP_FILL_SAME_OVAL).Finish());
    ASSERT_EQ(oval.objects.size(), 1u);
    EXPECT_EQ(oval[0].kind, KIND_ELLIPSE);
    // Frame and fill both join the painted oval, and the default pen of 1 is stored in full
    // because the frame was merged.
    EXPECT_EQ(oval[0].penWidthX, 1);

    // Same-shape forms without a shape to merge into make their own.
    const Read alone = ReadBytes(V2().RectOp(OP_ERASE_RECT, kR).Op(OP_PAINT_SAME_OVAL).Op(OP_FILL_SAME_RRECT).Finish());
    ASSERT_EQ(alone.objects.size(), 2u);
    EXPECT_EQ(alone[0].kind, KIND_ELLIPSE);
    EXPECT_EQ(alone[1].kind, KIND_ROUND_RECT);
}

TEST(PictShapes, FrameArcPoints) {
    // QuickDraw measures clockwise from the top and Windows draws arcs counterclockwise by
    // default, so the ends trade places: the start is the point at 90 degrees, (100, 50), and the
    // end the point at 0 degrees.
    const Read read = ReadBytes(V2().ArcOp(OP_FRAME_ARC, {0, 0, 100, 100}, 0, 90).Finish());
    ASSERT_EQ(read.objects.size(), 1u);
    const shapes2::ShapeObject& arc = read[0];
    EXPECT_EQ(arc.kind, KIND_ARC);
    EXPECT_EQ(arc.arcRect, (Box16{0, 0, 100, 100}));
    // 0 degrees is (50, 1): sin gives -49.99999999999985, truncated.
    EXPECT_EQ(arc.startX, 100);
    EXPECT_EQ(arc.startY, 50);
    EXPECT_EQ(arc.endX, 50);
    EXPECT_EQ(arc.endY, 1);

    // A negative arc angle keeps the order; paint and fill make pies.
    const Read back =
        ReadBytes(V2().ArcOp(OP_PAINT_ARC, {0, 0, 100, 100}, 90, -90).Op(OP_FILL_SAME_ARC).S16(180).S16(90).Finish());
    ASSERT_EQ(back.objects.size(), 2u);
    EXPECT_EQ(back[0].kind, KIND_PIE);
    // Here 90 is the start at x 100 and 90 - 90 = 0 the end at x 50; a negative sweep already runs
    // counterclockwise, so nothing is swapped.
    EXPECT_EQ(back[0].startX, 100);
    EXPECT_EQ(back[0].endX, 50);
    EXPECT_EQ(back[0].penStyle, PEN_NONE);
    EXPECT_EQ(back[1].kind, KIND_PIE);
    EXPECT_EQ(back[1].arcRect, (Box16{0, 0, 100, 100}));
}

TEST(PictShapes, Polygons) {
    const Read read = ReadBytes(V2().Polygon(OP_FRAME_POLY, {{10, 10}, {10, 40}, {30, 25}})
                                    .Polygon(OP_FILL_POLY, {{0, 0}, {0, 8}, {8, 8}})
                                    .Finish());
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read[0].kind, KIND_POLYLINE);
    // The builder takes each point as v, h and the object holds x, y, so {10, 40} becomes (40,
    // 10). A framed polygon is not closed: no fourth point repeats the first.
    EXPECT_EQ(read[0].points, (std::vector<Point16>{{10, 10}, {40, 10}, {25, 30}}));
    EXPECT_EQ(read[0].box, (Box16{10, 10, 40, 30}));
    EXPECT_EQ(read[1].kind, KIND_POLYGON);
    EXPECT_EQ(read[1].fillStyle, FILL_SOLID);

    // polySize 14 is one point; 10 and 13 none, and the 3 odd bytes are
    // passed over with the polygon.
    const Read one = ReadBytes(V2().Polygon(OP_FRAME_POLY, {{5, 6}}).Finish());
    ASSERT_EQ(one.objects.size(), 1u);
    EXPECT_EQ(one[0].points.size(), 1u);
    for (uint16_t size : {10, 13}) {
        // 0xFF is the version 1 end opcode: were these bytes not skipped, the picture would end
        // early and the rectangle would be missing.
        const std::vector<uint8_t> odd(size - 10, 0xFF);
        const Read none = ReadBytes(V1().PolygonSized(OP_FRAME_POLY, size, {}, odd).RectOp(OP_PAINT_RECT, kR).Finish());
        EXPECT_EQ(none.status, STATUS_OK) << size;
        ASSERT_EQ(none.objects.size(), 1u) << size;
        EXPECT_EQ(none[0].kind, KIND_RECTANGLE);
    }
}

TEST(PictShapes, OriginMovesShapesNotTheClip) {
    const Read read =
        ReadBytes(V2().Origin(5, 5).RectOp(OP_FRAME_RECT, {10, 10, 20, 20}).Clip({10, 10, 20, 20}).Finish());
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read[0].box, (Box16{5, 5, 15, 15}));
    EXPECT_EQ(read[1].kind, KIND_CLIP);
    EXPECT_EQ(read[1].box, (Box16{10, 10, 20, 20}));
    EXPECT_EQ(read[1].originX, 10);
    EXPECT_EQ(read[1].originY, 10);
}

TEST(PictShapes, RegionsAreNotDrawnAndTheirScanLinesPassedOver) {
    const std::vector<uint8_t> scan = {0x00, 0x31, 0x00, 0x0A, 0xFF, 0xFF};
    // Scan data left unread would be taken for opcodes, so the good status and the final rectangle
    // show that each region's size was honoured. Of the regions, the clip alone makes an object.
    const Read read = ReadBytes(V2().Region(OP_PAINT_RGN, kR, scan)
                                    .Region(OP_FILL_RGN, kR)
                                    .Region(OP_FRAME_RGN, kR, scan)
                                    .Region(0x0001, kR, scan)
                                    .RectOp(OP_PAINT_RECT, kR)
                                    .Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read[0].kind, KIND_CLIP);
    EXPECT_EQ(read[1].kind, KIND_RECTANGLE);
}

TEST(PictShapes, LinesChainIntoOnePolyline) {
    const Read read = ReadBytes(V2().Line(10, 10, 10, 20).LineFrom(20, 20).LineFrom(20, 10).Finish());
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].kind, KIND_POLYLINE);
    EXPECT_EQ(read[0].points, (std::vector<Point16>{{10, 10}, {20, 10}, {20, 20}, {10, 20}}));
    EXPECT_EQ(read[0].box, (Box16{10, 10, 20, 20}));
    EXPECT_EQ(read[0].penWidthX, 0);

    const Read shorts = ReadBytes(V2().ShortLine(10, 10, 5, 0).ShortLineFrom(0, 5).ShortLineFrom(0, 0).Finish());
    ASSERT_EQ(shorts.objects.size(), 1u);
    // Short offsets come h first: 5, 0 moves x to 15 and 0, 5 moves y to 15. The 0, 0 line adds no
    // point.
    EXPECT_EQ(shorts[0].points, (std::vector<Point16>{{10, 10}, {15, 10}, {15, 15}}));

    // A new Line starts a new polyline.
    const Read two = ReadBytes(V2().Line(0, 0, 0, 10).Line(5, 5, 5, 15).Finish());
    EXPECT_EQ(two.objects.size(), 2u);

    // Origin applies to line points.
    const Read moved = ReadBytes(V2().Origin(2, 3).Line(10, 10, 10, 20).Finish());
    // x loses 2 and y loses 3: (10, 10) becomes (8, 7) and (20, 10) becomes (18, 7).
    EXPECT_EQ(moved[0].points, (std::vector<Point16>{{8, 7}, {18, 7}}));
}

TEST(PictShapes, ShortReadsOfShapesAreReadErrorsExceptEraseRect) {
    const uint16_t opcodes[] = {OP_FRAME_RECT, OP_PAINT_OVAL, OP_FRAME_ARC, OP_FRAME_SAME_ARC, OP_FRAME_POLY, OP_LINE,
                                OP_LINE_FROM,  OP_PAINT_RGN,  OP_CLIP};
    for (uint16_t opcode : opcodes) EXPECT_EQ(ReadBytes(EndsInsideData(opcode)).status, STATUS_READ) << opcode;
    EXPECT_EQ(ReadBytes(EndsInsideData(OP_ERASE_RECT)).status, STATUS_OK);
}

}  // namespace
}  // namespace kvr::pict_import::testing
