// Plot files written by real programs: each converts, hp2xx's plot of the
// file and LibreOffice's rendering of our metafile agree, libwmf reads every
// metafile, and the labels reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "hpgl_test_support.h"
#include "kvr/metafile/record_functions.h"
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
        {"dia_shapes.plt", {0.8, {}}},
        // hp2xx leaves FT2 (solid) fills empty and draws no label here:
        // checked by the colours of LibreOffice's rendering instead.
        {"fig2dev_shapes.hgl", {std::nullopt, {"fig2dev text"}}},
        // PW in millimetres, from 0.3 to 6
        {"fig2dev_pen_widths.hgl", {0.85, {}}},
        // HP-GL/2 that draws only through encoded polylines (PE), which
        // this reader leaves out: its labels come through.
        {"gnuplot_pcl5.hpgl", {std::nullopt, {"wide", "thin", "filled", "pcl5 widths"}}},
        {"gnuplot_sin.hpgl", {0.8, {"sin(x)", "cos(x)"}}},
        // thin lines of 1-unit pens: the masks meet less
        {"inkscape_shapes.hpgl", {0.65, {}}},
        // plotutils strokes its texts: no labels
        {"plotutils_graph.hpgl", {0.8, {}}},
        {"plotutils_markers.hpgl", {0.75, {}}},
        // HP-GL/2 with WU1: hp2xx draws those widths several times thicker
        // than the per cent of the P1-P2 diagonal they give; the width is
        // checked in the metafile instead.
        {"plotutils_pen_widths.hpgl", {std::nullopt, {}}},
        {"plotutils_pic_shapes.hpgl", {0.75, {}}},
        // the same widths as above, and DR (a direction relative to P1-P2,
        // skipped) turns the y axis' label in hp2xx only
        {"plotutils_stick_labels.hpgl", {0.4, {"stick labels", "time", "value"}}},
        {"pstoedit_drawing.hpgl", {0.9, {"pstoedit"}}},
    };
    return table;
}

// hp2xx takes HP-GL/2's PS (the plot's size on the paper) for the size of
// its picture, and draws such a plot a few pixels wide: it draws a copy
// without it.
std::string PlotForHp2xx(const std::string& plot, const ScratchDir& scratch) {
    const std::vector<uint8_t> bytes = ReadFileBytes(plot);
    std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find("PS");
    if (at == std::string::npos || text.compare(0, 3, "BP;") != 0) return plot;
    const size_t end = text.find(';', at);
    text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    const std::string copy = scratch.File(fs::path(plot).filename().string());
    WriteFileText(copy, text);
    return copy;
}

// The widest pen a metafile creates, in its units.
int WidestPen(const WmfListing& listing) {
    int widest = 0;
    for (const WmfRecord* pen : listing.RecordsWith(kvr::META_CREATE_PEN_INDIRECT))
        widest = std::max<int>(widest, pen->S16(1));
    return widest;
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

        if (name == "plotutils_pen_widths.hpgl") {
            // graph -W 0.008: 0.8 % of the plot's 8128 units, 65 units wide
            // (PW0.5657 in per cents of the 11495-unit diagonal).
            EXPECT_EQ(WidestPen(listing), 65) << name;
        }

        const PeerCheck hp2xx =
            Hp2xxRender(PlotForHp2xx(plot, scratch), scratch.File(fs::path(plot).stem().string() + "_hp2xx.png"));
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
