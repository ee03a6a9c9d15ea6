// The GOCA orders through the load stage: framing, colours, line types, the
// shapes each order makes, areas and paths, and the arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "kvr/goca/goca_state.h"
#include "met_test_support.h"

using namespace kvr;
using namespace kvr::testing;

// A raw order here is its code, a length byte and that many operand bytes. Length 3 ends exactly
// at the field's end, length 4 claims one byte too many. The line ahead of it is complete, yet a
// refused load shows no objects.
TEST(GocaFraming, LengthEqualToTheBytesLeftIsAcceptedOneMoreIsRefused) {
    GocaOrders exact;
    exact.Line({{0, 0}, {1, 1}}).Raw({0x01, 3, 'a', 'b', 'c'});
    EXPECT_EQ(LoadOrders(exact).status, STATUS_OK);
    GocaOrders over;
    over.Line({{0, 0}, {1, 1}}).Raw({0x01, 4, 'a', 'b', 'c'});
    LoadResult result = LoadOrders(over);
    EXPECT_EQ(result.status, STATUS_BAD_FORMAT);
    EXPECT_TRUE(result.Objects().empty());
}

TEST(GocaFraming, SegmentCharacteristic100MakesNopEndTheField) {
    GocaOrders first;
    // The NOP ends only the field it stands in: the line at (5, 5) is dropped, while the next
    // field's line at (9, 9) is still read. Were the NOP skipped, there would be three lines.
    first.SegChar(100).Line({{0, 0}, {1, 1}}).Nop().Line({{5, 5}, {6, 6}}).Raw({0x0F, 0x0F});
    GocaOrders second;
    second.Line({{9, 9}, {8, 8}});
    MetBuilder met;
    met.BeginDocument().GraphicsDataDescriptor(2).GraphicsData(first).GraphicsData(second).EndDocument();
    LoadResult result = LoadMetBytes(met.bytes());
    ASSERT_EQ(result.status, STATUS_OK);  // the bytes after the NOP were never read
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->points[0], (PointF{0, 0}));
    EXPECT_EQ(objects[1]->points[0], (PointF{9, 9}));
}

TEST(GocaFraming, ExtendedOrdersAreFoundByTheirSecondByte) {
    GocaOrders known;
    // Both known codes are read over without making an object. An extended order is 0xFE, its code
    // and a two-byte length, high byte first: below, 0x00 0x05 promises five bytes where two are
    // left.
    known.Extended(0xB0, {1, 2, 3}).Extended(0xD5, {0, 7, 1}).Line({{0, 0}, {1, 1}});
    LoadResult loaded = LoadOrders(known);
    EXPECT_EQ(Only(loaded).kind, KIND_POLYLINE);
    GocaOrders unknown;
    unknown.Extended(0x99, {});
    EXPECT_EQ(LoadOrders(unknown).status, STATUS_BAD_FORMAT);
    GocaOrders tooLong;
    tooLong.Raw({0xFE, 0xB0, 0x00, 0x05, 1, 2});
    EXPECT_EQ(LoadOrders(tooLong).status, STATUS_BAD_FORMAT);
}

TEST(GocaFraming, LongOrderResumesAfterItsLengthWhateverItsOperandsTook) {
    // A SetCurPos with 2 spare bytes, a box whose operand is shorter than its
    // layout: the next order is still read where the length says.
    GocaOrders orders;
    // Coordinates are two bytes, low byte first, so 5, 0, 6, 0 is the position (5, 6). If reading
    // went on right after it and not after the stated length, the spare 0xEE would be taken for an
    // order.
    orders.Long(0x21, {5, 0, 6, 0, 0xEE, 0xEE}).LineAtCP({{7, 8}});
    orders.Long(0xC0, {0x20, 0, 1, 0}).Line({{3, 3}, {4, 4}});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->points, (PointList{{5, 6}, {7, 8}}));
    EXPECT_TRUE(objects[1]->kind == KIND_RECTANGLE || objects[1]->kind == KIND_ROUND_RECT);
    EXPECT_EQ(objects[2]->points, (PointList{{3, 3}, {4, 4}}));
}

TEST(GocaFraming, OperandsRunningPastTheFieldAreRefused) {
    for (std::vector<uint8_t> tail : {std::vector<uint8_t>{0x0A}, {0x68}, {0x36, 3}, {0x07, 0, 0}, {0xFE}}) {
        GocaOrders orders;
        orders.Line({{0, 0}, {1, 1}}).Raw(tail);
        EXPECT_EQ(LoadOrders(orders).status, STATUS_BAD_FORMAT) << "order 0x" << std::hex << int(tail[0]);
    }
    GocaOrders box;
    // The length 2 fits the field, so the length check alone would accept this box. It is refused
    // because its layout needs more bytes than the field has left; the short box of the test
    // before had another order behind it.
    box.Raw({0xC0, 2, 0x20, 0});  // a box operand cut at the field's end
    EXPECT_EQ(LoadOrders(box).status, STATUS_BAD_FORMAT);
}

TEST(GocaColors, ColorOrdersSetTheColoursOfLaterObjects) {
    // Setup holds the attribute orders alone; the loop adds one box whose three colours show their
    // effect. Expected values have red in the low byte, so 0x000000FF is red and 0x00FF0000 blue.
    struct Case {
        const char* what;
        GocaOrders setup;
        uint32_t pen, fill, pattern;
    };
    auto orders = [] { return GocaOrders(); };
    std::vector<Case> cases;
    cases.push_back({"SetColor 4", orders().SetColor(4), 0x0000FF00, 0x0000FF00, 0x0000FF00});
    cases.push_back({"SetColor 7 is black", orders().SetColor(2).SetColor(7), 0, 0, 0});
    // Colour 4 makes all three green, then 0x4A with 2 turns pen and pattern red and leaves the
    // fill green. SetColor 0 takes the line colour for all three, so the fill becomes red too.
    cases.push_back({"SetColor 0 copies the line colour", orders().SetColor(4).Raw({0x4A, 2}).SetColor(0), 0x000000FF,
                     0x000000FF, 0x000000FF});
    cases.push_back({"SetExtendedCol 7 is white", orders().SetExtendedColor(7), 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF});
    cases.push_back({"SetExtendedCol 8 is black", orders().SetColor(2).SetExtendedColor(8), 0, 0, 0});
    cases.push_back({"SetExtendedCol 0x100 keeps", orders().SetColor(4).SetExtendedColor(0x100), 0x0000FF00, 0x0000FF00,
                     0x0000FF00});
    cases.push_back(
        {"PSColor leaves the fill", orders().SetColor(4).Raw({0x4A, 2}), 0x000000FF, 0x0000FF00, 0x000000FF});
    cases.push_back({"SetIndexedColor RGB", orders().SetIndexedColor(0x000100), 0x00000100, 0x00000100, 0x00000100});
    cases.push_back(
        {"SetIndexedColor RGB red", orders().SetIndexedColor(0xFF0000), 0x000000FF, 0x000000FF, 0x000000FF});
    cases.push_back(
        {"SetIndexedColor system 2", orders().SetIndexedColor(2, 0x40), 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF});
    // The last three operand bytes are 0x112233, low byte first, with red on top; with red moved
    // to the low byte that is 0x00332211. Pen and pattern keep their starting 0.
    cases.push_back({"SetIAttribute fill", orders().Long(0x14, {1, 4, 0, 0x33, 0x22, 0x11}), 0, 0x00332211, 0});
    cases.push_back({"PSBkgnColor", orders().SetColor(1).Long(0x65, {5, 0}), 0x00FF0000, 0x00FF0000, 0x00FFFF00});
    for (Case& c : cases) {
        c.setup.Box(0x60, {0, 0}, {2, 2});
        LoadResult loaded = LoadOrders(c.setup);
        const DrawObject& box = Only(loaded);
        EXPECT_EQ(box.penColor, c.pen) << c.what;
        EXPECT_EQ(box.fillColor, c.fill) << c.what;
        EXPECT_EQ(box.patternColor, c.pattern) << c.what;
    }
}

TEST(GocaColors, SetColorAbove20TakesTheColourTable) {
    GocaOrders orders;
    // The table starts at index 40, and its one entry 0x12, 0x34, 0x56 is stored as 0x00563412.
    // Index 16 lies below the table and must keep a colour of its own.
    orders.SetColor(40).Line({{0, 0}, {1, 1}}).SetColor(16).Line({{0, 0}, {1, 1}});
    LoadResult result = LoadOrders(orders, 40, {{0x12, 0x34, 0x56}});
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.Objects()[0]->penColor, 0x00563412u);
    EXPECT_EQ(result.Objects()[1]->penColor, 0x003E7F7Fu);
}

TEST(GocaAttributes, LineTypesBecomePenStylesOfBoxes) {
    const std::pair<uint8_t, uint8_t> types[] = {{1, 2}, {2, 1}, {3, 3}, {4, 2}, {5, 1}, {6, 4}, {7, 0}, {8, 5}};
    for (auto [type, style] : types) {
        GocaOrders orders;
        // Type 3 goes first so that the start state cannot pass for the result. The 0 and 9 that
        // follow must change nothing: if either took effect, every row would end in the same
        // style.
        orders.SetLineType(3).SetLineType(type).SetLineType(0).SetLineType(9).Box(0x20, {0, 0}, {1, 1});
        LoadResult loaded = LoadOrders(orders);
        EXPECT_EQ(Only(loaded).penStyle, style) << "line type " << int(type);
    }
}

TEST(GocaAttributes, LineWidthsPatternsAndPop) {
    GocaOrders orders;
    // A fractional width has its whole part in the upper byte, so 1 and 0 give 256, and a width of
    // 0 is raised to 1. SetLineWidth stores its 7 as it is.
    orders.SetFractionalLineWidth(1, 0).Line({{0, 0}, {1, 1}}).SetFractionalLineWidth(0, 0).Line({{0, 0}, {1, 1}});
    orders.SetLineWidth(7).Line({{0, 0}, {1, 1}});
    // 0x09 saves the pattern it replaces, so the pop brings 13 back, which is fill style 0xC2. In
    // the next line the pop finds nothing saved and 9 stays, fill style 0xC1.
    orders.Raw({0x28, 13, 0x09, 9, 0x3F, 0}).Box(0x40, {0, 0}, {1, 1});  // SetPatPos 13, PSPatSym 9, Pop
    orders.Raw({0x28, 9, 0x3F, 0}).Box(0x40, {0, 0}, {1, 1});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[0]->penWidth, 256);
    EXPECT_EQ(objects[1]->penWidth, 1);
    EXPECT_EQ(objects[2]->penWidth, 7);
    EXPECT_EQ(objects[3]->fillStyle, 0xC2);
    EXPECT_EQ(objects[4]->fillStyle, 0xC1);
}

TEST(GocaAttributes, VectorAngles) {
    // Angles grow clockwise with y pointing up, hence 90 for straight down and 270 for straight
    // up. Results stay in the positive circle, (1, 1) giving 315 and not -45, and a vector without
    // length gives 0.
    const struct {
        int16_t dx, dy, degrees;
    } cases[] = {{1, 0, 0}, {0, 1, 270}, {0, -1, 90}, {1, 1, 315}, {1, -1, 45}, {-1, 0, 180}, {-1, 1, 225}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(VectorAngleDegrees(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;
}

TEST(GocaLines, LinesPolylinesAndTheCurrentPosition) {
    GocaOrders orders;
    // Each line order leaves the position at its last point, and the AtCP forms put that position
    // in front of their own points.
    orders.SetCurrentPosition({100, 200}).LineAtCP({{110, 190}, {120, 230}}).LineAtCP({});
    // Relative offsets count from the point before, not from the start: from (-5, 6), the offsets
    // (1, 1) and (-2, 3) give (-4, 7) and (-6, 10).
    orders.Line({{1, 2}, {3, 4}, {-5, 6}}).RelativeLineAtCP({{1, 1}, {-2, 3}});
    orders.RelativeLine({50, 50}, {{10, -10}}).Raw({0xA1, 3, 1, 1, 7});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[0]->points, (PointList{{100, 200}, {110, 190}, {120, 230}}));
    EXPECT_EQ(objects[0]->box, (BoxF{100, 230, 120, 190}));
    EXPECT_EQ(objects[1]->points, (PointList{{120, 230}}));  // empty operand: one point at the position
    EXPECT_EQ(objects[2]->points, (PointList{{1, 2}, {3, 4}, {-5, 6}}));
    EXPECT_EQ(objects[2]->box, (BoxF{-5, 6, 3, 2}));
    EXPECT_EQ(objects[3]->points, (PointList{{-5, 6}, {-4, 7}, {-6, 10}}));
    EXPECT_EQ(objects[4]->points, (PointList{{50, 50}, {60, 40}}));
    EXPECT_EQ(objects[5]->points, (PointList{{60, 40}, {61, 41}}));  // the odd byte is left unread
    for (const DrawObject* object : objects) EXPECT_EQ(object->kind, KIND_POLYLINE);
}

TEST(GocaLines, RelativeLineShorterThanItsStartPointIsRefused) {
    GocaOrders orders;
    // The start point needs four bytes with two-byte coordinates, and the order has three. Spare
    // bytes after the last whole point are left unread, but an incomplete start point is refused.
    orders.Long(0xE1, {1, 0, 2});
    EXPECT_EQ(LoadOrders(orders).status, STATUS_BAD_FORMAT);
}

TEST(GocaLines, FilletsAndBeziers) {
    GocaOrders orders;
    orders.SetCurrentPosition({0, 0})
        .BezierAtCP({{0, 100}, {100, 100}, {100, 0}})
        .Bezier({{0, 0}, {5, 5}, {9, 0}, {9, 9}});
    // Each fillet has three control points, so more than three in the result can only come from
    // flattening. The second starts at (100, 0), which the first left as the position.
    orders.Fillet({{0, 0}, {50, 100}, {100, 0}}).FilletAtCP({{150, 100}, {200, 0}});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->kind, KIND_OPEN_BEZIER);
    EXPECT_EQ(objects[0]->points.size(), 4u);
    EXPECT_EQ(objects[1]->kind, KIND_OPEN_BEZIER);
    EXPECT_EQ(objects[1]->points.size(), 4u);
    for (const DrawObject* fillet : {objects[2], objects[3]}) {
        EXPECT_EQ(fillet->kind, KIND_POLYLINE);
        EXPECT_GT(fillet->points.size(), 3u) << "the fillet is flattened into a curve";
    }
    EXPECT_EQ(objects[3]->points.front(), (PointF{100, 0}));
}

TEST(GocaLines, MarkersAreCrossesWithArmsComputedWithoutWrapping) {
    GocaOrders orders;
    // A mark goes at the position and at each point given, two lines apiece, which makes four
    // objects. Arms reach 5 units either way: 32767 + 5 = 32772 and -32768 - 5 = -32773 do not fit
    // 16 bits and would wrap round if added in that width.
    orders.SetCurrentPosition({0, 0}).MarkerAtCP({{32767, -32768}});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 4u);
    const DrawObject& a = *objects[0];
    EXPECT_EQ(a.kind, KIND_LINE);
    EXPECT_EQ((PointF{a.startX, a.startY}), (PointF{-5, 5}));
    EXPECT_EQ((PointF{a.endX, a.endY}), (PointF{5, -5}));
    EXPECT_EQ((PointF{objects[1]->startX, objects[1]->startY}), (PointF{-5, -5}));
    EXPECT_EQ(objects[2]->startX, 32762.0f);
    EXPECT_EQ(objects[2]->endX, 32772.0f);
    EXPECT_EQ(objects[2]->startY, -32763.0f);
    EXPECT_EQ(objects[3]->endY, -32763.0f);
    EXPECT_EQ(result.Page().right, 32772.0f);
    EXPECT_EQ(result.Page().bottom, -32773.0f);
}

TEST(GocaLines, BoxesSquareAndRounded) {
    // Four-byte coordinates let the rounding 70000 through whole. Each box gives two rounding axes
    // and the object keeps one number: 10 with 0 leaves square corners, 70000 with 3 gives 3.
    GocaOrders orders(4);
    orders.Box(0x20, {100, 0}, {0, 50}, 10, 0).Box(0x60, {0, 0}, {10, 10}, 70000, 3);
    orders.SetCurrentPosition({5, 5}).BoxAtCP(0x40, {15, 25}, 4, 4);
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]->kind, KIND_RECTANGLE);
    EXPECT_EQ(objects[0]->corners, (BoxF{100, 0, 0, 50}));  // as given
    EXPECT_EQ(objects[0]->box, (BoxF{0, 50, 100, 0}));      // ordered
    EXPECT_EQ(objects[0]->penStyle, PEN_SOLID);
    EXPECT_EQ(objects[0]->fillStyle, FILL_HOLLOW);
    EXPECT_EQ(objects[1]->kind, KIND_ROUND_RECT);
    EXPECT_EQ(objects[1]->rounding, 3);
    EXPECT_EQ(objects[1]->fillStyle, FILL_SOLID);
    EXPECT_EQ(objects[2]->corners, (BoxF{5, 5, 15, 25}));
    EXPECT_EQ(objects[2]->penStyle, PEN_NONE);
    EXPECT_EQ(objects[2]->rounding, 4);
}

TEST(GocaAreas, AreaMembersMoveUnderTheAreaObject) {
    GocaOrders orders;
    // For an area 0x40 asks for the outline, while for a box it asks for the fill and 0x20 for the
    // outline. Lines inside become polygons under the area; the line after EndArea is an ordinary
    // polyline beside it.
    orders.BeginArea(0x40).Line({{0, 0}, {10, 0}}).Line({{10, 0}, {5, 9}}).EndArea().Line({{7, 7}, {8, 8}});
    orders.SetPatternSymbol(13).BeginArea(0).EndArea();
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 3u);
    const DrawObject& area = *objects[0];
    EXPECT_EQ(area.kind, KIND_CLOSED_PATH);
    EXPECT_EQ(area.penStyle, PEN_SOLID);
    EXPECT_EQ(area.fillStyle, FILL_SOLID);  // no pattern set: areas fill solid
    auto members = Members(area);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->kind, KIND_POLYGON);
    EXPECT_EQ(members[1]->next, nullptr);
    EXPECT_EQ(area.box, (BoxF{0, 9, 10, 0}));
    EXPECT_EQ(objects[1]->kind, KIND_POLYLINE);
    EXPECT_EQ(objects[2]->penStyle, PEN_NONE);
    EXPECT_EQ(objects[2]->fillStyle, 0xC2);  // the pattern set
    EXPECT_EQ(objects[2]->firstChild, nullptr);
    EXPECT_EQ(objects[2]->box, (BoxF{}));
}

TEST(GocaAreas, LinesAtThePositionExtendOnePolygonUntilSetCurPos) {
    GocaOrders orders;
    // These lines carry on from the position and make one polygon, whose last point is (10, 10)
    // plus (-10, 0). As separate pieces of two points they would enclose nothing. SetCurPos starts
    // a new polygon within the same area.
    orders.SetPatternSymbol(0).BeginArea(0x40).SetCurrentPosition({0, 0}).LineAtCP({{10, 0}}).LineAtCP({{10, 10}});
    orders.RelativeLineAtCP({{-10, 0}}).SetCurrentPosition({20, 20}).LineAtCP({{30, 20}}).EndArea();
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto members = Members(Only(result));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->kind, KIND_POLYGON);
    EXPECT_EQ(members[0]->points, (PointList{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(members[1]->points, (PointList{{20, 20}, {30, 20}}));
}

TEST(GocaAreas, NestedAreasAndPathsWithoutAFixedDepth) {
    GocaOrders orders;
    orders.BeginArea(0x40).Line({{0, 0}, {1, 1}}).BeginArea(0x40).Line({{2, 2}, {3, 3}}).EndArea().EndArea();
    // Begins and ends must match in number here, because the EndPath and EndArea that follow are
    // meant to find nothing open.
    for (int i = 0; i < 60; ++i) orders.BeginPath();
    orders.Line({{4, 4}, {5, 5}});
    for (int i = 0; i < 60; ++i) orders.EndPath();
    orders.EndPath().EndArea();  // nothing left open: read over
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    auto outer = Members(*objects[0]);
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_EQ(outer[1]->kind, KIND_CLOSED_PATH);
    EXPECT_EQ(Members(*outer[1]).size(), 1u);
    const DrawObject* level = objects[1];
    int depth = 1;
    // Goes down while the first child is itself a path and so stops at the innermost one, which
    // holds the line.
    while (level->firstChild && level->firstChild->kind == KIND_CLOSED_PATH) {
        level = level->firstChild.get();
        ++depth;
    }
    EXPECT_EQ(depth, 60);
    EXPECT_EQ(level->firstChild->points, (PointList{{4, 4}, {5, 5}}));
}

TEST(GocaAreas, FillPathFillsThePathJustClosed) {
    GocaOrders orders;
    // The colour changes after the lines but before EndPath, and the fill is expected green, so it
    // is not the colour in force when the path began. The line type does not show either: the
    // filled path has no outline.
    orders.SetLineType(2).BeginPath().SetCurrentPosition({0, 0}).LineAtCP({{5, 0}, {5, 5}}).SetColor(4).EndPath();
    orders.FillPath().Line({{0, 0}, {1, 1}}).FillPath();
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->kind, KIND_CLOSED_PATH);
    EXPECT_EQ(objects[0]->penStyle, PEN_NONE);
    EXPECT_EQ(objects[0]->fillStyle, FILL_SOLID);
    EXPECT_EQ(objects[0]->fillColor, 0x0000FF00u);
    EXPECT_EQ(Members(*objects[0])[0]->kind, KIND_POLYLINE);  // lines in a path stay open
    EXPECT_EQ(objects[1]->kind, KIND_POLYLINE);
}

TEST(GocaAreas, APathTakenAsTheClipIsNotDrawn) {
    // As office suites begin a page: its border as a path, taken as the clip.
    auto border = [](GocaOrders& o) -> GocaOrders& {
        o.BeginPath().SetCurrentPosition({0, 0}).LineAtCP({{100, 0}, {100, 80}, {0, 80}, {0, 0}}).EndPath();
        return o;
    };
    GocaOrders page;
    border(page).SetClipPath().Box(0x60, {10, 10}, {50, 40}).Line({{0, 0}, {5, 5}});
    LoadResult clipped = LoadOrders(page);
    ASSERT_EQ(clipped.status, STATUS_OK);
    auto objects = clipped.Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->kind, KIND_RECTANGLE);
    EXPECT_EQ(objects[0]->previous, nullptr);
    EXPECT_EQ(objects[1]->kind, KIND_POLYLINE);

    // Drawing between the path and the order, inside an open area: the
    // path goes, what follows it stays where it was.
    GocaOrders inArea;
    inArea.BeginArea(0x40).Box(0x60, {1, 1}, {2, 2});
    // A box stands between the path and SetClipPath, so the path to remove is not the newest
    // object. FillPath, by contrast, does nothing once a line has followed the path.
    border(inArea).Box(0x60, {3, 3}, {4, 4}).SetClipPath().Box(0x60, {5, 5}, {6, 6}).EndArea();
    LoadResult nested = LoadOrders(inArea);
    ASSERT_EQ(nested.status, STATUS_OK);
    auto members = Members(Only(nested));
    ASSERT_EQ(members.size(), 3u);
    for (const DrawObject* member : members) EXPECT_EQ(member->kind, KIND_RECTANGLE);
    EXPECT_EQ(members[1]->box, (BoxF{3, 4, 4, 3}));
    // Taking the path out has to mend both directions of the list: the box at (3, 3) now points
    // back to the one at (1, 1).
    EXPECT_EQ(members[1]->previous, members[0]);

    // A SetClipPath before any path, or after the last path was taken,
    // changes nothing.
    GocaOrders kept;
    kept.SetClipPath().Line({{0, 0}, {1, 1}});
    // The first SetClipPath takes the border; the second finds no path left and must not take the
    // line before it instead.
    border(kept).SetClipPath().SetClipPath().Line({{2, 2}, {3, 3}});
    LoadResult twice = LoadOrders(kept);
    ASSERT_EQ(twice.status, STATUS_OK);
    auto left = twice.Objects();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->kind, KIND_POLYLINE);
    EXPECT_EQ(left[1]->points, (PointList{{2, 2}, {3, 3}}));

    // A clip reset (identifier 0) takes no path.
    GocaOrders reset;
    border(reset).SetClipPath(0).Line({{2, 2}, {3, 3}});
    LoadResult drawn = LoadOrders(reset);
    ASSERT_EQ(drawn.status, STATUS_OK);
    ASSERT_EQ(drawn.Objects().size(), 2u);
    EXPECT_EQ(drawn.Objects()[0]->kind, KIND_CLOSED_PATH);
}

TEST(GocaArcs, ThreePointArcFindsItsCentreAndDirection) {
    GocaOrders orders;
    // With y up, going from (0, 0) through (1, 1) to (2, 0) is clockwise, and through (1, -1) it
    // is the reverse. The centre is (1, 0) and the radius 1; the expected rectangle reaches one
    // unit further on each side, from 1 - 2 = -1 to 1 + 2 = 3.
    orders.SetArcParams(1, 1, 0, 0).SetCurrentPosition({0, 0}).ArcAtCP({1, 1}, {2, 0}).Arc({0, 0}, {1, -1}, {2, 0});
    orders.SetArcParams(2, 1, 0, 0).Arc({0, 0}, {2, 1}, {4, 0});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 3u);
    const DrawObject& cw = *objects[0];
    EXPECT_EQ(cw.kind, KIND_CLOCKWISE_ARC);
    EXPECT_EQ(cw.arcRect, (BoxF{-1, -2, 3, 2}));
    EXPECT_EQ((PointF{cw.startX, cw.startY}), (PointF{0, 0}));
    EXPECT_EQ((PointF{cw.endX, cw.endY}), (PointF{2, 0}));
    EXPECT_EQ(objects[1]->kind, KIND_ARC);
    const DrawObject& wide = *objects[2];
    EXPECT_EQ(wide.arcRect, (BoxF{-1, -2, 5, 2}));  // centre (2, 0), radii 2 and 1
}

TEST(GocaArcs, ArcsThatCannotBeShapedTakeTheirFallbacks) {
    GocaOrders orders;  // the arc parameters are all 0 at the start of a load
    // The partial arc gives two objects, a line to the arc's start and the arc itself, so the five
    // arc orders make six. With zero parameters that arc shrinks to its centre (10, 10), and the
    // line ends there.
    orders.SetCurrentPosition({3, 4}).ArcAtCP({5, 6}, {7, 3}).FullArcAtCP(2).PartialArcAtCP({10, 10}, 1, 0, 90);
    // Non-orthogonal parameters whose reduction would divide by sin 0.
    orders.SetArcParams(1, 1, -1, 0).FullArc({50, 50}, 2).Arc({0, 0}, {1, 1}, {2, 0});
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(objects[0]->kind, KIND_POLYLINE);
    EXPECT_EQ(objects[0]->points, (PointList{{3, 4}, {5, 6}, {7, 3}}));
    EXPECT_EQ(objects[1]->kind, KIND_LINE);  // zero-length line at the position
    EXPECT_EQ((PointF{objects[1]->startX, objects[1]->startY}), (PointF{7, 3}));
    EXPECT_EQ(objects[2]->kind, KIND_LINE);
    EXPECT_EQ((PointF{objects[2]->endX, objects[2]->endY}), (PointF{10, 10}));
    EXPECT_EQ(objects[3]->kind, KIND_CLOCKWISE_ARC);
    EXPECT_EQ(objects[3]->arcRect, (BoxF{10, 10, 10, 10}));
    EXPECT_EQ(objects[4]->kind, KIND_LINE);
    EXPECT_EQ(objects[5]->kind, KIND_POLYLINE);
}

TEST(GocaArcs, FullAndPartialArcs) {
    GocaOrders orders;
    orders.SetArcParams(1, 1, 0, 0).SetCurrentPosition({100, 100}).FullArcAtCP(30).FullArc({200, 50}, 10);
    // Angle 0 lies 50 to the right of the centre, so the line ends at (350, 300). The 90 degree
    // sweep goes counterclockwise to (300, 350); stored as a clockwise arc it runs backwards, so
    // startX and startY hold the sweep's end.
    orders.PartialArc({0, 0}, {300, 300}, 50, 0, 90);
    LoadResult result = LoadOrders(orders);
    ASSERT_EQ(result.status, STATUS_OK);
    auto objects = result.Objects();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->kind, KIND_ELLIPSE);
    EXPECT_EQ(objects[0]->corners, (BoxF{70, 70, 130, 130}));
    EXPECT_EQ(objects[1]->corners, (BoxF{190, 40, 210, 60}));
    const DrawObject& line = *objects[2];
    const DrawObject& arc = *objects[3];
    EXPECT_EQ(line.kind, KIND_LINE);
    EXPECT_EQ((PointF{line.endX, line.endY}), (PointF{350, 300}));
    EXPECT_EQ(arc.kind, KIND_CLOCKWISE_ARC);
    EXPECT_EQ(arc.arcRect, (BoxF{250, 250, 350, 350}));
    EXPECT_NEAR(arc.startX, 300, 1e-3);
    EXPECT_NEAR(arc.startY, 350, 1e-3);
    EXPECT_EQ(result.Page().right, 350.0f);
}

TEST(GocaArcs, TwoByteMultiplierFractionStepsDifferByOrder) {
    // The multiplier word 0x0132: integer part 1, fraction byte 50 in the
    // order's own steps. Arc parameters 1, 1 make the half axes the multiplier.
    const struct {
        const char* order;
        std::vector<uint8_t> bytes;  // with 2-byte coordinates; centre (100, 100)
        // What the fraction byte 50 adds: in hundredths 1 + 50/100 = 1.5, in steps of 1/150 it is
        // 1 + 50/150 = 4/3, and FullArc drops the fraction and stays at 1.
        float halfAxis;
    } cases[] = {
        {"FullArcAtCP", {0x87, 2, 0x32, 0x01}, 1.5f},
        {"FullArc, truncated", {0xC7, 6, 100, 0, 100, 0, 0x32, 0x01}, 1.0f},
        {"PartArcAtCP", {0xA3, 14, 100, 0, 100, 0, 0x32, 0x01, 0, 0, 0, 0, 0, 0, 90, 0}, 4.0f / 3.0f},
        {"PartialArc", {0xE3, 18, 0, 0, 0, 0, 100, 0, 100, 0, 0x32, 0x01, 0, 0, 0, 0, 0, 0, 90, 0}, 1.5f},
    };
    for (const auto& c : cases) {
        GocaOrders orders(2, 2);
        orders.SetArcParams(1, 1, 0, 0).SetCurrentPosition({100, 100}).Raw(c.bytes);
        LoadResult result = LoadOrders(orders);
        ASSERT_EQ(result.status, STATUS_OK) << c.order;
        auto objects = result.Objects();
        ASSERT_FALSE(objects.empty()) << c.order;
        // A partial arc with its own start point makes a line first, so the arc is looked for at
        // the end.
        const DrawObject& arc = *objects.back();
        const BoxF box = arc.kind == KIND_ELLIPSE ? arc.corners : arc.arcRect;
        EXPECT_NEAR(std::fabs(box.x2 - box.x1) / 2, c.halfAxis, 1e-4) << c.order;
        EXPECT_NEAR(std::fabs(box.y2 - box.y1) / 2, c.halfAxis, 1e-4) << c.order;
    }
}

TEST(GocaArcs, NegativeRotationIsNormalisedAndTheCentreSet) {
    GocaOrders orders;
    // The rotation is kept as a positive value with 3600 as the full turn, so this negative one
    // must land between 1800 and 3600. The ellipse also carries its centre, here the current
    // position.
    orders.SetArcParams(20, 10, 0, -15).SetCurrentPosition({500, 500}).FullArcAtCP(1);
    LoadResult loaded = LoadOrders(orders);
    const DrawObject& ellipse = Only(loaded);
    ASSERT_EQ(ellipse.kind, KIND_ELLIPSE);
    EXPECT_GT(ellipse.rotation, 1800);
    EXPECT_LT(ellipse.rotation, 3600);
    EXPECT_EQ(ellipse.centreX, 500.0f);
    EXPECT_EQ(ellipse.centreY, 500.0f);
}
