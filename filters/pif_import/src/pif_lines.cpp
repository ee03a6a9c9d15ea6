// Lines, relative lines, fillets, Béziers and boxes of the PIF. Every line
// order makes an open polygon of its own (the metafile import joins line
// orders inside an area into one figure; the PIF starts a figure of the
// area at each Line order instead).
#include "kvr/drawmodel/curves.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

namespace {

// Points of a point-list operand of length bytes (2-byte coordinates).
uint32_t PointCount(uint32_t length) { return length / gGoca.coordinateSize / 2; }

// A new open polygon from first, filled with the fill style in force.
FilterStatus StartPolyline(PointF first) {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    object->kind = KIND_POLYLINE;
    object->fillStyle = gGoca.attributes.fillCode;
    object->points.push_back(first);
    object->box = PointBox(first);
    return STATUS_OK;
}

// LineAtCP, BezierCurveAtCP and FilletAtCP: the current position, then the
// operand's points.
FilterStatus BuildPolylineAtCP() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (FilterStatus status = StartPolyline(CurrentPosition())) return status;
    DrawObject* object = gGoca.currentObject;
    object->fillColor = gGoca.lineColor;
    for (uint32_t i = PointCount(length); i != 0; --i) goca::AddPoint(object, ReadPoint());
    goca::EndPolygon(object);
    return STATUS_OK;
}

// Line, BezierCurve and Fillet: the operand's points alone; an operand
// without a whole point draws nothing. A Line inside an area that holds
// objects begins a new figure of it.
FilterStatus BuildPolyline(bool startsFigure, bool* made) {
    *made = false;
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    const uint32_t count = PointCount(length);
    if (count == 0) return STATUS_OK;
    const PifArea* area = InnermostArea();
    if (startsFigure && area && area->count != 0) {
        if (FilterStatus status = StartFigure()) return status;
    }
    if (FilterStatus status = StartPolyline(ReadPoint())) return status;
    DrawObject* object = gGoca.currentObject;
    object->fillColor = gGoca.lineColor;
    for (uint32_t i = 1; i < count; ++i) goca::AddPoint(object, ReadPoint());
    goca::EndPolygon(object);
    *made = true;
    return STATUS_OK;
}

// Flags (0x40 outline, 0x02 keeps the fill colour black), a reserved byte,
// the corners, the two rounding axes.
FilterStatus BuildBox(bool atCurrentPosition) {
    if (FilterStatus status = OpenLongOrder()) return status;
    if (FilterStatus status = NewObject()) return status;
    DrawObject* box = gGoca.currentObject;
    OrderCursor& cursor = gGoca.cursor;
    const uint8_t flags = cursor.Byte();
    cursor.Byte();
    box->penStyle = (flags & 0x40) ? gGoca.penStyle : PEN_NONE;
    if (!(flags & 0x02)) box->fillColor = gGoca.lineColor;
    box->fillStyle = gGoca.attributes.fillCode;
    const PointF first = atCurrentPosition ? CurrentPosition() : ReadPoint();
    const PointF second = ReadPoint();
    const int32_t hAxis = ReadCoordinate();
    const int32_t vAxis = ReadCoordinate();
    box->corners = BoxF{first.x, first.y, second.x, second.y};
    if (hAxis != 0 && vAxis != 0) {
        box->kind = KIND_ROUND_RECT;
        box->rounding = static_cast<uint16_t>(hAxis < vAxis ? hAxis : vAxis);
    } else {
        box->kind = KIND_RECTANGLE;
    }
    box->box = PointBox(first);
    WidenBox(box->box, second);
    FinishObjectExtents(box);
    return STATUS_OK;
}

}  // namespace

FilterStatus LineAtCP() { return BuildPolylineAtCP(); }

FilterStatus BezierCurveAtCP() {
    if (FilterStatus status = BuildPolylineAtCP()) return status;
    gGoca.currentObject->kind = KIND_OPEN_BEZIER;
    return STATUS_OK;
}

FilterStatus FilletAtCP() {
    if (FilterStatus status = BuildPolylineAtCP()) return status;
    return FlattenFilletPoints(gGoca.currentObject);
}

FilterStatus Line() {
    bool made = false;
    return BuildPolyline(true, &made);
}

FilterStatus BezierCurve() {
    bool made = false;
    if (FilterStatus status = BuildPolyline(false, &made)) return status;
    if (made) gGoca.currentObject->kind = KIND_OPEN_BEZIER;
    return STATUS_OK;
}

FilterStatus Fillet() {
    bool made = false;
    if (FilterStatus status = BuildPolyline(false, &made)) return status;
    return made ? FlattenFilletPoints(gGoca.currentObject) : STATUS_OK;
}

FilterStatus RelativeLineAtCP() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (FilterStatus status = StartPolyline(CurrentPosition())) return status;
    return goca::AddRelativePoints(gGoca.currentObject, length / 2);
}

// A start point and signed byte steps; an operand without a whole start
// point is a broken order.
FilterStatus RelativeLAtGivenPos() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    const uint32_t startBytes = 2u * gGoca.coordinateSize;
    if (length < startBytes) return STATUS_BAD_FORMAT;
    if (FilterStatus status = StartPolyline(ReadPoint())) return status;
    return goca::AddRelativePoints(gGoca.currentObject, (length - startBytes) / 2);
}

FilterStatus BoxAtCP() { return BuildBox(true); }
FilterStatus Box() { return BuildBox(false); }

}  // namespace kvr::pif
