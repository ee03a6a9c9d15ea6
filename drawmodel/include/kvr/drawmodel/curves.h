// Curve approximation.
//
// The metafile has no record for Béziers, fillets or parabolas: these
// routines turn an object's control points into a point list in place. The
// numeric routines are templates over the point type: PointF for the import
// model, and any {int16_t x, y} point for the integer point form that the
// export-side curve flattening and the second-version shape
// conversion use; the integer form reads points as integers and
// truncates each result toward zero (saturating at the 16-bit range).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/metafile/numeric.h"
#include "kvrfilter.h"

namespace kvr {

// The status shared by the curve and arc conversions: 0 at the start of each
// top-level conversion, 64 on an allocation failure, then its result.
extern FilterStatus gCurveStatus;

enum ParabolaMode : int {
    PARABOLA_NONE = -1,
    PARABOLA_X_VERTEX_P2 = 0,  // axis parallel to x, vertex at P2
    PARABOLA_Y_VERTEX_P2 = 1,  // axis parallel to y, vertex at P2
    PARABOLA_X_VERTEX_P3 = 2,
    PARABOLA_Y_VERTEX_P3 = 3,
};

float FloatAbs(float value);

// The mode the rules of FlattenParabola choose for three control points, and
// the point count for it (5 to 21, or 3 with the mode turned into -1).
struct ParabolaPlan {
    int mode = PARABOLA_NONE;
    uint32_t count = 3;
};
ParabolaPlan PlanParabola(PointF p1, PointF p2, PointF p3);

// Kinds 15 and 18: the three controlPoints become `points` (the kind stays).
FilterStatus FlattenParabola(DrawObject* object);
// Kinds 23 and 24: every group of three points after P0 is a cubic segment;
// points left over after the last whole segment are kept as straight segments.
FilterStatus FlattenBezier(DrawObject* object);
// A fillet's corner list becomes quadratic segments touching the midpoints of
// its inner edges; a list of fewer than three points is kept as it is.
FilterStatus FlattenFilletPoints(DrawObject* object);
// Groups of two points after P0 are quadratic segments; a leftover point is
// kept as a straight segment.
FilterStatus FlattenQuadraticBezier(DrawObject* object);

// ---- Shared numeric routines -----------------------------------------------------

namespace curve_detail {

template <typename Point>
using Coord = std::remove_cv_t<decltype(Point::x)>;

template <typename Point>
constexpr bool kIntegerPoints = std::is_integral_v<Coord<Point>>;

// A computed coordinate stored in the point form: f32, or truncated toward
// zero into 16 bits.
template <typename Point>
Coord<Point> Store(double value) {
    if constexpr (kIntegerPoints<Point>) {
        return static_cast<Coord<Point>>(ClampToInt16(TruncToInt32(value)));
    } else {
        return static_cast<Coord<Point>>(value);
    }
}

}  // namespace curve_detail

// Writes `steps` points of the Bézier segment of controlCount control points
// (degree controlCount - 1) to out, evaluated by the Bernstein sum with
// Horner's rule in t/(1 - t) or (1 - t)/t. out[0] = P0, out[steps - 1] = Pd.
// Callers pass steps >= 3 (fewer writes the end points that fit).
template <typename Point>
void EvaluateBezierCurve(const Point* control, Point* out, size_t controlCount, size_t steps) {
    using curve_detail::Store;
    if (controlCount == 0 || steps == 0) return;
    if (steps == 1) {
        out[0] = control[0];
        return;
    }
    const size_t d = controlCount - 1;
    std::vector<double> c(controlCount, 0.0);
    c[0] = 1.0;
    c[d] = 1.0;
    for (size_t i = 1; i < d; ++i) c[i] = c[i - 1] * static_cast<double>(d - i + 1) / static_cast<double>(i);
    const double dt = 1.0 / static_cast<double>(steps - 1);
    for (size_t j = 0; j < steps; ++j) {
        const double t = static_cast<double>(j) * dt;
        double x, y, u;
        if (t <= 0.5) {
            const double r = t / (1.0 - t);
            u = std::pow(1.0 - t, static_cast<double>(d));
            x = control[d].x;
            y = control[d].y;
            for (size_t k = d; k-- > 0;) {
                x = control[k].x * c[k] + x * r;
                y = control[k].y * c[k] + y * r;
            }
        } else {
            const double r = (1.0 - t) / t;
            u = std::pow(t, static_cast<double>(d));
            x = control[0].x;
            y = control[0].y;
            for (size_t k = 1; k <= d; ++k) {
                x = control[k].x * c[k] + x * r;
                y = control[k].y * c[k] + y * r;
            }
        }
        out[j].x = Store<Point>(u * x);
        out[j].y = Store<Point>(u * y);
    }
}

// Fills out[0 .. count - 1] with the parabola of the mode through P1 and P3
// (and P2 in modes 0 and 1). Another mode writes nothing. count >= 2.
template <typename Point>
void ParabolaSegmentPoints(const Point* control, Point* out, int mode, size_t count) {
    using curve_detail::Store;
    constexpr bool integer = curve_detail::kIntegerPoints<Point>;
    if (mode < 0 || mode > 3 || count < 2) return;
    const double x1 = control[0].x, y1 = control[0].y;
    const double x2 = control[1].x, y2 = control[1].y;
    const double x3 = control[2].x, y3 = control[2].y;
    // k = (a - b)^2 / (c - e) / 2, rounded to single precision at each step.
    auto factor = [](double a, double b, double c, double e) {
        const float square = static_cast<float>((a - b) * (a - b));
        const float quotient = static_cast<float>(static_cast<double>(square) / (c - e));
        return static_cast<float>(static_cast<double>(quotient) * 0.5);
    };
    // Modes 0 and 2 run along y and give x; modes 1 and 3 run along x.
    const bool alongY = mode == PARABOLA_X_VERTEX_P2 || mode == PARABOLA_X_VERTEX_P3;
    const double t1 = alongY ? y1 : x1, t2 = alongY ? y2 : x2, t3 = alongY ? y3 : x3;
    const double o2 = alongY ? x2 : y2, o3 = alongY ? x3 : y3;
    const float d = static_cast<float>((t3 - t1) / static_cast<double>(count - 1));
    float kLeft, kRight;
    double vertexT, vertexO;
    if (mode == PARABOLA_X_VERTEX_P2) {
        kLeft = factor(y1, y2, x1, x2);
        kRight = factor(y3, y2, x3, x2);
    } else if (mode == PARABOLA_Y_VERTEX_P2) {
        kLeft = factor(x1, x2, y1, y2);
        kRight = factor(x3, x2, y3, y2);
    } else if (mode == PARABOLA_X_VERTEX_P3) {
        kLeft = kRight = factor(y1, y3, x1, x3);
    } else {
        kLeft = kRight = factor(x1, x3, y1, y3);
    }
    const bool vertexAtP2 = mode == PARABOLA_X_VERTEX_P2 || mode == PARABOLA_Y_VERTEX_P2;
    vertexT = vertexAtP2 ? t2 : t3;
    vertexO = vertexAtP2 ? o2 : o3;
    out[0] = control[0];
    out[count - 1] = control[2];
    for (size_t i = 1; i + 1 < count; ++i) {
        double t = static_cast<double>(i) * d + t1;
        if constexpr (integer) {
            t = TruncToInt32(t);
        } else {
            t = static_cast<float>(t);
        }
        const bool leftSide = (t < t2 && t1 < t2) || (t > t2 && t1 > t2);
        const float k = vertexAtP2 && leftSide ? kLeft : kRight;
        const double offset = (t - vertexT) * (t - vertexT) / (2.0 * static_cast<double>(k));
        double other;
        if constexpr (integer) {
            other = vertexO + TruncToInt32(offset);
        } else {
            other = vertexO + offset;
        }
        auto& running = alongY ? out[i].y : out[i].x;
        auto& result = alongY ? out[i].x : out[i].y;
        running = Store<Point>(t);
        result = Store<Point>(other);
    }
}

// The spline control values, single precision: widths[i] =
// x(i) - x(i-1) with widths[0] = widths[1] and widths[n] = widths[n - 1], and
// values[0 .. n] the control values whose sum of squares is smallest. Both
// arrays hold count + 1 entries and belong to the caller, so a spline of any
// length can be solved.
template <typename Point>
void GenerateCurvePoints(const Point* points, float* values, float* widths, size_t count) {
    const size_t n = count;
    if (n == 0) return;
    for (size_t i = 0; i <= n; ++i) widths[i] = 0.0f;
    for (size_t i = 1; i < n; ++i) widths[i] = static_cast<float>(points[i].x) - static_cast<float>(points[i - 1].x);
    if (n >= 2) {
        widths[0] = widths[1];
        widths[n] = widths[n - 1];
    }
    float q = -1.0f;
    float p = 2.0f * static_cast<float>(points[0].y);
    float s1 = p * q;
    float s2 = 2.0f;
    for (size_t i = 1; i < n; ++i) {
        if (widths[i] == 0.0f) widths[i] = 0.1f;
        const float r = widths[i + 1] / widths[i];
        q = -(q * r);
        p = static_cast<float>(points[i].y) * (r + 1.0f) - p * r;
        s1 = p * q + s1;
        s2 = q * q + s2;
    }
    values[0] = -(s1 / s2);
    for (size_t i = 1; i <= n; ++i) {
        if (widths[i - 1] == 0.0f) widths[i - 1] = 0.1f;
        values[i] = ((widths[i - 1] + widths[i]) * static_cast<float>(points[i - 1].y) - values[i - 1] * widths[i]) /
                    widths[i - 1];
    }
}

// The same with arrays sized from the count.
struct SplineControlValues {
    std::vector<float> values;
    std::vector<float> widths;
};
template <typename Point>
SplineControlValues GenerateCurvePoints(const Point* points, size_t count) {
    SplineControlValues result{std::vector<float>(count + 1, 0.0f), std::vector<float>(count + 1, 0.0f)};
    GenerateCurvePoints(points, result.values.data(), result.widths.data(), count);
    return result;
}

}  // namespace kvr
