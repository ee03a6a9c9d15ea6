// Line art drawn with literal operands converts to metafiles that libwmf
// reads and that LibreOffice renders like Ghostscript renders the EPS.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"

using namespace kvr::testing;

namespace {

// The name also becomes the stem of the drawing's files, so two names must differ in more than a
// space against an underscore, or one drawing would overwrite the other's files. Both thresholds
// are set per drawing.
struct Drawing {
    const char* name;
    const char* postScript;  // after the header
    double similarity;       // at least, Ghostscript's rendering against LibreOffice's
    double tones;            // at least, the same by grey levels
};

// Built once and returned by reference. The test walks this list to convert and later indexes it
// to compare, so its order ties each score to its thresholds. The entries leave out the header
// line and showpage, which the test adds.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings = {
        {"shapes",
         "%%BoundingBox: 0 0 400 300\n"
         "4 setlinewidth 0 0 1 setrgbcolor\n"
         "newpath 20 20 moveto 180 20 lineto 180 120 lineto 20 120 lineto closepath fill\n"
         "1 0 0 setrgbcolor newpath 200 20 moveto 380 20 lineto 290 140 lineto closepath stroke\n"
         "0 0.6 0 setrgbcolor newpath 100 220 60 0 360 arc fill\n"
         "0 setgray newpath 300 220 moveto 300 220 60 0 90 arc closepath fill\n"
         "newpath 20 160 moveto 60 290 140 160 180 290 curveto stroke\n",
         0.85, 0.85},
        {"transforms",
         "%%BoundingBox: 0 0 300 300\n"
         "3 setlinewidth\n"
         "gsave 150 150 translate 30 rotate 2 1 scale\n"
         "newpath -40 -40 moveto 40 -40 lineto 40 40 lineto -40 40 lineto closepath\n"
         "gsave 1 0.5 0 setrgbcolor fill grestore 0 setgray stroke grestore\n"
         "gsave 40 250 translate newpath 0 0 moveto 50 0 rlineto 0 30 rlineto -50 0 rlineto closepath "
         "0 0 1 setrgbcolor fill grestore\n"
         "{ [12 6] } exec 0 setdash 0.6 0 0 setrgbcolor\n"
         "newpath 10 20 moveto 290 20 lineto stroke\n",
         0.80, 0.80},
        {"arcs",
         "%%BoundingBox: 0 0 360 200\n"
         "5 setlinewidth 0 0 0.8 setrgbcolor\n"
         "newpath 80 100 60 30 300 arc stroke\n"
         "0.8 0 0 setrgbcolor newpath 200 100 50 90 0 arcn stroke\n"
         "0 setgray gsave 290 50 translate 1 0.5 scale newpath 0 0 40 0 360 arc fill grestore\n"
         "newpath 300 120 moveto 10 40 40 40 50 0 rcurveto stroke\n",
         // A filled ellipse keeps the pen it was made with: its outline
         // makes it larger than Ghostscript's.
         0.75, 0.65},
        {"turned circles",  // a circle turned stays a circle; sheared, a turned ellipse
         "%%BoundingBox: 0 0 360 200\n"
         "4 setlinewidth 0 0 0.8 setrgbcolor\n"
         "gsave 80 100 translate 30 rotate newpath 0 0 60 0 360 arc stroke grestore\n"
         "gsave 200 100 translate 45 rotate newpath 0 0 50 20 200 arc stroke grestore\n"
         "0 setgray gsave 300 100 translate 30 rotate 1.6 0.6 scale newpath 0 0 35 0 360 arc fill grestore\n",
         0.80, 0.75},
        {"small box",  // drawn larger by the drawing scale
         "%%BoundingBox: 0 0 50 40\n"
         "1 setlinewidth 0 0.4 0.8 setrgbcolor\n"
         "newpath 5 5 moveto 45 5 lineto 25 35 lineto closepath gsave fill grestore 0 setgray stroke\n",
         0.80, 0.80},
    };
    return drawings;
}

// Turns "turned circles" into "turned_circles", so that the name adds no space to the paths handed
// to the outside programs.
std::string FileStem(const std::string& name) {
    std::string stem = name;
    for (char& c : stem)
        if (c == ' ') c = '_';
    return stem;
}

// Each EPS takes two ways to a picture: Ghostscript renders it directly, and the filter's metafile
// of it is rendered by LibreOffice. The pairs are then scored twice, and both scores must reach
// the drawing's thresholds.
TEST(EpsDrawingPeer, LibreOfficeRendersOurMetafilesLikeGhostscriptTheEps) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::vector<std::string> metafiles;
    std::vector<std::string> ghostscript;
    for (const Drawing& drawing : Drawings()) {
        const std::string stem = FileStem(drawing.name);
        const std::string eps = scratch.File(stem + ".eps");
        // Ghostscript puts out a page when it meets showpage, so without it there would be no
        // picture to compare with.
        WriteFileText(eps, std::string("%!PS-Adobe-3.0 EPSF-3.0\n") + drawing.postScript + "showpage\n");
        const std::string wmf = scratch.File(stem + ".wmf");
        // An ASSERT, not an EXPECT: the lists below are matched by index, and skipping one drawing
        // would shift the ones after it.
        ASSERT_EQ(filter.Convert(eps, wmf), STATUS_OK) << drawing.name;
        // Checked before any rendering, so a metafile that libwmf rejects is reported with
        // libwmf's own message and not as a low similarity later on.
        const PeerCheck libwmf = WmfReaderCheck(wmf);
        ASSERT_TRUE(libwmf.accepted()) << drawing.name << ": " << libwmf.messages;
        const PeerCheck gs = GhostscriptRender(eps, scratch.File(stem + "_gs.png"));
        ASSERT_TRUE(gs.accepted()) << drawing.name << ": " << gs.messages;
        // Both lists grow together, once per drawing, so the same index means the same drawing in
        // each.
        metafiles.push_back(wmf);
        ghostscript.push_back(gs.output);
    }
    std::filesystem::create_directories(scratch.File("lo"));
    // All metafiles go through in one call after the loop, into a directory that is created first.
    const std::vector<std::string> renderings = Renderings(metafiles, scratch.File("lo"));
    // Guards the indexing below, which runs over the renderings and reads the Ghostscript list at
    // the same position.
    ASSERT_EQ(renderings.size(), metafiles.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < renderings.size(); ++i) pairs.emplace_back(ghostscript[i], renderings[i]);
    const std::vector<double> masks = RenderingSimilarities(pairs);
    const std::vector<double> tones = RenderingToneSimilarities(pairs);
    ASSERT_EQ(masks.size(), pairs.size());
    ASSERT_EQ(tones.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Drawing& drawing = Drawings()[i];
        // Printed before the checks and also when they pass, so the log shows how far each drawing
        // is from its thresholds.
        std::cout << "similarity " << drawing.name << " " << masks[i] << " tones " << tones[i] << "\n";
        // Expectations rather than assertions, so one weak drawing doesn't hide the scores of the
        // rest.
        EXPECT_GE(masks[i], drawing.similarity) << drawing.name;
        EXPECT_GE(tones[i], drawing.tones) << drawing.name;
    }
}

// LibreOffice lays each converted picture at its physical size on an A4
// page (one less than an inch wide it enlarges to an inch): a filled box
// of the bounding box's size measures that size there.
TEST(EpsDrawingPeer, LibreOfficeReadsTheBoundingBoxSize) {
    struct Sized {
        const char* name;
        const char* file;  // after the header
        double widthInches, heightInches;
    };
    // Each fill covers its whole box, so the drawn extent equals the box: from 10 to 154 is 144
    // points or 2 inches, from 10 to 82 is 72 points or 1 inch. No side is under an inch, which
    // keeps LibreOffice's enlargement out of the measurement.
    const std::vector<Sized> files = {
        {"one_inch", "%%BoundingBox: 0 0 72 72\n0 0 moveto 72 0 lineto 72 72 lineto 0 72 lineto closepath fill\n", 1.0,
         1.0},
        {"box_at_end",
         "%%BoundingBox: (atend)\n10 10 moveto 154 10 lineto 154 82 lineto 10 82 lineto closepath fill\n"
         "%%Trailer\n%%BoundingBox: 10 10 154 82\n",
         2.0, 1.0},
        {"away", "%%BoundingBox: 300 400 444 472\n300 400 moveto 444 400 lineto 444 472 lineto 300 472 lineto "
                 "closepath fill\n",
         2.0, 1.0},
    };
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::vector<std::string> metafiles;
    for (const Sized& sized : files) {
        const std::string eps = scratch.File(std::string(sized.name) + ".eps");
        // No showpage here, since only the filter reads these files and LibreOffice sees just the
        // metafiles.
        WriteFileText(eps, std::string("%!PS-Adobe-3.0 EPSF-3.0\n") + sized.file);
        metafiles.push_back(scratch.File(std::string(sized.name) + ".wmf"));
        ASSERT_EQ(filter.Convert(eps, metafiles.back()), STATUS_OK) << sized.name;
    }
    std::filesystem::create_directories(scratch.File("pages"));
    const std::vector<PeerCheck> pages = LibreOfficeConvert(metafiles, scratch.File("pages"), "png");
    // The pages are matched to the files by position, so the counts must agree before the loop.
    ASSERT_EQ(pages.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        ASSERT_TRUE(pages[i].accepted()) << files[i].name << ": " << pages[i].messages;
        // The resolution is derived from the picture itself: A4 is 210 mm or about 8.27 inches
        // wide, so a page 794 pixels wide has about 96 dots per inch. The test thus depends on the
        // page being A4 but not on a fixed export resolution.
        const double dotsPerInch = PngSize(pages[i].output).first / (210.0 / 25.4);
        const DrawnExtent drawn = MeasureDrawn(pages[i].output);
        // An empty page has no extent to measure, so it ends the test here with the measuring
        // tool's message.
        ASSERT_FALSE(drawn.empty) << files[i].name << ": " << drawn.check.messages;
        // At 96 dots per inch a box 192 pixels wide measures 2.0 inches.
        const double width = drawn.width() / dotsPerInch, height = drawn.height() / dotsPerInch;
        std::cout << "size " << files[i].name << " " << width << " x " << height << " inches\n";
        // Within a pixel or two of the page's rendering.
        EXPECT_NEAR(width, files[i].widthInches, 2.5 / dotsPerInch) << files[i].name;
        // The tolerance is 2.5 pixels expressed in inches, about 0.026 at 96 dots per inch, and it
        // shrinks as the resolution grows.
        EXPECT_NEAR(height, files[i].heightInches, 2.5 / dotsPerInch) << files[i].name;
    }
}

}  // namespace
