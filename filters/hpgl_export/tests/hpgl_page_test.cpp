// The plot file's page set-up, the fitting of the frame onto the paper, and
// the trailer.
#include <gtest/gtest.h>

#include "hpgl_test_support.h"

namespace kvr::testing {
namespace {

using hpgl_export::FitInputWindow;
using hpgl_export::InputWindow;

TEST(HpglPageSetup, FitsTheFrameOntoTheInsetLetterPaper) {
    struct Case {
        const char* name;
        HpglFrame frame;
        InputWindow window;
    } cases[] = {
        // P1 at the bottom left whichever way the frame's axes grow: SC turns
        // the frame onto the paper.
        {"720 x 570 growing down", {0, 0, 720, 570}, {95, 335, 9151, 7505}},
        {"1000 x 2000 (r = 0.5)", {0, 0, 1000, 2000}, {95, 335, 3680, 7505}},
        {"wider than the paper", {0, 0, 4000, 1000}, {95, 335, 10065, 2827}},
        {"growing up", {0, 570, 720, 0}, {95, 335, 9151, 7505}},
        {"growing left", {720, 0, 0, 570}, {95, 335, 9151, 7505}},
        {"the whole short range", {0, 0, 32767, 32767}, {95, 335, 7265, 7505}},
        // Without width or height there is no aspect: the whole inset paper.
        {"no height", {0, 0, 1000, 0}, {95, 335, 10065, 7505}},
        {"no width, growing down", {0, 0, 0, 500}, {95, 335, 10065, 7505}},
        {"a point", {5, 5, 5, 5}, {95, 335, 10065, 7505}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitInputWindow(c.frame), c.window) << c.name;
}

// The frame's first corner, the picture's top left, goes to the top of the
// paper in both directions of y: SC gives the second y value first.
TEST(HpglPageSetup, AnEmptyDrawingIsTheSetUpAndTheTrailer) {
    EXPECT_EQ(PlotOfList(nullptr, {0, 0, 720, 570}), "IN;PG;CA7;SP1;IP95,335,9151,7505;\r\nSC0,720,570,0;\r\nPASPPG;");
    EXPECT_EQ(PlotOfList(nullptr, {-10, 30, 990, -1970}),
              "IN;PG;CA7;SP1;IP95,335,3680,7505;\r\nSC-10,990,-1970,30;\r\nPASPPG;");
}

}  // namespace
}  // namespace kvr::testing
