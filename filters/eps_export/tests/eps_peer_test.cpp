// What real readers make of the files: Ghostscript renders every one like
// LibreOffice renders its source metafile and inks inside its bounding box;
// epstool and tiffinfo read the DOS EPS form.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "dos_eps_fixture.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::PeerCheck;
using testing::ScratchDir;
using testing::WmfBuilder;

std::string Fixture(const std::string& folder, const std::string& name) {
    return testing::SourceDir() + "/" + folder + "/tests/testdata/" + name;
}

// The four numbers of the first line of a text that starts with the label.
std::array<double, 4> BoxIn(const std::string& text, const std::string& label = "%%BoundingBox:") {
    // The -1 values stay when the label is missing, which sets that case apart from a box of
    // zeros.
    std::array<double, 4> box{-1, -1, -1, -1};
    // Finds the label anywhere in the text. The default label does not match inside
    // %%HiResBoundingBox:, because there the percent signs are not directly before the word
    // BoundingBox.
    const size_t at = text.find(label);
    if (at == std::string::npos) return box;
    std::istringstream numbers(text.substr(at + label.size()));
    numbers >> box[0] >> box[1] >> box[2] >> box[3];
    return box;
}

// One source metafile for the comparison; family only names the kind of drawing in the messages.
struct Drawing {
    const char* family;
    std::string input;
    // The least of the shape and tone similarities, a little below what was
    // measured: labels render in other fonts, and curves are flattened.
    double least;
};

class EpsPeer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(eps_.loaded()) << "cannot load " << FilterLibrary::Path("KVROEPS"); }
    std::string Built(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_.File(name);
        testing::WriteFileBytes(path, bytes);
        return path;
    }
    FilterLibrary eps_{"KVROEPS"};
    ScratchDir dir_;
};

// LibreOffice renders all sources in one batch, then each source is converted, rendered by
// Ghostscript and checked against its box. The similarity checks come last, over all pairs
// together. Index i means the same drawing in drawings, sources, sourcePictures and pairs, so
// nothing may be skipped or reordered in between.
TEST_F(EpsPeer, GhostscriptDrawsTheFileLikeLibreOfficeDrawsTheSource) {
    const Drawing drawings[] = {
        {"lines", Fixture("exportmodel", "inkscape_shapes.wmf"), 0.85},
        {"lines", Fixture("exportmodel", "libreoffice_shapes.wmf"), 0.85},
        {"polygons", Fixture("filters/dxf_export", "inkscape_figures.wmf"), 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_figures.wmf"), 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_greys.wmf"), 0.85},
        {"polygons", Fixture("filters/dxf_export", "libreoffice_concave.wmf"), 0.85},
        {"holes", Built("holes.wmf", testing::SquareWithHoleMetafile()), 0.85},
        {"arcs and rounded rectangles", Built("curves.wmf", testing::CurvedShapesMetafile()), 0.80},
        {"arcs, window down", Built("arcs_down.wmf", testing::ArcsMetafile(false)), 0.85},
        {"arcs, window up", Built("arcs_up.wmf", testing::ArcsMetafile(true)), 0.85},
        {"labels", Fixture("filters/dxf_export", "libreoffice_texts.wmf"), 0.55},
    };
    std::vector<std::string> sources, renders;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Drawing& d : drawings) sources.push_back(d.input);
    const std::vector<PeerCheck> sourcePictures = testing::LibreOfficeRender(sources, dir_.File("sources"));
    // The loop below indexes the pictures by source, so a missing one has to stop the test here.
    ASSERT_EQ(sourcePictures.size(), sources.size());
    // The folder has to exist before the first conversion writes into it.
    std::filesystem::create_directories(dir_.File("eps"));
    for (size_t i = 0; i < sources.size(); ++i) {
        // The stem names both the EPS and its PNG, so no two drawings may share one; otherwise the
        // later render would replace the earlier before the final comparison.
        const std::string stem = std::filesystem::path(sources[i]).stem().string();
        const std::string eps = dir_.File("eps/" + stem + ".eps");
        ASSERT_EQ(eps_.Convert(sources[i], eps), STATUS_OK) << sources[i];
        const PeerCheck render = testing::GhostscriptRender(eps, dir_.File("eps/" + stem + ".png"));
        ASSERT_TRUE(render.accepted()) << eps << " " << render.verdict << ": " << render.messages;
        ASSERT_TRUE(sourcePictures[i].accepted()) << sources[i] << ": " << sourcePictures[i].messages;
        pairs.emplace_back(sourcePictures[i].output, render.output);
        // The ink lies inside the file's box (the metafiles' clip records
        // keep what lies beyond their frames out).
        const PeerCheck inked = testing::GhostscriptCheck(eps);
        ASSERT_TRUE(inked.accepted()) << eps << ": " << inked.messages;
        const auto box = BoxIn(testing::ReadFileText(eps));
        // The high-resolution box has fractions, so the ink can be held to a hundredth of a point
        // instead of a whole one.
        const auto ink = BoxIn(inked.output, "%%HiResBoundingBox:");
        // Allows for rounding in the reported numbers: with a left edge at 20, ink from 19.99
        // still passes.
        constexpr double kRounding = 0.01;
        EXPECT_GE(ink[0], box[0] - kRounding) << eps;
        EXPECT_GE(ink[1], box[1] - kRounding) << eps;
        EXPECT_LE(ink[2], box[2] + kRounding) << eps;
        EXPECT_LE(ink[3], box[3] + kRounding) << eps;
    }
    std::vector<testing::AlikeCheck> checks;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::string name = std::filesystem::path(sources[i]).filename().string();
        // Labels have the lowest limit, 0.55, because different fonts change the shapes far more
        // than flattened curves do.
        checks.push_back({pairs[i], std::string(drawings[i].family) + " " + name, drawings[i].least});
    }
    testing::ExpectRenderingsAlike(checks);
}

TEST_F(EpsPeer, TheInkedBoxMeetsTheFileBox) {
    // A grey rectangle inks inside its box.
    const std::string exampleEps = dir_.File("OUT.EPS");
    ASSERT_EQ(eps_.Convert(Built("example.wmf", testing::GreyRectangleMetafile()), exampleEps), STATUS_OK);
    const PeerCheck exampleInk = testing::GhostscriptCheck(exampleEps);
    ASSERT_TRUE(exampleInk.accepted()) << exampleInk.messages;
    // The outline runs from 30 to 80 and from 100 to 130 with a width of 1. Half of that on each
    // side gives 29.5 to 80.5 and 99.5 to 130.5, and rounding outwards to whole points gives these
    // numbers.
    EXPECT_EQ(BoxIn(exampleInk.output), (std::array<double, 4>{29, 99, 81, 131}));
    EXPECT_EQ(BoxIn(testing::ReadFileText(exampleEps)), (std::array<double, 4>{20, 40, 120, 140}));

    // A drawing that reaches its frame on every side inks the whole box,
    // within a point and half the line width.
    WmfBuilder full;
    // One object slot is enough for the single pen, which is then selected as object 0.
    full.ObjectCount(1);
    // Metafile records take y before x, so the window is 300 high and 400 wide. With the page
    // offsets of 20 and 40 the box becomes 20 40 420 340.
    full.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {300, 400});
    full.Record("CreatePenIndirect", {0, 2, 0, 0, 0}).Record("SelectObject", {0});
    // The order is bottom, right, top, left, so the rectangle covers the window exactly.
    full.Record("Rectangle", {300, 400, 0, 0});
    const std::string fullEps = dir_.File("full.eps");
    ASSERT_EQ(eps_.Convert(Built("full.wmf", full.Finish()), fullEps), STATUS_OK);
    const PeerCheck fullInk = testing::GhostscriptCheck(fullEps);
    ASSERT_TRUE(fullInk.accepted()) << fullInk.messages;
    const auto box = BoxIn(testing::ReadFileText(fullEps));
    const auto ink = BoxIn(fullInk.output);
    EXPECT_EQ(box, (std::array<double, 4>{20, 40, 420, 340}));
    // One point is for rounding to whole numbers, the other for half of the pen's width of 2.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ink[i], box[i], 1 + 1) << i;

    // One that draws past its window on every side is clipped by the frame.
    WmfBuilder spilling;
    spilling.ObjectCount(1);
    spilling.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {300, 400});
    spilling.Record("CreateBrushIndirect", {0, 0x00FF, 0, 0}).Record("SelectObject", {0});
    // Reaches 50 units past the window on all four sides. Without the clip the right edge would
    // ink to 470 on the page instead of 420.
    spilling.Record("Rectangle", {350, 450, -50, -50});
    const std::string spillingEps = dir_.File("spilling.eps");
    ASSERT_EQ(eps_.Convert(Built("spilling.wmf", spilling.Finish()), spillingEps), STATUS_OK);
    const PeerCheck spillingInk = testing::GhostscriptCheck(spillingEps);
    ASSERT_TRUE(spillingInk.accepted()) << spillingInk.messages;
    // The box must equal that of the drawing before, since it comes from the window and not from
    // the shapes.
    EXPECT_EQ(BoxIn(testing::ReadFileText(spillingEps)), box);
    const auto clipped = BoxIn(spillingInk.output);
    // Only rounding is allowed for here: the filled area reaches past the frame everywhere, so the
    // clip alone sets the edges of the ink.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(clipped[i], box[i], 1) << i;
}

TEST_F(EpsPeer, DosEpsCarriesTheHostsPreviewForEveryReader) {
    // The host's preview: Ghostscript's TIFF rendering of the plain file.
    eps_export::DosEpsFiles files;
    // The helper's ASSERTs return only from the helper. This wrapper stops the test as well, so
    // that files which were never made are not read below.
    ASSERT_NO_FATAL_FAILURE(
        eps_export::WriteDosEpsWithGhostscriptPreview(eps_, Fixture("filters/dxf_export", "libreoffice_figures.wmf"), dir_, files));
    const std::string &plain = files.plain, &tiff = files.tiff, &dos = files.dos;

    const std::vector<uint8_t> dosBytes = testing::ReadFileBytes(dos);
    const std::vector<uint8_t> tiffBytes = testing::ReadFileBytes(tiff);
    // Worked out from the file sizes and not read from the header, so the epstool dump below tests
    // the header's numbers independently.
    const size_t psLength = dosBytes.size() - 30 - tiffBytes.size();
    const PeerCheck dump = testing::EpstoolRun(dos, {"--dump", "{}"});
    ASSERT_TRUE(dump.accepted()) << dump.messages;
    // Each pair is an offset and a length: PostScript right after the 30-byte header, no metafile,
    // and the TIFF right after the PostScript.
    EXPECT_NE(dump.output.find("doseps: ps=30 " + std::to_string(psLength) + "  wmf=0 0  tiff=" +
                               std::to_string(30 + psLength) + " " + std::to_string(tiffBytes.size())),
              std::string::npos)
        << dump.output;
    for (const std::string& file : {plain, dos}) {
        const PeerCheck test = testing::EpstoolRun(file, {"--test-eps", "{}"});
        ASSERT_TRUE(test.accepted()) << file << ": " << test.messages;
        // The verdict is also looked for in the output, in addition to the accepted run.
        EXPECT_NE(test.output.find("PASS"), std::string::npos) << test.output;
    }
    const std::string extractedPs = dir_.File("extracted.ps");
    const std::string extractedTiff = dir_.File("extracted.tif");
    ASSERT_TRUE(testing::EpstoolRun(dos, {"--extract-postscript", "{}", extractedPs}).accepted());
    ASSERT_TRUE(testing::EpstoolRun(dos, {"--extract-preview", "{}", extractedTiff}).accepted());
    // Both parts must come out byte for byte, which would fail if an offset or length in the
    // header were off by even one.
    EXPECT_EQ(testing::ReadFileBytes(extractedPs),
              std::vector<uint8_t>(dosBytes.begin() + 30, dosBytes.begin() + 30 + psLength));
    EXPECT_EQ(testing::ReadFileBytes(extractedTiff), tiffBytes);
    // The extracted copy is checked, not the original, so the test covers what a reader of the DOS
    // file would get.
    const PeerCheck info = testing::TiffReaderCheck(extractedTiff);
    EXPECT_TRUE(info.accepted()) << info.messages;
    // Ghostscript takes the DOS form as it is, and inks what the plain file inks.
    const PeerCheck plainInk = testing::GhostscriptCheck(plain);
    const PeerCheck dosInk = testing::GhostscriptCheck(dos);
    ASSERT_TRUE(dosInk.accepted()) << dosInk.messages;
    EXPECT_EQ(dosInk.output, plainInk.output);
}

}  // namespace
}  // namespace kvr
