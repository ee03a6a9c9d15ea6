// Shown text through the whole filter: the metafile it writes carries the
// strings as text that libwmf reads, and the host's font callback sees
// each face before its font is made.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/frame/logfont.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::testing;

namespace {

struct SeenFont {
    std::string face;
    int16_t height;
    uint16_t weight;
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

}  // namespace
