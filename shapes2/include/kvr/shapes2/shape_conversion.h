// Shape conversion of the integer shape model: ellipses, arcs, parabolas and
// Béziers become point lists in place, for the writers that cannot draw a
// shape as its own figure (a rotated ellipse or arc, a shape inside a path)
// and for the curve kinds, which no target format of these writers has.
//
// The walks are the export writers' integer ellipse walks (IntegerEllipse,
// kvr/export_geometry/arc_approximation.h, on the shared quadrant walk) and
// the curves their point-list flattening; gCurveStatus is the curve code's
// shared status. On a failure the object is left as it was.
#pragma once

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

// Ellipse (3): the closed ring of the ellipse in `corners`, from the top
// centre down the side of larger x and back up; the object becomes a
// Polygon (closed), kind 1. 0.
FilterStatus ConvertEllipseToPolygon(ShapeObject& object);

// Arc kinds (0, 14, 9, 13): the points of the arc on `arcRect` from the
// start to the end point, walked counter-clockwise as seen with y growing
// downward (ArcToPolygon) or clockwise (ArcToPolyline); the object becomes a
// Polygon (open), kind 8 (callers set the kind they need afterwards). An end
// point in the start's quadrant behind the start is reached after the whole
// turn; a start or an end at the centre is taken on the positive x axis.
// 850 when a walk would pass its allotted points.
FilterStatus ArcToPolygon(ShapeObject& object);
FilterStatus ArcToPolyline(ShapeObject& object);

// Parabolas (15, 18): the three control points become `points` (5 to 21
// points, or the three themselves when they make no parabola); the kind
// stays. 0.
FilterStatus FlattenParabola(ShapeObject& object);
// Béziers (23, 24): the control points in `points` (P0, then control,
// control, end per segment) become curve points; points after the last whole
// segment stay as straight segments. The kind stays. 0.
FilterStatus FlattenBezier(ShapeObject& object);

// The shared writers of the curve kinds, for the using filters' kind tables:
// the open kinds (18, 19, 23) go to the walk's polyline writer, the closed
// ones (15, 16, 24) to its polygon writer, whose status is the result; a
// spline is written as its control polygon. 350 when the walk has no such
// writer.
FilterStatus WriteBezier(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteSpline(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteParabola(ShapeObject& object, const WalkVariant& walk);

}  // namespace kvr::shapes2
