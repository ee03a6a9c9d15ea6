// The SOLID cover of filled figures: convex outlines keep the top-down
// split, every other outline is covered exactly by the sweep.
#include "kvr/dxf_export/dxf_solids.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kvr {
namespace {

using Points = std::vector<Point16>;

double PolygonArea(const std::vector<SolidPoint>& p) {
    double sum = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const SolidPoint& a = p[i];
        const SolidPoint& b = p[(i + 1) % p.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(sum) / 2.0;
}

std::vector<SolidPoint> AsSolidPoints(const Points& points) {
    std::vector<SolidPoint> p;
    for (const Point16& q : points) p.push_back({static_cast<float>(q.x), static_cast<float>(q.y)});
    return p;
}

// DXF draws a SOLID through its first, second, fourth and third corners.
std::vector<SolidPoint> Drawn(const SolidQuad& q) { return {q.corners[0], q.corners[1], q.corners[3], q.corners[2]}; }

bool Covers(const Points& outline, double x, double y) {
    std::vector<testing::PlanePoint> plane;
    for (const Point16& p : outline) plane.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    return testing::InsideOrOn(plane, x, y);
}

// Whether each SOLID lies inside the figure (its corners on or inside the
// outline, its middle inside).
bool AllInside(const Points& outline, const std::vector<SolidQuad>& quads) {
    for (const SolidQuad& q : quads) {
        double cx = 0.0, cy = 0.0;
        for (const SolidPoint& c : Drawn(q)) {
            if (!Covers(outline, c.x, c.y)) return false;
            cx += c.x / 4.0;
            cy += c.y / 4.0;
        }
        if (!Covers(outline, cx, cy)) return false;
    }
    return true;
}

double CoveredArea(const std::vector<SolidQuad>& quads) {
    double area = 0.0;
    for (const SolidQuad& q : quads) area += PolygonArea(Drawn(q));
    return area;
}

// The SOLIDs fill the figure exactly: each lies inside it and together
// they have its area.
void ExpectExactCover(const Points& outline, const std::vector<SolidQuad>& quads, const std::string& what) {
    const double area = CoveredArea(quads);
    EXPECT_TRUE(AllInside(outline, quads)) << what;
    EXPECT_NEAR(area, PolygonArea(AsSolidPoints(outline)), 1e-3 * std::max(1.0, area)) << what;
}

Points Reversed(Points p) {
    std::reverse(p.begin(), p.end());
    return p;
}
Points Rotated(Points p, size_t by) {
    std::rotate(p.begin(), p.begin() + static_cast<long>(by % p.size()), p.end());
    return p;
}

const Points kU{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
const Points kStar{{300, 20},  {320, 90},  {390, 90},  {335, 130}, {355, 200},
                   {300, 160}, {245, 200}, {265, 130}, {210, 90},  {280, 90}};
const Points kZigzag{{20, 180}, {100, 280}, {140, 190}, {200, 280}, {260, 170}, {200, 230}, {140, 160}, {100, 230}};
const Points kL{{0, 0}, {0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}};

TEST(DxfSolidsTest, ConcaveFiguresAreCoveredExactly) {
    for (const Points& shape : {kU, kStar, kZigzag, kL}) {
        for (const Points& p : {shape, Reversed(shape), Rotated(shape, 3), Rotated(Reversed(shape), 5)}) {
            ASSERT_FALSE(IsConvexOutline(p));
            ExpectExactCover(p, CoverWithSolids(p), "shape of " + std::to_string(p.size()) + " points");
        }
    }
}

TEST(DxfSolidsTest, TheTopDownSplitLeavesWedgesOutsideConcaveFigures) {
    // What the sweep replaces: the split bridges the star's and the
    // zigzag's notches.
    for (const Points& shape : {kStar, kZigzag}) {
        std::vector<SolidQuad> split;
        for (const SolidCorners& s : SplitIntoSolids(shape)) {
            const Point16* c[4] = {&shape[s.top], &shape[s.next], &shape[s.prev], &shape[s.fourth]};
            SolidQuad q;
            for (int i = 0; i < 4; ++i) q.corners[i] = {static_cast<float>(c[i]->x), static_cast<float>(c[i]->y)};
            split.push_back(q);
        }
        EXPECT_FALSE(AllInside(shape, split)) << shape.size();
    }
}

// Rings joined by seams (each walked once each way) are covered under the
// fill rule: the seams add nothing, a hole stays empty where the rule says
// so, and no SOLID strays outside the outer ring or into an empty hole.
TEST(DxfSolidsTest, SeamedRingsAreCoveredUnderTheirFillRule) {
    const Points outer{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    const Points hole{{10, 10}, {30, 10}, {30, 30}, {10, 30}};  // the same way round
    // outer, back to its start, the hole, back to its start, the seam back.
    Points seamed = outer;
    seamed.push_back(outer[0]);
    seamed.insert(seamed.end(), hole.begin(), hole.end());
    seamed.push_back(hole[0]);
    Points reversedHole = outer;
    reversedHole.push_back(outer[0]);
    for (auto it = hole.rbegin(); it != hole.rend(); ++it) reversedHole.push_back(*it);
    reversedHole.push_back(hole.back());
    struct Case {
        const char* what;
        const Points& points;
        FillRule rule;
        double area;
        bool holeEmpty;
    } cases[] = {
        {"even-odd, the hole running the same way", seamed, FillRule::EVEN_ODD, 1600 - 400, true},
        {"non-zero, the hole running the same way", seamed, FillRule::NON_ZERO, 1600, false},
        {"even-odd, the hole running the other way", reversedHole, FillRule::EVEN_ODD, 1600 - 400, true},
        {"non-zero, the hole running the other way", reversedHole, FillRule::NON_ZERO, 1600 - 400, true},
    };
    for (const Case& c : cases) {
        const std::vector<SolidQuad> quads = CoverWithSolids(c.points, c.rule);
        EXPECT_NEAR(CoveredArea(quads), c.area, 1e-3) << c.what;
        EXPECT_TRUE(AllInside(outer, quads)) << c.what;
        if (c.holeEmpty) {
            for (const SolidQuad& q : quads) {
                double cx = 0.0, cy = 0.0;
                for (const SolidPoint& corner : Drawn(q)) {
                    cx += corner.x / 4.0;
                    cy += corner.y / 4.0;
                }
                EXPECT_FALSE(cx > 10 && cx < 30 && cy > 10 && cy < 30) << c.what << ": a SOLID in the hole";
            }
        }
    }
}

TEST(DxfSolidsTest, ConvexFiguresKeepTheTopDownSplit) {
    const Points pentagon{{0, 0}, {-5, 6}, {5, 10}, {15, 6}, {10, 0}};
    const Points square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const Points withRepeatsAndMidpoints{{0, 0}, {0, 5}, {0, 10}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
    for (const Points& p : {pentagon, square, withRepeatsAndMidpoints, Reversed(pentagon)}) {
        ASSERT_TRUE(IsConvexOutline(p));
        const std::vector<SolidQuad> quads = CoverWithSolids(p);
        const std::vector<SolidCorners> split = SplitIntoSolids(p);
        ASSERT_EQ(quads.size(), split.size());
        for (size_t i = 0; i < split.size(); ++i) {
            const size_t corners[4] = {split[i].top, split[i].next, split[i].prev, split[i].fourth};
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(quads[i].corners[c],
                          (SolidPoint{static_cast<float>(p[corners[c]].x), static_cast<float>(p[corners[c]].y)}));
            }
        }
        ExpectExactCover(p, quads, "convex");
    }
}

TEST(DxfSolidsTest, ConvexOutlines) {
    struct Case {
        Points points;
        bool convex;
    };
    const Case cases[] = {
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true},
        {{{0, 0}, {10, 0}, {10, 10}}, true},
        {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}}, true},  // midpoints and repeats
        {kL, false},
        {kStar, false},
        // A pentagram drawn as one outline turns one way but twice round.
        {{{0, 10}, {6, -8}, {-9, 3}, {9, 3}, {-6, -8}}, false},
        // A bow tie turns both ways.
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsConvexOutline(c.points), c.convex) << c.points.size();
}

TEST(DxfSolidsTest, DegenerateOutlinesWriteNothingOrStayInside) {
    EXPECT_TRUE(CoverWithSolids({}).empty());
    EXPECT_TRUE(CoverWithSolids({{0, 0}, {5, 5}}).empty());
    // No area: a line walked out and back.
    EXPECT_TRUE(SweepIntoSolids({{0, 0}, {10, 10}, {20, 20}, {10, 10}}).empty());
    // Horizontal runs and a vertex touching an edge's height.
    const Points steps{{0, 0}, {40, 0}, {40, 10}, {30, 10}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    ExpectExactCover(steps, CoverWithSolids(steps), "steps");
}

TEST(DxfSolidsTest, RandomOutlines) {
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> coordinate(-300, 300);
    for (int round = 0; round < 300; ++round) {
        const size_t n = 3 + random() % 40;
        // Star-shaped about the origin, one point per sector of the turn,
        // so simple: covered exactly.
        std::uniform_real_distribution<double> radius(50.0, 300.0), jitter(0.0, 0.9);
        Points star;
        for (size_t i = 0; i < n; ++i) {
            const double angle =
                2 * std::numbers::pi * (static_cast<double>(i) + jitter(random)) / static_cast<double>(n);
            const double r = radius(random);
            star.push_back({static_cast<int16_t>(std::lround(r * std::cos(angle))),
                            static_cast<int16_t>(std::lround(r * std::sin(angle)))});
        }
        ExpectExactCover(star, CoverWithSolids(star), "round " + std::to_string(round));
        // Any sequence of points, crossing itself or not: a bounded cover.
        Points any;
        for (size_t i = 0; i < n; ++i) {
            any.push_back({static_cast<int16_t>(coordinate(random)), static_cast<int16_t>(coordinate(random))});
        }
        EXPECT_LE(CoverWithSolids(any).size(), 2 * any.size());
    }
}

TEST(DxfSolidsTest, LargeFiguresAreCoveredInFewSolids) {
    // A comb of 16,000 points: 4,000 teeth.
    Points comb;
    for (int16_t i = 0; i < 4000; ++i) {
        const int16_t x = static_cast<int16_t>(i * 8);
        comb.insert(comb.end(), {{x, 100},
                                 {static_cast<int16_t>(x + 4), 100},
                                 {static_cast<int16_t>(x + 4), 20},
                                 {static_cast<int16_t>(x + 8), 20}});
    }
    comb.back().y = 0;
    comb.push_back({0, 0});
    // A square outlined by 16,000 points: convex, but too long for the
    // top-down split, whose cost grows with the square of its points.
    Points square;
    for (int16_t i = 0; i < 4000; ++i) square.push_back({static_cast<int16_t>(i * 8), 0});
    for (int16_t i = 0; i < 4000; ++i) square.push_back({32000, static_cast<int16_t>(i * 8)});
    for (int16_t i = 0; i < 4000; ++i) square.push_back({static_cast<int16_t>(32000 - i * 8), 32000});
    for (int16_t i = 0; i < 4000; ++i) square.push_back({0, static_cast<int16_t>(32000 - i * 8)});
    ASSERT_TRUE(IsConvexOutline(square));
    for (const Points& figure : {comb, square}) {
        const std::vector<SolidQuad> quads = CoverWithSolids(figure);
        EXPECT_LE(quads.size(), figure.size());
        EXPECT_NEAR(CoveredArea(quads), PolygonArea(AsSolidPoints(figure)), 1.0);
    }
}

}  // namespace
}  // namespace kvr
