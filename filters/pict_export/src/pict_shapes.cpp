// Rectangles, ovals, rounded rectangles, lines, polygons, groups and clips.
#include "kvr/pict_export/pict_shapes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "kvr/pict_export/pict_writer.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

using namespace pict;
using namespace shapes2;

namespace {

// The paint, frame and frame-same opcodes of a rectangle or an oval.
struct BoxOpcodes {
    uint16_t paint;
    uint16_t frame;
    uint16_t frameSame;
};
constexpr BoxOpcodes kRectOpcodes{OP_PAINT_RECT, OP_FRAME_RECT, OP_FRAME_SAME_RECT};
constexpr BoxOpcodes kOvalOpcodes{OP_PAINT_OVAL, OP_FRAME_OVAL, OP_FRAME_SAME_OVAL};

bool PaintsInterior(uint8_t fillCode) {
    return fillCode == FILL_SOLID || fillCode == FILL_PATTERN || fillCode == FILL_HATCHED;
}

Box16 NormalizedBox(const Box16& box) {
    return {std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::max(box.x0, box.x1), std::max(box.y0, box.y1)};
}

void ReleasePoints(ShapeObject& object) { std::vector<Point16>().swap(object.points); }

// The transformed rectangle of a figure, after its opcode.
FilterStatus WriteFigureRect(const ShapeObject& object, Box16 rect) {
    TransformBox(rect, object);
    return WritePictRectCoords(rect);
}

// The outline over a painted figure: pen colour, pen pattern and the
// frame-same opcode, when there is a pen.
FilterStatus FrameSame(const ShapeObject& object, uint16_t frameSame) {
    if (HasNullPen(object)) return gPict.status;
    SetPictForeColor(object.penColor);
    SetPictPenPattern(object.penStyle);
    return EmitPictOpcode(frameSame);
}

// Grows the box by half the scaled pen on an axis where the pen is wider
// than 2, so that QuickDraw's inside pen covers what Windows centres.
void WidenByPen(ShapeObject& object) {
    const int16_t dx = object.penWidthX > 2 ? object.penWidthX / 2 : 0;
    const int16_t dy = object.penWidthY > 2 ? object.penWidthY / 2 : 0;
    for (Box16* box : {&object.box, &object.corners}) {
        box->x0 = ClampToInt16(int32_t{box->x0} - dx);
        box->x1 = ClampToInt16(int32_t{box->x1} + dx);
        box->y0 = ClampToInt16(int32_t{box->y0} - dy);
        box->y1 = ClampToInt16(int32_t{box->y1} + dy);
    }
}

FilterStatus WriteBoxFigure(ShapeObject& object, const BoxOpcodes& opcodes) {
    if (!HasNullPen(object)) SetPictForeColor(object.penColor);
    SetScaledPenSize(object);
    WidenByPen(object);
    if (PaintsInterior(FillCode(object))) {
        PrepareFill(object);
        EmitPictOpcode(opcodes.paint);
        WriteFigureRect(object, object.corners);
        return FrameSame(object, opcodes.frameSame);
    }
    if (HasNullPen(object)) return gPict.status;
    SetPictPenPattern(object.penStyle);
    EmitPictOpcode(opcodes.frame);
    return WriteFigureRect(object, object.corners);
}

// A rectangle turned by an angle QuickDraw cannot draw: its outline as a
// closed polygon.
FilterStatus WriteRectAsPolygon(ShapeObject& object, const WalkVariant& walk) {
    const Box16& r = object.corners;
    object.points = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}, {r.x0, r.y0}};
    object.kind = KIND_POLYGON;
    return WritePictPolygon(object, walk);
}

FilterStatus WriteOvalSize(const ShapeObject& object) {
    EmitPictOpcode(OP_OVAL_SIZE);
    EmitPictWord(static_cast<uint16_t>(ScaleX(object.rounding)));
    return EmitPictWord(static_cast<uint16_t>(ScaleY(object.rounding)));
}

}  // namespace

FilterStatus WritePictRect(ShapeObject& object, const WalkVariant& walk) {
    if (HasOffAxisRotation(object)) return WriteRectAsPolygon(object, walk);
    return WriteBoxFigure(object, object.kind == KIND_ELLIPSE ? kOvalOpcodes : kRectOpcodes);
}

FilterStatus WritePictEllipse(ShapeObject& object, const WalkVariant& walk) {
    const Box16& r = object.corners;
    if (r.x0 == r.x1 && r.y0 == r.y1) return STATUS_OK;
    if (HasOffAxisRotation(object)) {
        if (FilterStatus status = ConvertEllipseToPolygon(object)) return status;
        object.kind = KIND_POLYGON;
        return WritePictPolygon(object, walk);
    }
    return WriteBoxFigure(object, kOvalOpcodes);
}

FilterStatus WritePictRoundRect(ShapeObject& object, const WalkVariant& walk) {
    // Turned off the axes, the corners are not rounded.
    if (HasOffAxisRotation(object)) return WriteRectAsPolygon(object, walk);
    if (!HasNullPen(object)) SetPictForeColor(object.penColor);
    SetScaledPenSize(object);
    const uint8_t fill = FillCode(object);
    if (PaintsInterior(fill)) {
        PrepareFill(object);
        WriteOvalSize(object);
        EmitPictOpcode(OP_PAINT_RRECT);
        WriteFigureRect(object, object.corners);
        return FrameSame(object, OP_FRAME_SAME_RRECT);
    }
    if (HasNullPen(object)) return gPict.status;
    SetPictPenPattern(object.penStyle);
    WriteOvalSize(object);
    EmitPictOpcode(OP_FRAME_RRECT);
    return WriteFigureRect(object, object.corners);
}

FilterStatus WritePictLine(ShapeObject& object, const WalkVariant&) {
    if (HasNullPen(object)) return STATUS_OK;
    SetPictForeColor(object.penColor);
    SetScaledPenSize(object);
    SetPictPenPattern(object.penStyle);
    EmitPictOpcode(OP_LINE);
    TransformLinePoints(object);
    WritePictPoint(object.startX, object.startY);
    return WritePictPoint(object.endX, object.endY);
}

FilterStatus WritePictPolyline(ShapeObject& object, const WalkVariant&) {
    if (object.points.empty()) return STATUS_OK;
    Box16 box = object.box;
    TransformPointList(object.points, object);
    TransformBox(box, object);
    if (!HasNullPen(object)) {
        SetPictForeColor(object.penColor);
        SetScaledPenSize(object);
        SetPictPenPattern(object.penStyle);
        WritePictOpenPolyData(object.points, box);
    }
    ReleasePoints(object);
    return gPict.status;
}

FilterStatus WritePictPolygon(ShapeObject& object, const WalkVariant&) {
    if (object.points.empty()) return STATUS_OK;
    Box16 box = NormalizedBox(object.box);
    TransformPointList(object.points, object);
    TransformBox(box, object);
    FilterStatus status = STATUS_OK;
    if (object.fillStyle != FILL_HOLLOW) {
        if (!HasNullPen(object)) SetPictForeColor(object.penColor);
        SetScaledPenSize(object);
        if (object.fillStyle == FILL_PATTERN || FillCode(object) == FILL_HATCHED) {
            PrepareFill(object);
        } else {
            SetPictBackColor(object.fillColor);
            SetPictPenPattern(PEN_NONE);
        }
        status = WritePictClosedPolyData(OP_PAINT_POLY, object.points, box);
        if (status == STATUS_OK && !HasNullPen(object)) {
            SetPictForeColor(object.penColor);
            SetPictPenPattern(object.penStyle);
            status = WritePictClosedPolyData(OP_FRAME_POLY, object.points, box);
        }
    } else if (!HasNullPen(object)) {
        SetPictForeColor(object.penColor);
        SetScaledPenSize(object);
        SetPictPenPattern(object.penStyle);
        // An outline alone: the open record with the ring closed when it is not.
        if (!(object.points.back() == object.points.front())) object.points.push_back(object.points.front());
        status = WritePictOpenPolyData(object.points, box);
    }
    ReleasePoints(object);
    return status != STATUS_OK ? status : gPict.status;
}

FilterStatus WritePictClip(ShapeObject& object, const WalkVariant&) {
    gClipSeen = true;
    // Within the frame: a clip that RestoreDC widens again never uncovers
    // what lies outside the picture.
    const Box16 b = MirroredBox(NormalizedBox(object.box));
    const Box16& f = gPict.frame;
    const int16_t left = std::max(ScaleX(b.x0), f.x0), top = std::max(ScaleY(b.y0), f.y0);
    const Box16 clip{left, top, std::max(left, std::min(ScaleX(b.x1), f.x1)), std::max(top, std::min(ScaleY(b.y1), f.y1))};
    EmitPictOpcode(OP_CLIP);
    EmitPictWord(kRectRegionSize);
    for (int16_t edge : {clip.y0, clip.x0, clip.y1, clip.x1}) EmitPictWord(static_cast<uint16_t>(edge));
    return gPict.status;
}

FilterStatus BeginComposite(ShapeObject& object, const WalkVariant&) {
    PushCompositeLevel(object);
    return STATUS_OK;
}

FilterStatus BeginPathObject(ShapeObject& object, const WalkVariant&) {
    // The walk goes into open and closed paths only: a level opened for a
    // clip or tiled path would never be closed. Each member of a closed
    // path draws itself.
    if (object.kind == KIND_OPEN_PATH || object.kind == KIND_CLOSED_PATH) PushPathLevel(object);
    return STATUS_OK;
}

}  // namespace kvr::pict_export
