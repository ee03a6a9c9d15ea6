// The OS/2 metafile import and the DXF export loaded into one process, as a
// host that runs both loads them: neither shares the other's state, and the
// export converts what the import wrote.
#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "met_drawing.h"

namespace kvr::testing {
namespace {

std::string Fixture() { return SourceDir() + "/exportmodel/tests/testdata/libreoffice_shapes.wmf"; }

// The import runs from inside the export's progress callback, while the
// export has its output open: with shared state one would break the other.
struct Nested {
    static inline const FilterLibrary* met = nullptr;
    static inline std::string input, output;
    static inline FilterStatus status = 0xFFFF;
    static inline int calls = 0;
    static int16_t Progress(uint16_t value) {
        if (met && value > 50 && calls++ == 0) status = met->Convert(input, output);
        return 0;
    }
};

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

    // Interleaved.
    Nested::met = &met;
    Nested::input = metFile;
    Nested::output = dir.File("nested.wmf");
    FilterOptions options{};
    options.progressProc = Nested::Progress;
    options.progressStart = 0;
    options.progressEnd = 100;
    ASSERT_EQ(dxf.Convert(Fixture(), dir.File("nested.dxf"), &options), STATUS_OK);
    Nested::met = nullptr;
    EXPECT_EQ(Nested::status, STATUS_OK);
    EXPECT_EQ(ReadFileBytes(dir.File("nested.dxf")), ReadFileBytes(dir.File("alone.dxf")));
    EXPECT_EQ(ReadFileBytes(dir.File("nested.wmf")), ReadFileBytes(dir.File("alone.wmf")));

    // The export converts what the import wrote.
    EXPECT_EQ(dxf.Convert(dir.File("alone.wmf"), dir.File("imported.dxf")), STATUS_OK);
}

}  // namespace
}  // namespace kvr::testing
