// The arc orders. GOCA shapes every arc from the arc parameters P, Q, R, S,
// which map the unit circle to x = P cos t + R sin t, y = S cos t + Q sin t;
// the handlers reduce them to an ellipse with two radii and a rotation.
//
// Parameters for which the reduction would divide by zero draw the order's
// plain fallback: a point-sized line for the full arcs, the polyline through
// the three points for the three-point arcs, a zero-sized arc for the
// partial arcs (whose connecting line is drawn in any case).
#include <cmath>
#include <cstdint>

#include "kvr/goca/arc_shapes.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/metafile/numeric.h"

namespace kvr::goca {

namespace {

constexpr double kPi = 3.1415926;
constexpr double kTwoPi = 6.2831852;
constexpr double kHalfPi = 1.5707963;
constexpr double kThreeHalfPi = 4.7123889;
constexpr double kDegreesPerRadian = 57.295780490442965;
constexpr double kTenthsPerRadian = 572.9578049044296;
constexpr double kRadiansPerDegree = 0.017453292222222222;

double Square(double x) { return x * x; }

// How an order family reduces the parameters.
struct AxisRules {
    bool circleUnrotated;       // orthogonal case: no angle when the radii are equal
    bool zeroRotationOnCircle;  // rotation 0 when the radii end up equal
    bool unsignedProduct;       // non-orthogonal radii times m truncated to u32
};

constexpr AxisRules kThreePointRules = {true, false, false};
constexpr AxisRules kFullArcRules = {false, false, false};
constexpr AxisRules kPartArcAtCPRules = {true, true, false};
constexpr AxisRules kPartialArcRules = {true, false, true};

struct EllipseShape {
    double angle = 0.0;  // radians
    double rx = 0.0;
    double ry = 0.0;
    int16_t rotation = 0;  // tenths of a degree, 0..3599
};

int16_t LowSigned16(double value) { return static_cast<int16_t>(static_cast<uint32_t>(TruncToInt32(value))); }

double ToUnsigned32(double value) {
    if (!(value > 0.0)) return 0.0;
    if (value >= 4294967295.0) return 4294967295.0;
    return static_cast<double>(static_cast<uint32_t>(value));
}

// Reduces the arc parameters to radii and a rotation; false when that
// divides by zero.
bool EllipseAxes(const AxisRules& rules, double multiplier, EllipseShape& shape) {
    const GocaAttributes& a = gGoca.attributes;
    const double P = a.arcP, Q = a.arcQ, R = a.arcR, S = a.arcS;
    if (S * Q + R * P == 0.0) {
        shape.angle = P != 0.0 ? std::atan(S / P) : 0.0;
        shape.rx = std::sqrt(S * S + P * P);
        shape.ry = std::sqrt(R * R + Q * Q);
        if (rules.circleUnrotated && shape.rx == shape.ry) shape.angle = 0.0;
        shape.rx *= multiplier;
        shape.ry *= multiplier;
    } else {
        shape.angle = R + P != 0.0 ? std::atan((S + Q) / (R + P)) : 0.0;
        double e = std::cos(shape.angle) * P - std::sin(shape.angle) * S;
        double f = std::sin(shape.angle) * P + std::cos(shape.angle) * S;
        double b = e != 0.0 ? std::atan(f / e) : 0.0;
        if (std::cos(b) == 0.0 || std::sin(b) == 0.0) return false;
        shape.rx = std::fabs(static_cast<double>(LowSigned16(e / std::cos(b))));
        shape.ry = std::fabs(static_cast<double>(LowSigned16(f / std::sin(b))));
        if (rules.unsignedProduct) {
            shape.rx = ToUnsigned32(shape.rx * multiplier);
            shape.ry = ToUnsigned32(shape.ry * multiplier);
        } else {
            shape.rx *= multiplier;
            shape.ry *= multiplier;
        }
    }
    int32_t rotation = TruncToInt32(shape.angle * kTenthsPerRadian);
    if (rules.zeroRotationOnCircle && shape.rx == shape.ry) rotation = 0;
    // A negative angle turns the other way round: as tenths of 0..3599.
    shape.rotation = static_cast<int16_t>(((rotation % 3600) + 3600) % 3600);
    return true;
}

bool Singular() {
    const GocaAttributes& a = gGoca.attributes;
    return static_cast<double>(a.arcS) * a.arcR == static_cast<double>(a.arcQ) * a.arcP;
}

// A multiplier: integer part high, fraction low in steps of fractionStep
// (2 bytes), or steps of 0.0001 (4 bytes).
double ReadMultiplier(double fractionStep) {
    if (gGoca.arcParamSize == 2) {
        uint16_t word = gGoca.cursor.Word();
        return (word >> 8) + (word & 0xFF) * fractionStep;
    }
    uint32_t dword = gGoca.cursor.Dword();
    return static_cast<int16_t>(dword >> 16) + (dword & 0xFFFF) * 0.0001;
}

// An angle in degrees, integer part in the high word, as radians.
double ReadAngle() {
    uint32_t dword = gGoca.cursor.Dword();
    return (static_cast<int16_t>(dword >> 16) + (dword & 0xFFFF) * 0.0001) * kRadiansPerDegree;
}

BoxF BoxOf(std::initializer_list<PointF> points) {
    BoxF box = PointBox(*points.begin());
    for (PointF p : points) WidenBox(box, p);
    return box;
}

void SetRotation(DrawObject* object, const EllipseShape& shape, PointF centre) {
    object->rotation = shape.rotation;
    object->centreX = centre.x;
    object->centreY = centre.y;
}

// Shapes the arc object of a partial arc about centre: its rotation, the
// ellipse's rectangle, its box, start (the point at start + sweep) and end
// (the point at start); the angles are radians.
void ShapePartialArc(DrawObject* arc, PointF centre, PartialArcRules rules, double multiplier, double start,
                     double sweep) {
    EllipseShape shape;
    const AxisRules& axisRules = rules == PartialArcRules::AtCurrentPosition ? kPartArcAtCPRules : kPartialArcRules;
    if (EllipseAxes(axisRules, multiplier, shape)) SetRotation(arc, shape, centre);
    const double cx = centre.x, cy = centre.y, rx = shape.rx, ry = shape.ry;
    arc->arcRect = BoxF{static_cast<float>(cx - rx), static_cast<float>(cy - ry), static_cast<float>(cx + rx),
                        static_cast<float>(cy + ry)};
    arc->box = BoxF{static_cast<float>(cx - rx), static_cast<float>(cy + ry), static_cast<float>(cx + rx),
                    static_cast<float>(cy - ry)};
    arc->startX = static_cast<float>(cx + rx * std::cos(start + sweep));
    arc->startY = static_cast<float>(cy + ry * std::sin(start + sweep));
    arc->endX = static_cast<float>(cx + rx * std::cos(start));
    arc->endY = static_cast<float>(cy + ry * std::sin(start));
}

}  // namespace

FilterStatus BuildFullArc(double multiplier) {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    const float x = gGoca.positionX, y = gGoca.positionY;
    object->penStyle = gGoca.penStyle;
    EllipseShape shape;
    if (Singular() || !EllipseAxes(kFullArcRules, multiplier, shape)) {
        object->kind = KIND_LINE;
        object->startX = object->endX = x;
        object->startY = object->endY = y;
        object->box = BoxF{x, y + object->penWidthY, x + object->penWidth, y};
    } else {
        object->kind = KIND_ELLIPSE;
        object->fillStyle = gGoca.attributes.fillCode;
        const float rx = static_cast<float>(shape.rx), ry = static_cast<float>(shape.ry);
        object->corners = BoxF{static_cast<float>(x - shape.rx), static_cast<float>(y - shape.ry),
                               static_cast<float>(x + shape.rx), static_cast<float>(y + shape.ry)};
        object->box = BoxF{x - rx, y + ry, x + rx, y - ry};
        SetRotation(object, shape, PointF{x, y});
    }
    FinishObjectExtents(object);
    return STATUS_OK;
}

FilterStatus BuildPartialArc(PointF p0, PointF centre, PartialArcRules rules, double multiplier, double start,
                             double sweep) {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* line = gGoca.currentObject;
    if (FilterStatus status = NewObject()) return status;
    DrawObject* arc = gGoca.currentObject;

    const GocaAttributes& a = gGoca.attributes;
    bool counterClockwise = static_cast<double>(a.arcQ) * a.arcP - static_cast<double>(a.arcS) * a.arcR < 0.0;
    arc->kind = counterClockwise ? KIND_ARC : KIND_CLOCKWISE_ARC;
    arc->penStyle = gGoca.penStyle;
    arc->fillStyle = a.fillCode;
    ShapePartialArc(arc, centre, rules, multiplier, start, sweep);
    FinishObjectExtents(arc);

    line->kind = KIND_LINE;
    line->penStyle = gGoca.penStyle;
    line->startX = p0.x;
    line->startY = p0.y;
    line->endX = arc->endX;
    line->endY = arc->endY;
    line->box = BoxOf({p0, PointF{arc->endX, arc->endY}});
    FinishObjectExtents(line);

    SetCurrentPosition(arc->startX, arc->startY);
    return STATUS_OK;
}

namespace {

// Which way the arc from point 1 through point 2 to the end V runs, all
// relative to the centre: clockwise when point 2 lies at a smaller angle
// than point 1 in V's frame.
void ArcDirection(float x1, float y1, float x2, float y2, float vx, float vy) {
    double alpha;
    if (vx != 0.0f) {
        alpha = std::atan(static_cast<double>(vy) / vx);
        if (vx < 0.0f)
            alpha += kPi;
        else if (alpha < 0.0)
            alpha += kTwoPi;
    } else {
        alpha = vy > 0.0f ? kHalfPi : kThreeHalfPi;
    }
    auto turnedAngle = [&](double x, double y, double& v) {
        double u = x * std::cos(alpha) + y * std::sin(alpha);
        v = -x * std::sin(alpha) + y * std::cos(alpha);
        if (u == 0.0) return v > 0.0 ? 90.0 : 270.0;
        double t = std::atan(v / u) * kDegreesPerRadian;
        if (u < 0.0)
            t += 180.0;
        else if (t < 0.0)
            t += 360.0;
        return t;
    };
    double v1 = 0.0, v2 = 0.0;
    double t1 = turnedAngle(x1, y1, v1);
    double t2 = turnedAngle(x2, y2, v2);
    bool clockwise = t2 < t1;
    if (t2 == t1 || t2 == 0.0) clockwise = v1 > 0.0;
    gGoca.currentObject->kind = clockwise ? KIND_CLOCKWISE_ARC : KIND_ARC;
}

// The polyline through the three points, for arcs that cannot be shaped.
void MakeThreePointPolyline(DrawObject* object, PointF p0, PointF p1, PointF p2) {
    object->kind = KIND_POLYLINE;
    object->rotation = 0;
    object->centreX = object->centreY = 0.0f;
    object->points = {p0, p1, p2};
    object->box = BoxOf({p0, p1, p2});
}

// The arc of the ellipse through three points; false when none can be made.
bool ShapeThreePointArc(DrawObject* object, PointF p0, PointF p1, PointF p2) {
    EllipseShape shape;
    if (!EllipseAxes(kThreePointRules, 1.0, shape)) return false;
    const double a = shape.angle, sinA = std::sin(a), cosA = std::cos(a);
    const double A = Square(shape.rx), B = Square(shape.ry);
    auto u = [&](PointF p) { return p.x * cosA + p.y * sinA; };
    auto v = [&](PointF p) { return -p.x * sinA + p.y * cosA; };
    const double u0 = u(p0), v0 = v(p0), u1 = u(p1), v1 = v(p1), u2 = u(p2), v2 = v(p2);
    const double d1 = A * sinA * (v0 - v1) + B * cosA * (u1 - u0);
    const double e1 = B * sinA * (u1 - u0) + A * cosA * (v1 - v0);
    const double d2 = A * sinA * (v0 - v2) + B * cosA * (u2 - u0);
    const double e2 = B * sinA * (u2 - u0) + A * cosA * (v2 - v0);
    const double det = e2 * d1 - d2 * e1;
    double cx = 0.0, cy = 0.0;
    if (det != 0.0) {
        const double k0 = Square(u0) * B + Square(v0) * A;
        const double k1 = Square(u1) * B + Square(v1) * A - k0;
        const double k2 = Square(u2) * B + Square(v2) * A - k0;
        cx = (k1 * e2 - k2 * e1) / (2.0 * det);
        cy = (k1 * d2 - k2 * d1) / (-2.0 * det);
    }
    if (!(cx > -32768.0 && cx < 32767.0 && cy > -32768.0 && cy < 32767.0)) return false;
    if (shape.rx == 0.0 || shape.ry == 0.0) return false;
    const double k = std::sqrt(Square(p0.y - cy) / Square(shape.ry) + Square(p0.x - cx) / Square(shape.rx));
    const double rx = shape.rx * k, ry = shape.ry * k;
    if (cx - rx < -32768.0 || cy - ry < -32768.0 || cx + rx > 32767.0 || cy + ry > 32767.0) return false;

    const float fcx = static_cast<float>(cx), fcy = static_cast<float>(cy);
    SetRotation(object, shape, PointF{fcx, fcy});
    const float frx = static_cast<float>(rx), fry = static_cast<float>(ry);
    object->arcRect = BoxF{fcx - frx - 1.0f, fcy - fry - 1.0f, fcx + frx + 1.0f, fcy + fry + 1.0f};
    object->box = BoxOf({p0, p1, p2});
    auto turn = [&](PointF p) {
        return PointF{static_cast<float>(cx + (p.x - cx) * cosA - (p.y - cy) * sinA),
                      static_cast<float>(cy + (p.x - cx) * sinA + (p.y - cy) * cosA)};
    };
    const PointF t0 = turn(p0), t1 = turn(p1), t2 = turn(p2);
    object->startX = t0.x;
    object->startY = t0.y;
    object->endX = t2.x;
    object->endY = t2.y;
    ArcDirection(t0.x - fcx, t0.y - fcy, t1.x - fcx, t1.y - fcy, t2.x - fcx, t2.y - fcy);
    return true;
}

FilterStatus BuildThreePointArc(PointF p0) {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    PointF p1 = ReadPoint();
    PointF p2 = ReadPoint();
    object->penStyle = gGoca.penStyle;
    object->kind = KIND_ARC;
    bool degenerate = Singular() || p1 == p0 || p2 == p1 || p2 == p0;
    if (degenerate || !ShapeThreePointArc(object, p0, p1, p2)) MakeThreePointPolyline(object, p0, p1, p2);
    SetCurrentPosition(p2.x, p2.y);
    FinishObjectExtents(object);
    return STATUS_OK;
}

// The operands of a partial arc after p0: the centre, the multiplier, the
// start and sweep angles.
FilterStatus ReadPartialArc(PointF p0, PartialArcRules rules, double fractionStep) {
    PointF centre = ReadPoint();
    double multiplier = ReadMultiplier(fractionStep);
    double start = ReadAngle();
    double sweep = ReadAngle();
    return BuildPartialArc(p0, centre, rules, multiplier, start, sweep);
}

}  // namespace

FilterStatus FullArcAtCP() {
    if (FilterStatus status = OpenLongOrder()) return status;
    return BuildFullArc(ReadMultiplier(0.01));
}

FilterStatus FullArc() {
    if (FilterStatus status = OpenLongOrder()) return status;
    PointF centre = ReadPoint();
    SetCurrentPosition(centre.x, centre.y);
    return BuildFullArc(std::trunc(ReadMultiplier(0.008)));
}

FilterStatus ArcAtCP() {
    if (FilterStatus status = OpenLongOrder()) return status;
    return BuildThreePointArc(CurrentPosition());
}

FilterStatus Arc() {
    if (FilterStatus status = OpenLongOrder()) return status;
    return BuildThreePointArc(ReadPoint());
}

FilterStatus PartArcAtCP() {
    if (FilterStatus status = OpenLongOrder()) return status;
    return ReadPartialArc(CurrentPosition(), PartialArcRules::AtCurrentPosition, 0.006666666666666667);
}

FilterStatus PartialArc() {
    if (FilterStatus status = OpenLongOrder()) return status;
    PointF start = ReadPoint();
    return ReadPartialArc(start, PartialArcRules::AtGivenPoint, 0.01);
}

}  // namespace kvr::goca
