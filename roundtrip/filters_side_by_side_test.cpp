// The OS/2 metafile import and the DXF export loaded into one process, as a
// host that runs both loads them: neither shares the other's state, and the
// export converts what the import wrote.
#include <gtest/gtest.h>

#include "kvr/testing/filter_library.h"
#include "met_drawing.h"

namespace kvr::testing {
namespace {

std::string Fixture() { return SourceDir() + "/exportmodel/tests/testdata/libreoffice_shapes.wmf"; }

// One filter (the inner) runs from inside another's progress callback, while
// the outer has its output open: with shared state one would break the other.
struct Nested {
    static inline const FilterLibrary* inner = nullptr;
    static inline std::string input, output;
    static inline FilterStatus status = 0xFFFF;
    static inline int calls = 0;
    static int16_t Progress(uint16_t value) {
        if (inner && value > 50 && calls++ == 0) status = inner->Convert(input, output);
        return 0;
    }
};

// Options under which a conversion has inner convert input to output at its
// first progress report past half of its range.
FilterOptions ConvertingInside(const FilterLibrary& inner, const std::string& input, const std::string& output) {
    Nested::inner = &inner;
    Nested::input = input;
    Nested::output = output;
    Nested::calls = 0;
    Nested::status = 0xFFFF;
    FilterOptions options{};
    options.progressProc = Nested::Progress;
    options.progressStart = 0;
    options.progressEnd = 100;
    return options;
}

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
    FilterOptions options = ConvertingInside(met, metFile, dir.File("nested.wmf"));
    ASSERT_EQ(dxf.Convert(Fixture(), dir.File("nested.dxf"), &options), STATUS_OK);
    Nested::inner = nullptr;
    EXPECT_EQ(Nested::status, STATUS_OK);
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

    FilterOptions options = ConvertingInside(pict, Fixture(), dir.File("nested.pct"));
    ASSERT_EQ(hpgl.Convert(Fixture(), dir.File("nested.hpgl"), &options), STATUS_OK);
    Nested::inner = nullptr;
    EXPECT_EQ(Nested::status, STATUS_OK);
    EXPECT_EQ(ReadFileBytes(dir.File("nested.hpgl")), ReadFileBytes(dir.File("alone.hpgl")));
    EXPECT_EQ(ReadFileBytes(dir.File("nested.pct")), ReadFileBytes(dir.File("alone.pct")));
}

}  // namespace
}  // namespace kvr::testing
