// EPS files written by real programs convert, libwmf reads every metafile,
// and LibreOffice renders their line art like Ghostscript renders it. The
// line art is the file with its text left out on both sides (the show
// operators redefined to drop their operands ahead of the prolog): the
// plots' many small labels, set in other fonts at estimated widths, would
// move the drawings' ink boxes and so every line in the masks. Where the
// text stands is the text peer test's to check.
//
// A file whose run stops at an operator this build does not carry (a
// level-2 one) or at a known limit of the interpreter is reported and
// left out of the comparison; a stop anywhere else fails. The floors are for
// the files that convert: a file that first converts gets the score it
// measures, a little under, as its floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kvr/eps_import/eps_header.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "ps_test_support.h"

using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// The least mask similarity for each kept file's line art; two renderers
// of one drawing agree to about 0.85-0.95, less for drawings of thin lines
// on a small page, which Ghostscript renders at 72 dots per inch in few
// pixels (gnuplot's plots, drawn alike line for line, score 0.82: one-pixel
// curves that meet a pixel apart). Each floor is a little under what the
// file measures (dia 0.97, fig2dev 0.95, gnuplot 0.82 for both files,
// matplotlib 0.81, pstoedit's two files 0.95, plotutils 0.62, Inkscape's
// shapes 0.95 and the frame of its labels 0.92, LibreOffice's shapes 0.94
// and the frame of its text 0.89).
const std::map<std::string, double>& Floors() {
    static const std::map<std::string, double> floors = {
        {"dia_shapes.eps", 0.93},          {"fig2dev_shapes.eps", 0.92},  {"gnuplot_sin.eps", 0.78},
        {"gnuplot_level1.eps", 0.78},      {"matplotlib_plot.eps", 0.76}, {"plotutils_graph.eps", 0.58},
        {"pstoedit_plain_text.eps", 0.91}, {"pstoedit_shapes.eps", 0.91},  {"inkscape_shapes.eps", 0.91},
        {"inkscape_labels.eps", 0.88},     {"libreoffice_shapes.eps", 0.90}, {"libreoffice_text.eps", 0.85},
    };
    return floors;
}

// A copy of a text EPS file at path whose text operators show nothing; a
// DOS EPS file, whose header gives its section's place, as it is (the kept
// one, LibreOffice's shapes, shows no text).
std::string LineArtCopy(const std::string& eps, const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(eps);
    const auto& magic = kvr::ps::kDosEpsMagic;
    if (bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin()))
        return eps;
    std::string text(bytes.begin(), bytes.end());
    const size_t firstLineEnd = text.find('\n');
    EXPECT_TRUE(text.starts_with("%!") && firstLineEnd != std::string::npos) << eps << " is no text EPS file";
    text.insert(firstLineEnd == std::string::npos ? 0 : firstLineEnd + 1,
                "/show { pop } def /ashow { pop pop pop } def /widthshow { pop pop pop pop } def "
                "/awidthshow { pop pop pop pop pop pop } def /glyphshow { pop } def\n");
    WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    return path;
}

// The width and height in points of the first %%BoundingBox: comment that
// gives four numbers (one may say "(atend)" first); none when there is none.
std::optional<std::pair<double, double>> BoundingBoxSize(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    for (size_t at = text.find("%%BoundingBox:"); at != std::string::npos; at = text.find("%%BoundingBox:", at + 1)) {
        std::istringstream line(text.substr(at + 14, text.find_first_of("\r\n", at) - at - 14));
        double left, bottom, right, top;
        if (line >> left >> bottom >> right >> top) return std::make_pair(right - left, top - bottom);
    }
    return std::nullopt;
}

// The metafile's size in points by its placeable header.
std::pair<double, double> PlaceableSize(const std::vector<uint8_t>& wmf) {
    auto s16 = [&](size_t at) { return static_cast<int16_t>(wmf.at(at) | (wmf.at(at + 1) << 8)); };
    const double units = static_cast<uint16_t>(wmf.at(14) | (wmf.at(15) << 8));
    return {72.0 * (s16(10) - s16(6)) / units, 72.0 * (s16(12) - s16(8)) / units};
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
            EXPECT_TRUE(kvr::ps::testing::StoppedAtOperatorNotBuilt(run))
                << name << ": status " << converted << ", the run stopped at '" << run.undefinedName
                << "' with status " << run.status;
            std::cout << "not converted " << name << ": stops at " << run.undefinedName << "\n";
            continue;
        }
        const PeerCheck libwmf = WmfReaderCheck(wmf);
        ASSERT_TRUE(libwmf.accepted()) << name << ": " << libwmf.messages;
        // The picture has the file's physical size.
        const auto box = BoundingBoxSize(ReadFileBytes(eps));
        ASSERT_TRUE(box) << name << " states no bounding box";
        const auto [width, height] = PlaceableSize(ReadFileBytes(wmf));
        std::cout << "size " << name << " " << width << " x " << height << " pt, box " << box->first << " x "
                  << box->second << "\n";
        EXPECT_NEAR(width, box->first, box->first * 0.01) << name;
        EXPECT_NEAR(height, box->second, box->second * 0.01) << name;
        const std::string lineArt = LineArtCopy(eps, scratch.File(stem + "_lines.eps"));
        const std::string lineArtWmf = scratch.File(stem + "_lines.wmf");
        ASSERT_EQ(filter.Convert(lineArt, lineArtWmf), STATUS_OK) << name;
        const PeerCheck gs = GhostscriptRender(lineArt, scratch.File(stem + "_gs.png"));
        ASSERT_TRUE(gs.accepted()) << name << ": " << gs.messages;
        metafiles.push_back(lineArtWmf);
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
