// Plot files written by real programs: each converts, hp2xx's plot of the
// file and LibreOffice's rendering of our metafile agree, libwmf reads every
// metafile, and the labels reach it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "hpgl_test_support.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

struct PlotExpectation {
    // At least, hp2xx's plot against LibreOffice's rendering; none where
    // hp2xx draws the file otherwise.
    std::optional<double> similarity;
    std::vector<std::string> labels;  // texts libwmf must find
};

// Two renderers of one picture agree to about 0.85-0.95 when they draw the
// same lines; where they differ, the reason is given.
const std::map<std::string, PlotExpectation>& Expectations() {
    static const std::map<std::string, PlotExpectation> table = {
        {"dia_shapes.plt", {0.75, {}}},
        // hp2xx leaves FT2 (solid) fills empty and draws no label here:
        // checked by the colours of LibreOffice's rendering instead.
        {"fig2dev_shapes.hgl", {std::nullopt, {"fig2dev text"}}},
        {"gnuplot_sin.hpgl", {0.75, {"sin(x)", "cos(x)"}}},
        // thin lines of 1-unit pens: the masks meet less
        {"inkscape_shapes.hpgl", {0.60, {}}},
        // plotutils strokes its texts: no labels
        {"plotutils_graph.hpgl", {0.65, {}}},
        {"plotutils_markers.hpgl", {0.65, {}}},
        {"pstoedit_drawing.hpgl", {0.75, {"pstoedit"}}},
    };
    return table;
}

TEST(HpglPlotFilesPeer, EveryKeptPlotConvertsAndRendersLikeHp2xxDrawsIt) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    const std::vector<std::string> plots = kvr::hpgl::testing::PlotFiles();
    ASSERT_EQ(plots.size(), Expectations().size());
    std::vector<std::string> metafiles;
    std::vector<std::string> plotted;
    for (const std::string& plot : plots) {
        const std::string name = fs::path(plot).filename().string();
        ASSERT_TRUE(Expectations().contains(name)) << name;
        const std::string wmf = scratch.File(fs::path(plot).stem().string() + ".wmf");
        FilterOptions options{};
        ASSERT_EQ(filter.Convert(plot, wmf, &options), STATUS_OK) << name;
        const WmfListing listing = ListWmf(ReadFileBytes(wmf));
        EXPECT_TRUE(listing.problems.empty()) << name << "\n" << listing.Dump();
        EXPECT_TRUE(listing.placeable.has_value()) << name;
        EXPECT_EQ(listing.header.objectCount, 6) << name;

        const PeerCheck libwmf = WmfReaderCheck(wmf);
        ASSERT_TRUE(libwmf.accepted()) << name << ": " << libwmf.messages;
        for (const std::string& label : Expectations().at(name).labels)
            EXPECT_NE(libwmf.output.find(">" + label + "<"), std::string::npos) << name << " lacks " << label;

        const PeerCheck hp2xx = Hp2xxRender(plot, scratch.File(fs::path(plot).stem().string() + "_hp2xx.png"));
        ASSERT_TRUE(hp2xx.accepted()) << name << ": " << hp2xx.messages;
        metafiles.push_back(wmf);
        plotted.push_back(hp2xx.output);
    }
    fs::create_directories(scratch.File("lo"));
    const std::vector<PeerCheck> renderings = LibreOfficeRender(metafiles, scratch.File("lo"));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < renderings.size(); ++i) {
        ASSERT_TRUE(renderings[i].accepted()) << metafiles[i] << ": " << renderings[i].messages;
        pairs.emplace_back(plotted[i], renderings[i].output);
    }
    const std::vector<double> similarities = RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), plots.size());
    for (size_t i = 0; i < plots.size(); ++i) {
        const std::string name = fs::path(plots[i]).filename().string();
        std::cout << "similarity " << name << " " << similarities[i] << "\n";
        if (const std::optional<double> least = Expectations().at(name).similarity) {
            EXPECT_GE(similarities[i], *least) << name;
        } else if (name == "fig2dev_shapes.hgl") {
            // The box filled blue at the top left, the line below it blue on white.
            const std::vector<RegionColours> colours =
                ColoursIn(renderings[i].output, {{0.05, 0.05, 0.38, 0.35}, {0.02, 0.5, 0.6, 0.72}});
            ASSERT_EQ(colours.size(), 2u);
            EXPECT_GT(colours[0].blue, 0.9) << name;
            EXPECT_GT(colours[1].light, 0.8) << name;
            EXPECT_GT(colours[1].blue, 0.0) << name;
        }
    }
}

}  // namespace
