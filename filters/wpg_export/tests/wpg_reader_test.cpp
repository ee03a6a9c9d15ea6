// The export's reading of metafiles as the WPG files show it: the frame and
// orientation, the mapping under a later window, records that make nothing
// or several objects, text placement, and the pen before any is selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kvr/metafile/record_functions.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "kvr/wpg_export/wpg_output.h"
#include "kvr/wpg_export/wpg_save.h"
#include "wpg_test_support.h"

namespace kvr::wpg_export {
namespace {

using namespace wpg;
using testing::TestRecord;

std::vector<TestRecord> Joined(std::vector<TestRecord> first, const std::vector<TestRecord>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const std::vector<TestRecord> kBlackPen = {{META_CREATE_PEN_INDIRECT, {0, 0, 0, 0, 0}}, {META_SELECT_OBJECT, {0}}};

struct Read {
    FilterStatus status;
    Box16 frame;
    int16_t orientation;
    std::vector<uint8_t> kinds;
};

Read ReadOnly(const std::vector<uint8_t>& metafile) {
    testing::ScratchDir folder;
    const std::string input = folder.File("in.wmf");
    testing::WriteFileBytes(input, metafile);
    std::unique_ptr<shapes2::ShapeObject> first;
    Read read;
    read.status = ReadWpgInput(input.c_str(), first, nullptr);
    const FrameBox& f = shapes2::gFrame;
    read.frame = {f.x0, f.y0, f.x1, f.y1};
    read.orientation = shapes2::gPageOrientation;
    for (const shapes2::ShapeObject* o = first.get(); o; o = o->next.get()) read.kinds.push_back(o->kind);
    shapes2::FreeModelObjects(first);
    return read;
}

TEST(WpgReader, TheFrameComesFromTheFirstWindowElseThePlaceableHeaderElseTheDrawing) {
    const Read window = ReadOnly(testing::Metafile({{META_SET_WINDOW_ORG, {0, 0}}, {META_SET_WINDOW_EXT, {-1000, 1000}}}));
    ASSERT_EQ(window.status, STATUS_OK);
    EXPECT_EQ(window.frame, (Box16{0, 0, 1000, -1000}));
    EXPECT_EQ(window.orientation, 1);

    const std::vector<uint8_t> placed = testing::WmfBuilder()
                                            .Placeable(10, 20, 310, 220, 1440)
                                            .Record(META_RECTANGLE, {150, 150, 50, 50})
                                            .Finish();
    WrittenWpg p = ConvertMetafile(placed);
    ASSERT_EQ(p.status, STATUS_OK);
    ASSERT_TRUE(p.walk.ok) << p.walk.error;
    // 300 x 200 units at 1440 per inch, in 1/1200 inch, rounded.
    EXPECT_EQ(p.walk.start.width, 250);
    EXPECT_EQ(p.walk.start.height, 167);

    WrittenWpg drawn = ConvertMetafile(testing::Metafile({{META_RECTANGLE, {150, 150, 50, 50}}}));
    ASSERT_EQ(drawn.status, STATUS_OK);
    ASSERT_TRUE(drawn.walk.ok) << drawn.walk.error;
    EXPECT_LT(drawn.walk.start.width, 32767) << "not the whole coordinate space";
    EXPECT_GE(drawn.walk.start.width, 100);
}

TEST(WpgReader, ASecondWindowExtentMapsIntoTheFirstWindow) {
    WrittenWpg w = ConvertMetafile(testing::Metafile(Joined(kBlackPen, {
        {META_SET_WINDOW_ORG, {0, 0}},
        {META_SET_WINDOW_EXT, {1000, 1000}},
        {META_SET_WINDOW_EXT, {2000, 2000}},
        {META_MOVE_TO, {0, 0}},
        {META_LINE_TO, {200, 200}},
    })));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    WpgLine line;
    ASSERT_TRUE(Decode(w.walk.OfType(WPG_LINE).at(0)->data, line));
    // y up in the frame of 1000, at 96 units per inch without a placeable
    // header: 12.5 WPG units each.
    EXPECT_EQ(line.x2, 1250);
    EXPECT_EQ(line.y2, 11250);
}

TEST(WpgReader, RecordsThatMakeNothingOrSeveralObjects) {
    const std::vector<TestRecord> window = {{META_SET_WINDOW_EXT, {1000, 1000}}};
    struct Case {
        const char* what;
        std::vector<TestRecord> records;
        std::vector<uint8_t> kinds;
    } cases[] = {
        {"a Polyline of no points", {{META_POLYLINE, {0}}}, {}},
        // Filled under a null pen: one polygon through both rings.
        {"a filled PolyPolygon of 4, 0 and 3 points, alternate",
         {{META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0, 0}},
          {META_SELECT_OBJECT, {0}},
          {META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0}},
          {META_SELECT_OBJECT, {1}},
          {META_SET_POLY_FILL_MODE, {1}},
          {META_POLY_POLYGON, {3, 4, 0, 3, 0, 0, 10, 0, 10, 10, 0, 10, 20, 20, 30, 20, 30, 30}}},
         {KIND_POLYGON}},
        // Under a hollow brush: the rings apart.
        {"a hollow PolyPolygon of 4, 0 and 3 points",
         {{META_CREATE_BRUSH_INDIRECT, {1, 0, 0, 0}},
          {META_SELECT_OBJECT, {0}},
          {META_POLY_POLYGON, {3, 4, 0, 3, 0, 0, 10, 0, 10, 10, 0, 10, 20, 20, 30, 20, 30, 30}}},
         {KIND_POLYGON, KIND_POLYGON}},
        {"an unknown function", {{0x0999, {1, 2, 3}}, {META_RECTANGLE, {10, 10, 0, 0}}}, {KIND_RECTANGLE}},
        {"a comment escape", {{META_ESCAPE, {15, 2, 0x4241}}}, {KIND_COMMENT}},
    };
    for (const Case& c : cases) {
        const Read read = ReadOnly(testing::Metafile(Joined(window, c.records)));
        EXPECT_EQ(read.status, STATUS_OK) << c.what;
        EXPECT_EQ(read.kinds, c.kinds) << c.what;
    }
}

TEST(WpgReader, TextWithTheUpdateFlagStandsAtTheCurrentPosition) {
    WrittenWpg w = ConvertMetafile(testing::Metafile({
        {META_SET_WINDOW_EXT, {1000, 1000}},
        {META_SET_TEXT_ALIGN, {1}},
        {META_MOVE_TO, {300, 200}},
        {META_TEXT_OUT, {2, 0x6948, 50, 40}},
    }));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    WpgTextHead head;
    ASSERT_TRUE(Decode(w.walk.OfType(WPG_TEXT).at(0)->data, head));
    EXPECT_EQ(head.x, 2500);  // 200 and 700 at 96 units per inch
    EXPECT_EQ(head.y, 8750);
    // Before any font the default one: Courier for a face WPG does not name.
    WpgTextAttributes attributes;
    ASSERT_TRUE(Decode(w.walk.OfType(WPG_TEXT_ATTRIBUTES).at(0)->data, attributes));
    EXPECT_GT(attributes.charHeight, 0);
}

// A device context's stock pen: solid and black.
TEST(WpgReader, ShapesBeforeAnyPenTakeTheStockPen) {
    WrittenWpg w = ConvertMetafile(testing::Metafile({
        {META_SET_WINDOW_EXT, {1000, 1000}},
        {META_RECTANGLE, {100, 100, 0, 0}},
    }));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    WpgLineAttributes line;
    ASSERT_TRUE(Decode(w.walk.OfType(WPG_LINE_ATTRIBUTES).at(0)->data, line));
    EXPECT_EQ(line.style, 1);
    EXPECT_EQ(line.colorIndex, 0);  // black, the first EGA colour
}

// WPG counts 1/1200 inch whatever the metafile's units: a drawing 2 x 1.5
// inches is 2400 x 1800 at every resolution, its pen at least a unit wide.
TEST(WpgReader, TheDrawingKeepsItsPhysicalSize) {
    for (const testing::InchesSource& c : testing::kInchesSources) {
        WrittenWpg w = ConvertMetafile(testing::InchesMetafile(c.unitsPerInch, c.placeable));
        ASSERT_EQ(w.status, STATUS_OK) << c.unitsPerInch;
        ASSERT_TRUE(w.walk.ok) << w.walk.error;
        EXPECT_EQ(w.walk.start.width, 2400) << c.unitsPerInch;
        EXPECT_EQ(w.walk.start.height, 1800) << c.unitsPerInch;
        const auto polygons = w.walk.OfType(WPG_POLYGON);
        ASSERT_EQ(polygons.size(), 1u) << c.unitsPerInch;
        WpgPointList outline;
        ASSERT_TRUE(Decode(polygons[0]->data, outline));
        int16_t right = 0, top = 0;
        for (const WpgPoint& p : outline.points) {
            right = std::max(right, p.x);
            top = std::max(top, p.y);
        }
        EXPECT_EQ(right, 2400) << c.unitsPerInch;
        EXPECT_EQ(top, 1800) << c.unitsPerInch;
        WpgLineAttributes pen;
        ASSERT_TRUE(Decode(w.walk.OfType(WPG_LINE_ATTRIBUTES).at(0)->data, pen));
        EXPECT_EQ(pen.width, std::max(1, static_cast<int>(std::lround(1200.0 / c.unitsPerInch)))) << c.unitsPerInch;
    }
}

// A drawing whose size in WPG units would pass 32767 is scaled down to fit,
// its proportions kept: 3840 x 2880 units without a placeable header, 40 x
// 30 inches at 96 units per inch.
TEST(WpgReader, ADrawingTooLargeForSixteenBitsIsScaledToFit) {
    WrittenWpg w = ConvertMetafile(testing::InchesMetafile(1920, false));
    ASSERT_EQ(w.status, STATUS_OK);
    ASSERT_TRUE(w.walk.ok) << w.walk.error;
    EXPECT_EQ(w.walk.start.width, 32767);
    EXPECT_NEAR(w.walk.start.height, 32767 * 0.75, 1);
    EXPECT_DOUBLE_EQ(WpgScale(96, 3840, 2880), 32767.0 / 3840);
    EXPECT_DOUBLE_EQ(WpgScale(1440, 3840, 2880), 1200.0 / 1440);
    EXPECT_DOUBLE_EQ(WpgScale(0, 10, 10), 1200.0);  // never a division by 0
}

}  // namespace
}  // namespace kvr::wpg_export
