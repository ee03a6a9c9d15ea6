// The document's fields, its colour table and the splitting of the graphics
// data, byte by byte.
#include <gtest/gtest.h>

#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_writer.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/testing/draw_model_builder.h"
#include "met_test_support.h"

namespace kvr::met_export::testing {
namespace {

using kvr::testing::DrawModelBuilder;
using namespace goca;

// Saves small models built in memory and compares the whole file, the walked fields and the
// graphics orders with values worked out by hand. A case builds a page with DrawModelBuilder, runs
// it through SaveModel and reads the bytes and the walk in the SavedMet it gets back; coordinates
// are expected as 16-bit values, low byte first. The save reads the globals gUnitsPerInch and
// gShiftJisSeen of shapes2, so a test that sets one of them puts it back for those that follow.
std::vector<uint8_t> Le(int16_t x, int16_t y) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8)};
}

TEST(MetDocument, OneFilledRectangleIsTheWorkedExample) {
    // The page runs from top 100 to bottom 0, so y already grows upward and the corners keep their
    // numbers in the output.
    auto model = DrawModelBuilder().Page(0, 100, 200, 0).Rectangle(10, 40, 60, 10).Pen(0x000000).Fill(FILL_SOLID, 0x0000FF).Build();
    const SavedMet saved = SaveModel(std::move(model));
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
    // 3966 bytes before field 7, 258 for fields 7 to 13, 82 of graphics data and 48 for the last
    // three fields: 4354.
    EXPECT_EQ(saved.bytes.size(), 4354u);

    // Fields 1 to 5, 7 to 13, the graphics data, 15 to 17.
    const std::vector<MetField>& f = saved.walk.fields;
    // 5 + 7 + 1 + 3 = 16. Number 6 is absent, so index 5 is field 7 and index 12 is the graphics
    // data.
    ASSERT_EQ(f.size(), 16u);
    EXPECT_EQ(f[5].offset, 3966u);
    EXPECT_EQ(f[12].offset, 3966u + 258u);
    EXPECT_EQ(f[12].type, FIELD_GRAPH_DATA);
    // 24 bytes come before the orders and 58 are orders: 4 opening, 12 + 14 of attributes, 6 for
    // the start point, 18 for the corners and 4 at the end.
    EXPECT_EQ(f[12].length, 82);
    EXPECT_EQ(saved.bytes[f[12].offset], 0x00);
    // Lengths are stored high byte first, unlike coordinates: 0x0052 is 82 for the field, and
    // 0x003A below is 58 for the orders alone.
    EXPECT_EQ(saved.bytes[f[12].offset + 1], 0x52);
    EXPECT_EQ(saved.bytes[f[12].offset + 16], 0x00);  // segment length
    EXPECT_EQ(saved.bytes[f[12].offset + 17], 0x3A);
    EXPECT_EQ(saved.bytes.size() - (f[12].offset + 82), 48u);

    const auto corners = [](int16_t x, int16_t y) { return Le(x, y); };
    // The outline starts at the top left corner, goes right, down and left, and returns to its
    // start. Its 0x10 operand bytes are those four points at 4 bytes each.
    const std::vector<uint8_t> expected = Join({
        kOpeningOrders,
        {0x28, 0x10, 0xA6, 0x04, 0x00, 0x00, 0x00, 0x00, 0x68, 0xC0, 0x18, 0x07},
        {0xA6, 0x04, 0x00, 0x01, 0x00, 0x00, 0x19, 0x01, 0xD2, 0x04, 0x81, 0x00, 0x00, 0x00},
        {0x21, 0x04}, corners(10, 40),
        {0x81, 0x10}, corners(60, 40), corners(60, 10), corners(10, 10), corners(10, 40),
        {0x49, 0x00, 0x60, 0x00},
    });
    EXPECT_EQ(saved.orders(), expected);
    // Elements 0 and 1: the fill colour, then the pen colour.
    EXPECT_EQ(saved.walk.colors[0][0], 0xFF);
    // Red is the low byte of a colour and the first component of an entry, so the fill 0x0000FF
    // gives 0xFF there and the black pen gives 0.
    EXPECT_EQ(saved.walk.colors[1][0], 0x00);
    // The table is written at its full size, although this drawing uses two entries.
    EXPECT_EQ(saved.walk.colorElements, 256);
    // No Shift-JIS font: code page 850 in both font maps.
    EXPECT_EQ(FindBytes(saved.bytes, {0x06, 0x20, 0x02, 0xB9, 0x03, 0xA4}), std::string::npos);
}

TEST(MetDocument, AnEmptyDrawingIsACompleteDocument) {
    int calls = 0;
    // progressProc is a plain function pointer, so its lambda cannot capture; it reaches the
    // counter through this static.
    static int* seen;
    seen = &calls;
    FilterOptions options{};
    options.progressProc = [](uint16_t value) -> int16_t {
        ++*seen;
        EXPECT_EQ(value, 90);
        return 0;
    };
    options.progressStart = 10;
    options.progressEnd = 90;
    // The pass without options has no callback to call. In the second there is no object to
    // report, so the one call expected is the end of the stage, 90.
    for (FilterOptions* o : {static_cast<FilterOptions*>(nullptr), &options}) {
        const SavedMet saved = SaveModel(DrawModelBuilder().Page(-50, 300, 400, 20).Build(), o);
        ASSERT_EQ(saved.status, STATUS_OK);
        ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
        ASSERT_EQ(saved.walk.FieldsOf(FIELD_GRAPH_DATA), 1u);
        EXPECT_TRUE(saved.orders().empty());
        // The graphics data field is still written, as its 24 bytes ahead of the orders and no
        // order.
        EXPECT_EQ(saved.bytes.size(), 3966u + 258u + 24u + 48u);
        // The order is lowest x, highest x, lowest y, highest y, so the page's top of 300 comes
        // last.
        const int16_t window[4] = {-50, 400, 20, 300};  // the page box
        EXPECT_TRUE(std::equal(window, window + 4, saved.walk.window));
    }
    EXPECT_EQ(calls, 1);
}

// The window's units are the metafile's resolution, as the reader found it:
// units per 10 inches, or per 10 cm where the count per 10 inches passes a
// signed 16-bit field; readers size the picture by them.
TEST(MetDocument, TheWindowStatesTheMetafilesUnits) {
    // 3276 * 10 = 32760 still fits a signed 16-bit field. 3277 * 10 = 32770 does not, so the base
    // changes and 3277 / 0.254 = 12901.6 is rounded to 12902. 20000 / 0.254 = 78740 is too large
    // even then and is held at 32767. A resolution of 0 counts as 96, which gives 960.
    struct Case {
        uint16_t unitsPerInch;
        uint8_t base;
        uint16_t perBase;
    } cases[] = {
        {1440, 0, 14400}, {2540, 0, 25400}, {96, 0, 960},     {3276, 0, 32760},
        {3277, 1, 12902}, {8322, 1, 32764}, {20000, 1, 32767}, {0, 0, 960},
    };
    const uint16_t units = shapes2::gUnitsPerInch;
    for (const Case& c : cases) {
        shapes2::gUnitsPerInch = c.unitsPerInch;
        const SavedMet saved = SaveModel(DrawModelBuilder().Page(0, 100, 100, 0).Line(0, 0, 50, 50).Build());
        ASSERT_EQ(saved.status, STATUS_OK);
        // The count stands twice in a row, low byte first: 14400 is 0x3840 and gives 40 38 40 38.
        const std::vector<uint8_t> expected = {0xF6, 0x16, 0x00, 0x00, 0x04, c.base,
                                               static_cast<uint8_t>(c.perBase), static_cast<uint8_t>(c.perBase >> 8),
                                               static_cast<uint8_t>(c.perBase), static_cast<uint8_t>(c.perBase >> 8),
                                               0x00, 0x00};
        EXPECT_NE(FindBytes(saved.bytes, expected), std::string::npos) << c.unitsPerInch;
    }
    shapes2::gUnitsPerInch = units;
}

TEST(MetDocument, AShiftJisFontChangesTheCodePageAndAddsTheEscape) {
    // WriteMetDocument compares this flag with exactly 0x80; another non-zero value would not
    // switch the code page.
    shapes2::gShiftJisSeen = 0x80;
    const SavedMet saved = SaveModel(DrawModelBuilder().Page(0, 100, 100, 0).Line(0, 0, 50, 50).Build());
    // Cleared before the first assertion, because a failing ASSERT leaves the test at once and
    // would keep the flag set for later ones.
    shapes2::gShiftJisSeen = 0;
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
    size_t first = FindBytes(saved.bytes, {0x06, 0x20, 0x02, 0xB9, 0x03, 0xA4});
    ASSERT_NE(first, std::string::npos);
    // Two font maps carry the code page, so the search goes on one byte past the first hit.
    EXPECT_NE(FindBytes(saved.bytes, {0x06, 0x20, 0x02, 0xB9, 0x03, 0xA4}, first + 1), std::string::npos);
    const std::vector<uint8_t>& orders = saved.orders();
    // The escape has a two-byte length, high byte first: 0x0046 is 70 operand bytes, and with the
    // 4 bytes before them the order takes 74.
    ASSERT_GE(orders.size(), 74u);
    EXPECT_EQ(std::vector<uint8_t>(orders.begin(), orders.begin() + 4), (std::vector<uint8_t>{0xFE, 0xD5, 0x00, 0x46}));
    EXPECT_EQ(orders[58 + 2], 0xA4);  // code page 932, little-endian
    EXPECT_EQ(std::vector<uint8_t>(orders.begin() + 74, orders.begin() + 78), kOpeningOrders);
    EXPECT_EQ(orders.size(), 74u + 4u + 22u);  // the escape, the opening orders, then the line's
}

// Outlines, labels and Bitblt orders alike: the field is closed before an
// object's orders would take it past the limit.
TEST(MetDocument, OrdersPastTheFieldLimitGoOnInANewField) {
    struct Case {
        const char* name;
        // The index moves each object to another height; the modulo keeps it within the page's
        // 1000 units.
        void (*add)(DrawModelBuilder&, int);
        int objects;
        uint8_t code;  // the order each object writes once
    };
    const Case cases[] = {
        {"polylines", [](DrawModelBuilder& b, int i) {
             b.Polyline({{0, float(i % 900)}, {100, float(i % 900)}, {100, 1}, {200, 2}});
         }, 1200, ORDER_SET_CUR_POS},
        {"labels", [](DrawModelBuilder& b, int i) { b.Label("label", 10, float(i % 900)).CharSize(12, 6); }, 1200,
         ORDER_CHAR_STRING},
        {"bitmaps", [](DrawModelBuilder& b, int i) {
             b.Bitmap(MakeDib(2, 2, 1, 0, 0), BoxF{0, float(i % 900), 10, float(i % 900) + 10});
         }, 1000, ORDER_BITBLT},
    };
    for (const Case& c : cases) {
        DrawModelBuilder builder;
        builder.Page(0, 1000, 1000, 0);
        for (int i = 0; i < c.objects; ++i) c.add(builder, i);
        const SavedMet saved = SaveModel(builder.Build());
        ASSERT_EQ(saved.status, STATUS_OK) << c.name;
        ASSERT_TRUE(saved.walk.ok) << c.name << ": " << saved.walk.error;  // each segment length patched
        EXPECT_GE(saved.walk.FieldsOf(FIELD_GRAPH_DATA), 2u) << c.name;
        for (const MetField& field : saved.walk.fields) {
            if (field.type == FIELD_GRAPH_DATA) {
                EXPECT_LE(field.length, kGraphDataLimit) << c.name;
            }
        }
        // The count runs over all the fields together, so an order dropped or written twice where
        // one field ends and the next begins would show here.
        EXPECT_EQ(saved.walk.orderCounts.at(c.code), c.objects) << c.name;
        // The opening area once, not once a field.
        EXPECT_EQ(saved.walk.orderCounts.at(ORDER_BEGIN_AREA), 1) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(saved.orders().begin(), saved.orders().begin() + 4), kOpeningOrders) << c.name;
    }
}

// One outline longer than a field holds: its LineAtCP orders go on over
// several fields, none longer than 16 bits allow.
TEST(MetDocument, AnOutlineLongerThanAFieldIsSplitOverFields) {
    std::vector<PointF> points;
    // The x values run along rows of 1000 points, each row 10 higher, and i % 2 gives neighbours
    // different heights, so no point repeats the one before it.
    for (int i = 0; i < 40000; ++i) points.push_back({float(i % 1000), float(i / 1000 * 10 + (i % 2))});
    const SavedMet saved = SaveModel(DrawModelBuilder().Page(0, 1000, 1000, 0).Polyline(points).Build());
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
    EXPECT_GE(saved.walk.FieldsOf(FIELD_GRAPH_DATA), 3u);
    int written = 0;
    for (const auto& segment : saved.walk.segments) {
        for (size_t at = 0; at < segment.size();) {
            const uint8_t code = segment[at];
            // These three codes are followed by one operand byte and no length. For other codes
            // the second byte is the operand length; taking an operand for a length would put the
            // rest of the walk out of step.
            const size_t size = (code == 0x28 || code == 0x18 || code == 0x19) ? 2 : 2 + segment[at + 1];
            if (code == ORDER_LINE_AT_CP) written += segment[at + 1] / 4;
            at += size;
        }
    }
    // At 4 bytes a point these are 80000 bytes of coordinates, more than one 16-bit field length
    // can state. Point 0 is not among them, as the order that sets the position holds it.
    EXPECT_EQ(written, 20000);  // thinned to point 0 and the odd ones
    for (const MetField& field : saved.walk.fields) EXPECT_LE(field.length, kGraphDataLimit);
}

struct ColorCase {
    const char* name;
    int colors;           // distinct colours drawn, one line each
    uint8_t lastIndex;    // the index the last line's colour order carries
};

class MetColorTable : public ::testing::TestWithParam<ColorCase> {};

TEST_P(MetColorTable, IndexesUseAllEightBits) {
    const ColorCase& c = GetParam();
    DrawModelBuilder builder;
    builder.Page(0, 1000, 1000, 0);
    for (int i = 0; i < c.colors; ++i) {
        // The 256 greys fill the table exactly. The colour after them has red 255, green 254 and
        // blue 253: it differs from grey 254 by 1, 0 and 1, but from grey 255 by 0, 1 and 2.
        const uint32_t color = i < 256 ? static_cast<uint32_t>(i * 0x010101) : 0x00FDFEFF;
        builder.Line(0, float(i), 10, float(i)).Pen(color);
    }
    const SavedMet saved = SaveModel(builder.Build());
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
    const std::vector<uint8_t>& orders = saved.orders();
    size_t last = std::string::npos;
    // Steps one byte past each hit until nothing more is found, which leaves the colour order of
    // the last line drawn.
    for (size_t at = 0; (at = FindBytes(orders, {0xA6, 0x04, 0x00}, at)) != std::string::npos; ++at) last = at;
    ASSERT_NE(last, std::string::npos);
    // The byte after the pattern is the low byte of the index. Indexes start at 0, so the 65th
    // colour has 64.
    EXPECT_EQ(orders[last + 3], c.lastIndex) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Colors, MetColorTable,
                         ::testing::Values(ColorCase{"one colour", 1, 0}, ColorCase{"the 65th colour", 65, 64},
                                           ColorCase{"the 256th colour", 256, 255},
                                           // (255, 254, 253) is nearest to the grey 254
                                           ColorCase{"a colour past a full table", 257, 254}),
                         [](const auto& info) { return std::string("case") + std::to_string(info.index); });

TEST(MetDocument, FindColorIndexTakesTheNearestEntryOfAFullTable) {
    // No save runs here, so the table is emptied by hand; the new greens must then take the
    // indexes 0 to 255 in turn.
    gMet = MetWriterState{};
    for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(FindColorIndex(i << 8), i);  // greens 0..255
    EXPECT_EQ(FindColorIndex(0x00000000), 0);
    EXPECT_EQ(FindColorIndex(0x00017F01), 0x7F);  // not in the table: nearest green
    // The lookup that missed was answered from the full table and added no entry.
    EXPECT_EQ(gMet.colorCount, 256);
}

// State left in the globals by the first save would change the second. The scene mixes a filled
// rectangle, a label and a bitmap so that different writers run twice.
TEST(MetDocument, ASecondConversionWritesTheSameBytes) {
    auto build = [] {
        return DrawModelBuilder()
            .Page(0, 0, 500, 400)
            .Rectangle(10, 10, 60, 40).Fill(FILL_SOLID, 0x00FF00)
            .Label("Hi", 20, 30).CharSize(12, 6)
            .Bitmap(MakeDib(4, 2, 8, 3, 0), BoxF{100, 100, 140, 120})
            .Build();
    };
    const SavedMet first = SaveModel(build());
    const SavedMet second = SaveModel(build());
    ASSERT_EQ(first.status, STATUS_OK);
    ASSERT_TRUE(first.walk.ok) << first.walk.error;
    EXPECT_EQ(first.bytes, second.bytes);
}

TEST(MetDocument, ANullModelOrAModelWithoutPagesIsRefused) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("none.met");
    EXPECT_EQ(SaveMet(path.c_str(), nullptr, nullptr), STATUS_NO_MEMORY);
    auto model = std::make_unique<DrawModel>();
    model->pages.clear();
    // SaveMet owns the model from the call on, even when it refuses it, so the test must give up
    // its pointer with release() or the model would be freed twice.
    EXPECT_EQ(SaveMet(path.c_str(), model.release(), nullptr), STATUS_NO_MEMORY);
}

}  // namespace
}  // namespace kvr::met_export::testing
