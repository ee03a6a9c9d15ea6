// The corpus: every EPS file kept in the tests runs until the end or until
// the first operator this build does not carry; never does a run stop at a
// name that is no operator, or at an operator that is built. The table of
// where each file stops is printed. The interpreter's table is PostScript
// level 1: a file that takes the level-2 path of its prolog stops at a
// level-2 operator.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "error_codes.h"
#include "kvr/testing/fixtures.h"
#include "operator_table.h"
#include "operators.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

// Level-2 and CMYK operators the kept files use, which the level-1 table
// does not hold.
bool IsLevel2Operator(const std::string& name) {
    return name == "<<" || name == ">>" || name == "selectfont" ||
           name == "setcmykcolor";
}

// Stops that are limits of the interpreter rather than missing operators:
// a procedure is held as its text, so put cannot store a dictionary in one
// (plotutils' "{0 begin ...} dup 0 4 dict put").
bool IsKnownLimit(const std::string& file, PsStatus status) {
    return file == "plotutils_graph.eps" && status == PS_ERR_TYPE;
}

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
        const int row = FindOperator(run.undefinedName);
        const bool stoppedAtUnbuilt =
            run.status == PS_ERR_UNDEFINED &&
            ((row >= 0 && kOperatorTable[static_cast<size_t>(row)].handler == OpNotBuilt) ||
             (row < 0 && IsLevel2Operator(run.undefinedName)));
        EXPECT_TRUE(run.status == 0 || stoppedAtUnbuilt || IsKnownLimit(file.filename().string(), run.status))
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
