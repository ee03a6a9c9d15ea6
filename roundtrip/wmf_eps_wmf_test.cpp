// Line art through the EPS export and back through the EPS import: each
// round trip renders in LibreOffice like its source, shape family by shape
// family, in the same colours; a DOS EPS file gives back the TIFF preview it
// was written with, and its PostScript section still converts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string_view>

#include "dos_eps_fixture.h"
#include "eps_test_support.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "ps_test_support.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::PeerCheck;
using testing::ScratchDir;
using testing::WmfBuilder;

std::string Fixture(const std::string& folder, const std::string& name) {
    return testing::SourceDir() + "/" + folder + "/tests/testdata/" + name;
}

// Two squares with square holes in the winding fill mode, each hole's ring
// running against its square: a red pen 12 wide and a blue brush.
std::vector<uint8_t> WindingHolesMetafile() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 1000, 500, 1440).ObjectCount(2);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {500, 1000});
    wmf.Record("CreatePenIndirect", {0, 12, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0x0000, 0x00FF, 0}).Record("SelectObject", {1});
    wmf.Record("SetPolyFillMode", {2});
    wmf.Record("PolyPolygon", {2, 4, 4, 50, 50, 450, 50, 450, 450, 50, 450, 150, 150, 150, 350, 350, 350, 350, 150});
    wmf.Record("PolyPolygon", {2, 4, 4, 550, 50, 950, 50, 950, 450, 550, 450, 650, 150, 650, 350, 850, 350, 850, 150});
    return wmf.Finish();
}

// Rounded rectangles and ellipses in a window whose y axis grows up: a red
// pen 6 wide and a blue brush, then a hollow brush.
std::vector<uint8_t> RoundedShapesMetafile() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 1000, 750, 1440).ObjectCount(3);
    wmf.Record("SetWindowOrg", {750, 0}).Record("SetWindowExt", {-750, 1000});
    wmf.Record("CreatePenIndirect", {0, 6, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0x0000, 0x00FF, 0}).Record("SelectObject", {1});
    // RoundRect: corner height, width, then bottom, right, top, left.
    wmf.Record("RoundRect", {150, 200, 400, 450, 700, 50});
    wmf.Record("Ellipse", {400, 950, 700, 550});
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {2});
    wmf.Record("RoundRect", {100, 100, 50, 950, 300, 550});
    wmf.Record("Ellipse", {350, 400, 50, 100});
    return wmf.Finish();
}

// Rectangles and polygons filled in the primaries, greys and black, with
// pens of other colours.
std::vector<uint8_t> ColoursMetafile() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 1200, 600, 1440).ObjectCount(2);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {600, 1200});
    struct Fill {
        int red, green, blue;
    };
    const Fill fills[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}, {64, 64, 64}, {192, 192, 192}};
    for (int i = 0; i < 6; ++i) {
        const Fill& f = fills[i];
        const Fill& pen = fills[(i + 2) % 6];
        // Each object replaces the last one in its slot.
        wmf.Record("CreatePenIndirect", {0, 5, 0, pen.red | (pen.green << 8), pen.blue}).Record("SelectObject", {0});
        wmf.Record("CreateBrushIndirect", {0, f.red | (f.green << 8), f.blue, 0}).Record("SelectObject", {1});
        const int left = 50 + 190 * i;
        if (i % 2 == 0) {
            wmf.Record("Rectangle", {550, left + 150, 50, left});
        } else {
            wmf.Record("Polygon", {3, left, 550, left + 75, 50, left + 150, 550});
        }
        wmf.Record("DeleteObject", {0}).Record("DeleteObject", {1});
    }
    return wmf.Finish();
}

// Béziers reach the writer from shape lists only (no metafile record holds
// one): the file is written from the list and rendered by Ghostscript.
std::unique_ptr<shapes2::ShapeObject> BezierList() {
    return testing::ShapeListBuilder()
        .Bezier({{25, 25}, {100, 475}, {300, 475}, {475, 25}, {475, 250}, {250, 250}, {150, 300}})
        .Pen(0xFF0000, 15)
        .Bezier({{100, 100}, {100, 300}, {300, 300}, {300, 100}}, true)
        .Pen(0, 5)
        .Fill(FILL_SOLID, 0x00FF00)
        .Build();
}
// Its frame, drawn at 500 points.
constexpr FrameBox kBezierFrame = {0, 0, 500, 500};

// The procedure set's first line, which stores its dictionary in userdict
// with `put`.
constexpr std::string_view kDictionaryByPut = "userdict /ZorvaneDict 40 dict dup begin put";

struct Scene {
    const char* family;
    std::string source;  // a metafile, or the EPS file of a shape list
    bool written;        // the source is the writer's EPS file
    // The least of the shape and tone similarities, a little below what was
    // measured.
    double least;
};

// The share of red, green, blue and dark pixels over the whole drawing.
std::array<double, 4> Shares(const std::string& png) {
    const std::vector<testing::RegionColours> colours = testing::ColoursIn(png, {{0, 0, 1, 1}});
    if (colours.size() != 1) return {-1, -1, -1, -1};
    return {colours[0].red, colours[0].green, colours[0].blue, colours[0].dark};
}

class WmfEpsWmf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(epsExport_.loaded()) << "cannot load " << FilterLibrary::Path("KVROEPS");
        ASSERT_TRUE(epsImport_.loaded()) << "cannot load " << FilterLibrary::Path("KVRIEPS");
    }
    std::string Built(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_.File(name);
        testing::WriteFileBytes(path, bytes);
        return path;
    }
    FilterLibrary epsExport_{"KVROEPS"};
    FilterLibrary epsImport_{"KVRIEPS"};
    ScratchDir dir_;
};

TEST_F(WmfEpsWmf, TheExportsFileRunsToItsEndInTheInterpreter) {
    const std::string eps = dir_.File("OUT.EPS");
    ASSERT_EQ(epsExport_.Convert(Built("example.wmf", testing::GreyRectangleMetafile()), eps), STATUS_OK);
    const std::string text = testing::ReadFileText(eps);
    ASSERT_NE(text.find(kDictionaryByPut), std::string::npos);
    // Every operator and name of the prolog, the setup and the drawing is
    // carried: the run ends at the file's end with nothing left.
    const ps::testing::Interpreted run = ps::testing::InterpretBytes(testing::ReadFileBytes(eps));
    EXPECT_EQ(run.status, 0) << "stopped at " << run.undefinedName << " after " << run.offset << " bytes";
    EXPECT_TRUE(run.undefinedName.empty()) << run.undefinedName;
    EXPECT_TRUE(run.stack.empty()) << run.stack.size() << " operands left";
    EXPECT_EQ(run.namesRunning, 0u);
}

TEST_F(WmfEpsWmf, LineArtRendersLikeItsSourceInItsColours) {
    const eps_export::WrittenEps beziers = eps_export::WriteEps(BezierList(), kBezierFrame);
    ASSERT_EQ(beziers.status, STATUS_OK);
    const Scene scenes[] = {
        {"lines", Fixture("exportmodel", "inkscape_shapes.wmf"), false, 0.85},
        {"polygons", Fixture("filters/dxf_export", "inkscape_figures.wmf"), false, 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_greys.wmf"), false, 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_concave.wmf"), false, 0.85},
        {"holes, alternate", Built("holes.wmf", testing::SquareWithHoleMetafile()), false, 0.85},
        {"holes, winding", Built("winding.wmf", WindingHolesMetafile()), false, 0.85},
        {"arcs, window down", Built("arcs_down.wmf", testing::ArcsMetafile(false)), false, 0.85},
        {"arcs, window up", Built("arcs_up.wmf", testing::ArcsMetafile(true)), false, 0.85},
        {"rounded rectangles", Built("rounded.wmf", RoundedShapesMetafile()), false, 0.85},
        {"greys and colours", Built("colours.wmf", ColoursMetafile()), false, 0.85},
        // Ghostscript draws the source, LibreOffice the round trip.
        {"Béziers", Built("beziers.eps", {beziers.text.begin(), beziers.text.end()}), true, 0.70},
    };
    std::filesystem::create_directories(dir_.File("eps"));
    std::filesystem::create_directories(dir_.File("back"));
    std::vector<std::string> metafileSources, roundTrips;
    for (const Scene& s : scenes) {
        const std::string stem = std::filesystem::path(s.source).stem().string();
        std::string eps = s.source;
        if (!s.written) {
            eps = dir_.File("eps/" + stem + ".eps");
            ASSERT_EQ(epsExport_.Convert(s.source, eps), STATUS_OK) << s.source;
            metafileSources.push_back(s.source);
        }
                const std::string back = dir_.File("back/" + stem + ".wmf");
        if (epsImport_.Convert(eps, back) != STATUS_OK) {
            const ps::testing::Interpreted run = ps::testing::InterpretBytes(testing::ReadFileBytes(eps));
            ADD_FAILURE() << eps << " stops with " << run.status << " at " << run.undefinedName << " after "
                          << run.offset << " bytes";
            return;
        }
        roundTrips.push_back(back);
    }
    const std::vector<std::string> sourcePictures = testing::Renderings(metafileSources, dir_.File("sources"));
    const std::vector<std::string> backPictures = testing::Renderings(roundTrips, dir_.File("back_png"));
    ASSERT_EQ(sourcePictures.size(), metafileSources.size());
    ASSERT_EQ(backPictures.size(), roundTrips.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t nextSource = 0;
    for (size_t i = 0; i < std::size(scenes); ++i) {
        if (!scenes[i].written) {
            pairs.emplace_back(sourcePictures[nextSource++], backPictures[i]);
            continue;
        }
        const std::string png = dir_.File("eps/" + std::filesystem::path(scenes[i].source).stem().string() + ".png");
        const PeerCheck render = testing::GhostscriptRender(scenes[i].source, png);
        ASSERT_TRUE(render.accepted()) << scenes[i].source << " " << render.verdict << ": " << render.messages;
        pairs.emplace_back(render.output, backPictures[i]);
    }
    const std::vector<double> shapes = testing::RenderingSimilarities(pairs);
    const std::vector<double> tones = testing::RenderingToneSimilarities(pairs);
    ASSERT_EQ(shapes.size(), pairs.size());
    ASSERT_EQ(tones.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Scene& s = scenes[i];
        const std::string name = std::filesystem::path(s.source).filename().string();
        const std::array<double, 4> before = Shares(pairs[i].first), after = Shares(pairs[i].second);
        double colourGap = 0;
        for (size_t c = 0; c < before.size(); ++c) colourGap = std::max(colourGap, std::fabs(before[c] - after[c]));
        std::cout << s.family << " " << name << ": round trip shape " << shapes[i] << ", tone " << tones[i]
                  << ", largest colour share gap " << colourGap << "\n";
        EXPECT_GE(std::min(shapes[i], tones[i]), s.least) << name;
        // Red, green, blue and dark each cover as much of the drawing, within
        // what the two renderings' sizes make of the pens' widths (up to 0.05
        // measured).
        EXPECT_LE(colourGap, 0.07) << name << ": red, green, blue, dark " << before[0] << " " << before[1] << " "
                                   << before[2] << " " << before[3] << " before, " << after[0] << " " << after[1]
                                   << " " << after[2] << " " << after[3] << " after";
    }
}

TEST_F(WmfEpsWmf, DosEpsGivesBackItsPreviewAndItsDrawing) {
    eps_export::DosEpsFiles files;
    ASSERT_NO_FATAL_FAILURE(eps_export::WriteDosEpsWithGhostscriptPreview(
        epsExport_, Fixture("filters/dxf_export", "libreoffice_greys.wmf"), dir_, files));
    const std::string &plain = files.plain, &tiff = files.tiff, &dos = files.dos;

    FilterOptions extracted{};
    extracted.flags = OPT_PREVIEW;
    const std::string preview = dir_.File("extracted.tif");
    ASSERT_EQ(epsImport_.Convert(dos, preview, &extracted), STATUS_OK);
    EXPECT_EQ(std::string(extracted.resultFormat, strnlen(extracted.resultFormat, 4)), "TIF");
    EXPECT_EQ(testing::ReadFileBytes(preview), testing::ReadFileBytes(tiff));

    // Without the flag the section is read as the plain file is.
    const std::string fromDos = dir_.File("dos.wmf"), fromPlain = dir_.File("plain.wmf");
    ASSERT_EQ(epsImport_.Convert(dos, fromDos),
              STATUS_OK);
    ASSERT_EQ(epsImport_.Convert(plain, fromPlain),
              STATUS_OK);
    EXPECT_EQ(testing::ReadFileBytes(fromDos), testing::ReadFileBytes(fromPlain));
}

}  // namespace
}  // namespace kvr
