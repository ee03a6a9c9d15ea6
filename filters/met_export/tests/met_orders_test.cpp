// The GOCA orders each kind of object becomes.
#include <gtest/gtest.h>

#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_writer.h"
#include "kvr/testing/draw_model_builder.h"
#include "met_test_support.h"

namespace kvr::met_export::testing {
namespace {

using kvr::testing::DrawModelBuilder;
using namespace goca;

// The orders the objects of a document became, split into orders: code and
// operand bytes. The opening orders before them are checked and left out.
std::vector<std::vector<uint8_t>> OrdersOf(const SavedMet& saved) {
    std::vector<std::vector<uint8_t>> orders;
    const std::vector<uint8_t>& first = saved.orders();
    // The size is tested first, since std::equal would otherwise read past the end of a short
    // segment.
    const bool opened = first.size() >= kOpeningOrders.size() &&
                        std::equal(kOpeningOrders.begin(), kOpeningOrders.end(), first.begin());
    EXPECT_TRUE(opened) << "the orders do not open with the empty area";
    for (size_t s = 0; s < saved.walk.segments.size(); ++s) {
        const std::vector<uint8_t>& segment = saved.walk.segments[s];
        // The opening orders are skipped in the first segment only, and only if they were found
        // there. Without them the walk starts at 0, so the objects' orders are still returned
        // after the failed check.
        for (size_t at = s == 0 && opened ? kOpeningOrders.size() : 0; at < segment.size();) {
            const uint8_t code = segment[at];
            const bool fixed = code == 0x28 || code == 0x18 || code == 0x19 || code == 0x68 || code == 0x38 ||
                               code == 0x39 || code == 0x3A;
            // Three layouts: code and one operand byte; 0xFE with a two-byte length, high byte
            // first, after its 2 leading bytes; and code, length byte, operands. For example 0xC1
            // 0x08 takes 2 + 8 = 10 bytes. A wrong size here would misread what follows in the
            // segment.
            const size_t size = fixed ? 2 : code == 0xFE ? 4 + (segment[at + 2] << 8 | segment[at + 3]) : 2 + segment[at + 1];
            orders.emplace_back(segment.begin() + at, segment.begin() + at + size);
            at += size;
        }
    }
    return orders;
}

std::vector<std::vector<uint8_t>> OrdersWithCode(const SavedMet& saved, uint8_t code) {
    std::vector<std::vector<uint8_t>> found;
    // The orders keep their place in the document across segments, so callers may take at(0) as
    // the first one written.
    for (auto& order : OrdersOf(saved)) {
        if (order[0] == code) found.push_back(order);
    }
    return found;
}

SavedMet Save(DrawModelBuilder& builder) {
    SavedMet saved = SaveModel(builder.Build());
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(saved.status, STATUS_OK);
    EXPECT_TRUE(saved.walk.ok) << saved.walk.error;
    return saved;
}

std::vector<PointF> Zigzag(int count) {
    std::vector<PointF> points;
    // Rows of 500 points, each row 4 higher, with y going up and down by 1: point 501 is (1, 5).
    // Neighbours always differ, so none can be dropped as a repeat.
    for (int i = 0; i < count; ++i) points.push_back({float(i % 500), float((i / 500) * 4 + (i % 2))});
    return points;
}

struct OutlineCase {
    const char* name;
    uint8_t kind;
    std::vector<PointF> points;
    uint8_t fill;
    // Orders needed after the start point is set: the points left, divided by 60 and rounded up.
    int lineAtCpOrders;
    int pointsWritten;  // after SetCurPos
};

class MetOutlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(MetOutlines, PointsGoInOrdersOfSixtyAtMost) {
    const OutlineCase& c = GetParam();
    DrawModelBuilder builder;
    builder.Page(0, 1000, 1000, 0);
    if (c.kind == KIND_POLYGON) builder.Polygon(c.points).Fill(c.fill, 0xFF);
    else builder.Polyline(c.points);
    const SavedMet saved = Save(builder);
    EXPECT_EQ(OrdersWithCode(saved, ORDER_SET_CUR_POS).size(), 1u) << c.name;
    const auto lines = OrdersWithCode(saved, ORDER_LINE_AT_CP);
    EXPECT_EQ(static_cast<int>(lines.size()), c.lineAtCpOrders) << c.name;
    int written = 0;
    for (const auto& order : lines) {
        // 60 points make 240 operand bytes, which the order's single length byte can hold.
        EXPECT_LE(order[1], 4 * 60);
        written += order[1] / 4;
    }
    EXPECT_EQ(written, c.pointsWritten) << c.name;
    // Only a filled polygon opens an area. The opening area does not count, as OrdersOf has left
    // it out.
    EXPECT_EQ(OrdersWithCode(saved, ORDER_BEGIN_AREA).size(), (c.kind == KIND_POLYGON && c.fill != 0) ? 1u : 0u);
}

// Of 121 points the first sets the position and 120 fill two orders. 1600 points are thinned to
// 800 after the first, and 800 / 60 needs 14 orders. Equal points leave nothing to draw, yet the
// position is set and the area opened. A triangle has 2 points after its start; the hollow one
// needs a third to return there, and the one already closed gets no fourth. The filled one is
// written without its closing edge.
INSTANTIATE_TEST_SUITE_P(
    Outlines, MetOutlines,
    ::testing::Values(OutlineCase{"polyline of 121 points", KIND_POLYLINE, Zigzag(121), 0, 2, 120},
                      OutlineCase{"polyline of 1600 distinct points", KIND_POLYLINE, Zigzag(1600), 0, 14, 800},
                      OutlineCase{"all points equal", KIND_POLYGON, {{5, 5}, {5, 5}, {5, 5}}, FILL_SOLID, 0, 0},
                      // a hollow closed outline gets its closing edge
                      OutlineCase{"hollow open triangle", KIND_POLYGON, {{0, 0}, {10, 0}, {10, 10}}, 0, 1, 3},
                      OutlineCase{"hollow closed triangle", KIND_POLYGON, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 0, 1, 3},
                      OutlineCase{"filled triangle", KIND_POLYGON, {{0, 0}, {10, 0}, {10, 10}}, FILL_SOLID, 1, 2}),
    [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST(MetOrders, ThinnedPointsAreZeroAndTheOddOnes) {
    const std::vector<PointF> points = Zigzag(1600);
    DrawModelBuilder builder;
    builder.Page(0, 1000, 1000, 0).Polyline(points);
    const SavedMet saved = Save(builder);
    const auto start = OrdersWithCode(saved, ORDER_SET_CUR_POS).at(0);
    EXPECT_EQ(start[2], 0);
    // Two bytes of code and length come first, then 4 bytes a point, so the x values of its first
    // two points are at 2 and 6. The second must be 3: point 2 was thinned out.
    const auto first = OrdersWithCode(saved, ORDER_LINE_AT_CP).at(0);
    EXPECT_EQ(first[2], 1);   // x of point 1
    EXPECT_EQ(first[6], 3);   // x of point 3
}

struct WidthCase {
    uint16_t penWidth;
    uint8_t written;
};

TEST(MetOrders, LineWidthIsClampedTo255) {
    // The width is a single byte. Cut to its low byte, 256 would become 0 and 300 would become 44,
    // so larger widths stay at 255. A pen width of 0 is written as 1.
    for (const WidthCase c : {WidthCase{0, 1}, WidthCase{1, 1}, WidthCase{255, 255}, WidthCase{256, 255}, WidthCase{300, 255}}) {
        DrawModelBuilder builder;
        builder.Page(0, 100, 100, 0).Line(0, 0, 50, 50).Pen(0, c.penWidth);
        const SavedMet saved = Save(builder);
        EXPECT_EQ(OrdersWithCode(saved, ORDER_SET_LINE_WIDTH).at(0)[1], c.written) << c.penWidth;
    }
}

TEST(MetOrders, ALineIsPatternColourTypeWidthAndTwoPoints) {
    DrawModelBuilder builder;
    builder.Page(0, 100, 100, 0).Line(1, 2, 30, 40).Pen(0x0000FF, 3, PEN_DASH);
    const SavedMet saved = Save(builder);
    // After the opening orders come 2 bytes of pattern, 6 of colour, 2 of type, 2 of width and 10
    // for the two points: 22 bytes for a line.
    const std::vector<uint8_t> expected = Join({kOpeningOrders,
                                                {0x28, 0x40, 0xA6, 0x04, 0x00, 0x00, 0x00, 0x00, 0x18, 0x02, 0x19, 0x03,
                                                 0xC1, 0x08, 1, 0, 2, 0, 30, 0, 40, 0}});
    EXPECT_EQ(saved.orders(), expected);
}

TEST(MetOrders, PatternSymbolsAndFillColours) {
    struct Case {
        uint8_t fill;
        uint8_t symbol;
        bool patternColour;
    };
    for (const Case c : {Case{FILL_HATCHED | 0, 0x0A, false}, Case{FILL_HATCHED | 1, 0x09, false},
                         Case{FILL_HATCHED | 2, 0x0D, false}, Case{FILL_HATCHED | 3, 0x0B, false},
                         Case{FILL_HATCHED | 5, 0x00, true}, Case{FILL_SOLID, 0x10, false}, Case{FILL_HOLLOW, 0x40, false}}) {
        DrawModelBuilder builder;
        builder.Page(0, 100, 100, 0).Rectangle(0, 50, 50, 0).Pen(0x000000).Fill(c.fill, 0x0000FF);
        // With a red fill, a green pattern colour and a black pen, the first entry of the colour
        // table tells which of them the writer looked up first.
        builder.Last().patternColor = 0x00FF00;
        const SavedMet saved = Save(builder);
        const auto orders = OrdersOf(saved);
        ASSERT_GE(orders.size(), 2u);
        // The pattern order must come first of the rectangle's orders, ahead of its colours.
        EXPECT_EQ(orders[0], (std::vector<uint8_t>{0x28, c.symbol})) << int(c.fill);
        // Colour index 0 is the first colour met: red or green.
        EXPECT_EQ(saved.walk.colors[0][c.patternColour ? 1 : 0], 0xFF) << int(c.fill);
    }
}

// Arcs in a window growing down are walked the other way, so that once
// mirrored they keep their direction; both reach the arc's end point.
TEST(MetOrders, ArcsPiesAndChordsBecomeOutlines) {
    for (bool yDown : {false, true}) {
        DrawModelBuilder builder;
        // Top 0 and bottom 200 make y grow downward; the other page has the two swapped and needs
        // no mirroring.
        if (yDown) builder.Page(0, 0, 200, 200);
        else builder.Page(0, 200, 200, 0);
        builder.Arc(BoxF{0, 100, 100, 0}, {100, 50}, {50, 100}).Pen(0x0000FF);
        builder.Pie(BoxF{100, 200, 200, 100}, {200, 150}, {150, 200}).Fill(FILL_SOLID, 0x00FF00);
        builder.Chord(BoxF{0, 200, 100, 100}, {100, 150}, {50, 200}).Fill(FILL_SOLID, 0xFF0000);
        builder.Ellipse(100, 100, 200, 0).Fill(FILL_SOLID, 0x00FFFF);
        const SavedMet saved = Save(builder);
        // Each of the four shapes sets the position once, so each is one unbroken outline. The arc
        // has no inside to fill, which leaves three areas.
        EXPECT_EQ(OrdersWithCode(saved, ORDER_SET_CUR_POS).size(), 4u) << yDown;
        EXPECT_EQ(OrdersWithCode(saved, ORDER_BEGIN_AREA).size(), 3u) << yDown;
        // The window holds every point written.
        const int16_t* w = saved.walk.window;
        // Compared with <= and >=, because the window may reach beyond the page box but must not
        // be smaller.
        EXPECT_LE(w[0], 0);
        EXPECT_GE(w[1], 200);
        EXPECT_LE(w[2], 0);
        EXPECT_GE(w[3], 200);
    }
}

TEST(MetOrders, GroupsAndPathsWriteTheirMembersAndLaterKindsNothing) {
    DrawModelBuilder builder;
    builder.Page(0, 100, 100, 0);
    // The path lies inside the group, so its polygon is reached only if the writer goes down two
    // levels.
    builder.Composite([](DrawModelBuilder& group) {
        group.Line(0, 0, 10, 10);
        group.ClosedPath([](DrawModelBuilder& path) { path.Polygon({{0, 0}, {5, 0}, {5, 5}}); });
    });
    builder.Object(KIND_PAINT_RGN).Object(KIND_CLIP).Object(KIND_TEXT);
    const SavedMet saved = Save(builder);
    EXPECT_EQ(OrdersWithCode(saved, ORDER_LINE).size(), 1u);
    EXPECT_EQ(OrdersWithCode(saved, ORDER_SET_CUR_POS).size(), 1u);
    // The line alone makes 5 orders: pattern, colour, type, width and the line itself. The fixed
    // total of 12 would grow if one of the three objects at the end wrote anything.
    EXPECT_EQ(OrdersOf(saved).size(), 5u + 6u + 1u);
}

TEST(MetOrders, ProgressCountsEveryObjectOnce) {
    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer.
    static std::vector<uint16_t> values;
    values.clear();
    FilterOptions options{};
    options.progressProc = [](uint16_t value) -> int16_t {
        values.push_back(value);
        return 0;
    };
    options.progressStart = 0;
    options.progressEnd = 4;
    // A value equal to the last one reported is not sent again for an object, so a leftover from
    // an earlier test could swallow one of the expected calls.
    gMetProgress.lastReported = 0;
    DrawModelBuilder builder;
    builder.Page(0, 100, 100, 0);
    // Four objects share a range of 4, so each moves the value by exactly 1.
    for (int i = 0; i < 4; ++i) builder.Line(0, float(i), 10, float(i));
    const SavedMet saved = SaveModel(builder.Build(), &options);
    ASSERT_EQ(saved.status, STATUS_OK);
    EXPECT_EQ(values, (std::vector<uint16_t>{1, 2, 3, 4, 4}));  // the last is the end of the stage

    // The next conversion does not report again what the last one reported last.
    values.clear();
    options.progressStart = 0;
    options.progressEnd = 1;
    DrawModelBuilder one;
    one.Page(0, 100, 100, 0).Line(0, 0, 1, 1);
    // The single line brings the value to 1, which equals the last report and is held back. The 1
    // that does arrive is the end of the stage, which is sent even when it repeats.
    gMetProgress.lastReported = 1;
    ASSERT_EQ(SaveModel(one.Build(), &options).status, STATUS_OK);
    EXPECT_EQ(values, (std::vector<uint16_t>{1}));
}

TEST(MetOrders, ACallbackThatStopsEndsTheConversionWithItsValue) {
    FilterOptions options{};
    // The callback refuses at its first call, and its value must pass through the writing steps
    // unchanged.
    options.progressProc = [](uint16_t) -> int16_t { return 77; };
    options.progressEnd = 100;
    gMetProgress.lastReported = 0;
    DrawModelBuilder builder;
    // The result of the report at the end of the stage is ignored, so the 77 has to come from the
    // report made for an object.
    builder.Page(0, 100, 100, 0).Line(0, 0, 10, 10).Line(0, 0, 20, 20);
    EXPECT_EQ(SaveModel(builder.Build(), &options).status, 77);
}

}  // namespace
}  // namespace kvr::met_export::testing
