// Circular arcs of the current path: an Arc (or Clockwise_arc) object, an
// Ellipse for a whole turn, and the Line that joins the arc to the current
// point. arcto draws its corner as the two tangent lines' sharp corner.
#include <algorithm>
#include <cmath>

#include "error_codes.h"
#include "graphics_operators.h"
#include "graphics_state.h"
#include "kvr/drawmodel/groups.h"
#include "kvr/metafile/numeric.h"
#include "operand_stack.h"
#include "path_objects.h"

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

// The model box of the circle's square: under a rotated or skewed matrix,
// the box of the transformed square. Left, bottom, right, top.
BoxF SquareRect(const ArcOperands& arc) {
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
    CountPathSegments(1);
    const BoxF rect = SquareRect(arc);
    if (arc.angle2 - arc.angle1 == 360.0f) {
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
