// Arcs, pies and chords: QuickDraw arc opcodes with angles from the Windows
// start and end points, or polygons where QuickDraw has no such figure.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "kvr/drawmodel/model.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "kvr/pict_export/pict_shapes.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::pict_export {

using namespace pict;
using namespace shapes2;

namespace {

struct Ellipse {
    int32_t cx, cy, rx, ry;
};

Ellipse EllipseOf(const Box16& r) {
    return {(int32_t{r.x0} + r.x1) / 2, (int32_t{r.y0} + r.y1) / 2, std::abs((int32_t{r.x1} - r.x0) / 2),
            std::abs((int32_t{r.y1} - r.y0) / 2)};
}

// An ellipse without width or height has no angles to give: such an arc
// draws nothing.
bool HasRadii(const ShapeObject& arc) {
    const Ellipse e = EllipseOf(arc.arcRect);
    return e.rx != 0 && e.ry != 0;
}

// The arc turned into points by the shared walk (counter-clockwise, or
// clockwise for a Clockwise_arc). False when it gave none: an end point at
// the centre, which the walk detects within one turn, draws nothing.
bool ArcPoints(ShapeObject& arc) {
    const FilterStatus status = arc.kind == KIND_CLOCKWISE_ARC ? ArcToPolyline(arc) : ArcToPolygon(arc);
    return status == STATUS_OK && !arc.points.empty();
}

FilterStatus WriteAsPolygon(ShapeObject& object, const WalkVariant& walk) {
    object.kind = KIND_POLYGON;
    return WritePictPolygon(object, walk);
}

// The arc's rectangle and its two angles, after the opcode.
FilterStatus WritePictArcData(const ShapeObject& arc, PictArcAngles& angles) {
    WritePictRectCoords(arc.arcRect);
    angles = ArcAnglesOf(arc);
    EmitPictWord(static_cast<uint16_t>(angles.start));
    return EmitPictWord(static_cast<uint16_t>(angles.sweep));
}

// The two radii of a pie's outline: end point to centre, centre to start.
FilterStatus WritePictPieRadii(const ShapeObject& pie) {
    const Ellipse e = EllipseOf(pie.arcRect);
    EmitPictOpcode(OP_LINE);
    WritePictPoint(pie.endX, pie.endY);
    WritePictPoint(e.cx, e.cy);
    EmitPictOpcode(OP_LINE);
    WritePictPoint(e.cx, e.cy);
    return WritePictPoint(pie.startX, pie.startY);
}

}  // namespace

int16_t PictArcAngle(int32_t dx, int32_t dy, int32_t rx, int32_t ry) {
    if (dx == 0 && dy == 0) return 0;
    if (dy == 0) return dx < 0 ? 270 : 90;
    if (rx == 0 || ry == 0) return 0;
    // Onto the circle of the larger radius.
    if (ry < rx) {
        dy = static_cast<int32_t>(static_cast<float>(dy) * static_cast<float>(rx) / static_cast<float>(ry));
    } else {
        dx = static_cast<int32_t>(static_cast<float>(dx) * static_cast<float>(ry) / static_cast<float>(rx));
    }
    int32_t a;
    if (dy == 0) {
        a = dx < 0 ? 270 : 90;
    } else {
        a = static_cast<int32_t>(std::atan(static_cast<double>(dx) / dy) * 180.0 / M_PI);
    }
    return static_cast<int16_t>(dy < 0 ? (360 - a) % 360 : (180 - a) % 360);
}

PictArcAngles ArcAnglesOf(const ShapeObject& arc) {
    const Ellipse e = EllipseOf(arc.arcRect);
    PictArcAngles angles;
    angles.start = PictArcAngle(arc.endX - e.cx, arc.endY - e.cy, e.rx, e.ry);
    const uint16_t startOfWindowsArc =
        static_cast<uint16_t>(PictArcAngle(arc.startX - e.cx, arc.startY - e.cy, e.rx, e.ry));
    angles.sweep = static_cast<int16_t>(static_cast<uint16_t>(startOfWindowsArc - angles.start + 360) % 360);
    // Start and end on one ray from the centre: GDI draws the whole ellipse.
    const int64_t sx = arc.startX - e.cx, sy = arc.startY - e.cy, ex = arc.endX - e.cx, ey = arc.endY - e.cy;
    if (sx * ey == sy * ex && sx * ex + sy * ey > 0) angles.sweep = 360;
    return angles;
}

FilterStatus WritePictArc(ShapeObject& object, const WalkVariant& walk) {
    if (!HasRadii(object)) return STATUS_OK;
    if (HasOffAxisRotation(object)) return ArcPoints(object) ? WritePictPolyline(object, walk) : STATUS_OK;
    if (HasNullPen(object)) return STATUS_OK;
    if (object.kind == KIND_CLOCKWISE_ARC) {
        std::swap(object.startX, object.endX);
        std::swap(object.startY, object.endY);
    }
    SetPictForeColor(object.penColor);
    SetScaledPenSize(object);
    SetPictPenPattern(object.penStyle);
    EmitPictOpcode(OP_FRAME_ARC);
    TransformArcObject(object);
    PictArcAngles angles;
    return WritePictArcData(object, angles);
}

FilterStatus WritePictPie(ShapeObject& object, const WalkVariant& walk) {
    if (!HasRadii(object)) return STATUS_OK;
    if (HasOffAxisRotation(object)) {
        const Box16 r = object.arcRect;
        if (!ArcPoints(object)) return STATUS_OK;
        const Point16 centre{static_cast<int16_t>((int32_t{r.x0} + r.x1 + 1) / 2),
                             static_cast<int16_t>((int32_t{r.y0} + r.y1 + 1) / 2)};
        const Point16 first = object.points.front();
        object.points.push_back(centre);
        object.points.push_back(first);
        return WriteAsPolygon(object, walk);
    }
    const bool pen = !HasNullPen(object);
    if (pen) SetPictForeColor(object.penColor);
    SetScaledPenSize(object);
    const uint8_t fill = FillCode(object);
    if (fill != FILL_SOLID && fill != FILL_PATTERN && fill != FILL_HATCHED) {
        // Outline only: the arc, then its radii.
        if (!pen) return gPict.status;
        SetPictPenPattern(object.penStyle);
        EmitPictOpcode(OP_FRAME_ARC);
        TransformArcObject(object);
        PictArcAngles angles;
        WritePictArcData(object, angles);
        return WritePictPieRadii(object);
    }
    PrepareFill(object);
    EmitPictOpcode(OP_PAINT_ARC);
    TransformArcObject(object);
    PictArcAngles angles;
    WritePictArcData(object, angles);
    if (!pen) return gPict.status;
    SetPictForeColor(object.penColor);
    SetPictPenPattern(object.penStyle);
    EmitPictOpcode(OP_FRAME_SAME_ARC);
    EmitPictWord(static_cast<uint16_t>(angles.start));
    EmitPictWord(static_cast<uint16_t>(angles.sweep));
    return WritePictPieRadii(object);
}

FilterStatus WritePictChord(ShapeObject& object, const WalkVariant& walk) {
    // QuickDraw has no chord: always a closed polygon.
    if (!HasRadii(object) || !ArcPoints(object)) return STATUS_OK;
    object.points.push_back(object.points.front());
    return WriteAsPolygon(object, walk);
}

}  // namespace kvr::pict_export
