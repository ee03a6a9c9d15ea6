// The SOLID cover of a filled figure: the top-down split of convex outlines
// and the trapezoid sweep of every other.
#include "kvr/dxf_export/dxf_solids.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <unordered_map>
#include <utility>

namespace kvr {

namespace {

int Sign(int64_t v) { return (v > 0) - (v < 0); }

// Twice the signed area: positive when the outline runs counter-clockwise
// with y growing upward.
int64_t TwiceSignedArea(const std::vector<Point16>& p) {
    int64_t sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point16& a = p[i];
        const Point16& b = p[i + 1 == p.size() ? 0 : i + 1];
        sum += static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(b.x) * a.y;
    }
    return sum;
}

SolidPoint At(const Point16& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

// ---- The sweep ---------------------------------------------------------------

// An edge that is not horizontal, from its upper end down.
struct SweepEdge {
    double xTop, yTop, xBottom, yBottom;
    double slope;      // x change per unit of y downward
    bool insideRight;  // the figure's inside lies to its right (FillRule::OUTLINE)
    int direction;     // +1 where the outline runs down, -1 up
    double XAt(double y) const {
        if (y >= yTop) return xTop;
        if (y <= yBottom) return xBottom;
        return xTop + (yTop - y) * slope;
    }
};

// The edges that cross a horizontal line, left to right, as the line moves
// down from one end point's height to the next. Each edge with the inside on
// its right holds an open trapezoid with the edge after it, from the height
// where that pair began; any change next to the pair closes it.
class TrapezoidSweep {
public:
    TrapezoidSweep(std::vector<SweepEdge> edges, FillRule rule)
        : edges_(std::move(edges)),
          rule_(rule),
          winding_(edges_.size(), 0),
          active_(Order{this}),
          where_(edges_.size()),
          inActive_(edges_.size(), false),
          open_(edges_.size(), false),
          openTop_(edges_.size(), 0.0) {}

    std::vector<SolidQuad> Run() {
        const size_t n = edges_.size();
        std::vector<size_t> byTop(n), byBottom(n);
        for (size_t i = 0; i < n; ++i) byTop[i] = byBottom[i] = i;
        std::sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return edges_[a].yTop > edges_[b].yTop; });
        std::sort(byBottom.begin(), byBottom.end(),
                  [&](size_t a, size_t b) { return edges_[a].yBottom > edges_[b].yBottom; });
        size_t inserted = 0, removed = 0;
        while (removed < n) {
            // Every edge starts above where it ends, so the next height is
            // the higher of the next start and the next end.
            double y = edges_[byBottom[removed]].yBottom;
            if (inserted < n) y = std::max(y, edges_[byTop[inserted]].yTop);
            level_ = y;
            touched_.clear();
            for (; removed < n && edges_[byBottom[removed]].yBottom == y; ++removed) Remove(byBottom[removed]);
            const size_t firstInserted = inserted;
            for (; inserted < n && edges_[byTop[inserted]].yTop == y; ++inserted) Insert(byTop[inserted]);
            CountWindings(firstInserted, inserted, byTop);
            for (size_t e : touched_) {
                if (inActive_[e] && InsideRight(e) && !open_[e]) {
                    open_[e] = true;
                    openTop_[e] = y;
                }
            }
        }
        return std::move(quads_);
    }

private:
    // Left to right just below the current height; edges that meet there
    // by the way they go on down.
    struct Order {
        const TrapezoidSweep* sweep;
        bool operator()(size_t a, size_t b) const {
            const SweepEdge& ea = sweep->edges_[a];
            const SweepEdge& eb = sweep->edges_[b];
            const double xa = ea.XAt(sweep->level_), xb = eb.XAt(sweep->level_);
            if (xa != xb) return xa < xb;
            if (ea.slope != eb.slope) return ea.slope < eb.slope;
            return a < b;
        }
    };
    using Active = std::set<size_t, Order>;

    // Under a fill rule, the winding number right of each edge: an edge's
    // left neighbour's plus its own direction. Edges start and end in
    // balanced sets at each point of closed rings, so only the edges
    // inserted at a height need counting, from left to right.
    void CountWindings(size_t from, size_t to, const std::vector<size_t>& byTop) {
        if (rule_ == FillRule::OUTLINE || from == to) return;
        std::vector<size_t> added(byTop.begin() + static_cast<std::ptrdiff_t>(from),
                                  byTop.begin() + static_cast<std::ptrdiff_t>(to));
        std::sort(added.begin(), added.end(), Order{this});
        for (size_t e : added) {
            const int left = where_[e] == active_.begin() ? 0 : winding_[*std::prev(where_[e])];
            winding_[e] = left + edges_[e].direction;
        }
    }

    bool InsideRight(size_t e) const {
        switch (rule_) {
            case FillRule::OUTLINE: return edges_[e].insideRight;
            case FillRule::EVEN_ODD: return (winding_[e] & 1) != 0;
            case FillRule::NON_ZERO: return winding_[e] != 0;
        }
        return false;
    }

    // Ends the trapezoid of edge e (with the edge after it) at height y.
    void Close(size_t e, double y) {
        if (!open_[e]) return;
        open_[e] = false;
        const auto right = std::next(where_[e]);
        if (right == active_.end() || !(openTop_[e] > y)) return;
        const SweepEdge& l = edges_[e];
        const SweepEdge& r = edges_[*right];
        const double top = openTop_[e];
        // Coinciding edges (two rings that touch) bound nothing between them.
        if (rule_ != FillRule::OUTLINE && !(r.XAt(top) > l.XAt(top)) && !(r.XAt(y) > l.XAt(y))) return;
        quads_.push_back(SolidQuad{{{static_cast<float>(l.XAt(top)), static_cast<float>(top)},
                                    {static_cast<float>(r.XAt(top)), static_cast<float>(top)},
                                    {static_cast<float>(l.XAt(y)), static_cast<float>(y)},
                                    {static_cast<float>(r.XAt(y)), static_cast<float>(y)}}});
    }

    void CloseBefore(Active::iterator position) {
        if (position == active_.begin()) return;
        const size_t before = *std::prev(position);
        Close(before, level_);
        touched_.push_back(before);
    }

    void Remove(size_t e) {
        CloseBefore(where_[e]);
        Close(e, level_);
        active_.erase(where_[e]);
        inActive_[e] = false;
    }

    void Insert(size_t e) {
        const auto position = active_.lower_bound(e);
        CloseBefore(position);
        where_[e] = active_.insert(position, e);
        inActive_[e] = true;
        touched_.push_back(e);
    }

    std::vector<SweepEdge> edges_;
    FillRule rule_;
    std::vector<int> winding_;
    double level_ = 0.0;
    Active active_;
    std::vector<Active::iterator> where_;
    std::vector<bool> inActive_;
    std::vector<bool> open_;
    std::vector<double> openTop_;
    std::vector<size_t> touched_;
    std::vector<SolidQuad> quads_;
};

}  // namespace

bool IsConvexOutline(const std::vector<Point16>& p) {
    // The edges that have a length; a convex outline turns one way at each
    // corner and its edges' x and y directions each change sign twice at
    // most round the figure (once round, not spiralling).
    std::vector<std::pair<int32_t, int32_t>> edges;
    edges.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const Point16& a = p[i];
        const Point16& b = p[i + 1 == p.size() ? 0 : i + 1];
        if (a.x != b.x || a.y != b.y) edges.emplace_back(b.x - a.x, b.y - a.y);
    }
    int turn = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto& [ax, ay] = edges[i];
        const auto& [bx, by] = edges[i + 1 == edges.size() ? 0 : i + 1];
        const int s = Sign(static_cast<int64_t>(ax) * by - static_cast<int64_t>(ay) * bx);
        if (s == 0) continue;
        if (turn != 0 && s != turn) return false;
        turn = s;
    }
    auto signChanges = [&](auto component) {
        int changes = 0, last = 0, first = 0;
        for (const auto& edge : edges) {
            const int s = Sign(component(edge));
            if (s == 0) continue;
            if (first == 0) first = s;
            if (last != 0 && s != last) ++changes;
            last = s;
        }
        return changes + (last != 0 && last != first ? 1 : 0);
    };
    return signChanges([](const auto& e) { return e.first; }) <= 2 &&
           signChanges([](const auto& e) { return e.second; }) <= 2;
}

std::vector<SolidCorners> SplitIntoSolids(const std::vector<Point16>& points) {
    std::vector<SolidCorners> solids;
    if (points.size() < 3) return solids;
    solids.reserve(points.size() - 2);  // the usual most; it grows past that if need be
    // Pieces still to cover, as indexes into points; the last is covered next.
    std::vector<std::vector<size_t>> pending(1);
    pending[0].resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) pending[0][i] = i;
    while (!pending.empty()) {
        const std::vector<size_t> piece = std::move(pending.back());
        pending.pop_back();
        const size_t n = piece.size();
        if (n < 3) continue;
        auto at = [&](size_t i) -> const Point16& { return points[piece[i]]; };
        size_t top = 0;
        for (size_t i = 1; i < n; ++i) {
            if (at(i).y > at(top).y) top = i;
        }
        const size_t next = top + 1 == n ? 0 : top + 1;
        const size_t prev = top == 0 ? n - 1 : top - 1;
        size_t fourth = prev;
        if (n > 3) {
            const size_t after = next + 1 == n ? 0 : next + 1;
            const int16_t low = std::min(at(prev).x, at(after).x), high = std::max(at(prev).x, at(after).x);
            // The highest candidate, the last of equals; the point after the
            // next one is always a candidate.
            bool found = false;
            for (size_t i = 0; i < n; ++i) {
                if (i == top || i == next || i == prev || at(i).x < low || at(i).x > high) continue;
                if (!found || at(i).y >= at(fourth).y) fourth = i;
                found = true;
            }
        }
        solids.push_back({piece[top], piece[next], piece[prev], piece[fourth]});
        if (n == 3) continue;
        // The rest in two pieces, from the fourth corner forward to the
        // previous one, and from the next forward to the fourth corner.
        auto run = [&](size_t from, size_t to) {
            std::vector<size_t> part;
            part.reserve((to + n - from) % n + 1);
            for (size_t i = from;; i = i + 1 == n ? 0 : i + 1) {
                part.push_back(piece[i]);
                if (i == to) break;
            }
            return part;
        };
        pending.push_back(run(next, fourth));
        pending.push_back(run(fourth, prev));
    }
    return solids;
}

namespace {

// The edges of a seamed outline less its seams: an edge that the outline
// also walks the other way adds nothing to the inside under either rule, so
// each such pair goes. What is left are the rings' own edges.
std::vector<std::pair<Point16, Point16>> EdgesWithoutSeams(const std::vector<Point16>& points) {
    const auto key = [](Point16 a, Point16 b) {
        return (uint64_t{static_cast<uint16_t>(a.x)} << 48) | (uint64_t{static_cast<uint16_t>(a.y)} << 32) |
               (uint64_t{static_cast<uint16_t>(b.x)} << 16) | uint64_t{static_cast<uint16_t>(b.y)};
    };
    std::unordered_map<uint64_t, std::vector<size_t>> unmatched;  // edges by their end points, not yet paired
    std::vector<std::pair<Point16, Point16>> edges;
    std::vector<bool> gone;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point16& a = points[i];
        const Point16& b = points[i + 1 == points.size() ? 0 : i + 1];
        if (a == b) continue;
        auto reverse = unmatched.find(key(b, a));
        if (reverse != unmatched.end() && !reverse->second.empty()) {
            gone[reverse->second.back()] = true;
            reverse->second.pop_back();
            continue;
        }
        unmatched[key(a, b)].push_back(edges.size());
        edges.emplace_back(a, b);
        gone.push_back(false);
    }
    std::vector<std::pair<Point16, Point16>> kept;
    kept.reserve(edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        if (!gone[i]) kept.push_back(edges[i]);
    }
    return kept;
}

std::vector<SolidQuad> SweepEdges(const std::vector<std::pair<Point16, Point16>>& outline, int64_t area,
                                  FillRule rule) {
    std::vector<SweepEdge> edges;
    edges.reserve(outline.size());
    for (const auto& [a, b] : outline) {
        if (a.y == b.y) continue;  // a horizontal edge bounds no trapezoid's side
        const bool down = b.y < a.y;
        const Point16& top = down ? a : b;
        const Point16& bottom = down ? b : a;
        SweepEdge e;
        e.xTop = top.x;
        e.yTop = top.y;
        e.xBottom = bottom.x;
        e.yBottom = bottom.y;
        e.slope = (e.xBottom - e.xTop) / (e.yTop - e.yBottom);
        // Counter-clockwise, the inside lies left of the way the outline
        // runs: right of an edge that runs down.
        e.insideRight = down == (area > 0);
        e.direction = down ? 1 : -1;
        edges.push_back(e);
    }
    return TrapezoidSweep(std::move(edges), rule).Run();
}

}  // namespace

std::vector<SolidQuad> SweepIntoSolids(const std::vector<Point16>& points, FillRule rule) {
    if (points.size() < 3) return {};
    if (rule != FillRule::OUTLINE) return SweepEdges(EdgesWithoutSeams(points), 0, rule);
    const int64_t area = TwiceSignedArea(points);
    if (area == 0) return {};
    std::vector<std::pair<Point16, Point16>> outline;
    outline.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) outline.emplace_back(points[i], points[i + 1 == points.size() ? 0 : i + 1]);
    return SweepEdges(outline, area, rule);
}

std::vector<SolidQuad> CoverWithSolids(const std::vector<Point16>& points, FillRule rule) {
    std::vector<SolidQuad> quads;
    if (rule != FillRule::OUTLINE || points.size() > kTopDownSplitLimit || !IsConvexOutline(points)) {
        return SweepIntoSolids(points, rule);
    }
    const std::vector<SolidCorners> solids = SplitIntoSolids(points);
    quads.reserve(solids.size());
    for (const SolidCorners& s : solids) {
        quads.push_back(SolidQuad{{At(points[s.top]), At(points[s.next]), At(points[s.prev]), At(points[s.fourth])}});
    }
    return quads;
}

}  // namespace kvr
