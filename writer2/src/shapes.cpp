// The geometric kinds of the second-version writer.
#include "kvr/writer2/shapes.h"

#include <utility>
#include <vector>

#include "kvr/drawmodel/records.h"
#include "kvr/metafile/numeric.h"
#include "kvr/shapes2/shape_conversion.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/writer.h"

namespace kvr::writer2 {

using namespace shapes2;

namespace {

// Shapes that the metafile's axis-aligned records cannot draw, and every
// shape of a closed path, are written as points.
bool Converted(const ShapeObject& object) { return HasOffAxisRotation(object) || InClosedPath(); }

// The four rectangle parameters: bottom, right, top, left.
void BoxParameters(MetaRecord& record, const Box16& box) {
    record.Short(box.y1).Short(box.x1).Short(box.y0).Short(box.x0);
}

// An Arc, Pie or Chord record: end point, start point, then the ellipse box.
FilterStatus WriteArcRecord(ShapeObject& object, uint16_t function, bool exchange) {
    if (FilterStatus status = SelectPenAndBrush(object)) return status;
    TransformArcObject(object);
    Point16 start{object.startX, object.startY}, end{object.endX, object.endY};
    if (exchange) std::swap(start, end);
    MetaRecord record(function, LookupRecordSize(function));
    record.Short(end.y).Short(end.x).Short(start.y).Short(start.x);
    BoxParameters(record, object.arcRect);
    return record.Write();
}

// The points go to the closed path being collected, or out as a Polyline or
// Polygon; they are released either way.
FilterStatus WritePoints(ShapeObject& object, bool closed) {
    TransformPointList(object.points, object);
    FilterStatus status = STATUS_OK;
    if (InClosedPath()) {
        status = AppendPathPoints(std::move(object.points));
    } else {
        status = closed ? SelectPenAndBrush(object) : SelectObjectPen(object);
        if (status == STATUS_OK) {
            status = closed ? EmitPolygonPoints(object.points.data(), object.points.size())
                            : EmitPolylinePoints(object.points.data(), object.points.size());
        }
    }
    std::vector<Point16>().swap(object.points);
    return status;
}

// The closed ring of the corners; the object becomes a Polygon (closed).
void RectangleToPolygon(ShapeObject& object) {
    const Box16 c = object.corners;
    object.points = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}, {c.x0, c.y0}};
    object.kind = KIND_POLYGON;
}

FilterStatus WriteBoxRecord(ShapeObject& object, uint16_t function) {
    if (FilterStatus status = SelectPenAndBrush(object)) return status;
    MetaRecord record(function, LookupRecordSize(function));
    if (function == META_ROUND_RECT) record.Word(object.rounding).Word(object.rounding);
    TransformBox(object.corners, object);
    BoxParameters(record, object.corners);
    return record.Write();
}

}  // namespace

FilterStatus WriteLine(ShapeObject& object, const WalkVariant&) {
    if (FilterStatus status = SelectObjectPen(object)) return status;
    TransformLinePoints(object);
    if (FilterStatus status = EmitMoveTo(object.startX, object.startY)) return status;
    if (FilterStatus status = EmitLineTo(object.endX, object.endY)) return status;
    // Drawn and collected: the line also joins the closed path's outline.
    if (InClosedPath()) return AppendPathPoints({{object.startX, object.startY}, {object.endX, object.endY}});
    return STATUS_OK;
}

FilterStatus WriteArc(ShapeObject& object, const WalkVariant& walk) {
    const bool clockwise = object.kind == KIND_CLOCKWISE_ARC;
    if (!Converted(object)) return WriteArcRecord(object, META_ARC, clockwise);
    // With y up the picture is turned over: the walk runs the other way.
    const bool walkClockwise = clockwise != gYUp;
    object.kind = walkClockwise ? KIND_CLOCKWISE_ARC : KIND_ARC;
    FilterStatus status = walkClockwise ? ArcToPolyline(object) : ArcToPolygon(object);
    if (status != STATUS_OK) return status;
    return WritePolyline(object, walk);
}

FilterStatus WritePie(ShapeObject& object, const WalkVariant& walk) {
    const bool pie = object.kind == KIND_PIE;
    if (!Converted(object)) return WriteArcRecord(object, pie ? META_PIE : META_CHORD, false);
    const Box16 rect = object.arcRect;
    if (FilterStatus status = ArcToPolygon(object)) return status;
    if (pie && !object.points.empty()) {
        const Point16 first = object.points.front();
        object.points.push_back({static_cast<int16_t>((int32_t{rect.x0} + rect.x1) / 2),
                                 static_cast<int16_t>((int32_t{rect.y0} + rect.y1) / 2)});
        object.points.push_back(first);
    }
    object.kind = KIND_POLYGON;
    return WritePolygon(object, walk);
}

FilterStatus WriteChord(ShapeObject& object, const WalkVariant& walk) { return WritePie(object, walk); }

FilterStatus WriteRectangle(ShapeObject& object, const WalkVariant& walk) {
    if (!Converted(object)) return WriteBoxRecord(object, META_RECTANGLE);
    RectangleToPolygon(object);
    return WritePolygon(object, walk);
}

FilterStatus WriteRoundRect(ShapeObject& object, const WalkVariant& walk) {
    if (!Converted(object)) return WriteBoxRecord(object, META_ROUND_RECT);
    // As points the corners become square.
    RectangleToPolygon(object);
    return WritePolygon(object, walk);
}

FilterStatus WriteEllipse(ShapeObject& object, const WalkVariant& walk) {
    // Any rotation of its own, even a quarter turn, makes the ellipse points.
    if (!InClosedPath() && object.rotation == 0) return WriteBoxRecord(object, META_ELLIPSE);
    if (FilterStatus status = ConvertEllipseToPolygon(object)) return status;
    return WritePolygon(object, walk);
}

FilterStatus WritePolyline(ShapeObject& object, const WalkVariant&) {
    if (object.points.empty()) {
        object.box = kEmptyBox;
        return STATUS_OK;
    }
    return WritePoints(object, false);
}

FilterStatus WritePolygon(ShapeObject& object, const WalkVariant&) {
    if (object.points.empty()) object.box = kEmptyBox;  // the empty Polygon record is still written
    return WritePoints(object, true);
}

FilterStatus WriteSetROP2(ShapeObject& object, const WalkVariant&) { return EmitSetROP2(object.penStyle); }

}  // namespace kvr::writer2
