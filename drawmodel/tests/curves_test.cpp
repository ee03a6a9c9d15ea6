// parabolas, Béziers, fillets and the shared numeric routines,
// in the float form and in the integer point form.
#include <gtest/gtest.h>

#include "kvr/drawmodel/curves.h"

namespace kvr::drawtest {
namespace {

// A point of the test's own with 16-bit members. The numeric routines are templates over the point
// type, so it runs them with integer storage; the comparison is needed by EXPECT_EQ.
struct PointS16 {
    int16_t x;
    int16_t y;
    friend bool operator==(const PointS16&, const PointS16&) = default;
};

// Only the control points are set. The object's point list stays empty until FlattenParabola fills
// it from them.
DrawObject Parabola(PointF a, PointF b, PointF c) {
    DrawObject o(KIND_OPEN_PARABOLA);
    o.extra().controlPoints[0] = a;
    o.extra().controlPoints[1] = b;
    o.extra().controlPoints[2] = c;
    return o;
}

TEST(Parabola, VertexAtTheEndAlongY) {
    DrawObject o = Parabola({0, 0}, {5, 5}, {10, 10});
    EXPECT_EQ(PlanParabola({0, 0}, {5, 5}, {10, 10}).mode, PARABOLA_Y_VERTEX_P3);
    ASSERT_EQ(FlattenParabola(&o), STATUS_OK);
    // x advances evenly and y follows the square of the distance from the vertex: at x = 2.5, y =
    // 10 - 10 * (7.5 / 10)^2 = 4.375. The middle control point (5, 5) is not on the curve, which
    // has reached 7.5 there.
    EXPECT_EQ(o.points, (PointList{{0, 0}, {2.5f, 4.375f}, {5, 7.5f}, {7.5f, 9.375f}, {10, 10}}));
}

TEST(Parabola, VertexAtTheEndAlongX) {
    DrawObject o = Parabola({0, 10}, {5, 5}, {10, 0});
    EXPECT_EQ(PlanParabola({0, 10}, {5, 5}, {10, 0}).mode, PARABOLA_X_VERTEX_P3);
    ASSERT_EQ(FlattenParabola(&o), STATUS_OK);
    // The same curve with the axes exchanged: y advances evenly and x = 10 - 10 * (y / 10)^2, so y
    // = 7.5 gives 4.375.
    EXPECT_EQ(o.points, (PointList{{0, 10}, {4.375f, 7.5f}, {7.5f, 5}, {9.375f, 2.5f}, {10, 0}}));
}

TEST(Parabola, VertexAtTheMiddle) {
    DrawObject o = Parabola({0, 0}, {10, 20}, {0, 40});
    ParabolaPlan plan = PlanParabola({0, 0}, {10, 20}, {0, 40});
    EXPECT_EQ(plan.mode, PARABOLA_X_VERTEX_P2);
    EXPECT_EQ(plan.count, 5u);  // 40 / 10 = 4, plus 1
    ASSERT_EQ(FlattenParabola(&o), STATUS_OK);
    // With the vertex in the middle, both arms are measured from it: at y = 10, x = 10 - 10 * (10
    // / 20)^2 = 7.5, and y = 30 mirrors that.
    EXPECT_EQ(o.points, (PointList{{0, 0}, {7.5f, 10}, {10, 20}, {7.5f, 30}, {0, 40}}));
}

TEST(Parabola, EqualPointsKeepTheThreeControlPoints) {
    DrawObject o = Parabola({3, 3}, {3, 3}, {3, 3});
    ASSERT_EQ(FlattenParabola(&o), STATUS_OK);
    EXPECT_EQ(o.points, (PointList{{3, 3}, {3, 3}, {3, 3}}));
    // Start and end coincide while the middle differs, so no vertex rule applies, and the control
    // points are kept as for equal points.
    DrawObject noRule = Parabola({0, 0}, {10, 10}, {0, 0});
    ASSERT_EQ(FlattenParabola(&noRule), STATUS_OK);
    EXPECT_EQ(noRule.pointCount(), 3u);
}

TEST(Parabola, IntegerPointForm) {
    // The plan is always made from floats, and only the evaluation runs on integers. The caller
    // gives the number of points, since the plan's own count isn't used here.
    auto run = [](PointS16 a, PointS16 b, PointS16 c, size_t n) {
        PointS16 control[3] = {a, b, c};
        std::vector<PointS16> out(n);
        int mode = PlanParabola({float(a.x), float(a.y)}, {float(b.x), float(b.y)}, {float(c.x), float(c.y)}).mode;
        ParabolaSegmentPoints(control, out.data(), mode, n);
        return out;
    };
    // The stepped coordinate is truncated first, 2.5 to 2, and the squared term is truncated
    // before it is subtracted: 10 - 10 * 64 / 100 gives 10 - 6 = 4. Rounding at another place
    // would change these results.
    EXPECT_EQ(run({0, 0}, {5, 5}, {10, 10}, 5), (std::vector<PointS16>{{0, 0}, {2, 4}, {5, 8}, {7, 10}, {10, 10}}));
    EXPECT_EQ(run({0, 10}, {5, 5}, {10, 0}, 5), (std::vector<PointS16>{{0, 10}, {6, 7}, {8, 5}, {10, 2}, {10, 0}}));
    EXPECT_EQ(run({0, 0}, {10, 20}, {0, 40}, 5), (std::vector<PointS16>{{0, 0}, {8, 10}, {10, 20}, {8, 30}, {0, 40}}));
    // Squared offsets beyond 16 bits enter the division whole.
    std::vector<PointS16> big = run({0, 0}, {300, 400}, {0, 800}, 21);
    // 21 points over 800 units step by 40. At y = 40 the offset from the vertex is 360, its square
    // is 129600, and 300 * 129600 / 160000 = 243, so x = 300 - 243 = 57. A square cut to 16 bits
    // would give a different x.
    EXPECT_EQ(big[1], (PointS16{57, 40}));
    EXPECT_EQ(big[2], (PointS16{108, 80}));
    EXPECT_EQ(big[3], (PointS16{153, 120}));
    EXPECT_EQ(big[10], (PointS16{300, 400}));
    EXPECT_EQ(big[19], (PointS16{57, 760}));
}

TEST(Bezier, SegmentPointsFollowTheCoordinateSums) {
    DrawObject small(KIND_OPEN_BEZIER);
    // Sums this small give the minimum of 4 points per segment.
    small.points = {{0, 0}, {10, 0}, {20, 0}, {30, 5}};  // sy = 5 < 50
    ASSERT_EQ(FlattenBezier(&small), STATUS_OK);
    ASSERT_EQ(small.pointCount(), 4u);
    EXPECT_EQ(small.points[0], (PointF{0, 0}));
    EXPECT_EQ(small.points[3], (PointF{30, 5}));
    // t = 1/3: (1-t)^3 P0 + 3 (1-t)^2 t P1 + 3 (1-t) t^2 P2 + t^3 P3
    EXPECT_NEAR(small.points[1].x, 10.0f, 1e-4);
    // Only P3 has a y other than 0, so at t = 1/3 just the last term remains: 5 * (1/3)^3 = 5 /
    // 27.
    EXPECT_NEAR(small.points[1].y, 5.0f / 27.0f, 1e-5);

    DrawObject large(KIND_OPEN_BEZIER);
    large.points = {{0, 0}, {100, 100}, {200, 200}, {300, 300}};
    ASSERT_EQ(FlattenBezier(&large), STATUS_OK);
    // One point per 10 units would make 300 / 10 = 30, but a segment is held to 20.
    EXPECT_EQ(large.pointCount(), 20u);
}

TEST(Bezier, ConsecutiveSegmentsShareTheirJoint) {
    DrawObject o(KIND_OPEN_BEZIER);
    o.points = {{0, 0}, {20, 20}, {40, 40}, {50, 50}, {80, 80}, {110, 110}, {130, 130}};  // m = 5, then 8
    ASSERT_EQ(FlattenBezier(&o), STATUS_OK);
    // 5 + 8 points less one, because the joint ends the first segment and starts the second and
    // must appear once.
    ASSERT_EQ(o.pointCount(), 12u);
    EXPECT_EQ(o.points[4], (PointF{50, 50}));
    EXPECT_EQ(o.points.back(), (PointF{130, 130}));
}

TEST(Bezier, LeftoverPointsAreStraightSegments) {
    DrawObject five(KIND_OPEN_BEZIER);
    five.points = {{0, 0}, {10, 0}, {20, 0}, {30, 5}, {40, 40}};
    ASSERT_EQ(FlattenBezier(&five), STATUS_OK);
    // The first four points form one segment of 4 points. The fifth is too few for another and is
    // appended as it is.
    ASSERT_EQ(five.pointCount(), 5u);
    EXPECT_EQ(five.points[3], (PointF{30, 5}));
    EXPECT_EQ(five.points[4], (PointF{40, 40}));
    // Below four points there is no full segment, so the list comes back unchanged, including the
    // empty one.
    for (size_t n : {0u, 1u, 2u, 3u}) {
        DrawObject shortList(KIND_OPEN_BEZIER);
        for (size_t i = 0; i < n; ++i) shortList.points.push_back({float(i), float(2 * i)});
        PointList before = shortList.points;
        ASSERT_EQ(FlattenBezier(&shortList), STATUS_OK);
        EXPECT_EQ(shortList.points, before) << n;
    }
}

TEST(Bezier, EvaluationInTheIntegerPointForm) {
    PointS16 control[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PointS16 out[4];
    EvaluateBezierCurve(control, out, 4, 4);
    // Results are truncated, not rounded: at t = 1/3 the exact point is (6.67, 2.59) and becomes
    // (6, 2).
    EXPECT_EQ(std::vector<PointS16>(out, out + 4), (std::vector<PointS16>{{0, 0}, {6, 2}, {6, 7}, {0, 10}}));
}

TEST(Bezier, AQuadraticInThreeStepsIsStartMidpointEnd) {
    PointF control[3] = {{0, 0}, {10, 20}, {20, 0}};
    PointF out[3];
    // The first number is the count of control points, which sets the degree, and the second the
    // count of points to produce. With 3 of each, t is 0, 1/2 and 1.
    EvaluateBezierCurve(control, out, 3, 3);
    EXPECT_EQ(out[0], (PointF{0, 0}));
    EXPECT_EQ(out[1], (PointF{10, 10}));
    EXPECT_EQ(out[2], (PointF{20, 0}));
}

TEST(Fillet, ThreePointsAreOneQuadraticSegment) {
    DrawObject o(KIND_OPEN_BEZIER);
    o.points = {{0, 0}, {10, 20}, {20, 0}};
    ASSERT_EQ(FlattenFilletPoints(&o), STATUS_OK);
    ASSERT_EQ(o.pointCount(), 10u);  // min(20, 40) / 2 = 10
    EXPECT_EQ(o.points.front(), (PointF{0, 0}));
    EXPECT_EQ(o.points.back(), (PointF{20, 0}));
    PointF expected[10];
    PointF control[3] = {{0, 0}, {10, 20}, {20, 0}};
    EvaluateBezierCurve(control, expected, 3, 10);
    // Exact equality holds because the fillet has to use this same evaluator with the same
    // arguments.
    EXPECT_EQ(o.points, PointList(expected, expected + 10));
}

TEST(Fillet, InnerEdgesAreTouchedAtTheirMidpoints) {
    DrawObject o(KIND_OPEN_BEZIER);
    o.points = {{0, 0}, {10, 0}, {10, 10}, {20, 10}};
    ASSERT_EQ(FlattenFilletPoints(&o), STATUS_OK);
    // Two segments (P0, P1, M12) and (M12, P2, P3) sharing M12 = (10, 5).
    EXPECT_EQ(o.points.front(), (PointF{0, 0}));
    EXPECT_EQ(o.points.back(), (PointF{20, 10}));
    // The position of the joint in the list depends on how many points the first segment gets, so
    // the whole list is searched. (10, 5) is exact in float and can be compared directly.
    bool touches = false;
    for (const PointF& p : o.points) touches = touches || p == PointF{10, 5};
    EXPECT_TRUE(touches);
}

TEST(Fillet, FewerThanThreePointsAreDrawnAsTheirPoints) {
    DrawObject two(KIND_OPEN_BEZIER);
    two.points = {{0, 0}, {5, 5}};
    ASSERT_EQ(FlattenFilletPoints(&two), STATUS_OK);
    EXPECT_EQ(two.points, (PointList{{0, 0}, {5, 5}}));
    DrawObject one(KIND_OPEN_BEZIER);
    one.points = {{1, 1}};
    ASSERT_EQ(FlattenFilletPoints(&one), STATUS_OK);
    EXPECT_EQ(one.pointCount(), 1u);
}

TEST(Spline, ControlValuesForALongList) {
    // A list far beyond the 99 points of a 100-entry work array.
    PointList points;
    for (int i = 0; i < 500; ++i) points.push_back({float(i * 3), float((i * 37) % 50)});
    SplineControlValues solved = GenerateCurvePoints(points.data(), points.size());
    // There is one value more than there are points, since every point lies between two values.
    ASSERT_EQ(solved.values.size(), 501u);
    EXPECT_EQ(solved.widths[0], 3.0f);
    EXPECT_EQ(solved.widths[500], 3.0f);
    // Each ordinate is the width-weighted mean of its two neighbouring values.
    for (size_t i = 1; i <= points.size(); ++i) {
        const float w0 = solved.widths[i - 1], w1 = solved.widths[i];
        // Each value is weighted by the width on the other side, so the nearer one counts more.
        // All widths are 3 here, which makes it the plain mean of two neighbours.
        const float mean = (solved.values[i - 1] * w1 + solved.values[i] * w0) / (w0 + w1);
        EXPECT_NEAR(mean, points[i - 1].y, 1e-2) << i;
    }
}

TEST(Spline, IntegerPointsAndZeroWidths) {
    PointS16 points[3] = {{0, 0}, {0, 50}, {50, 50}};
    // Three points need four entries in each array; the caller supplies them and the routine fills
    // them.
    float values[4], widths[4];
    GenerateCurvePoints(points, values, widths, 3);
    // The first two points share x = 0. Widths are divisors in the weighted mean, so a zero must
    // not get through.
    EXPECT_EQ(widths[1], 0.1f);  // a width of exactly 0 becomes 0.1
    EXPECT_EQ(widths[2], 50.0f);
}

TEST(FloatAbs, IsTheAbsoluteValue) {
    EXPECT_EQ(FloatAbs(-2.5f), 2.5f);
    EXPECT_EQ(FloatAbs(3.0f), 3.0f);
}

}  // namespace
}  // namespace kvr::drawtest
