// Paths into drawing objects: construction, painting, clipping, curves and
// arcs, in model units (the drawing scale is 1 unless a bounding box below
// 300 points sets it).
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "drawing_test_support.h"
#include "kvr/eps_import/error_codes.h"

namespace kvr::ps {
namespace {

using testing::Draw;
using testing::Drawn;
using testing::Members;
using testing::PointsOf;
using Points = std::vector<PointF>;
using Stack = std::vector<std::string>;

const DrawObject& Only(const Drawn& drawn) {
    EXPECT_EQ(drawn.List().size(), 1u);
    return *drawn.List().front();
}

TEST(PathConstruction, AClosedPathIsOnePolyline) {
    const Drawn drawn = Draw("0 0 moveto 100 0 lineto 100 100 lineto closepath currentpoint");
    EXPECT_EQ(drawn.status, 0);
    const DrawObject& path = Only(drawn);
    EXPECT_EQ(path.kind, KIND_POLYLINE);
    EXPECT_EQ(path.penStyle, PEN_NONE);
    EXPECT_EQ(PointsOf(path), (Points{{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    EXPECT_EQ(path.box, (BoxF{0, 100, 100, 0}));
    // closepath leaves the current point at the subpath's start.
    EXPECT_EQ(drawn.stack, (Stack{"0.0", "0.0"}));
}

TEST(PathConstruction, SegmentsMergeAtJoints) {
    // The second moveto closes the first subpath implicitly.
    Drawn drawn = Draw("0 0 moveto 10 0 lineto 20 5 moveto 30 5 lineto");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(drawn.List()[0]->kind, KIND_POLYLINE);
    EXPECT_EQ(PointsOf(*drawn.List()[0]), (Points{{0, 0}, {10, 0}}));
    EXPECT_EQ(drawn.List()[1]->kind, KIND_LINE);

    // Joints compare as whole units: 10.2 meets 10.7, not 11.2.
    drawn = Draw("0 0 moveto 10.2 0 lineto 0.5 0 rmoveto 20 0 lineto stroke");
    EXPECT_EQ(PointsOf(Only(drawn)), (Points{{0, 0}, {10.7f, 0}, {20, 0}}));
    drawn = Draw("0 0 moveto 10.2 0 lineto 1 0 rmoveto 20 0 lineto stroke");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(PointsOf(*drawn.List()[1]), (Points{{11.2f, 0}, {20, 0}}));

}

TEST(PathConstruction, CurrentPointRules) {
    struct Case {
        std::string source;
        PsStatus status;
        Stack stack;
    };
    const std::vector<Case> cases = {
        {"0 0 moveto 5 6 lineto newpath currentpoint", 0, {"5.0", "6.0"}},
        {"0 0 moveto newpath 5 5 lineto", PS_ERR_NO_CURRENT_POINT, {"5", "5"}},
        {"1 1 rmoveto", PS_ERR_NO_CURRENT_POINT, {"1", "1"}},
        {"0 0 moveto 10 0 lineto 10 10 lineto closepath 5 5 rlineto currentpoint", 0, {"5.0", "5.0"}},
        {"3 4 moveto 1 1 rmoveto currentpoint", 0, {"4.0", "5.0"}},
        {"0 0 moveto (a) 1 lineto", PS_ERR_TYPE, {"(a)", "1"}},
        {"5 lineto", PS_ERR_STACK_UNDERFLOW, {"5"}},
        {"%%BoundingBox: 1 2 300 400\n5 5 moveto pathbbox", 0, {"1.0", "2.0", "300.0", "400.0"}},
        {"{ 1 } { 2 } { 3 } { 4 } pathforall", 0, {"1", "2", "3", "4"}},
        {"{ 1 } { 2 } 3 { 4 } pathforall", PS_ERR_TYPE, {"{ 1}", "{ 2}", "3", "{ 4}"}},
    };
    for (const Case& c : cases) {
        const Drawn drawn = Draw(c.source);
        EXPECT_EQ(drawn.status, c.status) << c.source;
        EXPECT_EQ(drawn.stack, c.stack) << c.source;
    }
    // After closepath a segment begins a new subpath at the closed one's start.
    const Drawn drawn = Draw("0 0 moveto 10 0 lineto 10 10 lineto closepath 5 5 rlineto");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(testing::StartOf(*drawn.List()[1]), (PointF{0, 0}));
    EXPECT_EQ(testing::EndOf(*drawn.List()[1]), (PointF{5, 5}));
}

TEST(PathConstruction, ASecondClosepathGathersThePath) {
    const Drawn drawn = Draw("0 0 moveto 10 0 lineto 10 10 lineto closepath closepath");
    const DrawObject& group = Only(drawn);
    EXPECT_EQ(group.kind, KIND_OPEN_PATH);
    ASSERT_EQ(Members(group).size(), 1u);
    EXPECT_EQ(Members(group)[0]->kind, KIND_POLYLINE);
    EXPECT_EQ(group.box, Members(group)[0]->box);
}

TEST(Painting, FillMakesFilledShapes) {
    Drawn drawn = Draw("0 0 1 setrgbcolor 0 0 moveto 100 0 lineto 100 100 lineto fill");
    const DrawObject& polygon = Only(drawn);
    EXPECT_EQ(polygon.kind, KIND_POLYGON);
    EXPECT_EQ(polygon.penStyle, PEN_NONE);
    EXPECT_EQ(polygon.fillStyle, FILL_SOLID);
    EXPECT_EQ(polygon.fillColor, 0xFF0000u);
    EXPECT_EQ(PointsOf(polygon), (Points{{0, 0}, {100, 0}, {100, 100}}));

    // Two subpaths: one Closed_path group of both.
    drawn = Draw("0 0 moveto 10 0 lineto 10 10 lineto closepath 20 20 moveto 30 20 lineto 30 40 lineto closepath fill");
    const DrawObject& group = Only(drawn);
    EXPECT_EQ(group.kind, KIND_CLOSED_PATH);
    EXPECT_EQ(group.childCount, 2);
    ASSERT_EQ(Members(group).size(), 2u);
    for (const DrawObject* member : Members(group)) EXPECT_EQ(member->kind, KIND_POLYGON);
    EXPECT_EQ(group.box, (BoxF{0, 40, 30, 0}));

    // An arc fills as a chord; a clockwise arc stays as it is.
    drawn = Draw("newpath 50 50 40 0 90 arc fill");
    EXPECT_EQ(Only(drawn).kind, KIND_CHORD);
    EXPECT_EQ(Only(drawn).fillStyle, FILL_SOLID);
    drawn = Draw("newpath 50 50 40 0 90 arcn fill");
    EXPECT_EQ(Only(drawn).kind, KIND_CLOCKWISE_ARC);
    EXPECT_EQ(Only(drawn).fillStyle, FILL_HOLLOW);
}

TEST(Painting, StrokeGivesThePathAPen) {
    Drawn drawn = Draw("0 0 moveto 100 0 lineto stroke");
    EXPECT_EQ(Only(drawn).penStyle, PEN_SOLID);
    EXPECT_EQ(PointsOf(Only(drawn)), (Points{{0, 0}, {100, 0}}));
    drawn = Draw("{ [3 5] } exec 0 setdash 0 0 moveto 100 0 lineto stroke");
    EXPECT_EQ(Only(drawn).penStyle, PEN_DASH);

    // The colour and the width current at the stroke, also for segments
    // merged before it.
    drawn = Draw("0 0 moveto 10 0 lineto 10 10 lineto closepath 1 0 0 setrgbcolor 3 setlinewidth stroke");
    EXPECT_EQ(Only(drawn).penColor, 0x0000FFu);
    EXPECT_EQ(Only(drawn).penWidth, 3);

    // gsave fill grestore stroke: one filled polygon with an outline.
    drawn = Draw("0 0 moveto 100 0 lineto 100 100 lineto closepath gsave fill grestore stroke");
    EXPECT_EQ(Only(drawn).kind, KIND_POLYGON);
    EXPECT_EQ(Only(drawn).fillStyle, FILL_SOLID);
    EXPECT_EQ(Only(drawn).penStyle, PEN_SOLID);
    // An open path the same way: the fill closes it, the stroke still outlines it.
    drawn = Draw("0 0 moveto 100 0 lineto 100 100 lineto gsave fill grestore stroke");
    EXPECT_EQ(Only(drawn).fillStyle, FILL_SOLID);
    EXPECT_EQ(Only(drawn).penStyle, PEN_SOLID);
}

TEST(Painting, EachPaintingEndsItsPath) {
    // A later painting does not reach a painted or abandoned path.
    Drawn drawn = Draw(
        "1 0 0 setrgbcolor newpath 50 50 10 0 360 arc stroke "
        "0 0 1 setrgbcolor newpath 80 80 10 0 360 arc stroke");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(drawn.List()[0]->penColor, 0x0000FFu);
    EXPECT_EQ(drawn.List()[1]->penColor, 0xFF0000u);
    drawn = Draw("0 0 moveto 10 10 lineto newpath 20 20 moveto 30 30 lineto stroke");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(drawn.List()[0]->penStyle, PEN_NONE);
    EXPECT_EQ(drawn.List()[1]->penStyle, PEN_SOLID);
    drawn = Draw("0 0 moveto 10 10 lineto newpath stroke");
    EXPECT_EQ(Only(drawn).penStyle, PEN_NONE);
    // After a painting the path is empty: a second stroke paints nothing.
    drawn = Draw("0 0 moveto 10 0 lineto stroke 1 0 0 setrgbcolor stroke");
    EXPECT_EQ(Only(drawn).penColor, 0u);
    // grestore brings a painted path back, a few times over but not without end.
    std::string again = "0 0 moveto 10 0 lineto";
    for (int i = 1; i <= 10; ++i) again += " gsave " + std::to_string(i) + " setlinewidth stroke grestore";
    drawn = Draw(again);
    EXPECT_EQ(Only(drawn).penWidth, 8);
}

TEST(Painting, ClipRemovesThePathAndClipsNothing) {
    Drawn drawn = Draw("0 0 moveto 100 0 lineto 100 100 lineto closepath clip newpath");
    EXPECT_EQ(drawn.status, 0);
    EXPECT_TRUE(drawn.List().empty());
    EXPECT_FALSE(drawn.page.seen);
    drawn = Draw("0 0 moveto 5 0 lineto stroke 0 0 moveto 100 0 lineto 100 100 lineto eoclip 1 1 moveto 2 2 lineto stroke");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(drawn.List()[1]->penStyle, PEN_SOLID);
    // A clip after a second closepath leaves no group behind to paint.
    drawn = Draw("0 0 moveto 10 0 lineto closepath closepath clip fill stroke clippath");
    EXPECT_EQ(drawn.status, 0);
    EXPECT_TRUE(drawn.List().empty());
}

TEST(Curves, AreFlattenedAtOnce) {
    Drawn drawn = Draw("0 0 moveto 0 100 100 100 100 0 curveto");
    const DrawObject& curve = Only(drawn);
    EXPECT_EQ(curve.kind, KIND_POLYLINE);
    EXPECT_EQ(curve.penStyle, PEN_NONE);  // unpainted, like every other segment
    const Points points = PointsOf(curve);
    ASSERT_EQ(points.size(), 40u);
    EXPECT_EQ(points.front(), (PointF{0, 0}));
    EXPECT_EQ(points.back(), (PointF{100, 0}));
    for (const PointF& p : points) EXPECT_LE(p.y, 75.0f);
    EXPECT_FLOAT_EQ(points[1].y, 3 * (1.0f / 39) * (38.0f / 39) * 100);

    EXPECT_EQ(PointsOf(Only(Draw("0 0 moveto 1 2 3 1 4 0 curveto"))).size(), 4u);
    drawn = Draw("10 10 moveto 0 100 100 100 100 0 rcurveto currentpoint");
    EXPECT_EQ(PointsOf(Only(drawn)).size(), 20u);
    EXPECT_EQ(PointsOf(Only(drawn)).back(), (PointF{110, 10}));
    EXPECT_EQ(drawn.stack, (Stack{"110.0", "10.0"}));
    EXPECT_EQ(Draw("newpath 1 2 3 4 5 6 curveto").status, PS_ERR_NO_CURRENT_POINT);
    EXPECT_EQ(Draw("0 0 moveto 1 2 3 4 5 curveto").status, PS_ERR_STACK_UNDERFLOW);
}

TEST(Arcs, MakeArcAndEllipseObjects) {
    // At the start of a run the arc joins the model origin.
    Drawn drawn = Draw("50 50 40 0 360 arc");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(drawn.List()[0]->kind, KIND_LINE);
    EXPECT_EQ(testing::StartOf(*drawn.List()[0]), (PointF{0, 0}));
    EXPECT_EQ(testing::EndOf(*drawn.List()[0]), (PointF{90, 50}));
    const DrawObject& ellipse = *drawn.List()[1];
    EXPECT_EQ(ellipse.kind, KIND_ELLIPSE);
    EXPECT_EQ(ellipse.box, (BoxF{10, 90, 90, 10}));

    drawn = Draw("newpath 50 50 40 0 360 arc");
    EXPECT_EQ(Only(drawn).kind, KIND_ELLIPSE);

    drawn = Draw("0 0 moveto 50 50 40 0 90 arc currentpoint");
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(testing::EndOf(*drawn.List()[0]), (PointF{90, 50}));
    const DrawObject& arc = *drawn.List()[1];
    EXPECT_EQ(arc.kind, KIND_ARC);
    EXPECT_EQ(testing::StartOf(arc), (PointF{90, 50}));
    EXPECT_NEAR(testing::EndOf(arc).x, 50.0f, 0.01f);
    EXPECT_NEAR(testing::EndOf(arc).y, 90.0f, 0.01f);
    EXPECT_EQ(arc.box, (BoxF{10, 90, 90, 10}));
    ASSERT_EQ(drawn.stack.size(), 2u);
    EXPECT_NEAR(std::stof(drawn.stack[0]), 50.0f, 0.01f);
    EXPECT_NEAR(std::stof(drawn.stack[1]), 90.0f, 0.01f);
    EXPECT_EQ(Draw("0 0 moveto 50 50 40 0 90 arcn").List()[1]->kind, KIND_CLOCKWISE_ARC);

    // After closepath the arc starts from the subpath's start.
    drawn = Draw("0 0 moveto 100 0 lineto 100 100 lineto closepath 50 50 40 0 90 arc");
    ASSERT_EQ(drawn.status, 0);
    ASSERT_EQ(drawn.List().size(), 3u);
    EXPECT_EQ(testing::StartOf(*drawn.List()[1]), (PointF{0, 0}));
    EXPECT_EQ(testing::EndOf(*drawn.List()[1]), (PointF{90, 50}));

    // Under a rotated matrix the circle is the same circle.
    drawn = Draw("newpath 45 rotate 0 0 10 0 360 arc");
    EXPECT_NEAR(Only(drawn).box.x2, 10.0f, 0.01f);
}

// The extent of an object's box, as width and height.
std::pair<float, float> Extent(const DrawObject& object) {
    return {std::fabs(object.box.x2 - object.box.x1), std::fabs(object.box.y1 - object.box.y2)};
}

TEST(Arcs, UnderATurnedMatrixKeepTheirShape) {
    // A circle of radius 40 turned by 30 or 45 degrees is the same circle:
    // an ellipse whose box is 80 wide, not the box of the turned square.
    for (const char* turn : {"30 rotate", "45 rotate", "-30 rotate 2 2 scale", "1 -1 scale 30 rotate"}) {
        const bool scaled = std::string(turn).find("scale 2") != std::string::npos ||
                            std::string(turn).find("2 2 scale") != std::string::npos;
        const float diameter = scaled ? 160.0f : 80.0f;
        Drawn drawn = Draw(std::string(turn) + " newpath 0 0 40 0 360 arc stroke");
        ASSERT_EQ(drawn.status, 0) << turn;
        const DrawObject& ellipse = Only(drawn);
        EXPECT_EQ(ellipse.kind, KIND_ELLIPSE) << turn;
        EXPECT_NEAR(Extent(ellipse).first, diameter, 0.01f) << turn;
        EXPECT_NEAR(Extent(ellipse).second, diameter, 0.01f) << turn;
        drawn = Draw(std::string(turn) + " newpath 0 0 40 0 90 arc stroke");
        EXPECT_EQ(Only(drawn).kind, KIND_ARC) << turn;
        EXPECT_NEAR(Extent(Only(drawn)).first, diameter, 0.01f) << turn;
    }
    // Sheared, or scaled unevenly and turned, it is an ellipse turned with
    // the matrix: a polyline of its points, each on the transformed circle.
    for (const char* matrix : {"[1 0 0.5 1 0 0] concat", "30 rotate 2 1 scale"}) {
        const Drawn drawn = Draw(std::string(matrix) + " newpath 0 0 40 0 360 arc stroke currentpoint");
        ASSERT_EQ(drawn.status, 0) << matrix;
        const DrawObject& polyline = Only(drawn);
        ASSERT_EQ(polyline.kind, KIND_POLYLINE) << matrix;
        const std::vector<PointF> points = testing::PointsOf(polyline);
        ASSERT_GT(points.size(), 36u) << matrix;
        EXPECT_NEAR(points.front().x, points.back().x, 0.01f) << matrix;
        EXPECT_NEAR(points.front().y, points.back().y, 0.01f) << matrix;
        EXPECT_EQ(drawn.stack, (Stack{"40.0", "0.0"})) << matrix;
        // The sheared circle reaches x = +-sqrt(40^2 + 20^2) = 44.7.
        if (std::string(matrix).find("concat") != std::string::npos) {
            EXPECT_NEAR(Extent(polyline).first, 2 * std::sqrt(2000.0f), 0.5f);
            EXPECT_NEAR(Extent(polyline).second, 80.0f, 0.5f);
        }
    }
    // A partial arc under such a matrix ends at its end point, and a
    // clockwise one goes the other way round.
    const Drawn arc = Draw("[1 0 0.5 1 0 0] concat newpath 0 0 40 0 90 arc currentpoint");
    ASSERT_EQ(arc.status, 0);
    EXPECT_NEAR(testing::PointsOf(Only(arc)).back().x, 20.0f, 0.01f);
    EXPECT_NEAR(testing::PointsOf(Only(arc)).back().y, 40.0f, 0.01f);
    const Drawn arcn = Draw("[1 0 0.5 1 0 0] concat newpath 0 0 40 0 90 arcn");
    EXPECT_LT(testing::PointsOf(Only(arcn))[1].y, 0.0f);
}

TEST(Arcs, ArctoDrawsTheSharpCorner) {
    const Drawn drawn = Draw("0 0 moveto 100 0 100 100 10 arcto");
    EXPECT_EQ(drawn.stack, (Stack{"100", "0", "100", "100"}));
    ASSERT_EQ(drawn.List().size(), 2u);
    EXPECT_EQ(testing::EndOf(*drawn.List()[0]), (PointF{100, 0}));
    EXPECT_EQ(testing::StartOf(*drawn.List()[1]), (PointF{100, 0}));
    EXPECT_EQ(testing::EndOf(*drawn.List()[1]), (PointF{100, 100}));
    EXPECT_EQ(Draw("newpath 1 2 3 4 5 arcto").status, PS_ERR_NO_CURRENT_POINT);
    EXPECT_EQ(Draw("0 0 moveto 1 2 (r) 4 5 arc").status, PS_ERR_TYPE);
}

}  // namespace
}  // namespace kvr::ps
