// Arc and ellipse approximation.
#include "kvr/drawmodel/arcs.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kvr/drawmodel/curves.h"
#include "kvr/drawmodel/quadrant_walk.h"
#include "kvr/metafile/numeric.h"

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

// The centre of a side from lo to hi counted inclusively, kept as a float.
float CentreOf(float lo, float hi) { return static_cast<float>((static_cast<double>(lo) + hi + 1.0) * 0.5); }

// The import model's walk: float points; the centre, a float, compared in
// double precision; the ordinate taken at the truncated y; the ring's sample
// heights each formed afresh from the box's first y, in double precision.
struct FloatWalk {
    using Point = PointF;
    const BoxF& r;
    double cx;
    double cy;
    int32_t step;
    int32_t a;  // integer half axes and centre height for EllipseOrdinate
    int32_t b;
    int32_t m;

    PointF AxisPoint(quadrant_walk::Side side) const {
        switch (side) {
            case quadrant_walk::Side::RIGHT: return {r.x2, static_cast<float>(cy)};
            case quadrant_walk::Side::TOP: return {static_cast<float>(cx), r.y1};
            case quadrant_walk::Side::LEFT: return {r.x1, static_cast<float>(cy)};
            default: return {static_cast<float>(cx), r.y2};
        }
    }
    float Next(float y, int32_t delta) const { return static_cast<float>(static_cast<double>(y) + delta); }
    PointF OrdinatePoint(float y, int xSign) const {
        const int32_t ordinate = EllipseOrdinate(TruncToInt32(y), a, b, m);
        return {static_cast<float>(cx + static_cast<double>(xSign) * ordinate), y};
    }
    float SampleY(size_t i) const {
        return static_cast<float>(static_cast<double>(r.y1) + static_cast<double>(step) * i);
    }
};

FloatWalk WalkOf(const BoxF& r, const EllipseAxes& axes, double cx, double cy) {
    return {r, cx, cy, axes.step, TruncToInt32(axes.rx), TruncToInt32(axes.ry), TruncToInt32(cy)};
}

FilterStatus WalkArc(DrawObject* object, const quadrant_walk::Sweep& sweep, double cx, double cy) {
    const BoxF& r = object->arcRect;
    const FloatWalk walk = WalkOf(r, AxesOf(r), cx, cy);
    PointList points;
    gCurveStatus =
        quadrant_walk::Walk(sweep, walk, {object->startX, object->startY}, {object->endX, object->endY}, points);
    if (gCurveStatus != STATUS_OK) return gCurveStatus;
    object->kind = KIND_POLYLINE;
    object->points = std::move(points);
    return gCurveStatus;
}

}  // namespace

FilterStatus ConvertEllipseToPolygon(DrawObject* object) {
    const BoxF& c = object->corners;
    const EllipseAxes axes = AxesOf(c);
    PointList points;
    gCurveStatus = quadrant_walk::Ring(WalkOf(c, axes, CentreOf(c.x1, c.x2), CentreOf(c.y1, c.y2)), axes.ry, points);
    if (gCurveStatus != STATUS_OK) return gCurveStatus;
    object->kind = KIND_POLYGON;
    object->points = std::move(points);
    return gCurveStatus;
}

FilterStatus ArcToPolygon(DrawObject* object) {
    const BoxF& r = object->arcRect;
    // The centre in 32-bit integer arithmetic, then used as a float.
    const int64_t cx = (static_cast<int64_t>(TruncToInt32(r.x1)) + TruncToInt32(r.x2) + 1) / 2;
    const int64_t cy = (static_cast<int64_t>(TruncToInt32(r.y1)) + TruncToInt32(r.y2) + 1) / 2;
    return WalkArc(object, quadrant_walk::kCounterClockwise, static_cast<float>(cx), static_cast<float>(cy));
}

FilterStatus ArcToPolyline(DrawObject* object) {
    const BoxF& r = object->arcRect;
    return WalkArc(object, quadrant_walk::kClockwise, CentreOf(r.x1, r.x2), CentreOf(r.y1, r.y2));
}

}  // namespace kvr
