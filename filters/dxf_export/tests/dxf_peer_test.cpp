// Metafiles written by real programs and built from records, converted by
// the deliverable and read back by ezdxf and LibreOffice Draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "dxf_peer_support.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::ConvertAndRead;
using testing::DxfBox;
using testing::DxfSummary;
using testing::ExpectLibreOfficeDrawsEach;
using testing::FilterLibrary;
using testing::LibreOfficeRender;
using testing::PeerCheck;
using testing::ScratchDir;

std::string ExportFixture(const std::string& name) {
    return testing::SourceDir() + "/exportmodel/tests/testdata/" + name;
}
std::string OwnFixture(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + name; }

class DxfPeerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dxf_.loaded()) << "cannot load " << FilterLibrary::Path("KVRODXF"); }
    // Writes a metafile built from records to input and converts it.
    DxfSummary ConvertBuilt(const std::vector<uint8_t>& metafile, const std::string& input, const std::string& output) {
        testing::WriteFileBytes(input, metafile);
        return ConvertAndRead(dxf_, input, output);
    }
    FilterLibrary dxf_{"KVRODXF"};
    ScratchDir dir_;
};

TEST_F(DxfPeerTest, RealProgramMetafilesGiveAuditedDrawings) {
    struct Case {
        std::string input;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {ExportFixture("libreoffice_shapes.wmf"), {"Hello KVR"}},
        {ExportFixture("inkscape_shapes.wmf"), {}},  // Inkscape writes texts as outlines
        {ExportFixture("libreoffice_image.wmf"), {}},
        {ExportFixture("inkscape_image.wmf"), {}},
        {OwnFixture("libreoffice_figures.wmf"), {"Serif", "Plain"}},
        {OwnFixture("inkscape_figures.wmf"), {}},
        {OwnFixture("libreoffice_greys.wmf"), {}},
        {OwnFixture("libreoffice_concave.wmf"), {}},
        {OwnFixture("libreoffice_texts.wmf"), {"Left start", "Centred", "Right end", "Serif grey"}},
    };
    std::vector<std::string> outputs;
    for (const Case& c : cases) {
        if (!std::filesystem::exists(c.input)) {
            ADD_FAILURE() << "fixture missing: " << c.input;
            continue;
        }
        const std::string output = dir_.File(std::filesystem::path(c.input).stem().string() + ".dxf");
        const DxfSummary s = ConvertAndRead(dxf_, c.input, output);
        EXPECT_GT(s.Count("POLYLINE") + s.Count("SOLID"), 0) << c.input;
        if (!c.texts.empty()) {
            EXPECT_EQ(s.texts, c.texts) << c.input;
        }
        outputs.push_back(output);
    }
    ExpectLibreOfficeDrawsEach(outputs, dir_.File("render"));
}

TEST_F(DxfPeerTest, LibreOfficeDrawsTheDxfLikeTheSourceMetafile) {
    // The least similarity of each drawing, a little below what was
    // measured; greys, concave fills and aligned texts were the faults.
    // The image fixtures are left out: DXF R12 holds no bitmaps.
    struct Case {
        std::string input;
        double least;
    };
    const Case cases[] = {
        {ExportFixture("libreoffice_shapes.wmf"), 0.83}, {ExportFixture("inkscape_shapes.wmf"), 0.80},
        {OwnFixture("libreoffice_figures.wmf"), 0.89},   {OwnFixture("inkscape_figures.wmf"), 0.90},
        {OwnFixture("libreoffice_greys.wmf"), 0.88},     {OwnFixture("libreoffice_concave.wmf"), 0.89},
        {OwnFixture("libreoffice_texts.wmf"), 0.60},
    };
    std::vector<std::string> sources, drawings;
    for (const Case& c : cases) {
        sources.push_back(c.input);
        drawings.push_back(dir_.File(std::filesystem::path(c.input).stem().string() + ".dxf"));
        ConvertAndRead(dxf_, c.input, drawings.back());
    }
    // A source and its drawing share a stem: each side has a folder.
    const std::vector<PeerCheck> sourcePictures = LibreOfficeRender(sources, dir_.File("sources"));
    const std::vector<PeerCheck> drawingPictures = LibreOfficeRender(drawings, dir_.File("drawings"));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < sources.size(); ++i) {
        for (const PeerCheck& picture : {sourcePictures[i], drawingPictures[i]})
            ASSERT_TRUE(picture.accepted()) << sources[i] << " " << picture.verdict << ": " << picture.messages;
        pairs.emplace_back(sourcePictures[i].output, drawingPictures[i].output);
    }
    const std::vector<double> similarity = testing::RenderingToneSimilarities(pairs);
    ASSERT_EQ(similarity.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) EXPECT_GE(similarity[i], cases[i].least) << sources[i];
}

TEST_F(DxfPeerTest, FiguresKeepTheirShapesAndPlaces) {
    // figures.svg: a green rounded rectangle (100 x 60) above a blue
    // pentagon (80 x 70), a red circle right of the rectangle.
    for (const char* name : {"libreoffice_figures.wmf", "inkscape_figures.wmf"}) {
        const DxfSummary s = ConvertAndRead(dxf_, OwnFixture(name), dir_.File(std::string(name) + ".dxf"));
        ASSERT_TRUE(s.boxes.count({"SOLID", 3}) && s.boxes.count({"SOLID", 5})) << name << "\n" << s.check.output;
        const DxfBox green = s.boxes.at({"SOLID", 3});
        const DxfBox blue = s.boxes.at({"SOLID", 5});
        EXPECT_NEAR(green.width() / green.height(), 100.0 / 60.0, 0.08) << name;
        EXPECT_NEAR(blue.width() / blue.height(), 80.0 / 70.0, 0.06) << name;
        EXPECT_NEAR(green.width() / blue.width(), 100.0 / 80.0, 0.06) << name;
        EXPECT_GT(green.minY, blue.maxY) << name << ": DXF's y grows upward";
        ASSERT_TRUE(s.closedBoxes.count(1)) << name << "\n" << s.check.output;
        const DxfBox red = s.closedBoxes.at(1);
        EXPECT_GT(red.minX, green.maxX) << name;
        // Inkscape's red text outlines join the circle in red; LibreOffice
        // writes the text as text.
        if (std::string(name).starts_with("libreoffice")) {
            EXPECT_NEAR(red.width() / std::max(red.height(), 1e-9), 1.0, 0.05) << name;
        }
    }
}

TEST_F(DxfPeerTest, CurvedShapesAndTextFromMetafileRecords) {
    const std::string output = dir_.File("curves.dxf");
    const DxfSummary s = ConvertBuilt(testing::CurvedShapesMetafile(), dir_.File("curves.wmf"), output);
    EXPECT_EQ(s.texts, (std::vector<std::string>{"Hello"}));
    EXPECT_GE(s.Count("POLYLINE"), 6) << s.check.output;
    EXPECT_GT(s.Count("SOLID"), 10) << s.check.output;
    ASSERT_TRUE(s.closedBoxes.count(1)) << s.check.output;
    // The shapes span x 100 to 900 and y 100 to 700 of a 1000 x 750 window
    // whose y grows downward; the divisor is 1010.8 / 10.8.
    const double divisor = 1010.8 / 10.8;
    const DxfBox all = s.closedBoxes.at(1);
    EXPECT_NEAR(all.minX, 100 / divisor, 0.05);
    EXPECT_NEAR(all.maxX, 900 / divisor, 0.05);
    EXPECT_NEAR(all.minY, (750 - 700) / divisor, 0.05);
    EXPECT_NEAR(all.maxY, (750 - 100) / divisor, 0.05);
    const std::string text = testing::ReadFileText(output);
    EXPECT_NE(text.find("  7\r\nROMANC\r\n"), std::string::npos) << "a bold roman face takes ROMANC";
    ExpectLibreOfficeDrawsEach({output}, dir_.File("render"));
}

// A metafile as some programs write it: no window records and no font
// before its text. Its frame comes from what it draws.
std::vector<uint8_t> WindowlessMetafile() {
    testing::WmfBuilder wmf;
    wmf.ObjectCount(2);
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0x0000, 0}).Record("SelectObject", {0});      // black
    wmf.Record("CreateBrushIndirect", {0, 0x0000, 0x00C0, 0}).Record("SelectObject", {1});  // blue
    wmf.Record("Rectangle", {400, 500, 100, 100});
    wmf.Record("Ellipse", {400, 900, 100, 600});
    wmf.Record("Polyline", {3, 100, 600, 500, 450, 900, 600});
    wmf.Record("TextOut", {10, 'W' | ('i' << 8), 'n' | ('d' << 8), 'o' | ('w' << 8), 'l' | ('e' << 8), 's' | ('s' << 8),
                           650, 100});
    return wmf.Finish();
}

TEST_F(DxfPeerTest, AMetafileWithoutWindowRecordsIsFramedByWhatItDraws) {
    const std::string input = dir_.File("source.wmf");
    const std::string output = dir_.File("windowless.dxf");
    const DxfSummary s = ConvertBuilt(WindowlessMetafile(), input, output);
    EXPECT_EQ(s.texts, (std::vector<std::string>{"Windowless"}));
    // The header's extents are the drawing's, not zero.
    const std::string text = testing::ReadFileText(output);
    const size_t extMax = text.find("$EXTMAX\r\n 10\r\n");
    ASSERT_NE(extMax, std::string::npos);
    EXPECT_GT(std::stod(text.substr(extMax + 14)), 1.0) << text.substr(extMax, 60);

    // LibreOffice draws the DXF like the metafile.
    const std::vector<std::string> pictures = testing::Renderings({input, output}, dir_.File("render"));
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_GT(testing::InkOf(pictures[1]), 500);
    const std::vector<double> similarity = testing::RenderingSimilarities({{pictures[0], pictures[1]}});
    ASSERT_EQ(similarity.size(), 1u);
    std::cout << "similarity " << similarity[0] << "\n";  // the figure, for the record
    EXPECT_GE(similarity[0], 0.65);
}

}  // namespace
}  // namespace kvr
