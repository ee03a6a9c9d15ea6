// The record conversion: the objects drawing records become, the attribute
// state and the palette.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvr/shapes2/shape_object.h"
#include "kvr/wpg/text_codes.h"
#include "kvr/wpg/wpg_format.h"
#include "kvr/wpg_import/attributes.h"
#include "kvr/wpg_import/palette.h"
#include "kvr/wpg_import/record_conversion.h"

namespace kvr::wpg {
namespace {

using shapes2::ShapeObject;

// Gives the encoded bytes in a vector of their own, so that a test can append text or colour
// entries to them, or cut them short to make a malformed record.
template <typename Layout>
std::vector<uint8_t> Data(const Layout& layout) {
    std::vector<uint8_t> data;
    Encode(layout, data);
    return data;
}

// Passes one record to ConvertRecord, checks the status and hands over the object, which is null
// for records that draw nothing. Tests that only want the effect on the attributes or palette
// ignore the result. EXPECT_EQ is needed here because the fatal ASSERT macros work only in
// functions returning void.
std::unique_ptr<ShapeObject> Convert(uint8_t type, const std::vector<uint8_t>& data, FilterStatus expected = 0) {
    std::unique_ptr<ShapeObject> object;
    EXPECT_EQ(ConvertRecord(type, data, object), expected) << int{type};
    return object;
}

class WpgConversion : public ::testing::Test {
protected:
    // Attributes and palette are global and outlive each ConvertRecord call, so every test starts
    // with a reset. Without it, a colour map or a fill set by one test would change what the next
    // one sees.
    void SetUp() override { ResetConversionState(); }
};

// libwpg and LibreOffice draw a file without a colour map in these colours.
TEST_F(WpgConversion, TheDefaultPaletteIsTheTableTheReadersDraw) {
    struct Case {
        int index;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {0, 0, 0, 0},           {1, 0, 0, 127},         {6, 127, 63, 0},         {7, 127, 127, 127},
        {8, 192, 192, 192},     {9, 0, 0, 255},         {14, 255, 255, 0},      {15, 255, 255, 255},     {16, 0, 0, 0},
        {21, 0x45, 0x45, 0x45}, {31, 0xFF, 0xFF, 0xFF}, {32, 0x00, 0x00, 0xFF},  {35, 0xBE, 0x00, 0xFF},
        {36, 0xFF, 0x00, 0xFF}, {40, 0xFF, 0x00, 0x00}, {44, 0xFF, 0xFF, 0x00},  {48, 0x00, 0xFF, 0x00},
        {52, 0x00, 0xFF, 0xFF}, {55, 0x00, 0x41, 0xFF}, {56, 0x7D, 0x7D, 0xFF},  {95, 0xC7, 0xFF, 0xB6},
        {96, 0xB6, 0xDF, 0xB6}, {97, 0xB6, 0xFF, 0xC7}, {224, 60, 60, 65},       {225, 48, 60, 65},
        {247, 0x2C, 0x30, 0x41}, {248, 0, 0, 0},
        {255, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Colours are packed with red in the low byte: index 1, {0, 0, 127}, must give 0x7F0000.
        // Each component is widened to 32 bits before its shift.
        EXPECT_EQ(WpgColorToRgb(static_cast<uint8_t>(c.index)),
                  uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16)
            << c.index;
    }
}

TEST_F(WpgConversion, ColourMapsChangeEntriesUpToTheLastAndCheckTheirCount) {
    // Ten entries from index 250 would reach 259, and the palette ends at 255. Entry i has red i,
    // so index 255 must hold entry 5, 0x020105.
    WpgColorMapHead head{250, 10};
    std::vector<uint8_t> data = Data(head);
    for (int i = 0; i < 10; ++i) Encode(WpgRgb{static_cast<uint8_t>(i), 1, 2}, data);
    Convert(WPG_COLOR_MAP, data);
    EXPECT_EQ(WpgColorToRgb(249), 0u);
    EXPECT_EQ(WpgColorToRgb(250), 0x020100u);
    EXPECT_EQ(WpgColorToRgb(255), 0x020105u);
    EXPECT_EQ(WpgColorToRgb(0), 0u);  // 256 and above dropped, not wrapped

    // Ten entries take 30 bytes and 29 are left. The three bytes of the next call do not even hold
    // the start index and the count, which take four.
    data.resize(data.size() - 1);
    Convert(WPG_COLOR_MAP, data, STATUS_BAD_COLORMAP);
    Convert(WPG_COLOR_MAP, {1, 0, 2}, STATUS_BAD_COLORMAP);

    ResetConversionState();
    EXPECT_EQ(WpgColorToRgb(250), 0u);
}

TEST_F(WpgConversion, AttributeRecordsMapStylesAndColours) {
    // Styles are signed bytes. Values with no pattern of their own, such as 27 and -1, get 0x40,
    // the code that style 1 has.
    const std::pair<int8_t, uint8_t> fills[] = {{0, 0x00},  {1, 0x40},  {2, 0xC3},  {4, 0xC3},  {5, 0xC5},
                                                {8, 0xC1},  {11, 0x40}, {17, 0x40}, {18, 0xC0}, {21, 0xC4},
                                                {24, 0xC2}, {26, 0xC2}, {27, 0x40}, {-1, 0x40}};
    for (const auto& [style, fill] : fills) EXPECT_EQ(FillStyleOf(style), fill) << int{style};
    // Style 0 has its own code, 5, while the unknown styles 7 and -3 fall back to 0, the code of
    // style 1.
    const std::pair<int8_t, uint8_t> pens[] = {{0, 5}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 1}, {6, 4}, {7, 0}, {-3, 0}};
    for (const auto& [style, pen] : pens) EXPECT_EQ(PenStyleOf(style), pen) << int{style};

    // The attributes hold converted values, not those of the record: style 2 becomes pen code 1
    // and colour index 4 is looked up in the palette. The width of 12 is taken as it is.
    Convert(WPG_LINE_ATTRIBUTES, Data(WpgLineAttributes{2, 4, 12}));
    EXPECT_EQ(gAttributes.penStyle, 1);
    EXPECT_EQ(gAttributes.penColor, 0x00007Fu);  // index 4, dark red
    EXPECT_EQ(gAttributes.penWidth, 12);
    // An output attributes record replaces the pen colour that the line attributes have just set.
    Convert(WPG_OUTPUT_ATTRIBUTES, Data(WpgOutputAttributes{4, 2}));
    EXPECT_EQ(gAttributes.penColor, 0x007F00u);  // index 2, dark green
    Convert(WPG_FILL_ATTRIBUTES, Data(WpgFillAttributes{5, 1}));
    EXPECT_EQ(gAttributes.fillStyle, 0xC5);
    EXPECT_EQ(gAttributes.fillColor, 0x7F0000u);  // index 1, dark blue

    // The angle is turned round and stored in tenths of a degree: (360 - 90) * 10 = 2700. By the
    // same rule an angle of 0 gives 3600, not 0, as the text and ellipse tests expect.
    Convert(WPG_TEXT_ATTRIBUTES, Data(WpgTextAttributes{40, 100, WPG_FONT_COURIER, 2, 1, 4, 90}));
    EXPECT_EQ(gAttributes.fontCode, FACE_COURIER);
    EXPECT_EQ(gAttributes.vAlign, 4);
    EXPECT_EQ(gAttributes.textAngle, 2700);
    for (const auto& [v, code] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 8}, {1, 4}, {2, 0}, {3, 8}, {9, 0}})
        EXPECT_EQ(VerticalAlignmentOf(v), code) << int{v};
    // Records shorter than their fields.
    Convert(WPG_LINE_ATTRIBUTES, {1, 2, 3}, STATUS_BAD_RECORD);
    Convert(WPG_TEXT_ATTRIBUTES, std::vector<uint8_t>(21), STATUS_BAD_RECORD);
    Convert(WPG_OUTPUT_ATTRIBUTES, std::vector<uint8_t>(9), STATUS_BAD_RECORD);
}

TEST_F(WpgConversion, LinesPolylinesPolygonsAndRectangles) {
    // A line whose two ends are the same point gives no object, yet the status is still 0.
    EXPECT_EQ(Convert(WPG_LINE, Data(WpgLine{10, 20, 10, 20})), nullptr);
    // The ends are given right to left; the box must come out ordered, with the smaller x and y
    // first.
    auto line = Convert(WPG_LINE, Data(WpgLine{30, 20, 10, 40}));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, KIND_LINE);
    EXPECT_EQ(line->box, (Box16{10, 20, 30, 40}));
    Convert(WPG_LINE, {1, 2, 3, 4}, STATUS_BAD_RECORD);

    // A white fill: polygons are filled solid whatever the style, polylines not.
    Convert(WPG_FILL_ATTRIBUTES, Data(WpgFillAttributes{0, 15}));
    const std::vector<WpgPoint> points{{0, 0}, {100, -50}, {50, 80}};
    auto polygon = Convert(WPG_POLYGON, Data(WpgPointList{points}));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->kind, KIND_POLYGON);
    EXPECT_EQ(polygon->fillStyle, 0x40);
    EXPECT_EQ(polygon->box, (Box16{0, -50, 100, 80}));
    EXPECT_EQ(polygon->points.size(), 3u);
    // The fill is sent again so that the polyline starts from style 0, whatever converting the
    // polygon did to the shared attributes.
    Convert(WPG_FILL_ATTRIBUTES, Data(WpgFillAttributes{0, 15}));
    auto polyline = Convert(WPG_POLYLINE, Data(WpgPointList{points}));
    EXPECT_EQ(polyline->kind, KIND_POLYLINE);
    EXPECT_EQ(polyline->fillStyle, 0x00);
    EXPECT_EQ(Convert(WPG_POLYLINE, Data(WpgPointList{})), nullptr);
    // The count still says three points, 12 bytes, but only 11 follow it.
    std::vector<uint8_t> cut = Data(WpgPointList{points});
    cut.pop_back();
    Convert(WPG_POLYGON, cut, STATUS_BAD_RECORD);

    // The record holds a corner, a width and a height, and the width may be negative. The corners
    // keep the drawn order, 100 then 100 - 50 = 50, while the box is sorted to 50..100.
    auto rectangle = Convert(WPG_RECTANGLE, Data(WpgRectangle{100, 200, -50, 30}));
    EXPECT_EQ(rectangle->kind, KIND_RECTANGLE);
    EXPECT_EQ(rectangle->corners, (Box16{100, 200, 50, 230}));
    EXPECT_EQ(rectangle->box, (Box16{50, 200, 100, 230}));
}

TEST_F(WpgConversion, EllipseRecordsBecomeEllipsesArcsPiesAndChords) {
    struct Case {
        int16_t start, end;
        uint16_t flags;
        uint8_t fillStyle;
        uint8_t kind;
    };
    // Without flags a part of an ellipse with a fill is the filled sector
    // Dia draws (its rounded corners are such quarters).
    const Case cases[] = {
        {0, 360, 0, 0, KIND_ELLIPSE}, {0, 359, 0, 0, KIND_ARC},   {10, 360, 0, 0, KIND_ARC},
        {0, 360, 1, 0, KIND_PIE},     {0, 360, 3, 0, KIND_CHORD}, {30, 60, 2, 0, KIND_CHORD},
        {0, 360, 0, 1, KIND_ELLIPSE}, {90, 180, 0, 1, KIND_PIE},  {360, 450, 0, 1, KIND_PIE},
        {90, 180, 2, 1, KIND_CHORD},  {90, 180, 0, 5, KIND_PIE},
    };
    // The kind depends on the current fill as well as on the record, so each case sets its fill
    // first. Only 0 to 360 exactly, without flags, is a whole ellipse; 0 to 359 is already a part.
    // Flag 2 gives a chord even together with flag 1, and flag 1 gives a pie even for a full turn.
    for (const Case& c : cases) {
        Convert(WPG_FILL_ATTRIBUTES, Data(WpgFillAttributes{c.fillStyle, 1}));
        auto o = Convert(WPG_ELLIPSE, Data(WpgEllipse{1000, 1000, 400, 300, 0, c.start, c.end, c.flags}));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->kind, c.kind) << c.start << " " << c.end << " " << c.flags << " fill " << int{c.fillStyle};
        EXPECT_EQ(o->rotation, 3600);
        EXPECT_EQ(o->centreX, 1000);
        EXPECT_EQ(o->centreY, 1000);
        EXPECT_EQ(o->box, (Box16{600, 700, 1400, 1300}));
        // A whole ellipse keeps its bounds in the corners, a part of one in arcRect. Both are the
        // centre plus and minus the radii: 1000 - 400 = 600 and 1000 + 300 = 1300.
        if (c.kind == KIND_ELLIPSE) {
            EXPECT_EQ(o->corners, (Box16{600, 700, 1400, 1300}));
        } else {
            EXPECT_EQ(o->arcRect, (Box16{600, 700, 1400, 1300}));
        }
    }
    // Without this the fill of the last case would still apply and the record would become a pie.
    Convert(WPG_FILL_ATTRIBUTES, Data(WpgFillAttributes{0, 1}));
    // The rotation of 30 degrees goes only into the rotation field, as (360 - 30) * 10 = 3300. The
    // start and end points are those of the unrotated ellipse.
    auto arc = Convert(WPG_ELLIPSE, Data(WpgEllipse{0, 0, 100, 50, 30, 90, 180, 0}));
    // pi is taken as 3.1415926 and each product truncated toward zero: the
    // points at 90 and 180 degrees fall a unit short.
    EXPECT_EQ(arc->startX, 0);
    EXPECT_EQ(arc->startY, 49);
    EXPECT_EQ(arc->endX, -99);
    EXPECT_EQ(arc->endY, 0);
    EXPECT_EQ(arc->rotation, 3300);
    // Eight 16-bit fields take 16 bytes, so this record is one byte short.
    Convert(WPG_ELLIPSE, std::vector<uint8_t>(15), STATUS_BAD_RECORD);
}

TEST_F(WpgConversion, FirstFormTextTakesTheTextAttributes) {
    // The width of 80 is cut to half the height, 50. The alignment of 5 joins horizontal code 1
    // with the 4 that vertical code 1 maps to.
    Convert(WPG_TEXT_ATTRIBUTES, Data(WpgTextAttributes{80, 100, WPG_FONT_HELVETICA, 1, 1, 4, 0}));
    std::vector<uint8_t> data = Data(WpgTextHead{3, 500, 600});
    data.insert(data.end(), {'a', 'b', 'c'});
    auto label = Convert(WPG_TEXT, data);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind, KIND_LABEL);
    EXPECT_EQ(label->text, "abc");
    EXPECT_EQ(label->faceName, "helvetica");
    EXPECT_EQ(label->penColor, 0x00007Fu);  // colour index 4, dark red
    EXPECT_EQ(label->rotation, 3600);
    EXPECT_EQ(label->charHeight, 100);
    EXPECT_EQ(label->charWidth, 50);  // at most half the height
    EXPECT_EQ(label->alignment, 5);
    EXPECT_EQ(label->box, (Box16{500, 550, 575, 650}));

    // A font code that is not known still gives a face name, helvetica.
    Convert(WPG_TEXT_ATTRIBUTES, Data(WpgTextAttributes{80, 100, 1234, 0, 0, 0, 0}));
    EXPECT_EQ(Convert(WPG_TEXT, data)->faceName, "helvetica");
    Convert(WPG_TEXT_ATTRIBUTES, Data(WpgTextAttributes{80, 100, WPG_FONT_TIMES, 0, 0, 0, 0}));
    EXPECT_EQ(Convert(WPG_TEXT, data)->faceName, "times");

    data.pop_back();
    Convert(WPG_TEXT, data, STATUS_BAD_RECORD);
}

TEST_F(WpgConversion, SecondFormTextTakesItsCodesAndTheLastRun) {
    // Sets a pen colour, index 2, that differs from the one in the text codes, index 4. The label
    // must end up with the latter.
    Convert(WPG_LINE_ATTRIBUTES, Data(WpgLineAttributes{1, 2, 1}));
    WpgText2Head head{45, 0, 100, 200, 900, 400, 60};
    // Codes sit among the characters: the bold attribute between two 0xC3 bytes, then a colour
    // group that starts with 0xD1. Characters before the font group below are dropped from the
    // label, but the bold and the colour set there still hold for "last".
    std::vector<uint8_t> text{'f', 'i', 'r', 's', 't', 0xC3, WPG_ATTRIBUTE_BOLD, 0xC3, 0xD1, 2, 4, 0, 0, 4, 0, 0};
    // The group's length, 32, is stored low byte first and counts the bytes after these four,
    // hence the resize to 36.
    std::vector<uint8_t> font{0xD1, 1, 32, 0};
    font.resize(36);
    font[32] = FACE_TIMES;
    text.insert(text.end(), font.begin(), font.end());
    text.insert(text.end(), {'l', 'a', 's', 't'});
    // The count can be filled in only once the text is complete, and before the head is encoded.
    // It must match the bytes that follow the head, or the record is refused as at the end of this
    // test.
    head.byteCount = static_cast<uint16_t>(text.size());
    std::vector<uint8_t> data = Data(head);
    data.insert(data.end(), text.begin(), text.end());
    auto label = Convert(WPG_TEXT2, data);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "last");
    EXPECT_EQ(label->penStyle, LABEL_BOLD);
    EXPECT_EQ(label->penColor, 0x00007Fu);  // colour index 4, dark red
    EXPECT_EQ(label->faceName, "times");
    EXPECT_EQ(label->rotation, 3150);
    EXPECT_EQ(label->box, (Box16{100, 200, 900, 400}));
    EXPECT_EQ(label->originX, 106);
    EXPECT_EQ(label->originY, 394);
    EXPECT_EQ(label->alignment, 0);
    // The face stays for first-form texts that follow.
    EXPECT_EQ(gAttributes.fontCode, FACE_TIMES);

    // A byte count past the record.
    data.pop_back();
    Convert(WPG_TEXT2, data, STATUS_BAD_RECORD);
}

TEST_F(WpgConversion, OtherTypesAreSkipped) {
    // The 0xFF bytes would leave visible traces if one of these types were read as an attribute
    // record; the pen colour must stay at its reset value.
    for (uint8_t type : {uint8_t{3}, uint8_t{200}, uint8_t{WPG_BITMAP}, uint8_t{WPG_BITMAP2}}) {
        EXPECT_EQ(Convert(type, std::vector<uint8_t>(40, 0xFF)), nullptr);
    }
    EXPECT_EQ(gAttributes.penColor, 0u);
}

}  // namespace
}  // namespace kvr::wpg
