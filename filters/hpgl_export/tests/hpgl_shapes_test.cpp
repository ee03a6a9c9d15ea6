// Pens, fills and the shape writers: the plot text of each kind.
#include <gtest/gtest.h>

#include "hpgl_test_support.h"
#include "kvr/hpgl_export/hpgl_shapes.h"

namespace kvr::testing {
namespace {

std::string BodyOf(ShapeListBuilder& builder) { return Body(PlotOfList(builder.Build())); }

TEST(HpglShapes, ColoursBecomeTheEightPens) {
    struct Case {
        uint32_t color;
        int pen;
    } cases[] = {
        {0x000000, 1}, {0x7F7F7F, 8}, {0x7E7E7E, 1}, {0x00C000, 3}, {0x0000FF, 4},
        {0xFF0000, 2}, {0xFFFF00, 5}, {0xFF00FF, 6}, {0x00FFFF, 7}, {0xFFFFFF, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(hpgl_export::ColorToHpglPen(c.color), c.pen) << std::hex << c.color;
}

TEST(HpglShapes, FilledTriangleWithAPen) {
    ShapeListBuilder b;
    b.Polygon({{0, 0}, {100, 0}, {100, 100}}).Pen(0x000000, 1).Fill(FILL_SOLID, 0x0000FF);
    // PW in millimetres on the paper: the frame 0-720 spans 9056 plotter
    // units, so one unit is 12.58 plotter units, 0.31 mm.
    EXPECT_EQ(BodyOf(b),
              "PW0.31;\r\nPA0,0;PM0;PD0,0,\r\n100,0,100,100;PU;PM2;\r\nFT1;SP4;FP;\r\nLT;SP1;EP;\r\nPW0.31;\r\n");
}

TEST(HpglShapes, FilledTriangleWithoutAPen) {
    ShapeListBuilder b;
    b.Polygon({{0, 0}, {100, 0}, {100, 100}}).NoPen().Fill(FILL_SOLID, 0x0000FF);
    const std::string body = BodyOf(b);
    EXPECT_EQ(body.substr(0, 6), "PW0;\r\n");
    EXPECT_NE(body.find("FT1;SP4;FP;\r\nPW"), std::string::npos) << body;
    EXPECT_EQ(body.find("EP;"), std::string::npos);
    EXPECT_EQ(body.find("LT"), std::string::npos);
}

TEST(HpglShapes, PointListsBreakTheLineAfterEveryFifthPoint) {
    ShapeListBuilder b;
    b.Polygon({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}).Pen(0, 1).Fill(FILL_HOLLOW, 0);
    EXPECT_NE(BodyOf(b).find("PA0,0;PM0;PD0,0,\r\n1,1,2,2,3,3,4,4\r\n,5,5,6,6;PU;PM2;\r\n"), std::string::npos);
    ShapeListBuilder line;
    line.Polyline({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}).Pen(0, 1);
    EXPECT_EQ(BodyOf(line), "PW0.31;PU0,0;PD1,1,2,2,3,3,4,4\r\n,5,5,6,6;PU;\r\n");
}

TEST(HpglShapes, HatchedRectangleWithAPenOfWidthTwo) {
    ShapeListBuilder b;
    b.Rectangle(10, 20, 110, 70).Pen(0x000000, 2).Fill(FILL_HATCHED | 1, 0x000000);
    EXPECT_EQ(BodyOf(b), "PA10,20FT4;SP1;RA110,70PW0.63;LT;SP1;EA110,70;PU;\r\n");
}

// Pen widths in millimetres on the paper, never below the thinnest pen: a
// cosmetic pen (width 0) is that pen and still draws; a null pen draws no edge.
TEST(HpglShapes, PenWidthsInMillimetres) {
    struct Case {
        int16_t width;
        const char* pw;
    } cases[] = {{0, "PW0.10;"}, {1, "PW0.31;"}, {8, "PW2.52;"}, {40, "PW12.58;"}};
    for (const Case& c : cases) {
        ShapeListBuilder b;
        b.Line(0, 0, 10, 10).Pen(0, c.width);
        EXPECT_EQ(BodyOf(b).substr(0, std::string(c.pw).size()), c.pw) << c.width;
    }
    ShapeListBuilder cosmetic;
    cosmetic.Rectangle(10, 20, 110, 70).Pen(0, 0).Fill(FILL_HOLLOW, 0);
    EXPECT_NE(BodyOf(cosmetic).find("PW0.10;LT;SP1;EA110,70;"), std::string::npos) << BodyOf(cosmetic);
    // A change of width alone writes PW again; the same width does not.
    ShapeListBuilder two;
    two.Line(0, 0, 10, 10).Pen(0, 1).Line(0, 0, 10, 10).Pen(0, 8).Line(0, 0, 10, 10).Pen(0, 8);
    const std::string body = BodyOf(two);
    EXPECT_EQ(body, "PW0.31;PU0,0;\r\nPD10,10;PU;\r\nPW2.52;LT;SP1;PU0,0;\r\nPD10,10;PU;\r\nPU0,0;\r\nPD10,10;PU;\r\n");
}

TEST(HpglShapes, RectangleWithoutAPenHasNoEdge) {
    ShapeListBuilder b;
    b.Rectangle(10, 20, 110, 70).Pen(0x000000, 2).NoPen().Fill(FILL_SOLID, 0x0000FF);
    EXPECT_EQ(BodyOf(b).find("EA"), std::string::npos);
}

TEST(HpglShapes, PenCacheSelectsAPenOnlyWhenThePlotterNeedsIt) {
    ShapeListBuilder black;
    black.Line(0, 0, 10, 10).Pen(0x000000, 1).Line(0, 0, 10, 10).Pen(0x000000, 1);
    EXPECT_EQ(BodyOf(black), "PW0.31;PU0,0;\r\nPD10,10;PU;\r\nPU0,0;\r\nPD10,10;PU;\r\n");
    // The brush cache still holds black: both red lines select their pen.
    ShapeListBuilder red;
    red.Line(0, 0, 10, 10).Pen(0x0000FF, 1).Line(0, 0, 10, 10).Pen(0x0000FF, 1);
    EXPECT_EQ(BodyOf(red), "PW0.31;LT;SP4;PU0,0;\r\nPD10,10;PU;\r\nLT;SP4;PU0,0;\r\nPD10,10;PU;\r\n");
    // A white solid fill is the paper's: it takes pen 8 but is not plotted
    // (a plotter starts with solid fill and has no white ink).
    ShapeListBuilder white;
    white.Polygon({{0, 0}, {100, 0}, {100, 100}}).Pen(0, 1).Fill(FILL_SOLID, 0xFFFFFF);
    const std::string whiteBody = BodyOf(white);
    EXPECT_NE(whiteBody.find("PM2;\r\nSP8;"), std::string::npos) << whiteBody;
    EXPECT_EQ(whiteBody.find("FP;"), std::string::npos) << whiteBody;
}

TEST(HpglShapes, ALabelsPenIsTheCachedOneAfterIt) {
    ShapeListBuilder b;
    b.Label("a", 0, 0).Pen(0x0000FF).Line(0, 0, 10, 10).Pen(0x000000, 1);
    const std::string body = BodyOf(b);
    EXPECT_NE(body.find("LBa\x03\r\nPW0.31;LT;SP1;PU0,0;"), std::string::npos) << body;
}

TEST(HpglShapes, CurvedShapesBecomePointLists) {
    struct Case {
        const char* name;
        ShapeListBuilder builder;
        const char* mode;  // polygon or polyline
    };
    Case cases[3] = {{"ellipse", {}, "PM0;"}, {"arc", {}, ";PD"}, {"pie", {}, "PM0;"}};
    cases[0].builder.Ellipse(0, 0, 100, 50).Pen(0, 1).Fill(FILL_SOLID, 0);
    cases[1].builder.Arc({0, 0, 100, 100}, {100, 50}, {50, 0}).Pen(0, 1);
    cases[2].builder.Pie({0, 0, 100, 100}, {100, 50}, {50, 0}).Pen(0, 1).Fill(FILL_SOLID, 0);
    for (Case& c : cases) {
        const std::string body = BodyOf(c.builder);
        EXPECT_NE(body.find(c.mode), std::string::npos) << c.name << ": " << body;
        EXPECT_GT(std::count(body.begin(), body.end(), ','), 8) << c.name;
    }
}

TEST(HpglShapes, CommentsAndBitmapsWriteNothing) {
    ShapeListBuilder b;
    b.Comment({'a', 'b'}).Bitmap({}, {0, 0, 5, 5}).Line(0, 0, 10, 10).Pen(0, 1);
    EXPECT_EQ(BodyOf(b), "PW0.31;PU0,0;\r\nPD10,10;PU;\r\n");
}

TEST(HpglShapes, AClosedPathIsOneOutlineOfItsMembersPoints) {
    ShapeListBuilder b;
    b.ClosedPath([](ShapeListBuilder& members) {
         members.Polyline({{0, 0}, {100, 0}}).Pen(0, 1);
         members.Line(100, 0, 100, 100).Pen(0, 1);
         members.Polygon({{100, 100}, {0, 100}}).Pen(0, 1);
     })
        .Pen(0x000000, 1)
        .Fill(FILL_SOLID, 0x0000FF);
    // The line is drawn as it comes (its pen's width first); the outline has
    // no line breaks and no PW of its own.
    EXPECT_EQ(BodyOf(b),
              "PW0.31;PU100,0;\r\nPD100,100;PU;\r\n"
              "PA0,0;PM0;PD0,0,100,0,100,0,100,100,100,100,0,100;PU;PM2;\r\nFT1;SP4;FP;\r\nLT;SP1;EP;\r\n");
}

TEST(HpglShapes, ACompositeScalesTheHeightOfItsLabels) {
    // The composite's y scale is 10 / (10 + 10): a label one unit high
    // becomes one of no height, which takes the plotter's default size.
    for (int16_t delta : {0, 10}) {
        ShapeListBuilder b;
        b.Composite([](ShapeListBuilder& members) {
             members.Label("a", 0, 0).Box(0, 0, 30, 10).CharSize(1, 6);
         }).ScaleDelta(0, delta);
        EXPECT_NE(BodyOf(b).find(delta == 0 ? ";SR" : ";SI;"), std::string::npos) << delta;
    }
}

}  // namespace
}  // namespace kvr::testing
