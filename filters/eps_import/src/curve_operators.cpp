// Bézier curves, flattened at once into an open polyline of the current
// path: no curve object reaches the model.
#include <algorithm>
#include <cstdlib>

#include "kvr/drawmodel/curves.h"
#include "kvr/drawmodel/groups.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

int64_t Span(float from, float to) { return std::llabs(static_cast<int64_t>(TruncToInt32(static_cast<double>(to) - from))); }

// The six operands as three points, deepest first: 1017, 1014, 1020.
PsStatus CurveOperands(float (&values)[6]) {
    if (PsStatus status = RequireOperands(6)) return status;
    if (!HasCurrentPoint()) return PS_ERR_NO_CURRENT_POINT;
    for (int i = 0; i < 6; ++i)
        if (!OperandFloat(5 - i, values[i])) return PS_ERR_TYPE;
    Drop(6);
    BeginPathIfPainted();
    ReopenAfterClose();
    return 0;
}

// A curve from the current point through the three user points, as a
// polyline of count points; the third point becomes the current point.
void AddCurve(const float (&user)[6], int64_t count) {
    GraphicsState& gs = gState();
    if (gs.pathCount == 0) {
        gs.subpathStartX = gs.lastX;
        gs.subpathStartY = gs.lastY;
    }
    PointF control[4] = {{gs.lastX, gs.lastY}};
    for (int i = 0; i < 3; ++i) {
        const ModelPoint p = UserToModel(user[2 * i], user[2 * i + 1]);
        control[i + 1] = {p.x, p.y};
    }
    gs.currentX = user[4];
    gs.currentY = user[5];
    gs.lastX = control[3].x;
    gs.lastY = control[3].y;
    UpdateDevicePoint();
    const uint16_t n = static_cast<uint16_t>(count);
    CountPathSegments(n);
    std::unique_ptr<DrawObject> curve = NewPathObject(KIND_POLYLINE);
    curve->fillStyle = FILL_HOLLOW;
    curve->points.resize(n);
    EvaluateBezierCurve(control, curve->points.data(), 4, n);
    curve->box = BoxOfPoints(curve->points.data(), n);
    NormalizePointListObject(curve->points.data(), n, curve.get());
    LinkPathObject(std::move(curve));
}

// The model control points of the user points, from the current one.
int64_t ControlLegs(const float (&user)[6], bool chordOnly) {
    const GraphicsState& gs = gState();
    const ModelPoint p1 = UserToModel(user[0], user[1]);
    const ModelPoint p2 = UserToModel(user[2], user[3]);
    const ModelPoint p3 = UserToModel(user[4], user[5]);
    if (chordOnly) return std::max(Span(gs.lastX, p3.x), Span(gs.lastY, p3.y));
    const int64_t sx = Span(gs.lastX, p1.x) + Span(p1.x, p2.x);
    const int64_t sy = Span(gs.lastY, p1.y) + Span(p1.y, p2.y);
    return std::min(sx, sy) / 2;
}

}  // namespace

// The point count follows the size of the first two legs of the control
// polygon in model units, halved, 4 to 40.
PsStatus OpCurveto() {
    float user[6];
    if (PsStatus status = CurveOperands(user)) return status;
    AddCurve(user, std::clamp<int64_t>(ControlLegs(user, false), 4, 40));
    return 0;
}

// The control points are all relative to the current point; the count
// follows the chord, 4 to 20.
PsStatus OpRcurveto() {
    float user[6];
    if (PsStatus status = CurveOperands(user)) return status;
    const GraphicsState& gs = gState();
    for (int i = 0; i < 6; i += 2) {
        user[i] += gs.currentX;
        user[i + 1] += gs.currentY;
    }
    AddCurve(user, std::clamp<int64_t>(ControlLegs(user, true), 4, 20));
    return 0;
}

}  // namespace kvr::ps
