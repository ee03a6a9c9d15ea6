// Opaque text backgrounds, characters placed by ExtTextOut's widths, turned
// text and PolyPolygons with holes under both fill modes, through every
// export a program here draws: each shape stands where GDI draws it, in its
// colour. Each export's file is drawn by a program that reads its format;
// where none here does, or it misdraws, the file goes back through the
// format's own import first and LibreOffice draws the metafile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export_renderings.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr::testing {
namespace {

// A box of the scenes' 2000 x 1000 page as a region of a rendering cropped
// to its drawing, which the border makes the whole page.
Region OnPage(double x1, double y1, double x2, double y2) { return {x1 / 2000, y1 / 1000, x2 / 2000, y2 / 1000}; }

enum class Colour { RED, GREEN, BLUE, DARK };

double Fraction(const RegionColours& c, Colour colour) {
    switch (colour) {
        case Colour::RED: return c.red;
        case Colour::GREEN: return c.green;
        case Colour::BLUE: return c.blue;
        case Colour::DARK: return c.dark;
    }
    return 0;
}

// A part of the page and how much of it is in a colour: more than atLeast,
// less than below.
struct Place {
    std::string what;
    Region region;
    Colour colour;
    double atLeast = -1;
    double below = 2;
    // Only a reader that fills under the non-zero rule draws it: LibreOffice
    // fills every polygon even-odd, a metafile's in the winding mode too.
    bool nonZeroOnly = false;
};

struct Scene {
    const char* name;
    std::vector<uint8_t> (*metafile)();
    std::vector<Place> places;
    // Exports whose format or reader cannot draw the scene, and why.
    std::vector<std::string> cannotDraw;
};

// Text fills a few tenths of its cell at most; an empty place none.
// Text regions span the glyphs' height and more: the readers of some formats
// set a string's top or foot at its point (HP-GL's stroke font is small).
constexpr double kInked = 0.01, kNoInk = 0.003, kFilled = 0.9, kEmpty = 0.02;

std::vector<Place> RingPlaces() {
    struct Square {
        const char* name;
        bool holeFilled;
    };
    static const Square kSquares[] = {{"the alternate square", false},
                                      {"the winding square", true},
                                      {"the winding square with a reversed hole", false}};
    std::vector<Place> places;
    for (int k = 0; k < 3; ++k) {
        const double x = 50 + 650 * k;
        const std::string name = kSquares[k].name;
        const Region band = OnPage(x + 480, 260, x + 570, 740), hole = OnPage(x + 200, 400, x + 400, 600);
        places.push_back({name + ": its band", band, Colour::RED, kFilled});
        places.push_back({name + ": its band holds no line", band, Colour::DARK, -1, kEmpty});
        places.push_back({name + ": the corner a seam crosses holds no line", OnPage(x + 20, 220, x + 140, 340),
                          Colour::DARK, -1, kEmpty});
        if (kSquares[k].holeFilled) {
            places.push_back({name + ": its hole is filled", hole, Colour::RED, kFilled, 2, true});
        } else {
            places.push_back({name + ": its hole is empty", hole, Colour::RED, -1, kEmpty});
        }
        places.push_back({name + ": below it", OnPage(x + 10, 850, x + 590, 950), Colour::RED, -1, kEmpty});
    }
    return places;
}

std::vector<Scene> Scenes() {
    return {
        {"opaque text",
         OpaqueTextMetafile,
         {
             {"the opaque rectangle", OnPage(700, 400, 1750, 650), Colour::RED, kFilled},
             {"the string on it", OnPage(240, 250, 460, 520), Colour::DARK, kInked},
             {"above the rectangle", OnPage(200, 120, 1800, 270), Colour::RED, -1, kEmpty},
             {"left of the rectangle", OnPage(40, 300, 170, 700), Colour::RED, -1, kEmpty},
             {"the empty string's rectangle", OnPage(450, 810, 1550, 920), Colour::GREEN, kFilled},
             {"between the rectangles", OnPage(400, 720, 1600, 760), Colour::GREEN, -1, kEmpty},
         },
         {}},
        {"placed text",
         PlacedTextMetafile,
         {
             {"the 1", OnPage(90, 20, 330, 420), Colour::BLUE, kInked},
             {"the 2", OnPage(890, 20, 1130, 420), Colour::BLUE, kInked},
             {"the 3", OnPage(1690, 20, 1930, 420), Colour::BLUE, kInked},
             {"between the 1 and the 2", OnPage(350, 20, 870, 330), Colour::BLUE, -1, kNoInk},
             {"between the 2 and the 3", OnPage(1150, 20, 1670, 330), Colour::BLUE, -1, kNoInk},
             {"the turned string's foot", OnPage(340, 700, 660, 940), Colour::BLUE, kInked},
             {"the turned string's head", OnPage(340, 440, 660, 620), Colour::BLUE, kInked},
             {"where it would stand unturned", OnPage(720, 800, 1150, 980), Colour::BLUE, -1, kNoInk},
         },
         {}},
        {"rings", RingsMetafile, RingPlaces(), {}},
    };
}

class TextAndHolesPeer : public ::testing::Test {
protected:
    ScratchDir dir_;
};

TEST_F(TextAndHolesPeer, EveryExportDrawsTheShapesInPlaceAndInColour) {
    struct Drawn {
        std::string name;
        std::string png;
        const Scene* scene;
        bool nonZero;  // the renderer fills under the non-zero rule
    };
    const std::vector<Scene> scenes = Scenes();
    std::vector<Drawn> drawn;
    for (const Scene& scene : scenes) {
        std::string stem = scene.name;
        std::replace(stem.begin(), stem.end(), ' ', '_');
        const std::string source = dir_.File(stem + ".wmf");
        WriteFileBytes(source, scene.metafile());
        // The source itself too: the places are where GDI draws the shapes.
        const std::vector<Rendering> renderings = RenderThroughExports(source, dir_, stem);
        ASSERT_EQ(renderings.size(), RenderedExports().size() + 1) << scene.name;
        for (const Rendering& r : renderings) {
            // Ghostscript fills under the non-zero rule; DXF's fill is the
            // export's own SOLIDs, which follow the fill mode.
            const bool nonZero = r.name == "KVROEPS" || r.name == "KVRODXF";
            drawn.push_back({r.name + " (" + scene.name + ")", r.png, &scene, nonZero});
        }
    }

    for (const Drawn& d : drawn) {
        std::vector<Region> regions;
        for (const Place& place : d.scene->places) regions.push_back(place.region);
        const std::vector<RegionColours> colours = ColoursIn(d.png, regions);
        ASSERT_EQ(colours.size(), regions.size()) << d.name;
        for (size_t k = 0; k < regions.size(); ++k) {
            const Place& place = d.scene->places[k];
            if (place.nonZeroOnly && !d.nonZero) continue;
            const double fraction = Fraction(colours[k], place.colour);
            EXPECT_GT(fraction, place.atLeast) << d.name << ": " << place.what;
            EXPECT_LT(fraction, place.below) << d.name << ": " << place.what;
        }
    }
}

}  // namespace
}  // namespace kvr::testing
