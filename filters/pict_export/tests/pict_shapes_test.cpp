// Rectangles, ovals, rounded rectangles, rotations, groups and the kinds
// that write nothing.
#include <gtest/gtest.h>

#include "kvr/pict/pict_format.h"
#include "kvr/shapes2/group_stacks.h"
#include "pict_test_support.h"

namespace kvr::pict_export {
namespace {

using namespace pict;
using testing::ShapeListBuilder;

// Closes the expected opcode lists below; a list that holds nothing else means that the shapes
// drew nothing.
constexpr uint16_t END = OP_END_OF_PICTURE;

// Reads four signed words in QuickDraw's order: top, left, bottom, right. The offset at counts
// bytes, so 2 steps over one leading word, such as a region's size.
std::vector<int16_t> RectOf(const testing::PictOpcodeRecord& record, size_t at = 0) {
    return {record.Signed(at), record.Signed(at + 2), record.Signed(at + 4), record.Signed(at + 6)};
}

// Both boxes have no width; what differs is the height. From (40, 40) to (40, 40) nothing is left
// to draw, while 10 to 90 still gives an oval 80 units high.
TEST(PictShapes, EllipseOfOnePointWritesNothingOneOfZeroWidthIsAnOval) {
    const WrittenPict point = WritePlain(ShapeListBuilder().Ellipse(40, 40, 40, 40).Build());
    EXPECT_EQ(DrawingOpcodes(point.walk), std::vector<uint16_t>{END});
    const WrittenPict flat = WritePlain(ShapeListBuilder().Ellipse(40, 10, 40, 90).Build());
    EXPECT_EQ(DrawingOpcodes(flat.walk), (std::vector<uint16_t>{OP_PN_PAT, OP_FRAME_OVAL, END}));
}

TEST(PictShapes, FilledRectangleIsPaintedThenFramed) {
    auto list = ShapeListBuilder().Rectangle(10, 20, 110, 220).Fill(FILL_SOLID, 0x0000FF).Pen(0xFF0000, 1).Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // The pen here is not the default one, so a colour opcode comes ahead of the brush's; the
    // rounded rectangle below, with the default pen, has no such extra opcode. OP_FRAME_SAME_RECT
    // carries no rectangle and reuses the last one, so it has to follow the paint opcode that set
    // it.
    EXPECT_EQ(DrawingOpcodes(written.walk),
              (std::vector<uint16_t>{OP_RGB_FG_COLOR, OP_RGB_FG_COLOR, OP_PN_PAT, OP_PAINT_RECT, OP_RGB_FG_COLOR, OP_PN_PAT,
                                     OP_FRAME_SAME_RECT, END}));
    EXPECT_EQ(RectOf(*written.walk.All(OP_PAINT_RECT)[0]), (std::vector<int16_t>{20, 10, 220, 110}));
    // Painted with a solid pattern in the brush colour as the foreground
    // (readers that paint with the foreground alone draw it too), then
    // framed in the pen colour.
    const auto colours = written.walk.All(OP_RGB_FG_COLOR);
    // A colour is three 16-bit words, red, green and blue, at byte offsets 0, 2 and 4. The shape's
    // colours keep red in the low byte, and a component of 0xFF comes out as 0xFFFF.
    EXPECT_EQ(colours[1]->Word(0), 0xFFFF);  // red, of the brush 0x0000FF
    EXPECT_EQ(colours[1]->Word(4), 0);
    EXPECT_EQ(colours[2]->Word(4), 0xFFFF);  // blue, of the pen 0xFF0000
    const auto patterns = written.walk.All(OP_PN_PAT);
    EXPECT_EQ(patterns[0]->data, std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(patterns[1]->data, std::vector<uint8_t>(8, 0xFF));
}

TEST(PictShapes, WidePenWidensTheRectangleOnItsOwnAxisOnly) {
    auto list = ShapeListBuilder().Rectangle(10, 20, 110, 220).Build();
    // Half the pen, rounded down, is added on each side. Across, 3 / 2 = 1 turns 10 and 110 into 9
    // and 111; down, 1 / 2 = 0 leaves 20 and 220 alone.
    list->penWidthX = 3;
    list->penWidthY = 1;
    const WrittenPict written = WritePlain(std::move(list));
    EXPECT_EQ(RectOf(*written.walk.All(OP_FRAME_RECT)[0]), (std::vector<int16_t>{20, 9, 220, 111}));
}

TEST(PictShapes, RectangleTurnedOffTheAxesBecomesAPolygon) {
    // Angles are in tenths of a degree, so 450 is 45 degrees, turned about the centre (50, 25) of
    // the 100 x 50 box.
    const WrittenPict hollow = WritePlain(ShapeListBuilder().Rectangle(0, 0, 100, 50).Rotation(450, 50, 25).Build());
    ASSERT_TRUE(hollow.walk.ok) << hollow.walk.error;
    EXPECT_EQ(DrawingOpcodes(hollow.walk), (std::vector<uint16_t>{OP_PN_PAT, OP_FRAME_POLY, END}));
    // A polygon's size word counts itself (2 bytes), the bounding box (8) and 4 bytes per point.
    // Five points are the four corners and the first again: 10 + 20 = 30.
    EXPECT_EQ(hollow.walk.All(OP_FRAME_POLY)[0]->Word(0), 10 + 4 * 5);

    auto filled = ShapeListBuilder().Rectangle(0, 0, 100, 50).Fill(FILL_SOLID, 0xFF).Rotation(450, 50, 25).Build();
    const WrittenPict painted = WritePlain(std::move(filled));
    ASSERT_EQ(painted.walk.All(OP_PAINT_POLY).size(), 1u);
    // With a fill the polygon has six points, 10 + 24 = 34 bytes, and the painted and the framed
    // records have the same size.
    EXPECT_EQ(painted.walk.All(OP_PAINT_POLY)[0]->Word(0), 10 + 4 * 6);
    EXPECT_EQ(painted.walk.All(OP_FRAME_POLY)[0]->Word(0), 10 + 4 * 6);

    // A quarter turn keeps the rectangle opcodes, its corners turned.
    const WrittenPict quarter = WritePlain(ShapeListBuilder().Rectangle(0, 0, 100, 50).Rotation(900, 50, 25).Build());
    EXPECT_EQ(DrawingOpcodes(quarter.walk), (std::vector<uint16_t>{OP_PN_PAT, OP_FRAME_RECT, END}));
    const std::vector<int16_t> r = RectOf(*quarter.walk.All(OP_FRAME_RECT)[0]);
    // Indexes 0 and 2 are top and bottom, 1 and 3 left and right. The extents are compared, not
    // the position.
    EXPECT_EQ(r[2] - r[0], 100);  // now 100 high
    EXPECT_EQ(r[3] - r[1], 50);
}

TEST(PictShapes, DashesOnlyForPensOfOneUnitAsWindowsDrawsThem) {
    // A width of 0 counts as one unit and keeps its dashes; widths of 2 and 5 come out solid
    // whatever the style.
    struct Case {
        int16_t width;
        uint8_t style;
        // Just one row is compared, so 0x00 for the dotted pen means that this row is blank, not
        // the whole pattern.
        uint8_t patternByte;  // of the pen pattern's first row
    } cases[] = {{1, PEN_DASH, 0x0F}, {0, PEN_DOT, 0x00}, {5, PEN_DASH, 0xFF}, {2, PEN_DASH_DOT, 0xFF}, {5, PEN_SOLID, 0xFF}};
    for (const Case& c : cases) {
        const WrittenPict written = WritePlain(ShapeListBuilder().Line(0, 0, 100, 100).Pen(0, c.width, c.style).Build());
        ASSERT_TRUE(written.walk.ok) << written.walk.error;
        const auto patterns = written.walk.All(OP_PN_PAT);
        ASSERT_EQ(patterns.size(), 1u);
        // The style is cast because a uint8_t would be printed as a character.
        EXPECT_EQ(patterns[0]->data[0], c.patternByte) << c.width << "/" << int(c.style);
    }
}

TEST(PictShapes, RoundRectWritesItsOvalSizeBeforeEachOpcode) {
    auto list = ShapeListBuilder().RoundRect(0, 0, 100, 60, 20).Fill(FILL_SOLID, 0xFF).Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // The oval size is part of the drawing state: it is set once, ahead of the paint opcode, and
    // OP_FRAME_SAME_RRECT reuses it together with the last rectangle.
    EXPECT_EQ(DrawingOpcodes(written.walk),
              (std::vector<uint16_t>{OP_RGB_FG_COLOR, OP_PN_PAT, OP_OVAL_SIZE, OP_PAINT_RRECT, OP_RGB_FG_COLOR,
                                     OP_PN_PAT, OP_FRAME_SAME_RRECT, END}));
    EXPECT_EQ(written.walk.All(OP_OVAL_SIZE)[0]->Word(0), 20);
}

TEST(PictShapes, NullPenLinesAndKindsWithoutWriterDrawNothing) {
    // NoPen applies to the shape added just before it. The rectangle has no fill either, so
    // without its pen nothing of it remains.
    auto list = ShapeListBuilder()
                    .Line(0, 0, 10, 10)
                    .NoPen()
                    .Object(KIND_TEXT)
                    .Object(33)
                    .Object(34)
                    .Polyline({{0, 0}, {5, 5}})
                    .NoPen()
                    .Rectangle(0, 0, 5, 5)
                    .NoPen()
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    EXPECT_EQ(DrawingOpcodes(written.walk), std::vector<uint16_t>{END});
}

TEST(PictShapes, PathsAndCompositesDrawTheirMembersAndLeaveNoLevelOpen) {
    auto list = ShapeListBuilder()
                    .ClosedPath([](ShapeListBuilder& m) { m.Line(0, 0, 10, 0).Line(10, 0, 10, 10); })
                    .Composite([](ShapeListBuilder& m) { m.Rectangle(0, 0, 4, 4); })
                    .Origin(100, 100)
                    .ClipPath([](ShapeListBuilder& m) { m.Line(0, 0, 99, 99); })
                    .TiledPath([](ShapeListBuilder& m) { m.Line(0, 0, 98, 98); })
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // Four lines go in and two come out: those of the closed path. The members of the clip path
    // and the tiled path write no line.
    EXPECT_EQ(written.walk.All(OP_LINE).size(), 2u);
    const auto rects = written.walk.All(OP_FRAME_RECT);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(RectOf(*rects[0]), (std::vector<int16_t>{100, 100, 104, 104}));  // moved by the composite's origin
    // Both depths are globals that outlive the conversion, and -1 means that no level is open. A
    // level left open would carry over into the next picture.
    EXPECT_EQ(shapes2::gPathDepth, -1);
    EXPECT_EQ(shapes2::gCompDepth, -1);
}

TEST(PictShapes, ClipIsARectangleRegion) {
    // The corners are given with x running from 30 back to 10; the region has them in order, left
    // 10 and right 30.
    const WrittenPict written = WritePlain(ShapeListBuilder().Clip(30, 20, 10, 40).Build());
    const auto clips = written.walk.All(OP_CLIP);
    ASSERT_EQ(clips.size(), 1u);
    // The region's size in bytes: 2 for this word and 8 for the rectangle, which therefore starts
    // at offset 2.
    EXPECT_EQ(clips[0]->Word(0), 10);
    EXPECT_EQ(RectOf(*clips[0], 2), (std::vector<int16_t>{20, 10, 40, 30}));
}

TEST(PictShapes, CurvesGoToThePolygonWriters) {
    // Fill applies to the spline alone, the last shape added, so two outlines are framed but one
    // polygon is painted.
    auto list = ShapeListBuilder()
                    .Bezier({{0, 0}, {1000, 4000}, {3000, 4000}, {4000, 0}})
                    .Spline({{0, 0}, {10, 10}, {20, 0}}, true)
                    .Fill(FILL_SOLID, 0xFF)
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    EXPECT_EQ(written.walk.All(OP_FRAME_POLY).size(), 2u);
    EXPECT_EQ(written.walk.All(OP_PAINT_POLY).size(), 1u);
    // Records keep the list's order, so the first is the Bezier. Its four control points alone
    // would give 10 + 16 = 26 bytes.
    EXPECT_GT(written.walk.All(OP_FRAME_POLY)[0]->Word(0), 10 + 4 * 4);  // flattened: more than its 4 control points
}

}  // namespace
}  // namespace kvr::pict_export
