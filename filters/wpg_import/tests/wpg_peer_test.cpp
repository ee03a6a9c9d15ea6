// Real readers on the WPG import: libwpg reads the test drawings, libwmf
// reads what the import makes of them, and LibreOffice renders each
// metafile as a peer renders the WPG itself: LibreOffice for lines and fills
// (its WPG import draws no text), Dia for text and for arcs and pies (it
// honours their angles, libwpg does not). Dia's own WPG files convert and
// render like Dia's drawings.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wpg_builder.h"
#include "kvr/wpg_import/palette.h"
#include "wpg_test_support.h"

namespace kvr::wpgtest {
namespace {

using kvr::testing::PeerCheck;
using kvr::testing::ScratchDir;
using kvr::testing::WpgBuilder;
using namespace kvr::wpg;

// Every drawing carries its own colour map: libwpg's default palette is not
// the format's. Dia draws 1200 units as about 50 pixels: the drawings are
// large enough for its renderings to compare.
WpgBuilder WithColours() {
    WpgBuilder b(24000, 18000);
    b.ColorMap(0, {{0, 0, 0}, {255, 0, 0}, {0, 160, 0}, {0, 0, 255}, {255, 255, 255}, {255, 255, 0}});
    return b;
}

struct Scene {
    std::string name;
    std::vector<uint8_t> wpg;
    double leastSimilarity;
};

// Compared with LibreOffice's rendering of the WPG.
std::vector<Scene> LineAndFillScenes() {
    return {
        {"lines",
         WithColours()
             .LineAttributes(1, 1, 200)
             .Line(0, 0, 20000, 15000)
             .LineAttributes(1, 3, 300)
             .Polyline({{0, 15000}, {5000, 2500}, {10000, 15000}, {15000, 2500}, {20000, 15000}})
             .LineAttributes(2, 0, 100)
             .Line(0, 7500, 20000, 7500)
             .End()
             .Take(),
         0.85},
        {"fills",
         WithColours()
             .LineAttributes(1, 0, 100)
             .FillAttributes(1, 1)
             .Rectangle(0, 0, 9000, 6000)
             .FillAttributes(1, 3)
             .Polygon({{11000, 0}, {21000, 0}, {16000, 8000}})
             .FillAttributes(1, 2)
             .Ellipse({5000, 13000, 4500, 2500, 0, 0, 360, 0})
             .FillAttributes(1, 5)
             .Rectangle(12000, 10000, 8000, 5000)
             .End()
             .Take(),
         0.9},
    };
}

// Compared with Dia's rendering. Dia's text is smaller than LibreOffice's,
// and Dia (like libwpg) draws a turned text unturned, where the metafile
// turns it by its angle: the two agree only where the text starts. Dia's
// open arcs and pies follow their angles; its chords are drawn as arcs or
// pies, so they are left to the record tests.
std::vector<Scene> DiaScenes() {
    auto framed = [] { return WithColours().LineAttributes(1, 0, 50).FillAttributes(0, 0); };
    return {
        {"text",
         framed()
             .Rectangle(0, 0, 20000, 10000)
             .TextAttributes({500, 1500, WPG_FONT_HELVETICA, 0, 0, 1, 0})
             .Text(1000, 6000, "Hello WPG")
             .TextAttributes({500, 1250, WPG_FONT_TIMES, 0, 0, 3, 0})
             .Text(1000, 2000, "Second line")
             .End()
             .Take(),
         0.4},
        {"rotated_text",
         framed()
             .Rectangle(0, 0, 15000, 15000)
             .TextAttributes({500, 1500, WPG_FONT_HELVETICA, 0, 0, 1, 30})
             .Text(2500, 2500, "Turned by 30")
             .End()
             .Take(),
         0.4},
        {"arc_and_pie",
         WithColours()
             .LineAttributes(1, 1, 200)
             .FillAttributes(0, 0)
             .Ellipse({4000, 4000, 3500, 3500, 0, 30, 150, 0})
             .FillAttributes(1, 3)
             .Ellipse({13000, 4000, 3500, 3500, 0, 30, 150, 1})
             .End()
             .Take(),
         0.85},
    };
}

// What libwmf and the structure check say of a conversion.
void ExpectReadable(const Converted& c, const std::string& name) {
    ASSERT_EQ(c.status, STATUS_OK) << name;
    EXPECT_TRUE(c.listing.problems.empty()) << name << "\n" << c.listing.Dump();
    EXPECT_EQ(c.listing.header.objectCount, 6) << name;
    const PeerCheck wmf = kvr::testing::WmfReaderCheck(c.output);
    EXPECT_TRUE(wmf.accepted()) << name << ": " << wmf.messages;
}

// Each scene's two renderings agree at least as much as the scene asks.
void ExpectAlike(const std::vector<Scene>& scenes, const std::vector<std::string>& theirs,
                 const std::vector<std::string>& ours) {
    ASSERT_EQ(theirs.size(), scenes.size());
    ASSERT_EQ(ours.size(), scenes.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < scenes.size(); ++i) pairs.emplace_back(theirs[i], ours[i]);
    const std::vector<double> similarities = kvr::testing::RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), scenes.size());
    for (size_t i = 0; i < scenes.size(); ++i) {
        std::cout << scenes[i].name << ": " << similarities[i] << "\n";  // the figures, for the record
        EXPECT_GE(similarities[i], scenes[i].leastSimilarity) << scenes[i].name;
    }
}

// LibreOffice's renderings of the metafiles, in order.
std::vector<std::string> RenderMetafiles(const std::vector<Converted>& converted, const ScratchDir& scratch) {
    std::vector<std::string> metafiles;
    for (const Converted& c : converted) metafiles.push_back(c.output);
    return kvr::testing::Renderings(metafiles, scratch.File("wmf_png"));
}

TEST(WpgPeer, LinesAndFillsRenderAsLibreOfficeRendersTheDrawings) {
    ScratchDir scratch;
    const std::vector<Scene> scenes = LineAndFillScenes();
    std::vector<Converted> converted;
    std::vector<std::string> drawings;
    for (const Scene& scene : scenes) {
        converted.push_back(ConvertWpg(scratch, scene.name, scene.wpg));
        ExpectReadable(converted.back(), scene.name);
        const PeerCheck wpg = kvr::testing::WpgReaderCheck(converted.back().input);
        EXPECT_TRUE(wpg.accepted()) << scene.name << ": " << wpg.messages;
        drawings.push_back(converted.back().input);
    }
    ExpectAlike(scenes, kvr::testing::Renderings(drawings, scratch.File("wpg_png")),
                RenderMetafiles(converted, scratch));
}

TEST(WpgPeer, TextArcsAndPiesRenderAsDiaDrawsThem) {
    ScratchDir scratch;
    const std::vector<Scene> scenes = DiaScenes();
    std::vector<Converted> converted;
    std::vector<std::string> theirs;
    for (const Scene& scene : scenes) {
        converted.push_back(ConvertWpg(scratch, scene.name, scene.wpg));
        ExpectReadable(converted.back(), scene.name);
        const PeerCheck wpg = kvr::testing::WpgReaderCheck(converted.back().input);
        EXPECT_TRUE(wpg.accepted()) << scene.name << ": " << wpg.messages;
        const PeerCheck dia = kvr::testing::DiaRender(converted.back().input, scratch.File(scene.name + "_dia.png"));
        ASSERT_TRUE(dia.accepted()) << scene.name << ": " << dia.messages;
        theirs.push_back(dia.output);
    }
    // libwpg reads the texts as written.
    const PeerCheck text = kvr::testing::WpgReaderCheck(converted[0].input);
    EXPECT_NE(text.output.find("Hello WPG"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Second line"), std::string::npos) << text.output;
    ExpectAlike(scenes, theirs, RenderMetafiles(converted, scratch));
    // The turned text keeps its angle: escapement 3600 - 10 x 30.
    const auto fonts = converted[1].listing.RecordsWith(META_CREATE_FONT_INDIRECT);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts.back()->S16(2), 3300);
}

TEST(WpgPeer, DiasFilesConvertAndRenderAsTheyDo) {
    ScratchDir scratch;
    const std::string testdata = std::string(KVR_TEST_SOURCE_DIR) + "/testdata/";
    // LibreOffice's WPG import draws no text: Dia renders the text file.
    const std::vector<Scene> files = {{"dia_shapes", {}, 0.9}, {"dia_curves", {}, 0.9}, {"dia_text", {}, 0.5}};
    std::vector<Converted> converted;
    std::vector<std::string> theirs;
    for (const Scene& file : files) {
        converted.push_back(ConvertWpgFile(testdata + file.name + ".wpg", scratch.File(file.name + ".wmf")));
        const Converted& c = converted.back();
        ExpectReadable(c, file.name);
        const PeerCheck wpg = kvr::testing::WpgReaderCheck(c.input);
        EXPECT_TRUE(wpg.accepted()) << file.name << ": " << wpg.messages;
        if (file.name == "dia_text") {
            const PeerCheck dia = kvr::testing::DiaRender(c.input, scratch.File(file.name + "_dia.png"));
            ASSERT_TRUE(dia.accepted()) << file.name << ": " << dia.messages;
            theirs.push_back(dia.output);
        } else {
            const std::vector<std::string> drawing = kvr::testing::Renderings({c.input}, scratch.File("wpg_png"));
            ASSERT_EQ(drawing.size(), 1u);
            theirs.push_back(drawing[0]);
        }
    }
    ExpectAlike(files, theirs, RenderMetafiles(converted, scratch));
}

TEST(WpgPeer, ADrawingWithoutObjectsIsAnEmptyPictureForLibwmfAndLibreOffice) {
    ScratchDir scratch;
    const Converted c = ConvertWpg(scratch, "empty", WpgBuilder().TextAttributes({}).End().Take());
    ASSERT_EQ(c.status, STATUS_OK);
    const PeerCheck wmf = kvr::testing::WmfEmptyPictureCheck(c.output);
    EXPECT_TRUE(wmf.accepted()) << wmf.messages;
    const std::vector<PeerCheck> rendering = kvr::testing::LibreOfficeRender({c.output}, scratch.File("png"));
    ASSERT_EQ(rendering.size(), 1u);
    EXPECT_TRUE(rendering[0].accepted()) << rendering[0].messages;
}

// A file without a colour map is drawn in the default palette: the import's
// is the one libwpg draws (LibreOffice, through libwpg, agrees), entry by
// entry within 20 per channel. One rectangle per index, without a pen.
TEST(WpgPeer, AFileWithoutAColourMapTakesThePaletteLibwpgDraws) {
    WpgBuilder b(4800, 4800);
    b.LineAttributes(0, 0, 1);
    for (int i = 0; i < 256; ++i) {
        b.FillAttributes(1, static_cast<uint8_t>(i));
        b.Rectangle(static_cast<int16_t>(i % 16 * 300), static_cast<int16_t>(4500 - i / 16 * 300), 300, 300);
    }
    ScratchDir scratch;
    const Converted c = ConvertWpg(scratch, "palette", b.End().Take());
    ASSERT_EQ(c.status, STATUS_OK);
    const PeerCheck svg = kvr::testing::WpgReaderCheck(c.input);
    ASSERT_TRUE(svg.accepted()) << svg.messages;
    std::vector<uint32_t> drawn;  // red, green, blue as 0xRRGGBB, in record order
    for (size_t at = svg.output.find("fill: #"); at != std::string::npos; at = svg.output.find("fill: #", at + 1)) {
        drawn.push_back(static_cast<uint32_t>(std::stoul(svg.output.substr(at + 7, 6), nullptr, 16)));
    }
    ASSERT_EQ(drawn.size(), 256u);
    ResetWpgPalette();
    for (int i = 0; i < 256; ++i) {
        const uint32_t ours = WpgColorToRgb(static_cast<uint8_t>(i));  // red in the low byte
        const int channels[3][2] = {{static_cast<int>(ours & 0xFF), static_cast<int>(drawn[i] >> 16)},
                                    {static_cast<int>(ours >> 8 & 0xFF), static_cast<int>(drawn[i] >> 8 & 0xFF)},
                                    {static_cast<int>(ours >> 16 & 0xFF), static_cast<int>(drawn[i] & 0xFF)}};
        for (const auto& [mine, theirs] : channels) EXPECT_NEAR(mine, theirs, 20) << "index " << i;
    }
}

// Dia writes a rounded rectangle's corners as quarters of an ellipse, each
// once filled (without a pen) and once outlined: the filled quarters are
// the sectors Dia draws, so the corners are filled as in Dia's rendering.
TEST(WpgPeer, DiasFilledQuartersAreFilledSectors) {
    ScratchDir scratch;
    const std::string wpg = std::string(KVR_TEST_SOURCE_DIR) + "/testdata/dia_curves.wpg";
    const Converted c = ConvertWpgFile(wpg, scratch.File("dia_curves.wmf"));
    ExpectReadable(c, "dia_curves");
    EXPECT_EQ(c.listing.RecordsWith(META_PIE).size(), 4u);
    EXPECT_EQ(c.listing.RecordsWith(META_ARC).size(), 4u);
    const PeerCheck dia = kvr::testing::DiaRender(c.input, scratch.File("dia_curves_dia.png"));
    ASSERT_TRUE(dia.accepted()) << dia.messages;
    const std::vector<std::string> ours = RenderMetafiles({c}, scratch);
    ASSERT_EQ(ours.size(), 1u);
    const std::vector<double> tones = kvr::testing::RenderingToneSimilarities({{dia.output, ours[0]}});
    ASSERT_EQ(tones.size(), 1u);
    std::cout << "dia_curves, Dia against our metafile, tones: " << tones[0] << "\n";
    EXPECT_GE(tones[0], 0.85);
}

}  // namespace
}  // namespace kvr::wpgtest
