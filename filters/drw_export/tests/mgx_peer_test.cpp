// Scribus opens the drawings KVROMGX writes and draws them like their source
// metafiles: real programs' metafiles against LibreOffice's rendering of
// the same file, crafted ones by size and colour.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "kvr/drw_export/mgx_writer.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "mgx_test_support.h"

namespace kvr::mgx {
namespace {

using kvr::testing::ScratchDir;
using testing::MgxFixture;
using testing::Written;
using Bytes = std::vector<uint8_t>;

// Scribus asks which face to put in for a font it lacks, and waits for the
// answer; without a screen that never comes. These real metafiles draw no
// text (the ones that do name "DejaVu Sans", which Scribus knows as
// "DejaVu Sans Book"); the round trip through the DRW reader covers text.
const char* const kNoTextMetafiles[] = {
    "filters/dxf_export/tests/testdata/inkscape_figures.wmf",
    "filters/dxf_export/tests/testdata/libreoffice_concave.wmf",
    "filters/dxf_export/tests/testdata/libreoffice_greys.wmf",
    "exportmodel/tests/testdata/inkscape_shapes.wmf",
    "exportmodel/tests/testdata/inkscape_image.wmf",
};

std::string ScribusPng(const Bytes& drawing, ScratchDir& scratch, const std::string& name) {
    const std::string path = scratch.File(name + ".drw");
    kvr::testing::WriteFileBytes(path, drawing);
    const std::string png = scratch.File(name + ".scribus.png");
    const kvr::testing::PeerCheck check = kvr::testing::ScribusRender(path, png);
    EXPECT_TRUE(check.accepted()) << name << ": " << check.messages;
    return check.accepted() ? png : "";
}

TEST(MgxPeerScribus, RealMetafilesAreDrawnLikeLibreOfficeDrawsThem) {
    ScratchDir scratch;
    std::vector<std::string> sources;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* relative : kNoTextMetafiles) {
        const std::string source = std::string(KVR_SOURCE_DIR) + "/" + relative;
        const std::string stem = std::filesystem::path(source).stem().string();
        MgxFixture fixture;
        const Written written = fixture.Convert(kvr::testing::ReadFileBytes(source));
        ASSERT_EQ(written.status, STATUS_OK) << relative;
        const std::string png = ScribusPng(written.bytes, scratch, stem);
        if (png.empty()) continue;
        ASSERT_TRUE(kvr::testing::PictureTool({"crop", png}).accepted());
        sources.push_back(source);
        pairs.push_back({"", png});
    }
    const auto renderings = kvr::testing::Renderings(sources, scratch.File("libreoffice"));
    ASSERT_EQ(renderings.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i].first = renderings[i];
    const auto similarities = kvr::testing::RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_GT(similarities[i], 0.75) << sources[i];
}

// A placeable metafile of a red rectangle 1000 x 500 units wide.
Bytes Rectangle(uint16_t unitsPerInch) {
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 2000, 1000, unitsPerInch).ObjectCount(2);
    wmf.Record(META_SET_WINDOW_ORG, {0, 0}).Record(META_SET_WINDOW_EXT, {1000, 2000});
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0x0000, 0});
    wmf.Record(META_SELECT_OBJECT, {0});
    wmf.Record(META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0});  // no pen
    wmf.Record(META_SELECT_OBJECT, {1});
    wmf.Record(META_RECTANGLE, {700, 1200, 200, 200});
    return wmf.Finish();
}

TEST(MgxPeerScribus, TheDrawingIsSizedByTheMetafilesUnitsPerInch) {
    ScratchDir scratch;
    for (uint16_t unitsPerInch : {480, 1440}) {
        MgxFixture fixture;
        const Written written = fixture.Convert(Rectangle(unitsPerInch));
        ASSERT_EQ(written.status, STATUS_OK);
        const std::string png = ScribusPng(written.bytes, scratch, "rectangle" + std::to_string(unitsPerInch));
        ASSERT_FALSE(png.empty());
        const kvr::testing::DrawnExtent extent = kvr::testing::MeasureDrawn(png);
        ASSERT_FALSE(extent.empty);
        // 1000 x 500 units: 150 x 75 points at 480, 50 x 25 at 1440.
        EXPECT_NEAR(extent.width(), 1000.0 * 72 / unitsPerInch, 3) << unitsPerInch;
        EXPECT_NEAR(extent.height(), 500.0 * 72 / unitsPerInch, 3) << unitsPerInch;
        EXPECT_GT(extent.red, 200);
        EXPECT_LT(extent.green + extent.blue, 100);
    }
}

// A red disc drawn as one polygon of count points, in a placeable metafile
// of 1440 units per inch whose window runs y upwards.
Bytes Disc(int count) {
    std::vector<uint16_t> words{static_cast<uint16_t>(count)};
    for (int i = 0; i < count; ++i) {
        const double a = 2 * 3.14159265358979 * i / count;
        words.push_back(static_cast<uint16_t>(static_cast<int16_t>(3000 + 2000 * std::cos(a))));
        words.push_back(static_cast<uint16_t>(static_cast<int16_t>(3000 + 2000 * std::sin(a))));
    }
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 6000, 6000, 1440).ObjectCount(2);
    wmf.Record(META_SET_WINDOW_ORG, {6000, 0}).Record(META_SET_WINDOW_EXT, {-6000, 6000});
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0x0000, 0});
    wmf.Record(META_SELECT_OBJECT, {0});
    wmf.Record(META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0});
    wmf.Record(META_SELECT_OBJECT, {1});
    wmf.Record(META_POLYGON, words);
    return wmf.Finish();
}

// Past 16,383 points a closed figure is a closed path of open pieces: it
// must land where the figure of few points does, and as large.
TEST(MgxPeerScribus, AFigureOfManyPointsLandsWhereItsFewPointFormDoes) {
    ScratchDir scratch;
    kvr::testing::DrawnExtent extents[2];
    const int counts[2] = {100, 20000};
    for (int i = 0; i < 2; ++i) {
        MgxFixture fixture;
        const Written written = fixture.Convert(Disc(counts[i]));
        ASSERT_EQ(written.status, STATUS_OK);
        const std::string png = ScribusPng(written.bytes, scratch, "disc" + std::to_string(counts[i]));
        ASSERT_FALSE(png.empty());
        extents[i] = kvr::testing::MeasureDrawn(png);
        ASSERT_FALSE(extents[i].empty);
    }
    EXPECT_NEAR(extents[0].width(), 4000.0 * 72 / 1440, 3);
    EXPECT_NEAR(extents[1].width(), extents[0].width(), 3);
    EXPECT_NEAR(extents[1].height(), extents[0].height(), 3);
    EXPECT_NEAR(extents[1].x1, extents[0].x1, 3);
    EXPECT_NEAR(extents[1].y1, extents[0].y1, 3);
    EXPECT_GT(extents[1].red, 200);
}

// A text in a face Scribus has ("DejaVu Sans Book") above a red rectangle,
// in a placeable metafile of 1440 units per inch.
Bytes TextAboveRectangle() {
    kvr::testing::WmfBuilder wmf;
    wmf.Placeable(0, 0, 2000, 1000, 1440).ObjectCount(3);
    wmf.Record(META_SET_WINDOW_ORG, {0, 0}).Record(META_SET_WINDOW_EXT, {1000, 2000});
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {0, 0x00FF, 0x0000, 0}).Record(META_SELECT_OBJECT, {0});
    wmf.Record(META_CREATE_PEN_INDIRECT, {5, 0, 0, 0, 0}).Record(META_SELECT_OBJECT, {1});
    wmf.Record(META_RECTANGLE, {900, 1800, 600, 200});
    std::vector<uint16_t> font = {static_cast<uint16_t>(-200), 0, 0, 0, 400, 0, 0, 0, 0};
    const std::string face = "DejaVu Sans Book";
    for (size_t i = 0; i <= face.size(); i += 2) {
        const uint8_t low = static_cast<uint8_t>(face[i]);
        const uint8_t high = i + 1 < face.size() ? static_cast<uint8_t>(face[i + 1]) : 0;
        font.push_back(static_cast<uint16_t>(low | high << 8));
    }
    wmf.Record(META_CREATE_FONT_INDIRECT, font).Record(META_SELECT_OBJECT, {2});
    wmf.Record(META_TEXT_OUT, {6, 'K' | 'V' << 8, 'R' | 'O' << 8, 'M' | 'G' << 8, 250, 200});
    return wmf.Finish();
}

// Scribus opens a drawing whose labels carry Font records and draws their
// text. (For a face it lacks it asks which to put in, and without a screen
// waits for ever: of files that differ in one field of the record, only the
// face decides whether Scribus opens them.)
TEST(MgxPeerScribus, ADrawingWithTextOpensWithItsText) {
    ScratchDir scratch;
    MgxFixture fixture;
    const Written written = fixture.Convert(TextAboveRectangle());
    ASSERT_EQ(written.status, STATUS_OK);
    const std::string png = ScribusPng(written.bytes, scratch, "text");
    ASSERT_FALSE(png.empty());
    // The rectangle, 1600 x 300 units, and the dark text above it, at 72
    // dots per inch.
    const std::vector<kvr::testing::RegionColours> seen = kvr::testing::ColoursIn(png, {{0, 0, 1, 1}});
    const kvr::testing::DrawnExtent extent = kvr::testing::MeasureDrawn(png);
    ASSERT_FALSE(extent.empty);
    EXPECT_NEAR(extent.width(), 1600.0 * 72 / 1440, 4);
    EXPECT_GT(extent.height(), 300.0 * 72 / 1440 + 5) << "no text above the rectangle";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_GT(seen[0].dark, 0.0) << "no text drawn";
}

}  // namespace
}  // namespace kvr::mgx
