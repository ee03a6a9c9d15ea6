// Arc and ellipse approximation for the export model's writers.
#include "kvr/export_geometry/arc_approximation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "kvr/export_geometry/import_curves.h"

namespace kvr {

namespace {

// The ellipse inscribed in an ArcData's ellipse box, counted inclusively.
struct Ellipse {
    float ry = 0.0f;  // the vertical half axis in single precision
    int32_t rxi = 0;  // integer half axes
    int32_t ryi = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t step = 2;  // y distance between samples

    explicit Ellipse(const Box16& r) {
        const int32_t width = std::abs(r.x1 - r.x0) + 1;
        const int32_t height = std::abs(r.y1 - r.y0) + 1;
        ry = static_cast<float>(height * 0.5);
        rxi = width / 2;
        ryi = height / 2;
        cx = (r.x0 + r.x1 + 1) / 2;
        cy = (r.y0 + r.y1 + 1) / 2;
        step = std::max(ryi / 10, 2);
    }
    // The half-chord at height y.
    int32_t Ordinate(int32_t y) const { return EllipseOrdinate(y, rxi, ryi, cy); }
};

// A comparison of a coordinate with the centre's.
enum class Cmp { GT, GE, LT, LE };
bool Holds(Cmp c, int32_t v, int32_t centre) {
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
const QuadrantRules kQuadrantsA = {{}, {Cmp::GE, Cmp::GT}, {Cmp::GT, Cmp::LE}, {Cmp::LE, Cmp::LT}, {Cmp::LT, Cmp::GE}};
const QuadrantRules kQuadrantsB = {{}, {Cmp::GT, Cmp::GE}, {Cmp::GE, Cmp::LT}, {Cmp::LT, Cmp::LE}, {Cmp::LE, Cmp::GT}};

int QuadrantOf(const QuadrantRules& rules, int32_t x, int32_t y, const Ellipse& e) {
    for (int q = 1; q <= 4; ++q) {
        if (Holds(rules[q].x, x, e.cx) && Holds(rules[q].y, y, e.cy)) return q;
    }
    return 0;
}

// Where a section ends when the end point is not in it.
enum class SectionEnd { RIGHT, TOP, LEFT, BOTTOM };

struct Section {
    int direction;  // -1 y falls per step, +1 it rises
    SectionEnd end;
    int next;
};

// A sweep: the rules that place the start point, the rules that tell
// whether the end point lies in a section, and the sections (x on the side
// of larger x in quadrants 1 and 2).
struct Sweep {
    const QuadrantRules& start;
    const QuadrantRules& endIn;
    Section sections[5];
};

// Counter-clockwise with y growing downward.
const Sweep kNormalSweep{
    kQuadrantsA,
    kQuadrantsB,
    {{}, {-1, SectionEnd::RIGHT, 2}, {-1, SectionEnd::TOP, 3}, {+1, SectionEnd::LEFT, 4}, {+1, SectionEnd::BOTTOM, 1}}};
// The other direction.
const Sweep kMirroredSweep{
    kQuadrantsB,
    kQuadrantsA,
    {{}, {+1, SectionEnd::BOTTOM, 4}, {+1, SectionEnd::RIGHT, 1}, {-1, SectionEnd::TOP, 2}, {-1, SectionEnd::LEFT, 3}}};

Point16 SectionEndPoint(SectionEnd end, const Box16& r, const Ellipse& e) {
    switch (end) {
        case SectionEnd::RIGHT: return {r.x1, MetaCoord(e.cy)};
        case SectionEnd::TOP: return {MetaCoord(e.cx), r.y0};
        case SectionEnd::LEFT: return {r.x0, MetaCoord(e.cy)};
        default: return {MetaCoord(e.cx), r.y1};
    }
}

// One section as the walk passes it.
struct Visit {
    int quadrant;
    bool reachesEnd;
};

// The start quadrant, the three others, and the start quadrant again when
// the end lies in it behind the start: no walk passes more sections. An end
// point that none of these reaches is the centre.
constexpr size_t kMaxVisits = 5;

FilterStatus WalkSweep(const ArcData& arc, PolyPointsData& out, const Sweep& sweep) {
    gCurveStatus = STATUS_OK;
    const Ellipse e(arc.ellipseBox);
    const Point16 s{arc.startX, arc.startY};
    const Point16 end{arc.endX, arc.endY};
    const int start = QuadrantOf(sweep.start, s.x, s.y, e);
    if (start == 0) return gCurveStatus = STATUS_BAD_FORMAT;

    // Sizing: the sections passed and the points they are allotted.
    std::vector<Visit> visits;
    double count = 1.0;
    Point16 w = s;
    for (int q = start;; q = sweep.sections[q].next) {
        if (visits.size() == kMaxVisits) return gCurveStatus = STATUS_BAD_FORMAT;
        const Section& section = sweep.sections[q];
        const QuadrantRule& rule = sweep.endIn[q];
        bool reaches = Holds(rule.x, end.x, e.cx) && Holds(rule.y, end.y, e.cy);
        // An end behind the start in the start's own section comes after the
        // whole turn: an arc of nearly 360 degrees is not a short chord.
        if (reaches && visits.empty() && (section.direction < 0 ? end.y > s.y : end.y < s.y)) reaches = false;
        visits.push_back({q, reaches});
        const Point16 target = reaches ? end : SectionEndPoint(section.end, arc.ellipseBox, e);
        count = std::trunc(std::abs(w.y - target.y) / static_cast<double>(e.step) + 1.0 + count);
        if (reaches) break;
        w = target;
    }
    const bool pie = (arc.closure & ARC_CLOSURE_MASK) == ARC_PIE;
    const size_t allotted = static_cast<size_t>(count) + (pie ? 1 : 0);

    std::vector<Point16> p(allotted);
    size_t i = 0;
    p[0] = s;
    for (const Visit& visit : visits) {
        const Section& section = sweep.sections[visit.quadrant];
        const Point16 target = visit.reachesEnd ? end : SectionEndPoint(section.end, arc.ellipseBox, e);
        const int32_t side = visit.quadrant <= 2 ? 1 : -1;
        const int32_t delta = section.direction * e.step;
        auto before = [&](int32_t y) { return section.direction < 0 ? y > target.y : y < target.y; };
        for (int32_t y = p[i].y + delta; before(y) && i + 1 < allotted; y += delta) {
            p[++i] = Point16{MetaCoord(e.cx + side * e.Ordinate(y)), static_cast<int16_t>(y)};
        }
        if (i + 1 >= allotted) return gCurveStatus = STATUS_LIMIT;
        p[++i] = target;
    }
    out.flags = (arc.closure & ARC_CLOSURE_MASK) == ARC_OPEN ? 0 : POLY_CLOSED;
    if (pie) p[++i] = Point16{MetaCoord(e.cx), MetaCoord(e.cy)};
    p.resize(i + 1);
    out.box = arc.box;
    out.points = std::move(p);
    return gCurveStatus;
}

}  // namespace

FilterStatus EllipseNodeToPolyPoints(const ArcData& arc, PolyPointsData& out) {
    gCurveStatus = STATUS_OK;
    const Box16& r = arc.ellipseBox;
    const Ellipse e(r);
    const size_t half = static_cast<size_t>((2.0 * e.ry + e.step - 1.0) / e.step);
    const size_t last = 2 * half;
    std::vector<Point16> p(last + 1);
    p[0] = p[last] = Point16{MetaCoord(e.cx), r.y0};
    for (size_t i = 1; i < half; ++i) {
        const int32_t y = r.y0 + e.step * static_cast<int32_t>(i);
        const int32_t ordinate = e.Ordinate(y);
        p[i] = Point16{MetaCoord(e.cx + ordinate), static_cast<int16_t>(y)};
        p[last - i] = Point16{MetaCoord(e.cx - ordinate), static_cast<int16_t>(y)};
    }
    p[half] = Point16{MetaCoord(e.cx), r.y1};
    out.flags = 0;
    out.box = r;
    out.points = std::move(p);
    return gCurveStatus;
}

FilterStatus ArcSweepToPolyPoints(const ArcData& arc, PolyPointsData& out) { return WalkSweep(arc, out, kNormalSweep); }

FilterStatus ArcSweepFlippedToPolyPoints(const ArcData& arc, PolyPointsData& out) {
    return WalkSweep(arc, out, kMirroredSweep);
}

FilterStatus ArcNodeToPolyPoints(ArcData& arc, PolyPointsData& out, const ExportTransform& transform) {
    gCurveStatus = STATUS_OK;
    if (transform.orientation == ORIENT_X_UP_Y_DOWN) arc.closure = (arc.closure & 0xFF0F) | ARC_MIRRORED;
    if (arc.startX == arc.endX && arc.startY == arc.endY) return EllipseNodeToPolyPoints(arc, out);
    if ((arc.closure & ARC_CLOSURE_MASK) > ARC_PIE) return gCurveStatus = STATUS_BAD_FORMAT;
    if (arc.closure & ARC_MIRRORED) return ArcSweepFlippedToPolyPoints(arc, out);
    return ArcSweepToPolyPoints(arc, out);
}

}  // namespace kvr
