// Shape writers per kind.
#include "kvr/drawmodel/shapes.h"
#include "kvr/drawmodel/writer_state.h"

#include <utility>

#include "kvr/drawmodel/arcs.h"
#include "kvr/drawmodel/curves.h"
#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/records.h"
#include "kvr/metafile/numeric.h"

namespace kvr {

namespace {

// The exact-record rule: its own record when axis-aligned and outside a path.
bool WritesOwnRecord(const DrawObject* object) { return IsAxisAligned(object) && !InsidePath(); }

// Used by the filled shapes; a failed pen selection leaves the brush untouched.
FilterStatus SelectPenAndBrush(DrawObject* object) {
    FilterStatus status = SelectObjectPen(object);
    return status != STATUS_OK ? status : SelectObjectBrush(object->fillColor, object->fillStyle, object);
}

// Point blocks are released once written.
void ReleasePoints(DrawObject* object) { PointList().swap(object->points); }

// Hands the object's point block to a path routine, which takes it over.
template <typename PathRoutine>
FilterStatus HandToPath(DrawObject* object, PathRoutine routine) {
    // The routine may return without taking the block, as AppendPathPoints does when there is no
    // level, so the points are released afterwards in either case.
    FilterStatus status = routine(std::move(object->points));
    ReleasePoints(object);
    return status;
}

// The four rectangle parameters: bottom, right, top, left.
void RectangleParameters(MetaRecord& record, const BoxF& box) {
    record.Coord(box.y2).Coord(box.x2).Coord(box.y1).Coord(box.x1);
}

// An arc-shaped record: the eight parameters after TransformArcObject.
FilterStatus WriteArcRecord(DrawObject* object, uint16_t function, bool startFirst) {
    FilterStatus status = SelectPenAndBrush(object);
    if (status != STATUS_OK) return status;
    MetaRecord record(function, LookupRecordSize(function));
    // The transform changes the object in place, so the end points and arcRect must be read after
    // it.
    TransformArcObject(object, 0);
    // The record's arc runs in one fixed direction from its start to its end. Exchanging the two
    // ends draws the same stretch for an arc that runs the other way.
    if (startFirst) {
        record.Coord(object->startY).Coord(object->startX).Coord(object->endY).Coord(object->endX);
    } else {
        record.Coord(object->endY).Coord(object->endX).Coord(object->startY).Coord(object->startX);
    }
    RectangleParameters(record, object->arcRect);
    return record.Write();
}

}  // namespace

// Reports success without writing, so the object is passed over and the caller goes on.
FilterStatus IgnoreObject(DrawObject* /*object*/) { return STATUS_OK; }

FilterStatus WriteClip(DrawObject* object) {
    MetaRecord record(META_ESCAPE, LookupRecordSize(META_ESCAPE));
    // The 8 is the byte count of the four 16-bit coordinates that follow. With three header words,
    // these two and the four coordinates, the record fills the table's 9 words.
    record.Word(15).Word(8);
    record.Coord(object->box.x1).Coord(object->box.y1).Coord(object->box.x2).Coord(object->box.y2);
    return record.Write();
}

FilterStatus WriteLine(DrawObject* object) {
    if (InsidePath()) {
        // The end points go in untransformed, because WritePolyline transforms its points itself;
        // doing it here as well would apply it twice.
        object->points = {{object->startX, object->startY}, {object->endX, object->endY}};
        return WritePolyline(object);
    }
    FilterStatus status = SelectObjectPen(object);
    if (status != STATUS_OK) return status;
    TransformLinePoints(object, 0);
    status = EmitMoveTo(MetaCoord(object->startX), MetaCoord(object->startY));
    return status != STATUS_OK ? status : EmitLineTo(MetaCoord(object->endX), MetaCoord(object->endY));
}

FilterStatus WriteArc(DrawObject* object) {
    const BoxF& box = object->box;
    // Only a box that is a single point is dropped; one that is flat in one direction still goes
    // on.
    if (box.x1 == box.x2 && box.y1 == box.y2) return STATUS_OK;
    if (WritesOwnRecord(object)) return WriteArcRecord(object, META_ARC, object->kind == KIND_CLOCKWISE_ARC);
    // When the two orientations differ the arc's direction is reversed. This has to happen before
    // the kind picks the flattening routine below.
    if (gWriter.targetOrientation != gWriter.pageOrientation) {
        object->kind = object->kind == KIND_ARC ? KIND_CLOCKWISE_ARC : KIND_ARC;
    }
    FilterStatus status = object->kind == KIND_ARC ? ArcToPolygon(object) : ArcToPolyline(object);
    if (status != STATUS_OK) return status;
    // Both routines lead to an open curve here, including ArcToPolygon, so the arc is written
    // without a brush.
    object->kind = KIND_POLYLINE;
    return WritePolyline(object);
}

FilterStatus WritePie(DrawObject* object) {
    const bool pie = object->kind == KIND_PIE;
    if (WritesOwnRecord(object)) return WriteArcRecord(object, pie ? META_PIE : META_CHORD, false);
    // The copy keeps the rectangle as it was before flattening, for the centre computed below.
    const BoxF rect = object->arcRect;
    FilterStatus status = ArcToPolygon(object);
    if (status != STATUS_OK) return status;
    // A pie runs from the arc to the centre and back to its first point; a chord needs no extra
    // points. A rectangle from (0, 0) to (100, 50) gives the centre (50, 25).
    if (pie && !object->points.empty()) {
        const PointF first = object->points.front();
        object->points.push_back({static_cast<float>((static_cast<double>(rect.x1) + rect.x2) * 0.5),
                                  static_cast<float>((static_cast<double>(rect.y1) + rect.y2) * 0.5)});
        object->points.push_back(first);
    }
    object->kind = KIND_POLYGON;
    return WritePolygon(object);
}

// WritePie tells the two apart by the object's kind, so the kind must still be set when this is
// called.
FilterStatus WriteChord(DrawObject* object) { return WritePie(object); }

// Works on untransformed corners, since WritePolygon applies the transform and so turns each
// corner. The fifth point repeats the first to close the outline.
void RectangleToPolygon(DrawObject* object) {
    const float x1 = static_cast<float>(TruncToInt32(object->corners.x1));
    const float y1 = static_cast<float>(TruncToInt32(object->corners.y1));
    const float x2 = static_cast<float>(TruncToInt32(object->corners.x2));
    const float y2 = static_cast<float>(TruncToInt32(object->corners.y2));
    object->points = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    object->kind = KIND_POLYGON;
}

FilterStatus WriteRectangle(DrawObject* object) {
    if (!WritesOwnRecord(object)) {
        RectangleToPolygon(object);
        return WritePolygon(object);
    }
    FilterStatus status = SelectPenAndBrush(object);
    if (status != STATUS_OK) return status;
    // Any kind other than KIND_RECTANGLE counts as rounded, which is how WriteRoundRect can share
    // this code.
    const bool round = object->kind != KIND_RECTANGLE;
    const uint16_t function = round ? META_ROUND_RECT : META_RECTANGLE;
    MetaRecord record(function, LookupRecordSize(function));
    if (round) {
        // The record wants the full width and height of the corner ellipse, so a rounding of 10 is
        // written as 20. These two words make up the difference between RoundRect's 9 words and
        // Rectangle's 7.
        object->rounding = static_cast<uint16_t>(object->rounding * 2);
        record.Word(object->rounding).Word(object->rounding);
    }
    TransformBox(object->corners, object, 0);
    RectangleParameters(record, object->corners);
    return record.Write();
}

FilterStatus WriteRoundRect(DrawObject* object) { return WriteRectangle(object); }

FilterStatus WriteEllipse(DrawObject* object) {
    // A rotated ellipse, or one inside a path, cannot be given by a bounding box alone and is
    // turned into points.
    if (!WritesOwnRecord(object)) {
        FilterStatus status = ConvertEllipseToPolygon(object);
        return status != STATUS_OK ? status : WritePolygon(object);
    }
    FilterStatus status = SelectPenAndBrush(object);
    if (status != STATUS_OK) return status;
    MetaRecord record(META_ELLIPSE, LookupRecordSize(META_ELLIPSE));
    TransformBox(object->corners, object, 0);
    RectangleParameters(record, object->corners);
    return record.Write();
}

FilterStatus WriteParabola(DrawObject* object) {
    // Read before flattening, so the choice below does not depend on the kind the object has
    // afterwards.
    const uint8_t kind = object->kind;
    FilterStatus status = FlattenParabola(object);
    if (status != STATUS_OK) return status;
    return kind == KIND_CLOSED_PARABOLA ? WritePolygon(object) : WritePolyline(object);
}

// No flattening takes place here: the object's points are written as they stand.
FilterStatus WriteSpline(DrawObject* object) {
    return object->kind == KIND_CLOSED_SPLINE ? WritePolygon(object) : WritePolyline(object);
}

FilterStatus WriteBezier(DrawObject* object) {
    FilterStatus status = FlattenBezier(object);
    if (status != STATUS_OK) return status;
    return object->kind == KIND_CLOSED_BEZIER ? WritePolygon(object) : WritePolyline(object);
}

FilterStatus WritePolyline(DrawObject* object) {
    if (object->points.empty()) return STATUS_OK;
    // The points are transformed in place, so callers must hand them over untransformed, and once.
    TransformPointList(object->points.data(), object->points.size(), object, 0);
    if (InsidePath()) return HandToPath(object, AppendPathPoints);
    FilterStatus status = SelectObjectPen(object);
    if (status == STATUS_OK) status = EmitPolyline(object->points.data(), object->points.size());
    // The points are given up only after a successful write; on failure they stay with the object.
    if (status == STATUS_OK) ReleasePoints(object);
    return status;
}

FilterStatus WritePolygon(DrawObject* object) {
    if (object->points.empty()) return STATUS_OK;
    TransformPointList(object->points.data(), object->points.size(), object, 0);
    // In an open path a polygon is written at once as a polyline, while in a closed path it waits
    // as a ring for the path's end. A clip path is neither, so the polygon is then written as
    // usual.
    if (InsideOpenPath()) return HandToPath(object, FlushOpenPath);
    if (InsideClosedPath()) return HandToPath(object, AppendPathRing);
    FilterStatus status = SelectPenAndBrush(object);
    if (status == STATUS_OK) status = EmitPolygon(object->points.data(), object->points.size());
    if (status == STATUS_OK) ReleasePoints(object);
    return status;
}

// For this kind of object penStyle carries the drawing mode, not a pen.
FilterStatus WriteSetROP2(DrawObject* object) { return EmitSetROP2(object->penStyle); }

FilterStatus WritePaintRgn(DrawObject* object) {
    FilterStatus status = SelectPenAndBrush(object);
    if (status != STATUS_OK) return status;
    const std::vector<uint16_t>& words = object->regionWords;
    const size_t count = words.size();
    if (count == 0) return STATUS_OK;
    int16_t y = static_cast<int16_t>(words[0]);
    // The first word is y, and pairs follow: either the two x ends of a line or 0x7FFF and a new
    // y. The words 10, 5, 20, 0x7FFF, 11, 6, 18 draw from 5 to 20 at y 10, then from 6 to 18 at y
    // 11. The bound i + 1 < count leaves out an unpaired last word.
    for (size_t i = 1; i + 1 < count; i += 2) {
        if (words[i] == 0x7FFF) {
            y = static_cast<int16_t>(words[i + 1]);
            continue;
        }
        status = EmitMoveTo(static_cast<int16_t>(words[i]), y);
        if (status == STATUS_OK) status = EmitLineTo(static_cast<int16_t>(words[i + 1]), y);
        if (status != STATUS_OK) return status;
    }
    return STATUS_OK;
}

}  // namespace kvr
