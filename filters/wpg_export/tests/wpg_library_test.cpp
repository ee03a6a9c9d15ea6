// KVROWPV loaded as a host loads it: its entries, progress over both stages,
// names that cannot be used, broken and corrupted metafiles, a conversion
// its host stops, and two copies of the library in one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kvr/testing/case_names.h"
#include "kvr/testing/export_checks.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/stopping_host.h"
#include "kvr/testing/wmf_scenes.h"
#include "kvr/testing/wpg_walker.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

// "" when the file is a whole WPG file.
std::string WalkProblem(const std::string& path) {
    // Returning the walker's message rather than a bool lets a failed comparison with "" show what
    // is wrong with the file.
    const testing::WpgWalk walk = testing::WalkWpg(testing::ReadFileBytes(path));
    return walk.ok ? "" : walk.error;
}

// Googletest builds a new fixture object for each test, so each one has its own library handle and
// scratch directory, and no output of one test is seen by another.
class WpgExportLibraryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the library
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(wpv_.loaded()) << "cannot load " << FilterLibrary::Path("KVROWPV"); }
    // Writes the same bytes to the same path at each call, so a test may call it repeatedly and
    // get an unchanged input.
    std::string Scene() {
        const std::string path = dir_.File("curves.wmf");
        testing::WriteFileBytes(path, testing::CurvedShapesMetafile());
        return path;
    }
    FilterLibrary wpv_{"KVROWPV"};
    ScratchDir dir_;
};

TEST_F(WpgExportLibraryTest, ExportsItsThreeEntriesOnly) {
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEWPV", "WEP"}) EXPECT_NE(wpv_.Symbol(entry), nullptr) << entry;
    // The import entries and a mangled C++ name from inside the library must all stay out of its
    // exported symbols.
    for (const char* hidden : {"KVRIMPORTFILTER", "KVRISMYFILE", "_ZN3kvr10wpg_export4gWpgE"})
        EXPECT_EQ(wpv_.Symbol(hidden), nullptr) << hidden;
}

TEST_F(WpgExportLibraryTest, TheReaderReportsTheFirstHalfAndTheWriterTheSecond) {
    const std::string output = dir_.File("curves.wpg");
    const testing::ProgressRun run = testing::ConvertReportingProgress(wpv_, Scene(), output, 0, 100);
    ASSERT_EQ(run.status, STATUS_OK);
    testing::ExpectProgressOverTheRange(run, 0, 100);
    EXPECT_NE(std::find(run.values.begin(), run.values.end(), 50), run.values.end()) << "the reader ends at 50";
    // The reader's stage ends at 50 and 100 closes the range, so only a value strictly between
    // them shows the writer reporting on its way.
    EXPECT_TRUE(std::any_of(run.values.begin(), run.values.end(), [](uint16_t v) { return v > 50 && v < 100; }))
        << "the writer reports between 50 and 100";
    EXPECT_EQ(WalkProblem(output), "");

    // Without a callback: the same file.
    const std::string quiet = dir_.File("quiet.wpg");
    ASSERT_EQ(wpv_.Convert(Scene(), quiet), STATUS_OK);
    EXPECT_EQ(testing::ReadFileBytes(quiet), testing::ReadFileBytes(output));
}

TEST_F(WpgExportLibraryTest, UnusableNamesAreRefusedBeforeAnyFileIsOpened) {
    testing::ExpectUnusableNamesRefused(wpv_, "KVRSAVEWPV", Scene(), ".wpg");
}

TEST_F(WpgExportLibraryTest, AnInputThatIsNoMetafileLeavesNoFile) {
    // These 52 characters are more than a placeable header (22 bytes) and a metafile header (18
    // bytes) together, so the refusal rests on the content and not on a short file.
    testing::WriteFileText(dir_.File("text.wmf"), "not a metafile, only some text of more than 32 bytes");
    EXPECT_EQ(wpv_.Convert(dir_.File("text.wmf"), dir_.File("text.wpg")), STATUS_NOT_METAFILE);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("text.wpg")));
}

TEST_F(WpgExportLibraryTest, AStoppedConversionLeavesNoOutput) {
    testing::ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return wpv_.Convert(in, out, options);
    };
    // On the 0 to 100 scale, 10 stops the reader's half and 60 and 90 stop the writer's, where
    // output may already have been started.
    for (uint16_t stopAt : {10, 60, 90}) {
        const std::string output = dir_.File("stopped" + std::to_string(stopAt) + ".wpg");
        testing::StoppedConversion stopped = testing::StopConversionAt(convert, Scene(), output, stopAt);
        EXPECT_EQ(stopped.status, testing::kHostStopStatus) << stopAt;
        EXPECT_FALSE(stopped.outputExists) << stopAt;
    }
}

TEST_F(WpgExportLibraryTest, BitmapsAreSteppedOverWithoutATemporaryFile) {
    // A directory apart from dir_, which receives the outputs: whatever appears in this one came
    // from the auxiliary path.
    ScratchDir aux;
    FilterOptions options = testing::OptionsWithAuxPath(aux.path().string());
    for (const char* fixture : {"libreoffice_image.wmf", "inkscape_image.wmf"}) {
        const std::string output = dir_.File(std::string(fixture) + ".wpg");
        ASSERT_EQ(wpv_.Convert(testing::SourceDir() + "/exportmodel/tests/testdata/" + fixture, output, &options),
                  STATUS_OK)
            << fixture;
        const testing::WpgWalk walk = testing::WalkWpg(testing::ReadFileBytes(output));
        // Fatal, because the absence of bitmap records means something only when the walk got
        // through the whole file.
        ASSERT_TRUE(walk.ok) << walk.error;
        EXPECT_TRUE(walk.OfType(wpg::WPG_BITMAP).empty() && walk.OfType(wpg::WPG_BITMAP2).empty()) << fixture;
        EXPECT_TRUE(aux.Entries().empty()) << fixture << ": a temporary file was made";
    }
}

// Inherits the loaded library and scratch directory, and adds the parameter that TEST_P needs.
class WpgExportBrokenInput : public WpgExportLibraryTest, public ::testing::WithParamInterface<testing::BrokenMetafile> {};

TEST_P(WpgExportBrokenInput, EndsWithAStatusAndLeavesNoFile) { testing::ExpectBrokenMetafileFails(wpv_, GetParam(), ".wpg"); }

// Each broken metafile becomes a test of its own, named from its description. Googletest requires
// these names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, WpgExportBrokenInput, ::testing::ValuesIn(testing::BrokenMetafiles()),
                         testing::NamedCases(&testing::BrokenMetafile::what));

TEST_F(WpgExportLibraryTest, RandomCorruptionsEndWithAStatusOrAWholeFile) {
    // WalkProblem is handed over as the measure of a whole file: "" passes, and other text gives
    // the reason.
    testing::ExpectCorruptionsFailCleanly(wpv_, testing::CurvedShapesMetafile(), 150, ".wpg", WalkProblem);
}

TEST(WpgExportLibraries, TwoCopiesKeepTheirOwnState) {
    testing::ExpectCopiesKeepTheirOwnState("KVROWPV", ".wpg");
}

TEST(WpgExportLibraries, ConvertingBesideTheEpsExportChangesNothing) {
    FilterLibrary wpv("KVROWPV");
    FilterLibrary eps("KVROEPS");
    // Both libraries are in the process before the first conversion and stay loaded until the
    // last.
    ASSERT_TRUE(wpv.loaded() && eps.loaded());
    ScratchDir dir;
    const std::string input = dir.File("curves.wmf");
    testing::WriteFileBytes(input, testing::CurvedShapesMetafile());
    ASSERT_EQ(wpv.Convert(input, dir.File("a.wpg")), STATUS_OK);
    ASSERT_EQ(eps.Convert(input, dir.File("a.eps")), STATUS_OK);
    // The same input again, after the EPS export has run in between: state that it changed in the
    // WPG export would show as a difference between a.wpg and b.wpg.
    ASSERT_EQ(wpv.Convert(input, dir.File("b.wpg")), STATUS_OK);
    EXPECT_EQ(testing::ReadFileBytes(dir.File("a.wpg")), testing::ReadFileBytes(dir.File("b.wpg")));
}

}  // namespace
}  // namespace kvr
