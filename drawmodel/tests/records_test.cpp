// the record table, the emitters, the object slots and the caches.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/fixtures.h"
#include "scenes.h"
#include "writer_fixture.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::WmfRecord;

std::vector<uint16_t> Functions(const std::vector<WmfRecord>& records) {
    std::vector<uint16_t> functions;
    for (const WmfRecord& r : records) functions.push_back(r.function);
    return functions;
}

// Row order is checked because no column is a key: BitBlt and CreatePatternBrush each stand under
// two functions, and 0x0142 stands under two names. Sizes count 16-bit words and include the three
// of the record header, so SaveDC without parameters is 3 and LineTo with two is 5.
TEST(MetaRecordTable, HoldsTheSixtyFiveDefinedRowsAndAnEndRow) {
    struct Row {
        const char* name;
        uint16_t function;
        uint16_t size;
    };
    const Row expected[] = {
        {"Arc", 0x0817, 11},
        {"Chord", 0x0830, 11},
        {"DeleteObject", 0x01F0, 4},
        {"Ellipse", 0x0418, 7},
        {"ExcludeClipRect", 0x0415, 0},
        {"FloodFill", 0x0419, 0},
        {"IntersectClipRect", 0x0416, 0},
        {"LineTo", 0x0213, 5},
        {"MoveTo", 0x0214, 5},
        {"OffsetClipRgn", 0x0220, 0},
        {"OffsetViewportOrg", 0x0211, 0},
        {"OffsetWindowOrg", 0x020F, 0},
        {"PatBlt", 0x061D, 0},
        {"Pie", 0x081A, 11},
        {"RealizePalette", 0x0035, 3},
        {"ResizePalette", 0x0139, 3},
        {"Rectangle", 0x041B, 7},
        {"RestoreDC", 0x0127, 4},
        {"RoundRect", 0x061C, 9},
        {"SaveDC", 0x001E, 3},
        {"ScaleViewportExt", 0x0412, 0},
        {"ScaleWindowExt", 0x0410, 0},
        {"SetBkColor", 0x0201, 5},
        {"SetBkMode", 0x0102, 4},
        {"SetMapMode", 0x0103, 0},
        {"SetMapperFlags", 0x0231, 0},
        {"SetPixel", 0x041F, 7},
        {"SetPolyFillMode", 0x0106, 4},
        {"SetRelAbs", 0x0105, 0},
        {"SetROP2", 0x0104, 4},
        {"SetStretchBltMode", 0x0107, 4},
        {"SetTextAlign", 0x012E, 4},
        {"SetTextCharExtra", 0x0108, 0},
        {"SetTextColor", 0x0209, 5},
        {"SetTextJustification", 0x020A, 0},
        {"SetViewportExt", 0x020E, 5},
        {"SetViewportOrg", 0x020D, 5},
        {"SetWindowExt", 0x020C, 5},
        {"SetWindowOrg", 0x020B, 5},
        {"AnimatePalette", 0x0436, 0},
        {"BitBlt", 0x0922, 0},
        {"BitBlt", 0x0940, 0},
        {"CreateBrushIndirect", 0x02FC, 7},
        {"CreateDIBPatternBrush", 0x0142, 0},
        {"CreateFontIndirect", 0x02FB, 28},
        {"CreatePatternBrush", 0x01F9, 43},
        {"CreatePatternBrush", 0x0142, 0},
        {"CreatePenIndirect", 0x02FA, 8},
        {"CreateRegion", 0x06FF, 3},
        {"DrawText", 0x062F, 9},
        {"Escape", 0x0626, 9},
        {"ExtTextOut", 0x0A32, 12},
        {"Polygon", 0x0324, 4},
        {"PolyPolygon", 0x0538, 0},
        {"Polyline", 0x0325, 4},
        {"SelectClipRegion", 0x012C, 0},
        {"SelectPalette", 0x0234, 4},
        {"SelectObject", 0x012D, 4},
        {"SetDIBitsToDevice", 0x0D33, 18},
        {"SetPaletteEntries", 0x0037, 0},
        {"StretchBlt", 0x0B23, 0},
        {"StretchDiBits", 0x0F43, 0},
        {"TextOut", 0x0521, 6},
        {"InvertRegion", 0x012A, 4},
        {"CreatePalette", 0x00F7, 0},
    };
    ASSERT_EQ(gMetaRecordTable.size(), 66u);
    for (size_t i = 0; i < 65; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(gMetaRecordTable[i].name, expected[i].name);
        EXPECT_EQ(gMetaRecordTable[i].function, expected[i].function);
        EXPECT_EQ(gMetaRecordTable[i].sizeWords, expected[i].size);
    }
    EXPECT_STREQ(gMetaRecordTable[65].name, "");
    EXPECT_EQ(gMetaRecordTable[65].function, 0);
    EXPECT_EQ(gMetaRecordTable[65].sizeWords, 0);
}

// A result of 0 has two causes that a caller cannot tell apart: a row whose size is 0, as for
// 0x0142, and a function with no row, as for 0x0999.
TEST(MetaRecordTable, LookupTakesTheFirstRowOfAFunction) {
    EXPECT_EQ(LookupRecordSize(0x0142), 0u);  // the CreateDIBPatternBrush row
    EXPECT_EQ(LookupRecordSize(0x0325), 4u);
    EXPECT_EQ(LookupRecordSize(0x0999), 0u);
    EXPECT_EQ(LookupRecordSize(0x02FB), 28u);
    EXPECT_EQ(LookupRecordSize(0x01F9), 43u);
    EXPECT_EQ(LookupRecordSize(0x0D33), 18u);
    EXPECT_EQ(LookupRecordSize(0x0000), 0u);  // the end row is not a row
}

// Parameters go out last first: EmitSetWindowExt(200, -100) stores -100 in word 0 and 200 in word
// 1. A 32-bit colour is kept whole, and the level -1 is stored as 0xFFFF.
TEST(Emitters, WriteSizeFunctionAndTheParametersInReverseOrder) {
    auto records = CaptureRecords([] {
        EXPECT_EQ(EmitSetWindowExt(200, -100), STATUS_OK);
        EXPECT_EQ(EmitSetWindowOrg(3, 4), STATUS_OK);
        EXPECT_EQ(EmitMoveTo(5, 6), STATUS_OK);
        EXPECT_EQ(EmitSetBkColor(0x00123456), STATUS_OK);
        EXPECT_EQ(EmitRestoreDC(-1), STATUS_OK);
        EXPECT_EQ(EmitSaveDC(), STATUS_OK);
    });
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].function, 0x020C);
    EXPECT_EQ(records[0].sizeWords, 5u);
    EXPECT_EQ(records[0].S16(0), -100);
    EXPECT_EQ(records[0].S16(1), 200);
    EXPECT_EQ(records[1].S16(0), 4);
    EXPECT_EQ(records[1].S16(1), 3);
    EXPECT_EQ(records[2].function, 0x0214);
    EXPECT_EQ(records[2].S16(0), 6);
    EXPECT_EQ(records[3].U32(0), 0x00123456u);
    EXPECT_EQ(records[4].U16(0), 0xFFFF);
    EXPECT_EQ(records[5].sizeWords, 3u);
    EXPECT_TRUE(records[5].params.empty());
}

TEST(Emitters, RaiseTheLargestRecordSize) {
    // The maximum is global and other tests raise it too, so it is cleared first. The 3-word
    // SaveDC written after the 28-word font record must not lower it.
    gMaxRecordWords = 0;
    CaptureBytes([] { EmitSelectObject(1); });
    EXPECT_EQ(gMaxRecordWords, 4u);
    CaptureBytes([] {
        LogFont font;
        EmitCreateFontIndirect(font, 2);
        EmitSaveDC();
    });
    EXPECT_EQ(gMaxRecordWords, 28u);
}

// The emitters know what a reader's DC holds: a SaveDC keeps it, a
// RestoreDC goes back to the state its level names, and one the saved
// states do not reach restores nothing. What was undone is written again
// by RewriteWantedAttributes, and the pen and brush caches make their
// objects again.
TEST(Emitters, SavedStatesTellWhatTheDcHolds) {
    auto records = CaptureRecords([] {
        // The tracked state is global, so it is emptied first. The SaveDC below then stores a DC
        // with no object selected, which is what the later RestoreDC brings back.
        ResetDcTracking();
        EmitSaveDC();  // a prolog's, before its objects
        EmitSelectObject(SLOT_ALTERNATE);
        EmitSelectObject(SLOT_BRUSH);
        EmitSetBkMode(1);
        EmitSetROP2(13);
        // SLOT_PEN itself was not selected: the object in the alternate slot counts as the pen.
        EXPECT_TRUE(SlotObjectSelected(SLOT_PEN));
        EXPECT_TRUE(SlotObjectSelected(SLOT_BRUSH));
        EXPECT_FALSE(SlotObjectSelected(SLOT_FONT));
        // A balanced pair (a bitmap's) changes nothing the DC holds.
        EmitSaveDC();
        EmitSelectObject(SLOT_FONT);
        EmitRestoreDC(-1);
        EXPECT_TRUE(SlotObjectSelected(SLOT_PEN));
        EXPECT_FALSE(SlotObjectSelected(SLOT_FONT));
        EXPECT_EQ(gDcHeld.attributes.bkMode, 1);
        EXPECT_EQ(RewriteWantedAttributes(), STATUS_OK);  // nothing to write
        // Back to the prolog's SaveDC: nothing it made is held any more.
        EmitSetROP2(7);
        EmitRestoreDC(-1);
        EXPECT_FALSE(SlotObjectSelected(SLOT_PEN));
        EXPECT_FALSE(SlotObjectSelected(SLOT_BRUSH));
        // The restore undid both modes in the DC, but the wanted values outlive it, so they are
        // written again, with the latest ROP2, 7, and not 13. The second call then finds no
        // difference between wanted and held.
        EXPECT_EQ(RewriteWantedAttributes(), STATUS_OK);  // SetBkMode 1, SetROP2 7
        EXPECT_EQ(RewriteWantedAttributes(), STATUS_OK);  // and then nothing
        EmitRestoreDC(-1);                                // nothing saved: the DC keeps what it holds
        EXPECT_EQ(gDcHeld.attributes.rop2, 7);
        EmitSaveDC();
        EmitSetBkMode(2);
        EmitSaveDC();
        // A positive level counts from the oldest saved state, a negative one from the newest.
        // Level 1 drops both saved states and brings back mode 1, so the RestoreDC(-1) after it
        // has nothing to return to and mode 1 stays.
        EmitRestoreDC(1);  // the first state saved
        EXPECT_EQ(gDcHeld.attributes.bkMode, 1);
        EmitRestoreDC(-1);  // and none is left
        EXPECT_EQ(gDcHeld.attributes.bkMode, 1);
    });
    std::vector<std::pair<uint16_t, uint16_t>> modes;
    for (const WmfRecord& r : records)
        if (r.function == META_SET_BK_MODE || r.function == META_SET_ROP2) modes.emplace_back(r.function, r.U16(0));
    const std::vector<std::pair<uint16_t, uint16_t>> expected = {
        {META_SET_BK_MODE, 1}, {META_SET_ROP2, 13}, {META_SET_ROP2, 7},
        {META_SET_BK_MODE, 1}, {META_SET_ROP2, 7},  {META_SET_BK_MODE, 2},
    };
    EXPECT_EQ(modes, expected);
}

TEST(Emitters, MapTheTextAlignment) {
    // Pairs of code and written value. The 4 is dropped, 1 becomes 6, and 2 and 8 pass through: 9
    // is 8 + 1 and gives 8 + 6 = 14, while 5 is 4 + 1 and gives 6. But 3 is not taken as 2 + 1 and
    // stays 3.
    const uint16_t codes[][2] = {{0, 0}, {4, 0}, {1, 6}, {5, 6}, {2, 2}, {6, 2}, {8, 8}, {9, 14}, {10, 10}, {3, 3}};
    for (auto [code, mapped] : codes) EXPECT_EQ(MapTextAlign(code), mapped) << code;
    auto records = CaptureRecords([] {
        EmitSetTextAlign(9);
        EmitSetTextAlign(3);
    });
    EXPECT_EQ(records[0].U16(0), 14);
    EXPECT_EQ(records[1].U16(0), 3);
}

// A colour whose top byte is 1 or 2 is written as 0. Each create is followed by the select of its
// slot, so the objects are records 0, 2 and 4. The colour begins at word 3 of a pen, after the
// style and two widths, and at word 1 of a brush, after the style.
TEST(Emitters, WriteAPaletteIndexColourAsZero) {
    auto records = CaptureRecords([] {
        EmitCreatePenIndirect(0, 1, 0, 0x01000005, 0);
        EmitCreateBrushIndirect(0, 0x02000007, 0, 1);
        EmitCreatePenIndirect(2, 3, 4, 0x00ABCDEF, 0);
    });
    ASSERT_EQ(Functions(records), (std::vector<uint16_t>{0x02FA, 0x012D, 0x02FC, 0x012D, 0x02FA, 0x012D}));
    EXPECT_EQ(records[0].sizeWords, 8u);
    EXPECT_EQ(records[0].U32(3), 0u);
    EXPECT_EQ(records[2].sizeWords, 7u);
    EXPECT_EQ(records[2].U32(1), 0u);
    EXPECT_EQ(records[4].U16(0), 2);
    EXPECT_EQ(records[4].U16(1), 3);
    EXPECT_EQ(records[4].U16(2), 4);
    EXPECT_EQ(records[4].U32(3), 0x00ABCDEFu);
}

TEST(Emitters, WriteTheFiftyByteFontBodyAndTheCharsetOverride) {
    LogFont font;
    font.height = -12;
    font.weight = 700;
    font.italic = 1;
    font.charSet = 0;
    font.quality = 1;
    font.pitchAndFamily = 0x34;
    font.SetFaceName("Arial");
    gCharsetOverride = 0;
    auto plain = CaptureRecords([&] { EmitCreateFontIndirect(font, 2); });
    gCharsetOverride = 0x80;
    auto overridden = CaptureRecords([&] { EmitCreateFontIndirect(font, 2); });
    gCharsetOverride = 0;
    ASSERT_EQ(plain[0].sizeWords, 28u);
    // 50 bytes are 25 words, and three header words make 28. Height -12 is 0xFFF4, stored as F4
    // FF; weight 700 is 0x02BC, so byte 8 is BC.
    std::vector<uint8_t> body = plain[0].Bytes(0, 50);
    EXPECT_EQ(body[0], 0xF4);
    EXPECT_EQ(body[1], 0xFF);
    EXPECT_EQ(body[8], 0xBC);  // 700
    EXPECT_EQ(body[10], 1);
    EXPECT_EQ(body[13], 0);
    EXPECT_EQ(body[17], 0x34);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&body[18])), "Arial");
    EXPECT_EQ(overridden[0].Bytes(13, 1)[0], 128);
    EXPECT_EQ(plain[1].function, 0x012D);
    EXPECT_EQ(plain[1].U16(0), 2);
}

TEST(Emitters, AFaceNameIsCutToThirtyOneCharacters) {
    LogFont font;
    font.SetFaceName(std::string(40, 'x'));
    // 31 characters and the terminating zero fill the 32 bytes that the font body has left from
    // byte 18 on.
    EXPECT_EQ(std::strlen(font.faceName), 31u);
}

// GDI does not delete an object that is still selected, so the alternate is selected first. A
// create record carries no slot number: the reader uses the lowest free slot, here the one just
// deleted, and so the last select can name slot 0.
TEST(ObjectSlots, RecyclingSelectsTheAlternateAndDeletesTheSlot) {
    auto records = CaptureRecords([] {
        EXPECT_EQ(RecycleObjectSlot(0, 3), STATUS_OK);
        EXPECT_EQ(EmitCreatePenIndirect(0, 1, 0, 0, 0), STATUS_OK);
    });
    ASSERT_EQ(Functions(records), (std::vector<uint16_t>{0x012D, 0x01F0, 0x02FA, 0x012D}));
    EXPECT_EQ(records[0].U16(0), 3);
    EXPECT_EQ(records[1].U16(0), 0);
    EXPECT_EQ(records[3].U16(0), 0);
}

// The RestoreDC comes first so that the objects are no longer selected when the reader meets their
// delete records.
TEST(ObjectSlots, DeleteSlotObjectsRestoresTheContextThenDeletesSixSlots) {
    auto records = CaptureRecords([] { EXPECT_EQ(DeleteSlotObjects(), STATUS_OK); });
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0].function, 0x0127);
    EXPECT_EQ(records[0].U16(0), 0xFFFF);
    for (uint16_t slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(records[slot + 1].function, 0x01F0);
        EXPECT_EQ(records[slot + 1].U16(0), slot);
    }
}

TEST(ObjectSlots, AFailedWriteStopsTheSequenceWithThirteen) {
    // A stream opened for reading stores nothing.
    kvr::testing::ScratchDir scratch;
    const std::string path = scratch.File("readonly.bin");
    kvr::testing::WriteFileBytes(path, {});
    PagedFile* saved = gOutputStream;
    gOutputStream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(gOutputStream, nullptr);
    EXPECT_EQ(DeleteSlotObjects(), STATUS_WRITE);
    EXPECT_EQ(RecycleObjectSlot(1, 3), STATUS_WRITE);
    EXPECT_EQ(EmitCreatePenIndirect(0, 1, 0, 0, 0), STATUS_WRITE);
    ClosePagedFile(gOutputStream);
    gOutputStream = nullptr;
    // A null stream gives the same status as a failed write, so one check of the status covers
    // both.
    EXPECT_EQ(EmitSaveDC(), STATUS_WRITE);  // no stream at all
    gOutputStream = saved;
    EXPECT_TRUE(kvr::testing::ReadFileBytes(path).empty());
}

TEST(Selection, TheSamePenTwiceIsCreatedOnce) {
    // The cache is global; this puts in a pen that differs from the line's, so the first call has
    // to make a new one whatever ran before.
    gWriter.penCache = {0, 1, 0, 0};
    DrawObject line(KIND_LINE);
    line.penStyle = 0x21;  // only the low four bits are the style
    line.penWidth = 3;
    line.penColor = 0x00112233;
    auto records = CaptureRecords([&] {
        EXPECT_EQ(SelectObjectPen(&line), STATUS_OK);
        EXPECT_EQ(SelectObjectPen(&line), STATUS_OK);
    });
    // Four records from two calls: the first selects the alternate, deletes slot 0, creates the
    // pen and selects it; the second finds the pen in the cache and writes nothing. Style 0x21 is
    // written as 0x21 & 0x0F = 1.
    ASSERT_EQ(Functions(records), (std::vector<uint16_t>{0x012D, 0x01F0, 0x02FA, 0x012D}));
    EXPECT_EQ(records[2].U16(0), 1);
    EXPECT_EQ(records[2].U16(1), 3);
    EXPECT_EQ(records[2].U32(3), 0x00112233u);
    line.penWidthY = 2;  // the y width counts too
    auto again = CaptureRecords([&] { SelectObjectPen(&line); });
    EXPECT_EQ(again.size(), 4u);
}

// For the bytes tried here the high half picks the kind and the low half its detail: 0xC3 is hatch
// 3, and 0x88 is shade 8, a solid brush in the colour that ShadeColor works out. A pattern brush
// has colour 0, since SelectObjectBrush sends its colours as SetBkColor and SetTextColor.
TEST(Selection, BrushesFromTheFillStyleByte) {
    EXPECT_EQ(BrushForFill(0x123456, 0xC3).style, BRUSH_HATCHED);
    EXPECT_EQ(BrushForFill(0x123456, 0xC3).hatch, 3);
    EXPECT_EQ(BrushForFill(0x123456, 0xC3).color, 0x123456u);
    EXPECT_EQ(BrushForFill(0x123456, 0x40).style, BRUSH_SOLID);
    EXPECT_EQ(BrushForFill(0x123456, 0x00).style, BRUSH_HOLLOW);
    EXPECT_EQ(BrushForFill(0, 0x88).style, BRUSH_SOLID);
    EXPECT_EQ(BrushForFill(0, 0x88).color, 0x00808080u);
    EXPECT_EQ(BrushForFill(0x123456, 0x10).style, BRUSH_DIB_PATTERN);
    EXPECT_EQ(BrushForFill(0x123456, 0x10).color, 0u);
    EXPECT_EQ(BrushForFill(0x123456, 0x05).style, BRUSH_HOLLOW);  // no rule takes 0x05
}

TEST(Selection, PatternBrushesAreRecreatedForEveryObject) {
    gWriter.brushCache = {0, 0, 0};
    DrawObject box(KIND_RECTANGLE);
    box.extra().data = MonochromePattern();
    box.patternColor = 0x00FFFFFF;
    auto records = CaptureRecords([&] {
        SelectObjectBrush(0x000000FF, FILL_PATTERN, &box);
        SelectObjectBrush(0x000000FF, FILL_PATTERN, &box);
        SelectObjectBrush(0x000000FF, FILL_SOLID, &box);
        SelectObjectBrush(0x000000FF, FILL_SOLID, &box);
    });
    // The cost of one pattern fill: select the alternate, delete the slot, set both colours,
    // create, select. It is expected twice because a pattern brush is not reused from the cache;
    // the solid brush adds four records for its first call and none for its second.
    const std::vector<uint16_t> pattern{0x012D, 0x01F0, 0x0201, 0x0209, 0x0142, 0x012D};
    std::vector<uint16_t> expected = pattern;
    expected.insert(expected.end(), pattern.begin(), pattern.end());
    expected.insert(expected.end(), {0x012D, 0x01F0, 0x02FC, 0x012D});
    EXPECT_EQ(Functions(records), expected);
    EXPECT_EQ(records[2].U32(0), 0x000000FFu);  // SetBkColor: the fill colour
    EXPECT_EQ(records[3].U32(0), 0x00FFFFFFu);  // SetTextColor: the pattern colour
}

TEST(ShadeColor, UsesTheLowFourBitsOfEachChannel) {
    // Shade 0 returns the colour as it is, where the formula below would give 0. Black at shade 8
    // gives 8 * 256 / 16 = 128 and at shade 15 gives 240. A top byte such as 0xAA is dropped.
    EXPECT_EQ(ShadeColor(0x00123456, 0x80), 0x00123456u);
    EXPECT_EQ(ShadeColor(0, 0x88), 0x00808080u);
    // red 0x0F -> 8 * (256 - 15) / 16 = 120; green 0x01 -> 127; blue 0xFF -> 120
    EXPECT_EQ(ShadeColor(0xAAFF010F, 0x88), 0x00787F78u);
    EXPECT_EQ(ShadeColor(0, 0x8F), 0x00F0F0F0u);
}

// The point count is a 16-bit word, so one record takes at most 65535 points. The first holds
// points 0 to 65534; the second repeats point 65534, without which the line would have a gap, and
// holds 70000 - 65534 = 4466.
TEST(PointRecords, ALongPolylineBecomesChainedRecords) {
    PointList points;
    for (int i = 0; i < 70000; ++i) points.push_back({static_cast<float>(i % 100), static_cast<float>(i / 100)});
    auto records = CaptureRecords([&] { EXPECT_EQ(EmitPolyline(points.data(), points.size()), STATUS_OK); });
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].U16(0), 65535);
    EXPECT_EQ(records[0].sizeWords, 4u + 2 * 65535);
    EXPECT_EQ(records[1].U16(0), 70000 - 65534);
    // The second starts where the first ends.
    EXPECT_EQ(records[1].S16(1), records[0].S16(1 + 2 * 65534));
    EXPECT_EQ(records[1].S16(2), records[0].S16(2 + 2 * 65534));
    // A polygon cannot be split like this, since each piece would be closed and filled by itself.
    // It is refused before any record is written.
    auto polygon = CaptureRecords([&] { EXPECT_EQ(EmitPolygon(points.data(), points.size()), STATUS_LIMIT); });
    EXPECT_TRUE(polygon.empty());
}

}  // namespace
}  // namespace kvr::drawtest
