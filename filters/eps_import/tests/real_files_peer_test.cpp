// EPS line art written by real programs converts, libwmf reads every
// metafile, and LibreOffice renders it like Ghostscript renders the EPS
// (texts aside: the drawings' labels weigh little in the masks).
//
// A file whose run stops at an operator this build does not carry (a
// level-2 one) or at a known limit of the interpreter is reported and
// left out of the comparison; a stop anywhere else fails. The floors are for
// the files that convert: a file that first converts gets the score it
// measures, a little under, as its floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "ps_test_support.h"

using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// The least mask similarity for each kept file; two renderers of one
// drawing agree to about 0.85-0.95, less for the small drawings, which
// Ghostscript renders at 72 dots per inch in few pixels. Each floor is a
// little under what the file measures (dia 0.92, fig2dev 0.92, matplotlib
// 0.52, pstoedit's plain-text file 0.90, gnuplot's level-1 plot 0.30: its
// seventeen tick labels are set in LibreOffice's Helvetica at sizes
// Ghostscript draws in a few pixels; plotutils 0.51, whose thin axes and
// ticks and its tick labels, set smaller and a little lower than
// Ghostscript sets them, weigh much in its mask); the files that
// still stop (gnuplot's level-2 patterns, pstoedit's hex text through a
// filter) keep first guesses.
const std::map<std::string, double>& Floors() {
    static const std::map<std::string, double> floors = {
        {"dia_shapes.eps", 0.88},      {"fig2dev_shapes.eps", 0.90}, {"gnuplot_sin.eps", 0.60},
        {"gnuplot_level1.eps", 0.25}, {"matplotlib_plot.eps", 0.48}, {"plotutils_graph.eps", 0.47},
        {"pstoedit_plain_text.eps", 0.85}, {"pstoedit_shapes.eps", 0.85},
    };
    return floors;
}

TEST(EpsRealFilesPeer, LineArtOfRealProgramsRendersLikeGhostscriptDrawsIt) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::vector<std::string> metafiles, ghostscript, names;
    for (const auto& [name, floor] : Floors()) {
        const std::string eps = kvr::ps::testing::TestDataFolder() + "/" + name;
        const std::string stem = fs::path(name).stem().string();
        const std::string wmf = scratch.File(stem + ".wmf");
        const int converted = filter.Convert(eps, wmf);
        if (converted != STATUS_OK) {
            const kvr::ps::testing::Interpreted run = kvr::ps::testing::InterpretBytes(ReadFileBytes(eps));
            EXPECT_TRUE(kvr::ps::testing::StoppedAsExpected(name, run))
                << name << ": status " << converted << ", the run stopped at '" << run.undefinedName
                << "' with status " << run.status;
            std::cout << "not converted " << name << ": stops at " << run.undefinedName << "\n";
            continue;
        }
        const PeerCheck libwmf = WmfReaderCheck(wmf);
        ASSERT_TRUE(libwmf.accepted()) << name << ": " << libwmf.messages;
        const PeerCheck gs = GhostscriptRender(eps, scratch.File(stem + "_gs.png"));
        ASSERT_TRUE(gs.accepted()) << name << ": " << gs.messages;
        metafiles.push_back(wmf);
        ghostscript.push_back(gs.output);
        names.push_back(name);
    }
    if (metafiles.empty()) return;
    fs::create_directories(scratch.File("lo"));
    const std::vector<std::string> renderings = Renderings(metafiles, scratch.File("lo"));
    ASSERT_EQ(renderings.size(), metafiles.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < renderings.size(); ++i) pairs.emplace_back(ghostscript[i], renderings[i]);
    const std::vector<double> masks = RenderingSimilarities(pairs);
    ASSERT_EQ(masks.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::cout << "similarity " << names[i] << " " << masks[i] << "\n";
        EXPECT_GE(masks[i], Floors().at(names[i])) << names[i];
    }
}

}  // namespace
