// Curve approximation.
#include "kvr/drawmodel/curves.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kvr {

FilterStatus gCurveStatus = STATUS_OK;

float FloatAbs(float value) { return value >= 0.0f ? value : -value; }

namespace {

// An integer part held as a signed 16-bit value (saturating: no wrap).
int32_t IntegerPart(double value) { return ClampToInt16(TruncToInt32(value)); }

bool Between(float a, float b, float c) { return a <= b && b <= c; }

}  // namespace

ParabolaPlan PlanParabola(PointF p1, PointF p2, PointF p3) {
    const float x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    int mode = PARABOLA_NONE;
    // Four rules for P2 between P1 and P3: x rising/y rising, x falling/y
    // rising, x rising/y falling, x falling/y falling.
    struct Rule {
        bool holds;
        bool yRising;
    };
    const Rule rules[4] = {
        {Between(x1, x2, x3) && Between(y1, y2, y3), true},
        {Between(x3, x2, x1) && Between(y1, y2, y3), true},
        {Between(x1, x2, x3) && Between(y3, y2, y1), false},
        {Between(x3, x2, x1) && Between(y3, y2, y1), false},
    };
    for (const Rule& rule : rules) {
        if (!rule.holds) continue;
        if (x2 == x1 || x2 == x3) {
            mode = PARABOLA_Y_VERTEX_P3;
            continue;
        }
        const float s1 = FloatAbs(y2 - y1) / FloatAbs(x2 - x1);
        const float s2 = FloatAbs(y3 - y2) / FloatAbs(x3 - x2);
        if (rule.yRising) {
            mode = s2 <= s1 ? PARABOLA_Y_VERTEX_P3 : PARABOLA_X_VERTEX_P3;
        } else {
            mode = s2 < s1 ? PARABOLA_Y_VERTEX_P3 : PARABOLA_X_VERTEX_P3;
        }
    }
    const bool yStrictlyBetween = (y1 < y2 && y2 < y3) || (y3 < y2 && y2 < y1);
    const bool xStrictlyBetween = (x1 < x2 && x2 < x3) || (x3 < x2 && x2 < x1);
    if (((x2 > x1 && x2 > x3) || (x2 < x1 && x2 < x3)) && yStrictlyBetween) mode = PARABOLA_X_VERTEX_P2;
    if (((y2 > y1 && y2 > y3) || (y2 < y1 && y2 < y3)) && xStrictlyBetween) mode = PARABOLA_Y_VERTEX_P2;

    int32_t n = 0;
    switch (mode) {
        case PARABOLA_X_VERTEX_P2: n = IntegerPart(static_cast<double>(FloatAbs(y2 - y1)) + FloatAbs(y3 - y2)); break;
        case PARABOLA_Y_VERTEX_P2: n = IntegerPart(static_cast<double>(FloatAbs(x2 - x1)) + FloatAbs(x3 - x2)); break;
        case PARABOLA_X_VERTEX_P3:
            if (x1 == x3 || (y1 == y2 && y2 == y3))
                mode = PARABOLA_NONE;
            else
                n = std::abs(IntegerPart(static_cast<double>(y3) - y1));
            break;
        case PARABOLA_Y_VERTEX_P3:
            if (y1 == y3 || (x1 == x2 && x2 == x3))
                mode = PARABOLA_NONE;
            else
                n = std::abs(IntegerPart(static_cast<double>(x3) - x1));
            break;
        default: break;
    }
    if (mode == PARABOLA_NONE) return {PARABOLA_NONE, 3};
    n = std::clamp(n / 10, 4, 20) + 1;
    return {mode, static_cast<uint32_t>(n)};
}

FilterStatus FlattenParabola(DrawObject* object) {
    gCurveStatus = STATUS_OK;
    const PointF* control = object->extra().controlPoints;
    const ParabolaPlan plan = PlanParabola(control[0], control[1], control[2]);
    PointList points(plan.count);
    if (plan.mode == PARABOLA_NONE) {
        points = {control[0], control[1], control[2]};
    } else {
        ParabolaSegmentPoints(control, points.data(), plan.mode, points.size());
    }
    object->points = std::move(points);
    return gCurveStatus;
}

namespace {

// Sum of the absolute integer parts of the coordinate differences over
// points[0 .. span], x and y apart (32-bit differences: a span beyond 16 bits
// does not wrap).
void DifferenceSums(const PointF* points, size_t span, int64_t& sx, int64_t& sy) {
    sx = sy = 0;
    for (size_t i = 1; i <= span; ++i) {
        sx += std::llabs(TruncToInt32(static_cast<double>(points[i].x) - points[i - 1].x));
        sy += std::llabs(TruncToInt32(static_cast<double>(points[i].y) - points[i - 1].y));
    }
}

// The two-pass flattening of Bézier segments of `order` + 1 points sharing
// their end points: each segment gets m = clamp(min(sx, sy) / divisor) points
// and consecutive segments share their joint. Points after the last whole
// segment stay as straight segments.
FilterStatus FlattenSegments(DrawObject* object, size_t order, int64_t divisor, int64_t low, int64_t high) {
    gCurveStatus = STATUS_OK;
    const PointList& source = object->points;
    const size_t n = source.size();
    std::vector<size_t> counts;
    size_t total = n == 0 ? 0 : 1;
    size_t j = 0;
    for (; n > 0 && j + order <= n - 1; j += order) {
        int64_t sx, sy;
        DifferenceSums(&source[j], order, sx, sy);
        const size_t m = static_cast<size_t>(std::clamp(std::min(sx, sy) / divisor, low, high));
        counts.push_back(m);
        total += m - 1;
    }
    const size_t leftover = n == 0 ? 0 : n - 1 - j;
    if (counts.empty()) return gCurveStatus;  // no whole segment: the list stays as it is
    total += leftover;
    PointList result(total);
    size_t out = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
        EvaluateBezierCurve(&source[s * order], &result[out], order + 1, counts[s]);
        out += counts[s] - 1;
    }
    for (size_t k = 1; k <= leftover; ++k) result[out + k] = source[j + k];
    object->points = std::move(result);
    return gCurveStatus;
}

}  // namespace

FilterStatus FlattenBezier(DrawObject* object) { return FlattenSegments(object, 3, 10, 4, 20); }

FilterStatus FlattenQuadraticBezier(DrawObject* object) { return FlattenSegments(object, 2, 2, 3, 20); }

FilterStatus FlattenFilletPoints(DrawObject* object) {
    gCurveStatus = STATUS_OK;
    const PointList& p = object->points;
    const size_t n = p.size();
    if (n < 3) return gCurveStatus;  // drawn as its points
    PointList midpoints;
    midpoints.reserve(2 * n - 3);
    midpoints.push_back(p[0]);
    midpoints.push_back(p[1]);
    for (size_t i = 2; i <= n - 2; ++i) {
        midpoints.push_back({static_cast<float>((static_cast<double>(p[i - 1].x) + p[i].x) * 0.5),
                             static_cast<float>((static_cast<double>(p[i - 1].y) + p[i].y) * 0.5)});
        midpoints.push_back(p[i]);
    }
    midpoints.push_back(p[n - 1]);
    object->points = std::move(midpoints);
    return FlattenQuadraticBezier(object);
}

}  // namespace kvr
