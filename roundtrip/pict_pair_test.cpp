// The PICT export and the PICT import loaded into one process: both carry
// the shape model and its walker, each its own copy; and the import reads
// what the export wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_lister.h"
#include "nested_conversion.h"

namespace kvr::testing {
namespace {

std::string Fixture() { return SourceDir() + "/filters/dxf_export/tests/testdata/libreoffice_figures.wmf"; }

TEST(PictPair, ExportAndImportInOneProcessKeepTheirOwnState) {
    FilterLibrary exporter("KVROPICT");
    FilterLibrary importer("KVRIPICT");
    ASSERT_TRUE(exporter.loaded() && importer.loaded());
    EXPECT_EQ(exporter.Symbol("KVRLOADPICT"), nullptr);
    EXPECT_EQ(importer.Symbol("KVRSAVEPICT"), nullptr);

    ScratchDir dir;
    ASSERT_EQ(exporter.Convert(Fixture(), dir.File("alone.pct")), STATUS_OK);
    ASSERT_EQ(importer.Convert(dir.File("alone.pct"), dir.File("alone.wmf")), STATUS_OK);
    const WmfListing listing = ListWmf(ReadFileBytes(dir.File("alone.wmf")));
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    EXPECT_FALSE(listing.RecordsWith("Polygon").empty());

    // The import runs while the export walks its objects with the walker
    // state both libraries carry.
    NestedConversion::Arm(importer, dir.File("alone.pct"), dir.File("nested.wmf"), 60);
    FilterOptions options = NestedConversion::Options();
    ASSERT_EQ(exporter.Convert(Fixture(), dir.File("nested.pct"), &options), STATUS_OK);
    NestedConversion::library = nullptr;
    EXPECT_EQ(NestedConversion::status, STATUS_OK);
    EXPECT_EQ(ReadFileBytes(dir.File("nested.pct")), ReadFileBytes(dir.File("alone.pct")));
    EXPECT_EQ(ReadFileBytes(dir.File("nested.wmf")), ReadFileBytes(dir.File("alone.wmf")));
}

TEST(PictPair, TheRoundTripKeepsGeometryPensAndText) {
    FilterLibrary exporter("KVROPICT");
    FilterLibrary importer("KVRIPICT");
    ASSERT_TRUE(exporter.loaded() && importer.loaded());
    // 4000 x 3000 twips: a red pen 60 wide (3 points), a rectangle, a line
    // and a label 18 points high.
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 4000, 3000, 1440).ObjectCount(3);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {3000, 4000});
    wmf.Record("CreatePenIndirect", {0, 60, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {1});
    wmf.Record("Rectangle", {1600, 2000, 400, 400});
    wmf.Record("MoveTo", {2800, 200}).Record("LineTo", {2800, 3800});
    wmf.Record("CreateFontIndirect", {-360, 0, 0, 0, 400, 0, 0, 0, 0, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'});
    wmf.Record("SelectObject", {2});
    wmf.Record("TextOut", {5, 'H' | ('e' << 8), 'l' | ('l' << 8), 'o', 2000, 500});
    ScratchDir dir;
    WriteFileBytes(dir.File("in.wmf"), wmf.Finish());
    ASSERT_EQ(exporter.Convert(dir.File("in.wmf"), dir.File("out.pct")), STATUS_OK);
    ASSERT_EQ(importer.Convert(dir.File("out.pct"), dir.File("back.wmf")), STATUS_OK);
    const WmfListing back = ListWmf(ReadFileBytes(dir.File("back.wmf")));
    ASSERT_TRUE(back.problems.empty()) << back.Dump();
    // The picture's resolution comes back as the metafile's units.
    ASSERT_TRUE(back.placeable.has_value());
    EXPECT_EQ(back.placeable->unitsPerInch, 1440);
    // Within a point (20 units) of where they were, in their pen.
    constexpr int kPoint = 20;
    const auto rects = back.RecordsWith("Rectangle");
    ASSERT_EQ(rects.size(), 1u) << back.Dump();
    const int expected[] = {1600, 2000, 400, 400};  // bottom, right, top, left
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(rects[0]->S16(i), expected[i], kPoint) << i << "\n" << back.Dump();
    bool penKept = false;
    for (const WmfRecord* pen : back.RecordsWith("CreatePenIndirect"))
        penKept = penKept || (std::abs(pen->S16(1) - 60) <= 1 && pen->U32(3) == 0x0000FF);
    EXPECT_TRUE(penKept) << back.Dump();
    std::vector<int> lineEnds;
    for (const char* name : {"MoveTo", "LineTo"})
        for (const WmfRecord* r : back.RecordsWith(name)) lineEnds.insert(lineEnds.end(), {r->S16(1), r->S16(0)});
    for (const WmfRecord* r : back.RecordsWith("Polyline"))
        for (size_t i = 1; i + 1 < r->params.size(); i += 2) lineEnds.insert(lineEnds.end(), {r->S16(i), r->S16(i + 1)});
    // The export centres the line under its pen, which QuickDraw hangs right
    // of and below the path; the import takes the path as it stands, half
    // the pen (30) up and left.
    ASSERT_GE(lineEnds.size(), 4u) << back.Dump();
    constexpr int kHalfPen = 30;
    EXPECT_NEAR(lineEnds[0], 200 - kHalfPen, kPoint);
    EXPECT_NEAR(lineEnds[1], 2800 - kHalfPen, kPoint);
    EXPECT_NEAR(lineEnds[lineEnds.size() - 2], 3800 - kHalfPen, kPoint);
    EXPECT_NEAR(lineEnds.back(), 2800 - kHalfPen, kPoint);
    // The text and its size.
    bool textKept = false;
    for (const char* name : {"TextOut", "ExtTextOut"}) {
        for (const WmfRecord* r : back.RecordsWith(name)) {
            const auto bytes = r->Bytes(name[0] == 'T' ? 2 : 8, 5);
            textKept = textKept || std::string(bytes.begin(), bytes.end()) == "Hello";
        }
    }
    EXPECT_TRUE(textKept) << back.Dump();
    const auto fonts = back.RecordsWith("CreateFontIndirect");
    ASSERT_FALSE(fonts.empty()) << back.Dump();
    EXPECT_NEAR(std::abs(fonts.back()->S16(0)), 360, kPoint) << back.Dump();
}

}  // namespace
}  // namespace kvr::testing
