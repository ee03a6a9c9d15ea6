// Drawing records to nodes.
#include <gtest/gtest.h>

#include <optional>

#include "kvr/testing/wmf_builder.h"
#include "reader_test_support.h"
#include "record_names.h"

namespace kvr::testing {
namespace {

constexpr uint16_t U(int v) { return static_cast<uint16_t>(v); }

class ReaderDrawing : public ::testing::Test {
protected:
    LoadResult Load(const std::vector<TestRecord>& records) {
        LoadResult result = LoadMetafileBytes(dir_, Metafile(records));
        EXPECT_EQ(result.status, STATUS_OK);
        return result;
    }
    template <typename Data>
    static const Data& DataOf(const LoadResult& r, size_t index) {
        return std::get<Data>(r.nodes().at(index).data);
    }
    ScratchDir dir_;
};

TEST_F(ReaderDrawing, LinesFollowTheCurrentPosition) {
    LoadResult r = Load({{META_MOVE_TO, {20, 10}}, {META_LINE_TO, {40, 30}}, {META_LINE_TO, {60, 50}}});
    ASSERT_EQ(r.nodes().size(), 2u);
    const auto& a = DataOf<LineData>(r, 0);
    const auto& b = DataOf<LineData>(r, 1);
    EXPECT_EQ((Box16{a.startX, a.startY, a.endX, a.endY}), (Box16{10, 20, 30, 40}));
    EXPECT_EQ((Box16{b.startX, b.startY, b.endX, b.endY}), (Box16{30, 40, 50, 60}));
    EXPECT_EQ(r.nodes()[0].kind, ExportKind::LINE);
    EXPECT_EQ(r.nodes()[0].flags, EXPORT_UNITS_1440);
    // No pen selected: the stock pen, black, solid and cosmetic.
    ASSERT_EQ(r.nodes()[0].attributes.size(), 1u);
    EXPECT_NE(r.nodes()[0].attributes[0], 0);
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0), (PenAttribute{0, 0, Fixed16FromWord(0), Fixed16FromWord(0)}));
}

TEST_F(ReaderDrawing, ArcsAndEllipses) {
    LoadResult r = Load({
        {META_ARC, {100, 0, 0, 100, 100, 100, 0, 0}},  // end (0, 100), start (100, 0), box 0,0-100,100
        {META_PIE, {100, 0, 0, 100, 100, 0, 0, 100}},  // right 0, left 100
        {META_ELLIPSE, {51, 100, 0, 0}},
    });
    ASSERT_EQ(r.nodes().size(), 3u);
    const auto& arc = DataOf<ArcData>(r, 0);
    EXPECT_EQ(arc.closure, ARC_OPEN);
    // From the ray at 45 degrees counter-clockwise to the one at 225: over
    // the top and the left side of the circle.
    EXPECT_EQ(arc.box, (Box16{0, 0, 86, 86}));
    EXPECT_EQ(arc.startX, 100);
    EXPECT_EQ(arc.endY, 100);
    const auto& pie = DataOf<ArcData>(r, 1);
    EXPECT_EQ(pie.closure, ARC_PIE);
    EXPECT_EQ(pie.ellipseBox, (Box16{0, 0, 100, 100}));
    EXPECT_EQ(pie.box, (Box16{0, 0, 86, 86}));
    EXPECT_EQ(r.nodes()[1].attributes.size(), 2u);
    const auto& ellipse = DataOf<ArcData>(r, 2);
    EXPECT_EQ(ellipse.startX, 0);
    EXPECT_EQ(ellipse.startY, 25);
    EXPECT_EQ(ellipse.endY, 25);
    EXPECT_EQ(ellipse.box, (Box16{0, 0, 100, 51}));
    EXPECT_EQ(r.nodes()[2].attributes.size(), 2u);
}

TEST_F(ReaderDrawing, ChordsPiesAndEllipsesTakeTheBrushAndArcsOnlyThePen) {
    struct Case {
        const char* record;
        uint16_t function;
        std::vector<uint16_t> words;
        bool filled;
    };
    const std::vector<uint16_t> arcWords{100, 0, 0, 100, 100, 100, 0, 0};
    const Case cases[] = {
        {"Arc", META_ARC, arcWords, false},
        {"Chord", META_CHORD, arcWords, true},
        {"Pie", META_PIE, arcWords, true},
        {"Ellipse", META_ELLIPSE, {100, 100, 0, 0}, true},
    };
    for (const Case& c : cases) {
        LoadResult r = Load({
            {META_CREATE_PEN_INDIRECT, {0, 3, 0, 0x00FF, 0}},      // red
            {META_CREATE_BRUSH_INDIRECT, {0, 0xFF00, 0x0000, 0}},  // green
            {META_SELECT_OBJECT, {0}},
            {META_SELECT_OBJECT, {1}},
            {c.function, c.words},
        });
        ASSERT_EQ(r.nodes().size(), 1u) << c.record;
        const ExportNode& node = r.nodes()[0];
        ASSERT_EQ(node.attributes.size(), c.filled ? 2u : 1u) << c.record;
        EXPECT_EQ(r.row(node.attributes[0]).type, AttributeType::PEN) << c.record;
        EXPECT_EQ(r.attribute<PenAttribute>(node, 0).color, 0x0000FFu) << c.record;
        if (!c.filled) continue;
        EXPECT_EQ(r.row(node.attributes[1]).type, AttributeType::BRUSH) << c.record;
        EXPECT_EQ(r.attribute<BrushAttribute>(node, 1).color, 0x00FF00u) << c.record;
        EXPECT_EQ(r.attribute<BrushAttribute>(node, 1).styleCode, BRUSH_CODE_SOLID) << c.record;
    }
}

TEST_F(ReaderDrawing, Rectangles) {
    LoadResult r = Load({
        {META_RECTANGLE, {40, 0, 20, 100}},  // left 100, right 0 keep their order
        {META_ROUND_RECT, {6, 8, 40, 30, 20, 10}},
        {META_PAT_BLT, {0x0020, 0x00F0, 6, 5, 20, 10}},
    });
    ASSERT_EQ(r.nodes().size(), 3u);
    EXPECT_EQ(DataOf<RectangleData>(r, 0).box, (Box16{100, 20, 0, 40}));
    const auto& round = DataOf<RectangleData>(r, 1);
    EXPECT_EQ(round.rounded, 1);
    EXPECT_EQ(round.cornerSizes[3].height, 6);
    EXPECT_EQ(round.cornerSizes[3].width, 8);
    EXPECT_EQ(DataOf<RectangleData>(r, 2).box, (Box16{10, 20, 16, 27}));
    for (const auto& node : r.nodes()) EXPECT_EQ(node.attributes.size(), 2u);
}

TEST_F(ReaderDrawing, PointLists) {
    // Under a hollow brush the rings stay polygons of their own (the DC's
    // stock brush fills them as one seamed figure).
    LoadResult r = Load({
        {META_CREATE_BRUSH_INDIRECT, {1, 0, 0, 0}},
        {META_SELECT_OBJECT, {0}},
        {META_POLYLINE, {0}},
        {META_POLYGON, {0}},
        {META_POLYLINE, {3, 5, 6, U(-1), 9, 4, 2}},
        {META_POLY_POLYGON, {3, 3, 0, 4, 0, 0, 10, 0, 10, 10, 1, 1, 2, 1, 2, 2, 1, 2}},
    });
    ASSERT_EQ(r.nodes().size(), 3u);
    const auto& line = DataOf<PolyPointsData>(r, 0);
    EXPECT_EQ(line.flags, 0);
    EXPECT_EQ(line.points, (std::vector<Point16>{{5, 6}, {-1, 9}, {4, 2}}));
    EXPECT_EQ(line.box, (Box16{-1, 2, 5, 9}));
    EXPECT_EQ(r.nodes()[0].attributes.size(), 1u);
    const auto& first = DataOf<PolyPointsData>(r, 1);
    const auto& second = DataOf<PolyPointsData>(r, 2);
    EXPECT_EQ(first.flags, POLY_CLOSED);
    EXPECT_EQ(first.points.size(), 3u);
    EXPECT_EQ(second.points, (std::vector<Point16>{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    EXPECT_EQ(second.box, (Box16{1, 1, 2, 2}));
    EXPECT_EQ(r.nodes()[2].attributes.size(), 2u);
}

TEST_F(ReaderDrawing, PolyPolygonFillsItsRingsAsOneSeamedOutline) {
    // A square of side 10 and one inside it running the same way; a black
    // pen and a red brush.
    const std::vector<TestRecord> penAndBrush = {{META_CREATE_PEN_INDIRECT, {0, 1, 0, 0, 0}},
                                                 {META_SELECT_OBJECT, {0}},
                                                 {META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0, 0}},
                                                 {META_SELECT_OBJECT, {1}}};
    const TestRecord polyPolygon{META_POLY_POLYGON, {2, 4, 4, 0, 0, 10, 0, 10, 10, 0, 10, 2, 2, 8, 2, 8, 8, 2, 8}};
    struct Case {
        uint16_t fillMode;
        uint16_t flags;
        Point16 innerStart;  // the hole runs against the square under ALTERNATE
    } cases[] = {{1, POLY_CLOSED | POLY_SEAMED, {2, 8}}, {2, POLY_CLOSED | POLY_SEAMED | POLY_WINDING, {2, 2}}};
    for (const Case& c : cases) {
        std::vector<TestRecord> records = penAndBrush;
        records.push_back({META_SET_POLY_FILL_MODE, {c.fillMode}});
        records.push_back(polyPolygon);
        LoadResult r = Load(records);
        ASSERT_EQ(r.nodes().size(), 3u) << c.fillMode;
        const auto& fill = DataOf<PolyPointsData>(r, 0);
        EXPECT_EQ(fill.flags, c.flags);
        ASSERT_EQ(fill.points.size(), 10u);
        EXPECT_EQ(fill.points[4], (Point16{0, 0}));  // the seam from the first ring's first point
        EXPECT_EQ(fill.points[5], c.innerStart);
        EXPECT_EQ(fill.box, (Box16{0, 0, 10, 10}));
        EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0).style, PEN_STYLE_NULL);
        EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[0], 1).color, 0x0000FFu);
        // Each ring's outline in the pen, unfilled.
        EXPECT_EQ(DataOf<PolyPointsData>(r, 1).points.size(), 4u);
        EXPECT_EQ(DataOf<PolyPointsData>(r, 2).points[0], (Point16{2, 2}));
        for (size_t i : {1u, 2u}) {
            EXPECT_EQ(DataOf<PolyPointsData>(r, i).flags, POLY_CLOSED);
            EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[i], 0).style, 0);
            EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[i], 1).styleCode, BRUSH_CODE_HOLLOW);
        }
    }
    // Under a null pen the seamed fill comes alone, with that pen.
    std::vector<TestRecord> nullPen = penAndBrush;
    nullPen[0] = {META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0}};
    nullPen.push_back(polyPolygon);
    LoadResult r = Load(nullPen);
    ASSERT_EQ(r.nodes().size(), 1u);
    EXPECT_EQ(r.nodes()[0].attributes[0], r.nodes()[0].attributes[0]);
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0).style, PEN_STYLE_NULL);
}

TEST_F(ReaderDrawing, OpaqueExtTextOutFillsItsRectangleFirst) {
    // The background colour red, the mode transparent: an opaque rectangle
    // is filled all the same, also without a string; a clipping one is not.
    LoadResult r = Load({{META_SET_BK_COLOR, {0x00FF, 0}},
                         {META_SET_BK_MODE, {1}},
                         {META_EXT_TEXT_OUT, {20, 10, 1, 2, 40, 30, 0, 0, 'x'}},
                         {META_EXT_TEXT_OUT, {0, 0, 0, 2, 100, 200, 300, 400}},
                         {META_EXT_TEXT_OUT, {0, 0, 1, 4, 5, 5, 9, 9, 'y'}}});
    ASSERT_EQ(r.nodes().size(), 4u);
    const ExportKind kinds[] = {ExportKind::RECTANGLE, ExportKind::TEXT, ExportKind::RECTANGLE, ExportKind::TEXT};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(r.nodes()[i].kind, kinds[i]) << i;
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[i], 0).style, PEN_STYLE_NULL);
        const auto& brush = r.attribute<BrushAttribute>(r.nodes()[i], 1);
        EXPECT_EQ(brush.styleCode, BRUSH_CODE_SOLID);
        EXPECT_EQ(brush.color, 0x0000FFu);
    }
    EXPECT_EQ(DataOf<RectangleData>(r, 0).box, (Box16{0, 0, 40, 30}));
    EXPECT_EQ(DataOf<RectangleData>(r, 2).box, (Box16{100, 200, 300, 400}));
    // Before any SetBkColor the background is white.
    LoadResult white = Load({{META_EXT_TEXT_OUT, {0, 0, 0, 2, 1, 1, 5, 5}}});
    ASSERT_EQ(white.nodes().size(), 1u);
    EXPECT_EQ(white.attribute<BrushAttribute>(white.nodes()[0], 1).color, 0x00FFFFFFu);
}

TEST_F(ReaderDrawing, PlacedCharactersFollowTheAlignmentAndTheEscapement) {
    for (const PlacedTextCase& c : PlacedTextCases()) {
        LoadResult r = Load(c.Records());
        ASSERT_EQ(r.nodes().size(), 2u) << c.what;
        auto origin = [&](size_t i) {
            const FixedBox& box = DataOf<TextData>(r, i).box;
            return Point16{static_cast<int16_t>(box.x0.integer), static_cast<int16_t>(box.y0.integer)};
        };
        EXPECT_EQ(origin(0), (Point16{c.ax, c.ay})) << c.what;
        EXPECT_EQ(origin(1), (Point16{c.bx, c.by})) << c.what;
        // Each piece stands left of its point.
        for (size_t i : {0u, 1u}) {
            EXPECT_EQ(r.attribute<WordAttribute>(r.nodes()[i], 2).value & (TEXT_ALIGN_CENTRE | TEXT_ALIGN_RIGHT), 0)
                << c.what;
        }
    }
}

TEST_F(ReaderDrawing, TextBoxes) {
    // No font is selected: the default font (16 units high, 8 wide without a
    // placeable header) gives the average character box.
    LoadResult r = Load({
        {META_SET_TEXT_COLOR, {0x00FF, 0}},
        {META_TEXT_OUT, Join({{5}, TextWords("Hello"), {200, 100}})},
        // Widths and options 0: the box ends at x + the sum of the widths.
        {META_EXT_TEXT_OUT, Join({{50, 40, 3, 0}, TextWords("abc"), {10, 11, 12}})},
        // No widths: the average character width, 8 a character.
        {META_EXT_TEXT_OUT, Join({{50, 40, 3, 0}, TextWords("abc")})},
        // A clipping rectangle only clips: the string stays at its point.
        {META_EXT_TEXT_OUT, Join({{50, 40, 2, 4, 1, 2, 3, 4}, TextWords("xy"), {5, 5}})},
        // Options that ask for no rectangle have none.
        {META_EXT_TEXT_OUT, Join({{50, 40, 2, 0x10}, TextWords("pq")})},
        {0x062F /* DrawText */, Join({{0, 4, 1, 2, 30, 40}, TextWords("draw")})},
    });
    // A string with widths is a text per character, each where the widths
    // put it; the others are one text each.
    ASSERT_EQ(r.nodes().size(), 9u);
    const auto& text = DataOf<TextData>(r, 0);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.box, FixedBoxFromShorts(Box16{100, 200, 140, 216}));
    EXPECT_EQ(r.attribute<ColorAttribute>(r.nodes()[0], 1).red, 0xFF);
    EXPECT_EQ(DataOf<TextData>(r, 1).text, "a");
    EXPECT_EQ(DataOf<TextData>(r, 1).box, FixedBoxFromShorts(Box16{40, 50, 50, 66}));
    EXPECT_EQ(DataOf<TextData>(r, 2).text, "b");
    EXPECT_EQ(DataOf<TextData>(r, 2).box, FixedBoxFromShorts(Box16{50, 50, 61, 66}));
    EXPECT_EQ(DataOf<TextData>(r, 3).text, "c");
    EXPECT_EQ(DataOf<TextData>(r, 3).box, FixedBoxFromShorts(Box16{61, 50, 73, 66}));
    EXPECT_EQ(DataOf<TextData>(r, 4).box, FixedBoxFromShorts(Box16{40, 50, 64, 66}));
    EXPECT_TRUE(r.attribute<CharSpacingAttribute>(r.nodes()[4], 2).widths.empty());
    EXPECT_EQ(DataOf<TextData>(r, 5).box, FixedBoxFromShorts(Box16{40, 50, 45, 66}));
    EXPECT_EQ(DataOf<TextData>(r, 5).text, "x");
    EXPECT_EQ(DataOf<TextData>(r, 6).box, FixedBoxFromShorts(Box16{45, 50, 50, 66}));
    EXPECT_EQ(DataOf<TextData>(r, 6).text, "y");
    EXPECT_EQ(DataOf<TextData>(r, 7).text, "pq");
    EXPECT_EQ(DataOf<TextData>(r, 8).box, FixedBoxFromShorts(Box16{1, 2, 30, 40}));
    EXPECT_EQ(DataOf<TextData>(r, 8).text, "draw");
    // Each ExtTextOut drawn whole adds its own spacing row.
    EXPECT_NE(r.nodes()[4].attributes[2], r.nodes()[7].attributes[2]);
}

TEST_F(ReaderDrawing, UpdateCurrentPositionDrawsAtThePositionAndMovesIt) {
    LoadResult r = Load({
        {META_MOVE_TO, {200, 100}},
        {META_SET_TEXT_ALIGN, {0x0001}},
        {META_TEXT_OUT, Join({{2}, TextWords("AB"), {7, 7}})},                             // at (100, 200), 16 wide
        {META_EXT_TEXT_OUT, Join({{7, 7, 2, 4, 0, 0, 9, 9}, TextWords("CD"), {10, 11}})},  // at (116, 200)
        {META_TEXT_OUT, Join({{1}, TextWords("E"), {7, 7}})},                              // at (137, 200)
        {META_MOVE_TO, {300, 10}},
        {META_TEXT_OUT, Join({{1}, TextWords("F"), {7, 7}})},  // at (10, 300)
        {META_SET_TEXT_ALIGN, {0x0000}},
        {META_TEXT_OUT, Join({{1}, TextWords("G"), {70, 60}})},  // at its own point again
    });
    ASSERT_EQ(r.nodes().size(), 6u);
    auto origin = [&](size_t i) {
        const FixedBox& box = DataOf<TextData>(r, i).box;
        return Point16{static_cast<int16_t>(box.x0.integer), static_cast<int16_t>(box.y0.integer)};
    };
    EXPECT_EQ(origin(0), (Point16{100, 200}));
    EXPECT_EQ(origin(1), (Point16{116, 200}));  // C, then D where its width puts it
    EXPECT_EQ(origin(2), (Point16{126, 200}));
    EXPECT_EQ(DataOf<TextData>(r, 2).box.x1.integer, 137);
    EXPECT_EQ(origin(3), (Point16{137, 200}));
    EXPECT_EQ(origin(4), (Point16{10, 300}));
    EXPECT_EQ(origin(5), (Point16{60, 70}));
}

TEST_F(ReaderDrawing, AlignedTextHangsFromItsPlacedPoint) {
    // The alignment decides how a string hangs from its point, the update
    // flag which point that is: a node carries both. SaveDC and RestoreDC
    // leave the alignment as it was set, its flags and its row alike.
    LoadResult r = Load({
        {META_MOVE_TO, {200, 100}},
        {META_SET_TEXT_ALIGN, {0x0007}},                        // centre, update the position
        {META_TEXT_OUT, Join({{2}, TextWords("AB"), {7, 7}})},  // at (100, 200)
        {META_SAVE_DC, {}},
        {META_SET_TEXT_ALIGN, {0x001A}},  // right on the baseline
        {META_RESTORE_DC, {U(-1)}},
        {META_TEXT_OUT, Join({{1}, TextWords("C"), {70, 60}})},  // at its own point
        {META_EXT_TEXT_OUT, Join({{50, 40, 1, 0}, TextWords("D")})},
    });
    ASSERT_EQ(r.nodes().size(), 3u);
    auto origin = [&](size_t i) {
        const FixedBox& box = DataOf<TextData>(r, i).box;
        return Point16{static_cast<int16_t>(box.x0.integer), static_cast<int16_t>(box.y0.integer)};
    };
    EXPECT_EQ(origin(0), (Point16{100, 200}));
    EXPECT_EQ(r.attribute<WordAttribute>(r.nodes()[0], 2).value, TEXT_ALIGN_CENTRE);
    EXPECT_EQ(origin(1), (Point16{60, 70}));
    EXPECT_EQ(r.attribute<WordAttribute>(r.nodes()[1], 2).value, TEXT_ALIGN_RIGHT | TEXT_ALIGN_BASELINE);
    EXPECT_EQ(origin(2), (Point16{40, 50}));
    EXPECT_EQ(r.attribute<WordAttribute>(r.nodes()[2], 3).value, TEXT_ALIGN_RIGHT | TEXT_ALIGN_BASELINE);
}

TEST_F(ReaderDrawing, TextBeforeAnyFontTakesTheDefaultFont) {
    struct Case {
        const char* what;
        std::optional<uint16_t> unitsPerInch;
        int16_t height;
    };
    const Case cases[] = {
        {"no placeable header", std::nullopt, 16},
        {"1440 units to the inch", 1440, 240},
        {"576 units to the inch", 576, 96},
    };
    for (const Case& c : cases) {
        WmfBuilder wmf;
        if (c.unitsPerInch) wmf.Placeable(0, 0, 1000, 1000, *c.unitsPerInch);
        wmf.Record(META_TEXT_OUT, Join({{1}, TextWords("A"), {0, 0}}));
        wmf.Record(META_DRAW_TEXT, Join({{0, 1, 0, 0, 100, 100}, TextWords("B")}));
        LoadResult r = LoadMetafileBytes(dir_, wmf.Finish());
        ASSERT_EQ(r.status, STATUS_OK) << c.what;
        ASSERT_EQ(r.nodes().size(), 2u) << c.what;
        const FontAttribute& font = r.attribute<FontAttribute>(r.nodes()[0], 0);
        EXPECT_EQ(font.height, Fixed16FromWord(static_cast<uint16_t>(c.height))) << c.what;
        EXPECT_EQ(font.width, Fixed16FromWord(0)) << c.what;
        EXPECT_STREQ(font.faceName.data(), "") << c.what;
        EXPECT_EQ(r.nodes()[1].attributes[0], r.nodes()[0].attributes[0]) << c.what;
    }
    // A font selected later replaces it.
    LoadResult r = Load({
        {META_TEXT_OUT, Join({{1}, TextWords("A"), {0, 0}})},
        {META_CREATE_FONT_INDIRECT, Join({{30, 0, 0, 0, 400, 0, 0, 0, 0}, TextWords(std::string("Arial") + '\0')})},
        {META_SELECT_OBJECT, {0}},
        {META_TEXT_OUT, Join({{1}, TextWords("B"), {0, 0}})},
    });
    EXPECT_STREQ(r.attribute<FontAttribute>(r.nodes().at(1), 0).faceName.data(), "Arial");
}

TEST_F(ReaderDrawing, EscapesBecomeComments) {
    LoadResult r = Load({{META_ESCAPE, Join({{15, 5}, TextWords("notes")})}, {META_ESCAPE, {0x26, 0}}});
    ASSERT_EQ(r.nodes().size(), 2u);
    const auto& comment = DataOf<CommentData>(r, 0);
    EXPECT_EQ(std::string(comment.bytes.begin(), comment.bytes.end()), "notes");
    EXPECT_TRUE(comment.tag.empty());
    EXPECT_TRUE(r.nodes()[0].attributes.empty());
    EXPECT_TRUE(DataOf<CommentData>(r, 1).bytes.empty());
}

TEST_F(ReaderDrawing, ASecondWindowExtentHalvesAllButCorners) {
    LoadResult r = Load({
        {META_SET_WINDOW_EXT, {1000, 1000}},
        {META_SET_WINDOW_EXT, {2000, 2000}},
        {META_RECTANGLE, {40, 30, 20, 10}},
        {META_ROUND_RECT, {6, 8, 40, 30, 20, 10}},
        {META_PAT_BLT, {0x0020, 0x00F0, 6, 5, 20, 10}},
        {META_POLYGON, {2, 10, 20, 30, 40}},
        {META_ELLIPSE, {40, 30, 20, 10}},
        {META_TEXT_OUT, Join({{1}, TextWords("A"), {20, 10}})},
    });
    ASSERT_EQ(r.nodes().size(), 6u);
    // The default font's 16 units go into the first window as 8, so its
    // average character is 4 x 8 (in the first window), mapped again.
    EXPECT_EQ(DataOf<RectangleData>(r, 0).box, (Box16{5, 10, 15, 20}));
    EXPECT_EQ(DataOf<RectangleData>(r, 1).box, (Box16{5, 10, 15, 20}));
    EXPECT_EQ(DataOf<RectangleData>(r, 1).cornerSizes[0].height, 6);
    EXPECT_EQ(DataOf<RectangleData>(r, 2).box, (Box16{5, 10, 8, 13}));  // the PatBlt
    EXPECT_EQ(DataOf<PolyPointsData>(r, 3).points, (std::vector<Point16>{{5, 10}, {15, 20}}));
    EXPECT_EQ(DataOf<ArcData>(r, 4).ellipseBox, (Box16{5, 10, 15, 20}));
    EXPECT_EQ(DataOf<TextData>(r, 5).box, FixedBoxFromShorts(Box16{5, 10, 7, 14}));
}

}  // namespace
}  // namespace kvr::testing
