// Lines, polylines, relative lines, fillets, Béziers, markers and boxes.
//
// Inside an area, consecutive line orders at the current position extend the
// polygon made last, so that an area's outline made of several orders
// becomes one figure; a SetCurPos in between starts a new one.
#include "kvr/drawmodel/curves.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/metafile/numeric.h"

namespace kvr::goca {

namespace {

// Points of a point-list operand of length bytes.
uint32_t PointCount(uint32_t length) { return length / gGoca.coordinateSize / 2; }

bool CanExtendCurrentPolygon() {
    const DrawObject* current = gGoca.currentObject;
    return gGoca.areaLevel != 0 && gGoca.positionValid == 0 && current &&
           (current->kind == KIND_POLYLINE || current->kind == KIND_POLYGON);
}

// A new polygon starting at the current position: closed when an area with
// a fill pattern is open, open otherwise. Its fill comes from the area.
FilterStatus StartPolygonAtPosition() {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    bool closed = gGoca.attributes.fillCode != 0 && gGoca.areaLevel != 0;
    object->kind = closed ? KIND_POLYGON : KIND_POLYLINE;
    if (gGoca.areaLevel != 0) object->fillColor = gGoca.fillColor;
    PointF start = CurrentPosition();
    object->points.push_back(start);
    object->box = PointBox(start);
    return STATUS_OK;
}

// LineAtCP, FilletAtCP and BezierCurveAtCP: the current position, then the
// operand's points; forceNew keeps a fillet or curve from joining a polygon.
FilterStatus BuildPolylineObject(bool forceNew) {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    uint32_t count = PointCount(length);
    if (forceNew || !CanExtendCurrentPolygon()) {
        if (FilterStatus status = StartPolygonAtPosition()) return status;
    }
    DrawObject* object = gGoca.currentObject;
    for (uint32_t i = 0; i < count; ++i) AddPoint(object, ReadPoint());
    EndPolygon(object);
    return STATUS_OK;
}

// A new polygon starting at a point of the operand: closed inside an area.
FilterStatus StartPolygonAt(PointF start) {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* object = gGoca.currentObject;
    if (gGoca.areaLevel != 0) {
        object->kind = KIND_POLYGON;
        object->fillStyle = gGoca.attributes.fillCode;
        object->fillColor = gGoca.fillColor;
    } else {
        object->kind = KIND_POLYLINE;
    }
    object->points.push_back(start);
    object->box = PointBox(start);
    return STATUS_OK;
}

// Line, Fillet and BezierCurve: the points of the operand alone. An operand
// without a whole point draws nothing.
FilterStatus BuildPointListObject() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    uint32_t count = PointCount(length);
    if (count == 0) return STATUS_OK;
    if (FilterStatus status = StartPolygonAt(ReadPoint())) return status;
    DrawObject* object = gGoca.currentObject;
    for (uint32_t i = 1; i < count; ++i) AddPoint(object, ReadPoint());
    EndPolygon(object);
    return STATUS_OK;
}

// A marker is a diagonal cross with arms of 5 units, drawn as two lines.
// The arms are computed in 32 bits, so a marker near the edge of the 16-bit
// range keeps its shape.
FilterStatus AddMarkerLine(int32_t x, int32_t y, int32_t dy) {
    if (FilterStatus status = NewObject()) return status;
    DrawObject* line = gGoca.currentObject;
    line->kind = KIND_LINE;
    line->startX = static_cast<float>(x - 5);
    line->startY = static_cast<float>(y + dy);
    line->endX = static_cast<float>(x + 5);
    line->endY = static_cast<float>(y - dy);
    line->box = BoxF{static_cast<float>(x - 5), static_cast<float>(y + 5), static_cast<float>(x + 5),
                     static_cast<float>(y - 5)};
    gGocaVariant->widenDrawingBox(line);
    return STATUS_OK;
}

FilterStatus AddMarker(int16_t x, int16_t y) {
    if (FilterStatus status = AddMarkerLine(x, y, 5)) return status;
    return AddMarkerLine(x, y, -5);
}

// Every marker's lines widen the drawing; the open area takes the last line.
FilterStatus BuildMarkers(bool atCurrentPosition) {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    uint32_t count = PointCount(length);
    DrawObject* before = gGoca.currentObject;
    if (atCurrentPosition) {
        FilterStatus status = AddMarker(static_cast<int16_t>(TruncToInt32(gGoca.positionX)),
                                        static_cast<int16_t>(TruncToInt32(gGoca.positionY)));
        if (status != STATUS_OK) return status;
    }
    for (uint32_t i = 0; i < count; ++i) {
        int16_t x = static_cast<int16_t>(ReadCoordinate());
        int16_t y = static_cast<int16_t>(ReadCoordinate());
        if (FilterStatus status = AddMarker(x, y)) return status;
    }
    if (gGoca.currentObject != before) gGocaVariant->joinOpenArea(gGoca.currentObject);
    return STATUS_OK;
}

FilterStatus BuildBox(bool atCurrentPosition) {
    if (FilterStatus status = OpenLongOrder()) return status;
    if (FilterStatus status = NewObject()) return status;
    DrawObject* box = gGoca.currentObject;
    OrderCursor& cursor = gGoca.cursor;
    uint8_t flags = cursor.Byte();
    cursor.Byte();  // reserved
    box->penStyle = (flags & 0x20) ? gGoca.penStyle : PEN_NONE;
    if (flags & 0x40) {
        box->fillColor = gGoca.fillColor;
        box->fillStyle = gGoca.attributes.fillCode != 0 ? gGoca.attributes.fillCode : FILL_SOLID;
    }
    PointF first = atCurrentPosition ? CurrentPosition() : ReadPoint();
    PointF second = ReadPoint();
    int32_t hAxis = ReadCoordinate();
    int32_t vAxis = ReadCoordinate();
    box->corners = BoxF{first.x, first.y, second.x, second.y};
    if (hAxis == 0 || vAxis == 0) {
        box->kind = KIND_RECTANGLE;
    } else {
        box->kind = KIND_ROUND_RECT;
        box->rounding = static_cast<uint16_t>(hAxis < vAxis ? hAxis : vAxis);
    }
    box->box = PointBox(first);
    WidenBox(box->box, second);
    FinishObjectExtents(box);
    return STATUS_OK;
}

}  // namespace

void AddPoint(DrawObject* object, PointF point) {
    object->points.push_back(point);
    WidenBox(object->box, point);
}

void EndPolygon(DrawObject* object) {
    FinishObjectExtents(object);
    if (!object->points.empty()) SetCurrentPosition(object->points.back().x, object->points.back().y);
}

FilterStatus AddRelativePoints(DrawObject* object, uint32_t steps) {
    for (uint32_t i = 0; i < steps; ++i) {
        PointF last = object->points.back();
        float dx = gGoca.cursor.SignedByte();
        float dy = gGoca.cursor.SignedByte();
        AddPoint(object, PointF{last.x + dx, last.y + dy});
    }
    EndPolygon(object);
    return STATUS_OK;
}

FilterStatus LineAtCP() {
    if (FilterStatus status = BuildPolylineObject(false)) return status;
    gGoca.positionValid = 0;
    return STATUS_OK;
}

FilterStatus FilletAtCP() {
    if (FilterStatus status = BuildPolylineObject(true)) return status;
    gGoca.positionValid = 0;
    return FlattenFilletPoints(gGoca.currentObject);
}

FilterStatus BezierCurveAtCP() {
    if (FilterStatus status = BuildPolylineObject(true)) return status;
    gGoca.positionValid = 0;
    gGoca.currentObject->kind = KIND_OPEN_BEZIER;
    return STATUS_OK;
}

FilterStatus Line() { return BuildPointListObject(); }

FilterStatus Fillet() {
    DrawObject* before = gGoca.currentObject;
    if (FilterStatus status = BuildPointListObject()) return status;
    return gGoca.currentObject == before ? STATUS_OK : FlattenFilletPoints(gGoca.currentObject);
}

FilterStatus BezierCurve() {
    DrawObject* before = gGoca.currentObject;
    if (FilterStatus status = BuildPointListObject()) return status;
    if (gGoca.currentObject != before) gGoca.currentObject->kind = KIND_OPEN_BEZIER;
    return STATUS_OK;
}

FilterStatus RelativeLineAtCP() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (!CanExtendCurrentPolygon()) {
        gGoca.positionValid = 0;
        if (FilterStatus status = StartPolygonAtPosition()) return status;
    }
    return AddRelativePoints(gGoca.currentObject, length / 2);
}

// A start point and signed byte steps; an operand without a whole start
// point is a broken order.
FilterStatus RelativeLAtGivenPos() {
    gGoca.positionValid = 0;
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    uint32_t startBytes = 2u * gGoca.coordinateSize;
    if (length < startBytes) return STATUS_BAD_FORMAT;
    if (FilterStatus status = StartPolygonAt(ReadPoint())) return status;
    return AddRelativePoints(gGoca.currentObject, (length - startBytes) / 2);
}

FilterStatus MarkedAtCP() { return BuildMarkers(true); }
FilterStatus Marker() { return BuildMarkers(false); }
FilterStatus BoxAtCP() { return BuildBox(true); }
FilterStatus Box() { return BuildBox(false); }

}  // namespace kvr::goca
