// The quadrant walk that approximates an arc by points, and the ring that
// approximates a whole ellipse.
//
// The import writer walks float points (arcs.cpp), the export writers 16-bit
// integer points (export_geometry's arc_approximation.cpp). The walk itself
// is the same: it starts in the quadrant of the start point and passes the
// quadrants in turn; a section runs in y from where the previous one ended to
// its axis point, or to the end point in the section that holds it, stepping
// y by a fixed amount and taking x from the ellipse ordinate. The ring steps
// y the same way from the top of the box to its bottom, on both sides at
// once. A Policy carries what differs between the two writers: the point and
// number types, and how the axis and ordinate points are computed and stored.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "kvr/drawmodel/arcs.h"
#include "kvrfilter.h"

namespace kvr::quadrant_walk {

// A comparison of a coordinate with the centre's.
enum class Cmp { GT, GE, LT, LE };

template <typename V, typename C>
bool Holds(Cmp c, V v, C centre) {
    switch (c) {
        case Cmp::GT: return v > centre;
        case Cmp::GE: return v >= centre;
        case Cmp::LT: return v < centre;
        default: return v <= centre;
    }
}

// Quadrants 1 to 4 (y grows downward: 1 below and right of the centre, 2
// above and right, 3 above and left, 4 below and left) with their borders
// assigned one way or the other. Index 0 is unused.
struct QuadrantRule {
    Cmp x;
    Cmp y;
};
using QuadrantRules = QuadrantRule[5];
inline constexpr QuadrantRules kQuadrantsA = {
    {}, {Cmp::GE, Cmp::GT}, {Cmp::GT, Cmp::LE}, {Cmp::LE, Cmp::LT}, {Cmp::LT, Cmp::GE}};
inline constexpr QuadrantRules kQuadrantsB = {
    {}, {Cmp::GT, Cmp::GE}, {Cmp::GE, Cmp::LT}, {Cmp::LT, Cmp::LE}, {Cmp::LE, Cmp::GT}};

template <typename P, typename C>
bool InQuadrant(const QuadrantRule& rule, const P& p, C cx, C cy) {
    return Holds(rule.x, p.x, cx) && Holds(rule.y, p.y, cy);
}

// The axis point where a section ends when the end point is not in it: the
// ellipse box's side at the centre's height, or its top or bottom at the
// centre's x.
enum class Side { RIGHT, TOP, LEFT, BOTTOM };

struct Section {
    int direction;  // -1 y falls per step, +1 it rises
    Side end;
    int next;
};

// A direction of the walk: the rules that place the start point, the rules
// that tell whether the end point lies in a section, and the sections. The
// points of quadrants 1 and 2 lie on the side of larger x.
struct Sweep {
    const QuadrantRules& start;
    const QuadrantRules& endIn;
    Section sections[5];
};

// Counter-clockwise with y growing downward: from the bottom over the side of
// larger x to the top and back over the side of smaller x.
inline constexpr Sweep kCounterClockwise{
    kQuadrantsA,
    kQuadrantsB,
    {{}, {-1, Side::RIGHT, 2}, {-1, Side::TOP, 3}, {+1, Side::LEFT, 4}, {+1, Side::BOTTOM, 1}}};
// Clockwise with y growing downward.
inline constexpr Sweep kClockwise{
    kQuadrantsB,
    kQuadrantsA,
    {{}, {+1, Side::BOTTOM, 4}, {+1, Side::RIGHT, 1}, {-1, Side::TOP, 2}, {-1, Side::LEFT, 3}}};

// The start quadrant, the three others, and the start quadrant again when
// the end lies in it behind the start: no walk passes more sections. An end
// point that none of these reaches is the centre.
inline constexpr size_t kMaxVisits = 5;

// Walks from s to e in the sweep's direction. A Policy provides
//   Point                                   the point type (members x, y);
//   cx, cy                                  the centre, as the coordinates are compared with it;
//   int32_t step                            the y distance between samples;
//   Point AxisPoint(Side) const             where a section without the end point ends;
//   Y Next(Y y, int32_t delta) const        y one step on (Y holds a point's y and any step beyond it);
//   Point OrdinatePoint(Y y, int xSign) const  the point at height y on the side xSign of the centre.
// A start or an end at the centre gives no direction: it is taken on the
// positive x axis, where the box's right side meets the centre's height (or
// just right of the centre when the box has no width), so that a degenerate
// arc still draws and the walk still ends within one turn.
// STATUS_OK with points := the walk; STATUS_LIMIT when the walk would exceed
// its allotted points or ARC_POINT_LIMIT. points is written only on success.
template <typename Policy>
typename Policy::Point RadialOffCentre(const Policy& policy, const typename Policy::Point& p) {
    if (!(p.x == policy.cx && p.y == policy.cy)) return p;
    typename Policy::Point axis = policy.AxisPoint(Side::RIGHT);
    if (!(axis.x > policy.cx)) axis.x = static_cast<decltype(axis.x)>(policy.cx + 1);
    axis.y = p.y;
    return axis;
}

template <typename Policy>
FilterStatus Walk(const Sweep& sweep, const Policy& policy, const typename Policy::Point& radialStart,
                  const typename Policy::Point& radialEnd, std::vector<typename Policy::Point>& points) {
    using Point = typename Policy::Point;
    const Point s = RadialOffCentre(policy, radialStart);
    const Point e = RadialOffCentre(policy, radialEnd);
    int start = 0;
    for (int q = 1; q <= 4 && start == 0; ++q) {
        if (InQuadrant(sweep.start[q], s, policy.cx, policy.cy)) start = q;
    }
    if (start == 0) return STATUS_BAD_FORMAT;

    // Sizing: the sections passed and the points they are allotted.
    struct Visit {
        int quadrant;
        bool reachesEnd;
    };
    Visit visits[kMaxVisits];
    size_t visitCount = 0;
    double count = 1.0;
    Point w = s;
    for (int q = start;; q = sweep.sections[q].next) {
        if (visitCount == kMaxVisits) return STATUS_BAD_FORMAT;
        const Section& section = sweep.sections[q];
        bool reaches = InQuadrant(sweep.endIn[q], e, policy.cx, policy.cy);
        // An end behind the start in the start's own section comes after the
        // whole turn: an arc of nearly 360 degrees is not a short chord.
        if (reaches && visitCount == 0 && (section.direction < 0 ? e.y > s.y : e.y < s.y)) reaches = false;
        visits[visitCount++] = {q, reaches};
        const Point target = reaches ? e : policy.AxisPoint(section.end);
        count =
            std::trunc(std::fabs(static_cast<double>(w.y) - static_cast<double>(target.y)) / policy.step + 1.0 + count);
        if (!(count < ARC_POINT_LIMIT)) return STATUS_LIMIT;
        if (reaches) break;
        w = target;
    }

    // Generating. The allotment also bounds a walk whose float steps stall.
    const size_t allotted = static_cast<size_t>(count);
    std::vector<Point> p(allotted);
    size_t i = 0;
    p[0] = s;
    for (size_t v = 0; v < visitCount; ++v) {
        const Visit& visit = visits[v];
        const Section& section = sweep.sections[visit.quadrant];
        const Point target = visit.reachesEnd ? e : policy.AxisPoint(section.end);
        const int xSign = visit.quadrant <= 2 ? 1 : -1;
        const int32_t delta = section.direction * policy.step;
        auto before = [&](auto y) { return section.direction < 0 ? y > target.y : y < target.y; };
        for (auto y = policy.Next(p[i].y, delta); before(y) && i + 1 < allotted; y = policy.Next(y, delta)) {
            p[++i] = policy.OrdinatePoint(y, xSign);
        }
        if (i + 1 >= allotted) return STATUS_LIMIT;
        p[++i] = target;
    }
    p.resize(i + 1);
    points = std::move(p);
    return STATUS_OK;
}

// The closed ring of a whole ellipse: the top point, down the side of larger
// x to the bottom point, back up the side of smaller x and the top point
// again; the two sides share their sample heights. Besides Point, step,
// AxisPoint and OrdinatePoint of the walk, the Policy provides
//   Y SampleY(size_t i) const               the height i steps below the box's first y.
// halfHeight is the vertical half axis: the bottom point is sample
// half = trunc((2 * halfHeight + step - 1) / step) and the ring has
// 2 * half + 1 points. STATUS_OK with points := the ring; STATUS_LIMIT when
// half is not below ARC_POINT_LIMIT (a huge, infinite or NaN half axis).
// points is written only on success.
template <typename Policy>
FilterStatus Ring(const Policy& policy, double halfHeight, std::vector<typename Policy::Point>& points) {
    using Point = typename Policy::Point;
    const double halfValue = std::trunc((2.0 * halfHeight + policy.step - 1.0) / policy.step);
    if (!(halfValue < ARC_POINT_LIMIT)) return STATUS_LIMIT;
    const size_t half = static_cast<size_t>(halfValue);
    const size_t last = 2 * half;
    std::vector<Point> p(last + 1);
    p[0] = p[last] = policy.AxisPoint(Side::TOP);
    for (size_t i = 1; i < half; ++i) {
        const auto y = policy.SampleY(i);
        p[i] = policy.OrdinatePoint(y, 1);
        p[last - i] = policy.OrdinatePoint(y, -1);
    }
    p[half] = policy.AxisPoint(Side::BOTTOM);
    points = std::move(p);
    return STATUS_OK;
}

}  // namespace kvr::quadrant_walk
