// Circular arcs of the current path: an Arc (or Clockwise_arc) object, an
// Ellipse for a whole turn, or a polyline where the matrix turns the
// circle into an ellipse the metafile cannot draw, and the Line that joins
// the arc to the current point. arcto draws its corner as the two tangent lines' sharp corner.
#include <algorithm>
#include <cmath>

#include "kvr/drawmodel/groups.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

constexpr double kPi = 3.141596;

double Radians(float degrees) { return static_cast<double>(degrees) * kPi * (1.0 / 180.0); }

struct ArcOperands {
    float x, y, r, angle1, angle2;
};

// The point at angle on the circle, in user space.
void CirclePoint(const ArcOperands& arc, float degrees, float& px, float& py) {
    const double a = Radians(degrees);
    px = static_cast<float>(arc.x + arc.r * std::cos(a));
    py = static_cast<float>(arc.y + arc.r * std::sin(a));
}

// How the current matrix maps a circle: onto a circle or an ellipse whose
// axes run along x and y, which the metafile's arcs and ellipses draw, or
// onto a turned ellipse, which they cannot.
enum class CircleImage { AxisAligned, Circle, TurnedEllipse };

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-5 * (std::fabs(a) + std::fabs(b)); }

CircleImage ImageOfCircle() {
    const float* m = gState().ctm;
    if ((m[1] == 0.0f && m[2] == 0.0f) || (m[0] == 0.0f && m[3] == 0.0f)) return CircleImage::AxisAligned;
    const bool turned = Near(m[0], m[3]) && Near(m[1], -m[2]);
    const bool mirrored = Near(m[0], -m[3]) && Near(m[1], m[2]);
    return turned || mirrored ? CircleImage::Circle : CircleImage::TurnedEllipse;
}

// The model box of the circle's image, left, bottom, right, top: the box of
// the transformed square where the axes stay; the centre's point and the
// radius through the matrix's scale where the matrix turns the circle.
BoxF CircleRect(const ArcOperands& arc, CircleImage image) {
    if (image == CircleImage::Circle) {
        const float* m = gState().ctm;
        const ModelPoint centre = UserToModel(arc.x, arc.y);
        const double scale = std::sqrt(std::fabs(static_cast<double>(m[0]) * m[3] - static_cast<double>(m[1]) * m[2]));
        const auto r = static_cast<float>(std::fabs(arc.r) * scale * gRun.drawingScale);
        return {centre.x - r, centre.y - r, centre.x + r, centre.y + r};
    }
    const float x0 = arc.x - arc.r, x1 = arc.x + arc.r, y0 = arc.y - arc.r, y1 = arc.y + arc.r;
    PointF corners[4];
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y1, y0};
    for (int i = 0; i < 4; ++i) {
        const ModelPoint p = UserToModel(xs[i], ys[i]);
        corners[i] = {p.x, p.y};
    }
    const BoxF box = BoxOfPoints(corners, 4);
    return {box.x1, box.y2, box.x2, box.y1};
}

// The arc's end angle as it is drawn from angle1: counterclockwise (arc)
// up to 360 degrees on, clockwise (arcn) down to 360 degrees back.
double SweepEnd(const ArcOperands& arc, bool clockwise) {
    const double a1 = arc.angle1, a2 = arc.angle2;
    if (!clockwise && a2 < a1) return a1 + (360.0 - std::fmod(a1 - a2, 360.0));
    if (clockwise && a2 > a1) return a1 - (360.0 - std::fmod(a2 - a1, 360.0));
    return a2;
}

// The turned ellipse as a polyline of its points, from the point at
// angle1 to the point at the end, one every few degrees.
std::unique_ptr<DrawObject> ArcPolyline(const ArcOperands& arc, double end) {
    const double sweep = end - arc.angle1;
    const double steps = std::clamp(std::ceil(std::fabs(sweep) / 5.0), 2.0, 720.0);
    const auto count = static_cast<size_t>(steps) + 1;
    CountPathSegments(static_cast<uint16_t>(count - 1));
    std::unique_ptr<DrawObject> polyline = NewPathObject(KIND_POLYLINE);
    polyline->fillStyle = FILL_HOLLOW;
    polyline->points.reserve(count);
    // A whole turn closes on its first point exactly.
    const size_t computed = std::fabs(sweep) == 360.0 ? count - 1 : count;
    for (size_t i = 0; i < computed; ++i) {
        float px = 0.0f, py = 0.0f;
        CirclePoint(arc, static_cast<float>(arc.angle1 + sweep * static_cast<double>(i) / steps), px, py);
        const ModelPoint p = UserToModel(px, py);
        polyline->points.push_back({p.x, p.y});
    }
    if (computed < count) polyline->points.push_back(polyline->points.front());
    polyline->box = BoxOfPoints(polyline->points.data(), count);
    NormalizePointListObject(polyline->points.data(), count, polyline.get());
    return polyline;
}

// The same rectangle in the order of an object's box (y1 the largest y).
BoxF AsObjectBox(const BoxF& rect) { return {rect.x1, rect.y2, rect.x2, rect.y1}; }

bool DiffersByAUnit(float a, float b) { return TruncToInt32(static_cast<double>(a) - b) != 0; }

PsStatus ArcOperator(uint8_t kind) {
    if (PsStatus status = RequireOperands(5)) return status;
    float values[5];
    for (int i = 0; i < 5; ++i)
        if (!OperandFloat(4 - i, values[i])) return PS_ERR_TYPE;
    const ArcOperands arc{values[0], values[1], values[2], values[3], values[4]};
    BeginPathIfPainted();
    ReopenAfterClose();
    GraphicsState& gs = gState();
    float px = 0.0f, py = 0.0f;
    CirclePoint(arc, arc.angle1, px, py);
    gs.currentX = px;
    gs.currentY = py;
    const ModelPoint start = UserToModel(px, py);
    if (gs.pathCount == 0 && gs.subpathStartX == kNoCurrentPoint && gs.subpathStartY == kNoCurrentPoint) {
        // The arc begins a subpath.
        gs.subpathStartX = gs.lastX = start.x;
        gs.subpathStartY = gs.lastY = start.y;
        gs.subpathUserX = px;
        gs.subpathUserY = py;
        gs.segmentKind = kSubpathOpen;
    }
    if (DiffersByAUnit(gs.lastX, start.x) || DiffersByAUnit(gs.lastY, start.y)) {
        if (gs.subpathStartX == kNoCurrentPoint) return PS_ERR_NO_CURRENT_POINT;
        AddLineSegment(start);
    }
    Drop(5);
    const CircleImage image = ImageOfCircle();
    const bool wholeTurn = arc.angle2 - arc.angle1 == 360.0f;
    if (image == CircleImage::TurnedEllipse) {
        // A whole turn ends where it began, as the ellipse below does.
        const double end = wholeTurn ? arc.angle1 + 360.0 : SweepEnd(arc, kind == KIND_CLOCKWISE_ARC);
        std::unique_ptr<DrawObject> polyline = ArcPolyline(arc, end);
        const PointF last = polyline->points.back();
        const PointF absolute = AbsolutePoint(*polyline, last);
        CirclePoint(arc, wholeTurn ? arc.angle1 : static_cast<float>(end), px, py);
        gs.currentX = px;
        gs.currentY = py;
        gs.lastX = absolute.x;
        gs.lastY = absolute.y;
        LinkPathObject(std::move(polyline));
        UpdateDevicePoint();
        return 0;
    }
    CountPathSegments(1);
    const BoxF rect = CircleRect(arc, image);
    if (wholeTurn) {
        // A whole turn: the current point stays where the circle begins.
        std::unique_ptr<DrawObject> ellipse = NewPathObject(KIND_ELLIPSE);
        ellipse->penStyle = PEN_SOLID;
        ellipse->fillStyle = FILL_HOLLOW;
        ellipse->corners = rect;
        ellipse->box = AsObjectBox(rect);
        NormalizeArcObject(ellipse.get());
        LinkPathObject(std::move(ellipse));
    } else {
        std::unique_ptr<DrawObject> object = NewPathObject(kind);
        object->penStyle = PEN_SOLID;
        object->fillStyle = FILL_HOLLOW;
        object->startX = start.x;
        object->startY = start.y;
        CirclePoint(arc, arc.angle2, px, py);
        gs.currentX = px;
        gs.currentY = py;
        const ModelPoint end = UserToModel(px, py);
        object->endX = gs.lastX = end.x;
        object->endY = gs.lastY = end.y;
        object->arcRect = rect;
        object->box = AsObjectBox(rect);
        NormalizeArcObject(object.get());
        LinkPathObject(std::move(object));
    }
    UpdateDevicePoint();
    return 0;
}

}  // namespace

PsStatus OpArc() { return ArcOperator(KIND_ARC); }

PsStatus OpArcn() { return ArcOperator(KIND_CLOCKWISE_ARC); }

PsStatus OpArcto() {
    if (PsStatus status = RequireOperands(5)) return status;
    if (!HasCurrentPoint()) return PS_ERR_NO_CURRENT_POINT;
    float values[5];
    for (int i = 0; i < 5; ++i)
        if (!OperandFloat(4 - i, values[i])) return PS_ERR_TYPE;
    BeginPathIfPainted();
    ReopenAfterClose();
    GraphicsState& gs = gState();
    if (gs.pathCount == 0) {
        gs.subpathStartX = gs.lastX;
        gs.subpathStartY = gs.lastY;
    }
    const ModelPoint corner = UserToModel(values[0], values[1]);
    const ModelPoint end = UserToModel(values[2], values[3]);
    AddLineSegment(corner);
    gs.lastX = corner.x;
    gs.lastY = corner.y;
    AddLineSegment(end);
    gs.currentX = values[2];
    gs.currentY = values[3];
    gs.lastX = end.x;
    gs.lastY = end.y;
    UpdateDevicePoint();
    // The radius goes; the corner and the end point stay as the results.
    Drop();
    return 0;
}

}  // namespace kvr::ps
