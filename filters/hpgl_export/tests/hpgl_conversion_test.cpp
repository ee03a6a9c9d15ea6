// Whole conversions of metafiles: the reader's frame and text rules reach
// the plot, broken metafiles end with a status and no output.
#include <gtest/gtest.h>

#include "hpgl_test_support.h"
#include "kvr/frame/byte_order.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/wmf_builder.h"

namespace kvr::testing {
namespace {

// Metafiles built in memory or read from test data go through PlotOfMetafile, and the tests judge
// the returned status, the plot text and whether an output file exists. Status is asserted before
// the plot is searched, so a failed conversion shows up as its status. Record words stand in the
// metafile's own order, y before x and bottom, right, top, left for a rectangle. The font helper
// selects object 0, so its records must come before any other object is created.
std::vector<TestRecord> ArialOfHeight(int16_t height) {
    std::vector<uint8_t> font(18, 0);
    PutU16(font.data(), static_cast<uint16_t>(height));
    font.insert(font.end(), {'A', 'r', 'i', 'a', 'l', 0});
    return {{META_CREATE_FONT_INDIRECT, Words(font)}, {META_SELECT_OBJECT, {0}}};
}

// The length test comes first because size() - 7 would wrap on a shorter plot and substr would
// throw.
bool EndsWithTrailer(const std::string& plot) { return plot.size() >= 7 && plot.substr(plot.size() - 7) == "PASPPG;"; }

TEST(HpglConversion, WindowFramesThePlot) {
    PlotResult r = PlotOfMetafile(
        Metafile({{META_SET_WINDOW_ORG, {0, 0}}, {META_SET_WINDOW_EXT, {570, 720}}, {META_LINE_TO, {100, 100}}}));
    // The extent record gives 570 as height and 720 as width. The paper's 7170 units of height
    // (7505 - 335) times 720/570 make 9056, hence x from 95 to 9151.
    ASSERT_EQ(r.status, STATUS_OK);
    // P1 at the paper's bottom left; SC puts the window's origin at the top.
    EXPECT_EQ(r.plot.substr(0, 51), "IN;PG;CA7;SP1;IP95,335,9151,7505;\r\nSC0,720,570,0;\r\n");
    EXPECT_TRUE(EndsWithTrailer(r.plot));
}

TEST(HpglConversion, WithoutWindowRecordsThePlaceableBoxElseTheDrawingFramesIt) {
    PlotResult placeable =
        PlotOfMetafile(WmfBuilder().Placeable(0, 0, 1000, 2000, 1440).Record(META_LINE_TO, {100, 100}).Finish());
    ASSERT_EQ(placeable.status, STATUS_OK);
    // The box is half as wide as high: 7170 / 2 = 3585, and 95 + 3585 = 3680.
    EXPECT_NE(placeable.plot.find("IP95,335,3680,7505;\r\nSC0,1000,2000,0;\r\n"), std::string::npos);
    // Bottom 300, right 400, top 100, left 200: with no window and no placeable box, these bounds
    // become the SC range.
    PlotResult drawn = PlotOfMetafile(Metafile({{META_RECTANGLE, {300, 400, 100, 200}}}));
    ASSERT_EQ(drawn.status, STATUS_OK);
    EXPECT_NE(drawn.plot.find("SC200,400,300,100;"), std::string::npos) << drawn.plot;
}

TEST(HpglConversion, TextBeforeAnyFontAndTextWithARectangle) {
    PlotResult noFont = PlotOfMetafile(InWindow({{META_TEXT_OUT, {2, 'o' | 'k' << 8, 40, 30}}}));
    ASSERT_EQ(noFont.status, STATUS_OK);
    EXPECT_NE(noFont.plot.find("LBok\x03"), std::string::npos);
    // The string stands at its own point, not at the rectangle's corner.
    PlotResult rectangle = PlotOfMetafile(InWindow([] {
        auto records = ArialOfHeight(-20);
        // y 100 and x 40 come first, then two characters, options 4 and the rectangle 0, 0, 300,
        // 200. The characters share one word, the first in the low byte.
        records.push_back({META_EXT_TEXT_OUT, {100, 40, 2, 4, 0, 0, 300, 200, 'o' | 'k' << 8}});
        return records;
    }()));
    ASSERT_EQ(rectangle.status, STATUS_OK);
    EXPECT_NE(rectangle.plot.find("PA40,100;"), std::string::npos) << rectangle.plot;
}

TEST(HpglConversion, AnEmptyDrawingIsTheSetUpAndTheTrailer) {
    PlotResult r = PlotOfMetafile(InWindow({}));
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(Body(r.plot), "");
    EXPECT_TRUE(EndsWithTrailer(r.plot));
}

TEST(HpglConversion, BrokenMetafilesEndWithAStatusAndNoOutput) {
    std::vector<uint8_t> shortRecord = Metafile({{META_RECTANGLE, {20, 30, 10, 0}}});
    // The first record follows the 18-byte header and starts with its size in words. Two is too
    // few, as size and function alone take three.
    PutU32(&shortRecord[18], 2);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    } cases[] = {
        {"not a metafile", {'I', 'N', ';', 'P', 'A', ';', 0, 0, 0, 0, 0, 0, 0, 0}, STATUS_NOT_METAFILE},
        {"a record of two words", shortRecord, STATUS_BAD_FORMAT},
        {"an unknown function", InWindow({{0x0999, {1}}}), STATUS_BAD_FORMAT},
        {"a state record short of its words", InWindow({{META_SET_WINDOW_EXT, {5}}}), STATUS_BAD_FORMAT},
        {"no end record",
         [] {
             auto bytes = Metafile({{META_RECTANGLE, {20, 30, 10, 0}}});
             // The end record is three words, so cutting 6 bytes leaves whole records and a reader
             // that runs out of data.
             bytes.resize(bytes.size() - 6);
             return bytes;
         }(),
         STATUS_READ},
    };
    for (const Case& c : cases) {
        PlotResult r = PlotOfMetafile(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(r.outputExists) << c.name;
    }
}

TEST(HpglConversion, RealMetafilesConvertToCompletePlots) {
    for (const char* path :
         {"exportmodel/tests/testdata/inkscape_shapes.wmf", "exportmodel/tests/testdata/libreoffice_shapes.wmf",
          "shapes2/tests/testdata/libreoffice_texts_image.wmf",
          "shapes2/tests/testdata/libreoffice_polypolygon_text.wmf"}) {
        PlotResult r = PlotOfMetafile(ReadFileBytes(SourceDir() + "/" + path));
        ASSERT_EQ(r.status, STATUS_OK) << path;
        EXPECT_TRUE(EndsWithTrailer(r.plot)) << path;
        // PM0 opens polygon mode, so finding it proves that shapes were plotted and not just the
        // set-up and trailer.
        EXPECT_NE(r.plot.find("PM0;"), std::string::npos) << path;
    }
}

}  // namespace
}  // namespace kvr::testing
