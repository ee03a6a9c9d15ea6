// KVROHGL loaded as a host loads it: its entries, progress, names and a
// stopped conversion. (Beside the PICT export in one process:
// roundtrip/filters_side_by_side_test.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

// The tests load the library by name and call its exported entries, converting a scene into a
// scratch folder. They then check the returned status, the values passed to the progress callback
// and the file left behind. Convert serves ordinary runs, while the raw entry is fetched where
// null names must be passed.
class HpglLibraryTest : public testing::ExportLibraryTest {
protected:
    HpglLibraryTest() : ExportLibraryTest("KVROHGL") {}
    // Another name for the base's library_, which is constructed before this reference is bound.
    FilterLibrary& hpgl_ = library_;
};

TEST_F(HpglLibraryTest, ExportsItsEntriesOnly) {
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEHPGL"}) EXPECT_NE(hpgl_.Symbol(entry), nullptr) << entry;
    for (const char* hidden : {"WriteHpglFile", "ReadMetafile", "KVRSAVEPICT"})
        EXPECT_EQ(hpgl_.Symbol(hidden), nullptr);
}

TEST_F(HpglLibraryTest, ReportsProgressUpToTheEndOfTheRange) {
    // Static, since a lambda used as a plain function pointer cannot capture a local; it is
    // cleared because it outlives a repeated run.
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        return 0;
    };
    // The range lies at the top of uint16_t, so a signed or overflowing calculation would show as
    // a value below 60000 or a step backwards.
    options.progressStart = 60000;
    options.progressEnd = 65535;
    const std::string output = dir_.File("out.hpgl");
    ASSERT_EQ(hpgl_.Convert(Scene(), output, &options), STATUS_OK);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 65535);
    // Equal neighbours are allowed; only a decrease fails.
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_LE(reported[i - 1], reported[i]);
    EXPECT_GE(reported.front(), 60000);
    const std::string plot = testing::ReadFileText(output);
    EXPECT_EQ(plot.substr(plot.size() - 7), "PASPPG;");
}

TEST_F(HpglLibraryTest, UnusableNamesGiveTheirStatusAndNoFile) {
    const auto save = hpgl_.Entry<KvrExportFilterProc>("KVRSAVEHPGL");
    const std::string input = Scene();
    const std::string output = dir_.File("out.hpgl");
    EXPECT_EQ(save(nullptr, output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), nullptr, nullptr), STATUS_NO_OUTPUT);
    EXPECT_EQ(save(dir_.File("missing.wmf").c_str(), output.c_str(), nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(save(input.c_str(), dir_.File("no/such/folder.hpgl").c_str(), nullptr), STATUS_CREATE_OUTPUT);
    // The first and third calls named this output, and neither may have created it.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(HpglLibraryTest, AStoppedConversionLeavesNoFile) {
    FilterOptions options{};
    // Zero lets the conversion go on; the first report above 60 of 100 stops it partway, and the 7
    // comes back unchanged as the conversion's status.
    options.progressProc = [](uint16_t value) -> int16_t { return value > 60 ? 7 : 0; };
    options.progressStart = 0;
    options.progressEnd = 100;
    const std::string output = dir_.File("stopped.hpgl");
    EXPECT_EQ(hpgl_.Convert(Scene(), output, &options), 7);
    EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace kvr
