// Metafiles through the WPG export and back through the WPG import: each
// round trip renders in LibreOffice like its source, shape family by shape
// family (arcs, pies and chords at their angles, labels in WPG's faces),
// and records longer than the import takes are refused by it alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_scenes.h"
#include "kvr/testing/wpg_walker.h"
#include "wpg_drawings.h"

namespace kvr::wpg_export {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;

class WmfWpgWmf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wpv_.loaded()) << "cannot load " << FilterLibrary::Path("KVROWPV");
        ASSERT_TRUE(wpgImport_.loaded()) << "cannot load " << FilterLibrary::Path("KVRIWPV");
    }
    FilterLibrary wpv_{"KVROWPV"};
    FilterLibrary wpgImport_{"KVRIWPV"};
    ScratchDir dir_;
};

TEST_F(WmfWpgWmf, EveryRoundTripRendersLikeItsSource) {
    const std::vector<Drawing> drawings = WpgExportDrawings(dir_, wpgImport_);
    std::vector<std::string> sources, roundTrips;
    std::filesystem::create_directories(dir_.File("wpg"));
    std::filesystem::create_directories(dir_.File("back"));
    for (const Drawing& d : drawings) {
        const std::string stem = std::filesystem::path(d.input).stem().string();
        const std::string wpg = dir_.File("wpg/" + stem + ".wpg");
        ASSERT_EQ(wpv_.Convert(d.input, wpg), STATUS_OK) << d.input;
        const std::string back = dir_.File("back/" + stem + ".wmf");
        ASSERT_EQ(wpgImport_.Convert(wpg, back), STATUS_OK) << wpg;
        sources.push_back(d.input);
        roundTrips.push_back(back);
    }
    const std::vector<std::string> sourcePictures = testing::Renderings(sources, dir_.File("sources"));
    const std::vector<std::string> backPictures = testing::Renderings(roundTrips, dir_.File("back_png"));
    ASSERT_EQ(sourcePictures.size(), sources.size());
    ASSERT_EQ(backPictures.size(), sources.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < sources.size(); ++i) pairs.emplace_back(sourcePictures[i], backPictures[i]);
    const std::vector<double> shapes = testing::RenderingSimilarities(pairs);
    const std::vector<double> tones = testing::RenderingToneSimilarities(pairs);
    ASSERT_EQ(shapes.size(), sources.size());
    ASSERT_EQ(tones.size(), sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const Drawing& d = drawings[i];
        const std::string name = std::filesystem::path(d.input).filename().string();
        std::cout << d.family << " " << name << ": round trip shape " << shapes[i] << ", tone " << tones[i] << "\n";
        if (d.compared != Compared::NEITHER) EXPECT_GE(std::min(shapes[i], tones[i]), d.least) << name;
    }
}

TEST_F(WmfWpgWmf, RecordsOfOverThirtyTwoThousandBytesAreRefusedByTheImport) {
    // A polyline of 8,000 points is 32,002 bytes: LibreOffice reads it, our
    // import refuses the record as the format's readers do.
    const std::string source = dir_.File("long.wmf");
    testing::WriteFileBytes(source, LongPolylineMetafile(8000));
    const std::string wpg = dir_.File("long.wpg");
    ASSERT_EQ(wpv_.Convert(source, wpg), STATUS_OK);
    const testing::WpgWalk walk = testing::WalkWpg(testing::ReadFileBytes(wpg));
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.OfType(wpg::WPG_POLYLINE).at(0)->length, 32002u);
    EXPECT_EQ(wpgImport_.Convert(wpg, dir_.File("long_back.wmf")), 36);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("long_back.wmf")));
    EXPECT_EQ(testing::Renderings({wpg}, dir_.File("long_png")).size(), 1u);
}

// A drawing 2 x 1.5 inches comes back that size, whatever its metafile's
// resolution: the WPG holds it in 1/1200 inch, and the import states 1200
// units per inch to a host that watches progress (kvrconv does).
TEST_F(WmfWpgWmf, TheRoundTripKeepsThePhysicalSize) {
    FilterOptions options{};
    options.progressEnd = 100;
    options.progressProc = [](uint16_t) -> int16_t { return 0; };
    for (const testing::InchesSource& c : testing::kInchesSources) {
        const std::string name = "inches_" + std::to_string(c.unitsPerInch) + (c.placeable ? "" : "_plain");
        const std::string source = dir_.File(name + ".wmf");
        testing::WriteFileBytes(source, testing::InchesMetafile(c.unitsPerInch, c.placeable));
        const std::string wpg = dir_.File(name + ".wpg");
        const std::string back = dir_.File(name + "_back.wmf");
        ASSERT_EQ(wpv_.Convert(source, wpg), STATUS_OK) << name;
        ASSERT_EQ(wpgImport_.Convert(wpg, back, &options), STATUS_OK) << name;
        const testing::Inches size = testing::PlaceableInches(testing::ReadFileBytes(back));
        EXPECT_NEAR(size.width, 2.0, 0.02) << name;
        EXPECT_NEAR(size.height, 1.5, 0.015) << name;
    }
}

}  // namespace
}  // namespace kvr::wpg_export
