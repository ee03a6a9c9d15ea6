// KVROPICT loaded as a host loads it: its entries, names, options, failed
// writes and broken metafiles.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/metafile/record_functions.h"
#include "kvr/pict/pict_format.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/export_checks.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pict_walker.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

// The base fixture takes the library's name and supplies the loaded library, the scratch directory
// and the sample scene that the tests below use.
class PictLibraryTest : public testing::ExportLibraryTest {
protected:
    PictLibraryTest() : ExportLibraryTest("KVROPICT") {}
    // Another name for the base's library_, not a second load; the base is constructed first, so
    // the reference binds to a finished member.
    FilterLibrary& pict_ = library_;
};

TEST_F(PictLibraryTest, ExportsItsThreeEntriesOnly) {
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEPICT", "WEP"})
        EXPECT_NE(pict_.Symbol(entry), nullptr) << entry;
    for (const char* hidden : {"KVRLOADWMF", "WritePictFile", "KVRISMYFILE"}) EXPECT_EQ(pict_.Symbol(hidden), nullptr);
}

TEST_F(PictLibraryTest, ConvertsWithOrWithoutTheMacHeaderAndReportsProgress) {
    const std::string input = Scene();
    const std::string withHeader = dir_.File("with.pct");
    // The range 0 to 100 goes to the conversion and again to the check below, so both must change
    // together.
    const testing::ProgressRun run = testing::ConvertReportingProgress(pict_, input, withHeader, 0, 100);
    ASSERT_EQ(run.status, STATUS_OK);
    testing::ExpectProgressOverTheRange(run, 0, 100);

    FilterOptions plain{};
    plain.flags = OPT_NO_MAC_HEADER;
    const std::string without = dir_.File("without.pct");
    ASSERT_EQ(pict_.Convert(input, without, &plain), STATUS_OK);
    const auto a = testing::ReadFileBytes(withHeader), b = testing::ReadFileBytes(without);
    EXPECT_EQ(a.size(), b.size() + pict::kMacHeaderSize);
    // The false matches the option above: these bytes begin with the picture itself, with no Mac
    // header to skip.
    const testing::PictWalk walk = testing::WalkPict(b, false);
    ASSERT_TRUE(walk.ok) << walk.error;
    // A placeable 1000 x 750 drawing at 1440 units per inch: 50 x 37.5
    // points, its coordinates at 1440 dots per inch in the metafile's frame.
    EXPECT_EQ(std::vector<int16_t>(walk.frame, walk.frame + 4), (std::vector<int16_t>{0, 0, 38, 50}));
    // Rectangles are stored top, left, bottom, right, so the height of 750 comes before the width
    // of 1000.
    EXPECT_EQ(std::vector<int16_t>(walk.srcRect, walk.srcRect + 4), (std::vector<int16_t>{0, 0, 750, 1000}));
    EXPECT_EQ(walk.hRes, 1440.0);
    EXPECT_FALSE(walk.All(pict::OP_PAINT_ARC).empty());
    EXPECT_FALSE(walk.All(pict::OP_LONG_TEXT).empty());
}

TEST_F(PictLibraryTest, UnusableNamesAreRefusedBeforeAnyFileIsOpened) {
    testing::ExpectUnusableNamesRefused(pict_, "KVRSAVEPICT", Scene(), ".pct");
}

TEST_F(PictLibraryTest, OutputThatCannotBeWrittenIsAWriteFailure) {
    // On Linux /dev/full opens normally and fails writes as a full disk does, so the status comes
    // from a failed write, not from a refused open.
    EXPECT_EQ(pict_.Convert(Scene(), "/dev/full"), STATUS_WRITE);
}

// PictLibraryTest already is a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PictBrokenInput : public PictLibraryTest, public ::testing::WithParamInterface<testing::BrokenMetafile> {};

TEST_P(PictBrokenInput, EndsWithAStatusAndLeavesNoFile) {
    testing::ExpectBrokenMetafileFails(pict_, GetParam(), ".pct");
}

INSTANTIATE_TEST_SUITE_P(Cases, PictBrokenInput, ::testing::ValuesIn(testing::BrokenMetafiles()),
                         testing::NamedCases(&testing::BrokenMetafile::what));

TEST_F(PictLibraryTest, RandomCorruptionsEndWithAStatusAndNeverAHalfFile) {
    testing::ExpectCorruptionsFailCleanly(
        pict_, testing::CurvedShapesMetafile(), 150, ".pct", [](const std::string& output) {
            // A file that a damaged input still yields has to walk as a complete picture; if not,
            // the walker's error is handed back as the reason.
            const testing::PictWalk walk = testing::WalkPict(testing::ReadFileBytes(output));
            return walk.ok ? std::string() : walk.error;
        });
}

TEST(PictLibraries, TwoCopiesKeepTheirOwnState) {
    testing::ExpectCopiesKeepTheirOwnState("KVROPICT", ".pct");
}

}  // namespace
}  // namespace kvr
