// LibreOffice as the reader of what KVROMET writes: it opens every document
// the tests convert, draws something on its page, and draws it as it draws
// the source metafile, family by family (lines, fills, arcs in windows
// growing down and up, text, bitmaps) and for metafiles real programs wrote;
// the first lines of a drawing, black ones too, are drawn in their colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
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
    // Drawn at its own size, under an inch across, where the outlines'
    // width weighs more: 0.79 measured.
    built("curves", CurvedShapesMetafile(), 0.75);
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

// Colours in WMF order (red in the low byte), and the class of pixels each
// one is drawn in.
constexpr uint32_t kBlack = 0x000000, kRed = 0x0000FF, kBlue = 0xFF0000, kNearBlack = 0x010101;

enum class Ink { kDark, kRed, kBlue };

Ink InkClass(uint32_t color) {
    if (color == kRed) return Ink::kRed;
    if (color == kBlue) return Ink::kBlue;
    return Ink::kDark;
}

double ShareOf(const RegionColours& colours, Ink ink) {
    switch (ink) {
        case Ink::kRed: return colours.red;
        case Ink::kBlue: return colours.blue;
        case Ink::kDark: return colours.dark;
    }
    return 0;
}

// A drawing of 1000 x 1000 units with a green frame at its edges, drawn last,
// so that a rendering's drawing box is the frame's whatever the shapes before
// it do; Band() gives the part of a rendering around a height.
class FramedDrawing {
public:
    FramedDrawing() {
        wmf_.Placeable(0, 0, 1000, 1000, 1000).Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {1000, 1000});
    }
    FramedDrawing& Pen(uint32_t color, int width, int style = 0) {
        wmf_.Record("CreatePenIndirect", {style, width, 0, int(color & 0xFFFF), int(color >> 16)});
        return Select();
    }
    FramedDrawing& Brush(uint32_t color) {
        wmf_.Record("CreateBrushIndirect", {0, int(color & 0xFFFF), int(color >> 16), 0});
        return Select();
    }
    FramedDrawing& Line(int y) {
        wmf_.Record("Polyline", {2, 100, y, 900, y});
        return *this;
    }
    FramedDrawing& Box(int top, int bottom) {
        wmf_.Record("Rectangle", {bottom, 900, top, 100});
        return *this;
    }
    std::vector<uint8_t> Finish() {
        Pen(0x00FF00, 0);
        wmf_.Record("Polyline", {5, 20, 20, 980, 20, 980, 980, 20, 980, 20, 20});
        wmf_.ObjectCount(static_cast<uint16_t>(handles_));
        return wmf_.Finish();
    }
    static Region Band(int y) {
        const double at = (y - 20) / 960.0;
        return {0.2, at - 0.03, 0.8, at + 0.03};
    }

private:
    FramedDrawing& Select() {
        wmf_.Record("SelectObject", {handles_++});
        return *this;
    }
    WmfBuilder wmf_;
    int handles_ = 0;
};

// LibreOffice's renderings through KVROMET of a drawing for each case, made
// by draw(drawing, case), in the cases' order.
template <typename Case, typename Draw>
std::vector<std::string> RenderedThroughMet(const std::vector<Case>& cases, Draw draw, const ScratchDir& dir) {
    FilterLibrary met("KVROMET");
    EXPECT_TRUE(met.loaded());
    std::vector<std::string> metFiles;
    for (const Case& c : cases) {
        FramedDrawing drawing;
        draw(drawing, c);
        const std::string wmf = dir.File(c.name + ".wmf");
        WriteFileBytes(wmf, drawing.Finish());
        metFiles.push_back(dir.File(c.name + ".met"));
        EXPECT_EQ(met.Convert(wmf, metFiles.back()), STATUS_OK) << c.name;
    }
    std::vector<std::string> pictures = Renderings(metFiles, dir.File("png"));
    EXPECT_EQ(pictures.size(), metFiles.size()) << "LibreOffice did not open every document";
    return pictures;
}

// LibreOffice draws no line until its page's line colour has been set: the
// first lines of a drawing, black ones above all, are drawn all the same.
TEST(MetPeer, LibreOfficeDrawsEveryLineInItsColourFromTheFirstOn) {
    struct Stroke {
        uint32_t color;
        int width;
    };
    struct Case {
        std::string name;
        std::vector<Stroke> strokes;  // one line each, 200 units apart
    };
    const std::vector<Case> cases = {
        {"black", {{kBlack, 0}}},
        {"black_red", {{kBlack, 0}, {kRed, 0}}},
        {"blue_black", {{kBlue, 0}, {kBlack, 0}}},
        {"black_wide_black_red", {{kBlack, 0}, {kBlack, 30}, {kRed, 0}}},
        {"black_red_black", {{kBlack, 0}, {kRed, 0}, {kBlack, 0}}},
        {"near_black", {{kNearBlack, 0}}},
    };
    const auto lineHeight = [](size_t k) { return 150 + 200 * static_cast<int>(k); };
    ScratchDir dir;
    const std::vector<std::string> pictures = RenderedThroughMet(cases, [&](FramedDrawing& drawing, const Case& c) {
        for (size_t k = 0; k < c.strokes.size(); ++k) drawing.Pen(c.strokes[k].color, c.strokes[k].width).Line(lineHeight(k));
    }, dir);
    ASSERT_EQ(pictures.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<Region> bands;
        for (size_t k = 0; k < c.strokes.size(); ++k) bands.push_back(FramedDrawing::Band(lineHeight(k)));
        const std::vector<RegionColours> seen = ColoursIn(pictures[i], bands);
        ASSERT_EQ(seen.size(), bands.size()) << c.name;
        for (size_t k = 0; k < c.strokes.size(); ++k) {
            const Ink ink = InkClass(c.strokes[k].color);
            EXPECT_GT(ShareOf(seen[k], ink), 0.01) << c.name << ": line " << k << " is not drawn in its colour";
            for (Ink other : {Ink::kDark, Ink::kRed, Ink::kBlue}) {
                if (other != ink) {
                    EXPECT_LT(ShareOf(seen[k], other), 0.002) << c.name << ": line " << k;
                }
            }
        }
    }
}

// The outline of an area is a line as well: a black one round the first
// area is drawn, and a black fill is drawn with no line before it.
TEST(MetPeer, LibreOfficeDrawsTheBlackOutlineAndFillOfAFirstArea) {
    struct Case {
        std::string name;
        int penStyle;  // 5 for none
        uint32_t fill;
        uint32_t edge;  // the colour along the box's top edge
    };
    const std::vector<Case> cases = {
        {"black_outline_on_red", 0, kRed, kBlack},
        {"black_fill", 5, kBlack, kBlack},
        {"red_outline_on_black", 0, kBlack, kRed},
    };
    ScratchDir dir;
    const std::vector<std::string> pictures = RenderedThroughMet(cases, [](FramedDrawing& drawing, const Case& c) {
        drawing.Pen(c.penStyle == 0 ? c.edge : kBlack, 0, c.penStyle).Brush(c.fill).Box(300, 700);
    }, dir);
    ASSERT_EQ(pictures.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::vector<RegionColours> seen = ColoursIn(pictures[i], {FramedDrawing::Band(300), FramedDrawing::Band(500)});
        ASSERT_EQ(seen.size(), 2u) << c.name;
        EXPECT_GT(ShareOf(seen[0], InkClass(c.edge)), 0.01) << c.name << ": the top edge";
        EXPECT_GT(ShareOf(seen[1], InkClass(c.fill)), 0.9) << c.name << ": the fill";
    }
}

// LibreOffice sizes the document by its window's units: a drawing 2 x 1.5
// inches keeps that size at every resolution of its metafile.
TEST(MetPeer, LibreOfficeGivesTheDocumentItsSourcesSize) {
    FilterLibrary met("KVROMET");
    ASSERT_TRUE(met.loaded());
    ScratchDir dir;
    std::vector<std::string> metFiles;
    for (const InchesSource& c : kInchesSources) {
        const std::string name = "inches_" + std::to_string(c.unitsPerInch) + (c.placeable ? "" : "_plain");
        const std::string wmf = dir.File(name + ".wmf");
        WriteFileBytes(wmf, InchesMetafile(c.unitsPerInch, c.placeable));
        metFiles.push_back(dir.File(name + ".met"));
        ASSERT_EQ(met.Convert(wmf, metFiles.back()), STATUS_OK) << name;
    }
    const std::vector<PictureSize> sizes = LibreOfficePictureSizes(metFiles, dir.File("odg"));
    ASSERT_EQ(sizes.size(), metFiles.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        ASSERT_TRUE(sizes[i].check.accepted()) << metFiles[i] << ": " << sizes[i].check.messages;
        std::cout << metFiles[i] << ": " << sizes[i].width << " x " << sizes[i].height << " inches\n";
        EXPECT_NEAR(sizes[i].width, 2.0, 0.02) << metFiles[i];
        EXPECT_NEAR(sizes[i].height, 1.5, 0.015) << metFiles[i];
    }
}

// Red, green and blue bitmaps are drawn in their colours, by LibreOffice
// from the document and from what KVRIMET makes of it: the images of a
// drawing of images alone come back, where they were.
TEST(MetPeer, BitmapsKeepTheirColoursAndComeBackThroughTheImport) {
    FilterLibrary met("KVROMET");
    FilterLibrary import("KVRIMET");
    ASSERT_TRUE(met.loaded());
    ASSERT_TRUE(import.loaded());
    ScratchDir dir;
    const std::string wmf = dir.File("bitmaps.wmf");
    WriteFileBytes(wmf, ColourBitmapsMetafile());
    const std::string document = dir.File("bitmaps_met.met");
    ASSERT_EQ(met.Convert(wmf, document), STATUS_OK);
    const std::string back = dir.File("bitmaps_back.wmf");
    ASSERT_EQ(import.Convert(document, back), STATUS_OK);
    const std::vector<std::string> pictures = Renderings({wmf, document, back}, dir.File("png"));
    ASSERT_EQ(pictures.size(), 3u);
    // The three squares' middles, in fractions of the drawing.
    const std::vector<Region> squares = {{0.1, 0.3, 0.23, 0.7}, {0.43, 0.3, 0.56, 0.7}, {0.77, 0.3, 0.9, 0.7}};
    for (const std::string& picture : pictures) {
        const std::vector<RegionColours> seen = ColoursIn(picture, squares);
        ASSERT_EQ(seen.size(), 3u) << picture;
        EXPECT_GT(seen[0].red, 0.9) << picture;
        EXPECT_GT(seen[1].green, 0.9) << picture;
        EXPECT_GT(seen[2].blue, 0.9) << picture;
    }
    const std::vector<double> alike = RenderingSimilarities({{pictures[0], pictures[2]}});
    ASSERT_EQ(alike.size(), 1u);
    EXPECT_GT(alike[0], 0.9);
}

}  // namespace
}  // namespace kvr::met_export::testing
