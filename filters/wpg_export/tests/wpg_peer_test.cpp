// What real readers make of the files: libwpg (wpg2raw, wpg2svg) and
// LibreOffice read every one; LibreOffice draws each like its source
// metafile, and our WPG import reads each back into a metafile that
// LibreOffice draws like the source too. libwpg draws arcs, pies and chords
// as whole ellipses, so those are compared as Dia draws them; LibreOffice
// draws no WPG text at all (not even Dia's), so labels are compared through
// the round trip only.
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

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::PeerCheck;
using testing::ScratchDir;
using testing::WmfBuilder;

std::string Fixture(const std::string& folder, const std::string& name) {
    return testing::SourceDir() + "/" + folder + "/tests/testdata/" + name;
}

// The arcs drawn ten times as large, for Dia, which renders a WPG file at
// its own size.
constexpr int kArcScale = 10;

// A metafile of one Polyline of `count` points in a 1000 x 1000 window.
std::vector<uint8_t> LongPolylineMetafile(int count) {
    WmfBuilder wmf;
    wmf.Record("SetWindowExt", {1000, 1000});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
    std::vector<uint16_t> words = {static_cast<uint16_t>(count)};
    for (int i = 0; i < count; ++i) {
        words.push_back(static_cast<uint16_t>(i % 1000));
        words.push_back(static_cast<uint16_t>((i * 7) % 1000));
    }
    wmf.Record(0x0325, words);  // Polyline
    return wmf.Finish();
}

// Which renderings of a drawing are held against the source's.
enum class Compared {
    BOTH,        // LibreOffice's of the WPG file and of the round trip
    ROUND_TRIP,  // arcs (libwpg draws ellipses) and labels (LibreOffice draws no WPG text)
    NEITHER,     // bitmaps, which the export leaves out: only read
};

struct Drawing {
    const char* family;
    std::string input;
    double least;  // the least similarity to the source's rendering, a little below what was measured
    Compared compared = Compared::BOTH;
};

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
    // A metafile our WPG import wrote from a drawing Dia wrote.
    std::string Imported(const std::string& wpg) {
        const std::string path = dir_.File("imported_" + std::filesystem::path(wpg).stem().string() + ".wmf");
        EXPECT_EQ(wpgImport_.Convert(wpg, path), STATUS_OK) << wpg;
        return path;
    }
    std::vector<Drawing> Drawings() {
        return {
            {"lines", Fixture("exportmodel", "inkscape_shapes.wmf"), 0.85},
            {"lines", Fixture("exportmodel", "libreoffice_shapes.wmf"), 0.85},
            {"polygons", Fixture("filters/dxf_export", "inkscape_figures.wmf"), 0.85},
            {"polygons", Fixture("filters/dxf_export", "libreoffice_figures.wmf"), 0.85},
            {"polygons", Fixture("filters/dxf_export", "libreoffice_greys.wmf"), 0.85},
            {"images", Fixture("exportmodel", "libreoffice_image.wmf"), 0, Compared::NEITHER},
            {"images", Fixture("exportmodel", "inkscape_image.wmf"), 0, Compared::NEITHER},
            // Faces other than Helvetica and Times become Courier.
            {"labels", Fixture("shapes2", "libreoffice_polypolygon_text.wmf"), 0.75, Compared::ROUND_TRIP},
            {"labels", Fixture("filters/dxf_export", "libreoffice_texts.wmf"), 0.55, Compared::ROUND_TRIP},
            {"imported", Imported(Fixture("filters/wpg_import", "dia_shapes.wpg")), 0.85},
            {"imported", Imported(Fixture("filters/wpg_import", "dia_curves.wpg")), 0.8},
            {"arcs and rounded rectangles", Built("curves.wmf", testing::CurvedShapesMetafile()), 0.75,
             Compared::ROUND_TRIP},
            {"arcs, window down", Built("arcs_down.wmf", testing::ArcsMetafile(false)), 0.85, Compared::ROUND_TRIP},
            {"arcs, window up", Built("arcs_up.wmf", testing::ArcsMetafile(true)), 0.85, Compared::ROUND_TRIP},
        };
    }
    FilterLibrary wpv_{"KVROWPV"};
    FilterLibrary wpgImport_{"KVRIWPV"};
    ScratchDir dir_;
};

TEST_F(WpgExportPeer, LibwpgAndLibreOfficeReadEveryFileAndTheImportReadsItBack) {
    const std::vector<Drawing> drawings = Drawings();
    std::vector<std::string> sources, wpgs, roundTrips;
    std::filesystem::create_directories(dir_.File("wpg"));
    std::filesystem::create_directories(dir_.File("back"));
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
        const std::string back = dir_.File("back/" + stem + ".wmf");
        ASSERT_EQ(wpgImport_.Convert(wpg, back), STATUS_OK) << wpg;
        sources.push_back(d.input);
        wpgs.push_back(wpg);
        roundTrips.push_back(back);
    }
    const std::vector<std::string> sourcePictures = testing::Renderings(sources, dir_.File("sources"));
    const std::vector<std::string> wpgPictures = testing::Renderings(wpgs, dir_.File("wpg_png"));
    const std::vector<std::string> backPictures = testing::Renderings(roundTrips, dir_.File("back_png"));
    ASSERT_EQ(sourcePictures.size(), sources.size());
    ASSERT_EQ(wpgPictures.size(), sources.size()) << "LibreOffice did not render every WPG file";
    ASSERT_EQ(backPictures.size(), sources.size());
    std::vector<std::pair<std::string, std::string>> direct, roundTrip;
    for (size_t i = 0; i < sources.size(); ++i) {
        direct.emplace_back(sourcePictures[i], wpgPictures[i]);
        roundTrip.emplace_back(sourcePictures[i], backPictures[i]);
    }
    const std::vector<double> directShapes = testing::RenderingSimilarities(direct);
    const std::vector<double> backShapes = testing::RenderingSimilarities(roundTrip);
    const std::vector<double> backTones = testing::RenderingToneSimilarities(roundTrip);
    ASSERT_EQ(directShapes.size(), sources.size());
    ASSERT_EQ(backShapes.size(), sources.size());
    ASSERT_EQ(backTones.size(), sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const Drawing& d = drawings[i];
        const std::string name = std::filesystem::path(d.input).filename().string();
        std::cout << d.family << " " << name << ": LibreOffice on the WPG " << directShapes[i]
                  << ", round trip shape " << backShapes[i] << ", tone " << backTones[i] << "\n";
        if (d.compared == Compared::BOTH) EXPECT_GE(directShapes[i], d.least) << name;
        if (d.compared != Compared::NEITHER)
            EXPECT_GE(std::min(backShapes[i], backTones[i]), d.least) << name << " through the WPG import";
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

TEST_F(WpgExportPeer, RecordsOfOverThirtyTwoThousandBytesAreRefusedByTheImport) {
    // A polyline of 8,000 points is 32,002 bytes: LibreOffice reads it, our
    // import refuses the record as the format's readers do.
    const std::string source = Built("long.wmf", LongPolylineMetafile(8000));
    const std::string wpg = dir_.File("long.wpg");
    ASSERT_EQ(wpv_.Convert(source, wpg), STATUS_OK);
    const testing::WpgWalk walk = testing::WalkWpg(testing::ReadFileBytes(wpg));
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.OfType(wpg::WPG_POLYLINE).at(0)->headerSize, 4);
    EXPECT_EQ(walk.OfType(wpg::WPG_POLYLINE).at(0)->length, 32002u);
    const PeerCheck raw = testing::WpgRawCheck(wpg);
    EXPECT_TRUE(raw.accepted()) << raw.messages;
    EXPECT_EQ(wpgImport_.Convert(wpg, dir_.File("long_back.wmf")), 36);
    EXPECT_EQ(testing::Renderings({wpg}, dir_.File("long_png")).size(), 1u);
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

}  // namespace
}  // namespace kvr
