// Shape conversion of the integer shape model.
#include "kvr/shapes2/shape_conversion.h"

#include <utility>
#include <vector>

#include "kvr/drawmodel/curves.h"
#include "kvr/export_geometry/arc_approximation.h"
#include "kvr/export_geometry/curve_flattening.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::shapes2 {

FilterStatus ConvertEllipseToPolygon(ShapeObject& object) {
    std::vector<Point16> points;
    // The ring's bottom point is sample (2 ry + step - 1) / step with the
    // integer half axis ry.
    gCurveStatus = IntegerEllipseRing(object.corners, IntegerEllipse(object.corners).ryi, points);
    if (gCurveStatus != STATUS_OK) return gCurveStatus;
    object.kind = KIND_POLYGON;
    object.points = std::move(points);
    return gCurveStatus;
}

namespace {

FilterStatus WalkArc(ShapeObject& object, const quadrant_walk::Sweep& sweep) {
    const Point16 start{object.startX, object.startY};
    const Point16 end{object.endX, object.endY};
    // A start or an end at the centre lies in no quadrant: the shared walk
    // takes its radial along the positive x axis, so a valid arc never fails
    // for it.
    std::vector<Point16> points;
    gCurveStatus = WalkIntegerEllipse(object.arcRect, sweep, start, end, points);
    // The walk fails only by running out of its allotted points.
    if (gCurveStatus != STATUS_OK) return gCurveStatus = STATUS_ARC_OVERRUN;
    object.kind = KIND_POLYLINE;
    object.points = std::move(points);
    return gCurveStatus;
}

FilterStatus WriteByClosure(ShapeObject& object, const WalkVariant& walk, bool closed) {
    const ShapeWriter writer = closed ? walk.polygonWriter : walk.polylineWriter;
    return writer ? writer(object, walk) : STATUS_BAD_FORMAT;
}

}  // namespace

FilterStatus ArcToPolygon(ShapeObject& object) { return WalkArc(object, quadrant_walk::kCounterClockwise); }

FilterStatus ArcToPolyline(ShapeObject& object) { return WalkArc(object, quadrant_walk::kClockwise); }

FilterStatus FlattenParabola(ShapeObject& object) {
    std::vector<Point16> points(std::begin(object.controlPoints), std::end(object.controlPoints));
    if (FlattenParabolaPoints(points) != STATUS_OK) return gCurveStatus;
    object.points = std::move(points);
    return gCurveStatus;
}

FilterStatus FlattenBezier(ShapeObject& object) { return FlattenBezierPoints(object.points); }

FilterStatus WriteBezier(ShapeObject& object, const WalkVariant& walk) {
    if (FilterStatus status = FlattenBezier(object)) return status;
    return WriteByClosure(object, walk, object.kind == KIND_CLOSED_BEZIER);
}

FilterStatus WriteSpline(ShapeObject& object, const WalkVariant& walk) {
    return WriteByClosure(object, walk, object.kind == KIND_CLOSED_SPLINE);
}

FilterStatus WriteParabola(ShapeObject& object, const WalkVariant& walk) {
    if (FilterStatus status = FlattenParabola(object)) return status;
    return WriteByClosure(object, walk, object.kind == KIND_CLOSED_PARABOLA);
}

}  // namespace kvr::shapes2
