// Object table, settings, saved states and window mapping of the reader.
#include <gtest/gtest.h>

#include "reader_test_support.h"
#include "record_names.h"

namespace kvr::testing {
namespace {

// Words of a pen record: style, x width, y width, then the colour with its low word first. Colours
// are 0x00BBGGRR, so 0x0000FF is red. The casts let negative widths through as their 16-bit
// pattern.
std::vector<uint16_t> PenWords(uint16_t style, int16_t width, uint32_t color, int16_t widthY = 0) {
    return {style, static_cast<uint16_t>(width), static_cast<uint16_t>(widthY), static_cast<uint16_t>(color),
            static_cast<uint16_t>(color >> 16)};
}
std::vector<uint16_t> BrushWords(uint16_t style, uint32_t color, uint16_t hatch = 0) {
    return {style, static_cast<uint16_t>(color), static_cast<uint16_t>(color >> 16), hatch};
}
// Nine words come before the face name: height, width, two zero angles, weight, then four words
// that each pack two byte fields, low byte first. In 0x2200 the low byte is therefore the quality
// and the high byte 0x22 the pitch and family.
std::vector<uint16_t> FontWords(int16_t height, int16_t width, int16_t weight, std::string_view face) {
    return Join({{static_cast<uint16_t>(height), static_cast<uint16_t>(width), 0, 0, static_cast<uint16_t>(weight),
                  0x0001 /* italic */, 0, 0, 0x2200 /* pitch and family 0x22 */},
                 TextWords(std::string(face) + '\0')});
}
// Bottom 40, right 30, top 20, left 10. A rectangle's node lists its pen as attribute 0 and its
// brush as attribute 1, which is what the tests below look up.
const TestRecord kRectangle{META_RECTANGLE, {40, 30, 20, 10}};

class ReaderState : public ::testing::Test {
protected:
    // The status is tested with EXPECT because an ASSERT cannot be used in a function that returns
    // a value. Tests that want a failing load call LoadMetafileBytes themselves.
    LoadResult Load(const std::vector<TestRecord>& records) {
        LoadResult result = LoadMetafileBytes(dir_, Metafile(records));
        EXPECT_EQ(result.status, STATUS_OK);
        return result;
    }
    ScratchDir dir_;
};

TEST_F(ReaderState, DeletedSlotsAreReusedAndTheLastSlotGoes) {
    LoadResult r = Load({
        {META_CREATE_PEN_INDIRECT, PenWords(0, 1, 0x0000FF)},   // index 0
        {META_CREATE_BRUSH_INDIRECT, BrushWords(0, 0xFF0000)},  // index 1
        {META_DELETE_OBJECT, {1}},
        {META_CREATE_BRUSH_INDIRECT, BrushWords(0, 0x00FF00)},  // index 1 again
        {META_SELECT_OBJECT, {0}},
        {META_SELECT_OBJECT, {1}},
        kRectangle,
        {META_CREATE_PEN_INDIRECT, PenWords(0, 7, 0)},  // index 2
        {META_DELETE_OBJECT, {0}},                      // 0 stays, empty
        {META_SELECT_OBJECT, {0}},                      // nothing happens
        kRectangle,
        {META_CREATE_BRUSH_INDIRECT, BrushWords(0, 0x000080)},  // takes index 0
        {META_SELECT_OBJECT, {0}},
        {META_SELECT_OBJECT, {2}},
        {META_SELECT_OBJECT, {9}},  // no such slot: nothing
        kRectangle,
    });
    ASSERT_EQ(r.nodes().size(), 3u);
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0).color, 0x0000FFu);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[0], 1).color, 0x00FF00u);
    // The pen was deleted while selected and still draws: the deletion empties the slot, not the
    // current setting, and selecting the empty slot changes nothing.
    EXPECT_EQ(r.nodes()[1].attributes, r.nodes()[0].attributes);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[2], 1).color, 0x000080u);
    // The pen made after the first rectangle went to slot 2, as 0 and 1 were taken then. The
    // failed selection of slot 9 left it current.
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[2], 0).widthX, Fixed16FromWord(7));
}

TEST_F(ReaderState, PensAndBrushesBecomeAttributeRows) {
    LoadResult r = Load({
        {META_CREATE_PEN_INDIRECT, PenWords(0x0106, 2, 0x112233)},  // inside frame, y width 0
        {META_SELECT_OBJECT, {0}},
        {META_SELECT_OBJECT, {0}},
        {META_CREATE_BRUSH_INDIRECT, BrushWords(2, 0x445566, 3)},
        {META_SELECT_OBJECT, {1}},
        kRectangle,
        {META_CREATE_BRUSH_INDIRECT, BrushWords(2, 0, 9)},
        {META_SELECT_OBJECT, {2}},
        kRectangle,
        {META_CREATE_BRUSH_INDIRECT, BrushWords(1, 0)},
        {META_SELECT_OBJECT, {3}},
        kRectangle,
    });
    const PenAttribute& pen = r.attribute<PenAttribute>(r.nodes()[0], 0);
    // Only the low byte's style could be 6 (inside frame) here, and it comes out as 0, a solid
    // pen.
    EXPECT_EQ(pen.style, 0);
    EXPECT_EQ(pen.widthX, Fixed16FromWord(2));
    // A y width of 0 takes the x width.
    EXPECT_EQ(pen.widthY, Fixed16FromWord(2));
    // A hatched brush is coded 192 + 256 x hatch, here 960 for hatch 3. Hatch 9 lies outside the
    // Windows range of 0 to 5 and leaves the bare 192; the hollow brush gives 0.
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[0], 1).styleCode, 192 + 256 * 3);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[1], 1).styleCode, 192);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[2], 1).styleCode, 0);
    // The pen selected twice made one row: rows 0, 1, pen, three brushes.
    EXPECT_EQ(r.page().attributeTable.size(), 6u);
}

TEST_F(ReaderState, SettingsRecordsMakeTheirRows) {
    LoadResult r = Load({
        {META_SET_BK_COLOR, {0x3456, 0x0012}},
        {META_SET_TEXT_ALIGN, {0x0006}},
        {META_SET_TEXT_ALIGN, {0x0018}},
        {META_SET_TEXT_ALIGN, {0x0600}},
        {0x0104 /* SetROP2 */, {13}},
        {0x0102 /* SetBkMode */, {1, 0}},
    });
    const auto& table = r.page().attributeTable;
    // Two rows are there from the start and each of the six records adds one, in record order, so
    // row 2 is the background colour and row 7 the background mode.
    ASSERT_EQ(table.size(), 2u + 6u);
    EXPECT_EQ(table[2].type, AttributeType::BACKGROUND_COLOR);
    // The colour arrives as 0x00123456 and the attribute holds blue, green, red in that order.
    EXPECT_EQ(std::get<ColorAttribute>(table[2].data), (ColorAttribute{0x12, 0x34, 0x56}));
    EXPECT_EQ(std::get<WordAttribute>(table[3].data).value, 1);
    EXPECT_EQ(std::get<WordAttribute>(table[4].data).value, TEXT_ALIGN_BASELINE);
    EXPECT_EQ(std::get<WordAttribute>(table[5].data).value, 4);
    EXPECT_EQ(table[5].type, AttributeType::TEXT_ALIGN);
    // Rows of one type are linked by table index: the first alignment, row 3, names row 4 as the
    // next.
    EXPECT_EQ(table[3].nextOfType, 4);
    EXPECT_EQ(std::get<RasterOpAttribute>(table[6].data).value, 13u);  // a one-word SetROP2
}

TEST_F(ReaderState, TextNodesCarryTheAlignmentInForce) {
    struct Case {
        uint16_t flags;
        uint16_t code;
    };
    // Horizontal from bits 1-2, vertical from bits 3-4 (0x18 the baseline).
    for (const Case& c : {Case{0x0000, 0}, Case{0x0006, TEXT_ALIGN_CENTRE}, Case{0x0002, TEXT_ALIGN_RIGHT},
                          Case{0x000E, TEXT_ALIGN_CENTRE | TEXT_ALIGN_BOTTOM},
                          Case{0x001A, TEXT_ALIGN_RIGHT | TEXT_ALIGN_BASELINE}, Case{0x0019, TEXT_ALIGN_BASELINE}}) {
        LoadResult r = Load({
            {META_SET_TEXT_ALIGN, {c.flags}},
            {META_TEXT_OUT, Join({{1}, TextWords("A"), {0, 0}})},
            {META_EXT_TEXT_OUT, Join({{0, 0, 1, 0}, TextWords("B")})},
        });
        ASSERT_EQ(r.nodes().size(), 2u);
        // The alignment is attribute 2 of a TextOut node but attribute 3 of an ExtTextOut node.
        // For flags 0x001A, bit 1 gives right and 0x18 the baseline; in 0x0019 bit 0 adds nothing
        // to the code.
        EXPECT_EQ(r.attribute<WordAttribute>(r.nodes()[0], 2).value, c.code) << c.flags;
        EXPECT_EQ(r.attribute<WordAttribute>(r.nodes()[1], 3).value, c.code) << c.flags;
    }
}

TEST_F(ReaderState, FontsTakeTheirStyleAndMappedSize) {
    LoadResult r = Load({
        {META_SET_WINDOW_EXT, {1000, 1000}},
        {META_CREATE_FONT_INDIRECT, FontWords(-40, 20, 700, "Arial")},
        {META_SELECT_OBJECT, {0}},
        {META_TEXT_OUT, Join({{1}, TextWords("A"), {0, 0}})},
        {META_SET_WINDOW_EXT, {2000, 2000}},
        {META_SELECT_OBJECT, {0}},
        {META_TEXT_OUT, Join({{1}, TextWords("B"), {0, 0}})},
    });
    const FontAttribute& font = r.attribute<FontAttribute>(r.nodes()[0], 0);
    EXPECT_EQ(font.styleBits, FONT_BOLD | FONT_ITALIC);
    // The sign of the height is kept through the mapping.
    EXPECT_EQ(font.height, Fixed16FromWord(static_cast<uint16_t>(-40)));
    EXPECT_EQ(font.width, Fixed16FromWord(20));
    // Only the family in the high four bits is kept; the pitch in the low bits of 0x22 is dropped.
    EXPECT_EQ(font.pitchAndFamily, 0x20);
    EXPECT_STREQ(font.faceName.data(), "Arial");
    const FontAttribute& half = r.attribute<FontAttribute>(r.nodes()[1], 0);
    // The second extent is twice the first, so the scale is 1/2: -40 becomes -20 and 20 becomes
    // 10. The font was selected again after the change, which is when the new size shows.
    EXPECT_EQ(half.height, Fixed16FromWord(static_cast<uint16_t>(-20)));
    EXPECT_EQ(half.width, Fixed16FromWord(10));
}

TEST_F(ReaderState, AFaceNameFillsAtMostItsField) {
    // A face name of 40 characters without a terminator keeps 31 of them.
    LoadResult r = Load({
        {META_CREATE_FONT_INDIRECT, Join({{12, 0, 0, 0, 400, 0, 0, 0, 0}, TextWords(std::string(40, 'F'))})},
        {META_SELECT_OBJECT, {0}},
        {META_TEXT_OUT, Join({{1}, TextWords("A"), {0, 0}})},
    });
    // The string is built from a bare pointer and reads up to a zero, so this also tests that the
    // field ends with one.
    EXPECT_EQ(std::string(r.attribute<FontAttribute>(r.nodes()[0], 0).faceName.data()), std::string(31, 'F'));
}

TEST_F(ReaderState, FirstWindowMakesTheFrame) {
    struct Case {
        std::vector<TestRecord> records;
        Box16 frame;
    };
    // The frame is origin plus extent, and the origin may come before or after the first extent. A
    // second extent fixes the frame, and later origins no longer move it: the fourth case stays at
    // {0, 0, 100, 200}. A negative extent is kept as it is, not turned round, so x1 can be less
    // than x0.
    const Case cases[] = {
        {{{META_SET_WINDOW_EXT, {500, static_cast<uint16_t>(-300)}}}, {0, 0, -300, 500}},
        {{{META_SET_WINDOW_ORG, {20, 10}}, {META_SET_WINDOW_EXT, {200, 100}}}, {10, 20, 110, 220}},
        {{{META_SET_WINDOW_EXT, {200, 100}}, {META_SET_WINDOW_ORG, {20, 10}}}, {10, 20, 110, 220}},
        {{{META_SET_WINDOW_EXT, {200, 100}}, {META_SET_WINDOW_EXT, {400, 300}}, {META_SET_WINDOW_ORG, {20, 10}}},
         {0, 0, 100, 200}},
        {{}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        LoadResult r = Load(c.records);
        FixedBox expected = FixedBoxFromShorts(Box16{c.frame.x0, c.frame.y0, c.frame.x1, c.frame.y1});
        EXPECT_EQ(r.model->frame, expected);
        EXPECT_EQ(r.page().frame, expected);
        EXPECT_EQ(r.model->flags, EXPORT_UNITS_1440);
        EXPECT_EQ(r.model->pages.size(), 1u);
    }
}

TEST_F(ReaderState, RestoreDcPutsBackTheWindowAndObjects) {
    LoadResult r = Load({
        {META_SET_WINDOW_EXT, {100, 100}},
        {META_SET_WINDOW_EXT, {100, 100}},  // mapping on, scale 1
        {META_CREATE_PEN_INDIRECT, PenWords(0, 1, 0x0000FF)},
        {META_SELECT_OBJECT, {0}},
        {META_SAVE_DC, {}},
        {META_SET_WINDOW_ORG, {10, 10}},
        {META_CREATE_PEN_INDIRECT, PenWords(0, 5, 0x00FF00)},
        {META_SELECT_OBJECT, {1}},
        {META_RESTORE_DC, {static_cast<uint16_t>(-1)}},
        {META_SAVE_DC, {}},
        {META_SET_WINDOW_ORG, {20, 20}},
        {META_RESTORE_DC, {static_cast<uint16_t>(-1)}},
        {META_MOVE_TO, {50, 50}},
        {META_LINE_TO, {60, 60}},
        {META_RESTORE_DC, {static_cast<uint16_t>(-2)}},  // empty stack: nothing
        {META_SAVE_DC, {}},
        {META_SET_WINDOW_ORG, {30, 30}},
        {META_RESTORE_DC, {static_cast<uint16_t>(-2)}},  // one saved state: nothing restored
        {META_LINE_TO, {70, 70}},
        {META_RESTORE_DC, {static_cast<uint16_t>(-1)}},  // the state is still there
        {META_LINE_TO, {80, 80}},
    });
    ASSERT_EQ(r.nodes().size(), 3u);
    const auto& line = std::get<LineData>(r.nodes()[0].data);
    EXPECT_EQ(line.startX, 50);  // origin back at 0, 0
    EXPECT_EQ(line.endY, 60);
    EXPECT_EQ(std::get<LineData>(r.nodes()[1].data).endX, 40);  // the origin stayed at 30, 30
    EXPECT_EQ(std::get<LineData>(r.nodes()[2].data).endX, 80);
    // The second pen was selected between a save and its restore, so the first pen is current
    // again.
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0).color, 0x0000FFu);
}

TEST_F(ReaderState, RestoreDcTakesTheStateItsArgumentNames) {
    // Three states saved with a red, a green and a blue pen current; a white
    // pen is current at the RestoreDC. Each case restores, draws, then
    // restores -1 and draws again, which shows what stayed on the stack.
    struct Case {
        int16_t argument;
        uint32_t restored;  // the pen of the first line
        uint32_t thenLast;  // the pen after a further RestoreDC(-1)
    };
    constexpr uint32_t kRedPen = 0x0000FF, kGreenPen = 0x00FF00, kBluePen = 0xFF0000, kWhitePen = 0xFFFFFF;
    const Case cases[] = {
        {-1, kBluePen, kGreenPen},  // the last saved
        {-2, kGreenPen, kRedPen},   // the one before it
        {-3, kRedPen, kRedPen},     // the first: the stack is empty after it
        {1, kRedPen, kRedPen},      // counted from the bottom
        {2, kGreenPen, kRedPen},   {3, kBluePen, kGreenPen},
        {-4, kWhitePen, kBluePen},  // beyond the saved states: nothing, the stack kept
        {4, kWhitePen, kBluePen},  {0, kWhitePen, kBluePen},
    };
    // For -2 the green state is restored, and blue and green both leave the stack, so the further
    // -1 finds red. For 4 nothing matches, the white pen stays and the stack is whole, so -1 then
    // finds blue.
    for (const Case& c : cases) {
        std::vector<TestRecord> records;
        uint16_t slot = 0;
        for (uint32_t color : {kRedPen, kGreenPen, kBluePen, kWhitePen}) {
            records.push_back({META_CREATE_PEN_INDIRECT, PenWords(0, 1, color)});
            records.push_back({META_SELECT_OBJECT, {slot++}});
            // The white pen is selected but not saved, so seeing it in a line means that nothing
            // was restored.
            if (color != kWhitePen) records.push_back({META_SAVE_DC, {}});
        }
        records.push_back({META_RESTORE_DC, {static_cast<uint16_t>(c.argument)}});
        records.push_back({META_LINE_TO, {1, 1}});
        records.push_back({META_RESTORE_DC, {static_cast<uint16_t>(-1)}});
        records.push_back({META_LINE_TO, {2, 2}});
        LoadResult r = Load(records);
        ASSERT_EQ(r.nodes().size(), 2u);
        EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0).color, c.restored) << c.argument;
        EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[1], 0).color, c.thenLast) << c.argument;
    }
}

TEST_F(ReaderState, PaletteIndexesTakeTheColourOfThePaletteSelected) {
    // Palette entries are red, green, blue, flags.
    const std::vector<uint16_t> greyAndOrange = {0x300, 2, 0x8080, 0x0080, 0x80FF, 0x0000};
    // A high byte of 1 in a colour, as in 0x01000001, makes the low word an index into the
    // selected palette. This palette's single entry has red 0, green 0x80, blue 0x80, which as a
    // colour is 0x808000.
    const std::vector<uint16_t> teal = {0x300, 1, 0x8000, 0x0080};
    LoadResult r = Load({
        {META_CREATE_PEN_INDIRECT, PenWords(0, 1, 0x01000001)},  // 0: entry 1
        {META_SELECT_OBJECT, {0}},                               // no palette yet: black
        {META_CREATE_PALETTE, greyAndOrange},                    // 1
        {META_SELECT_PALETTE, {1}},
        {META_CREATE_BRUSH_INDIRECT, BrushWords(0, 0x01000000)},  // 2: entry 0
        {META_SELECT_OBJECT, {2}},
        kRectangle,  // black pen, grey brush
        {META_SELECT_OBJECT, {0}},
        {META_SET_TEXT_COLOR, {0x0001, 0x0100}},  // entry 1
        {META_SET_BK_COLOR, {0x0007, 0x0100}},    // no entry 7: black
        kRectangle,                               // orange pen
        {META_CREATE_PALETTE, teal},              // 3
        {META_SELECT_PALETTE, {3}},
        {META_SELECT_OBJECT, {2}},
        kRectangle,                                              // teal brush
        {META_CREATE_PEN_INDIRECT, PenWords(0, 1, 0x00123456)},  // 4: a plain colour
        {META_SELECT_OBJECT, {4}},
        kRectangle,
    });
    ASSERT_EQ(r.nodes().size(), 4u);
    // Indexes are resolved when the object is selected, not when it draws: the pen was selected
    // before any palette and stays black although one is selected by the time of the rectangle.
    // Selecting it again gives orange.
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[0], 0).color, 0u);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[0], 1).color, 0x808080u);
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[1], 0).color, 0x0080FFu);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[2], 1).color, 0x808000u);
    EXPECT_EQ(r.attribute<PenAttribute>(r.nodes()[3], 0).color, 0x123456u);
    const auto& table = r.page().attributeTable;
    auto colourOfType = [&](AttributeType type) {
        for (const AttributeEntry& row : table)
            if (row.type == type) return std::get<ColorAttribute>(row.data);
        // A colour that no check below expects, so a missing row fails instead of passing for
        // black.
        return ColorAttribute{1, 2, 3};
    };
    EXPECT_EQ(colourOfType(AttributeType::TEXT_COLOR), (ColorAttribute{0x00, 0x80, 0xFF}));
    EXPECT_EQ(colourOfType(AttributeType::BACKGROUND_COLOR), (ColorAttribute{0, 0, 0}));
}

TEST_F(ReaderState, SecondWindowExtentMapsIntoTheFirstWindow) {
    LoadResult r = Load({
        {META_SET_WINDOW_EXT, {1000, 1000}},
        {META_MOVE_TO, {20, 10}},
        {META_LINE_TO, {40, 30}},
        {META_SET_WINDOW_EXT, {2000, 2000}},
        {META_LINE_TO, {60, 50}},
        {META_SET_WINDOW_ORG, {100, 100}},
        {META_LINE_TO, {200, 300}},
        {META_SET_WINDOW_EXT, {2000, 0}},  // extent 0 leaves x as it stands
        {META_LINE_TO, {80, 70}},
    });
    ASSERT_EQ(r.nodes().size(), 4u);
    auto line = [&](size_t i) { return std::get<LineData>(r.nodes()[i].data); };
    EXPECT_EQ(line(0).startX, 10);
    EXPECT_EQ(line(0).endY, 40);
    // The current position is kept in the drawing's own units and mapped only when used, so the
    // end of the first line moves with the new scale.
    EXPECT_EQ(line(1).startX, 15);  // the current position (30, 40) halved
    EXPECT_EQ(line(1).startY, 20);
    EXPECT_EQ(line(1).endX, 25);
    EXPECT_EQ(line(1).endY, 30);
    EXPECT_EQ(line(2).endX, 100);  // (300 - 100) / 2
    EXPECT_EQ(line(2).endY, 50);   // (200 - 100) / 2
    // With an x extent of 0 the x value passes through untouched, without even the origin taken
    // off, while y is still mapped: (80 - 100) / 2 = -10.
    EXPECT_EQ(line(3).endX, 70);
    EXPECT_EQ(line(3).endY, -10);
    // The frame stays the first window.
    EXPECT_EQ(r.model->frame, FixedBoxFromShorts(Box16{0, 0, 1000, 1000}));
}

TEST_F(ReaderState, AnUpwardWindowInALeftwardDrawingIsMeasuredFromItsFarEdge) {
    LoadResult r = Load({
        {META_SET_WINDOW_EXT, {100, static_cast<uint16_t>(-100)}},
        {META_SET_WINDOW_EXT, {static_cast<uint16_t>(-200), 200}},
        {META_MOVE_TO, {0, 0}},
        {META_LINE_TO, {static_cast<uint16_t>(-50), 40}},
    });
    const auto& line = std::get<LineData>(r.nodes().at(0).data);
    // Parameters are y before x, so the first window is -100 wide and 100 high and the second 200
    // wide and -200 high. The negative height puts the measuring edge at 0 - 200 = -200, and y -50
    // lies 150 of 200 units from it.
    EXPECT_EQ(line.endX, -20);  // -100 x 40 / 200
    EXPECT_EQ(line.endY, 75);   // 100 x (-50 - (0 - 200)) / 200
}

TEST_F(ReaderState, SelectPaletteOfAMissingSlotFails) {
    ScratchDir dir;
    // The RestoreDC with argument 0 names no state and must not spoil the status.
    auto ok = LoadMetafileBytes(dir, Metafile({{META_CREATE_PALETTE, {0x300, 1, 0x1122, 0x0033}},
                                               {META_SELECT_PALETTE, {0}},
                                               {META_SAVE_DC, {}},
                                               {META_RESTORE_DC, {0}}}));
    EXPECT_EQ(ok.status, STATUS_OK);
    auto missing = LoadMetafileBytes(dir, Metafile({{META_SELECT_PALETTE, {3}}}));
    // Unlike SelectObject, which passes over a slot that does not exist, selecting a missing
    // palette ends the load.
    EXPECT_EQ(missing.status, STATUS_BAD_FORMAT);
}

}  // namespace
}  // namespace kvr::testing
