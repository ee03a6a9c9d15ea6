// Two copies of one filter library loaded into one process are two
// instances: each has its own globals, here the progress steps' last values.
#include <gtest/gtest.h>

#include <filesystem>

#include "host_test_support.h"
#include "kvr/host/conversion.h"
#include "kvr/testing/fixtures.h"

using namespace kvr::host;
using namespace kvr::host::test_support;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

std::vector<uint16_t> ReportsOfOneConversion(FilterEntry entry, const std::string& input, const std::string& output) {
    ClearProgress();
    FilterSettings settings;
    settings.progress = RecordProgress;
    EXPECT_EQ(RunFilter(entry, input, output, settings), STATUS_OK);
    return ProgressReports();
}

}  // namespace

TEST(FilterInstances, CopiesOfALibraryDoNotShareState) {
    ScratchDir scratch;
    fs::copy_file(TestFilterPath(), scratch.path() / "KVRITESTA.so");
    fs::copy_file(TestFilterPath(), scratch.path() / "KVRITESTB.so");
    std::unique_ptr<FilterLibrary> a = OpenTestFilter(scratch.File("KVRITESTA.so"));
    std::unique_ptr<FilterLibrary> b = OpenTestFilter(scratch.File("KVRITESTB.so"));
    ASSERT_TRUE(a && b);
    FilterEntry entryA = a->ConversionEntry(FilterDirection::Import);
    FilterEntry entryB = b->ConversionEntry(FilterDirection::Import);
    ASSERT_TRUE(entryA && entryB);
    EXPECT_NE(entryA, entryB);

    std::string input = scratch.File("drawing.ktf");
    WriteTestInput(input);
    std::string output = scratch.File("out.wmf");
    std::vector<uint16_t> firstInA = ReportsOfOneConversion(entryA, input, output);
    std::vector<uint16_t> secondInA = ReportsOfOneConversion(entryA, input, output);
    std::vector<uint16_t> firstInB = ReportsOfOneConversion(entryB, input, output);

    // A fresh load step starts at 0 and so does not report 0; after a
    // conversion it last reported the midpoint, and 0 is a change.
    ASSERT_FALSE(firstInA.empty());
    EXPECT_NE(firstInA.front(), 0) << ::testing::PrintToString(firstInA);
    ASSERT_FALSE(secondInA.empty());
    EXPECT_EQ(secondInA.front(), 0) << ::testing::PrintToString(secondInA);
    EXPECT_EQ(std::vector<uint16_t>(secondInA.begin() + 1, secondInA.end()), firstInA);
    // B ran after A's two conversions and reports as a fresh library does.
    EXPECT_EQ(firstInB, firstInA);
}
