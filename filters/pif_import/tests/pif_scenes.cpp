/*
 * Builds each test drawing in two file formats from one drawing function. PifScenes runs every
 * function in its table twice, with a Format for the PIF and one for the metafile; the Format
 * supplies the empty orders, translates what the formats write differently, and wraps the finished
 * orders as a file. The drawing functions only append orders, and colour, pattern, arc parameters
 * and current position carry over from one order to the next, so the order of calls is part of the
 * drawing. SamplePif stands apart and writes a PIF only.
 */
#include "pif_scenes.h"

#include "kvr/testing/met_builder.h"
#include "kvr/testing/pif_builder.h"

namespace kvr::testing {

namespace {

// The two formats, as a scene needs them apart: where an order reads
// otherwise in the PIF, the scene writes each format's form of it.
struct Format {
    bool pif;
    GocaOrders Orders() const { return pif ? PifOrders() : GocaOrders(2, 2); }
    // A box with its outline (PIF flag 0x40; the metafile's 0x20) and, for
    // filled, its fill (the PIF fills with the pattern in force).
    uint8_t BoxFlags(bool filled) const { return pif ? 0x40 : (filled ? 0x60 : 0x20); }
    // Text: EBCDIC in the PIF.
    std::string Text(const std::string& ascii) const {
        // The metafile keeps the ASCII bytes as they are.
        if (!pif) return ascii;
        std::string ebcdic;
        for (char c : ascii) {
            // EBCDIC letters lie in three runs with gaps between them, so each run needs its own
            // base. "PIF 17" becomes D7 C9 C6 40 F1 F7.
            if (c >= 'A' && c <= 'I')
                ebcdic.push_back(static_cast<char>(0xC1 + (c - 'A')));
            else if (c >= 'J' && c <= 'R')
                ebcdic.push_back(static_cast<char>(0xD1 + (c - 'J')));
            else if (c >= 'S' && c <= 'Z')
                ebcdic.push_back(static_cast<char>(0xE2 + (c - 'S')));
            else if (c >= '0' && c <= '9')
                ebcdic.push_back(static_cast<char>(0xF0 + (c - '0')));
            else
                ebcdic.push_back(0x40);
        }
        return ebcdic;
    }
    // Partial arcs: the PIF writes the multiplier in hundredths and the
    // angles in ten-thousandths of a degree.
    void PartialArc(GocaOrders& o, MetPoint start, MetPoint centre, int multiplier, int startDegrees,
                    int sweepDegrees) const {
        if (!pif) {
            o.PartialArc(start, centre, multiplier, startDegrees, sweepDegrees);
            return;
        }
        // Multiplier 1, start 45 and sweep 180 become 100, 450000 and 1800000. The multiplier must
        // stay at 655 or below to fit 16 bits once scaled.
        PifPartialArc(o, start, centre, static_cast<uint16_t>(multiplier * 100),
                      static_cast<uint32_t>(startDegrees) * 10000u, static_cast<uint32_t>(sweepDegrees) * 10000u);
    }
    std::vector<uint8_t> File(const GocaOrders& orders) const {
        return pif ? PifBuilder::Picture(orders) : MetBuilder::Picture(orders);
    }
};

void Lines(const Format&, GocaOrders& o) {
    o.SetColor(2)
        .Line({{0, 0}, {400, 0}, {400, 300}, {0, 300}, {0, 0}})
        .SetColor(1)
        .SetCurrentPosition({50, 50})
        .LineAtCP({{350, 250}, {350, 50}})
        .SetColor(4)
        .Line({{50, 250}, {150, 150}, {250, 250}});
}

// LibreOffice takes the steps of relative lines, and line widths, otherwise.
void WideAndRelativeLines(const Format&, GocaOrders& o) {
    // Each step counts from the point before it: the first line runs (50,250), (150,150),
    // (250,250), (350,150), the second (50,50), (170,70), (290,50).
    o.SetLineWidth(3)
        .SetColor(2)
        .Line({{0, 0}, {400, 0}, {400, 300}, {0, 300}, {0, 0}})
        .SetColor(4)
        .RelativeLine({50, 250}, {{100, -100}, {100, 100}, {100, -100}})
        .SetCurrentPosition({50, 50})
        .RelativeLineAtCP({{120, 20}, {120, -20}});
}

void Boxes(const Format& f, GocaOrders& o) {
    // The PIF flag is 0x40 for outlined and filled boxes alike, so there only the pattern in force
    // sets them apart. The pattern is therefore set after the outline box.
    o.SetLineWidth(2)
        .SetColor(1)
        .Box(f.BoxFlags(false), {0, 0}, {300, 200})
        .SetPatternSymbol(16)
        .SetColor(2)
        .Box(f.BoxFlags(true), {50, 50}, {150, 150})
        .SetColor(4)
        .Box(f.BoxFlags(true), {180, 40}, {280, 160}, 30, 30);
}

void Areas(const Format&, GocaOrders& o) {
    // The second area holds two closed figures, the inner wholly inside the outer, so the
    // comparison also covers how overlapping figures of one area fill.
    o.SetColor(2)
        .BeginArea(0x40)
        .Line({{20, 20}, {200, 20}, {110, 180}, {20, 20}})
        .EndArea()
        .SetColor(4)
        .BeginArea(0x00)
        .Line({{250, 20}, {380, 20}, {380, 180}, {250, 180}, {250, 20}})
        .Line({{280, 50}, {350, 50}, {350, 150}, {280, 150}, {280, 50}})
        .EndArea();
}

void Arcs(const Format&, GocaOrders& o) {
    // Arc parameters stay in force until set again. Equal ones give a circle of radius 80; 120 and
    // 60 give an ellipse twice as wide as it is high.
    o.SetLineWidth(3)
        .SetColor(1)
        .SetArcParams(80, 80, 0, 0)
        .FullArc({100, 100}, 1)
        .SetColor(2)
        .SetArcParams(120, 60, 0, 0)
        .FullArc({350, 100}, 1)
        .SetColor(4)
        .Arc({0, 250}, {100, 320}, {200, 250});
}

void PartialArcs(const Format& f, GocaOrders& o) {
    o.SetLineWidth(2).SetColor(1).SetArcParams(60, 60, 0, 0);
    f.PartialArc(o, {0, 0}, {100, 100}, 1, 0, 90);
    o.SetColor(2);
    f.PartialArc(o, {250, 0}, {300, 100}, 1, 45, 180);
    // This line has no start point of its own, so it shows where the arc before it left the
    // current position: at 225 degrees, near (258, 58).
    o.SetColor(4).LineAtCP({{400, 250}});
}

void Text(const Format& f, GocaOrders& o) {
    // The first string is red, the second and the line blue, so the colour check finds both.
    o.Raw({0x38, 0x00})  // a character set: both name the same face
        .SetCharCell(30, 40)
        .SetColor(2)
        .CharString({0, 0}, f.Text("PIF 17"))
        .SetColor(1)
        .CharString({0, 120}, f.Text("ORDERS"))
        .Line({{0, -20}, {200, -20}});
}

void Image(const Format&, GocaOrders& o) {
    o.SetColor(1).Line({{0, 0}, {64, 0}}).SetColor(2);
    // The image is 64 by 32 pixels at one bit each, so it needs 32 rows of 8 bytes.
    o.BeginImage({0, 8}, 1, 64, 32);
    for (int row = 0; row < 32; ++row) {
        std::vector<uint8_t> bits(8);
        // Makes a checkerboard of 8 by 8 pixel squares: row 0 starts 00 FF, row 8 starts FF 00.
        for (int byte = 0; byte < 8; ++byte) bits[byte] = ((row / 8 + byte) % 2) ? 0xFF : 0x00;
        o.ImageData(bits);
    }
    o.EndImage().Line({{0, 48}, {64, 48}});
}

}  // namespace

std::vector<PifScene> PifScenes() {
    struct Scene {
        const char* name;
        SceneCheck check;
        void (*draw)(const Format&, GocaOrders&);
    };
    // The names become file names in the peer test, so they must differ from one another and suit
    // a path.
    const Scene scenes[] = {
        {"lines", SceneCheck::AllAlike, Lines}, {"wide-relative-lines", SceneCheck::ImportsAlike, WideAndRelativeLines},
        {"boxes", SceneCheck::AllAlike, Boxes}, {"areas", SceneCheck::AllAlike, Areas},
        {"arcs", SceneCheck::AllAlike, Arcs},   {"partial-arcs", SceneCheck::ImportsAlike, PartialArcs},
        {"text", SceneCheck::Colours, Text},    {"image", SceneCheck::Colours, Image},
    };
    std::vector<PifScene> built;
    for (const Scene& scene : scenes) {
        PifScene made{scene.name, scene.check, {}, {}};
        for (bool pif : {true, false}) {
            const Format format{pif};
            // Fresh orders for each pass keep the state set by one scene or format out of the
            // next.
            GocaOrders orders = format.Orders();
            scene.draw(format, orders);
            (pif ? made.pif : made.met) = format.File(orders);
        }
        built.push_back(std::move(made));
    }
    return built;
}

std::vector<uint8_t> SamplePif() {
    // Walls, roof and door follow one another so that the door is drawn over the wall. Door,
    // marker and roof peak share x = 150.
    GocaOrders house = PifOrders();
    house.SetColor(14)
        .SetPatternSymbol(16)
        .BeginArea(0x40)
        .Line({{0, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 0}})
        .EndArea()
        .SetColor(2)
        .BeginArea(0x40)
        .Line({{-20, 200}, {150, 320}, {320, 200}, {-20, 200}})
        .EndArea()
        .SetColor(1)
        .Box(0x40, {120, 0}, {180, 110}, 10, 10)
        .SetColor(8)
        .Marker({{150, 60}});
    // A second segment with its own orders; it sets its own colours, arc parameters and character
    // cell before using them.
    GocaOrders sky = PifOrders();
    sky.SetColor(6).SetArcParams(40, 40, 0, 0).FullArc({420, 330}, 1).SetColor(4);
    PifPartialArc(sky, {360, 200}, {420, 200}, 100, 0, 1800000);
    sky.SetColor(8).SetCharCell(16, 24).CharString({0, -60}, "\xC8\xD6\xE4\xE2\xC5");  // HOUSE
    sky.BeginImage({340, -60}, 1, 32, 16);
    // Each row is 32 pixels, in bands of 4 set, 8 clear, 8 set, 8 clear and 4 set.
    for (int row = 0; row < 16; ++row) sky.ImageData({0xF0, 0x0F, 0xF0, 0x0F});
    sky.EndImage();
    return PifBuilder().Segment(house).Segment(sky).EndOfFile().bytes();
}

}  // namespace kvr::testing
