// KVROMGX loaded as a host loads it: its entries and a conversion.
#include <gtest/gtest.h>

#include "kvr/drw/record_format.h"
#include "kvr/testing/export_checks.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

TEST(MgxLibrary, ExportsItsEntriesAndConvertsAMetafile) {
    testing::FilterLibrary mgx("KVROMGX");
    ASSERT_TRUE(mgx.loaded()) << testing::FilterLibrary::Path("KVROMGX");
    for (const char* entry : {"KVREXPORTFILTER", "KVRLOADWMF", "KVRSAVEMGX"})
        EXPECT_NE(mgx.Symbol(entry), nullptr) << entry;
    // These names belong to the inside of the library or to other filters' entries and must not be
    // found by a host.
    for (const char* hidden : {"SaveMgx", "KVRISMYFILE", "ReadDrwRecords"}) EXPECT_EQ(mgx.Symbol(hidden), nullptr);
    testing::ScratchDir dir;
    const std::string input = dir.File("curves.wmf"), output = dir.File("curves.drw");
    testing::WriteFileBytes(input, testing::CurvedShapesMetafile());
    ASSERT_EQ(mgx.Convert(input, output), STATUS_OK);
    const auto bytes = testing::ReadFileBytes(output);
    EXPECT_TRUE(drw::HasDrwSignature(bytes.data(), bytes.size()));
    // Neither file exists, and the status has to name the input as the one that could not be
    // opened.
    EXPECT_EQ(mgx.Convert(dir.File("missing.wmf"), dir.File("missing.drw")), STATUS_OPEN_INPUT);
}

// The writer keeps its state in a global, gMgxWriter, so two loaded copies of the library must not
// share it, or one conversion could disturb the other.
TEST(MgxLibrary, TwoCopiesKeepTheirOwnState) {
    testing::ExpectCopiesKeepTheirOwnState("KVROMGX", ".drw");
}

}  // namespace
}  // namespace kvr
