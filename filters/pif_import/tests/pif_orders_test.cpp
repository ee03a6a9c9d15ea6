// The PIF's orders through the load stage: colours and attributes, the
// objects each builder makes, areas and their figures, text, arcs, images.
#include <gtest/gtest.h>

#include <cmath>

#include "kvr/goca/goca_state.h"
#include "pif_test_support.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

constexpr uint32_t kRed = 0x000000FF;    // COLORREF of (255, 0, 0)
constexpr uint32_t kGreen = 0x0000FF00;  // (0, 255, 0)
constexpr uint32_t kBlack = 0;

}  // namespace

TEST(PifColors, SetColorIndexesGiveTheDefaultColoursSevenBlackZeroKeeps) {
    struct Case {
        std::vector<uint8_t> indexes;
        uint32_t color;
    } cases[] = {
        {{2}, kRed},
        {{2, 0}, kRed},
        {{2, 7}, kBlack},
        {{4}, kGreen},
        {{2, 17}, kBlack},
        {{2, 200}, kBlack},
        {{16}, DefaultGocaColors[16]},
    };
    for (const Case& c : cases) {
        GocaOrders orders = PifOrders();
        for (uint8_t index : c.indexes) orders.SetColor(index);
        orders.Line({{0, 0}, {1, 1}});
        PifLoad result = LoadPifSegment(orders);
        EXPECT_EQ(Only(result).penColor, c.color) << int{c.indexes.back()};
    }
}

TEST(PifColors, ExtendedAndIndexedColoursReadTheColourIndexTable) {
    struct Case {
        const char* name;
        void (*set)(GocaOrders&);
        uint32_t color;
    } cases[] = {
        {"extended 2", [](GocaOrders& o) { o.SetExtendedColor(0x0102); }, kRed},
        {"extended 0 keeps", [](GocaOrders& o) { o.SetColor(4).SetExtendedColor(0x0100); }, kGreen},
        {"extended 18 (black)", [](GocaOrders& o) { o.SetColor(4).SetExtendedColor(18); }, kBlack},
        {"extended 40 (white)", [](GocaOrders& o) { o.SetExtendedColor(40); }, 0x00FFFFFF},
        {"indexed 2", [](GocaOrders& o) { o.SetIndexedColor(2); }, kRed},
        {"indexed flag 1", [](GocaOrders& o) { o.SetIndexedColor(2, 0x01); }, kRed},
        {"indexed flag 2 keeps", [](GocaOrders& o) { o.SetColor(4).SetIndexedColor(2, 0x02); }, kGreen},
        {"indexed 300 (white)", [](GocaOrders& o) { o.SetIndexedColor(300); }, 0x00FFFFFF},
    };
    for (const Case& c : cases) {
        GocaOrders orders = PifOrders();
        c.set(orders);
        orders.Line({{0, 0}, {1, 1}});
        PifLoad result = LoadPifSegment(orders);
        EXPECT_EQ(Only(result).penColor, c.color) << c.name;
    }
}

// Inside an area a colour is the area's: its outline at End Area and the
// pattern colour of later objects, while their pen keeps the colour in force.
TEST(PifColors, AColourSetInsideAnAreaIsTheAreaColour) {
    GocaOrders orders = PifOrders();
    orders.SetColor(2).BeginArea(0x40).SetColor(4).Line({{0, 0}, {5, 5}}).EndArea().Line({{9, 9}, {8, 8}});
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    const DrawObject& area = *objects[0];
    EXPECT_EQ(area.kind, KIND_CLOSED_PATH);
    EXPECT_EQ(area.fillColor, kRed);
    EXPECT_EQ(area.penColor, kGreen);
    EXPECT_EQ(area.fillStyle, FILL_SOLID);
    EXPECT_EQ(Members(area).at(0)->penColor, kRed);
    EXPECT_EQ(objects[1]->penColor, kRed);
    EXPECT_EQ(objects[1]->patternColor, kGreen);
}

TEST(PifAttributes, LineTypesPatternsMixAndSegmentFlags) {
    struct Case {
        const char* name;
        void (*set)(GocaOrders&);
        uint8_t penStyle, fillStyle;
        uint16_t mix;
    } cases[] = {
        {"defaults", [](GocaOrders&) {}, PEN_SOLID, 0x00, 14},
        {"line type 8", [](GocaOrders& o) { o.SetLineType(8); }, PEN_NONE, 0x00, 14},
        {"line type 9 changes nothing", [](GocaOrders& o) { o.SetLineType(2).SetLineType(9); }, PEN_DASH, 0x00, 14},
        {"line type 0 is solid", [](GocaOrders& o) { o.SetLineType(2).SetLineType(0); }, PEN_SOLID, 0x00, 14},
        {"PSPatSym 0",
         [](GocaOrders& o) {
             o.Raw({0x09, 0});
         },
         PEN_SOLID, 0x41, 14},
        {"SetPatPos 9", [](GocaOrders& o) { o.SetPatternSymbol(9); }, PEN_SOLID, 0xC1, 14},
        {"SetPatPos 15", [](GocaOrders& o) { o.SetPatternSymbol(15); }, PEN_SOLID, 0x41, 14},
        {"SetPatPos 64", [](GocaOrders& o) { o.SetPatternSymbol(9).SetPatternSymbol(64); }, PEN_SOLID, 0x00, 14},
        {"background mix 2",
         [](GocaOrders& o) {
             o.Raw({0x0D, 2});
         },
         PEN_SOLID, 0x00, 13},
        {"background mix 0 keeps",
         [](GocaOrders& o) {
             o.Raw({0x4D, 2, 0x0D, 0});
         },
         PEN_SOLID, 0x00, 13},
    };
    for (const Case& c : cases) {
        GocaOrders orders = PifOrders();
        c.set(orders);
        orders.Line({{0, 0}, {1, 1}});
        PifLoad result = LoadPifSegment(orders);
        const DrawObject& line = Only(result);
        EXPECT_EQ(line.penStyle, c.penStyle) << c.name;
        EXPECT_EQ(line.fillStyle, c.fillStyle) << c.name;
        EXPECT_EQ(line.mix, c.mix) << c.name;
    }
}

// The fractional line width is a long order at the top level and in a body
// alike: its integer part is the width of later objects.
TEST(PifAttributes, TheFractionalLineWidthIsALongOrderEverywhere) {
    GocaOrders width = PifOrders();
    width.SetFractionalLineWidth(3, 0x80).Line({{0, 0}, {1, 1}}).Raw({0x51, 1, 0}).Line({{2, 2}, {3, 3}});
    for (bool inSegment : {true, false}) {
        PifLoad result = inSegment ? LoadPifSegment(width) : LoadPifTopLevel(width);
        ASSERT_EQ(result.status, STATUS_OK) << inSegment;
        auto objects = result.Objects();
        ASSERT_EQ(objects.size(), 2u) << inSegment;
        EXPECT_EQ(objects[0]->penWidth, 3) << inSegment;
        EXPECT_EQ(objects[1]->penWidth, 0) << inSegment;
    }
}

// A segment whose flags word has its top bit set leaves every later object
// without an outline.
TEST(PifAttributes, SegmentFlags0x8000MakeEveryLaterObjectOutlineFree) {
    GocaOrders body = PifOrders();
    body.Line({{0, 0}, {1, 1}});
    PifLoad result = LoadPifBytes(PifBuilder().Segment(body).Segment(body, 0x8000).Segment(body).bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->penStyle, PEN_SOLID);
    EXPECT_EQ(objects[1]->penStyle, PEN_NONE);
    EXPECT_EQ(objects[2]->penStyle, PEN_NONE);
}

TEST(PifLines, LinesRunFromTheIntegerCurrentPosition) {
    GocaOrders orders = PifOrders();
    orders.SetCurrentPosition({-5, 7})
        .LineAtCP({{10, 20}})
        .LineAtCP({{11, 21}})
        .RelativeLineAtCP({{1, -2}})
        .BezierAtCP({{0, 0}, {4, 4}, {8, 0}});
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->points, (PointList{{-5, 7}, {10, 20}}));
    EXPECT_EQ(objects[1]->points, (PointList{{10, 20}, {11, 21}}));
    EXPECT_EQ(objects[2]->points, (PointList{{11, 21}, {12, 19}}));
    EXPECT_EQ(objects[3]->kind, KIND_OPEN_BEZIER);
    EXPECT_EQ(objects[3]->points.front(), (PointF{12, 19}));
    EXPECT_EQ(objects[0]->kind, KIND_POLYLINE);
    EXPECT_EQ(objects[0]->box, (BoxF{-5, 20, 10, 7}));
}

TEST(PifLines, BoxFlagsOutlineAndFillColourAndRounding) {
    struct Case {
        uint8_t flags;
        int32_t h, v;
        uint8_t kind, penStyle;
        uint32_t fillColor;
        uint16_t rounding;
    } cases[] = {
        {0x40, 0, 0, KIND_RECTANGLE, PEN_DASH, kRed, 0},
        {0x00, 0, 6, KIND_RECTANGLE, PEN_NONE, kRed, 0},
        {0x02, 3, 6, KIND_ROUND_RECT, PEN_NONE, kBlack, 3},
        {0x42, 8, 5, KIND_ROUND_RECT, PEN_DASH, kBlack, 5},
    };
    for (const Case& c : cases) {
        GocaOrders orders = PifOrders();
        orders.SetColor(2).SetLineType(2).SetCurrentPosition({1, 2}).Box(c.flags, {10, 40}, {30, 20}, c.h, c.v);
        PifLoad result = LoadPifSegment(orders);
        const DrawObject& box = Only(result);
        EXPECT_EQ(box.kind, c.kind) << int{c.flags};
        EXPECT_EQ(box.penStyle, c.penStyle) << int{c.flags};
        EXPECT_EQ(box.fillColor, c.fillColor) << int{c.flags};
        EXPECT_EQ(box.rounding, c.rounding) << int{c.flags};
        EXPECT_EQ(box.corners, (BoxF{10, 40, 30, 20}));
        EXPECT_EQ(box.box, (BoxF{10, 40, 30, 20}));
    }
    GocaOrders atCP = PifOrders();
    atCP.SetCurrentPosition({1, 2}).BoxAtCP(0x40, {5, 9}).LineAtCP({{0, 0}});
    PifLoad result = LoadPifSegment(atCP);
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.Objects().at(0)->corners, (BoxF{1, 2, 5, 9}));
    EXPECT_EQ(result.Objects().at(1)->points.front(), (PointF{1, 2}));  // a box leaves the position
}

// Two points make two crosses of half-size 5, each of two Line objects.
TEST(PifLines, AMarkerOfTwoPointsMakesFourLines) {
    GocaOrders orders = PifOrders();
    orders.Marker({{10, 10}, {100, 50}});
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 4u);
    for (const DrawObject* line : objects) EXPECT_EQ(line->kind, KIND_LINE);
    EXPECT_EQ((PointF{objects[0]->startX, objects[0]->startY}), (PointF{5, 15}));
    EXPECT_EQ((PointF{objects[0]->endX, objects[0]->endY}), (PointF{15, 5}));
    EXPECT_EQ((PointF{objects[1]->startX, objects[1]->startY}), (PointF{5, 5}));
    EXPECT_EQ((PointF{objects[3]->endX, objects[3]->endY}), (PointF{105, 55}));
    EXPECT_EQ(result.Page().left, 5.0f);
    EXPECT_EQ(result.Page().right, 105.0f);
}

// Begin Area, Line, Line, End Area: one figure per line under the area.
TEST(PifAreas, EachLineInsideAnAreaStartsAFigure) {
    GocaOrders orders = PifOrders();
    orders.SetColor(2).BeginArea(0x00).Line({{0, 0}, {10, 0}, {10, 10}}).Line({{20, 20}, {30, 20}, {30, 30}}).EndArea();
    PifLoad result = LoadPifSegment(orders);
    const DrawObject& area = Only(result);
    EXPECT_EQ(area.kind, KIND_CLOSED_PATH);
    EXPECT_EQ(area.penStyle, PEN_NONE);
    EXPECT_EQ(area.fillStyle, FILL_SOLID);
    EXPECT_EQ(area.fillColor, kRed);
    EXPECT_EQ(area.childCount, 2u);
    auto figures = Members(area);
    ASSERT_EQ(figures.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(figures[i]->kind, KIND_CLOSED_PATH);
        EXPECT_EQ(figures[i]->childCount, 1u);
        ASSERT_EQ(Members(*figures[i]).size(), 1u);
    }
    EXPECT_EQ(Members(*figures[0])[0]->points.front(), (PointF{0, 0}));
    EXPECT_EQ(Members(*figures[1])[0]->points.front(), (PointF{20, 20}));
    EXPECT_EQ(figures[1]->box, (BoxF{20, 30, 30, 20}));
    EXPECT_EQ(area.box, (BoxF{0, 30, 30, 0}));
}

TEST(PifAreas, ABoxInsideAnAreaIsItsOnlyMember) {
    for (uint8_t flags : {0x40, 0x00}) {
        GocaOrders orders = PifOrders();
        orders.BeginArea(flags).Box(0x40, {0, 0}, {10, 10}).EndArea();
        PifLoad result = LoadPifSegment(orders);
        const DrawObject& area = Only(result);
        EXPECT_EQ(area.penStyle, flags ? PEN_SOLID : PEN_NONE);
        EXPECT_EQ(area.childCount, 1u);
        ASSERT_EQ(Members(area).size(), 1u);
        EXPECT_EQ(Members(area)[0]->kind, KIND_RECTANGLE);
    }
}

// Areas nest: each keeps its own figures, and nothing made is lost. An End
// Area without an open area closes nothing.
TEST(PifAreas, AreasNestAndAStrayEndAreaClosesNothing) {
    GocaOrders orders = PifOrders();
    orders.EndArea()
        .BeginArea(0x40)
        .Line({{0, 0}, {1, 1}})
        .BeginArea(0x40)
        .Line({{2, 2}, {3, 3}})
        .Line({{4, 4}, {5, 5}})
        .EndArea()
        .Line({{6, 6}, {7, 7}})
        .EndArea()
        .EndArea()
        .Line({{8, 8}, {9, 9}});
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    // Five lines, two areas, two figures in each.
    EXPECT_EQ(CountObjects(result.Page().firstObject.get()), 11u);
    const DrawObject& outer = *objects[0];
    auto outerFigures = Members(outer);
    ASSERT_EQ(outerFigures.size(), 2u);
    auto first = Members(*outerFigures[0]);
    ASSERT_EQ(first.size(), 2u);  // the first line and the inner area
    EXPECT_EQ(first[1]->kind, KIND_CLOSED_PATH);
    EXPECT_EQ(Members(*first[1]).size(), 2u);  // the inner area's two figures
    EXPECT_EQ(Members(*outerFigures[1]).at(0)->points.front(), (PointF{6, 6}));
    EXPECT_EQ(objects[1]->points.front(), (PointF{8, 8}));
}

TEST(PifText, EbcdicTextTheStartPointAndTheBox) {
    GocaOrders orders = PifOrders();
    orders.SetCharCell(6, 10).CharString({100, 200}, "\xC1\xC2\xC3").CharStringMove({0, 0}, "\x10\xFF\x40\xF1");
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    const DrawObject& abc = *objects[0];
    EXPECT_EQ(abc.kind, KIND_LABEL);
    EXPECT_EQ(abc.extra().text, "ABC");
    EXPECT_EQ((PointF{abc.originX, abc.originY}), (PointF{100, 200}));
    EXPECT_EQ(abc.box, (BoxF{100, 210, 118, 190}));
    EXPECT_EQ(abc.extra().charHeight, 10);
    EXPECT_FALSE(abc.extra().faceName.has_value());  // no character set named one
    EXPECT_EQ(objects[1]->extra().text, "__ 1");
    EXPECT_EQ(objects[1]->box, (BoxF{0, 10, 24, 0}));
}

// A 0 after an odd-length string of CharStrAtCP belongs to the order; after
// an even-length one it is a NOP, which takes the byte after the body in.
TEST(PifText, APadByteAfterAnOddLengthStringIsConsumed) {
    GocaOrders topLine = PifOrders();
    topLine.Line({{5, 5}, {6, 6}});
    GocaOrders odd = PifOrders();
    odd.CharStringAtCP("\xC1\xC2\xC3").Raw({0x00}).Line({{0, 0}, {1, 1}});
    PifLoad padded = LoadPifBytes(PifBuilder().Segment(odd).Orders(topLine).bytes());
    ASSERT_EQ(padded.status, STATUS_OK);
    EXPECT_EQ(padded.Objects().size(), 3u);
    GocaOrders even = PifOrders();
    even.CharStringAtCP("\xC1\xC2\xC3\xC4").Raw({0x00}).Line({{0, 0}, {1, 1}});
    PifLoad nop = LoadPifBytes(PifBuilder().Segment(even).EndOfFile().Orders(topLine).bytes());
    ASSERT_EQ(nop.status, STATUS_OK);
    EXPECT_EQ(nop.Objects().size(), 3u);  // the End Of File went into the body
}

TEST(PifText, CharacterSetAndDirectionReachTheLabel) {
    GocaOrders orders = PifOrders();
    orders.Raw({0x38, 0, 0x3A, 1}).CharStringMoveAtCP("\xC1");
    PifLoad result = LoadPifSegment(orders);
    const DrawObject& label = Only(result);
    EXPECT_EQ(label.extra().faceName, std::optional<std::string>("helvetica"));
    EXPECT_EQ(label.extra().alignment, 8);
}

namespace {

// FullArc with a raw 2-byte multiplier word.
GocaOrders& FullArcWord(GocaOrders& orders, MetPoint centre, uint16_t multiplier) {
    std::vector<uint8_t> operand = orders.Coordinates({centre});
    orders.PutWord(operand, multiplier);
    return orders.Long(0xC7, operand);
}

}  // namespace

TEST(PifArcs, TheFullArcMultiplierKeepsItsFraction) {
    GocaOrders orders = PifOrders();
    orders.SetArcParams(10, 10, 0, 0);
    FullArcWord(orders, {100, 100}, 0x0180);
    PifLoad result = LoadPifSegment(orders);
    const DrawObject& ellipse = Only(result);
    ASSERT_EQ(ellipse.kind, KIND_ELLIPSE);
    EXPECT_NEAR(ellipse.corners.x2 - 100.0f, 20.24f, 1e-4);
    EXPECT_NEAR(100.0f - ellipse.corners.y1, 20.24f, 1e-4);
}

// Parameters all 0: a Line of no length at the centre, which becomes the
// current position.
TEST(PifArcs, AnAllZeroFullArcIsALineAtItsCentre) {
    GocaOrders orders = PifOrders();
    orders.FullArc({7, 8}, 1).LineAtCP({{20, 20}});
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->kind, KIND_LINE);
    EXPECT_EQ((PointF{objects[0]->startX, objects[0]->startY}), (PointF{7, 8}));
    EXPECT_EQ((PointF{objects[0]->endX, objects[0]->endY}), (PointF{7, 8}));
    EXPECT_EQ(objects[1]->points.front(), (PointF{7, 8}));
}

// Start 0, sweep 90 degrees: the line from P0 to the arc's point at 0
// degrees, then the arc to its point at 90 degrees, where the current
// position is left (as GOCA draws it, and the OS/2 metafile import). The
// arc's extent is part of the drawing's box.
TEST(PifArcs, APartialArcJoinsTheStartOfItsSweepAndEndsAtItsEnd) {
    GocaOrders orders = PifOrders();
    orders.SetArcParams(10, 10, 0, 0);
    PifPartialArc(orders, {50, 50}, {50, 50}, 100, 0, 900000);
    orders.LineAtCP({{0, 0}});
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 3u);
    const DrawObject& line = *objects[0];
    const DrawObject& arc = *objects[1];
    EXPECT_EQ(line.kind, KIND_LINE);
    EXPECT_EQ((PointF{line.startX, line.startY}), (PointF{50, 50}));
    EXPECT_EQ((PointF{line.endX, line.endY}), (PointF{60, 50}));
    EXPECT_EQ(arc.kind, KIND_CLOCKWISE_ARC);  // the parameters turn counterclockwise, y up
    EXPECT_NEAR(arc.startX, 50.0f, 1e-4);
    EXPECT_NEAR(arc.startY, 60.0f, 1e-4);
    EXPECT_EQ((PointF{arc.endX, arc.endY}), (PointF{60, 50}));
    EXPECT_EQ(objects[2]->points.front(), (PointF{50, 60}));  // the integer position
    EXPECT_EQ(result.Page().left, 0.0f);
    EXPECT_EQ(result.Page().bottom, 0.0f);
    EXPECT_EQ(result.Page().right, 60.0f);
    EXPECT_EQ(result.Page().top, 60.0f);
    // The arc's box: a circle of radius 10 about the centre.
    GocaOrders alone = PifOrders();
    alone.SetArcParams(10, 10, 0, 0);
    PifPartialArcAtCP(alone.SetCurrentPosition({50, 50}), {50, 50}, 100, 0, 900000);
    PifLoad box = LoadPifSegment(alone);
    ASSERT_EQ(box.status, STATUS_OK);
    EXPECT_EQ(box.Page().left, 40.0f);
    EXPECT_EQ(box.Page().bottom, 40.0f);
}

// The multiplier counts hundredths; a sweep with its top bit set is a large
// positive sweep.
TEST(PifArcs, TheMultiplierIsInHundredthsAndTheSweepIsUnsigned) {
    GocaOrders orders = PifOrders();
    orders.SetArcParams(10, 10, 0, 0);
    PifPartialArc(orders, {0, 0}, {50, 50}, 250, 0, 0x80000000u);
    PifLoad result = LoadPifSegment(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    const DrawObject& arc = *result.Objects().at(1);
    EXPECT_EQ(arc.arcRect, (BoxF{25, 25, 75, 75}));
    const double angle = 2147483648.0 * 0.0001 * 0.017453292222222222;
    EXPECT_NEAR(arc.startX, 50 + 25 * std::cos(angle), 1e-3);
    EXPECT_NEAR(arc.startY, 50 + 25 * std::sin(angle), 1e-3);
    EXPECT_LT(std::sin(angle), 0.0);  // taken as negative, the sweep would end above the centre
}

// The image draws its set bits in the colour in force, on white.
TEST(PifImages, AnInlineImageIsAWholeBitmapAsWideAsItsPixels) {
    GocaOrders orders = PifOrders();
    orders.SetColor(2)
        .ImageData({0xFF, 0xFF})  // no image yet: passed over
        .BeginImage({10, 20}, 1, 16, 2)
        .ImageData({0xF0, 0x0F})
        .ImageData({0x0F, 0xF0, 0xAA, 0xAA})
        .ImageData({0x55})  // past the height: dropped
        .EndImage()
        .ImageData({0xFF});
    PifLoad result = LoadPifSegment(orders);
    const DrawObject& image = Only(result);
    ASSERT_EQ(image.kind, KIND_BITMAP);
    EXPECT_EQ(image.box.x2 - image.box.x1, 16.0f);
    const ObjectExtras& bitmap = image.extra();
    EXPECT_EQ(bitmap.pixelWidth, 16);
    EXPECT_EQ(bitmap.pixelHeight, 2);
    // File header, information header, two colours, two rows of 4 bytes.
    ASSERT_EQ(bitmap.dib.size(), 14u + 40u + 8u + 8u);
    EXPECT_EQ(bitmap.dib[0], 'B');
    EXPECT_EQ(std::vector<uint8_t>(bitmap.dib.begin() + 54, bitmap.dib.begin() + 62),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0}));
    EXPECT_EQ(bitmap.dib[62], 0xF0);
    EXPECT_EQ(bitmap.dib[66], 0x0F);
    EXPECT_EQ(bitmap.dib[68], 0x00);  // the row's padding, not the order's extra bytes
}

TEST(PifImages, AnImageTooLargeEndsTheLoad) {
    GocaOrders orders = PifOrders();
    orders.BeginImage({0, 0}, 24, 30000, 30000).EndImage();
    PifLoad result = LoadPifSegment(orders);
    EXPECT_NE(result.status, STATUS_OK);
    EXPECT_EQ(result.model->pages[0].firstObject, nullptr);
    GocaOrders many = PifOrders();
    for (int i = 0; i < 40; ++i) many.BeginImage({0, 0}, 24, 4000, 5592).EndImage();
    EXPECT_EQ(LoadPifSegment(many).status, STATUS_LIMIT);
}
