// The OS/2 metafile import and the DXF export loaded into one process, as a
// host that runs both loads them: neither shares the other's state, and the
// export converts what the import wrote.
#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "met_drawing.h"
#include "nested_conversion.h"

namespace kvr::testing {
namespace {

std::string Fixture() { return SourceDir() + "/exportmodel/tests/testdata/libreoffice_shapes.wmf"; }

TEST(FiltersSideBySide, ImportAndExportFiltersInOneProcessKeepTheirOwnState) {
    FilterLibrary dxf("KVRODXF");
    FilterLibrary met("KVRIMET");
    ASSERT_TRUE(dxf.loaded() && met.loaded());
    EXPECT_EQ(met.Symbol("KVRSAVEDXF"), nullptr);
    EXPECT_EQ(dxf.Symbol("KVRIMPORTFILTER"), nullptr);

    ScratchDir dir;
    const std::string metFile = dir.File("drawing.met");
    WriteMetDrawing(metFile);

    // Each alone.
    ASSERT_EQ(dxf.Convert(Fixture(), dir.File("alone.dxf")), STATUS_OK);
    ASSERT_EQ(met.Convert(metFile, dir.File("alone.wmf")), STATUS_OK);

    // Interleaved: the import runs while the export has its output open.
    NestedConversion::Arm(met, metFile, dir.File("nested.wmf"), 50);
    FilterOptions options = NestedConversion::Options();
    ASSERT_EQ(dxf.Convert(Fixture(), dir.File("nested.dxf"), &options), STATUS_OK);
    NestedConversion::library = nullptr;
    EXPECT_EQ(NestedConversion::status, STATUS_OK);
    EXPECT_EQ(ReadFileBytes(dir.File("nested.dxf")), ReadFileBytes(dir.File("alone.dxf")));
    EXPECT_EQ(ReadFileBytes(dir.File("nested.wmf")), ReadFileBytes(dir.File("alone.wmf")));

    // The export converts what the import wrote.
    EXPECT_EQ(dxf.Convert(dir.File("alone.wmf"), dir.File("imported.dxf")), STATUS_OK);
}

// The HP-GL and PICT exports carry the same reader, each its own copy: the
// PICT export reads and writes inside the HP-GL export's conversion.
TEST(FiltersSideBySide, ExportsOfOneReaderKeepTheirOwnCopyOfIt) {
    FilterLibrary hpgl("KVROHGL");
    FilterLibrary pict("KVROPICT");
    ASSERT_TRUE(hpgl.loaded() && pict.loaded());
    ScratchDir dir;
    ASSERT_EQ(hpgl.Convert(Fixture(), dir.File("alone.hpgl")), STATUS_OK);
    ASSERT_EQ(pict.Convert(Fixture(), dir.File("alone.pct")), STATUS_OK);

    NestedConversion::Arm(pict, Fixture(), dir.File("nested.pct"), 50);
    FilterOptions options = NestedConversion::Options();
    ASSERT_EQ(hpgl.Convert(Fixture(), dir.File("nested.hpgl"), &options), STATUS_OK);
    NestedConversion::library = nullptr;
    EXPECT_EQ(NestedConversion::status, STATUS_OK);
    EXPECT_EQ(ReadFileBytes(dir.File("nested.hpgl")), ReadFileBytes(dir.File("alone.hpgl")));
    EXPECT_EQ(ReadFileBytes(dir.File("nested.pct")), ReadFileBytes(dir.File("alone.pct")));
}

}  // namespace
}  // namespace kvr::testing
