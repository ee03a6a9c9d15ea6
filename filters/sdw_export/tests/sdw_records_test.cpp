// The record types byte by byte, their attribute parts, and the records that
// do not fit a 16-bit length.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/export_geometry/curve_flattening.h"
#include "kvr/sdw_export/sdw_writer.h"
#include "kvr/testing/fixtures.h"
#include "sdw_test_support.h"

namespace kvr::testing {
namespace {

// Saves models built with ModelBuilder and compares the SDW output with bytes, lengths and fields
// worked out by hand. SaveBuilt returns the file's bytes together with a walk over its records,
// and ExpectWalks is called before the figures are examined; a status passed to SaveBuilt is the
// failure expected instead. Attribute calls such as Pen and Brush return row numbers, which a
// figure of the same builder then lists. At the 65535-byte record limit the kinds differ: open
// point lists are split, closed ones and text end with STATUS_LIMIT, and comments and bitmaps are
// left out.
constexpr uint32_t kRed = 0x0000FF;

// Takes ints so that character literals and numbers can share one list without narrowing errors;
// the low eight bits of each value are kept.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

// Little-endian words as bytes.
std::vector<uint8_t> Words(std::initializer_list<int> words) {
    // Negative values come out in two's complement: -240 is 0xFF10 and gives 0x10, 0xFF, which the
    // font height in the text test relies on.
    std::vector<uint8_t> bytes;
    for (int w : words) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Makes a node for GroupData::members, which are filled by hand and not through builder.Add. The
// attributes are row numbers, so they must come from the builder that the finished group is added
// to. Data is moved because it may itself be a group holding further nodes.
ExportNode Member(ExportKind kind, NodeData data, std::vector<uint16_t> attributes = {}) {
    return ExportNode{kind, EXPORT_UNITS_1440, std::move(data), std::move(attributes)};
}

// A bitmap file image of `size` bytes whose header says so.
std::vector<uint8_t> BitmapFile(uint32_t size) {
    // The size must be at least 14, because the copy below writes 14 header bytes without
    // checking. The filler is not zero, so a lost or shifted payload shows up in a comparison.
    std::vector<uint8_t> file(size, 0x5A);
    // The size is split into low and high words after the two letters: 300 gives 0x012C and 0,
    // stored as 2C 01 00 00. The short-image tests depend on this field, since they cut the data
    // but leave the stated size alone.
    const std::vector<uint8_t> head = Join({Bytes({'B', 'M'}), Words({static_cast<int>(size & 0xFFFF),
                                                                     static_cast<int>(size >> 16), 0, 0, 54, 0})});
    std::copy(head.begin(), head.end(), file.begin());
    return file;
}

TEST(SdwLine, IsWrittenByteForByte) {
    ModelBuilder builder;
    builder.Line({100, 200, 50, 20}, {builder.Pen(2, kRed, 2)});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    // The box is sorted while the end points keep their drawn order, so 100,200 to 50,20 has the
    // box 50,20,100,200. The length 0x1F is 31: 4 for type and length, 8 for the box, 4 zero
    // bytes, 8 for the end points and 7 for the pen.
    const std::vector<uint8_t> expected = Join({Bytes({2, 0, 0x1F, 0}), Words({50, 20, 100, 200}), Bytes({0, 0, 0, 0}),
                                                Words({100, 200, 50, 20}), Bytes({2, 0, 2, 0xFF, 0, 0, 0})});
    EXPECT_EQ(RecordBytes(r, r.walk.figures.at(0)), expected);
}

TEST(SdwPen, WidthStyleAndLineEnds) {
    struct Case {
        int16_t width;
        uint16_t style;
        uint8_t expectedWidth;
        uint8_t expectedStyle;
    };
    // Width is cut to its low byte and a result of 0 is raised to 1: 256 becomes 0 and then 1, and
    // 300 becomes 300 - 256 = 44. Style 5 is kept, while 6 and 8 fall back to 0.
    const Case cases[] = {{0, 0, 1, 0}, {256, 1, 1, 1}, {300, 5, 44, 5}, {3, 6, 3, 0}, {3, 8, 3, 0}};
    for (const Case& c : cases) {
        ModelBuilder builder;
        // The two end codes differ in validity on purpose: 3 survives in the low bits and 12 is
        // dropped, which leaves 0x03.
        const uint16_t ends = builder.Attribute(AttributeType::LINE_ENDS, RawAttribute{{3, 12, 0, 0, 0, 0, 0, 0, 0, 0}});
        builder.Line({0, 0, 10, 10}, {builder.Pen(c.style, 0x00123456, c.width), ends});
        const SdwResult r = SaveBuilt(builder);
        ExpectWalks(r);
        const SdwPen& pen = r.walk.figures.at(0).pen;
        EXPECT_EQ(pen.width, c.expectedWidth) << c.width;
        EXPECT_EQ(pen.style, c.expectedStyle) << c.style;
        EXPECT_EQ(pen.lineEnds, 0x03) << "an end code above 9 is 0";
        EXPECT_EQ(std::vector<uint8_t>(pen.color, pen.color + 4), Bytes({0x56, 0x34, 0x12, 0}));
    }
    ModelBuilder bare;
    bare.Line({0, 0, 10, 10});
    const SdwResult r = SaveBuilt(bare);
    ExpectWalks(r);
    // Without a pen attribute the seven pen bytes are all zero, so the rise from width 0 to 1
    // applies only when a pen is given. The bytes can be taken from the end of the file because
    // the line is its last record and its pen comes last.
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.end() - 7, r.bytes.end()), std::vector<uint8_t>(7, 0));
}

TEST(SdwPolyPoints, OpenAndClosedLengths) {
    const std::vector<Point16> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ModelBuilder builder;
    builder.Polygon(square, {builder.Brush(BRUSH_CODE_SOLID, kRed)}, true);
    // The third argument chooses closed or open. An open record is 25 bytes plus 4 a point, 25 +
    // 16 = 41; a closed one adds 17 bytes of fill, 42 + 16 = 58. The closing point is not
    // repeated, so both read back the same four points.
    builder.Polygon(square, {}, false);
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    ASSERT_EQ(r.walk.figures.size(), 2u);
    EXPECT_EQ(r.walk.figures[0].type, 5);
    EXPECT_EQ(r.walk.figures[0].length, 58);
    EXPECT_EQ(r.walk.figures[0].points, square);
    EXPECT_EQ(r.walk.figures[0].fill.code, 5);
    EXPECT_EQ(r.walk.figures[1].type, 4);
    EXPECT_EQ(r.walk.figures[1].length, 41);
    EXPECT_EQ(r.walk.figures[1].points, square);
}

TEST(SdwPolyPoints, CurvesAreFlattened) {
    PolyPointsData bezier;
    bezier.flags = CURVE_BEZIER;
    bezier.points = {{0, 0}, {100, 400}, {300, 400}, {400, 0}};
    bezier.box = {0, 0, 400, 400};
    // The expected points come from running the flattener on a copy, so this checks that the
    // writer uses that same flattening, not how accurate the curve is. The check for more than
    // four points makes sure the control points were not merely passed through.
    PolyPointsData expected = bezier;
    ASSERT_EQ(FlattenPolyPoints(expected), STATUS_OK);
    ASSERT_GT(expected.points.size(), 4u);
    ModelBuilder builder;
    builder.Add(ExportKind::POLYPOINTS, bezier);
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    const SdwFigure& f = r.walk.figures.at(0);
    EXPECT_EQ(f.type, 4);
    EXPECT_EQ(f.points, expected.points);
    EXPECT_EQ(f.points.front(), (Point16{0, 0}));
    EXPECT_EQ(f.points.back(), (Point16{400, 0}));
}

TEST(SdwPolyPoints, LongOpenListsGoOnInRecordsSharingTheirJoints) {
    // An open record has room for (65535 - 25) / 4 = 16377 whole points. The counts are the
    // largest list that fits, one point more, and a list that needs three records.
    for (const size_t count : {size_t{16377}, size_t{16378}, size_t{40000}}) {
        std::vector<Point16> points;
        // x wraps at 30000 to stay within int16_t and y counts the wraps, so every point is
        // distinct and a lost, doubled or misplaced one breaks the comparison.
        for (size_t i = 0; i < count; ++i) points.push_back({static_cast<int16_t>(i % 30000), static_cast<int16_t>(i / 30000)});
        ModelBuilder builder;
        builder.Polygon(points, {}, false);
        const SdwResult r = SaveBuilt(builder);
        ExpectWalks(r);
        std::vector<Point16> joined;
        for (const SdwFigure& f : r.walk.figures) {
            ASSERT_EQ(f.type, 4);
            ASSERT_LE(f.points.size(), 16377u);
            // A following record starts with the last point of the one before, which keeps the
            // line unbroken. The shared point is dropped once here so that the joined list can
            // equal the input.
            if (!joined.empty()) {
                EXPECT_EQ(f.points.front(), joined.back());
                joined.pop_back();
            }
            joined.insert(joined.end(), f.points.begin(), f.points.end());
        }
        // After the first point a record adds 16376 new ones, so the number of records is (count -
        // 1) / 16376 rounded up: 16378 gives 2 and 40000 gives 3.
        EXPECT_EQ(r.walk.figures.size(), count <= 16377 ? 1u : (count - 1 + 16375) / 16376);
        EXPECT_EQ(joined, points) << count;
    }
}

TEST(SdwPolyPoints, ClosedFigureTooLongForARecordEndsWithLimit) {
    // A closed figure carries its fill and cannot be split: 42 + 4 * 16373 = 65534 still fits, and
    // one more point makes 65538. Polygon closes the figure when its third argument is left out.
    std::vector<Point16> points(16373, Point16{1, 1});
    ModelBuilder fits;
    fits.Polygon(points);
    const SdwResult r = SaveBuilt(fits);
    ExpectWalks(r);
    EXPECT_EQ(r.walk.figures.at(0).length, 42 + 4 * 16373);
    points.push_back({2, 2});
    ModelBuilder over;
    over.Polygon(points);
    SaveBuilt(over, STATUS_LIMIT);  // and no file
}

TEST(SdwArc, FullEllipseIsAFilledPolygon) {
    ArcData ellipse;
    ellipse.ellipseBox = ellipse.box = {0, 0, 400, 200};
    // Equal start and end points mean the whole ellipse, which becomes a filled polygon. Once
    // startX differs, the figure is an open polyline, type 4, even though it has the same brush.
    ellipse.startX = ellipse.endX = 0;
    ellipse.startY = ellipse.endY = 100;
    ArcData open = ellipse;
    open.startX = 400;  // the right half, open
    open.box = {0, 0, 400, 200};
    ModelBuilder builder;
    const uint16_t brush = builder.Brush(BRUSH_CODE_SOLID, kRed);
    builder.Add(ExportKind::ARC, ellipse, {brush});
    builder.Add(ExportKind::ARC, open, {brush});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    const SdwFigure& whole = r.walk.figures.at(0);
    EXPECT_EQ(whole.type, 5);
    EXPECT_TRUE(whole.hasFill);
    EXPECT_EQ(whole.fill.code, 5);
    EXPECT_GT(whole.points.size(), 8u);
    for (const Point16& p : whole.points) {
        // The flattened points may lie one unit past the right and bottom edges of the 400 by 200
        // box, but not outside it on the left or top.
        EXPECT_TRUE(p.x >= 0 && p.x <= 401 && p.y >= 0 && p.y <= 201) << p.x << "," << p.y;
    }
    EXPECT_EQ(r.walk.figures.at(1).type, 4);
    ArcData bad = ellipse;
    bad.closure = 3;
    // Moving startX makes this a partial arc, so the refusal is tested on an arc whose closure
    // matters.
    bad.startX = 400;
    ModelBuilder refused;
    refused.Add(ExportKind::ARC, bad);
    SaveBuilt(refused, STATUS_BAD_FORMAT);
}

TEST(SdwRectangle, PlainCorners) {
    ModelBuilder builder;
    builder.Add(ExportKind::RECTANGLE, RectangleData{0, {10, 10, 110, 60}, {}});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    const SdwFigure& f = r.walk.figures.at(0);
    EXPECT_EQ(f.type, 6);
    EXPECT_EQ(f.box, (Box16{10, 10, 110, 60}));
    EXPECT_EQ(f.bodyBox, f.box);
    EXPECT_EQ(f.points, (std::vector<Point16>{{10, 10}, {110, 10}, {110, 60}, {10, 60}}));
    // The first 22 bytes are the file header and the next 24 the record's header and its two
    // boxes. The 24 after that are the pen's 7 and the fill's 17, written as zeros when the
    // attributes are missing, so later fields keep their offsets.
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin() + 22 + 24, r.bytes.begin() + 22 + 48), std::vector<uint8_t>(24, 0))
        << "no pen, no brush: zero parts";
}

TEST(SdwRectangle, RoundedOutline) {
    RectangleData rounded{1, {0, 0, 100, 50}, {}};
    // Only the first corner size is set, yet all four corners of the outline use it.
    rounded.cornerSizes[0] = CornerSize{10, 20};  // height 10, width 20
    ModelBuilder builder;
    builder.Add(ExportKind::RECTANGLE, rounded);
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    const SdwFigure& f = r.walk.figures.at(0);
    EXPECT_EQ(f.type, 8);
    EXPECT_EQ(f.cornerWidth, 20);
    EXPECT_EQ(f.cornerHeight, 10);
    // Four points a corner, starting on the left edge and going round by the top. The middle two
    // lie halfway to the box's corner: from (0,10) to (0,0) gives (0,5), and from (20,0) to (0,0)
    // gives (10,0).
    EXPECT_EQ(f.points, (std::vector<Point16>{{0, 10},
                                               {0, 5},
                                               {10, 0},
                                               {20, 0},
                                               {80, 0},
                                               {90, 0},
                                               {100, 5},
                                               {100, 10},
                                               {100, 40},
                                               {100, 45},
                                               {90, 50},
                                               {80, 50},
                                               {20, 50},
                                               {10, 50},
                                               {0, 45},
                                               {0, 40}}));
}

TEST(SdwBrush, FillCodesAndPatterns) {
    struct Case {
        uint16_t style;
        uint16_t code;
    };
    // Styles 0xC0 to 0x5C0 in steps of 0x100 map to 6 to 11, so 0x2C0 is 6 + 2 = 8. The next step,
    // 0x6C0, and the unlisted 0x20 give code 0, but the brush colour is still written to both
    // colour fields.
    const Case cases[] = {{BRUSH_CODE_HOLLOW, 0}, {BRUSH_CODE_SOLID, 5}, {0xC0, 6},  {0x1C0, 7}, {0x2C0, 8},
                          {0x3C0, 9},             {0x4C0, 10},           {0x5C0, 11}, {0x6C0, 0}, {0x20, 0}};
    for (const Case& c : cases) {
        ModelBuilder builder;
        builder.Add(ExportKind::RECTANGLE, RectangleData{0, {0, 0, 10, 10}, {}}, {builder.Brush(c.style, 0x00ABCDEF)});
        const SdwResult r = SaveBuilt(builder);
        ExpectWalks(r);
        const SdwFill& fill = r.walk.figures.at(0).fill;
        EXPECT_EQ(fill.code, c.code) << c.style;
        EXPECT_EQ(std::vector<uint8_t>(fill.color1, fill.color1 + 4), Bytes({0xEF, 0xCD, 0xAB, 0}));
        EXPECT_EQ(std::vector<uint8_t>(fill.color2, fill.color2 + 4), Bytes({0xEF, 0xCD, 0xAB, 0}));
    }
    // Both styles carry a pattern record, but only BRUSH_CODE_PATTERN gets code 12. With 0x80 the
    // code is 0, and the two colours and the pattern bytes are written all the same.
    for (const uint16_t style : {uint16_t{BRUSH_CODE_PATTERN}, uint16_t{0x80}}) {
        ModelBuilder builder;
        BrushAttribute brush;
        brush.styleCode = style;
        brush.pattern = std::make_unique<PatternRecord>();
        brush.pattern->color0 = {1, 2, 3, 0};
        brush.pattern->color1 = {4, 5, 6, 0};
        for (size_t i = 0; i < brush.pattern->patternBits.size(); ++i) brush.pattern->patternBits[i] = static_cast<uint8_t>(0x10 + i);
        // The brush owns its pattern through a unique_ptr, so it has to be moved into the builder
        // and a fresh one is made on each pass.
        const uint16_t row = builder.Attribute(AttributeType::BRUSH, std::move(brush));
        builder.Add(ExportKind::RECTANGLE, RectangleData{0, {0, 0, 10, 10}, {}}, {row});
        const SdwResult r = SaveBuilt(builder);
        ExpectWalks(r);
        const SdwFill& fill = r.walk.figures.at(0).fill;
        EXPECT_EQ(fill.code, style == BRUSH_CODE_PATTERN ? 12 : 0);
        EXPECT_EQ(std::vector<uint8_t>(fill.color1, fill.color1 + 4), Bytes({1, 2, 3, 0}));
        EXPECT_EQ(std::vector<uint8_t>(fill.color2, fill.color2 + 4), Bytes({4, 5, 6, 0}));
        EXPECT_EQ(std::vector<uint8_t>(fill.pattern, fill.pattern + 8),
                  Bytes({0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}));
    }
}

TEST(SdwText, BoldArialByteForByte) {
    ModelBuilder builder;
    FontAttribute font;
    font.styleBits = FONT_BOLD;
    font.height = Fixed16{-240, 0};
    font.pitchAndFamily = 0x20;
    std::strcpy(font.faceName.data(), "Arial");
    const uint16_t fontRow = builder.Attribute(AttributeType::FONT, font);
    const uint16_t colour = builder.Attribute(AttributeType::TEXT_COLOR, ColorAttribute{0x30, 0x20, 0x10});
    builder.Add(ExportKind::TEXT, TextData{FixedBoxFromShorts({100, 200, 300, 440}), "Hi"}, {fontRow, colour});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    const std::vector<uint8_t> face = Join({Bytes({'A', 'r', 'i', 'a', 'l'}), std::vector<uint8_t>(27, 0)});
    // The box's corners are followed by position and size, 300 - 100 = 200 wide and 440 - 200 =
    // 240 high. The face name fills 32 bytes padded with zeros, and the height keeps its sign. The
    // length 75 is 73 fixed bytes, counting the two zeros after the text, plus 2 characters.
    const std::vector<uint8_t> expected =
        Join({Bytes({13, 0, 75, 0}), Words({100, 200, 300, 440}), Bytes({0, 0, 0, 0}), Words({100, 200, 200, 240}),
              face, Bytes({0x20}), Words({-240}), Bytes({0x30, 0x20, 0x10, 0}), Words({1, 0, 0, 0}),
              Bytes({'H', 'i', 0, 0})});
    EXPECT_EQ(RecordBytes(r, r.walk.figures.at(0)), expected);
}

TEST(SdwText, StylesEscapementsAndSpacing) {
    struct Case {
        uint16_t styleBits;
        int16_t escapement;
        uint16_t style;
        int16_t degrees;
    };
    // Escapement goes from tenths of a degree to whole degrees with the sign turned: 900 gives
    // -90. The fraction is cut toward zero, so 3599 gives -359 and 5 gives 0. The style bits are 1
    // bold, 2 italic, 4 underline and 8 strike-out, and they add up.
    const Case cases[] = {{FONT_BOLD | FONT_ITALIC, 900, 3, -90},
                          {FONT_UNDERLINE, -450, 4, 45},
                          {FONT_STRIKE_OUT, 3599, 8, -359},
                          {FONT_UNDERLINE | FONT_STRIKE_OUT, 5, 12, 0}};
    for (const Case& c : cases) {
        ModelBuilder builder;
        const uint16_t font = builder.Font(100, 0, static_cast<uint16_t>(c.escapement), 0, c.styleBits);
        const uint16_t extra = builder.Attribute(AttributeType::CHAR_SPACING, CharSpacingAttribute{{7}});
        builder.Add(ExportKind::TEXT, TextData{FixedBoxFromShorts({0, 0, 50, 100}), "x"}, {font, extra});
        const SdwResult r = SaveBuilt(builder);
        ExpectWalks(r);
        const SdwText& t = r.walk.figures.at(0).text;
        EXPECT_EQ(t.style, c.style) << c.styleBits;
        EXPECT_EQ(t.escapement, c.degrees) << c.escapement;
        EXPECT_EQ(t.charExtra, 7);
    }
}

TEST(SdwText, WithoutFontOrColourTakesTheDefaults) {
    ModelBuilder builder;
    builder.Add(ExportKind::TEXT, TextData{FixedBoxFromShorts({0, 0, 50, 100}), "abc"});
    // The last argument replaces the default units of 1440 to the inch. Here the box is in points,
    // 20 units each, so a width of 5 is written as 100, while the default font height stays 240.
    builder.Add(ExportKind::TEXT, TextData{FixedBoxFromShorts({0, 0, 5, 10}), "pt"}, {}, 0);
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    for (const SdwFigure& f : r.walk.figures) {
        EXPECT_EQ(f.text.face, "");
        EXPECT_EQ(f.text.fontHeight, 240) << "12 points";
        EXPECT_EQ(std::vector<uint8_t>(f.text.color, f.text.color + 4), std::vector<uint8_t>(4, 0));
    }
    EXPECT_EQ(r.walk.figures.at(0).text.characters, "abc");
    EXPECT_EQ(r.walk.figures.at(1).text.width, 100);
}

TEST(SdwText, TooLongForARecordEndsWithLimit) {
    ModelBuilder fits;
    // 73 fixed bytes and 65462 characters make exactly 65535, the largest length the field can
    // hold; one more character fails the save, and the text is not cut short.
    fits.Add(ExportKind::TEXT, TextData{{}, std::string(65462, 'a')});
    const SdwResult r = SaveBuilt(fits);
    ExpectWalks(r);
    EXPECT_EQ(r.walk.figures.at(0).length, 65535);
    ModelBuilder over;
    over.Add(ExportKind::TEXT, TextData{{}, std::string(65463, 'a')});
    SaveBuilt(over, STATUS_LIMIT);
}

TEST(SdwGroup, NestedDrawingOfTwoLines) {
    ModelBuilder builder;
    GroupData group;
    group.box = {0, 0, 100, 100};
    group.members.push_back(Member(ExportKind::LINE, LineData{0, 0, 10, 10}));
    group.members.push_back(Member(ExportKind::LINE, LineData{20, 20, 30, 30}));
    builder.Add(ExportKind::GROUP, std::move(group));
    builder.Line({5, 5, 6, 6});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    EXPECT_EQ(r.walk.Types(), (std::vector<uint8_t>{14, 2, 2, 2}));
    const SdwFigure& g = r.walk.figures[0];
    EXPECT_EQ(g.length, 18);
    EXPECT_EQ(g.nestedCount, 2);
    // The nested length covers a complete inner drawing: its own 22-byte header and two lines of
    // 31 bytes, 22 + 62 = 84. The group's own length of 18 leaves that out, so the next top-level
    // record starts 18 + 84 bytes after the group.
    EXPECT_EQ(g.nestedLength, 84);
    EXPECT_EQ(g.nestedBox, (Box16{0, 0, 100, 100}));
    EXPECT_EQ(r.walk.figures[1].depth, 1);
    EXPECT_EQ(r.walk.figures[3].depth, 0);
    EXPECT_EQ(r.walk.figures[3].offset, 22u + 18 + 84);
    // The drawing counts its top-level figures, the group and the last line; the two nested lines
    // are counted by the group.
    EXPECT_EQ(r.walk.count, 2);
}

TEST(SdwGroup, PathMembersTakeTheGroupsAttributes) {
    ModelBuilder builder;
    const uint16_t pen = builder.Pen(1, kRed, 3);
    const uint16_t ownPen = builder.Pen(0, 0, 9);
    GroupData path;
    path.subKind = GROUP_CLOSED_PATH;
    // The member's own pen of width 9 must lose to the path's pen of width 3. The line in the
    // inner group has no pen at all, so its width of 3 shows that the setting reaches through a
    // plain group.
    path.members.push_back(Member(ExportKind::LINE, LineData{0, 0, 10, 10}, {ownPen}));
    GroupData inner;  // a plain group inside keeps the path's setting
    inner.members.push_back(Member(ExportKind::LINE, LineData{0, 0, 10, 10}));
    path.members.push_back(Member(ExportKind::GROUP, std::move(inner)));
    builder.Add(ExportKind::GROUP, std::move(path), {pen});
    // Using the overridden pen again after the path shows that the path's setting ends with the
    // group and does not leak into later nodes.
    builder.Line({0, 0, 1, 1}, {ownPen});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    const auto lines = r.walk.All(sdw::SDW_LINE);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->pen.width, 3);
    EXPECT_EQ(lines[1]->pen.width, 3);
    EXPECT_EQ(lines[2]->pen.width, 9) << "after the path, a node's own attributes again";
}

TEST(SdwComment, EmbeddedMetafilesOnly) {
    ModelBuilder builder;
    builder.Add(ExportKind::COMMENT, CommentData{std::vector<uint8_t>(100, 0x42), {1, 2, 3, 4}, "WMF"});
    builder.Add(ExportKind::COMMENT, CommentData{{}, {1, 2, 3, 4}, "WMF"});  // no data block
    // Only the exact tag WMF with a data block is written. Other comments are passed over without
    // failing the save, which is why five nodes leave two records.
    builder.Add(ExportKind::COMMENT, CommentData{std::vector<uint8_t>(10, 1), {}, "WMFX"});
    // A comment record has 24 bytes before its data, so 65511 is the largest block that fits: 24 +
    // 65511 = 65535.
    builder.Add(ExportKind::COMMENT, CommentData{std::vector<uint8_t>(65511, 1), {}, "WMF"});
    builder.Add(ExportKind::COMMENT, CommentData{std::vector<uint8_t>(65512, 1), {}, "WMF"});  // too large
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    ASSERT_EQ(r.walk.Types(), (std::vector<uint8_t>{17, 17}));
    const SdwFigure& f = r.walk.figures[0];
    EXPECT_EQ(f.length, 124);
    EXPECT_EQ(f.box, (Box16{1, 2, 3, 4}));
    EXPECT_EQ(f.bodyBox, f.box);
    EXPECT_EQ(f.payload, std::vector<uint8_t>(100, 0x42));
    EXPECT_EQ(r.walk.figures[1].length, 65535);
}

BitmapData MemoryBitmap(std::vector<uint8_t> image) {
    BitmapData bitmap;
    bitmap.storage = BITMAP_IN_MEMORY;
    bitmap.destBox = FixedBoxFromShorts({10, 20, 110, 220});
    bitmap.fileImage = std::move(image);
    return bitmap;
}

TEST(SdwBitmap, InMemoryAndSpooled) {
    ScratchDir dir;
    const std::string spooled = dir.File("KVR1.TMP");
    WriteFileBytes(spooled, BitmapFile(300));
    BitmapData fromFile;
    fromFile.storage = BITMAP_IN_TEMP_FILE;
    // The model now owns the spooled file and deletes it on release, so the node must be moved
    // into the builder and the file cannot be used again after the save.
    fromFile.tempFile = platform::OwnedTempFile(spooled);
    ModelBuilder builder;
    const uint16_t length = builder.Attribute(AttributeType::TYPE_11, RawAttribute{{12, 0, 0, 0, 0, 0}});
    builder.Add(ExportKind::BITMAP, MemoryBitmap(BitmapFile(70)), {length});
    builder.Add(ExportKind::BITMAP, std::move(fromFile));
    // A bitmap record has 20 bytes before the image, so 70 bytes give 90 and 65515 give exactly
    // 65535. One byte more leaves the record out, and the save still succeeds.
    builder.Add(ExportKind::BITMAP, MemoryBitmap(BitmapFile(65515)));
    builder.Add(ExportKind::BITMAP, MemoryBitmap(BitmapFile(65516)));  // too large: left out
    builder.Add(ExportKind::BITMAP, BitmapData{});                      // nothing stored
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    ASSERT_EQ(r.walk.Types(), (std::vector<uint8_t>{18, 18, 18}));
    EXPECT_EQ(r.walk.figures[0].length, 90);
    EXPECT_EQ(r.walk.figures[0].box, (Box16{10, 20, 110, 220}));
    EXPECT_EQ(r.walk.figures[0].bitmapLength, 12);
    EXPECT_EQ(r.walk.figures[0].payload, BitmapFile(70));
    EXPECT_EQ(r.walk.figures[1].payload, BitmapFile(300)) << "the spooled file's bytes, not its name";
    EXPECT_EQ(r.walk.figures[2].length, 65535);
    EXPECT_FALSE(std::filesystem::exists(spooled)) << "the model's release removes its file";
}

TEST(SdwBitmap, ImagesShorterThanTheySayAreRefused) {
    std::vector<uint8_t> cut = BitmapFile(200);
    // The header still says 200 bytes while 150 remain. An image in memory is refused as a bad
    // bitmap, but the same bytes in a spooled file end as a read error.
    cut.resize(150);
    ModelBuilder memory;
    memory.Add(ExportKind::BITMAP, MemoryBitmap(cut));
    SaveBuilt(memory, STATUS_BAD_BITMAP);

    ScratchDir dir;
    const std::string spooled = dir.File("KVR2.TMP");
    WriteFileBytes(spooled, cut);
    BitmapData shortFile;
    shortFile.storage = BITMAP_IN_TEMP_FILE;
    shortFile.tempFile = platform::OwnedTempFile(spooled);
    ModelBuilder file;
    file.Add(ExportKind::BITMAP, std::move(shortFile));
    SaveBuilt(file, STATUS_READ);

    BitmapData missing;
    missing.storage = BITMAP_IN_TEMP_FILE;
    // This file is never created, so the failure comes from opening it and has a status of its
    // own.
    missing.tempFile = platform::OwnedTempFile(dir.File("KVR3.TMP"));
    ModelBuilder gone;
    gone.Add(ExportKind::BITMAP, std::move(missing));
    SaveBuilt(gone, STATUS_OPEN_PREVIEW);
}

TEST(SdwFrame, MirroredFrameTurnsCoordinates) {
    // A frame whose y runs upward is turned to run downward, as the file's does.
    ModelBuilder builder({0, 1000, 1000, 0});
    builder.Line({0, 100, 10, 200});
    builder.Add(ExportKind::RECTANGLE, RectangleData{0, {10, 100, 110, 300}, {}});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    EXPECT_EQ(r.walk.box, (Box16{0, 0, 1000, 1000}));
    // With the frame's y running from 1000 to 0, each y becomes 1000 - y: 100 turns into 900 and
    // 200 into 800, while x is unchanged. The boxes are sorted after the turn, so the rectangle's
    // 100 to 300 becomes 700 to 900 and not 900 to 700.
    EXPECT_EQ(r.walk.figures.at(0).points, (std::vector<Point16>{{0, 900}, {10, 800}}));
    EXPECT_EQ(r.walk.figures.at(0).box, (Box16{0, 800, 10, 900}));
    EXPECT_EQ(r.walk.figures.at(1).box, (Box16{10, 700, 110, 900}));
}

}  // namespace
}  // namespace kvr::testing
