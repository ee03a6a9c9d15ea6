// What real readers make of the files: libwpg (wpg2raw, wpg2svg) and
// LibreOffice read every one, and LibreOffice draws each like its source
// metafile. libwpg draws arcs, pies and chords as whole ellipses, so those
// are compared as Dia draws them; LibreOffice draws no WPG text at all (not
// even Dia's). Both are compared through our WPG import as well
// (roundtrip/wmf_wpg_wmf_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "kvr/testing/wpg_walker.h"
#include "wpg_drawings.h"

namespace kvr::wpg_export {
namespace {

using testing::FilterLibrary;
using testing::PeerCheck;
using testing::ScratchDir;

// The arcs drawn ten times as large, for Dia, which renders a WPG file at
// its own size.
constexpr int kArcScale = 10;

class WpgExportPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wpv_.loaded()) << "cannot load " << FilterLibrary::Path("KVROWPV");
        ASSERT_TRUE(wpgImport_.loaded()) << "cannot load " << FilterLibrary::Path("KVRIWPV");
    }
    std::string Built(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_.File(name);
        testing::WriteFileBytes(path, bytes);
        return path;
    }
    FilterLibrary wpv_{"KVROWPV"};
    FilterLibrary wpgImport_{"KVRIWPV"};
    ScratchDir dir_;
};

TEST_F(WpgExportPeer, LibwpgAndLibreOfficeReadEveryFile) {
    const std::vector<Drawing> drawings = WpgExportDrawings(dir_, wpgImport_);
    std::vector<std::string> sources, wpgs;
    std::filesystem::create_directories(dir_.File("wpg"));
    for (const Drawing& d : drawings) {
        const std::string stem = std::filesystem::path(d.input).stem().string();
        const std::string wpg = dir_.File("wpg/" + stem + ".wpg");
        ASSERT_EQ(wpv_.Convert(d.input, wpg), STATUS_OK) << d.input;
        const testing::WpgWalk walk = testing::WalkWpg(testing::ReadFileBytes(wpg));
        ASSERT_TRUE(walk.ok) << wpg << ": " << walk.error;
        const PeerCheck raw = testing::WpgRawCheck(wpg);
        EXPECT_TRUE(raw.accepted()) << wpg << " " << raw.verdict << ": " << raw.messages;
        const PeerCheck svg = testing::WpgReaderCheck(wpg);
        EXPECT_TRUE(svg.accepted()) << wpg << " " << svg.verdict << ": " << svg.messages;
        sources.push_back(d.input);
        wpgs.push_back(wpg);
    }
    const std::vector<std::string> sourcePictures = testing::Renderings(sources, dir_.File("sources"));
    const std::vector<std::string> wpgPictures = testing::Renderings(wpgs, dir_.File("wpg_png"));
    ASSERT_EQ(sourcePictures.size(), sources.size());
    ASSERT_EQ(wpgPictures.size(), sources.size()) << "LibreOffice did not render every WPG file";
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < sources.size(); ++i) pairs.emplace_back(sourcePictures[i], wpgPictures[i]);
    const std::vector<double> shapes = testing::RenderingSimilarities(pairs);
    ASSERT_EQ(shapes.size(), sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const Drawing& d = drawings[i];
        const std::string name = std::filesystem::path(d.input).filename().string();
        std::cout << d.family << " " << name << ": LibreOffice on the WPG " << shapes[i] << "\n";
        if (d.compared == Compared::BOTH) EXPECT_GE(shapes[i], d.least) << name;
    }
}

TEST_F(WpgExportPeer, DiaDrawsTheArcsPiesAndChordsAtTheirAngles) {
    std::vector<std::string> dias;
    for (bool yUp : {false, true}) {
        const std::string name = yUp ? "arcs_up" : "arcs_down";
        const std::string source = Built(name + ".wmf", testing::ArcsMetafile(yUp, kArcScale));
        const std::string wpg = dir_.File(name + ".wpg");
        ASSERT_EQ(wpv_.Convert(source, wpg), STATUS_OK);
        const PeerCheck dia = testing::DiaRender(wpg, dir_.File(name + "_dia.png"));
        ASSERT_TRUE(dia.accepted()) << dia.verdict << ": " << dia.messages;
        dias.push_back(dia.output);
        const std::vector<std::string> sourcePicture = testing::Renderings({source}, dir_.File(name + "_lo"));
        ASSERT_EQ(sourcePicture.size(), 1u);
        const std::vector<double> similarity = testing::RenderingSimilarities({{sourcePicture[0], dia.output}});
        ASSERT_EQ(similarity.size(), 1u);
        std::cout << name << ": Dia on the WPG against LibreOffice on the source " << similarity[0] << "\n";
        // Dia (0.97) fills its pies and chords with stray wedges, which
        // holds the likeness to about 0.65 (measured); the other arc of
        // each ellipse gave 0.15.
        EXPECT_GE(similarity[0], 0.6) << name;
    }
    // Either window gives Dia the same picture.
    const std::vector<double> alike = testing::RenderingSimilarities({{dias[0], dias[1]}});
    ASSERT_EQ(alike.size(), 1u);
    std::cout << "Dia, window down against window up: " << alike[0] << "\n";
    EXPECT_GE(alike[0], 0.95);
}

TEST_F(WpgExportPeer, TheLongLengthFormIsReadByLibwpg) {
    // 8,192 points: 32,770 bytes in the long form.
    const std::string wpg = dir_.File("longest.wpg");
    ASSERT_EQ(wpv_.Convert(Built("longest.wmf", LongPolylineMetafile(8192)), wpg), STATUS_OK);
    const testing::WpgWalk walk = testing::WalkWpg(testing::ReadFileBytes(wpg));
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.OfType(wpg::WPG_POLYLINE).at(0)->headerSize, 6);
    const PeerCheck raw = testing::WpgRawCheck(wpg);
    ASSERT_TRUE(raw.accepted()) << raw.messages;
    EXPECT_NE(raw.output.find("drawPolyline"), std::string::npos) << raw.output.substr(0, 2000);
    const PeerCheck svg = testing::WpgReaderCheck(wpg);
    EXPECT_TRUE(svg.accepted()) << svg.messages;
}

// An attribute of the SVG element that wpg2svg writes ("2.0000in"), in
// inches; 0 without one.
double SvgInches(const std::string& svg, const std::string& attribute) {
    const size_t element = svg.find("<svg");
    const size_t at = svg.find(" " + attribute + "=\"", element);
    if (element == std::string::npos || at == std::string::npos) return 0;
    const std::string value = svg.substr(at + attribute.size() + 3);
    return value.find("in\"") != std::string::npos ? std::stod(value) : 0;
}

// libwpg sizes a WPG by its Start record, in 1/1200 inch: a drawing 2 x 1.5
// inches keeps that size at every resolution of its metafile.
TEST_F(WpgExportPeer, LibwpgGivesTheFileItsSourcesSize) {
    for (const testing::InchesSource& c : testing::kInchesSources) {
        const std::string name = "inches_" + std::to_string(c.unitsPerInch) + (c.placeable ? "" : "_plain");
        const std::string wpg = dir_.File(name + ".wpg");
        ASSERT_EQ(wpv_.Convert(Built(name + ".wmf", testing::InchesMetafile(c.unitsPerInch, c.placeable)), wpg),
                  STATUS_OK);
        const PeerCheck svg = testing::WpgReaderCheck(wpg);
        ASSERT_TRUE(svg.accepted()) << name << ": " << svg.messages;
        std::cout << name << ": " << SvgInches(svg.output, "width") << " x " << SvgInches(svg.output, "height")
                  << " inches\n";
        EXPECT_NEAR(SvgInches(svg.output, "width"), 2.0, 0.02) << name;
        EXPECT_NEAR(SvgInches(svg.output, "height"), 1.5, 0.015) << name;
    }
}

}  // namespace
}  // namespace kvr::wpg_export
