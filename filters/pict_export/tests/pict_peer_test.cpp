// Metafiles written by real programs, built from records and made by the
// OS/2 metafile import, converted by the deliverable and drawn by
// LibreOffice next to their sources.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <regex>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pict_walker.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::PeerCheck;
using testing::PngSize;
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

using testing::WmfBuilder;

// ---- Scenes of what the frame and the pens must hold ------------------------

// A placeable drawing whose window is its box.
WmfBuilder Placed(int16_t width, int16_t height, uint16_t unitsPerInch, uint16_t objects) {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, width, height, unitsPerInch).ObjectCount(objects);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {height, width});
    return wmf;
}

void Line(WmfBuilder& wmf, int x0, int y0, int x1, int y1) {
    wmf.Record("MoveTo", {y0, x0}).Record("LineTo", {y1, x1});
}

// A plot of hairlines (cosmetic pens) over a 143 x 142 mm page at 1440 units
// per inch: a frame, a grid and whiskers.
std::vector<uint8_t> CosmeticPens() {
    WmfBuilder wmf = Placed(8100, 8050, 1440, 2);
    wmf.Record("CreatePenIndirect", {0, 0, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {1});  // hollow
    wmf.Record("Rectangle", {7500, 7600, 500, 500});
    for (int i = 1; i < 12; ++i) {
        Line(wmf, 500 + 590 * i, 500, 500 + 590 * i, 7500);
        Line(wmf, 500, 500 + 580 * i, 7600, 500 + 580 * i);
    }
    for (int i = 0; i < 40; ++i) {
        const int x = 700 + 170 * i, y = 4000 + static_cast<int>(2500 * std::sin(i * 0.3));
        Line(wmf, x, y - 300, x, y + 300);
        Line(wmf, x - 60, y - 300, x + 60, y - 300);
    }
    return wmf.Finish();
}

// Wide pens, some on the frame's right and bottom edges.
std::vector<uint8_t> WidePens() {
    WmfBuilder wmf = Placed(4000, 3000, 1440, 3);
    wmf.Record("CreatePenIndirect", {0, 120, 0, 0x00FF, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {1});
    wmf.Record("Rectangle", {2000, 2000, 400, 400});
    Line(wmf, 200, 2940, 3940, 2940);
    Line(wmf, 3940, 200, 3940, 2940);
    wmf.Record("CreatePenIndirect", {0, 300, 0, 0, 0xFF}).Record("SelectObject", {2});
    wmf.Record("Polyline", {4, 2400, 600, 3200, 1400, 2400, 2200, 3200, 2800});
    return wmf.Finish();
}

// Labels in a window scaled by scale over a 3000 x 2250 box at 1440 units
// per inch, with a box around each.
std::vector<uint8_t> Labels(double scale) {
    auto at = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 3000, 2250, 1440).ObjectCount(3);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {at(2250), at(3000)});
    wmf.Record("CreatePenIndirect", {0, 0, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {1});
    wmf.Record("CreateFontIndirect", {-at(360), 0, 0, 0, 400, 0, 0, 0, 0, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'});
    wmf.Record("SelectObject", {2});
    for (int row = 0; row < 4; ++row) {
        const int y = 240 + 480 * row;
        wmf.Record("TextOut", {6, 'L' | ('a' << 8), 'b' | ('e' << 8), 'l' | ('s' << 8), at(y), at(300)});
        wmf.Record("Rectangle", {at(y + 420), at(2700), at(y), at(240)});
    }
    return wmf.Finish();
}

// Escape records (comments) before a drawing that lies away from the origin.
std::vector<uint8_t> EscapesFirst() {
    WmfBuilder wmf;
    wmf.Placeable(5000, 5000, 8000, 7000, 1440).ObjectCount(2);
    for (int i = 0; i < 3; ++i) wmf.Record("Escape", {15, 6, 'K' | ('V' << 8), 'R' | (' ' << 8), i});
    wmf.Record("SetWindowOrg", {5000, 5000}).Record("SetWindowExt", {2000, 3000});
    wmf.Record("CreatePenIndirect", {0, 20, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0xFF00, 0, 0}).Record("SelectObject", {1});
    wmf.Record("Ellipse", {6800, 7800, 5200, 5200});
    wmf.Record("Rectangle", {6500, 7000, 5600, 5800});
    return wmf.Finish();
}

// A window of 1000 x 750 units, y up, stretched over a box ten times as
// large at 2540 units per inch.
std::vector<uint8_t> WindowScaledTenTimes() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 10400, 7800, 2540).ObjectCount(2);
    wmf.Record("SetWindowOrg", {750, 0}).Record("SetWindowExt", {-750, 1000});
    wmf.Record("CreatePenIndirect", {0, 5, 0, 0, 0x80}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0x00C0, 0, 0}).Record("SelectObject", {1});
    wmf.Record("Polygon", {5, 100, 100, 900, 100, 900, 400, 500, 700, 100, 400});
    Line(wmf, 50, 50, 950, 700);
    wmf.Record("Rectangle", {650, 850, 500, 650});
    return wmf.Finish();
}

// A 32-bit bitmap 89 pixels wide, framed.
std::vector<uint8_t> Bitmap32() {
    WmfBuilder wmf = Placed(2000, 1000, 1440, 2);
    wmf.Record("CreatePenIndirect", {0, 0, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {1});
    const std::vector<uint8_t> dib = testing::PackedDib(89, 30, 32, 0, 0x40);
    wmf.Record(META_STRETCH_DIB, testing::WithDib({0x0020, 0x00CC, 0, 30, 89, 0, 0, 800, 1780, 100, 110}, dib));
    wmf.Record("Rectangle", {950, 1950, 50, 50});
    return wmf.Finish();
}

// One polyline of 40,000 points, a hairline.
std::vector<uint8_t> LongPolyline() {
    WmfBuilder wmf = Placed(16000, 10000, 2540, 1);
    wmf.Record("CreatePenIndirect", {0, 0, 0, 0, 0}).Record("SelectObject", {0});
    std::vector<uint16_t> words{40000};
    for (int i = 0; i < 40000; ++i) {
        words.push_back(static_cast<uint16_t>(500 + i * 15000 / 40000));
        words.push_back(static_cast<uint16_t>(5000 + std::lround(4000 * std::sin(i * 0.002))));
    }
    wmf.Record(META_POLYLINE, words);
    return wmf.Finish();
}

// A metafile without a placeable header counts screen pixels: 96 per inch.
std::vector<uint8_t> ScreenUnits() {
    WmfBuilder wmf;
    wmf.ObjectCount(1).Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {400, 600});
    wmf.Record("CreatePenIndirect", {0, 2, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("Rectangle", {350, 550, 50, 50});
    Line(wmf, 50, 50, 550, 350);
    Line(wmf, 50, 350, 550, 50);
    return wmf.Finish();
}

struct Scene {
    const char* name;
    std::vector<uint8_t> bytes;
    double widthInches, heightInches;
    // The least of LibreOffice's shape and tone similarities, a little below
    // what was measured. Below 0.85: hairlines a pixel apart share almost no
    // pixels of the masks, and LibreOffice draws a metafile whose window is
    // not its placeable box at the window's size, a few pixels high for the
    // labels at a tenth, so that its text is blurred.
    double least;
};

std::vector<Scene> Scenes() {
    return {
        {"cosmetic_pens", CosmeticPens(), 8100 / 1440.0, 8050 / 1440.0, 0.47},
        {"wide_pens", WidePens(), 4000 / 1440.0, 3000 / 1440.0, 0.85},
        {"labels_tenth", Labels(0.1), 3000 / 1440.0, 2250 / 1440.0, 0.60},
        {"labels_tenfold", Labels(10), 3000 / 1440.0, 2250 / 1440.0, 0.54},
        {"escapes_first", EscapesFirst(), 3000 / 1440.0, 2000 / 1440.0, 0.85},
        {"window_scaled_ten", WindowScaledTenTimes(), 10400 / 2540.0, 7800 / 2540.0, 0.85},
        {"bitmap_32", Bitmap32(), 2000 / 1440.0, 1000 / 1440.0, 0.85},
        {"polyline_40000", LongPolyline(), 16000 / 2540.0, 10000 / 2540.0, 0.83},
        {"screen_units", ScreenUnits(), 600 / 96.0, 400 / 96.0, 0.85},
    };
}

// LibreOffice's size of a picture it inserted, in inches, from the frame
// of the ODG it wrote.
std::pair<double, double> OdgFrameInches(const std::string& odg) {
    const testing::CommandResult xml = testing::RunCommand(
        "/usr/bin/python3 -c \"import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())\" " +
        testing::ShellQuote(odg));
    std::smatch m;
    if (!std::regex_search(xml.output, m, std::regex(R"(svg:width="([0-9.]+)cm" svg:height="([0-9.]+)cm")"))) return {0, 0};
    return {std::stod(m[1]) / 2.54, std::stod(m[2]) / 2.54};
}

TEST(PictPeer, ScenesKeepTheirSizeAndLookInLibreOfficeAndScribus) {
    FilterLibrary pict("KVROPICT");
    ASSERT_TRUE(pict.loaded()) << "cannot load " << FilterLibrary::Path("KVROPICT");
    ScratchDir dir;
    const std::vector<Scene> scenes = Scenes();
    std::vector<std::string> sources, pictures;
    std::filesystem::create_directories(dir.File("pct"));
    for (const Scene& s : scenes) {
        sources.push_back(dir.File(std::string(s.name) + ".wmf"));
        testing::WriteFileBytes(sources.back(), s.bytes);
        pictures.push_back(dir.File(std::string("pct/") + s.name + ".pct"));
        ASSERT_EQ(pict.Convert(sources.back(), pictures.back()), STATUS_OK) << s.name;
        const testing::PictWalk walk = testing::WalkPict(testing::ReadFileBytes(pictures.back()));
        ASSERT_TRUE(walk.ok) << s.name << ": " << walk.error;
        // The frame itself, in 72-dpi points, is the metafile's size.
        EXPECT_NEAR(walk.frame[3] - walk.frame[1], s.widthInches * 72, s.widthInches * 72 * 0.01 + 0.5) << s.name;
        EXPECT_NEAR(walk.frame[2] - walk.frame[0], s.heightInches * 72, s.heightInches * 72 * 0.01 + 0.5) << s.name;
    }
    // LibreOffice inserts each picture at its size; Scribus makes a page of it.
    const std::vector<PeerCheck> odgs = testing::LibreOfficeConvert(pictures, dir.File("odg"), "odg");
    const std::vector<PeerCheck> sourcePictures = testing::LibreOfficeRender(sources, dir.File("sources"));
    const std::vector<PeerCheck> pictPictures = testing::LibreOfficeRender(pictures, dir.File("pictures"));
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::pair<std::string, std::string>> scribusPairs;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const Scene& s = scenes[i];
        ASSERT_TRUE(odgs[i].accepted()) << s.name << ": " << odgs[i].messages;
        const auto [w, h] = OdgFrameInches(odgs[i].output);
        EXPECT_NEAR(w, s.widthInches, s.widthInches * 0.01) << s.name << " in LibreOffice";
        EXPECT_NEAR(h, s.heightInches, s.heightInches * 0.01) << s.name << " in LibreOffice";
        const std::string scribusPng = dir.File(std::string(s.name) + ".scribus.png");
        const PeerCheck scribus = testing::ScribusRender(pictures[i], scribusPng);
        ASSERT_TRUE(scribus.accepted()) << s.name << ": " << scribus.messages;
        const auto [pw, ph] = PngSize(scribusPng);  // at 72 dots per inch
        EXPECT_NEAR(pw, s.widthInches * 72, s.widthInches * 72 * 0.01 + 1) << s.name << " in Scribus";
        EXPECT_NEAR(ph, s.heightInches * 72, s.heightInches * 72 * 0.01 + 1) << s.name << " in Scribus";
        for (const PeerCheck& picture : {sourcePictures[i], pictPictures[i]})
            ASSERT_TRUE(picture.accepted()) << s.name << " " << picture.verdict << ": " << picture.messages;
        pairs.emplace_back(sourcePictures[i].output, pictPictures[i].output);
        scribusPairs.emplace_back(sourcePictures[i].output, scribusPng);
    }
    // Compared, as LibreOffice's renderings are, cropped to their drawings.
    std::vector<std::string> crop{"crop"};
    for (const auto& pair : scribusPairs) crop.push_back(pair.second);
    ASSERT_TRUE(testing::PictureTool(crop).accepted());
    const std::vector<double> shapes = testing::RenderingSimilarities(pairs);
    const std::vector<double> tones = testing::RenderingToneSimilarities(pairs);
    const std::vector<double> scribusShapes = testing::RenderingSimilarities(scribusPairs);
    const std::vector<double> scribusTones = testing::RenderingToneSimilarities(scribusPairs);
    ASSERT_EQ(shapes.size(), pairs.size());
    ASSERT_EQ(tones.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::cout << scenes[i].name << ": LibreOffice shape " << shapes[i] << ", tone " << tones[i]
                  << "; Scribus shape " << scribusShapes[i] << ", tone " << scribusTones[i] << "\n";
        EXPECT_GE(std::min(shapes[i], tones[i]), scenes[i].least) << scenes[i].name;
    }
}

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
    std::vector<testing::AlikeCheck> checks;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::string name = std::filesystem::path(sources[i]).filename().string();
        checks.push_back({pairs[i], std::string(drawings[i].family) + " " + name, drawings[i].least});
    }
    testing::ExpectRenderingsAlike(checks);
}

}  // namespace
}  // namespace kvr
