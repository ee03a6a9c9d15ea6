// Drawing, text and comment records of the second-version reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "kvr/metafile/record_functions.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

class ReaderDrawing : public ::testing::Test {
protected:
    ShapeLoad Load(const std::vector<TestRecord>& records) { return LoadShapeBytes(dir_, Metafile(records)); }
    ScratchDir dir_;
};

TEST_F(ReaderDrawing, ArcBoxIsWhatOfItsEllipseItDraws) {
    // yEnd, xEnd, yStart, xStart, bottom, right, top, left: from the right
    // side counter-clockwise over the top to the ray through (-20, 0).
    ShapeLoad r = Load({{META_ARC, {0, -20, 50, 150, 100, 100, 0, 0}},
                        {META_PIE, {0, -20, 50, 150, 0, 100, 100, 0}},
                        {META_CHORD, {50, 0, 50, 100, 100, 100, 0, 0}},
                        {META_ARC, {50, 100, 50, 100, 100, 100, 0, 0}}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).kind, KIND_ARC);
    EXPECT_EQ(r.at(0).box, (Box16{9, 0, 100, 50}));
    EXPECT_EQ(r.at(1).kind, KIND_PIE);
    EXPECT_EQ(r.at(1).arcRect, (Box16{0, 0, 100, 100}));  // normalised
    EXPECT_EQ(r.at(1).box, (Box16{9, 0, 100, 50}));
    EXPECT_EQ(r.at(2).box, (Box16{0, 0, 100, 50}));    // the upper half
    EXPECT_EQ(r.at(3).box, (Box16{0, 0, 100, 100}));  // start = end: the whole ellipse
}

TEST_F(ReaderDrawing, BoxShapesAreNormalised) {
    ShapeLoad r = Load({{META_RECTANGLE, {20, 0, 80, 100}},
                        {META_ROUND_RECT, {10, 30, 20, 0, 80, 100}},
                        {META_ELLIPSE, {20, 0, 80, 100}}});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_RECTANGLE, KIND_ROUND_RECT, KIND_ELLIPSE}));
    for (const ShapeObject* o : r.objects()) {
        EXPECT_EQ(o->corners, (Box16{0, 20, 100, 80}));
        EXPECT_EQ(o->box, (Box16{0, 20, 100, 80}));
    }
    EXPECT_EQ(r.at(1).rounding, 30);
}

TEST_F(ReaderDrawing, PatBltIsABlockWithoutPen) {
    ShapeLoad r = Load({{META_CREATE_PEN_INDIRECT, {0, 3, 0, 0, 0}},
                        {META_SELECT_OBJECT, {0}},
                        {META_PAT_BLT, {0x0021, 0x00F0, 6, 5, 20, 10}}});
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& block = r.at(0);
    EXPECT_EQ(block.kind, KIND_RECTANGLE);
    EXPECT_EQ(block.penStyle, PEN_NONE);
    EXPECT_EQ(block.corners, (Box16{10, 20, 16, 27}));
    EXPECT_EQ(block.box, (Box16{10, 20, 16, 27}));
}

TEST_F(ReaderDrawing, LineRunsFromTheCurrentPosition) {
    ShapeLoad r = Load({{META_MOVE_TO, {20, 10}}, {META_LINE_TO, {40, 30}}, {META_LINE_TO, {0, 0}}});
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& line = r.at(0);
    EXPECT_EQ(line.kind, KIND_LINE);
    EXPECT_EQ((Box16{line.startX, line.startY, line.endX, line.endY}), (Box16{10, 20, 30, 40}));
    EXPECT_EQ(r.at(1).startX, 30);
    EXPECT_EQ(r.at(1).startY, 40);
    EXPECT_EQ(r.at(1).box, (Box16{0, 0, 30, 40}));
}

TEST_F(ReaderDrawing, FillCodesFollowTheBrush) {
    struct Case {
        std::vector<uint16_t> brush;
        uint8_t fill;
        uint32_t color;
    } cases[] = {
        {{2, 0x00FF, 0, 3}, FILL_HATCHED | 3, 0x000000FF},
        {{0, 0x1234, 0x0056, 0}, FILL_SOLID, 0x00561234},
        {{1, 0, 0, 0}, FILL_HOLLOW, 0},
        // A pattern brush record cannot carry its bitmap: it fills white.
        {{3, 0, 0, 0}, FILL_SOLID, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        ShapeLoad r = Load(
            {{META_CREATE_BRUSH_INDIRECT, c.brush}, {META_SELECT_OBJECT, {0}}, {META_POLYGON, {3, 0, 0, 10, 0, 5, 8}}});
        ASSERT_EQ(r.status, STATUS_OK);
        EXPECT_EQ(r.at(0).fillStyle, c.fill) << c.brush[0];
        EXPECT_EQ(r.at(0).fillColor, c.color) << c.brush[0];
    }
}

TEST_F(ReaderDrawing, PolylineAndPolygonKeepTheirPointsAndBox) {
    ShapeLoad r = Load({{META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0, 0}},
                        {META_SELECT_OBJECT, {0}},
                        {META_POLYLINE, {3, 5, -4, 10, 7, 0, 2}},
                        {META_POLYGON, {0}},
                        {META_POLYGON, {3, 0, 0, 10, 0, 5, 8}}});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_POLYLINE, KIND_POLYGON}));
    EXPECT_EQ(r.at(0).points, (std::vector<Point16>{{5, -4}, {10, 7}, {0, 2}}));
    EXPECT_EQ(r.at(0).box, (Box16{0, -4, 10, 7}));
    EXPECT_EQ(r.at(0).fillStyle, FILL_HOLLOW);
    EXPECT_EQ(r.at(1).fillStyle, FILL_SOLID);
    EXPECT_EQ(r.at(1).box, (Box16{0, 0, 10, 8}));
}

TEST_F(ReaderDrawing, PolyPolygonGroupsItsPolygonsInAlternateMode) {
    const TestRecord polyPolygon{META_POLY_POLYGON, {3, 3, 0, 4, 0, 0, 4, 0, 4, 4, 1, 1, 2, 1, 2, 2, 1, 2}};
    ShapeLoad alternate = Load({{META_SET_POLY_FILL_MODE, {1}}, polyPolygon});
    ASSERT_EQ(alternate.status, STATUS_OK);
    EXPECT_EQ(alternate.kinds(), (std::vector<int>{33, KIND_POLYGON, KIND_POLYGON, 34}));
    EXPECT_EQ(alternate.at(1).pointCount(), 3u);
    EXPECT_EQ(alternate.at(2).pointCount(), 4u);
    EXPECT_EQ(alternate.at(2).box, (Box16{1, 1, 2, 2}));

    ShapeLoad winding = Load({{META_SET_POLY_FILL_MODE, {2}}, polyPolygon});
    EXPECT_EQ(winding.kinds(), (std::vector<int>{KIND_POLYGON, KIND_POLYGON}));

    // A device context starts in alternate mode, and a RestoreDC puts back
    // the mode saved.
    ShapeLoad unset = Load({polyPolygon,
                            {META_SAVE_DC, {}},
                            {META_SET_POLY_FILL_MODE, {2}},
                            {META_RESTORE_DC, {0xFFFF}},
                            polyPolygon});
    EXPECT_EQ(unset.kinds(), (std::vector<int>{33, KIND_POLYGON, KIND_POLYGON, 34, 33, KIND_POLYGON, KIND_POLYGON, 34}));
}

TEST_F(ReaderDrawing, PolyPolygonTakesAnyNumberOfPolygons) {
    std::vector<uint16_t> words = {150};
    for (int i = 0; i < 150; ++i) words.push_back(1);
    for (int i = 0; i < 150; ++i) words.insert(words.end(), {static_cast<uint16_t>(i), 0});
    ShapeLoad r = Load({{META_SET_POLY_FILL_MODE, {2}}, {META_POLY_POLYGON, words}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.objects().size(), 150u);
    EXPECT_EQ(r.at(149).points.at(0).x, 149);
}

TEST_F(ReaderDrawing, PatternBrushGivesEachFigureItsOwnPattern) {
    // CreatePatternBrush: a 14-byte bitmap head, then the 8 x 8 bits.
    std::vector<uint16_t> words(7, 0);
    for (int i = 0; i < 16; ++i) words.push_back(0xAA55);
    ShapeLoad r = Load({{META_CREATE_PATTERN_BRUSH, words},
                        {META_SELECT_OBJECT, {0}},
                        {META_SET_TEXT_COLOR, {0x00FF, 0}},
                        {META_SET_BK_MODE, {2}},
                        {META_RECTANGLE, {20, 30, 10, 0}},
                        {META_ELLIPSE, {20, 30, 10, 0}}});
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& rectangle = r.at(0);
    EXPECT_EQ(rectangle.fillStyle, FILL_PATTERN);
    EXPECT_EQ(rectangle.fillColor, 0x000000FFu);
    EXPECT_EQ(rectangle.bkMode, 2);
    ASSERT_EQ(rectangle.pattern.size(), 40u + 8u + 32u);
    EXPECT_EQ(rectangle.pattern[48], 0x55);  // the record's bits
    EXPECT_EQ(r.at(1).pattern, rectangle.pattern);
    EXPECT_NE(r.at(1).pattern.data(), rectangle.pattern.data());
}

// A DIB pattern keeps its own colour table at every depth; only a
// monochrome device bitmap takes the text and background colours.
TEST_F(ReaderDrawing, PatternBrushColoursAreTheDibsOwnOrTheTextAndBackgroundColours) {
    std::vector<uint8_t> mono = PackedDib(8, 8, 1), colour = PackedDib(8, 8, 4);
    ShapeLoad r = Load({{META_SET_TEXT_COLOR, {0x3322, 0x0011}},
                        {META_SET_BK_COLOR, {0x6655, 0x0044}},
                        {META_DIB_CREATE_PATTERN_BRUSH, WithDib({5, 0}, mono)},
                        {META_DIB_CREATE_PATTERN_BRUSH, WithDib({5, 0}, colour)},
                        {META_CREATE_PATTERN_BRUSH, std::vector<uint16_t>(7 + 16, 0x0F0F)},
                        {META_SELECT_OBJECT, {0}},
                        {META_RECTANGLE, {20, 30, 10, 0}},
                        {META_SELECT_OBJECT, {1}},
                        {META_RECTANGLE, {20, 30, 10, 0}},
                        {META_SELECT_OBJECT, {2}},
                        {META_RECTANGLE, {20, 30, 10, 0}}});
    ASSERT_EQ(r.status, STATUS_OK);
    auto firstTwo = [](const std::vector<uint8_t>& pattern) {
        return std::vector<uint8_t>(pattern.begin() + 40, pattern.begin() + 48);
    };
    ASSERT_EQ(r.at(0).pattern.size(), mono.size());
    EXPECT_EQ(firstTwo(r.at(0).pattern), (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 1, 0}));
    ASSERT_EQ(r.at(1).pattern.size(), colour.size());
    // The whole table and the bits as in the record (the header gains its image size).
    EXPECT_TRUE(std::equal(colour.begin() + 40, colour.end(), r.at(1).pattern.begin() + 40));
    EXPECT_EQ(firstTwo(r.at(2).pattern), (std::vector<uint8_t>{0x11, 0x33, 0x22, 0, 0x44, 0x66, 0x55, 0}));
}

TEST_F(ReaderDrawing, TextOutBoxRunsOverItsCharacters) {
    std::vector<uint8_t> font(18, 0);
    font[0] = 16;    // height 16
    font[2] = 0xF8;  // width -8
    font[3] = 0xFF;
    std::vector<TestRecord> records = {{META_CREATE_FONT_INDIRECT, Words(font)},
                                       {META_SELECT_OBJECT, {0}},
                                       {META_SET_TEXT_CHAR_EXTRA, {3}},
                                       {META_TEXT_OUT, {5, 'H' | 'e' << 8, 'l' | 'l' << 8, 'o', 200, 100}},
                                       {META_TEXT_OUT, {0, 200, 100}}};
    ShapeLoad r = Load(records);
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.objects().size(), 1u);  // no text, no Label
    const ShapeObject& label = r.at(0);
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(label.box, (Box16{100, 200, 140, 216}));
    EXPECT_EQ(label.originX, 100);
    EXPECT_EQ(label.originY, 200);
    EXPECT_EQ(label.charExtra, 3);
    EXPECT_EQ(label.faceName, "");
}

TEST_F(ReaderDrawing, UpdatePositionPlacesTextAtTheCurrentPosition) {
    ShapeLoad r = Load({{META_MOVE_TO, {7, 5}}, {META_SET_TEXT_ALIGN, {1}}, {META_TEXT_OUT, {1, 'A', 200, 100}}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).originX, 5);
    EXPECT_EQ(r.at(0).originY, 7);
}

TEST_F(ReaderDrawing, ExtTextOutWidthsGiveTheBoxAndTheSpacing) {
    std::vector<uint8_t> font(18, 0);
    font[0] = 0xF4;  // height -12
    font[1] = 0xFF;
    // y, x, count, options, characters, widths.
    ShapeLoad r = Load({{META_CREATE_FONT_INDIRECT, Words(font)},
                        {META_SELECT_OBJECT, {0}},
                        {META_EXT_TEXT_OUT, {20, 10, 3, 0, 'a' | 'b' << 8, 'c', 7, 8, 9}},
                        {META_EXT_TEXT_OUT, {20, 10, 0, 0, 0}},
                        // Opaquing: the rectangle is read; other option bits carry none.
                        {META_EXT_TEXT_OUT, {20, 10, 1, 2, 1, 2, 3, 4, 'x'}},
                        {META_EXT_TEXT_OUT, {20, 10, 1, 0x10, 'x'}}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).box, (Box16{10, 20, 34, 32}));
    EXPECT_EQ(r.at(0).charExtra, 8);
    EXPECT_EQ(r.at(0).text, "abc");
    EXPECT_EQ(r.at(1).charExtra, 0);  // no characters: no spacing to average
    EXPECT_EQ(r.at(1).text, "");
    EXPECT_EQ(r.at(2).box, (Box16{1, 2, 3, 4}));
    EXPECT_EQ(r.at(2).originX, 10);
    EXPECT_EQ(r.at(3).text, "x");
    EXPECT_EQ(r.at(3).box, (Box16{10, 20, 10, 32}));
}

TEST_F(ReaderDrawing, DrawTextStandsInItsRectangle) {
    ShapeLoad r = Load({{META_DRAW_TEXT, {0, 2, 5, 6, 50, 60, 'o' | 'k' << 8}}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).text, "ok");
    EXPECT_EQ(r.at(0).box, (Box16{5, 6, 50, 60}));
    EXPECT_EQ(r.at(0).originX, 5);
    EXPECT_EQ(r.at(0).originY, 6);
}

TEST_F(ReaderDrawing, TextBeforeAnyFontTakesTheDefaultFont) {
    ShapeLoad plain = Load({{META_TEXT_OUT, {1, 'A', 0, 0}}});
    ASSERT_EQ(plain.status, STATUS_OK);
    EXPECT_EQ(plain.at(0).faceName, "");
    EXPECT_EQ(plain.at(0).charHeight, 16);

    ShapeLoad placed = LoadShapeBytes(
        dir_, WmfBuilder().Placeable(0, 0, 100, 100, 1440).Record(META_TEXT_OUT, {1, 'A', 0, 0}).Finish());
    ASSERT_EQ(placed.status, STATUS_OK);
    EXPECT_EQ(placed.at(0).charHeight, 240);  // 12 points at 1440 units per inch
}

TEST_F(ReaderDrawing, OnlyCommentEscapesMakeComments) {
    ShapeLoad r =
        Load({{META_ESCAPE, {15, 6, 'a' | 'b' << 8, 'c' | 'd' << 8, 'e' | 'f' << 8}}, {META_ESCAPE, {4, 2, 0}}});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), std::vector<int>{KIND_COMMENT});
    EXPECT_EQ(r.at(0).penColor, 6u);
    EXPECT_EQ(std::string(r.at(0).comment.begin(), r.at(0).comment.end()), "abcdef");
}

TEST_F(ReaderDrawing, CoordinatesAreMappedFromTheSecondWindowExtentOn) {
    ShapeLoad r = Load({{META_SET_WINDOW_ORG, {0, 0}},
                        {META_SET_WINDOW_EXT, {1000, 1000}},
                        {META_RECTANGLE, {200, 200, 100, 100}},
                        {META_SET_WINDOW_EXT, {100, 100}},
                        {META_RECTANGLE, {20, 20, 10, 10}},
                        {META_SET_WINDOW_EXT, {0, 100}},  // a zero extent leaves its axis as read
                        {META_RECTANGLE, {20, 20, 10, 10}}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).box, (Box16{100, 100, 200, 200}));
    EXPECT_EQ(r.at(1).box, (Box16{100, 100, 200, 200}));
    EXPECT_EQ(r.at(2).box, (Box16{100, 10, 200, 20}));
}

}  // namespace
}  // namespace kvr::testing
