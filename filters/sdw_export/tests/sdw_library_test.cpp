// KVROSDW loaded as a host loads it: its exports, its load and save entries
// against its conversion entry, progress over both stages, a conversion its
// host stops, and KVRODXF beside it in one process.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/sdw_walker.h"
#include "kvr/testing/stopping_host.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

std::string Fixture() { return testing::SourceDir() + "/exportmodel/tests/testdata/libreoffice_shapes.wmf"; }

// The progress callback is a plain function without a context argument, so its values go to a
// global that a test clears before each conversion.
std::vector<uint16_t> gReports;
int16_t RecordReport(uint16_t value) {
    gReports.push_back(value);
    return 0;
}

TEST(SdwLibraryTest, ExportsItsEntriesOnly) {
    FilterLibrary sdw("KVROSDW");
    ASSERT_TRUE(sdw.loaded());
    for (const char* entry : {"KVREXPORTFILTER", "KVRLOADWMF", "KVRSAVESDW", "WEP"}) {
        EXPECT_NE(sdw.Symbol(entry), nullptr) << entry;
    }
    // Another filter's entries and this library's own C++ variables must not be found by name. An
    // exported variable could be bound to a namesake in a second filter loaded into the same
    // process.
    for (const char* hidden : {"KVRIMPORTFILTER", "KVRSAVEDXF", "_ZN3kvr3sdw4gSdwE", "_ZN3kvr13gOutputStreamE"}) {
        EXPECT_EQ(sdw.Symbol(hidden), nullptr) << hidden;
    }
}

TEST(SdwLibraryTest, LoadAndSaveEntriesMakeTheSameFile) {
    FilterLibrary sdw("KVROSDW");
    ASSERT_TRUE(sdw.loaded());
    using LoadProc = FilterStatus (*)(const char*, void**, FilterOptions*);
    using SaveProc = FilterStatus (*)(const char*, void*, FilterOptions*);
    // The symbols come back untyped, so these signatures must match the library's entries by hand;
    // the compiler cannot check them.
    auto load = reinterpret_cast<LoadProc>(sdw.Symbol("KVRLOADWMF"));
    auto save = reinterpret_cast<SaveProc>(sdw.Symbol("KVRSAVESDW"));
    ScratchDir dir;
    void* model = nullptr;
    // The model crosses the interface as an opaque pointer. Save takes it over, so the test has
    // nothing to free after the next line.
    ASSERT_EQ(load(Fixture().c_str(), &model, nullptr), STATUS_OK);
    ASSERT_EQ(save(dir.File("two.sdw").c_str(), model, nullptr), STATUS_OK);  // releases the model
    // The conversion runs both stages in one call. Equal bytes show that splitting them into two
    // calls changes nothing in the file.
    ASSERT_EQ(sdw.Convert(Fixture(), dir.File("one.sdw")), STATUS_OK);
    const std::vector<uint8_t> one = testing::ReadFileBytes(dir.File("one.sdw"));
    EXPECT_EQ(one, testing::ReadFileBytes(dir.File("two.sdw")));
    const testing::SdwWalk walk = testing::WalkSdw(one);
    EXPECT_TRUE(walk.ok) << walk.error;
    testing::WriteFileText(dir.File("bad.wmf"), "not a metafile at all");
    EXPECT_NE(sdw.Convert(dir.File("bad.wmf"), dir.File("bad.sdw")), STATUS_OK);
    EXPECT_FALSE(std::filesystem::exists(dir.File("bad.sdw")));
}

TEST(SdwLibraryTest, ProgressSplitsTheRangeBetweenTheStages) {
    FilterLibrary sdw("KVROSDW");
    ASSERT_TRUE(sdw.loaded());
    ScratchDir dir;
    struct Range {
        uint16_t start, end;
    };
    // The second range lies near the top of 16 bits, where a scaled sum that wrapped would fall
    // below the start and fail the bounds check.
    for (const Range range : {Range{0, 100}, Range{60000, 65000}}) {
        gReports.clear();
        FilterOptions options{};
        options.progressProc = RecordReport;
        options.progressStart = range.start;
        options.progressEnd = range.end;
        ASSERT_EQ(sdw.Convert(Fixture(), dir.File("p.sdw"), &options), STATUS_OK);
        ASSERT_FALSE(gReports.empty());
        EXPECT_EQ(gReports.back(), range.end);
        // The operands promote to int, so nothing wraps before the cast: 0 to 100 gives 50, and
        // 60000 to 65000 gives 62500. The exact value has to appear among the reports.
        const uint16_t middle = static_cast<uint16_t>(range.start + (range.end - range.start) / 2);
        EXPECT_NE(std::find(gReports.begin(), gReports.end(), middle), gReports.end()) << "the save starts midway";
        for (uint16_t value : gReports) {
            EXPECT_GE(value, range.start);
            EXPECT_LE(value, range.end);
        }
    }
}

TEST(SdwLibraryTest, AStoppedConversionLeavesNoOutput) {
    FilterLibrary sdw("KVROSDW");
    ASSERT_TRUE(sdw.loaded());
    ScratchDir dir;
    // Wraps the library's Convert in the callable the shared stopping helper expects.
    testing::ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return sdw.Convert(in, out, options);
    };
    // The three stops lie early, past the middle and near the end, so a stop is tried while
    // loading as well as while saving. Separate output names keep the runs from seeing each
    // other's files.
    for (uint16_t stopAt : {10, 60, 99}) {
        const std::string output = dir.File("stopped" + std::to_string(stopAt) + ".sdw");
        testing::StoppedConversion stopped = testing::StopConversionAt(convert, Fixture(), output, stopAt);
        EXPECT_EQ(stopped.status, testing::kHostStopStatus) << stopAt;
        EXPECT_FALSE(stopped.outputExists) << stopAt;
    }
}

// A DXF conversion runs between two SDW conversions of the same input. State leaking from it, or
// left over from the first run, would show as a difference between a.sdw and b.sdw.
TEST(SdwLibraryTest, SharesNoStateWithTheDxfExport) {
    FilterLibrary sdw("KVROSDW");
    FilterLibrary dxf("KVRODXF");
    ASSERT_TRUE(sdw.loaded() && dxf.loaded());
    ScratchDir dir;
    ASSERT_EQ(sdw.Convert(Fixture(), dir.File("a.sdw")), STATUS_OK);
    ASSERT_EQ(dxf.Convert(Fixture(), dir.File("a.dxf")), STATUS_OK);
    ASSERT_EQ(sdw.Convert(Fixture(), dir.File("b.sdw")), STATUS_OK);
    EXPECT_EQ(testing::ReadFileBytes(dir.File("a.sdw")), testing::ReadFileBytes(dir.File("b.sdw")));
    // The first test expects a null pointer from KVROSDW for this name, so the inequality requires
    // KVRODXF to supply an entry of its own.
    EXPECT_NE(dxf.Symbol("KVRSAVEDXF"), sdw.Symbol("KVRSAVEDXF"));
}

}  // namespace
}  // namespace kvr
