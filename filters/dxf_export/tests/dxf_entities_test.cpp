// Lines, points, texts and groups as entities.
#include <gtest/gtest.h>

#include <optional>

#include "dxf_test_support.h"
#include "kvr/dxf_export/dxf_colors.h"
#include "kvr/dxf_export/dxf_writer.h"

namespace kvr {
namespace {

using namespace testing;  // this project's test helpers (kvr::testing)

// With this frame x is written as x / 101 and y as (810 - y) / 101. Many coordinates below are
// picked to give whole results: 202 becomes 2 and 305 becomes 5.
const Box16 kFrame = testing::kDivisor101Frame;

// The rows do not follow the order of the kind numbers, so the search returns a row index and not
// the kind: kind 4 sits in row 0 and kind 7 in row 8.
TEST(DxfEntitiesTest, KindTableRowsAndSearch) {
    const uint8_t kinds[] = {4, 1, 5, 0, 3, 2, 8, 6, 7, 100};
    for (int row = 0; row < 10; ++row) EXPECT_EQ(gDxfKindTable[row].kind, kinds[row]);
    EXPECT_EQ(gDxfKindTable[9].writer, nullptr);
    EXPECT_EQ(FindKindWriter(4), 0);
    EXPECT_EQ(FindKindWriter(7), 8);
    EXPECT_EQ(FindKindWriter(100), -1);  // the end row is not a writer
}

TEST(DxfEntitiesTest, LineWithPenIsALine) {
    ModelBuilder b(kFrame);
    // The ends come out as (1, 8) and (2, 4): 810 - 2 = 808 and 810 - 406 = 404, each divided by
    // 101.
    b.Line({101, 2, 202, 406}, {b.Pen(1, kRed, 20)});  // 20 units of 1/1440 inch: one point
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, "LINE");
    EXPECT_EQ(e[0].Value(8), "0");
    EXPECT_EQ(e[0].Value(6), "DASHED");
    // Colours are integer groups, so the expected text includes the padding to six columns.
    EXPECT_EQ(e[0].Value(62), "     1");
    EXPECT_EQ(e[0].Value(10), "1.00000");
    EXPECT_EQ(e[0].Value(20), "8.00000");
    EXPECT_EQ(e[0].Value(11), "2.00000");
    EXPECT_EQ(e[0].Value(21), "4.00000");
    // The z value is a fixed text and does not get the five decimals of x and y.
    EXPECT_EQ(e[0].Value(31), "0.0");
}

TEST(DxfEntitiesTest, LineColourWithoutPen) {
    struct Case {
        bool pen;
        bool brush;
        const char* colour;
    };
    // A brush alone gives its own colour, 5 for blue, and neither pen nor brush gives 255. In the
    // last case the red of the null pen must not show through.
    for (const Case& c : {Case{false, true, "     5"}, Case{false, false, "   255"}, Case{true, true, "     5"}}) {
        ModelBuilder b(kFrame);
        std::vector<uint16_t> attributes;
        if (c.pen) attributes.push_back(b.Pen(PEN_STYLE_NULL, kRed));  // no pen: the brush colours it
        if (c.brush) attributes.push_back(b.Brush(BRUSH_CODE_SOLID, kBlue));
        b.Line({0, 0, 10, 10}, attributes);
        const auto e = SaveEntities(b);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].Value(6), "CONTINUOUS");
        EXPECT_EQ(e[0].Value(62), c.colour);
    }
}

TEST(DxfEntitiesTest, WideLinesBecomeOpenPolylines) {
    struct Case {
        int16_t width;
        uint16_t flags;
        bool polyline;
    };
    // The cases sit on either side of the limit in both units: 20 of the 1/1440 inch units is
    // still a line and 30 is not, and without the flag 1 is still a line and 2 is not.
    for (const Case& c :
         {Case{20, EXPORT_UNITS_1440, false}, Case{30, EXPORT_UNITS_1440, true}, Case{1, 0, false}, Case{2, 0, true}}) {
        ModelBuilder b(kFrame);
        b.Add(ExportKind::LINE, LineData{0, 0, 101, 0}, {b.Pen(0, kRed, c.width)}, c.flags);
        const auto e = SaveEntities(b);
        if (!c.polyline) {
            ASSERT_EQ(e.size(), 1u);
            EXPECT_EQ(e[0].type, "LINE");
            continue;
        }
        // A wide line takes four entities: the POLYLINE, its two vertices and the SEQEND that ends
        // the vertex list.
        ASSERT_EQ(e.size(), 4u) << c.width;
        EXPECT_EQ(e[0].type, "POLYLINE");
        EXPECT_FALSE(e[0].Has(70));  // open
        // The width is scaled like a coordinate, so 30 becomes about 0.297 and 2 about 0.0198. The
        // tolerance allows for the rounding to five decimals.
        EXPECT_NEAR(e[0].Real(40), c.width / 101.0, 1e-4);
        // Start and end width are equal, so the line does not taper.
        EXPECT_EQ(e[0].Value(41), e[0].Value(40));
        EXPECT_EQ(e[1].type, "VERTEX");
        EXPECT_EQ(e[2].type, "VERTEX");
        EXPECT_EQ(e[2].Value(10), "1.00000");
        EXPECT_EQ(e[3].type, "SEQEND");
        EXPECT_EQ(e[3].Value(62), "     1");
    }
}

TEST(DxfEntitiesTest, TextHeightAngleStyleAndColour) {
    ModelBuilder b(kFrame);
    const uint16_t colour = b.Attribute(AttributeType::TEXT_COLOR, ColorFromColorRef(kBlue));
    TextData text;
    text.box = FixedBoxFromShorts({101, 103, 303, 305});
    text.text = "Hi";
    // The font's width of 0 leaves the height of 240 to stand alone, and its angle of 450 tenths
    // of a degree is expected as -45, with the sign turned because the y axis is mirrored.
    b.Add(ExportKind::TEXT, text, {b.Font(240, 0, 450, 0x10, FONT_ITALIC), colour});
    text.text = "wide";
    // The same TextData is added again with only the text or the font changed, so differences
    // between the entities come from their attributes. Here (240 + 120) / 2 gives the expected
    // 180.
    b.Add(ExportKind::TEXT, text, {b.Font(240, 120)});
    b.Add(ExportKind::TEXT, text, {b.Font(-240)});
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].type, "TEXT");
    EXPECT_EQ(e[0].Value(62), "     5");
    EXPECT_EQ(e[0].Value(10), "1.00000");
    EXPECT_EQ(e[0].Value(20), "7.00000");
    EXPECT_NEAR(e[0].Real(40), 240 / 101.0, 1e-4);
    EXPECT_EQ(e[0].Value(1), "Hi");
    EXPECT_EQ(e[0].Value(50), "-45.00000");
    EXPECT_EQ(e[0].Value(7), "ITALICC");
    EXPECT_FALSE(e[0].Has(72));
    // Height and width averaged; STANDARD is not named; no colour attribute gives 0.
    EXPECT_NEAR(e[1].Real(40), 180 / 101.0, 1e-4);
    // A negative (character) height is written by its magnitude.
    EXPECT_NEAR(e[2].Real(40), 240 / 101.0, 1e-4);
    EXPECT_FALSE(e[1].Has(7));
    EXPECT_EQ(e[1].Value(62), "     0");
}

TEST(DxfEntitiesTest, TextAlignmentAnchorsTheReferencePoint) {
    // The box's first corner (101, 103) is the text's reference point, at
    // (1, 7) in DXF units; a metafile's text hangs below it unless the
    // alignment says baseline or bottom. Left on the baseline needs no
    // alignment groups; every other alignment names the reference point as
    // the alignment point.
    struct Case {
        // No value means that the node gets no TEXT_ALIGN attribute at all, which must give the
        // same result as an attribute of 0.
        std::optional<uint16_t> code;
        const char* h;
        const char* v;
    };
    const Case cases[] = {
        {std::nullopt, "", "3"},
        {0, "", "3"},
        {TEXT_ALIGN_CENTRE, "1", "3"},
        {TEXT_ALIGN_RIGHT, "2", "3"},
        {TEXT_ALIGN_BASELINE, "", ""},
        {TEXT_ALIGN_CENTRE | TEXT_ALIGN_BASELINE, "1", ""},
        {TEXT_ALIGN_CENTRE | TEXT_ALIGN_BOTTOM, "1", "1"},
        {TEXT_ALIGN_RIGHT | TEXT_ALIGN_MIDDLE, "2", "2"},
        {TEXT_ALIGN_CENTRE | TEXT_ALIGN_RIGHT, "2", "3"},  // right wins
    };
    for (const Case& c : cases) {
        ModelBuilder b(kFrame);
        TextData text;
        text.box = FixedBoxFromShorts({101, 103, 303, 305});
        text.text = "A";
        std::vector<uint16_t> attributes{b.Font(100)};
        if (c.code) attributes.push_back(b.Attribute(AttributeType::TEXT_ALIGN, WordAttribute{*c.code}));
        b.Add(ExportKind::TEXT, text, attributes);
        const auto e = SaveEntities(b);
        ASSERT_EQ(e.size(), 1u);
        // A failure message shows -1 for the case without an attribute, since 0 is a case of its
        // own.
        const int code = c.code.value_or(-1);
        EXPECT_EQ(e[0].Value(10), "1.00000") << code;
        EXPECT_EQ(e[0].Value(20), "7.00000") << code;
        // An empty expected text stands for a group that is absent. Unlike the colours, groups 72
        // and 73 are compared without padding.
        EXPECT_EQ(e[0].Value(72), c.h) << code;
        EXPECT_EQ(e[0].Value(73), c.v) << code;
        // One of the two groups is enough to require the alignment point: centred on the baseline
        // has a 72 but no 73, and still needs 11 and 21.
        const bool aligned = *c.h || *c.v;
        EXPECT_EQ(e[0].Value(11), aligned ? "1.00000" : "") << code;
        EXPECT_EQ(e[0].Value(21), aligned ? "7.00000" : "") << code;
    }
}

// DXF is read as pairs of lines, a code and then its value. A raw line break inside a text would
// shift the pairs that follow it.
TEST(DxfEntitiesTest, TextWithControlCharactersKeepsTheGroups) {
    ModelBuilder b(kFrame);
    TextData text;
    text.text = "one\r\ntwo\tthree";
    b.Add(ExportKind::TEXT, text, {b.Font(100)});
    const auto e = SaveEntities(b);  // ParseGroups checks every line
    ASSERT_EQ(e.size(), 1u);
    // A control character becomes a caret and the character 64 places higher: 13 gives M, 10 gives
    // J and 9 gives I.
    EXPECT_EQ(e[0].Value(1), "one^M^Jtwo^Ithree");
    EXPECT_EQ(e[0].Value(50), "0.00000");
}

TEST(DxfEntitiesTest, TextWithoutFontStopsWithNoFont) {
    ModelBuilder b(kFrame);
    b.Line({0, 0, 10, 10});
    TextData text;
    text.text = "lost";
    // The text has a colour but no font. The lines before and after it show where the export
    // stops: the first is written and the second is not.
    b.Add(ExportKind::TEXT, text, {b.Attribute(AttributeType::TEXT_COLOR, ColorFromColorRef(kRed))});
    b.Line({0, 0, 10, 10});
    const auto saved = SaveModel(b.Release());
    EXPECT_EQ(saved.status, STATUS_NO_FONT);
    // The trailer is left out after an error, so the file does not end as a complete one would.
    EXPECT_FALSE(saved.text.ends_with("EOF\r\n"));
    const auto e = EntitiesOf(saved.text);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].type, "TEXT");
    EXPECT_EQ(e[1].Value(62), "     1");  // written as far as its colour
    EXPECT_FALSE(e[1].Has(1));
}

// Of the three points only the first, (202, 305), is written, and its colour comes from the text
// colour attribute.
TEST(DxfEntitiesTest, PointsNodeWritesOnePoint) {
    ModelBuilder b(kFrame);
    PolyPointsData points;
    points.points = {{202, 305}, {1, 1}, {2, 2}};
    b.Add(ExportKind::POINTS, points, {b.Attribute(AttributeType::TEXT_COLOR, ColorFromColorRef(kRed))});
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, "POINT");
    EXPECT_EQ(e[0].Value(62), "     1");
    EXPECT_EQ(e[0].Value(10), "2.00000");
    EXPECT_EQ(e[0].Value(20), "5.00000");
}

TEST(DxfEntitiesTest, RotationAttributeTurnsTheLine) {
    ModelBuilder b(kFrame);
    RotationAttribute rotation;
    rotation.angle = Fixed16{-9000, 0};  // divided by -10: 900 tenths
    rotation.centerX = CoordFromShort(0);
    rotation.centerY = CoordFromShort(0);
    // The line turns about the origin, so its first end stays in place and the test looks at the
    // second.
    b.Line({0, 0, 101, 0}, {b.Attribute(AttributeType::ROTATION, rotation)});
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Value(11), "0.00000");
    // (101, 0) turns to (0, -101), which the frame mirrors to 810 + 101.
    EXPECT_NEAR(e[0].Real(21), 911 / 101.0, 1e-4);
}

TEST(DxfEntitiesTest, PathGroupLendsItsAttributesAndPlainGroupDoesNot) {
    ModelBuilder b(kFrame);
    const uint16_t redPen = b.Pen(0, kRed);
    const uint16_t bluePen = b.Pen(0, kBlue);
    // Both groups have a blue pen and a red member. The plain group leaves the member red, 1,
    // while the closed path imposes its own blue, 5.
    for (uint16_t subKind : {GROUP_PLAIN, GROUP_CLOSED_PATH}) {
        GroupData group;
        group.subKind = subKind;
        ExportNode member;
        member.kind = ExportKind::LINE;
        member.data = LineData{0, 0, 10, 10};
        member.attributes = {redPen};
        group.members.push_back(std::move(member));
        b.Add(ExportKind::GROUP, std::move(group), {bluePen});
    }
    b.Line({0, 0, 10, 10}, {redPen});  // after the path: its own pen again
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].Value(62), "     1");
    EXPECT_EQ(e[1].Value(62), "     5");
    // The path's attributes must not outlast the path: a plain line after it is red again.
    EXPECT_EQ(e[2].Value(62), "     1");
}

TEST(DxfEntitiesTest, InnerGroupHandsBackTheEnclosingPathAttributes) {
    ModelBuilder b(kFrame);
    const uint16_t redPen = b.Pen(0, kRed);
    const uint16_t bluePen = b.Pen(0, kBlue);
    // A fresh node is built for each use, because the nodes are moved into their groups.
    auto line = [&] {
        ExportNode member;
        member.kind = ExportKind::LINE;
        member.data = LineData{0, 0, 10, 10};
        member.attributes = {redPen};
        return member;
    };
    GroupData inner;
    inner.subKind = GROUP_OPEN_PATH;
    inner.members.push_back(line());
    ExportNode innerNode;
    innerNode.kind = ExportKind::GROUP;
    innerNode.data = std::move(inner);
    innerNode.attributes = {redPen};
    GroupData outer;
    outer.subKind = GROUP_CLOSED_PATH;
    // The inner path comes first, so the line after it shows whether the outer attributes were
    // restored. That line carries a red pen itself, and blue can only come from the outer path.
    outer.members.push_back(std::move(innerNode));
    outer.members.push_back(line());
    b.Add(ExportKind::GROUP, std::move(outer), {bluePen});
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Value(62), "     1");  // the inner path's pen
    EXPECT_EQ(e[1].Value(62), "     5");  // the outer path's pen again
}

TEST(DxfEntitiesTest, CommentsAndBitmapsWriteNothingAndBadKindsStop) {
    ModelBuilder b(kFrame);
    b.Add(ExportKind::COMMENT, CommentData{});
    b.Add(ExportKind::BITMAP, BitmapData{});
    EXPECT_TRUE(SaveEntities(b).empty());

    ModelBuilder bad(kFrame);
    bad.Line({0, 0, 1, 1});
    // Kind 9 has no row in the kind table. The line before it is written, the line after it is
    // not, and the status is STATUS_LIMIT.
    bad.Add(static_cast<ExportKind>(9), std::monostate{});
    bad.Line({0, 0, 1, 1});
    const auto saved = SaveModel(bad.Release());
    EXPECT_EQ(saved.status, STATUS_LIMIT);
    EXPECT_EQ(EntitiesOf(saved.text).size(), 1u);
    EXPECT_FALSE(saved.text.ends_with("EOF\r\n"));

    ModelBuilder member(kFrame);
    GroupData group;
    // An unknown kind inside a group must stop the export with the same status as one at the top
    // level.
    group.members.emplace_back().kind = static_cast<ExportKind>(12);
    member.Add(ExportKind::GROUP, std::move(group));
    EXPECT_EQ(SaveModel(member.Release()).status, STATUS_LIMIT);

    ModelBuilder mismatched(kFrame);
    // The kind is known here but the variant holds another type, which is reported as
    // STATUS_BAD_FORMAT and not as STATUS_LIMIT.
    mismatched.Add(ExportKind::LINE, TextData{});  // kind data of another kind
    EXPECT_EQ(SaveModel(mismatched.Release()).status, STATUS_BAD_FORMAT);
}

TEST(DxfEntitiesTest, UnreadableCoordinateFormatReadsZero) {
    ModelBuilder b(kFrame);
    // With this flag value the stored numbers are not used and all the coordinates read as 0. Both
    // y values then become 810 / 101, about 8.02, where 101 would have given 709 / 101, about
    // 7.02.
    b.Add(ExportKind::LINE, LineData{101, 101, 202, 202}, {}, 0x0005);
    const auto e = SaveEntities(b);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Value(10), "0.00000");
    EXPECT_NEAR(e[0].Real(20), 810 / 101.0, 1e-4);
    EXPECT_NEAR(e[0].Real(21), 810 / 101.0, 1e-4);
}

}  // namespace
}  // namespace kvr
