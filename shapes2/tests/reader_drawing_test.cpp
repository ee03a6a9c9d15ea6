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

TEST_F(ReaderDrawing, PolyPolygonIsOneSeamedFillThenItsRingsOutlines) {
    // A square of side 10 and one inside it running the same way, with an
    // empty polygon between them; a black pen and a red brush.
    const std::vector<TestRecord> penAndBrush = {{META_CREATE_PEN_INDIRECT, {0, 1, 0, 0, 0}},
                                                 {META_SELECT_OBJECT, {0}},
                                                 {META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0, 0}},
                                                 {META_SELECT_OBJECT, {1}}};
    const TestRecord polyPolygon{META_POLY_POLYGON,
                                 {3, 4, 0, 4, 0, 0, 10, 0, 10, 10, 0, 10, 2, 2, 8, 2, 8, 8, 2, 8}};
    const std::vector<Point16> outer{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Point16> inner{{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    struct Case {
        int fillMode;
        // The seamed fill: the outer ring, the seam, the inner ring and back.
        std::vector<Point16> fill;
    } cases[] = {
        // Alternate: the hole runs against its square.
        {1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {2, 8}, {8, 8}, {8, 2}, {2, 2}, {2, 8}}},
        // Winding: the rings keep their direction.
        {2, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<TestRecord> records = penAndBrush;
        records.push_back({META_SET_POLY_FILL_MODE, {static_cast<uint16_t>(c.fillMode)}});
        records.push_back(polyPolygon);
        ShapeLoad r = Load(records);
        ASSERT_EQ(r.status, STATUS_OK);
        ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_POLYGON, KIND_POLYGON, KIND_POLYGON})) << c.fillMode;
        EXPECT_EQ(r.at(0).points, c.fill) << c.fillMode;
        EXPECT_EQ(r.at(0).penStyle, PEN_NONE);
        EXPECT_EQ(r.at(0).fillStyle, FILL_SOLID);
        EXPECT_EQ(r.at(0).fillColor, 0x0000FFu);
        EXPECT_EQ(r.at(0).box, (Box16{0, 0, 10, 10}));
        // The outlines as read, drawn by the pen and not filled.
        EXPECT_EQ(r.at(1).points, outer);
        EXPECT_EQ(r.at(2).points, inner);
        EXPECT_EQ(r.at(2).box, (Box16{2, 2, 8, 8}));
        for (int i : {1, 2}) {
            EXPECT_EQ(r.at(i).fillStyle, FILL_HOLLOW);
            EXPECT_NE(r.at(i).penStyle, PEN_NONE);
        }
    }

    // Under a null pen no outline follows; under a hollow brush, or for one
    // ring, the polygons stay as they are. (Before any selection the DC
    // holds the stock black pen and white brush, which draw and fill.)
    const TestRecord selectFirst{META_SELECT_OBJECT, {0}};
    const TestRecord nullPen{META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0}};
    const TestRecord hollowBrush{META_CREATE_BRUSH_INDIRECT, {1, 0, 0, 0}};
    ShapeLoad noPen = Load({nullPen, selectFirst, penAndBrush[2], penAndBrush[3], polyPolygon});
    EXPECT_EQ(noPen.kinds(), (std::vector<int>{KIND_POLYGON}));
    ShapeLoad hollow = Load({penAndBrush[0], penAndBrush[1], hollowBrush, penAndBrush[3], polyPolygon});
    EXPECT_EQ(hollow.kinds(), (std::vector<int>{KIND_POLYGON, KIND_POLYGON}));
    ShapeLoad one = Load({penAndBrush[2], selectFirst, {META_POLY_POLYGON, {1, 3, 0, 0, 4, 0, 4, 4}}});
    ASSERT_EQ(one.kinds(), (std::vector<int>{KIND_POLYGON}));
    EXPECT_EQ(one.at(0).points, (std::vector<Point16>{{0, 0}, {4, 0}, {4, 4}}));

    // A device context starts in alternate mode, and a RestoreDC puts back
    // the mode saved.
    std::vector<TestRecord> records = penAndBrush;
    records.insert(records.end(), {polyPolygon,
                                   {META_SAVE_DC, {}},
                                   {META_SET_POLY_FILL_MODE, {2}},
                                   {META_RESTORE_DC, {0xFFFF}},
                                   polyPolygon});
    ShapeLoad unset = Load(records);
    ASSERT_EQ(unset.kinds().size(), 6u);
    EXPECT_EQ(unset.at(0).points, cases[0].fill);
    EXPECT_EQ(unset.at(3).points, cases[0].fill);
}

TEST_F(ReaderDrawing, PolyPolygonTakesAnyNumberOfPolygons) {
    std::vector<uint16_t> words = {150};
    for (int i = 0; i < 150; ++i) words.push_back(1);
    for (int i = 0; i < 150; ++i) words.insert(words.end(), {static_cast<uint16_t>(i), 0});
    // A hollow brush, so that the rings stay polygons of their own.
    ShapeLoad r = Load({{META_CREATE_BRUSH_INDIRECT, {1, 0, 0, 0}},
                        {META_SELECT_OBJECT, {0}},
                        {META_SET_POLY_FILL_MODE, {2}},
                        {META_POLY_POLYGON, words}});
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

TEST_F(ReaderDrawing, ExtTextOutWidthsPlaceItsCharacters) {
    std::vector<uint8_t> font(18, 0);
    font[0] = 0xF4;  // height -12
    font[1] = 0xFF;
    // y, x, count, options, characters, widths.
    ShapeLoad r = Load({{META_CREATE_FONT_INDIRECT, Words(font)},
                        {META_SELECT_OBJECT, {0}},
                        {META_EXT_TEXT_OUT, {20, 10, 3, 0, 'a' | 'b' << 8, 'c', 7, 8, 9}},
                        // No characters: nothing drawn.
                        {META_EXT_TEXT_OUT, {20, 10, 0, 0, 0}},
                        // Clipping: the rectangle is read; other option bits carry none.
                        {META_EXT_TEXT_OUT, {20, 10, 1, 4, 1, 2, 3, 4, 'x'}},
                        {META_EXT_TEXT_OUT, {20, 10, 1, 0x10, 'x'}},
                        // A space draws nothing and makes no Label.
                        {META_EXT_TEXT_OUT, {20, 10, 3, 0, 'a' | ' ' << 8, 'b', 5, 5, 5}}});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), (std::vector<int>(7, KIND_LABEL)));
    // Each character where the widths before it put it, its box its width.
    EXPECT_EQ(r.at(0).text, "a");
    EXPECT_EQ(r.at(0).box, (Box16{10, 20, 17, 32}));
    EXPECT_EQ(r.at(1).text, "b");
    EXPECT_EQ(r.at(1).box, (Box16{17, 20, 25, 32}));
    EXPECT_EQ(r.at(1).originX, 17);
    EXPECT_EQ(r.at(2).text, "c");
    EXPECT_EQ(r.at(2).box, (Box16{25, 20, 34, 32}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.at(i).charExtra, 0);
    // One character with its width stays whole, its box the rectangle.
    EXPECT_EQ(r.at(3).box, (Box16{1, 2, 3, 4}));
    EXPECT_EQ(r.at(3).originX, 10);
    EXPECT_EQ(r.at(4).text, "x");
    EXPECT_EQ(r.at(4).box, (Box16{10, 20, 10, 32}));
    EXPECT_EQ(r.at(5).text, "a");
    EXPECT_EQ(r.at(6).text, "b");
    EXPECT_EQ(r.at(6).originX, 20);
}

TEST_F(ReaderDrawing, PlacedCharactersFollowTheAlignmentAndTheEscapement) {
    for (const PlacedTextCase& c : PlacedTextCases()) {
        ShapeLoad r = Load(c.Records());
        ASSERT_EQ(r.status, STATUS_OK) << c.what;
        ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_LABEL, KIND_LABEL})) << c.what;
        EXPECT_EQ((Point16{r.at(0).originX, r.at(0).originY}), (Point16{c.ax, c.ay})) << c.what;
        EXPECT_EQ((Point16{r.at(1).originX, r.at(1).originY}), (Point16{c.bx, c.by})) << c.what;
        for (int i : {0, 1}) {
            EXPECT_EQ(r.at(i).alignment & 3, 0) << c.what;  // each piece stands left of its point
            EXPECT_EQ(r.at(i).rotation, c.escapement) << c.what;
        }
    }
}

TEST_F(ReaderDrawing, OpaqueExtTextOutFillsItsRectangleFirst) {
    // The background colour red, the mode transparent: an opaque rectangle
    // is filled all the same, also without a string; a clipping one is not.
    ShapeLoad r = Load({{META_SET_BK_COLOR, {0x00FF, 0}},
                        {META_SET_BK_MODE, {1}},
                        {META_EXT_TEXT_OUT, {20, 10, 1, 2, 40, 30, 0, 0, 'x'}},
                        {META_EXT_TEXT_OUT, {0, 0, 0, 2, 100, 200, 300, 400}},
                        {META_EXT_TEXT_OUT, {0, 0, 1, 4, 5, 5, 9, 9, 'y'}}});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_RECTANGLE, KIND_LABEL, KIND_RECTANGLE, KIND_LABEL}));
    for (int i : {0, 2}) {
        EXPECT_EQ(r.at(i).penStyle, PEN_NONE);
        EXPECT_EQ(r.at(i).fillStyle, FILL_SOLID);
        EXPECT_EQ(r.at(i).fillColor, 0x0000FFu);
    }
    EXPECT_EQ(r.at(0).corners, (Box16{0, 0, 40, 30}));  // normalised
    EXPECT_EQ(r.at(2).corners, (Box16{100, 200, 300, 400}));
    EXPECT_EQ(r.at(3).text, "y");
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
