// The drawing commands and the plotter state: pen motion and the joined
// polyline, setup and scaling, polygon mode and fills, rectangles, circles,
// arcs, wedges and labels, each on the objects the builders make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hpgl_test_support.h"
#include "kvr/hpgl_import/plotter_state.h"
#include "kvr/writer2/writer.h"

namespace kvr::hpgl {
namespace {

using shapes2::ShapeObject;
using testing::Parse;
using testing::Parsed;
using Points = std::vector<Point16>;

constexpr uint32_t kGreen = 0x0000FF00, kRed = 0x000000FF, kBlue = 0x00FF0000;

const ShapeObject& Only(const Parsed& parsed) {
    EXPECT_EQ(parsed.status, STATUS_OK);
    EXPECT_EQ(parsed.objects.size(), 1u);
    static const ShapeObject none;
    return parsed.objects.empty() ? none : *parsed.objects.back();
}

TEST(HpglPenMotionTest, RunsBecomePolylines) {
    struct Case {
        const char* name;
        const char* text;
        Points points;
    };
    const std::vector<Case> cases = {
        {"one_run", "IN;PA10,10;PD20,20,30,10;", {{10, 10}, {20, 20}, {30, 10}}},
        {"pen_starts_down", "PA10,10;", {{0, 0}, {10, 10}}},
        {"pen_up_moves_through_pairs", "IN;PU5,5,7,7,9,9;PD10,10;", {{9, 9}, {10, 10}}},
        {"relative", "IN;PA0,0;PR;PD10,0,0,10;", {{0, 0}, {10, 0}, {10, 10}}},
        {"runs_join", "IN;PA0,0;PD10,0;PD10,10;", {{0, 0}, {10, 0}, {10, 10}}},
        {"empty_pd_draws_nothing", "IN;PA3,4;PD;PD5,5;", {{3, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        const ShapeObject& o = Only(Parse(c.text));
        EXPECT_EQ(o.kind, KIND_POLYLINE) << c.name;
        EXPECT_EQ(o.points, c.points) << c.name;
    }
    const ShapeObject& joined = Only(Parse("IN;PA0,-5;PD10,0;PD10,10;"));
    EXPECT_EQ(joined.box, (Box16{0, -5, 10, 10}));
}

TEST(HpglPenMotionTest, ARunWithAnotherPenStartsANewPolyline) {
    for (const char* change : {"LT2;", "PW5;", "SP2;"}) {
        const Parsed parsed = Parse(std::string("IN;SP1;PA0,0;PD10,0;") + change + "PD10,10;");
        ASSERT_EQ(parsed.objects.size(), 2u) << change;
        EXPECT_EQ(parsed.objects[1]->points, (Points{{10, 0}, {10, 10}})) << change;
    }
    EXPECT_EQ(Only(Parse("IN;SP1;PA0,0;PD10,0;SP1;PD10,10;")).points.size(), 3u);
}

TEST(HpglPenMotionTest, AnotherObjectBetweenRunsStartsANewPolyline) {
    const Parsed parsed = Parse("IN;PA0,0;PD10,0;CI5;PD10,10;");
    ASSERT_EQ(parsed.objects.size(), 3u);
    EXPECT_EQ(parsed.objects[1]->kind, KIND_ELLIPSE);
    EXPECT_EQ(parsed.objects[2]->points, (Points{{10, 0}, {10, 10}}));
}

TEST(HpglPenMotionTest, PenColourChangesAtSelection) {
    // The pen chosen by SP draws what follows at once, PA or not.
    Parsed parsed = Parse("IN;SP3;PU0,0;PD100,0;SP4;PD100,100;");
    ASSERT_EQ(parsed.objects.size(), 2u);
    EXPECT_EQ(parsed.objects[0]->penColor, kGreen);
    EXPECT_EQ(parsed.objects[1]->penColor, kRed);
    // Pen 0, pens past 8 and a missing number change nothing.
    for (const char* text : {"IN;SP2;SP0;PD9,9;", "IN;SP2;SP9;PD9,9;", "IN;SP2;SP-1;PD9,9;", "IN;SP2;SP;PD9,9;"})
        EXPECT_EQ(Only(Parse(text)).penColor, kBlue) << text;
    // Fills take the pen's colour too.
    EXPECT_EQ(Only(Parse("IN;SP2;FT1;PA0,0;RA10,10;")).fillColor, kBlue);
}

TEST(HpglSetupTest, InputP1P2AndTheExtents) {
    Parse("IP1000,1000;");
    EXPECT_FLOAT_EQ(gPlotter.p2.x, 11000);
    EXPECT_FLOAT_EQ(gPlotter.p2.y, 8200);
    Parse("IP-10000,0,30000,20000;");
    EXPECT_FLOAT_EQ(gPlotter.p1.x, -5000);
    EXPECT_FLOAT_EQ(gPlotter.p1.y, 0);
    EXPECT_FLOAT_EQ(gPlotter.p2.x, 15000);
    EXPECT_FLOAT_EQ(gPlotter.p2.y, 10000);
    EXPECT_EQ(gPlotter.p1p2Box, (Box16{-5000, 0, 15000, 10000}));
    EXPECT_TRUE(writer2::gYUp);
    Parse("IP100,7000,9000,200;");
    EXPECT_FALSE(writer2::gYUp);
    EXPECT_EQ(gPlotter.p1p2Box, (Box16{0, 0, 9000, 200}));
    // Values beyond 16 bits saturate: the halving ends.
    Parse("IP-99999999999,0,99999999999,99999999999;");
    EXPECT_LE(int32_t{gPlotter.p1p2Box.x1} - gPlotter.p1p2Box.x0, 32676);
}

TEST(HpglSetupTest, ScalingFactors) {
    struct Case {
        const char* name;
        const char* text;
        float fx, fy;
        Point16 mapped;  // where PA maps the user point (0, 0)... or the case's last point
    };
    const std::vector<Case> cases = {
        {"general", "SC0,100,0,100;PA100,100;", 100, 72, {10080, 7520}},
        {"point_factors", "SC0,2,0,3,2;PA1,1;", 2, 3, {82, 323}},
        // P1 at the origin scales like any other P1 (plot files of fig2dev
        // and plotutils set it so).
        {"p1_at_origin", "IP0,0,10000,10000;SC10,20,10,20;PA15,15;", 1000, 1000, {5000, 5000}},
        {"decimal_user_range", "IP0,0,8000,6000;SC-1.0,3.0,0,7.5;PA1,1.5;", 2000, 800, {4000, 1200}},
        {"equal_min_and_max", "SC5,5,0,100;PA5,0;", 1, 1, {80, 320}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(std::string("IN;PU0,0;") + c.text + "PD;PD0,0;");
        EXPECT_FLOAT_EQ(gPlotter.scaleFactor.x, c.fx) << c.name;
        EXPECT_FLOAT_EQ(gPlotter.scaleFactor.y, c.fy) << c.name;
        ASSERT_FALSE(parsed.objects.empty()) << c.name;
        EXPECT_EQ(parsed.objects[0]->points.front(), c.mapped) << c.name;
    }
    Parse("IP0,0,10000,10000;SC10,20,10,20;");
    EXPECT_FLOAT_EQ(gPlotter.p1.x, 0);  // P1 stays where IP put it
    Parse("SC0,100,0,100;SC;");
    EXPECT_FALSE(gPlotter.scalingOn);
    EXPECT_FLOAT_EQ(gPlotter.scaleFactor.y, 72);  // the factors stay
}

TEST(HpglSetupTest, LineTypesFillTypesAndWidths) {
    struct Case {
        const char* text;
        uint8_t penStyle;
    };
    for (const Case& c : std::vector<Case>{{"LT2;", PEN_DASH},
                                           {"LT1;", PEN_DOT},
                                           {"LT6;", PEN_DASH_DOT_DOT},
                                           {"LT2,4;", PEN_DASH},  // the pattern length is not used
                                           {"LT2;LT;", PEN_SOLID},
                                           {"LT2;LT9;", PEN_SOLID},
                                           {"LT2;LT-3;", PEN_SOLID}}) {
        EXPECT_EQ(Only(Parse(std::string("IN;") + c.text + "PD5,5;")).penStyle, c.penStyle) << c.text;
    }
    struct FillCase {
        const char* text;
        uint8_t fill;
    };
    // A plotter starts with solid fill; IN and DF bring it back.
    for (const FillCase& c : std::vector<FillCase>{{"", FILL_SOLID},
                                                   {"FT3,10,90;IN;", FILL_SOLID},
                                                   {"FT3,10,90;DF;", FILL_SOLID},
                                                   {"FT1;", FILL_SOLID},
                                                   {"FT;", FILL_SOLID},
                                                   {"FT3,10,67;", FILL_HATCHED + 3},
                                                   {"FT3,10,68;", FILL_HATCHED + 1},
                                                   {"FT3,10,-45;", FILL_HATCHED + 3},
                                                   {"FT3,10,135;", FILL_HATCHED + 2},
                                                   {"FT4;", FILL_HATCHED + 4},
                                                   {"FT4,10,45;", FILL_HATCHED + 5},
                                                   {"FT3,10,90;FT7;", FILL_HATCHED + 1}}) {
        EXPECT_EQ(Only(Parse(std::string("IN;") + c.text + "PA0,0;RA10,10;")).fillStyle, c.fill) << c.text;
    }
    const Parsed two = Parse("IN;FT3,5,90;PA0,0;RA10,10;RA20,20;");
    ASSERT_EQ(two.objects.size(), 2u);
    EXPECT_EQ(two.objects[1]->fillStyle, FILL_HATCHED + 1);
    // Pen widths in millimetres, 40 plotter units each; after WU1 in per
    // cents of the P1-P2 diagonal (12322 units by default).
    struct WidthCase {
        const char* text;
        int16_t width;
    };
    for (const WidthCase& c : std::vector<WidthCase>{{"PW0.5;", 20},
                                                     {"PW7.9;", 316},
                                                     {"PW;", 14},
                                                     {"PW0.001;", 0},  // one unit: the one-pixel pen
                                                     {"WU1;PW0.1;", 12},
                                                     {"WU1;PW;", 12},
                                                     {"WU1;WU0;PW0.5;", 20},
                                                     {"WU1;IN;PW0.5;", 20}})
        EXPECT_EQ(Only(Parse(std::string("IN;") + c.text + "PD5,5;")).penWidthX, c.width) << c.text;
    // The plotter's first pen, PW0 and below are drawn one pixel wide.
    for (const char* width : {"", "PW0;", "PW-4;"})
        EXPECT_EQ(Only(Parse(std::string("IN;") + width + "PD5,5;")).penWidthX, 0) << width;
}

TEST(HpglPolygonModeTest, FillAndEdgeTheBuffer) {
    const char* square = "PU0,0;PD100,0,100,100,0,100,0,0;";
    const char* pieces = "PU0,0;PD100,0;PD100,100;PD0,100;PD0,0;";
    const Points five{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    for (const char* run : {square, pieces}) {
        const ShapeObject& filled = Only(Parse(std::string("IN;FT1;PM0;") + run + "PM2;FP;"));
        EXPECT_EQ(filled.kind, KIND_POLYGON) << run;
        EXPECT_EQ(filled.points, five) << run;
        EXPECT_EQ(filled.fillStyle, FILL_SOLID);
        const ShapeObject& edged = Only(Parse(std::string("IN;PM0;") + run + "PM2;EP;"));
        EXPECT_EQ(edged.kind, KIND_POLYLINE) << run;
        EXPECT_EQ(edged.points, five) << run;
    }
    // EP after FP gives the polygon the current pen, nothing more.
    const ShapeObject& restyled = Only(Parse(std::string("IN;FT1;PM0;") + square + "PM2;FP;LT2;SP4;EP;"));
    EXPECT_EQ(restyled.penStyle, PEN_DASH);
    EXPECT_EQ(restyled.penColor, kRed);
    // The buffer edged, then filled: the same runs.
    const Parsed both = Parse(std::string("IN;PM0;") + square + "PM2;EP;FP;");
    ASSERT_EQ(both.objects.size(), 2u);
    EXPECT_EQ(both.objects[1]->kind, KIND_POLYGON);
    // Without PM0 the buffer is there from the start.
    EXPECT_EQ(Only(Parse(std::string("IN;PM1;") + square + "PM2;FP;")).points, five);
}

TEST(HpglPolygonModeTest, SubpolygonsAndFiguresInTheBuffer) {
    const Parsed byPm1 = Parse("IN;PM0;PU0,0;PD10,0,10,10,0,0;PM1;PU20,20;PD30,20,30,30,20,20;PM2;FP;");
    ASSERT_EQ(byPm1.objects.size(), 2u);
    EXPECT_EQ(byPm1.objects[1]->points.front(), (Point16{20, 20}));
    const Parsed byPenUp = Parse("IN;PM0;PU0,0;PD10,0,10,10,0,0;PU20,20;PD30,20,30,30,20,20;PM2;FP;");
    ASSERT_EQ(byPenUp.objects.size(), 2u);
    const Parsed circle = Parse("IN;FT1;PA50,50;PM0;CI10;PM2;FP;EP;");
    ASSERT_EQ(circle.objects.size(), 1u);  // EP restyles the filled ellipse
    EXPECT_EQ(circle.objects[0]->kind, KIND_ELLIPSE);
    EXPECT_EQ(circle.objects[0]->fillStyle, FILL_SOLID);
    const Parsed edgedCircle = Parse("IN;FT1;PA50,50;PM0;CI10;PM2;EP;");
    ASSERT_EQ(edgedCircle.objects.size(), 1u);
    EXPECT_EQ(edgedCircle.objects[0]->fillStyle, FILL_HOLLOW);
    EXPECT_EQ(edgedCircle.objects[0]->corners, (Box16{40, 40, 60, 60}));
    // The fill takes the colour of the last SP, PA or not.
    EXPECT_EQ(Only(Parse("IN;PM0;PU0,0;PD9,0,9,9,0,0;PM2;SP3;FP;")).fillColor, kGreen);
}

TEST(HpglPolygonModeTest, APolygonNeverTakesInALineDrawnBefore) {
    const Parsed parsed = Parse("IN;PA0,0;PD50,50;PM0;PD100,50,50,0;PM2;FP;");
    ASSERT_EQ(parsed.objects.size(), 2u);
    EXPECT_EQ(parsed.objects[0]->kind, KIND_POLYLINE);
    EXPECT_EQ(parsed.objects[0]->points, (Points{{0, 0}, {50, 50}}));
    EXPECT_EQ(parsed.objects[1]->kind, KIND_POLYGON);
    EXPECT_EQ(parsed.objects[1]->points, (Points{{50, 50}, {100, 50}, {50, 0}}));
}

TEST(HpglPolygonModeTest, EdgeAfterAnotherFilledFigureOutlinesTheNewBuffer) {
    // As fig2dev writes: a filled polygon, then a line edged from a new buffer.
    const Parsed parsed = Parse("IN;FT1;PM0;PU0,0;PD9,0,9,9,0,0;PM2;FP;PM0;PU20,0;PD30,10,40,0;PU;PM2;EP;");
    ASSERT_EQ(parsed.objects.size(), 2u);
    EXPECT_EQ(parsed.objects[1]->kind, KIND_POLYLINE);
    EXPECT_EQ(parsed.objects[1]->points, (Points{{20, 0}, {30, 10}, {40, 0}}));
}

TEST(HpglPolygonModeTest, PenWidthZeroHasNoOutline) {
    const char* fill = "PM0;PU0,0;PD9,0,9,9,0,0;PM2;FP;";
    EXPECT_EQ(Only(Parse(std::string("IN;PW0;LT2;") + fill)).penStyle, PEN_NONE);
    EXPECT_EQ(Only(Parse(std::string("IN;PW1;LT2;") + fill)).penStyle, PEN_DASH);
}

TEST(HpglFigureTest, Rectangles) {
    struct Case {
        const char* text;
        Box16 rect;
        uint8_t fill;
        uint8_t pen;
    };
    const std::vector<Case> cases = {
        {"IN;PA100,100;RA200,300;", {100, 100, 200, 300}, FILL_SOLID, PEN_SOLID},
        {"IN;FT3;PA100,100;RA200,300;", {100, 100, 200, 300}, FILL_HATCHED, PEN_SOLID},
        {"IN;FT;PA100,100;RR50,-50;", {100, 50, 150, 100}, FILL_SOLID, PEN_SOLID},
        {"IN;FT;PA100,100;RP50,-50;", {100, 50, 150, 100}, FILL_SOLID, PEN_SOLID},
        {"IN;FT;LT2;PA100,100;EA50,50;", {50, 50, 100, 100}, FILL_HOLLOW, PEN_SOLID},
        {"IN;FT;LT2;PA100,100;ER50,50;", {100, 100, 150, 150}, FILL_HOLLOW, PEN_DASH},
        {"IN;SC0,100,0,100;PA0,0;RA-1,0;", {60, 320, 80, 320}, FILL_SOLID, PEN_SOLID},
    };
    for (const Case& c : cases) {
        const ShapeObject& o = Only(Parse(c.text));
        EXPECT_EQ(o.kind, KIND_RECTANGLE) << c.text;
        EXPECT_EQ(o.corners, c.rect) << c.text;
        EXPECT_EQ(o.box, c.rect) << c.text;
        EXPECT_EQ(o.fillStyle, c.fill) << c.text;
        EXPECT_EQ(o.penStyle, c.pen) << c.text;
    }
}

TEST(HpglFigureTest, CirclesArcsAndWedges) {
    // CI draws an outline, whatever the fill type.
    for (const char* text : {"IN;PA1000,1000;CI50;", "IN;PA1000,1000;CI50,5;", "IN;FT1;PA1000,1000;CI50;"}) {
        const ShapeObject& o = Only(Parse(text));
        EXPECT_EQ(o.kind, KIND_ELLIPSE);
        EXPECT_EQ(o.corners, (Box16{950, 950, 1050, 1050}));
        EXPECT_EQ(o.fillStyle, FILL_HOLLOW) << text;
    }
    const ShapeObject& quarter = Only(Parse("IN;PA0,0;AA100,0,90;"));
    EXPECT_EQ(quarter.kind, KIND_ARC);
    EXPECT_EQ(quarter.arcRect, (Box16{0, -100, 200, 100}));
    EXPECT_EQ((Point16{quarter.startX, quarter.startY}), (Point16{0, 0}));
    EXPECT_EQ((Point16{quarter.endX, quarter.endY}), (Point16{100, -100}));
    EXPECT_EQ(CoordPoint(gPlotter.penPosition), (Point16{100, -100}));
    const ShapeObject& back = Only(Parse("IN;PA0,0;AA100,0,-90;"));
    EXPECT_EQ((Point16{back.startX, back.startY}), (Point16{100, 100}));
    EXPECT_EQ((Point16{back.endX, back.endY}), (Point16{0, 0}));
    // The next run continues from the arc's end.
    const Parsed then = Parse("IN;PA0,0;AR100,0,90;PD200,-100;");
    ASSERT_EQ(then.objects.size(), 2u);
    EXPECT_EQ(then.objects[1]->points.front(), (Point16{100, -100}));
    // A figure command without parameters draws nothing, as on a plotter.
    for (const char* text : {"IN;CI;", "IN;AA;", "IN;AR;", "IN;RA;", "IN;ER;", "IN;WG;", "IN;EW;"})
        EXPECT_TRUE(Parse(text).objects.empty()) << text;
    // Under unequal scaling the arc is a circle in user units: its box is the
    // ellipse through both of its ends, so it closes. SC0,100,0,50 with the
    // default P1/P2 gives 100 x 144 units per user unit.
    const ShapeObject& scaled = Only(Parse("IN;SC0,100,0,50;PA60,25;AA50,25,90;"));
    EXPECT_EQ(scaled.arcRect, (Box16{4080, 2480, 6080, 5360}));
    EXPECT_EQ((Point16{scaled.startX, scaled.startY}), (Point16{6080, 3920}));
    EXPECT_EQ((Point16{scaled.endX, scaled.endY}), (Point16{5080, 5360}));
    EXPECT_EQ(CoordPoint(gPlotter.penPosition), (Point16{5080, 5360}));
    // The same about a relative centre; a mirroring scale turns the arc's
    // points round so that it still runs counter-clockwise on the page.
    const Box16 scaledBox = scaled.arcRect;
    EXPECT_EQ(Only(Parse("IN;SC0,100,0,50;PA60,25;AR-10,0,90;")).arcRect, scaledBox);
    const ShapeObject& mirrored = Only(Parse("IN;SC0,100,50,0;PA60,25;AA50,25,90;"));
    EXPECT_EQ((Point16{mirrored.endX, mirrored.endY}), (Point16{6080, 3920}));
    // A radius past 46340 (its square past 32 bits).
    const ShapeObject& wide = Only(Parse("IN;PA-20000,0;AA30000,0,10;"));
    EXPECT_EQ(wide.arcRect, (Box16{-20000, -32768, 32767, 32767}));

    const ShapeObject& pie = Only(Parse("IN;FT1;PA0,0;WG100,0,90;"));
    EXPECT_EQ(pie.kind, KIND_PIE);
    EXPECT_EQ(pie.arcRect, (Box16{-100, -100, 100, 100}));
    EXPECT_EQ((Point16{pie.endX, pie.endY}), (Point16{100, 0}));
    EXPECT_EQ((Point16{pie.startX, pie.startY}), (Point16{0, -100}));
    EXPECT_EQ(pie.fillStyle, FILL_SOLID);
    const ShapeObject& edge = Only(Parse("IN;FT1;PA0,0;EW100,0,90;"));
    EXPECT_EQ(edge.kind, KIND_PIE);
    EXPECT_EQ(edge.arcRect, (Box16{-100, -100, 100, 100}));
    EXPECT_EQ((Point16{edge.startX, edge.startY}), (Point16{0, -100}));
    EXPECT_EQ(edge.fillStyle, FILL_HOLLOW);
}

TEST(HpglLabelTest, LabelObjectAndItsBox) {
    // A cell of 30 x 40 (0.075 cm x 0.1 cm at 400 units to the centimetre).
    // The font's cell is 1.6 x the capitals' height, its top 1.26 x it above
    // the baseline at the pen; each character takes 1.5 x the width.
    const ShapeObject& o = Only(Parse("IN;SI0.075,0.1;PA100,200;LBHello\x03;"));
    EXPECT_EQ(o.kind, KIND_LABEL);
    EXPECT_EQ(o.text, "Hello");
    EXPECT_EQ((Point16{o.originX, o.originY}), (Point16{100, 250}));
    EXPECT_EQ(o.box, (Box16{100, 250, 325, 263}));
    EXPECT_EQ(o.charHeight, 64);
    EXPECT_EQ(o.charWidth, 45);
    EXPECT_FALSE(o.faceName.has_value());
    // User scaling leaves the cell as SI set it (fig2dev scales by 1066).
    const ShapeObject& scaled = Only(Parse("IN;IP0,0,10660,8000;SC0,10,0,8;SI0.075,0.1;PA1,1;LBx\x03"));
    EXPECT_EQ(scaled.charHeight, 64);
    EXPECT_EQ(scaled.originY, 1000 + 50);
    // Labels keep a plain style after any line type. A label leaves the pen
    // after it, 1.5 x the character width a character, along the label's
    // direction: the next label, or PR, goes on from there.
    const Parsed two = Parse("IN;LT1;SI0.1,0.2;PA5,5;LBab\x03LBc\x03");
    ASSERT_EQ(two.objects.size(), 2u);
    EXPECT_EQ(two.objects[1]->penStyle, 0);
    EXPECT_EQ(two.objects[1]->originX, 5 + 2 * 60);
    EXPECT_EQ(two.objects[0]->originY, two.objects[1]->originY);
    const Parsed then = Parse("IN;SI0.1,0.2;PA5,5;LBab\x03PR;PD0,10;");
    ASSERT_EQ(then.objects.size(), 2u);
    EXPECT_EQ(then.objects[1]->points, (Points{{125, 5}, {125, 15}}));
    const Parsed up = Parse("IN;SI0.1,0.2;DI0,1;PA5,5;LBab\x03LBc\x03");
    ASSERT_EQ(up.objects.size(), 2u);
    // Turned with the label: the cell's top lies to the left of the pen.
    EXPECT_EQ((Point16{up.objects[1]->originX, up.objects[1]->originY}), (Point16{5 - 100, 125}));
}

TEST(HpglLabelTest, TheDefaultCharacterSizeFollowsP1AndP2) {
    // Before any SI or SR: 0.75 % of P2x - P1x by 1.5 % of P2y - P1y.
    const ShapeObject& o = Only(Parse("IN;PA100,200;LBHello\x03;"));
    EXPECT_EQ(gPlotter.charHeight, 108);
    EXPECT_EQ(gPlotter.charWidth, 75);
    EXPECT_EQ(o.charHeight, 172);
    Parse("IN;IP0,0,20000,10000;");
    EXPECT_EQ(gPlotter.charWidth, 150);
    EXPECT_EQ(gPlotter.charHeight, 150);
    // A relative size follows IP too; an absolute one does not; SI; and DF
    // bring back the default.
    Parse("IN;SR1,2;IP0,0,20000,10000;");
    EXPECT_EQ(gPlotter.charWidth, 200);
    EXPECT_EQ(gPlotter.charHeight, 200);
    Parse("IN;SI0.2,0.3;IP0,0,20000,10000;");
    EXPECT_EQ(gPlotter.charWidth, 80);
    for (const char* reset : {"SI;", "DF;", "IN;"}) {
        Parse(std::string("IN;SI0.2,0.3;") + reset);
        EXPECT_EQ(gPlotter.charWidth, 75) << reset;
        EXPECT_EQ(gPlotter.charHeight, 108) << reset;
    }
}

TEST(HpglLabelTest, TerminatorsAndTexts) {
    Parsed parsed = Parse("IN;DT#;LBHello#LBWorld#;");
    ASSERT_EQ(parsed.objects.size(), 2u);
    EXPECT_EQ(parsed.objects[1]->text, "World");
    parsed = Parse("IN;DT#;DT;LBa#b\x03;");
    EXPECT_EQ(Only(parsed).text, "a#b");
    parsed = Parse("IN;DT\x1b;LBa\x03;");
    EXPECT_EQ(Only(parsed).text, "a");
    // Each line of a label is a text of its own: CR goes back to the start
    // column, LF one line (2 x the character height) down.
    parsed = Parse("IN;SI0.1,0.2;PA50,500;LBtwo\r\nlines\x03;");
    ASSERT_EQ(parsed.objects.size(), 2u);
    EXPECT_EQ(parsed.objects[0]->text, "two");
    EXPECT_EQ(parsed.objects[1]->text, "lines");
    EXPECT_EQ(parsed.objects[1]->originX, 50);
    EXPECT_EQ(parsed.objects[0]->originY - parsed.objects[1]->originY, 160);
    EXPECT_EQ(CoordPoint(gPlotter.penPosition), (Point16{50 + 5 * 60, 500 - 160}));
}

TEST(HpglLabelTest, DirectionSizeOriginAndCellMoves) {
    struct DirCase {
        const char* text;
        int16_t rotation;
    };
    for (const DirCase& c : std::vector<DirCase>{
             {"DI0,1;", -900}, {"DI1,1;", -450}, {"DI-1,0;", -1800}, {"DI0,-1;", 900}, {"DI0,1;DI;", -900}})
        EXPECT_EQ(Only(Parse(std::string("IN;") + c.text + "LBx\x03")).rotation, c.rotation) << c.text;

    Parse("SI0.2,0.3;");
    EXPECT_EQ(gPlotter.charWidth, 80);
    EXPECT_EQ(gPlotter.charHeight, 120);
    Parse("SI0,0.3;");
    EXPECT_EQ(gPlotter.charWidth, 120);
    EXPECT_EQ(gPlotter.charHeight, 120);
    Parse("SR1,2;");
    EXPECT_EQ(gPlotter.charWidth, 100);
    EXPECT_EQ(gPlotter.charHeight, 144);

    struct OriginCase {
        const char* text;
        uint8_t alignment;
    };
    const std::vector<OriginCase> origins = {
        {"LO1;", 8}, {"LO2;", 4}, {"LO3;", 0},  {"LO4;", 9}, {"LO5;", 5},      {"LO6;", 1},      {"LO7;", 10},
        {"LO8;", 6}, {"LO9;", 2}, {"LO11;", 8}, {"LO;", 8},  {"LO6;LO10;", 1}, {"LO6;LO20;", 1}, {"LO16;", 1},
    };
    for (const OriginCase& c : origins) {
        // The object keeps the column; the row places its origin.
        EXPECT_EQ(Only(Parse(std::string("IN;") + c.text + "LBx\x03")).alignment, c.alignment & 3) << c.text;
        EXPECT_EQ(gPlotter.labelAlignment, c.alignment) << c.text;
    }
    // The capitals' bottom, centre or top at the pen: the origin is the top
    // of the font's cell (1.26 x the character height above the baseline).
    struct RowCase {
        const char* text;
        int16_t originY;
    };
    for (const RowCase& c : std::vector<RowCase>{{"", 1126}, {"LO1;", 1126}, {"LO2;", 1076}, {"LO3;", 1026}, {"LO9;", 1026}})
        EXPECT_EQ(Only(Parse(std::string("IN;SI0.25,0.25;PA0,1000;") + c.text + "LBx\x03")).originY, c.originY) << c.text;

    // CP moves by the plotter's cell: 1.5 x the width across, 2 x the
    // height up; CP; is a carriage return and a line feed.
    Parse("IN;SI0.25,0.375;PA0,0;CP2,1;");
    EXPECT_EQ(CoordPoint(gPlotter.penPosition), (Point16{300, 300}));
    Parse("IN;SI0.25,0.375;PA0,0;CP;");
    EXPECT_EQ(CoordPoint(gPlotter.penPosition), (Point16{0, -300}));
    Parse("IN;SI0.25,0.375;PA10,0;LBab\x03" "CP;");
    EXPECT_EQ(CoordPoint(gPlotter.penPosition), (Point16{10, -300}));
    // CP leaves the run start: the next run starts where the last ended.
    const Parsed run = Parse("IN;SI0.25,0.375;PA0,0;CP2,1;PD10,10;");
    EXPECT_EQ(Only(run).points.front(), (Point16{0, 0}));
}

}  // namespace
}  // namespace kvr::hpgl
