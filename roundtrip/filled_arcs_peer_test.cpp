// A filled pie, chord and ellipse through every export that a real program
// draws: each comes out filled with the brush, as GDI fills it, while an
// open arc drawn with the same brush stays a line. Each export's file is
// drawn by a program that reads its format and fills; where that program
// misdraws these shapes, the file goes back through its own import first
// and LibreOffice draws the metafile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_renderings.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr::testing {
namespace {

// A box of the scene's page as a region of a rendering cropped to its
// drawing, which spans x 50 to 1950 and y 50 to 450 of the page.
Region OnPage(double x1, double y1, double x2, double y2) {
    constexpr double left = 50, top = 50, width = 1900, height = 400;
    return {(x1 - left) / width, (y1 - top) / height, (x2 - left) / width, (y2 - top) / height};
}

struct Place {
    const char* what;
    Region region;
    bool filled;
};

const Place kPlaces[] = {
    {"the ellipse's middle", OnPage(200, 200, 300, 300), true},
    {"the pie's upper left quarter", OnPage(620, 120, 720, 220), true},
    {"the pie's lower left quarter", OnPage(620, 280, 720, 380), true},
    {"the pie's lower right quarter", OnPage(780, 280, 880, 380), true},
    {"the quarter the pie leaves out", OnPage(780, 120, 880, 220), false},
    {"the chord's half disc", OnPage(1200, 130, 1300, 230), true},
    {"below the chord", OnPage(1200, 290, 1300, 390), false},
    {"under the open arc", OnPage(1700, 130, 1800, 230), false},
};

TEST(FilledArcsPeer, PiesChordsAndEllipsesAreFilledAndOpenArcsAreNot) {
    ScratchDir dir;
    const std::string source = dir.File("shapes.wmf");
    WriteFileBytes(source, FilledArcShapesMetafile());
    // The source itself too: the places are where GDI draws the shapes.
    const std::vector<Rendering> drawn = RenderThroughExports(source, dir, "shapes");
    ASSERT_EQ(drawn.size(), RenderedExports().size() + 1);

    std::vector<Region> regions;
    for (const Place& place : kPlaces) regions.push_back(place.region);
    for (const Rendering& d : drawn) {
        const std::vector<RegionColours> colours = ColoursIn(d.png, regions);
        ASSERT_EQ(colours.size(), regions.size()) << d.name;
        for (size_t k = 0; k < regions.size(); ++k) {
            const Place& place = kPlaces[k];
            if (place.filled) {
                EXPECT_GT(colours[k].red, 0.9) << d.name << ": " << place.what << " is red";
            } else {
                EXPECT_LT(colours[k].red, 0.02) << d.name << ": " << place.what << " is not red";
                EXPECT_GT(colours[k].light, 0.9) << d.name << ": " << place.what << " is empty";
            }
        }
    }
}

}  // namespace
}  // namespace kvr::testing
