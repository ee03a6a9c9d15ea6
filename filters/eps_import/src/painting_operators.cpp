// Painting and clipping. The path's objects are already in the list: fill
// turns their outlines into filled shapes, stroke gives them a pen, clip
// removes them. Each painting ends the path; the next path operator begins
// a new one after it.
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/graphics_operators.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

namespace {

// What fill makes of an object of the path: outlines become their filled
// shapes; lines, labels and clockwise arcs stay as they are.
void FillObject(DrawObject& object) {
    switch (object.kind) {
        case KIND_ARC: object.kind = KIND_CHORD; break;
        case KIND_POLYLINE: object.kind = KIND_POLYGON; break;
        case KIND_OPEN_PATH: object.kind = KIND_CLOSED_PATH; break;
        case KIND_POLYGON:
        case KIND_ELLIPSE:
        case KIND_PIE:
        case KIND_CHORD:
        case KIND_CLOSED_PATH: break;
        default: return;
    }
    object.fillStyle = FILL_SOLID;
    object.fillColor = gState().colour;
}

// The pen stroke gives an object: the current colour and line width, dashed
// while a dash is set. Labels keep their text style.
void StrokeObject(DrawObject& object) {
    if (object.kind == KIND_LABEL) return;
    const GraphicsState& gs = gState();
    object.penStyle = gs.dashCount != 0 ? PEN_DASH : PEN_SOLID;
    object.penColor = gs.colour;
    object.penWidth = object.penWidthY = CurrentPenWidth();
}

// A path of several objects filled: one Closed_path group of them.
void GroupFilledPath(uint16_t count, const BoxF& box) {
    std::unique_ptr<DrawObject>& first = SlotAfter(gPath.pathBase);
    std::unique_ptr<DrawObject> group = NewPathObject(KIND_CLOSED_PATH);
    group->penStyle = first->penStyle;
    group->penColor = first->penColor;
    group->fillStyle = FILL_SOLID;
    group->childCount = count;
    group->box = box;
    group->previous = gPath.pathBase;
    group->firstChild = std::move(first);
    first = std::move(group);
    gPath.subpathBase = gRun.lastObject = first.get();
}

template <typename Visit>
void WalkFrom(DrawObject* object, Visit visit) {
    for (; object; object = object->next.get()) visit(*object);
}

}  // namespace

PsStatus OpFill() {
    if (!StartPainting()) {
        ResetPath();
        return 0;
    }
    PsStatus status = 0;
    const uint16_t kind = gState().segmentKind;
    if (kind != kSubpathClosed && kind != kSubpathImplicit) status = CloseSubpath(true);
    if (status == 0 && gPath.pathGroup) {
        WalkFrom(gPath.pathGroup, FillObject);
        gPath.painted = true;
    } else if (status == 0) {
        DrawObject* first = SlotAfter(gPath.pathBase).get();
        if (first) {
            uint16_t count = 0;
            BoxF box = first->box;
            WalkFrom(first, [&](DrawObject& object) {
                ++count;
                WidenBox(box, object.box);
                FillObject(object);
            });
            if (count > 1) GroupFilledPath(count, box);
        }
        gPath.painted = true;
    }
    ResetPath();
    return status;
}

PsStatus OpStroke() {
    if (!StartPainting()) {
        ResetPath();
        return 0;
    }
    PsStatus status = 0;
    GraphicsState& gs = gState();
    if (gs.subpathStartX != kNoCurrentPoint) {
        // The open subpath's segments become polylines.
        gs.subpathStartX = gs.subpathStartY = kNoCurrentPoint;
        gs.segmentKind = kSubpathClosed;
        std::unique_ptr<DrawObject> chain = std::move(SlotAfter(gPath.subpathBase));
        if (chain) status = MergePathSegments(std::move(chain), false);
    }
    if (status == 0) {
        WalkFrom(gPath.pathGroup ? gPath.pathGroup : SlotAfter(gPath.pathBase).get(), StrokeObject);
        gPath.painted = true;
    }
    ResetPath();
    return status;
}

namespace {

// Frees the objects of the current path; the Labels shown while it was
// built are no part of it and stay, in their order. Returns the last object
// kept.
DrawObject* FreePathKeepingLabels() {
    std::unique_ptr<DrawObject> rest = std::move(SlotAfter(gPath.pathBase));
    DrawObject* last = gPath.pathBase;
    while (rest) {
        std::unique_ptr<DrawObject> next = std::move(rest->next);
        if (rest->kind == KIND_LABEL) {
            rest->previous = last;
            std::unique_ptr<DrawObject>& slot = SlotAfter(last);
            slot = std::move(rest);
            last = slot.get();
        } else {
            RefundObject(*rest);
        }
        rest = std::move(next);
    }
    return last;
}

}  // namespace

PsStatus OpClip() {
    gPath.pathBase = FreePathKeepingLabels();
    gPath.subpathBase = gRun.lastObject = gPath.pathBase;
    gPath.pathGroup = nullptr;
    // With nothing drawn before the path, the page box starts afresh.
    if (!gPath.pathBase) gRun.page.seen = false;
    return 0;
}

PsStatus OpClippath() { return 0; }

// x y width height rectclip, or an array of such numbers: clips nothing, as
// clip does, and leaves the current path empty (cairo's files begin so).
PsStatus OpRectclip() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type == PS_ARRAY) {
        Drop();
    } else {
        if (PsStatus status = RequireOperands(4)) return status;
        for (int depth = 0; depth < 4; ++depth)
            if (!Operand(depth).IsNumber()) return PS_ERR_TYPE;
        Drop(4);
    }
    return OpNewpath();
}

PsStatus OpCharpath() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(0).type != PS_BOOLEAN) {
        Drop(2);
        return 0;
    }
    if (!Operand(1).block) return PS_ERR_TYPE;
    gState().charpathString = Operand(1).block;
    Drop(2);
    return 0;
}

}  // namespace kvr::ps
