// Path construction: moveto, lineto and their relative forms, closepath,
// newpath and the path inquiries.
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

namespace {

bool OperandPair(float& x, float& y) { return OperandFloat(1, x) && OperandFloat(0, y); }

// The user point (x, y) becomes the current point and a new subpath's start.
void StartSubpathAt(float x, float y) {
    GraphicsState& gs = gState();
    const ModelPoint at = UserToModel(x, y);
    gs.currentX = gs.subpathUserX = x;
    gs.currentY = gs.subpathUserY = y;
    gs.segmentKind = kSubpathOpen;
    gs.reopenAtStart = false;
    gs.subpathStartX = gs.lastX = at.x;
    gs.subpathStartY = gs.lastY = at.y;
    UpdateDevicePoint();
    gs.pathCount = 0;
}

// A Line from the current point to the user point (x, y), which becomes
// the current point.
void LineTo(float x, float y) {
    GraphicsState& gs = gState();
    const ModelPoint end = UserToModel(x, y);
    if (gs.pathCount == 0) {
        gs.subpathStartX = gs.lastX;
        gs.subpathStartY = gs.lastY;
        if (gs.currentX != kNoCurrentPoint) {
            gs.subpathUserX = gs.currentX;
            gs.subpathUserY = gs.currentY;
        }
    }
    AddLineSegment(end);
    gs.currentX = x;
    gs.currentY = y;
    gs.lastX = end.x;
    gs.lastY = end.y;
    UpdateDevicePoint();
}

// The operand checks of lineto and rlineto: 1017, 1014, 1020.
PsStatus SegmentOperands(float& x, float& y) {
    if (PsStatus status = RequireOperands(2)) return status;
    if (!HasCurrentPoint()) return PS_ERR_NO_CURRENT_POINT;
    if (!OperandPair(x, y)) return PS_ERR_TYPE;
    Drop(2);
    BeginPathIfPainted();
    ReopenAfterClose();
    return 0;
}

}  // namespace

PsStatus OpMoveto() {
    const uint16_t kind = gState().segmentKind;
    if (kind != kSubpathClosed && kind != kSubpathImplicit)
        if (PsStatus status = CloseSubpath(true)) return status;
    if (PsStatus status = RequireOperands(2)) return status;
    float x = 0.0f, y = 0.0f;
    if (!OperandPair(x, y)) return PS_ERR_TYPE;
    Drop(2);
    StartSubpathAt(x, y);
    gPath.subpathBase = gRun.lastObject;
    BeginPathIfPainted();
    return 0;
}

PsStatus OpRmoveto() {
    if (PsStatus status = RequireOperands(2)) return status;
    GraphicsState& gs = gState();
    if (gs.currentX == kNoCurrentPoint && gs.currentY == kNoCurrentPoint) return PS_ERR_NO_CURRENT_POINT;
    float dx = 0.0f, dy = 0.0f;
    if (!OperandPair(dx, dy)) return PS_ERR_TYPE;
    Drop(2);
    // No implicit close: the segments on both sides belong to one subpath.
    StartSubpathAt(gs.currentX + dx, gs.currentY + dy);
    BeginPathIfPainted();
    return 0;
}

PsStatus OpLineto() {
    float x = 0.0f, y = 0.0f;
    if (PsStatus status = SegmentOperands(x, y)) return status;
    LineTo(x, y);
    return 0;
}

PsStatus OpRlineto() {
    float dx = 0.0f, dy = 0.0f;
    if (PsStatus status = SegmentOperands(dx, dy)) return status;
    GraphicsState& gs = gState();
    LineTo(gs.currentX + dx, gs.currentY + dy);
    gs.segmentKind = kSubpathOpen;
    return 0;
}

PsStatus OpClosepath() { return CloseSubpath(false); }

PsStatus OpNewpath() {
    ResetPath();
    // The objects made so far stay, without a pen; a later painting does
    // not reach them.
    gPath.pathBase = gRun.lastObject;
    gPath.pathGroup = nullptr;
    gPath.painted = false;
    gPath.paintings = 0;
    return 0;
}

PsStatus OpCurrentpoint() {
    if (PsStatus status = CheckPushRoom(2)) return status;
    Push(PsObject::Real(gState().currentX));
    Push(PsObject::Real(gState().currentY));
    return 0;
}

PsStatus OpPathbbox() {
    if (PsStatus status = CheckPushRoom(4)) return status;
    for (float value : gRun.boundingBox) Push(PsObject::Real(value));
    return 0;
}

PsStatus OpPathforall() {
    if (PsStatus status = RequireOperands(4)) return status;
    for (int depth = 0; depth < 4; ++depth)
        if (Operand(depth).type != PS_PROCEDURE) return PS_ERR_TYPE;
    const PsObject procedures[4] = {Operand(3), Operand(2), Operand(1), Operand(0)};
    Drop(4);
    // Each runs once, whatever the path; their statuses are not the
    // operator's.
    for (const PsObject& procedure : procedures) (void)ExecuteProcedure(procedure.block);
    return 0;
}

PsStatus OpFlattenpath() { return 0; }

}  // namespace kvr::ps
