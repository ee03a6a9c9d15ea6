// Shown text through the whole filter: the metafile it writes carries the
// strings as text that libwmf reads, the host's font callback sees each
// face before its font is made, and the readers draw each string of a real
// program's file where Ghostscript draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <regex>

#include "kvr/frame/logfont.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/wmf_lister.h"
#include "ps_test_support.h"

using namespace kvr::testing;

namespace {

struct SeenFont {
    std::string face;
    int16_t height;
    int16_t weight;
};
std::vector<SeenFont> gFonts;

int16_t RecordFont(uint16_t code, uint16_t, void* data) {
    kvr::LogFont font;
    if (code == FONTPROC_LOGFONT && kvr::DecodeLogFont(font, static_cast<const uint8_t*>(data), kvr::LOGFONT_SIZE))
        gFonts.push_back({font.faceName, font.height, font.weight});
    return 0;
}

TEST(TextPeer, ShownStringsBecomeTextThatLibwmfReads) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::string input = scratch.File("text.eps");
    WriteFileText(input,
                  "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 100\n"
                  "/F1 /Times-Bold findfont 12 scalefont def /F2 /Courier findfont 10 scalefont def\n"
                  "F1 setfont (Hello) show F2 setfont (World) show\n");
    FilterOptions options{};
    options.fontProc = RecordFont;
    gFonts.clear();
    const std::string output = scratch.File("text.wmf");
    ASSERT_EQ(filter.Convert(input, output, &options), STATUS_OK);

    const WmfListing listing = ListWmf(ReadFileBytes(output));
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    EXPECT_EQ(listing.RecordsWith(kvr::META_TEXT_OUT).size() + listing.RecordsWith(kvr::META_EXT_TEXT_OUT).size(),
              2u)
        << listing.Dump();
    // One font for each font set, in the order set: F1 is Times bold, F2 Courier.
    ASSERT_EQ(gFonts.size(), 2u);
    EXPECT_NE(gFonts[0].face, gFonts[1].face);
    EXPECT_EQ(gFonts[0].weight, 700);
    EXPECT_EQ(gFonts[1].weight, 400);
    EXPECT_NE(gFonts[0].height, gFonts[1].height);

    const PeerCheck svg = WmfReaderCheck(output);
    ASSERT_NE(svg.verdict, PeerVerdict::Missing) << svg.messages;
    ASSERT_TRUE(svg.accepted()) << svg.messages;
    EXPECT_NE(svg.output.find("Hello"), std::string::npos) << svg.output;
    EXPECT_NE(svg.output.find("World"), std::string::npos) << svg.output;
}

// A string as a renderer places it: its reference point and font size, in
// the renderer's page units, y down; from Ghostscript's text listing also
// its characters and the right end of its glyphs' boxes.
struct PlacedText {
    double x = 0, y = 0, size = 0;
    double right = 0;
    std::string text;
};

// How Ghostscript is asked to lay out a file: at a resolution (its page
// units are then pixels), on its own page or, for an EPS file, on a page
// of its bounding box.
struct GhostscriptPage {
    int resolution = 72;
    bool epsCrop = false;
};

std::string GhostscriptCommand(const std::string& device, const std::string& input, const std::string& output,
                               const GhostscriptPage& page, const std::string& options = "") {
    return "gs -q -dSAFER -dBATCH -dNOPAUSE -r" + std::to_string(page.resolution) +
           (page.epsCrop ? " -dEPSCrop" : "") + " " + options + " -sDEVICE=" + device +
           " -sOutputFile=" + ShellQuote(output) + " " + ShellQuote(input) + " > /dev/null 2>&1";
}

// Ghostscript's text (txtwrite), one entry for each run of glyphs that
// follow each other on one baseline: renderers that place each glyph for
// itself (LibreOffice's PDF, Matplotlib's glyphshow) list one span a glyph,
// so glyphs are joined into strings here. A gap of up to 0.4 of the font
// size joins (a space may be listed or not); the strings of the plots kept
// stand an em or more apart.
std::vector<PlacedText> GhostscriptTexts(const std::string& file, const ScratchDir& scratch,
                                         const GhostscriptPage& page = {}) {
    const std::string listing = scratch.File("gs.txt");
    std::remove(listing.c_str());
    if (std::system(GhostscriptCommand("txtwrite", file, listing, page, "-dTextFormat=0").c_str()) != 0) return {};
    const std::string text = ReadFileText(listing);
    const std::regex item(
        R"re(<span bbox="[^"]*" font="[^"]*" size="([\d.]+)">|<char bbox="(-?\d+) (-?\d+) (-?\d+) -?\d+" c="([^"]*)"/>)re");
    const double pixelsPerPoint = page.resolution / 72.0;
    double size = 0;
    std::vector<PlacedText> placed;
    for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) {
        if ((*it)[1].matched) {
            size = std::stod((*it)[1]) * pixelsPerPoint;
            continue;
        }
        const double x1 = std::stod((*it)[2]), y = std::stod((*it)[3]), x2 = std::stod((*it)[4]);
        if (!placed.empty() && placed.back().y == y && placed.back().size == size &&
            std::fabs(x1 - placed.back().right) <= 0.4 * size) {
            placed.back().right = x2;
            placed.back().text += (*it)[5].str();
        } else {
            placed.push_back({x1, y, size, x2, (*it)[5].str()});
        }
    }
    return placed;
}

// The box of what Ghostscript draws of a file but its text, in the units
// of GhostscriptTexts for the same page: the frame that both renderings of
// a drawing share, whatever fonts either takes.
DrawnExtent LineArtFrame(const std::string& file, const ScratchDir& scratch, const GhostscriptPage& page) {
    const std::string png = scratch.File("line_art.png");
    std::remove(png.c_str());
    if (std::system(GhostscriptCommand("pnggray", file, png, page, "-dFILTERTEXT").c_str()) != 0) return {};
    return MeasureDrawn(png);
}

// libwmf's text elements: the translation of each one's matrix.
std::vector<PlacedText> MetafileTexts(const std::string& svg) {
    const std::regex element(
        R"re(<text[^>]*font-size:([\d.]+);[^>]*transform="matrix\([^ ]+ [^ ]+ [^ ]+ [^ ]+ (-?[\d.]+) (-?[\d.]+)\)")re");
    std::vector<PlacedText> placed;
    for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it)
        placed.push_back({std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[1]), 0, {}});
    return placed;
}

// The width of the first polyline libwmf draws, in its page units.
double FirstPolylineWidth(const std::string& svg) {
    const size_t start = svg.find("<polyline points=\"");
    if (start == std::string::npos) return 0;
    const size_t end = svg.find('"', start + 18);
    const std::string points = svg.substr(start + 18, end - (start + 18));
    const std::regex pair(R"re((-?[\d.]+),(-?[\d.]+))re");
    double lowest = 1e30, highest = -1e30;
    for (std::sregex_iterator it(points.begin(), points.end(), pair), stop; it != stop; ++it) {
        lowest = std::min(lowest, std::stod((*it)[1]));
        highest = std::max(highest, std::stod((*it)[1]));
    }
    return highest > lowest ? highest - lowest : 0;
}

// Each string of a real program's EPS file stands where Ghostscript puts
// it: with the first string's size as the unit of both, every string's
// size and its vertical offset from the first agree. wmf2svg fits the drawn
// extent to the picture's frame, one factor for each axis, so the
// horizontal offsets are measured against the drawing's frame instead: the
// file's first polyline, 8000 units wide under an x scale of 0.02834, that
// is 226.72 points on Ghostscript's page. Glyph shapes differ between the
// renderers, so no pixels are compared.
TEST(TextPeer, StringsStandWhereGhostscriptDrawsThem) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::string eps = kvr::ps::testing::TestDataFolder() + "/libreoffice_text.eps";
    const std::string output = scratch.File("text.wmf");
    ASSERT_EQ(filter.Convert(eps, output), STATUS_OK);
    const PeerCheck svg = WmfReaderCheck(output);
    ASSERT_NE(svg.verdict, PeerVerdict::Missing) << svg.messages;
    ASSERT_TRUE(svg.accepted()) << svg.messages;

    const std::vector<PlacedText> theirs = GhostscriptTexts(eps, scratch);
    const std::vector<PlacedText> ours = MetafileTexts(svg.output);
    ASSERT_GE(theirs.size(), 2u) << "Ghostscript's txtwrite device is needed (package ghostscript)";
    ASSERT_EQ(ours.size(), theirs.size()) << svg.output;
    const double unitTheirs = theirs[0].size, unitOurs = ours[0].size;
    const double frameTheirs = 8000 * 0.02834, frameOurs = FirstPolylineWidth(svg.output);
    ASSERT_GT(frameOurs, 0) << svg.output;
    for (size_t i = 1; i < ours.size(); ++i) {
        EXPECT_NEAR(ours[i].size / unitOurs, theirs[i].size / unitTheirs, 0.15) << "string " << i;
        EXPECT_NEAR((ours[i].x - ours[0].x) / frameOurs, (theirs[i].x - theirs[0].x) / frameTheirs, 0.03) << i;
        // Our reference point is the top of the text, Ghostscript's the
        // baseline: a size of slack for that.
        EXPECT_NEAR((ours[i].y - ours[0].y) / unitOurs, (theirs[i].y - theirs[0].y) / unitTheirs, 1.0) << i;
    }
}

// Files that real programs wrote with text, and how far along its baseline
// each string may stand from where Ghostscript draws it, as a fraction of
// the line art's width. The kept drawing's labels and Matplotlib's glyphs
// (glyphshow after a moveto of Matplotlib's own for each) start within
// 0.004 of Ghostscript's: 0.01 allows for LibreOffice's glyph boxes.
// gnuplot places its labels by stringwidth (MRshow right-aligns the y tick
// labels and the key's title, MCshow centres the x tick labels), and our
// stringwidth estimates each character at 0.75 of the font size where
// Helvetica's digits, points and minus signs take 0.28-0.56: its labels
// start up to 0.098 of the width early ("sin(x)", 1.5 em), so 0.11.
// Across, the baselines stand within 0.009 of the frame's height of
// Ghostscript's, so 0.015; plotutils' idraw prolog moves its text by the
// font's FontMatrix, which stays the unscaled font's here, and sets its
// labels 0.017 of the height low, so 0.025 for it. In gnuplot's plots,
// drawn to a fraction of a point, the lowest tick label stands 0.016 of
// the height low in LibreOffice's drawing, so 0.02.
struct RealTextCase {
    const char* file;
    double alongBaseline;
    double acrossBaseline = 0.015;
};
constexpr RealTextCase kRealTextCases[] = {
    {"libreoffice_text.eps", 0.01}, {"matplotlib_plot.eps", 0.01}, {"gnuplot_level1.eps", 0.11, 0.02},
    {"gnuplot_sin.eps", 0.11, 0.02},      {"fig2dev_shapes.eps", 0.01},  {"pstoedit_shapes.eps", 0.01},
    {"plotutils_graph.eps", 0.01, 0.025},
};

// Each string of these files, as LibreOffice draws it from our metafile (its
// PDF, listed by Ghostscript), against Ghostscript's rendering of the EPS
// file itself, by text boxes: glyph shapes differ between the fonts, so no
// pixels are compared. Both are measured in the frame of their line art
// (Ghostscript's rendering of each without its text), which LibreOffice
// scales to its page. LibreOffice takes the metafile's font
// height, a positive one, as the cell height, and draws the em at
// 0.85-0.90 of Ghostscript's size (Liberation Sans' cell is 1.117 em); the
// sizes may lie from 0.8 to 1.05 of Ghostscript's.
TEST(TextPeer, LibreOfficeDrawsEachStringWhereGhostscriptDoes) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::vector<std::string> eps, metafiles;
    for (const RealTextCase& c : kRealTextCases) {
        eps.push_back(kvr::ps::testing::TestDataFolder() + "/" + c.file);
        metafiles.push_back(scratch.File(std::filesystem::path(c.file).stem().string() + ".wmf"));
        ASSERT_EQ(filter.Convert(eps.back(), metafiles.back()), STATUS_OK) << c.file;
    }
    const std::vector<PeerCheck> pdfs = LibreOfficeConvert(metafiles, scratch.File("pdf"), "pdf");
    // Ghostscript at 720 dots per inch lists its boxes to a tenth of a
    // point; LibreOffice's page holds the drawing some five times larger.
    const GhostscriptPage epsPage{720, true}, pdfPage{72, false};
    for (size_t f = 0; f < std::size(kRealTextCases); ++f) {
        const RealTextCase& c = kRealTextCases[f];
        SCOPED_TRACE(c.file);
        ASSERT_NE(pdfs[f].verdict, PeerVerdict::Missing) << pdfs[f].messages;
        ASSERT_TRUE(pdfs[f].accepted()) << pdfs[f].messages;
        const std::vector<PlacedText> theirs = GhostscriptTexts(eps[f], scratch, epsPage);
        const std::vector<PlacedText> ours = GhostscriptTexts(pdfs[f].output, scratch, pdfPage);
        const DrawnExtent theirFrame = LineArtFrame(eps[f], scratch, epsPage);
        const DrawnExtent ourFrame = LineArtFrame(pdfs[f].output, scratch, pdfPage);
        ASSERT_FALSE(theirFrame.empty || ourFrame.empty)
            << "Ghostscript's txtwrite and png devices and Pillow are needed: " << theirFrame.check.messages
            << ourFrame.check.messages;
        ASSERT_FALSE(theirs.empty()) << "Ghostscript's txtwrite device is needed (package ghostscript)";
        ASSERT_EQ(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            SCOPED_TRACE("string " + std::to_string(i) + " \"" + theirs[i].text + "\"");
            EXPECT_EQ(ours[i].text, theirs[i].text);
            const double along = (ours[i].x - ourFrame.x1) / ourFrame.width() -
                                 (theirs[i].x - theirFrame.x1) / theirFrame.width();
            const double across = (ours[i].y - ourFrame.y1) / ourFrame.height() -
                                  (theirs[i].y - theirFrame.y1) / theirFrame.height();
            const double size = (ours[i].size / ourFrame.height()) / (theirs[i].size / theirFrame.height());
            EXPECT_LE(std::fabs(along), c.alongBaseline) << along;
            EXPECT_LE(std::fabs(across), c.acrossBaseline) << across;
            EXPECT_GE(size, 0.8);
            EXPECT_LE(size, 1.05);
        }
    }
}

}  // namespace
