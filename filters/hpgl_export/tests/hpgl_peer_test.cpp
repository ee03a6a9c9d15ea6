// hp2xx plots what the export writes, with no command ignored and no
// unexpected event, and draws it like LibreOffice draws the metafile it came
// from. The set-up's page feed leaves the first page empty: the drawing is
// page 2.
#include <gtest/gtest.h>

#include <iostream>

#include "hpgl_test_support.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"

namespace kvr::testing {
namespace {

constexpr int DRAWING_PAGE = 2;

// hp2xx's plot of a metafile, cropped to its ink; the test fails when hp2xx
// ignores a command or meets an unexpected event.
std::string Hp2xxPlotOf(const std::vector<uint8_t>& metafile, const ScratchDir& dir, const std::string& name) {
    PlotResult r = PlotOfMetafile(metafile);
    EXPECT_EQ(r.status, STATUS_OK) << name;
    const std::string plot = dir.File(name + ".hpgl");
    WriteFileText(plot, r.plot);
    const PeerCheck check = Hp2xxRender(plot, dir.File(name + "_hp2xx.png"), DRAWING_PAGE);
    EXPECT_TRUE(check.accepted()) << name << ": " << check.messages;
    return check.accepted() ? check.output : std::string();
}

// A drawing for hp2xx to plot and LibreOffice to render from its metafile,
// and how alike the two must be at least.
struct Comparison {
    std::string name;
    std::vector<uint8_t> metafile;
    double least;
};

// Each metafile's plot by hp2xx (no command ignored) against LibreOffice's
// rendering of the metafile.
void ExpectHp2xxDrawsLikeLibreOffice(const std::vector<Comparison>& cases) {
    ScratchDir dir;
    std::vector<std::string> metafiles;
    std::vector<std::string> plots;
    for (const Comparison& c : cases) {
        const std::string name = "drawing" + std::to_string(plots.size());
        metafiles.push_back(dir.File(name + ".wmf"));
        WriteFileBytes(metafiles.back(), c.metafile);
        plots.push_back(Hp2xxPlotOf(c.metafile, dir, name));
        ASSERT_FALSE(plots.back().empty()) << c.name;
    }
    const std::vector<std::string> renderings = Renderings(metafiles, dir.File("libreoffice"));
    ASSERT_EQ(renderings.size(), metafiles.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < plots.size(); ++i) pairs.emplace_back(renderings[i], plots[i]);
    const std::vector<double> similarities = RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t i = 0; i < similarities.size(); ++i) {
        std::cout << cases[i].name << ": similarity " << similarities[i] << "\n";
        EXPECT_GE(similarities[i], cases[i].least) << cases[i].name;
    }
}

// Metafiles written by real programs: hp2xx reads every plot with no command
// ignored, and draws it as LibreOffice draws the metafile, the right way up.
TEST(HpglPeer, Hp2xxPlotsWhatRealMetafilesBecome) {
    struct Case {
        const char* path;
        double least;
    } cases[] = {
        {"exportmodel/tests/testdata/inkscape_shapes.wmf", 0.85},
        // bitmaps are left out of plots
        {"exportmodel/tests/testdata/inkscape_image.wmf", 0.2},
        {"exportmodel/tests/testdata/libreoffice_image.wmf", 0.05},
        // (its white field under the image is paper: hp2xx drew it black
        // while white fills were plotted)
        {"shapes2/tests/testdata/libreoffice_texts_image.wmf", 0.1},
        // LibreOffice writes its lines as thin filled polygons, and hp2xx
        // leaves several of this plot's fills empty
        {"exportmodel/tests/testdata/libreoffice_shapes.wmf", 0.3},
        // the square with a hole is one seamed fill without a pen, which
        // hp2xx does not fill
        {"shapes2/tests/testdata/libreoffice_polypolygon_text.wmf", 0.65},
    };
    std::vector<Comparison> comparisons;
    for (const Case& c : cases) comparisons.push_back({c.path, ReadFileBytes(SourceDir() + "/" + c.path), c.least});
    ExpectHp2xxDrawsLikeLibreOffice(comparisons);
}

TEST(HpglPeer, Hp2xxPlotsEveryShapeKindAndLabel) {
    ShapeListBuilder b;
    b.Polygon({{0, 0}, {100, 0}, {100, 100}}).Pen(0, 1).Fill(FILL_SOLID, 0x0000FF);
    b.Rectangle(10, 20, 110, 70).Pen(0, 2).Fill(FILL_HATCHED | 1, 0);
    b.Rectangle(200, 20, 300, 70).Pen(0x00FF00, 1).Fill(FILL_SOLID, 0x00FF00);
    b.Ellipse(300, 300, 500, 400).Pen(0xFF0000, 1).Fill(FILL_HOLLOW, 0);
    b.Arc({0, 200, 100, 300}, {100, 250}, {50, 200}).Pen(0, 1);
    b.Pie({100, 200, 200, 300}, {200, 250}, {150, 200}).Pen(0, 1).Fill(FILL_SOLID, 0xFF00FF);
    b.Chord({200, 200, 300, 300}, {300, 250}, {150, 200}).Pen(0, 1).Fill(FILL_SOLID, 0x00FFFF);
    b.Polyline({{0, 500}, {50, 520}, {100, 500}, {150, 520}, {200, 500}, {250, 520}, {300, 500}}).Pen(0, 1, PEN_DASH);
    b.Line(0, 0, 720, 570).Pen(0, 1, PEN_DOT);
    b.Label("Plot", 400, 100).Box(400, 100, 520, 130);
    b.Label("Turned", 400, 200).Box(400, 200, 520, 230).Rotation(450);
    b.Last().penStyle = 0x02;
    ScratchDir dir;
    const std::string plot = dir.File("shapes.hpgl");
    WriteFileText(plot, PlotOfList(b.Build()));
    const PeerCheck check = Hp2xxRender(plot, dir.File("shapes.png"), DRAWING_PAGE);
    EXPECT_TRUE(check.accepted()) << check.messages;
}

// A LOGFONT of the height (negative: a character height) and escapement
// (tenths of a degree), face Arial.
std::vector<uint8_t> ArialOfHeight(int16_t height, int16_t escapement = 0) {
    std::vector<uint8_t> font(18, 0);
    font[0] = static_cast<uint8_t>(height & 0xFF);
    font[1] = static_cast<uint8_t>((height >> 8) & 0xFF);
    font[4] = static_cast<uint8_t>(escapement & 0xFF);
    font[5] = static_cast<uint8_t>((escapement >> 8) & 0xFF);
    font.insert(font.end(), {'A', 'r', 'i', 'a', 'l', 0});
    return font;
}

// A drawing of one shape family in a window of 1000 x 800 growing down, or
// growing up, its pen penWidth wide.
std::vector<uint8_t> Family(const std::vector<TestRecord>& records, bool growingUp = false, uint16_t penWidth = 1) {
    WmfBuilder b;
    b.Record(META_SET_WINDOW_ORG, {growingUp ? 800 : 0, 0});
    b.Record(META_SET_WINDOW_EXT, {growingUp ? -800 : 800, 1000});
    b.Record(META_CREATE_PEN_INDIRECT, {0, penWidth, 0, 0, 0}).Record(META_SELECT_OBJECT, {0});
    b.Record(META_CREATE_BRUSH_INDIRECT, {1, 0, 0, 0}).Record(META_SELECT_OBJECT, {1});
    for (const TestRecord& r : records) b.Record(r.function, r.words);
    return b.Finish();
}

// Labels stand upright and read left to right whichever way the window's y
// grows: hp2xx's stroke "L" keeps its foot at the bottom and its stem at the
// left, or, turned 90 degrees counter-clockwise, its stem along the bottom
// and its foot up the right.
TEST(HpglPeer, LabelsStandUprightInBothWindowDirections) {
    ScratchDir dir;
    for (bool growingUp : {false, true}) {
        for (int16_t escapement : {0, 900, 300}) {
            const std::string name =
                std::string(growingUp ? "up" : "down") + "_" + std::to_string(escapement);
            const std::string png = Hp2xxPlotOf(
                Family({{META_CREATE_FONT_INDIRECT, Words(ArialOfHeight(-300, escapement))},
                        {META_SELECT_OBJECT, {2}},
                        {META_TEXT_OUT, {1, 'L', 400, 400}}},
                       growingUp),
                dir, name);
            if (png.empty() || escapement == 300) continue;  // turned 30 degrees: plotted without complaint
            // Fractions of the L's box: top right, bottom band, top left, right band.
            const std::vector<RegionColours> ink =
                ColoursIn(png, {{0.6, 0.0, 1.0, 0.3}, {0.3, 0.85, 1.0, 1.0}, {0.0, 0.0, 0.4, 0.3}, {0.85, 0.0, 1.0, 1.0}});
            ASSERT_EQ(ink.size(), 4u) << name;
            EXPECT_GT(ink[1].dark, 0.01) << name << ": no stroke along the bottom";
            if (escapement == 0) {
                EXPECT_LT(ink[0].dark, 0.003) << name << ": ink at the top right (upside down?)";
            } else {
                EXPECT_LT(ink[2].dark, 0.003) << name << ": ink at the top left";
                EXPECT_GT(ink[3].dark, 0.01) << name << ": no stroke up the right";
            }
        }
    }
}

// The metafile our WPG import makes of a WPG file.
std::vector<uint8_t> WpgImportOf(const std::string& path) {
    FilterLibrary wpg("KVRIWPV");
    ScratchDir dir;
    const std::string wmf = dir.File("wpg.wmf");
    EXPECT_EQ(wpg.Convert(SourceDir() + "/" + path, wmf), STATUS_OK) << path;
    return ReadFileBytes(wmf);
}

TEST(HpglPeer, Hp2xxDrawsEachShapeFamilyLikeLibreOfficeDrawsTheMetafile) {
    // An arc from the right end of its ellipse counter-clockwise to the top
    // (as the device shows a window growing down), and an ellipse.
    const std::vector<TestRecord> arcs = {{META_ARC, {100, 500, 400, 900, 700, 900, 100, 100}},
                                          {META_ELLIPSE, {700, 450, 450, 100}}};
    ExpectHp2xxDrawsLikeLibreOffice({
        {"lines",
         Family({{META_MOVE_TO, {100, 100}},
                 {META_LINE_TO, {700, 900}},
                 {META_POLYLINE, {4, 100, 700, 400, 300, 700, 700, 900, 100}}}),
         0.8},
        // hp2xx draws polygon mode's pen-down path without its closing edge.
        {"polygon edges",
         Family({{META_POLYGON, {3, 100, 100, 900, 100, 500, 700}},
                 {META_POLYGON, {4, 200, 500, 400, 500, 400, 750, 200, 750}}}),
         0.3},
        {"rectangles",
         Family({{META_RECTANGLE, {400, 500, 100, 100}}, {META_RECTANGLE, {750, 900, 450, 600}}}),
         0.8},
        {"arcs, window growing down", Family(arcs), 0.7},
        // hp2xx's stroke font against LibreOffice's Arial: where the words stand.
        {"labels",
         Family({{META_CREATE_FONT_INDIRECT, Words(ArialOfHeight(-60))},
                 {META_SELECT_OBJECT, {2}},
                 {META_TEXT_OUT, {8, 'K' | 'V' << 8, 'R' | ' ' << 8, 'P' | 'l' << 8, 'o' | 't' << 8, 100, 100}},
                 {META_TEXT_OUT, {4, 'H' | 'P' << 8, '-' | 'G' << 8, 500, 300}}}),
         0.3},
        // The plot shows the picture as the device does in either direction.
        {"arcs, window growing up", Family(arcs, true), 0.7},
        {"lines, window growing up",
         Family({{META_MOVE_TO, {100, 100}}, {META_LINE_TO, {700, 900}}, {META_POLYLINE, {3, 100, 700, 400, 300, 700, 700}}},
                true),
         0.8},
        // PW in millimetres on the paper: 40 units of 1000 across are 4 %.
        {"wide pens",
         Family({{META_MOVE_TO, {100, 100}}, {META_LINE_TO, {700, 900}}, {META_POLYLINE, {3, 100, 700, 400, 300, 700, 700}}},
                false, 40),
         0.8},
        // A picture whose window grows up, as the WPG import writes it.
        {"a WPG drawing by Dia through the WPG import", WpgImportOf("filters/wpg_import/tests/testdata/dia_shapes.wpg"),
         0.7},
    });
}

}  // namespace
}  // namespace kvr::testing
