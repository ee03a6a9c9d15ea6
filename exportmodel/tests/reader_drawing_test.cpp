// Drawing records to nodes.
#include <gtest/gtest.h>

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
    EXPECT_EQ(r.nodes()[0].attributes, (std::vector<uint16_t>{0}));  // no pen selected: row 0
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
    EXPECT_EQ(arc.box, (Box16{0, 0, 100, 100}));
    EXPECT_EQ(arc.startX, 100);
    EXPECT_EQ(arc.endY, 100);
    const auto& pie = DataOf<ArcData>(r, 1);
    EXPECT_EQ(pie.closure, ARC_PIE);
    EXPECT_EQ(pie.ellipseBox, (Box16{0, 0, 100, 100}));
    EXPECT_EQ(r.nodes()[1].attributes.size(), 1u);
    const auto& ellipse = DataOf<ArcData>(r, 2);
    EXPECT_EQ(ellipse.startX, 0);
    EXPECT_EQ(ellipse.startY, 25);
    EXPECT_EQ(ellipse.endY, 25);
    EXPECT_EQ(ellipse.box, (Box16{0, 0, 100, 51}));
    EXPECT_EQ(r.nodes()[2].attributes.size(), 2u);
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
    LoadResult r = Load({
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

TEST_F(ReaderDrawing, TextBoxes) {
    LoadResult r = Load({
        {META_SET_TEXT_COLOR, {0x00FF, 0}},
        {META_TEXT_OUT, Join({{5}, TextWords("Hello"), {200, 100}})},
        // Widths and options 0: the box ends at x + the sum of the widths.
        {META_EXT_TEXT_OUT, Join({{50, 40, 3, 0}, TextWords("abc"), {10, 11, 12}})},
        // No widths: the average character width, 8 a character.
        {META_EXT_TEXT_OUT, Join({{50, 40, 3, 0}, TextWords("abc")})},
        // A clipping rectangle gives the box.
        {META_EXT_TEXT_OUT, Join({{50, 40, 2, 4, 1, 2, 3, 4}, TextWords("xy"), {5, 5}})},
        // Options that ask for no rectangle have none.
        {META_EXT_TEXT_OUT, Join({{50, 40, 2, 0x10}, TextWords("pq")})},
        {0x062F /* DrawText */, Join({{0, 4, 1, 2, 30, 40}, TextWords("draw")})},
    });
    ASSERT_EQ(r.nodes().size(), 6u);
    const auto& text = DataOf<TextData>(r, 0);
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.box, FixedBoxFromShorts(Box16{100, 200, 140, 208}));
    EXPECT_EQ(r.attribute<ColorAttribute>(r.nodes()[0], 1).red, 0xFF);
    EXPECT_EQ(DataOf<TextData>(r, 1).box, FixedBoxFromShorts(Box16{40, 50, 73, 58}));
    EXPECT_EQ(r.attribute<CharSpacingAttribute>(r.nodes()[1], 2).widths, (std::vector<int16_t>{10, 11, 12}));
    EXPECT_EQ(DataOf<TextData>(r, 2).box, FixedBoxFromShorts(Box16{40, 50, 64, 58}));
    EXPECT_TRUE(r.attribute<CharSpacingAttribute>(r.nodes()[2], 2).widths.empty());
    EXPECT_EQ(DataOf<TextData>(r, 3).box, FixedBoxFromShorts(Box16{1, 2, 3, 4}));
    EXPECT_EQ(DataOf<TextData>(r, 3).text, "xy");
    EXPECT_EQ(DataOf<TextData>(r, 4).text, "pq");
    EXPECT_EQ(DataOf<TextData>(r, 5).box, FixedBoxFromShorts(Box16{1, 2, 30, 40}));
    EXPECT_EQ(DataOf<TextData>(r, 5).text, "draw");
    // Each ExtTextOut adds its own spacing row.
    EXPECT_NE(r.nodes()[1].attributes[2], r.nodes()[2].attributes[2]);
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

TEST_F(ReaderDrawing, ASecondWindowExtentHalvesAllButPatBltAndCorners) {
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
    EXPECT_EQ(DataOf<RectangleData>(r, 0).box, (Box16{5, 10, 15, 20}));
    EXPECT_EQ(DataOf<RectangleData>(r, 1).box, (Box16{5, 10, 15, 20}));
    EXPECT_EQ(DataOf<RectangleData>(r, 1).cornerSizes[0].height, 6);
    EXPECT_EQ(DataOf<RectangleData>(r, 2).box, (Box16{10, 20, 16, 27}));
    EXPECT_EQ(DataOf<PolyPointsData>(r, 3).points, (std::vector<Point16>{{5, 10}, {15, 20}}));
    EXPECT_EQ(DataOf<ArcData>(r, 4).ellipseBox, (Box16{5, 10, 15, 20}));
    EXPECT_EQ(DataOf<TextData>(r, 5).box, FixedBoxFromShorts(Box16{5, 10, 9, 14}));
}

}  // namespace
}  // namespace kvr::testing
