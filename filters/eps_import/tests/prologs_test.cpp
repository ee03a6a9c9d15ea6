// EPS files of real programs run until the first operator this build does
// not carry: never does a run stop at a name that is no operator, or at an
// operator that is built. Where the prolog is passed, the stop lies in the
// page's drawing. The interpreter's table is PostScript level 1: a file that
// takes the level-2 path of its prolog stops at a level-2 operator.
#include <gtest/gtest.h>

#include <string>

#include "error_codes.h"
#include "kvr/testing/fixtures.h"
#include "operator_table.h"
#include "operators.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

// Level-2 operators the kept files use, which the level-1 table does not hold.
bool IsLevel2Operator(const std::string& name) {
    return name == "<<" || name == ">>" || name == "countdictstack";
}

TEST(Prologs, RealProgramsStopOnlyAtOperatorsNotBuilt) {
    struct Case {
        const char* file;
        const char* prologEnd;  // the comment after which the drawing begins
    };
    for (const Case& c : {Case{"gnuplot_sin.eps", "%%EndProlog"}, Case{"fig2dev_shapes.eps", "%%EndProlog"},
                          Case{"libreoffice_shapes.eps", "%%EndProlog"}, Case{"dia_shapes.eps", "%%EndProlog"},
                          Case{"matplotlib_plot.eps", "%%EndProlog"}}) {
        const std::vector<uint8_t> bytes = kvr::testing::ReadFileBytes(testing::TestDataFolder() + "/" + c.file);
        const testing::Interpreted run = testing::InterpretBytes(bytes);
        const std::string text(bytes.begin(), bytes.end());
        const size_t prologEnd = text.find(c.prologEnd);
        ASSERT_NE(prologEnd, std::string::npos) << c.file;
        const int row = FindOperator(run.undefinedName);
        const bool stoppedAtUnbuilt =
            run.status == PS_ERR_UNDEFINED &&
            ((row >= 0 && kOperatorTable[static_cast<size_t>(row)].handler == OpNotBuilt) ||
             (row < 0 && IsLevel2Operator(run.undefinedName)));
        EXPECT_TRUE(run.status == 0 || stoppedAtUnbuilt)
            << c.file << " stopped at " << run.undefinedName << " with status " << run.status;
        // The section of a DOS EPS file starts after its header.
        const size_t sectionStart = text.find("%!PS-Adobe");
        std::cout << c.file << ": stops at " << (run.undefinedName.empty() ? "-" : run.undefinedName) << " ("
                  << (run.offset + sectionStart > prologEnd ? "after" : "in") << " the prolog)\n";
    }
}

}  // namespace
}  // namespace kvr::ps
