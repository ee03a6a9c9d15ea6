// Arc and ellipse approximation.
#include "kvr/drawmodel/arcs.h"

#include <cmath>
#include <utility>
#include <vector>

#include "kvr/drawmodel/curves.h"
#include "kvr/drawmodel/numeric.h"

namespace kvr {

int32_t EllipseOrdinate(int32_t t, int32_t a, int32_t b, int32_t m) {
    if (b == 0) return 0;
    const double d = static_cast<double>(t) - m;
    const double w = (1.0 - d * d / (static_cast<double>(b) * b)) * (static_cast<double>(a) * a);
    if (w == 0.0) return 0;
    if (w > 0.0) return TruncToInt32(std::sqrt(w));
    return -TruncToInt32(std::sqrt(-w));
}

namespace {

// Half axes of a rectangle counted inclusively, and the ordinate step.
struct EllipseAxes {
    float rx;
    float ry;
    int32_t step;
};

EllipseAxes AxesOf(const BoxF& r) {
    EllipseAxes axes;
    axes.rx = static_cast<float>((std::fabs(static_cast<double>(r.x2) - r.x1) + 1.0) * 0.5);
    axes.ry = static_cast<float>((std::fabs(static_cast<double>(r.y2) - r.y1) + 1.0) * 0.5);
    axes.step = std::max(TruncToInt32(static_cast<double>(axes.ry) * static_cast<double>(0.1f)), 2);
    return axes;
}

}  // namespace

FilterStatus ConvertEllipseToPolygon(DrawObject* object) {
    gCurveStatus = STATUS_OK;
    const BoxF& c = object->corners;
    const EllipseAxes axes = AxesOf(c);
    const float cx = static_cast<float>((static_cast<double>(c.x1) + c.x2 + 1.0) * 0.5);
    const float cy = static_cast<float>((static_cast<double>(c.y1) + c.y2 + 1.0) * 0.5);
    const double halfValue = std::trunc((2.0 * axes.ry + axes.step - 1.0) / axes.step);
    if (!(halfValue < ARC_POINT_LIMIT)) return gCurveStatus = STATUS_LIMIT;
    const size_t half = static_cast<size_t>(halfValue);
    const size_t total = 2 * half + 1;
    const size_t last = total - 1;
    PointList p(total);
    p[0] = p[last] = {cx, c.y1};
    const int32_t a = TruncToInt32(axes.rx), b = TruncToInt32(axes.ry), m = TruncToInt32(cy);
    for (size_t i = 1; i < half; ++i) {
        const float y = static_cast<float>(static_cast<double>(c.y1) + static_cast<double>(axes.step) * i);
        const int32_t e = EllipseOrdinate(TruncToInt32(y), a, b, m);
        p[i] = {static_cast<float>(static_cast<double>(cx) + e), y};
        p[last - i] = {static_cast<float>(static_cast<double>(cx) - e), y};
    }
    p[half] = {cx, c.y2};
    object->kind = KIND_POLYGON;
    object->points = std::move(p);
    return gCurveStatus;
}

namespace {

// One quadrant section of a walk, quadrants numbered 1 to 4 (index 0 unused).
struct Section {
    int direction;  // -1: y decreases per step; +1: it increases
    int xSign;      // the points lie at cx + xSign * e
    int next;
};

// The walk: how quadrants are entered, how their sections run, and where
// they end.
struct Walk {
    Section sections[5];
    int (*startQuadrant)(PointF s, double cx, double cy);
    bool (*endInSection)(int quadrant, PointF e, double cx, double cy);
    PointF (*sectionEnd)(int quadrant, const BoxF& r, double cx, double cy);
};

// Counter-clockwise with y growing downward: from the bottom over the side of
// larger x to the top and back over the side of smaller x.
const Walk kCounterClockwise{
    {{0, 0, 0}, {-1, +1, 2}, {-1, +1, 3}, {+1, -1, 4}, {+1, -1, 1}},
    [](PointF s, double cx, double cy) {
        if (s.x >= cx && s.y > cy) return 1;
        if (s.x > cx && s.y <= cy) return 2;
        if (s.x <= cx && s.y < cy) return 3;
        if (s.x < cx && s.y >= cy) return 4;
        return 0;
    },
    [](int q, PointF e, double cx, double cy) {
        switch (q) {
            case 1: return e.x > cx && e.y >= cy;
            case 2: return e.x >= cx && e.y < cy;
            case 3: return e.x < cx && e.y <= cy;
            default: return e.x <= cx && e.y > cy;
        }
    },
    [](int q, const BoxF& r, double cx, double cy) {
        switch (q) {
            case 1: return PointF{r.x2, static_cast<float>(cy)};
            case 2: return PointF{static_cast<float>(cx), r.y1};
            case 3: return PointF{r.x1, static_cast<float>(cy)};
            default: return PointF{static_cast<float>(cx), r.y2};
        }
    },
};

// Clockwise with y growing downward: from the bottom over the side of
// smaller x to the top and back over the side of larger x.
const Walk kClockwise{
    {{0, 0, 0}, {+1, +1, 4}, {+1, +1, 1}, {-1, -1, 2}, {-1, -1, 3}},
    [](PointF s, double cx, double cy) {
        if (s.x > cx && s.y >= cy) return 1;
        if (s.x >= cx && s.y < cy) return 2;
        if (s.x < cx && s.y <= cy) return 3;
        if (s.x <= cx && s.y > cy) return 4;
        return 0;
    },
    [](int q, PointF e, double cx, double cy) {
        switch (q) {
            case 1: return e.x >= cx && e.y > cy;
            case 4: return e.x < cx && e.y >= cy;
            case 3: return e.x <= cx && e.y < cy;
            default: return e.x > cx && e.y <= cy;
        }
    },
    [](int q, const BoxF& r, double cx, double cy) {
        switch (q) {
            case 1: return PointF{static_cast<float>(cx), r.y2};
            case 4: return PointF{r.x1, static_cast<float>(cy)};
            case 3: return PointF{static_cast<float>(cx), r.y1};
            default: return PointF{r.x2, static_cast<float>(cy)};
        }
    },
};

// One section as the walk passes it: its quadrant, and whether the end point
// is reached in it.
struct Visit {
    int quadrant;
    bool reachesEnd;
};

// The longest walk: the start quadrant, the three others, and the start
// quadrant again when the end point lies in it behind the start.
constexpr int kMaxVisits = 5;

FilterStatus WalkArc(DrawObject* object, const Walk& walk, double cx, double cy) {
    gCurveStatus = STATUS_OK;
    const PointF s{object->startX, object->startY};
    const PointF e{object->endX, object->endY};
    const BoxF& r = object->arcRect;
    const EllipseAxes axes = AxesOf(r);
    const int start = walk.startQuadrant(s, cx, cy);
    if (start == 0) return gCurveStatus = STATUS_BAD_FORMAT;

    // Sizing: which sections the walk passes and how many points they take.
    std::vector<Visit> visits;
    double count = 1.0;
    PointF w = s;
    int q = start;
    for (;;) {
        if (static_cast<int>(visits.size()) == kMaxVisits) return gCurveStatus = STATUS_BAD_FORMAT;  // E at the centre
        const Section& section = walk.sections[q];
        bool reaches = walk.endInSection(q, e, cx, cy);
        // An end point behind the start in the start's own section is reached
        // only after the whole turn: a 359-degree arc is not a chord.
        if (reaches && visits.empty()) {
            const bool behind = section.direction < 0 ? e.y > s.y : e.y < s.y;
            if (behind) reaches = false;
        }
        visits.push_back({q, reaches});
        const PointF target = reaches ? e : walk.sectionEnd(q, r, cx, cy);
        count = std::trunc(std::fabs(static_cast<double>(w.y) - target.y) / axes.step + 1.0 + count);
        if (!(count < ARC_POINT_LIMIT)) return gCurveStatus = STATUS_LIMIT;
        if (reaches) break;
        w = target;
        q = section.next;
    }

    // Generating.
    const size_t allotted = static_cast<size_t>(count);
    PointList p(allotted);
    const int32_t a = TruncToInt32(axes.rx), b = TruncToInt32(axes.ry), m = TruncToInt32(cy);
    size_t i = 0;
    p[0] = s;
    w = s;
    for (const Visit& visit : visits) {
        const Section& section = walk.sections[visit.quadrant];
        const PointF target = visit.reachesEnd ? e : walk.sectionEnd(visit.quadrant, r, cx, cy);
        const double delta = static_cast<double>(section.direction) * axes.step;
        auto before = [&](float y) { return section.direction < 0 ? y > target.y : y < target.y; };
        ++i;
        float y = static_cast<float>(w.y + delta);
        while (before(y) && i < allotted) {
            const int32_t ordinate = EllipseOrdinate(TruncToInt32(y), a, b, m);
            p[i] = {static_cast<float>(cx + static_cast<double>(section.xSign) * ordinate), y};
            ++i;
            y = static_cast<float>(p[i - 1].y + delta);
        }
        if (i >= allotted) return gCurveStatus = STATUS_LIMIT;
        p[i] = target;
        w = target;
    }
    p.resize(i + 1);
    object->kind = KIND_POLYLINE;
    object->points = std::move(p);
    return gCurveStatus;
}

}  // namespace

FilterStatus ArcToPolygon(DrawObject* object) {
    const BoxF& r = object->arcRect;
    // The centre in 32-bit integer arithmetic, then used as a float.
    const int64_t cx = (static_cast<int64_t>(TruncToInt32(r.x1)) + TruncToInt32(r.x2) + 1) / 2;
    const int64_t cy = (static_cast<int64_t>(TruncToInt32(r.y1)) + TruncToInt32(r.y2) + 1) / 2;
    return WalkArc(object, kCounterClockwise, static_cast<float>(cx), static_cast<float>(cy));
}

FilterStatus ArcToPolyline(DrawObject* object) {
    const BoxF& r = object->arcRect;
    const float cx = static_cast<float>((static_cast<double>(r.x1) + r.x2 + 1.0) * 0.5);
    const float cy = static_cast<float>((static_cast<double>(r.y1) + r.y2 + 1.0) * 0.5);
    return WalkArc(object, kClockwise, cx, cy);
}

}  // namespace kvr
