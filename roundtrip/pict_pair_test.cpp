// The PICT export and the PICT import loaded into one process: both carry
// the shape model and its walker, each its own copy; and the import reads
// what the export wrote.
#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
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

}  // namespace
}  // namespace kvr::testing
