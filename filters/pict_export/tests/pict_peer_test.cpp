// Metafiles written by real programs, built from records and made by the
// OS/2 metafile import, converted by the deliverable and drawn by
// LibreOffice next to their sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pict_walker.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::PeerCheck;
using testing::ScratchDir;

std::string Fixture(const std::string& folder, const std::string& name) {
    return testing::SourceDir() + "/" + folder + "/tests/testdata/" + name;
}

struct Drawing {
    const char* family;
    std::string input;
    // The least of the shape and tone similarities, a little below what was
    // measured: text renders in other fonts, bitmaps are resampled, and
    // chords and rotated figures become polygons.
    double least;
};

TEST(PictPeer, LibreOfficeDrawsThePictLikeTheSourceMetafile) {
    FilterLibrary pict("KVROPICT");
    ASSERT_TRUE(pict.loaded()) << "cannot load " << FilterLibrary::Path("KVROPICT");
    ScratchDir dir;
    const std::string curves = dir.File("curves.wmf");
    testing::WriteFileBytes(curves, testing::CurvedShapesMetafile());
    const Drawing drawings[] = {
        {"lines", Fixture("exportmodel", "inkscape_shapes.wmf"), 0.88},
        {"lines", Fixture("exportmodel", "libreoffice_shapes.wmf"), 0.90},
        {"fills", Fixture("filters/dxf_export", "inkscape_figures.wmf"), 0.93},
        {"fills", Fixture("filters/dxf_export", "libreoffice_figures.wmf"), 0.93},
        {"fills", Fixture("filters/dxf_export", "libreoffice_greys.wmf"), 0.95},
        {"fills", Fixture("filters/dxf_export", "libreoffice_concave.wmf"), 0.95},
        {"text", Fixture("filters/dxf_export", "libreoffice_texts.wmf"), 0.70},
        {"bitmaps", Fixture("exportmodel", "inkscape_image.wmf"), 0.88},
        {"bitmaps", Fixture("exportmodel", "libreoffice_image.wmf"), 0.82},
        {"arcs", curves, 0.80},
    };
    std::vector<std::string> sources, pictures;
    for (const Drawing& d : drawings) {
        sources.push_back(d.input);
        pictures.push_back(dir.File(std::filesystem::path(d.input).stem().string() + ".pct"));
        ASSERT_EQ(pict.Convert(d.input, pictures.back()), STATUS_OK) << d.input;
        const testing::PictWalk walk = testing::WalkPict(testing::ReadFileBytes(pictures.back()));
        EXPECT_TRUE(walk.ok) << d.input << ": " << walk.error;
    }
    // A source and its picture share a stem: each side has a folder.
    const std::vector<PeerCheck> sourcePictures = testing::LibreOfficeRender(sources, dir.File("sources"));
    const std::vector<PeerCheck> pictPictures = testing::LibreOfficeRender(pictures, dir.File("pictures"));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < sources.size(); ++i) {
        for (const PeerCheck& picture : {sourcePictures[i], pictPictures[i]})
            ASSERT_TRUE(picture.accepted()) << sources[i] << " " << picture.verdict << ": " << picture.messages;
        pairs.emplace_back(sourcePictures[i].output, pictPictures[i].output);
    }
    const std::vector<double> shapes = testing::RenderingSimilarities(pairs);
    const std::vector<double> tones = testing::RenderingToneSimilarities(pairs);
    ASSERT_EQ(shapes.size(), pairs.size());
    ASSERT_EQ(tones.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::cout << drawings[i].family << " " << std::filesystem::path(sources[i]).filename().string() << ": shape "
                  << shapes[i] << ", tone " << tones[i] << "\n";
        EXPECT_GE(std::min(shapes[i], tones[i]), drawings[i].least) << sources[i];
    }
}

}  // namespace
}  // namespace kvr
