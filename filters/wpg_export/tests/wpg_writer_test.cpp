// The WPG writer: the file's frame and colour map, attribute records only on
// change, each kind's records, and the length forms at their limits.
#include <gtest/gtest.h>

#include <string>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvr/wpg_export/wpg_output.h"
#include "kvr/wpg_export/wpg_writer.h"
#include "wpg_test_support.h"

namespace kvr::wpg_export {
namespace {

using testing::ShapeListBuilder;
using namespace wpg;

// Each value is narrowed to one byte, so characters and numbers can share a list.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

// The range is not checked: from + count must not pass the end of bytes, so the size is asserted
// before fixed offsets are used.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Metafile parameters are stored last argument first: the window extent {100, 200} is 100 high and
// 200 wide, and the move to {20, 10} goes to x 10, y 20.
TEST(WpgWriter, OneBlackLineIsTheWholeFileByteForByte) {
    // A black pen of width 0, a line from (10, 20) to (110, 70) in a window of
    // 200 x 100, at 96 units per inch (no placeable header): 12.5 WPG units
    // each.
    WrittenWpg w = ConvertMetafile(testing::Metafile({
        {META_SET_WINDOW_EXT, {100, 200}},
        {META_CREATE_PEN_INDIRECT, {0, 0, 0, 0, 0}},
        {META_SELECT_OBJECT, {0}},
        {META_MOVE_TO, {20, 10}},
        {META_LINE_TO, {70, 110}},
    }));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    const std::vector<uint8_t>& b = w.bytes;
    // 16 bytes of header, 8 of Start record, 4 of colour map header, 772 of map data (a head of 4
    // and 256 x 3), 6 of line attributes, 10 of line and 2 of End: 818 in all. The test stops here
    // on another size, since the slices below rely on it.
    ASSERT_EQ(b.size(), 16u + 8 + 4 + 772 + 6 + 10 + 2);
    EXPECT_EQ(Slice(b, 0, 16), Bytes({0xFF, 'W', 'P', 'C', 16, 0, 0, 0, 1, 22, 1, 0, 0, 0, 0, 0}));
    // Start: version 1, flags 0, the frame's width and height.
    EXPECT_EQ(Slice(b, 16, 8), Bytes({0x0F, 6, 1, 0, 0xC4, 0x09, 0xE2, 0x04}));  // 2500 x 1250
    // The colour map: word length form, first index 0, 256 entries.
    EXPECT_EQ(Slice(b, 24, 8), Bytes({0x0E, 0xFF, 0x04, 0x03, 0, 0, 0, 1}));
    // The entries begin at 32, behind the record header at 24 and the map's head at 28. They are
    // stored red first, so entry 1 is a blue of 170.
    EXPECT_EQ(Slice(b, 32, 6), Bytes({0, 0, 0, 0, 0, 170}));
    // White is entry 15, which is where the search for 0x00FFFFFF ends in the colour map test
    // below.
    EXPECT_EQ(Slice(b, 32 + 15 * 3, 3), Bytes({255, 255, 255}));
    // Entries 16 to 255 have no colour yet and are written as zeros, 240 x 3 = 720 bytes, so the
    // map has the same length however many colours are in use.
    EXPECT_EQ(Slice(b, 32 + 16 * 3, 768 - 16 * 3), std::vector<uint8_t>(768 - 16 * 3, 0));
    // Solid, black, width 1 for the pen of width 0; then the line with y up.
    EXPECT_EQ(Slice(b, 800, 6), Bytes({0x02, 4, 1, 0, 1, 0}));
    // The y values are turned over in the height of 1250: 20 x 12.5 = 250 gives 1000, and 70 x
    // 12.5 = 875 gives 375. The x values are scaled alone, 10 to 125 and 110 to 1375.
    EXPECT_EQ(Slice(b, 806, 10), Bytes({0x05, 8, 125, 0, 0xE8, 0x03, 0x5F, 0x05, 0x77, 0x01}));  // 125, 1000, 1375, 375
    EXPECT_EQ(Slice(b, 816, 2), Bytes({0x10, 0}));
}

TEST(WpgWriter, AttributesAreWrittenOnlyWhenTheyChange) {
    auto list = ShapeListBuilder()
                    .Polygon({{0, 0}, {100, 0}, {100, 100}}).Pen(0x000000).Fill(FILL_SOLID, 0x0000FF)
                    .Polygon({{200, 0}, {300, 0}, {300, 100}}).Pen(0x000000).Fill(FILL_SOLID, 0x0000FF)
                    .Polygon({{400, 0}, {500, 0}, {500, 100}}).Pen(0x000000, 3).Fill(FILL_SOLID, 0x0000FF)
                    .Build();
    WrittenWpg w = WriteList(std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    // The first polygon needs both attribute records, fill before line. The second matches the
    // state already written and adds its polygon alone. The third differs in pen width, so the
    // line attributes come again without the fill.
    EXPECT_EQ(w.walk.DrawingTypes(),
              (std::vector<uint8_t>{WPG_FILL_ATTRIBUTES, WPG_LINE_ATTRIBUTES, WPG_POLYGON, WPG_POLYGON,
                                    WPG_LINE_ATTRIBUTES, WPG_POLYGON, WPG_END}));
}

TEST(WpgWriter, NewColoursJoinTheMapAndAFullMapGivesTheNearest) {
    WpgColorMap map;
    EXPECT_EQ(map.IndexOf(0x00FFFFFF), 15);  // EGA white
    EXPECT_EQ(map.IndexOf(0x000000AA), 4);   // EGA red: red in the low byte
    EXPECT_EQ(map.IndexOf(0x00123456), 16);  // the first new colour
    // The colour has red in the low byte, so 0x00123456 splits into red 0x56, green 0x34 and blue
    // 0x12.
    EXPECT_EQ(map.entries()[16].red, 0x56);
    EXPECT_EQ(map.entries()[16].blue, 0x12);
    // Asking again for a colour already in the map returns its entry and does not use up another.
    EXPECT_EQ(map.IndexOf(0x00123456), 16);
    // The low byte i keeps these colours distinct from one another, but i = 170 gives 0x00AA00AA,
    // the EGA magenta that the map starts with. The loop therefore runs until inUse() reaches 256
    // and not for a fixed number of rounds.
    for (uint32_t i = 1; map.inUse() < 256; ++i) map.IndexOf(0x00010000 * (i % 200) + i);
    EXPECT_EQ(map.IndexOf(0x00FEFEFE), 15) << "nearest to white";
    // Black is one step of red away, and the loop's first colour, 0x00010001, is one step of blue
    // away. An unweighted distance ties here, and the expected answer is the earlier entry.
    EXPECT_EQ(map.IndexOf(0x00000001), 0) << "nearest to black";
    // A colour answered by its nearest entry is not stored, so the count stays at the limit.
    EXPECT_EQ(map.inUse(), 256);

    // The first new colour is listed in the map written at the end.
    WrittenWpg w = WriteList(ShapeListBuilder().Line(0, 0, 10, 10).Pen(0x00336699).Build());
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    EXPECT_EQ(w.walk.colors.at(16).red, 0x99);
    EXPECT_EQ(w.walk.colors.at(16).green, 0x66);
    EXPECT_EQ(w.walk.colors.at(16).blue, 0x33);
    // Style 1, colour entry 16, and a width of 1 with its low byte first.
    EXPECT_EQ(w.walk.OfType(WPG_LINE_ATTRIBUTES).at(0)->data, Bytes({1, 16, 1, 0}));
}

TEST(WpgWriter, FillAndLineStylesMapAsTheFormatHasThem) {
    // A pattern keeps the area covered by turning solid, while a hatch and the style 0x80 are
    // written as hollow.
    struct FillCase {
        uint8_t fill, wpg;
    } fills[] = {{FILL_HOLLOW, 0}, {FILL_SOLID, 1}, {FILL_PATTERN, 1}, {FILL_HATCHED | 3, 0}, {0x80, 0}};
    for (const FillCase& c : fills) EXPECT_EQ(WpgFillStyle(c.fill), c.wpg) << int{c.fill};
    // Pen style 5, the pen that draws nothing, becomes line style 0. Styles 0 and 6 both become
    // the solid line, style 1.
    const uint8_t lines[] = {1, 7, 3, 4, 6, 0, 1};  // pen styles 0..6
    for (uint8_t pen = 0; pen < 7; ++pen) EXPECT_EQ(WpgLineStyle(pen), lines[pen]) << int{pen};
}

TEST(WpgWriter, EllipsesArePolygonsAndAxisAlignedPiesAndChordsEllipseRecords) {
    auto list = ShapeListBuilder()
                    .Ellipse(0, 0, 400, 200).Pen(0)
                    .Pie({0, 0, 400, 200}, {400, 100}, {200, 0}).Pen(0).Fill(FILL_SOLID, 0x00FF00)
                    .Chord({0, 0, 400, 200}, {400, 100}, {200, 0}).Pen(0).Fill(FILL_SOLID, 0x00FF00)
                    .Arc({0, 0, 400, 200}, {400, 100}, {200, 0}).Pen(0)
                    .Build();
    WrittenWpg w = WriteList(std::move(list));
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    // The full ellipse is the single polygon; the pie, the chord and the arc give the three
    // ellipse records, in list order.
    ASSERT_EQ(w.walk.OfType(WPG_POLYGON).size(), 1u);
    const auto ellipses = w.walk.OfType(WPG_ELLIPSE);
    ASSERT_EQ(ellipses.size(), 3u);
    // The arc has neither flag, so a reader has to tell it from a pie or chord by the absence of
    // both.
    const uint16_t flags[] = {WPG_ELLIPSE_PIE, WPG_ELLIPSE_CHORD, 0};
    for (size_t i = 0; i < 3; ++i) {
        WpgEllipse e;
        ASSERT_TRUE(Decode(ellipses[i]->data, e));
        EXPECT_EQ(e.flags, flags[i]) << i;
        // The box 0, 0, 400, 200 has its middle at (200, 100) and radii of 200 and 100.
        EXPECT_EQ(e.centreX, 200);
        EXPECT_EQ(e.centreY, 900);  // y up in the frame of 1000
        EXPECT_EQ(e.radiusX, 200);
        EXPECT_EQ(e.radiusY, 100);
    }
    // The open arc is not filled, whatever the brush.
    EXPECT_EQ(w.walk.OfType(WPG_FILL_ATTRIBUTES).back()->data.at(0), 0);
}

TEST(WpgWriter, ArcAnglesRunCounterClockwiseFromTheStartInEveryOrientation) {
    // The transformed start lies at 0 degrees and the end at 90 about the
    // middle of the rectangle. The transforms have already turned the
    // drawing as the metafile's device shows it, so the source's window
    // orientation changes nothing here (Dia and the round trip through the
    // WPG import draw the quarter the source draws).
    shapes2::ShapeObject arc(KIND_ARC);
    arc.arcRect = {0, 0, 100, 100};
    // About the middle (50, 50) the start is the vector (50, 0), which is 0 degrees, and the end
    // is (0, 50), which is 90 degrees.
    arc.startX = 100, arc.startY = 50, arc.endX = 50, arc.endY = 100;
    // The angles written run counter-clockwise, so a clockwise arc with the same two points must
    // have them exchanged: 90 to 0 in place of 0 to 90.
    struct Case {
        uint8_t kind;
        int16_t start, end;
    } cases[] = {{KIND_ARC, 0, 90}, {KIND_PIE, 0, 90}, {KIND_CHORD, 0, 90}, {KIND_CLOCKWISE_ARC, 90, 0}};
    for (const Case& c : cases) {
        arc.kind = c.kind;
        const WpgArcAngles angles = ArcAnglesToWrite(arc);
        EXPECT_EQ(angles.start, c.start) << int{c.kind};
        EXPECT_EQ(angles.end, c.end) << int{c.kind};
    }
    // Angles come out from 0 up to 359 and not as negative values: (-1, -1) is 225, not -135. A
    // vector of no length has no direction and gets the fixed answer 90.
    struct Vector {
        int32_t dx, dy;
        int16_t degrees;
    } vectors[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, 1, 45}, {-1, -1, 225}, {1, -1, 315},
                   {0, 0, 90}};
    for (const Vector& v : vectors) EXPECT_EQ(VectorAngleDegrees(v.dx, v.dy), v.degrees) << v.dx << "," << v.dy;
}

// The first rectangle has both corners at (5, 5) and must leave no polygon behind, so the one
// polygon found is the second rectangle.
TEST(WpgWriter, RectanglesAreClosedPolygonsAndAPointWritesNothing) {
    WrittenWpg w = WriteList(ShapeListBuilder()
                                 .Rectangle(5, 5, 5, 5).Pen(0)
                                 .Rectangle(10, 20, 110, 70).Pen(0).Fill(FILL_HOLLOW, 0)
                                 .Build());
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    const auto polygons = w.walk.OfType(WPG_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    WpgPointList list;
    ASSERT_TRUE(Decode(polygons[0]->data, list));
    // Four corners and the first one again to close the outline. Point 0 is (10, 20) and point 2
    // the opposite corner (110, 70); in the frame of 1000 their y values become 980 and 930.
    ASSERT_EQ(list.points.size(), 5u);
    EXPECT_EQ(list.points[0].x, 10);
    EXPECT_EQ(list.points[0].y, 980);
    EXPECT_EQ(list.points[2].x, 110);
    EXPECT_EQ(list.points[2].y, 930);
}

TEST(WpgWriter, RoundedCornersStayInsideTheirRectangle) {
    // Beyond the plain case, these cover a rounding larger than both sides, one larger than the
    // width alone, and a box without any width. The rounding has to be limited by the box for the
    // points to stay inside.
    struct Case {
        Box16 box;
        uint16_t rounding;
    } cases[] = {{{0, 0, 400, 200}, 40}, {{0, 0, 400, 200}, 1000}, {{0, 0, 30, 400}, 100}, {{50, 50, 50, 80}, 10}};
    for (const Case& c : cases) {
        const std::vector<Point16> points = RoundedRectanglePoints(c.box, c.rounding);
        ASSERT_GE(points.size(), 16u);
        // The four corners must share the points evenly.
        ASSERT_EQ(points.size() % 4, 0u);
        // The curve's points are truncated toward zero: one unit off at most.
        for (const Point16& p : points) {
            EXPECT_GE(p.x, c.box.x0 - 1);
            EXPECT_LE(p.x, c.box.x1);
            EXPECT_GE(p.y, c.box.y0 - 1);
            EXPECT_LE(p.y, c.box.y1);
        }
    }
    // A corner of 40 across leaves the middle of each side straight.
    const std::vector<Point16> small = RoundedRectanglePoints({0, 0, 400, 200}, 40);
    // A rounding of 40 is the whole corner's width, so its radius is 20: the outline starts on the
    // left side at y 200 - 20 = 180.
    EXPECT_EQ(small.front().x, 0);
    EXPECT_EQ(small.front().y, 180);
    WrittenWpg w = WriteList(ShapeListBuilder().RoundRect(0, 0, 400, 200, 40).Pen(0).Build());
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    EXPECT_EQ(w.walk.OfType(WPG_POLYGON).size(), 1u);
}

// Four objects must give exactly four polylines, so a curve may neither be split over several
// records nor be turned into a polygon, even where its end is level with its start.
TEST(WpgWriter, CurveKindsAreWrittenAsPolylines) {
    WrittenWpg w = WriteList(ShapeListBuilder()
                                 .Bezier({{0, 0}, {100, 200}, {200, 200}, {300, 0}}, true).Pen(0)
                                 .Bezier({{0, 0}, {100, 200}, {200, 200}, {300, 0}}).Pen(0)
                                 .Spline({{0, 0}, {50, 50}, {100, 0}}, true).Pen(0)
                                 .Parabola({0, 0}, {50, 100}, {100, 0}, true).Pen(0)
                                 .Build());
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    EXPECT_EQ(w.walk.OfType(WPG_POLYLINE).size(), 4u);
    EXPECT_TRUE(w.walk.OfType(WPG_POLYGON).empty());
}

TEST(WpgWriter, LengthFormsAtTheirLimits) {
    // 8,192 points: 32,770 bytes, past the word form.
    std::vector<Point16> many;
    // The remainder and the division keep x within 0 to 499 and y within 0 to 409, inside the
    // default frame.
    for (int i = 0; i < 8192; ++i) many.push_back({static_cast<int16_t>(i % 500), static_cast<int16_t>(i / 20)});
    // 249 characters: 255 bytes, the first length of the word form.
    WrittenWpg w = WriteList(ShapeListBuilder().Polygon(many).Pen(0).Label(std::string(249, 'x'), 10, 10).Build());
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    const auto polygon = w.walk.OfType(WPG_POLYGON).at(0);
    // A count word and 8192 points of 4 bytes: 2 + 32768 = 32770, or 0x8002. The word form stops
    // at 0x7FFF because its top bit marks the long form.
    EXPECT_EQ(polygon->length, 32770u);
    EXPECT_EQ(polygon->headerSize, 6);
    // After the mark 0xFF comes the high word, 0 with the top bit set (0x8000), and then the low
    // word 0x8002, each with its low byte first.
    EXPECT_EQ(Slice(w.bytes, polygon->offset, 6), Bytes({0x08, 0xFF, 0x00, 0x80, 0x02, 0x80}));
    const auto text = w.walk.OfType(WPG_TEXT).at(0);
    // The head takes 6 bytes, so 6 + 249 = 255. A single length byte of 0xFF would be taken for
    // the mark, hence the word form from here on.
    EXPECT_EQ(text->length, 255u);
    EXPECT_EQ(Slice(w.bytes, text->offset, 4), Bytes({0x0C, 0xFF, 0xFF, 0x00}));
}

TEST(WpgWriter, LabelsCarryTheirFontSizeAlignmentAngleAndPlace) {
    // Names are matched without regard to case, and a longer name may follow the known one. A name
    // cut short, an empty one and an unlisted one such as Arial fall back to Courier.
    EXPECT_EQ(WpgFontCode("Courier New"), WPG_FONT_COURIER);
    EXPECT_EQ(WpgFontCode("HELVETICA"), WPG_FONT_HELVETICA);
    EXPECT_EQ(WpgFontCode("Times New Roman"), WPG_FONT_TIMES);
    EXPECT_EQ(WpgFontCode("Arial"), WPG_FONT_COURIER);
    EXPECT_EQ(WpgFontCode("Tim"), WPG_FONT_COURIER);
    EXPECT_EQ(WpgFontCode(""), WPG_FONT_COURIER);

    auto list = ShapeListBuilder().Label("Hi", 100, 200).Face("Times New Roman").CharSize(40, 20).Build();
    list->alignment = 1 | 8;  // centred, bottom
    // Tenths of a degree, turned the other way when written: 900 is 90 degrees and goes out as 360
    // - 90 = 270. The import's RotationOf brings 270 back to 900.
    list->rotation = 900;
    list->penColor = 0x0000FF;
    WrittenWpg w = WriteList(std::move(list));
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    WpgTextAttributes attributes;
    ASSERT_TRUE(Decode(w.walk.OfType(WPG_TEXT_ATTRIBUTES).at(0)->data, attributes));
    EXPECT_EQ(attributes.charWidth, 30);
    EXPECT_EQ(attributes.charHeight, 40);
    EXPECT_EQ(attributes.fontCode, WPG_FONT_TIMES);
    EXPECT_EQ(attributes.hAlign, 1);
    // The alignment's bit 8 becomes the format's code 3, which the import's VerticalAlignmentOf
    // reads back as 8.
    EXPECT_EQ(attributes.vAlign, 3);
    EXPECT_EQ(attributes.colorIndex, 16);
    EXPECT_EQ(attributes.angle, 270);
    WpgTextHead head;
    const auto text = w.walk.OfType(WPG_TEXT).at(0);
    ASSERT_TRUE(Decode(text->data, head));
    EXPECT_EQ(head.count, 2);
    EXPECT_EQ(head.x, 100);
    EXPECT_EQ(head.y, 800);
    // The characters start behind the count, x and y, three words of 2 bytes.
    EXPECT_EQ(Slice(text->data, 6, 2), Bytes({'H', 'i'}));

    // No size: 8 by 8; one size: both.
    auto sizes = ShapeListBuilder().Label("a", 0, 0).CharSize(0, 0).Label("b", 0, 0).CharSize(-30, 0).Build();
    WrittenWpg s = WriteList(std::move(sizes));
    ASSERT_TRUE(s.walk.ok) << s.walk.error;
    const auto records = s.walk.OfType(WPG_TEXT_ATTRIBUTES);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(WordAt(records[0]->data, 0), 8);
    EXPECT_EQ(WordAt(records[0]->data, 2), 8);
    // The sign of a size is dropped, so -30 is written as 30.
    EXPECT_EQ(WordAt(records[1]->data, 0), 30);
    EXPECT_EQ(WordAt(records[1]->data, 2), 30);
}

TEST(WpgWriter, TextObjectsAreWrittenRunByRunAsLabels) {
    WrittenWpg w = WriteList(testing::OneRunTextObject("hi"));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    const auto texts = w.walk.OfType(WPG_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Slice(texts[0]->data, 6, 2), Bytes({'h', 'i'}));
    WpgTextAttributes attributes;
    ASSERT_TRUE(Decode(w.walk.OfType(WPG_TEXT_ATTRIBUTES).at(0)->data, attributes));
    EXPECT_EQ(attributes.charHeight, 400);
    EXPECT_EQ(attributes.charWidth, 300);
    // Pure red is not among the starting colours, so it takes the first free entry, 16.
    EXPECT_EQ(attributes.colorIndex, 16);
    EXPECT_EQ(w.walk.colors.at(16).red, 255);
    EXPECT_EQ(w.walk.colors.at(16).green, 0);

    // A stream cut to 20 bytes, or no stream at all as below, must end in a bad format status and
    // not in a partial text.
    auto broken = testing::OneRunTextObject("hi");
    broken->runs.streams[0].resize(20);
    EXPECT_EQ(WriteList(std::move(broken)).status, STATUS_BAD_FORMAT);
    auto noStream = testing::OneRunTextObject("hi");
    noStream->runs.streams.clear();
    EXPECT_EQ(WriteList(std::move(noStream)).status, STATUS_BAD_FORMAT);
}

TEST(WpgWriter, GroupsTransformTheirMembersAndWriteNoRecordOfTheirOwn) {
    auto list = ShapeListBuilder()
                    .Composite([](ShapeListBuilder& members) { members.Line(0, 0, 10, 0).Pen(0); })
                    .Origin(100, 0)
                    .Line(0, 0, 10, 0).Pen(0)
                    .Object(KIND_BITMAP)
                    .Object(shapes2::KIND_BEGIN_GROUP)
                    .Comment({1, 2, 3})
                    .Build();
    WrittenWpg w = WriteList(std::move(list));
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    const auto lines = w.walk.OfType(WPG_LINE);
    // Both lines use the same pen, so one line attributes record serves them; the bitmap, the
    // group start and the comment add nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(WordAt(lines[0]->data, 0), 100) << "moved by the composite";
    EXPECT_EQ(WordAt(lines[1]->data, 0), 0) << "the composite's level closed after its members";
    EXPECT_EQ(w.walk.DrawingTypes().size(), 4u);  // line attributes, two lines, End
}

}  // namespace
}  // namespace kvr::wpg_export
