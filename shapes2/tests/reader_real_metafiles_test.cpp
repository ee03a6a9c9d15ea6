// What metafiles written by real programs need of the second-version reader,
// read through the shared reader pieces: bitmapless blits, drawing records
// that do not fit, RestoreDC's argument, palette-index colours, text at its
// reference point and the current position, and the frame of a metafile
// without window records.
#include <gtest/gtest.h>

#include "kvr/metafile/record_functions.h"
#include "kvr/shapes2/transforms.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

using shapes2::gFrame;
using shapes2::gMirrorBox;

class RealMetafiles : public ::testing::Test {
protected:
    ShapeLoad Load(const std::vector<TestRecord>& records) { return LoadShapeBytes(dir_, Metafile(records)); }
    ScratchDir dir_;
};

const TestRecord kRedBrush = {META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0, 0}};
const TestRecord kRectangle = {META_RECTANGLE, {20, 30, 10, 0}};

TEST_F(RealMetafiles, DibBlitsWithoutABitmapFillTheirDestinationAsPatBlt) {
    // Raster operation, then what lies between it and the destination (none
    // for PatBlt; ySrc, xSrc and a reserved word for BitBlt; with the source
    // size for StretchBlt), then height, width, y, x.
    const TestRecord blits[] = {
        {META_PAT_BLT, {0x0021, 0x00F0, 6, 5, 20, 10}},
        {META_DIB_BIT_BLT, {0x0021, 0x00F0, 0, 0, 0, 6, 5, 20, 10}},
        {META_DIB_STRETCH_BLT, {0x0021, 0x00F0, 0, 0, 0, 0, 0, 6, 5, 20, 10}},
    };
    for (const TestRecord& blit : blits) {
        ShapeLoad r = Load({kRedBrush, {META_SELECT_OBJECT, {0}}, blit});
        ASSERT_EQ(r.status, STATUS_OK) << blit.function;
        ASSERT_EQ(r.kinds(), std::vector<int>{KIND_RECTANGLE}) << blit.function;
        const ShapeObject& block = r.at(0);
        EXPECT_EQ(block.penStyle, PEN_NONE);
        EXPECT_EQ(block.fillStyle, FILL_SOLID);
        EXPECT_EQ(block.fillColor, 0x000000FFu);
        EXPECT_EQ(block.corners, (Box16{10, 20, 16, 27})) << blit.function;
    }
}

TEST_F(RealMetafiles, DrawingRecordsThatDoNotFitAreLeftOutAndReadingGoesOn) {
    std::vector<uint8_t> shortDib = PackedDib(9, 9, 8);
    shortDib.resize(shortDib.size() - 10);
    struct Case {
        const char* name;
        TestRecord record;
    } cases[] = {
        // 65,027 characters claimed in a record of 12 words.
        {"ExtTextOut count", {META_EXT_TEXT_OUT, {0, 0, 65027, 0, 'a', 0, 0, 0, 0}}},
        {"TextOut count", {META_TEXT_OUT, {40, 'a'}}},
        {"TextOut without its point", {META_TEXT_OUT, {1, 'a'}}},
        {"DrawText count", {META_DRAW_TEXT, {0, 90, 0, 0, 10, 10, 'a'}}},
        {"Polyline count", {META_POLYLINE, {9, 1, 2}}},
        {"Polygon count", {META_POLYGON, {0xFFFF, 1, 2}}},
        {"PolyPolygon points", {META_POLY_POLYGON, {2, 3, 0xFFFF, 0, 0}}},
        {"StretchDIBits rows", {META_STRETCH_DIB, WithDib({0x20, 0xCC, 0, 9, 9, 0, 0, 9, 9, 0, 0}, shortDib)}},
        {"StretchDIBits head", {META_STRETCH_DIB, {0x20, 0xCC, 0}}},
    };
    for (const Case& c : cases) {
        ShapeLoad r = Load({c.record, kRectangle});
        EXPECT_EQ(r.status, STATUS_OK) << c.name;
        // Nothing of the record is left behind.
        EXPECT_EQ(r.kinds(), std::vector<int>{KIND_RECTANGLE}) << c.name;
    }
}

TEST_F(RealMetafiles, StateRecordsThatDoNotFitStillFailTheLoad) {
    const TestRecord records[] = {
        {META_CREATE_PEN_INDIRECT, {0, 1}}, {META_CREATE_FONT_INDIRECT, {12}}, {META_CREATE_PALETTE, {0x300, 1000, 0}},
        {META_SET_TEXT_COLOR, {0x00FF}},    {META_SELECT_OBJECT, {}},
    };
    for (const TestRecord& record : records) {
        EXPECT_EQ(Load({record, kRectangle}).status, STATUS_BAD_FORMAT) << record.function;
    }
}

TEST_F(RealMetafiles, RestoreDcTakesTheStateItsArgumentNames) {
    // Two saved states, each with its clip and background colour; the
    // current state has a third.
    auto load = [&](int16_t argument) {
        return Load({{META_SET_WINDOW_ORG, {0, 0}},
                     {META_SET_WINDOW_EXT, {100, 100}},
                     {META_SET_BK_COLOR, {0x1111, 0}},
                     {META_SAVE_DC, {}},
                     {META_INTERSECT_CLIP_RECT, {50, 50, 10, 10}},
                     {META_SET_BK_COLOR, {0x2222, 0}},
                     {META_SAVE_DC, {}},
                     {META_INTERSECT_CLIP_RECT, {30, 30, 20, 20}},
                     {META_SET_BK_COLOR, {0x3333, 0}},
                     {META_RESTORE_DC, {static_cast<uint16_t>(argument)}},
                     kRectangle,
                     {META_RESTORE_DC, {0xFFFF}},
                     kRectangle});
    };
    struct Case {
        int16_t argument;
        std::vector<int> kinds;
        Box16 restoredClip;  // the last Clip before the first rectangle
        uint32_t bkColor;    // of the first rectangle
        uint32_t bkColorAfterLast;
    } cases[] = {
        {-1,
         {KIND_CLIP, KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_CLIP, KIND_RECTANGLE},
         {10, 10, 50, 50},
         0x2222,
         0x1111},
        {2,
         {KIND_CLIP, KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_CLIP, KIND_RECTANGLE},
         {10, 10, 50, 50},
         0x2222,
         0x1111},
        // The first state saved, from the top or from the bottom: the stack
        // is empty after it, so the last RestoreDC restores nothing.
        {-2, {KIND_CLIP, KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_RECTANGLE}, {0, 0, 100, 100}, 0x1111, 0x1111},
        {1, {KIND_CLIP, KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_RECTANGLE}, {0, 0, 100, 100}, 0x1111, 0x1111},
        // No such state: nothing restored, the stack as it was.
        {-3, {KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_CLIP, KIND_RECTANGLE}, {20, 20, 30, 30}, 0x3333, 0x2222},
        {3, {KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_CLIP, KIND_RECTANGLE}, {20, 20, 30, 30}, 0x3333, 0x2222},
        {0, {KIND_CLIP, KIND_CLIP, KIND_RECTANGLE, KIND_CLIP, KIND_RECTANGLE}, {20, 20, 30, 30}, 0x3333, 0x2222},
    };
    for (const Case& c : cases) {
        ShapeLoad r = load(c.argument);
        ASSERT_EQ(r.status, STATUS_OK) << c.argument;
        ASSERT_EQ(r.kinds(), c.kinds) << c.argument;
        const std::vector<const ShapeObject*> objects = r.objects();
        size_t first = 0;
        while (objects[first]->kind != KIND_RECTANGLE) ++first;
        EXPECT_EQ(objects[first - 1]->box, c.restoredClip) << c.argument;
        EXPECT_EQ(objects[first]->bkColor, c.bkColor) << c.argument;
        EXPECT_EQ(objects.back()->bkColor, c.bkColorAfterLast) << c.argument;
    }
}

TEST_F(RealMetafiles, PaletteIndexColoursTakeTheSelectedPalettesEntry) {
    // A palette of entries 0x11 0x22 0x33 and 0x44 0x55 0x66 (red, green,
    // blue, flags), selected or not, then colours given as its indexes.
    auto load = [&](bool selectPalette) {
        std::vector<TestRecord> records = {{META_CREATE_PALETTE, {0x300, 2, 0x2211, 0x0033, 0x5544, 0x0066}}};
        if (selectPalette) records.push_back({META_SELECT_PALETTE, {0}});
        records.insert(records.end(), {
                                          {META_CREATE_PEN_INDIRECT, {0, 1, 0, 0x0001, 0x0100}},  // index 1
                                          {META_CREATE_BRUSH_INDIRECT, {0, 0x0000, 0x0100, 0}},   // index 0
                                          {META_SELECT_OBJECT, {1}},
                                          {META_SELECT_OBJECT, {2}},
                                          {META_SET_TEXT_COLOR, {0x0001, 0x0100}},
                                          {META_SET_BK_COLOR, {0x0000, 0x0100}},
                                          kRectangle,
                                          {META_TEXT_OUT, {1, 'a', 0, 0}},
                                      });
        return Load(records);
    };
    ShapeLoad r = load(true);
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).penColor, 0x00665544u);
    EXPECT_EQ(r.at(0).fillColor, 0x00332211u);
    EXPECT_EQ(r.at(0).bkColor, 0x00332211u);
    EXPECT_EQ(r.at(1).penColor, 0x00665544u);  // a Label's colour is the text colour

    // With the palette never selected the indexes name no entry: black.
    ShapeLoad none = load(false);
    ASSERT_EQ(none.status, STATUS_OK);
    EXPECT_EQ(none.at(0).penColor, 0u);
    EXPECT_EQ(none.at(0).fillColor, 0u);
    EXPECT_EQ(none.at(0).bkColor, 0u);
    EXPECT_EQ(none.at(1).penColor, 0u);
}

TEST_F(RealMetafiles, TextStandsAtItsPointOrTheCurrentPosition) {
    // ExtTextOut: y, x, count, options (4: clipped), rectangle, characters,
    // widths. The rectangle does not place the string; the widths place its
    // characters.
    const TestRecord clipped = {META_EXT_TEXT_OUT, {40, 30, 2, 4, 100, 100, 200, 200, 'a' | 'b' << 8, 5, 7}};
    ShapeLoad atPoint = Load({clipped});
    ASSERT_EQ(atPoint.status, STATUS_OK);
    ASSERT_EQ(atPoint.kinds(), (std::vector<int>{KIND_LABEL, KIND_LABEL}));
    EXPECT_EQ(atPoint.at(0).originX, 30);
    EXPECT_EQ(atPoint.at(0).originY, 40);
    EXPECT_EQ(atPoint.at(0).text, "a");
    EXPECT_EQ(atPoint.at(1).originX, 35);
    EXPECT_EQ(atPoint.at(1).originY, 40);
    EXPECT_EQ(atPoint.at(1).text, "b");
    // A string without widths stays whole, its box the rectangle.
    ShapeLoad whole = Load({{META_EXT_TEXT_OUT, {40, 30, 2, 4, 100, 100, 200, 200, 'a' | 'b' << 8}}});
    ASSERT_EQ(whole.status, STATUS_OK);
    EXPECT_EQ(whole.at(0).box, (Box16{100, 100, 200, 200}));

    // With the update flag every string stands at the current position and
    // moves it on: by its widths, else by its characters at the default
    // font's average width (8).
    ShapeLoad moving = Load({{META_SET_TEXT_ALIGN, {1}},
                             {META_MOVE_TO, {20, 10}},
                             {META_TEXT_OUT, {2, 'a' | 'b' << 8, 0, 0}},
                             clipped,
                             {META_TEXT_OUT, {1, 'c', 0, 0}}});
    ASSERT_EQ(moving.status, STATUS_OK);
    ASSERT_EQ(moving.kinds(), (std::vector<int>{KIND_LABEL, KIND_LABEL, KIND_LABEL, KIND_LABEL}));
    EXPECT_EQ(moving.at(0).originX, 10);
    EXPECT_EQ(moving.at(0).originY, 20);
    EXPECT_EQ(moving.at(1).originX, 26);
    EXPECT_EQ(moving.at(1).originY, 20);
    EXPECT_EQ(moving.at(2).originX, 31);
    EXPECT_EQ(moving.at(3).originX, 38);
}

TEST_F(RealMetafiles, WithoutWindowRecordsTheFrameIsThePlaceableBoxElseTheDrawing) {
    ShapeLoad placed = LoadShapeBytes(
        dir_, WmfBuilder().Placeable(-10, -20, 500, 400, 1440).Record(META_RECTANGLE, {20, 30, 10, 0}).Finish());
    ASSERT_EQ(placed.status, STATUS_OK);
    EXPECT_EQ(gFrame, (FrameBox{-10, -20, 500, 400}));
    EXPECT_EQ(gMirrorBox.maxX, 500);

    ShapeLoad drawn = Load({kRectangle, {META_MOVE_TO, {-5, 40}}, {META_LINE_TO, {15, 60}}});
    ASSERT_EQ(drawn.status, STATUS_OK);
    EXPECT_EQ(gFrame, (FrameBox{0, -5, 60, 20}));
    EXPECT_EQ(gMirrorBox.minY, -5);
    EXPECT_EQ(gMirrorBox.maxX, 60);

    // Clips and comments draw nothing; a window extent sets the frame itself.
    ShapeLoad clipped = Load({{META_INTERSECT_CLIP_RECT, {900, 900, 0, 0}}, kRectangle});
    ASSERT_EQ(clipped.status, STATUS_OK);
    EXPECT_EQ(gFrame, (FrameBox{0, 10, 30, 20}));
    ASSERT_EQ(Load({{META_SET_WINDOW_EXT, {100, 200}}, kRectangle}).status, STATUS_OK);
    EXPECT_EQ(gFrame, (FrameBox{0, 0, 200, 100}));
}

}  // namespace
}  // namespace kvr::testing
