// Shown text through the whole filter: the metafile it writes carries the
// strings as text that libwmf reads, and the host's font callback sees
// each face before its font is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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
// the renderer's page units, y down.
struct PlacedText {
    double x = 0, y = 0, size = 0;
};

// Ghostscript's text spans (txtwrite): the start of each baseline.
std::vector<PlacedText> GhostscriptTexts(const std::string& eps, const ScratchDir& scratch) {
    const std::string listing = scratch.File("gs.txt");
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -dTextFormat=0 -sOutputFile='" +
                                listing + "' '" + eps + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    const std::string text = ReadFileText(listing);
    const std::regex span(R"re(<span bbox="(-?\d+) (-?\d+) (-?\d+) (-?\d+)" font="[^"]*" size="([\d.]+)">)re");
    std::vector<PlacedText> placed;
    for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it)
        placed.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[5])});
    return placed;
}

// libwmf's text elements: the translation of each one's matrix.
std::vector<PlacedText> MetafileTexts(const std::string& svg) {
    const std::regex element(
        R"re(<text[^>]*font-size:([\d.]+);[^>]*transform="matrix\([^ ]+ [^ ]+ [^ ]+ [^ ]+ (-?[\d.]+) (-?[\d.]+)\)")re");
    std::vector<PlacedText> placed;
    for (std::sregex_iterator it(svg.begin(), svg.end(), element), end; it != end; ++it)
        placed.push_back({std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[1])});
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

}  // namespace
