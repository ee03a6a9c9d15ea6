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
        {"720 x 570 growing down", {0, 0, 720, 570}, {95, 7505, 9151, 335}},
        {"1000 x 2000 (r = 0.5)", {0, 0, 1000, 2000}, {95, 7505, 3680, 335}},
        {"wider than the paper", {0, 0, 4000, 1000}, {95, 2827, 10065, 335}},
        {"growing up keeps P1y at the bottom", {0, 570, 720, 0}, {95, 335, 9151, 7505}},
        {"growing left", {720, 0, 0, 570}, {9151, 7505, 95, 335}},
        {"the whole short range", {0, 0, 32767, 32767}, {95, 7505, 7265, 335}},
        // Without width or height there is no aspect: the whole inset paper.
        {"no height", {0, 0, 1000, 0}, {95, 335, 10065, 7505}},
        {"no width, growing down", {0, 0, 0, 500}, {95, 7505, 10065, 335}},
        {"a point", {5, 5, 5, 5}, {95, 335, 10065, 7505}},
    };
    for (const Case& c : cases) EXPECT_EQ(FitInputWindow(c.frame), c.window) << c.name;
}

TEST(HpglPageSetup, AnEmptyDrawingIsTheSetUpAndTheTrailer) {
    EXPECT_EQ(PlotOfList(nullptr, {0, 0, 720, 570}), "IN;PG;CA7;SP1;IP95,7505,9151,335;\r\nSC0,720,0,570;\r\nPASPPG;");
    EXPECT_EQ(PlotOfList(nullptr, {-10, 30, 990, -1970}),
              "IN;PG;CA7;SP1;IP95,335,3680,7505;\r\nSC-10,990,30,-1970;\r\nPASPPG;");
}

}  // namespace
}  // namespace kvr::testing
