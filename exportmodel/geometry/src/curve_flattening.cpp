// Curve flattening of the export model's point lists.
#include "kvr/export_geometry/curve_flattening.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "kvr/export_geometry/import_curves.h"

namespace kvr {

namespace {

constexpr uint16_t kBezierOrder = 3;
constexpr uint16_t kSplineSteps = 10;

// Steps of one cubic segment: the smaller of its summed x and y travel over
// ten, kept within 4 to 20.
size_t BezierSegmentSteps(const Point16* segment) {
    int32_t sx = 0, sy = 0;
    for (int i = 1; i <= kBezierOrder; ++i) {
        sx += std::abs(segment[i].x - segment[i - 1].x);
        sy += std::abs(segment[i].y - segment[i - 1].y);
    }
    // The count includes both ends of the segment. Control points (0,0), (10,0), (10,10), (0,10)
    // travel 20 in x and 10 in y, so 10 / 10 = 1 is raised to 4. A level segment has no y travel
    // and gets 4 however long it is.
    return static_cast<size_t>(std::clamp(std::min(sx, sy) / 10, 4, 20));
}

}  // namespace

// Replaces the control points by the points of the curve that the mode bits select. list.box is
// left alone, also when the new points reach elsewhere.
FilterStatus FlattenPolyPoints(PolyPointsData& list) {
    gCurveStatus = STATUS_OK;
    FilterStatus status = STATUS_OK;
    switch (list.flags & POLY_CURVE_MODE_MASK) {
        case CURVE_BEZIER: status = FlattenPolyPointsBezier(list); break;
        case CURVE_SPLINE: status = FlattenPolyPointsSpline(list); break;
        case CURVE_PARABOLA: status = FlattenPolyPointsParabola(list); break;
        default: break;
    }
    // The whole low byte goes, whatever the status, while the high byte stays: 0x105 becomes
    // 0x100.
    list.flags &= 0xFF00;
    return status;
}

FilterStatus FlattenPolyPointsBezier(PolyPointsData& list) { return FlattenBezierPoints(list.points); }

FilterStatus FlattenBezierPoints(std::vector<Point16>& points) {
    gCurveStatus = STATUS_OK;
    const std::vector<Point16>& source = points;
    const size_t n = source.size();
    // Fewer than four points hold no cubic segment; the list stays as it is and the status is OK.
    if (n < kBezierOrder + 1) return gCurveStatus;
    const size_t segments = (n - 1) / kBezierOrder;
    const size_t leftover = n - 1 - segments * kBezierOrder;
    // The 1 counts the very first point; each segment then adds its steps less the joint it
    // shares. Seven control points with 4 steps per segment give 1 + 3 + 3 = 7.
    size_t total = 1 + leftover;
    for (size_t s = 0; s < segments; ++s) total += BezierSegmentSteps(&source[s * kBezierOrder]) - 1;
    std::vector<Point16> result(total);
    size_t out = 0;
    for (size_t s = 0; s < segments; ++s) {
        const Point16* segment = &source[s * kBezierOrder];
        const size_t steps = BezierSegmentSteps(segment);
        EvaluateBezierCurve(segment, &result[out], kBezierOrder + 1, steps);
        out += steps - 1;  // consecutive segments share their joint
    }
    // After the loop, out is the index of the last curve point, so the leftover points follow
    // directly behind it.
    for (size_t k = 1; k <= leftover; ++k) result[out + k] = source[segments * kBezierOrder + k];
    // source refers to the same vector as points, so the result may replace it only once reading
    // is finished.
    points = std::move(result);
    return gCurveStatus;
}

// Writes the curve through all n points and returns the number written. out needs room for (n - 1)
// * steps + 1 points, and steps must be at least 2, because a vertical segment writes two points.
size_t SplineSegmentPoints(const Point16* p, Point16* out, size_t n, uint16_t steps) {
    if (n == 0) return 0;
    const SplineControlValues control = GenerateCurvePoints(p, n);
    const std::vector<float>& V = control.values;
    const std::vector<float>& W = control.widths;
    size_t j = 0;
    for (size_t i = 1; i < n; ++i) {
        out[j++] = p[i - 1];
        const float dx = static_cast<float>(p[i].x - p[i - 1].x) / static_cast<float>(steps);
        // With equal x there is nothing to interpolate over, so the segment gives its two ends.
        // The next segment, or the final line, writes the second end again.
        if (dx == 0.0f) {
            out[j++] = p[i];
            continue;
        }
        for (uint16_t k = 1; k < steps; ++k) {
            // x is truncated first and y is then computed for that whole x. From 0 to 25 in 10
            // steps, k = 1 gives 2.5, so x is 2, u is 2 and v is 23.
            const int32_t x = TruncToInt32(p[i - 1].x + static_cast<double>(k) * dx);
            const double u = x - p[i - 1].x;
            const double v = p[i].x - x;
            // Two straight interpolations of the control values, over the
            // nodes i-1 .. i+1 and i-2 .. i, weighted by the widths.
            const double w0 = W[i - 1], w1 = W[i], w2 = W[i + 1];
            const float L = static_cast<float>((V[i + 1] * u + V[i] * (v + w2)) / (w1 + w2));
            const float K = static_cast<float>((V[i] * (u + w0) + V[i - 1] * v) / (w0 + w1));
            // u grows along the segment and v shrinks, so the result passes from K at the start
            // towards L at the end.
            out[j++] = Point16{MetaCoord(x), MetaCoord((u * L + v * K) / w1)};
        }
    }
    out[j++] = p[n - 1];
    return j;
}

FilterStatus FlattenPolyPointsSpline(PolyPointsData& list) {
    gCurveStatus = STATUS_OK;
    const size_t n = list.points.size();
    // Must come before the size computation, where n - 1 would wrap round for an empty list.
    if (n == 0) return gCurveStatus;
    std::vector<Point16> result((n - 1) * kSplineSteps + 1);
    // Vertical segments use fewer points than reserved, so the buffer is cut to the count written:
    // a vertical and a sloping segment fill 2 + 10 + 1 = 13 of 21.
    result.resize(SplineSegmentPoints(list.points.data(), result.data(), n, kSplineSteps));
    list.points = std::move(result);
    return gCurveStatus;
}

FilterStatus FlattenPolyPointsParabola(PolyPointsData& list) { return FlattenParabolaPoints(list.points); }

// Exactly the first three points define the curve; later ones are dropped from the result. A list
// of fewer than three is returned unchanged.
FilterStatus FlattenParabolaPoints(std::vector<Point16>& points) {
    gCurveStatus = STATUS_OK;
    if (points.size() < 3) return gCurveStatus;
    const Point16* c = points.data();
    auto asFloat = [](const Point16& p) { return PointF{static_cast<float>(p.x), static_cast<float>(p.y)}; };
    const ParabolaPlan plan = PlanParabola(asFloat(c[0]), asFloat(c[1]), asFloat(c[2]));
    std::vector<Point16> result;
    // Without a fitting parabola the three control points themselves become the result.
    if (plan.mode == PARABOLA_NONE) {
        result = {c[0], c[1], c[2]};
    } else {
        result.resize(plan.count);
        ParabolaSegmentPoints(c, result.data(), plan.mode, result.size());
    }
    points = std::move(result);
    return gCurveStatus;
}

}  // namespace kvr
