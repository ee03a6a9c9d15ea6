// Metafiles written by Inkscape and LibreOffice (see testdata/SOURCES) load
// into the model. Each file's model listing is kept beside it; set
// KVR_UPDATE_DUMPS=1 to rewrite the listings after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "kvr/exportmodel/model_dump.h"
#include "kvr/testing/case_names.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

std::string Fixture(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + name; }

// A kind the nodes lack gets no entry, so comparing this map with an expected one also fails on a
// kind the expectation leaves out.
std::map<ExportKind, int> KindCounts(const std::vector<ExportNode>& nodes) {
    std::map<ExportKind, int> counts;
    for (const auto& node : nodes) ++counts[node.kind];
    return counts;
}

// The pointer leads into the model that r owns and dies with it; null means the page has no node
// of that kind.
const ExportNode* FirstOfKind(const LoadResult& r, ExportKind kind) {
    for (const auto& node : r.nodes()) {
        if (node.kind == kind) return &node;
    }
    return nullptr;
}

// The name is the stem of both the .wmf and the .dump file. The kinds must name every kind on the
// page, since the test compares whole maps.
struct RealFile {
    const char* name;
    Box16 frame;
    std::map<ExportKind, int> kinds;
};

class RealFiles : public ::testing::TestWithParam<RealFile> {};

TEST_P(RealFiles, LoadIntoTheModelListedBesideThem) {
    const RealFile& file = GetParam();
    // Declared before the load result, so it is destroyed after it: the folder outlives a model
    // that may still hold temp files in it.
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    LoadResult r = LoadMetafileFile(Fixture(std::string(file.name) + ".wmf"), &options);
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.model->frame, FixedBoxFromShorts(file.frame));
    EXPECT_EQ(KindCounts(r.nodes()), file.kinds);
    for (const auto& node : r.nodes()) {
        EXPECT_EQ(node.flags, EXPORT_UNITS_1440);
        // Attributes are row numbers, and a row equal to the table size is already outside it.
        for (uint16_t row : node.attributes) EXPECT_LT(row, r.page().attributeTable.size());
    }

    std::string dump = DumpExportModel(*r.model);
    std::string listing = Fixture(std::string(file.name) + ".dump");
    // The variable's presence counts, not its value, so setting it to 0 rewrites the listing too.
    // The rewrite comes before the read, so the comparison below then runs against the new
    // listing.
    if (std::getenv("KVR_UPDATE_DUMPS")) WriteFileText(listing, dump);
    EXPECT_EQ(dump, ReadFileText(listing));
    // Releasing the model must delete its temp files. This has to follow the dump, which still
    // reads the model.
    r.model.reset();
    EXPECT_TRUE(aux.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealFiles,
    ::testing::Values(
        RealFile{"inkscape_shapes",
                 {0, 0, 2499, 1874},
                 {{ExportKind::COMMENT, 2}, {ExportKind::LINE, 2}, {ExportKind::POLYPOINTS, 12}}},
        RealFile{"inkscape_image",
                 {0, 0, 1249, 999},
                 {{ExportKind::COMMENT, 2}, {ExportKind::BITMAP, 1}, {ExportKind::POLYPOINTS, 4}}},
        RealFile{"libreoffice_shapes",
                 {0, 0, 4940, 3617},
                 {{ExportKind::COMMENT, 2}, {ExportKind::POLYPOINTS, 29}, {ExportKind::TEXT, 1}}},
        RealFile{
            "libreoffice_image",
            {0, 0, 2476, 1947},
            {{ExportKind::COMMENT, 1}, {ExportKind::POLYPOINTS, 10}, {ExportKind::BITMAP, 1}, {ExportKind::TEXT, 1}}}),
    NamedCases(&RealFile::name));

TEST(RealFileContents, InkscapeShapesKeepTheirColoursAndWidths) {
    LoadResult r = LoadMetafileFile(Fixture("inkscape_shapes.wmf"));
    ASSERT_EQ(r.status, STATUS_OK);
    // The red line of width 2 in a drawing scaled by 12.5.
    const ExportNode& line = r.nodes().at(3);
    // Stops the test here for another kind, because the attribute lookups below expect a pen in
    // position 0 and std::get throws on a different record.
    ASSERT_EQ(line.kind, ExportKind::LINE);
    EXPECT_EQ(r.attribute<PenAttribute>(line, 0).color, 0x0000FFu);
    // 2 times 12.5 gives 25 whole units.
    EXPECT_EQ(r.attribute<PenAttribute>(line, 0).widthX, Fixed16FromWord(25));
    // The yellow rectangle and the cyan ellipse are closed point lists.
    const ExportNode& rectangle = r.nodes().at(6);
    // The box is 750 wide and 500 high. The brush sits at position 1 of the attribute list, and
    // its colour holds red in the low byte: 0x0000CCFF is red FF, green CC, blue 00.
    EXPECT_EQ(std::get<PolyPointsData>(rectangle.data).box, (Box16{1500, 375, 2250, 875}));
    EXPECT_EQ(r.attribute<BrushAttribute>(rectangle, 1).color, 0x0000CCFFu);
    EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes().at(7), 1).color, 0x00FFCC00u);
}

TEST(RealFileContents, LibreOfficeTextCarriesItsFontAndColour) {
    LoadResult r = LoadMetafileFile(Fixture("libreoffice_shapes.wmf"));
    ASSERT_EQ(r.status, STATUS_OK);
    const ExportNode* text = FirstOfKind(r, ExportKind::TEXT);
    // Without a text node the pointer is null, so the test must end before the lines that follow
    // it.
    ASSERT_TRUE(text);
    const auto& data = std::get<TextData>(text->data);
    EXPECT_EQ(data.text, "Hello KVR");
    EXPECT_STREQ(r.attribute<FontAttribute>(*text, 0).faceName.data(), "DejaVu Sans");
    EXPECT_EQ(r.attribute<ColorAttribute>(*text, 1), (ColorAttribute{0x80, 0, 0x80}));
    // The box runs right and down from the text's start.
    EXPECT_LT(data.box.x0.integer, data.box.x1.integer);
    // Compares whole units, so a box less than one unit high could fail even if its fractions
    // differ.
    EXPECT_LT(data.box.y0.integer, data.box.y1.integer);
}

TEST(RealFileContents, BitmapsAreKeptByDepth) {
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    // Both models share one scratch folder, so the entry count below shows what the two loads left
    // there together.
    LoadResult ink = LoadMetafileFile(Fixture("inkscape_image.wmf"), &options);
    LoadResult lo = LoadMetafileFile(Fixture("libreoffice_image.wmf"), &options);
    ASSERT_EQ(ink.status, STATUS_OK);
    ASSERT_EQ(lo.status, STATUS_OK);
    const auto& memory = std::get<BitmapData>(FirstOfKind(ink, ExportKind::BITMAP)->data);
    EXPECT_EQ(memory.storage, BITMAP_IN_MEMORY);  // 32 bits per pixel
    // After 54 leading bytes come 3 rows of 4 pixels at 4 bytes each: 54 + 48 = 102.
    EXPECT_EQ(memory.fileImage.size(), 54u + 4u * 4u * 3u);
    EXPECT_EQ(memory.sourceBox, FixedBoxFromShorts(Box16{0, 0, 4, 3}));
    const auto& spooled = std::get<BitmapData>(FirstOfKind(lo, ExportKind::BITMAP)->data);
    EXPECT_EQ(spooled.storage, BITMAP_IN_TEMP_FILE);  // 24 bits per pixel
    // Must run while the model lives, since the temp file goes with it. The expected size is 54 +
    // 36 = 90 bytes.
    EXPECT_EQ(ReadFileBytes(spooled.tempFile.path()).size(), 54u + 12u * 3u);
    EXPECT_EQ(aux.Entries().size(), 1u);
    // The other model stays loaded here, so an empty folder shows that the file belonged to this
    // one.
    lo.model.reset();
    EXPECT_TRUE(aux.Entries().empty());
}

}  // namespace
}  // namespace kvr::testing
