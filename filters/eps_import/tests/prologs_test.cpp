// EPS files of real programs run until the first operator this build does
// not carry: never does a run stop at a name that is no operator, or at an
// operator that is built. Where the prolog is passed, the stop lies in the
// page's drawing. The interpreter's table is PostScript level 1: a file that
// takes the level-2 path of its prolog stops at a level-2 operator.
#include <gtest/gtest.h>

#include <string>

#include "error_codes.h"
#include "kvr/testing/fixtures.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

TEST(Prologs, RealProgramsStopOnlyAtOperatorsNotBuilt) {
    struct Case {
        const char* file;
        const char* prologEnd;  // the comment after which the drawing begins
    };
    for (const Case& c : {Case{"gnuplot_sin.eps", "%%EndProlog"}, Case{"fig2dev_shapes.eps", "%%EndProlog"},
                          Case{"libreoffice_shapes.eps", "%%EndProlog"}, Case{"dia_shapes.eps", "%%EndProlog"},
                          Case{"matplotlib_plot.eps", "%%EndProlog"}, Case{"pstoedit_shapes.eps", "%%EndProlog"},
                          Case{"plotutils_graph.eps", "%%EndSetup"}}) {
        const std::vector<uint8_t> bytes = kvr::testing::ReadFileBytes(testing::TestDataFolder() + "/" + c.file);
        const testing::Interpreted run = testing::InterpretBytes(bytes);
        const std::string text(bytes.begin(), bytes.end());
        const size_t prologEnd = text.find(c.prologEnd);
        ASSERT_NE(prologEnd, std::string::npos) << c.file;
        EXPECT_TRUE(run.status == 0 || testing::StoppedAtOperatorNotBuilt(run))
            << c.file << " stopped at " << run.undefinedName << " with status " << run.status;
        // The section of a DOS EPS file starts after its header.
        const size_t sectionStart = text.find("%!PS-Adobe");
        std::cout << c.file << ": stops at " << (run.undefinedName.empty() ? "-" : run.undefinedName) << " ("
                  << (run.offset + sectionStart > prologEnd ? "after" : "in") << " the prolog)\n";
    }
}

}  // namespace
}  // namespace kvr::ps
