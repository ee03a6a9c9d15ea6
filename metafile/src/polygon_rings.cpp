#include "kvr/metafile/polygon_rings.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace kvr {

namespace {

// Twice the signed area; its sign is the ring's direction.
int64_t TwiceSignedArea(std::span<const Point16> ring) {
    int64_t sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point16& a = ring[i];
        const Point16& b = ring[i + 1 == ring.size() ? 0 : i + 1];
        sum += int64_t{a.x} * b.y - int64_t{b.x} * a.y;
    }
    return sum;
}

// Even-odd: whether a horizontal ray from the point crosses the ring an odd
// number of times.
bool Inside(Point16 point, std::span<const Point16> ring) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point16& a = ring[i];
        const Point16& b = ring[j];
        if ((a.y > point.y) == (b.y > point.y)) continue;
        // The crossing's x against the point's, without division.
        const int64_t lhs = (int64_t{point.x} - a.x) * (int64_t{b.y} - a.y);
        const int64_t rhs = (int64_t{b.x} - a.x) * (int64_t{point.y} - a.y);
        if ((b.y > a.y) ? lhs < rhs : lhs > rhs) inside = !inside;
    }
    return inside;
}

bool BoxHolds(const Box16& box, Point16 point) {
    return point.x >= box.x0 && point.x <= box.x1 && point.y >= box.y0 && point.y <= box.y1;
}

// How many other rings hold each ring's first point; none when the tests
// would take more than the work limit.
std::optional<std::vector<size_t>> NestingDepths(std::span<const std::span<const Point16>> rings) {
    const uint64_t points = std::accumulate(rings.begin(), rings.end(), uint64_t{0},
                                            [](uint64_t sum, std::span<const Point16> ring) { return sum + ring.size(); });
    if (points * rings.size() > kNestingWorkLimit) return std::nullopt;
    std::vector<size_t> depths(rings.size(), 0);
    std::vector<Box16> boxes;
    boxes.reserve(rings.size());
    for (std::span<const Point16> ring : rings) boxes.push_back(BoundsOf(ring));
    for (size_t i = 0; i < rings.size(); ++i) {
        for (size_t j = 0; j < rings.size(); ++j) {
            if (i != j && BoxHolds(boxes[j], rings[i][0]) && Inside(rings[i][0], rings[j])) ++depths[i];
        }
    }
    return depths;
}

}  // namespace

std::vector<std::span<const Point16>> SplitRings(std::span<const Point16> points, std::span<const uint16_t> counts) {
    const uint64_t covered = std::accumulate(counts.begin(), counts.end(), uint64_t{0});
    if (counts.empty() || covered != points.size()) return {points};
    std::vector<std::span<const Point16>> rings;
    size_t at = 0;
    for (uint16_t count : counts) {
        if (count > 0) rings.push_back(points.subspan(at, count));
        at += count;
    }
    return rings;
}

std::vector<Point16> JoinRingsWithSeams(std::span<const std::span<const Point16>> rings, uint16_t fillMode) {
    std::vector<Point16> joined;
    if (rings.empty()) return joined;
    // Under ALTERNATE every ring at even depth runs as the first outermost
    // ring does, every ring at odd depth the other way.
    std::vector<bool> reverse(rings.size(), false);
    const auto nesting = fillMode != POLY_FILL_WINDING ? NestingDepths(rings) : std::nullopt;
    if (nesting) {
        const std::vector<size_t>& depths = *nesting;
        int64_t outer = 0;
        for (size_t i = 0; i < rings.size() && outer == 0; ++i) {
            if (depths[i] == 0) outer = TwiceSignedArea(rings[i]);
        }
        for (size_t i = 0; i < rings.size(); ++i) {
            const int64_t area = TwiceSignedArea(rings[i]);
            const bool wantSame = depths[i] % 2 == 0;
            if (area != 0 && outer != 0 && ((area > 0) == (outer > 0)) != wantSame) reverse[i] = true;
        }
    }
    size_t total = 0;
    for (std::span<const Point16> ring : rings) total += ring.size() + 2;
    joined.reserve(total);
    const Point16 anchor = reverse[0] ? rings[0].back() : rings[0].front();
    for (size_t i = 0; i < rings.size(); ++i) {
        const std::span<const Point16> ring = rings[i];
        const size_t start = joined.size();
        if (reverse[i]) {
            joined.insert(joined.end(), ring.rbegin(), ring.rend());
        } else {
            joined.insert(joined.end(), ring.begin(), ring.end());
        }
        // Back to the ring's first point, then along the seam to the anchor.
        const Point16 first = joined[start];
        if (!(joined.back() == first)) joined.push_back(first);
        if (i > 0 && !(first == anchor)) joined.push_back(anchor);
    }
    // The outline closes on the anchor by itself.
    if (joined.size() > 1 && joined.back() == anchor) joined.pop_back();
    return joined;
}

}  // namespace kvr
