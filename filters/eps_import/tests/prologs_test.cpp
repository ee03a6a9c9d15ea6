// The corpus: every EPS file kept in the tests runs until the end or until
// the first operator this build does not carry; never does a run stop at a
// name that is no operator, or at an operator that is built. The table of
// where each file stops is printed. The interpreter's table is PostScript
// level 1 with the few level-2 operators the kept producers write: a file
// that reaches another level-2 operator stops there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "kvr/eps_import/error_codes.h"
#include "kvr/testing/fixtures.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

TEST(Prologs, RealProgramsStopOnlyAtOperatorsNotBuilt) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(testing::TestDataFolder()))
        if (entry.path().extension() == ".eps") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    int converted = 0;
    for (const std::filesystem::path& file : files) {
        const std::vector<uint8_t> bytes = kvr::testing::ReadFileBytes(file.string());
        const testing::Interpreted run = testing::InterpretBytes(bytes);
        const std::string text(bytes.begin(), bytes.end());
        const size_t prologEnd = text.find("%%EndProlog");
        EXPECT_TRUE(run.status == 0 || testing::StoppedAtOperatorNotBuilt(run))
            << file.filename() << " stopped at " << run.undefinedName << " with status " << run.status;
        if (run.status == 0) ++converted;
        // The section of a DOS EPS file starts after its header.
        const size_t sectionStart = text.find("%!PS-Adobe");
        const size_t at = run.offset + (sectionStart == std::string::npos ? 0 : sectionStart);
        std::cout << file.filename().string() << ": "
                  << (run.status == 0                ? std::string("converts")
                      : run.undefinedName.empty() ? "stops with status " + std::to_string(run.status)
                                                  : "stops at " + run.undefinedName)
                  << " ("
                  << (prologEnd == std::string::npos ? "no prolog"
                      : at > prologEnd               ? "after the prolog"
                                                     : "in the prolog")
                  << ", " << (100 * static_cast<uint64_t>(at) / std::max<size_t>(text.size(), 1)) << "% of the file, "
                  << run.labels.size() << " labels)\n";
    }
    std::cout << converted << " of " << files.size() << " files convert\n";
}

}  // namespace
}  // namespace kvr::ps
