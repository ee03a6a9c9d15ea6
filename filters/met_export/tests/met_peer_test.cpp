// LibreOffice as the reader of what KVROMET writes: it opens every document
// the tests convert, draws something on its page, and draws it as it draws
// the source metafile, family by family (lines, fills, arcs in windows
// growing down and up, text, bitmaps) and for metafiles real programs wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "met_walker.h"

namespace kvr::met_export::testing {
namespace {

using namespace kvr::testing;

// A drawing of 1000 x 750 units; y runs down the window, or up it.
WmfBuilder Drawing(bool yUp) {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 1000, 750, 1000);
    if (yUp) wmf.Record("SetWindowOrg", {750, 0}).Record("SetWindowExt", {-750, 1000});
    else wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {750, 1000});
    return wmf;
}

std::vector<uint8_t> Lines() {
    WmfBuilder wmf = Drawing(false);
    wmf.Record("CreatePenIndirect", {0, 8, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("Polyline", {5, 50, 50, 900, 80, 500, 400, 100, 700, 950, 700});
    wmf.Record("CreatePenIndirect", {0, 20, 0, 0xFF00, 0x00FF}).Record("SelectObject", {1});
    wmf.Record("MoveTo", {600, 100}).Record("LineTo", {100, 900});
    return wmf.Finish();
}

std::vector<uint8_t> Fills() {
    WmfBuilder wmf = Drawing(false);
    wmf.Record("CreatePenIndirect", {0, 3, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0x00FF, 0x0000, 0}).Record("SelectObject", {1});
    wmf.Record("Rectangle", {400, 450, 50, 50});
    wmf.Record("CreateBrushIndirect", {0, 0x0000, 0x00FF, 0}).Record("SelectObject", {2});
    wmf.Record("Polygon", {4, 500, 100, 950, 150, 900, 700, 550, 650});
    wmf.Record("SelectObject", {1});
    wmf.Record("Polygon", {3, 100, 500, 400, 700, 50, 700});
    return wmf.Finish();
}

std::vector<uint8_t> Arcs(bool yUp) {
    WmfBuilder wmf = Drawing(yUp);
    wmf.Record("CreatePenIndirect", {0, 6, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0xFF00, 0x0000, 0}).Record("SelectObject", {1});
    wmf.Record("Arc", {100, 500, 200, 600, 300, 600, 100, 400});
    wmf.Record("Pie", {100, 800, 200, 900, 300, 900, 100, 700});
    wmf.Record("Chord", {500, 100, 500, 300, 700, 300, 400, 100});
    wmf.Record("Ellipse", {700, 950, 450, 600});
    return wmf.Finish();
}

std::vector<uint8_t> Texts() {
    WmfBuilder wmf = Drawing(false);
    wmf.Record("CreateFontIndirect", {-80, 0, 0, 0, 700, 0, 0, 0, 0x2000, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'});
    wmf.Record("SelectObject", {0});
    wmf.Record("SetTextColor", {0x0000, 0});
    wmf.Record("TextOut", {6, 'K' | ('V' << 8), 'R' | ('O' << 8), 'M' | ('T' << 8), 100, 100});
    wmf.Record("TextOut", {4, 'M' | ('E' << 8), 'T' | ('!' << 8), 400, 300});
    return wmf.Finish();
}

struct Source {
    std::string name;
    std::string path;
    double least;  // the least similarity of the two renderings
};

TEST(MetPeer, LibreOfficeDrawsEachDocumentAsItDrawsItsSource) {
    FilterLibrary met("KVROMET");
    ASSERT_TRUE(met.loaded());
    ScratchDir dir;
    std::vector<Source> sources;
    auto built = [&](const std::string& name, const std::vector<uint8_t>& bytes, double least) {
        const std::string path = dir.File(name + ".wmf");
        WriteFileBytes(path, bytes);
        sources.push_back({name, path, least});
    };
    // LibreOffice draws a GOCA line width as a multiple of its thinnest
    // line, so the drawings of wide pens agree least.
    built("lines", Lines(), 0.5);
    built("fills", Fills(), 0.9);
    built("arcs_down", Arcs(false), 0.85);
    built("arcs_up", Arcs(true), 0.85);
    built("texts", Texts(), 0.65);
    built("curves", CurvedShapesMetafile(), 0.8);
    const std::string root = SourceDir();
    for (const char* real : {"/exportmodel/tests/testdata/libreoffice_shapes.wmf", "/exportmodel/tests/testdata/inkscape_shapes.wmf",
                             "/exportmodel/tests/testdata/libreoffice_image.wmf", "/exportmodel/tests/testdata/inkscape_image.wmf",
                             "/filters/dxf_export/tests/testdata/libreoffice_figures.wmf",
                             "/shapes2/tests/testdata/libreoffice_polypolygon_text.wmf"}) {
        const std::filesystem::path path = root + real;
        sources.push_back({path.stem().string(), path.string(), 0.5});
    }

    std::vector<std::string> wmfFiles, metFiles;
    for (const Source& source : sources) {
        wmfFiles.push_back(source.path);
        metFiles.push_back(dir.File(source.name + ".met"));
        ASSERT_EQ(met.Convert(source.path, metFiles.back()), STATUS_OK) << source.name;
        const MetWalk walk = WalkMet(metFiles.back());
        ASSERT_TRUE(walk.ok) << source.name << ": " << walk.error;
    }
    const std::vector<std::string> metPictures = Renderings(metFiles, dir.File("met-png"));
    const std::vector<std::string> wmfPictures = Renderings(wmfFiles, dir.File("wmf-png"));
    ASSERT_EQ(metPictures.size(), metFiles.size()) << "LibreOffice did not open every document";
    ASSERT_EQ(wmfPictures.size(), wmfFiles.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < sources.size(); ++i) {
        EXPECT_GT(InkOf(metPictures[i]), 100) << sources[i].name << ": a blank page";
        pairs.emplace_back(metPictures[i], wmfPictures[i]);
    }
    const std::vector<double> similarities = RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::cout << sources[i].name << " " << similarities[i] << "\n";  // the figures, for the record
        EXPECT_GE(similarities[i], sources[i].least) << sources[i].name;
    }
}

}  // namespace
}  // namespace kvr::met_export::testing
