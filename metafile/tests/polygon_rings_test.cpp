// The rings of a PolyPolygon joined by seams: whatever the rule a reader
// fills by, the joined outline fills what the source's fill mode fills.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kvr/metafile/polygon_rings.h"

namespace kvr {
namespace {

using Ring = std::vector<Point16>;

// The winding number of an outline about a point (half-integer coordinates
// keep the point off every edge).
int WindingNumber(std::span<const Point16> ring, double x, double y) {
    int winding = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point16& a = ring[i];
        const Point16& b = ring[i + 1 == ring.size() ? 0 : i + 1];
        if ((a.y <= y) == (b.y <= y)) continue;
        const double crossX = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (crossX > x) winding += b.y > a.y ? 1 : -1;
    }
    return winding;
}

Ring Square(int16_t left, int16_t top, int16_t side, bool clockwise) {
    const auto right = static_cast<int16_t>(left + side), bottom = static_cast<int16_t>(top + side);
    if (clockwise) return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    return {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
}

// Checks every half-unit point of the box [0, size): the joined outline,
// filled even-odd and non-zero, against the source rings under the mode.
void ExpectSameFill(const std::vector<Ring>& rings, uint16_t mode, int size, const char* what) {
    std::vector<std::span<const Point16>> spans(rings.begin(), rings.end());
    const std::vector<Point16> joined = JoinRingsWithSeams(spans, mode);
    int mismatches = 0;
    for (int yi = 0; yi < size; ++yi) {
        for (int xi = 0; xi < size; ++xi) {
            const double x = xi + 0.5, y = yi + 0.5;
            int total = 0;
            for (const Ring& ring : rings) total += WindingNumber(ring, x, y);
            const bool source = mode == POLY_FILL_WINDING ? total != 0 : (total & 1) != 0;
            const int w = WindingNumber(joined, x, y);
            if (mode == POLY_FILL_ALTERNATE && (w & 1) != source) ++mismatches;  // an even-odd reader
            if (mode == POLY_FILL_ALTERNATE && (w != 0) != source) ++mismatches;  // a non-zero reader
            if (mode == POLY_FILL_WINDING && (w != 0) != source) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0) << what;
}

TEST(JoinRingsWithSeams, FillsWhatTheModeFillsUnderEitherRule) {
    struct Case {
        const char* what;
        std::vector<Ring> rings;
    } cases[] = {
        {"a hole running the same way", {Square(2, 2, 20, true), Square(6, 6, 8, true)}},
        {"a hole running the other way", {Square(2, 2, 20, true), Square(6, 6, 8, false)}},
        {"an island in a hole", {Square(1, 1, 28, false), Square(5, 5, 20, false), Square(10, 10, 6, false)}},
        {"two squares side by side, one with a hole",
         {Square(1, 1, 10, true), Square(15, 1, 12, false), Square(18, 4, 5, false)}},
        {"the hole given first", {Square(8, 8, 6, true), Square(2, 2, 20, true)}},
        {"a triangle hole", {Square(2, 2, 24, true), Ring{{6, 6}, {20, 8}, {8, 20}}}},
    };
    for (const Case& c : cases) {
        ExpectSameFill(c.rings, POLY_FILL_ALTERNATE, 30, c.what);
        ExpectSameFill(c.rings, POLY_FILL_WINDING, 30, c.what);
    }
}

TEST(JoinRingsWithSeams, VisitsEachRingFromTheFirstRingsFirstPoint) {
    const std::vector<Ring> rings{Square(0, 0, 10, true), Square(2, 2, 2, true), Square(6, 6, 2, false)};
    std::vector<std::span<const Point16>> spans(rings.begin(), rings.end());
    // Winding: the rings as given, each closed and walked back to (0, 0).
    EXPECT_EQ(JoinRingsWithSeams(spans, POLY_FILL_WINDING),
              (std::vector<Point16>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                                    {2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}, {0, 0},
                                    {6, 6}, {6, 8}, {8, 8}, {8, 6}, {6, 6}}));
    // Alternate: the first hole turned against the square, the second
    // already runs so.
    EXPECT_EQ(JoinRingsWithSeams(spans, POLY_FILL_ALTERNATE),
              (std::vector<Point16>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                                    {2, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 0},
                                    {6, 6}, {6, 8}, {8, 8}, {8, 6}, {6, 6}}));
}

TEST(JoinRingsWithSeams, OneRingAndNoRing) {
    const Ring square = Square(0, 0, 4, true);
    const std::vector<std::span<const Point16>> one{square};
    EXPECT_EQ(JoinRingsWithSeams(one, POLY_FILL_ALTERNATE), square);
    EXPECT_TRUE(JoinRingsWithSeams({}, POLY_FILL_ALTERNATE).empty());
}

TEST(JoinRingsWithSeams, PastTheWorkLimitRingsKeepTheirDirection) {
    // Enough small rings that testing each against each would pass the limit.
    std::vector<Ring> rings;
    const auto count = static_cast<size_t>(std::sqrt(static_cast<double>(kNestingWorkLimit) / 4)) + 2;
    for (size_t i = 0; i < count; ++i) {
        rings.push_back(Square(static_cast<int16_t>(i % 100 * 3), static_cast<int16_t>(i / 100 * 3), 2, i % 2 == 0));
    }
    std::vector<std::span<const Point16>> spans(rings.begin(), rings.end());
    const std::vector<Point16> joined = JoinRingsWithSeams(spans, POLY_FILL_ALTERNATE);
    // Ring 1 runs against ring 0 and is kept so.
    EXPECT_EQ(std::vector<Point16>(joined.begin() + 5, joined.begin() + 9), rings[1]);
}

TEST(SplitRings, CutsByTheCountsOrKeepsOneRing) {
    const Ring points{{0, 0}, {1, 0}, {1, 1}, {5, 5}, {6, 5}, {6, 6}};
    const std::vector<uint16_t> counts{3, 0, 3};
    const auto rings = SplitRings(points, counts);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[1][0], (Point16{5, 5}));
    const std::vector<uint16_t> short_{3, 2};
    EXPECT_EQ(SplitRings(points, short_).size(), 1u);
}

}  // namespace
}  // namespace kvr
