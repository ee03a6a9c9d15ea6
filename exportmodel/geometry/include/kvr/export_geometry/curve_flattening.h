// Curve flattening of the export model's point lists.
//
// A PolyPointsData record can hold the control points of a curve instead of
// a plain point list: bits 0-3 of its flags give the curve mode. A writer
// hands its working copy to FlattenPolyPoints before writing it, which puts
// points on the curve in place of the control points and clears the mode.
// The numeric work is the import writer's curve code in its 16-bit point
// form (kvr/drawmodel/curves.h); gCurveStatus is the status it shares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvr/export_geometry/import_curves.h"
#include "kvr/exportmodel/export_model.h"
#include "kvrfilter.h"

namespace kvr {

enum CurveMode : uint16_t {
    CURVE_STRAIGHT = 0,
    CURVE_BEZIER = 1,    // P0, then (control, control, end) per segment
    CURVE_SPLINE = 2,    // through every point
    CURVE_PARABOLA = 3,  // through the first three points
};

// Flattens by the mode, then clears flags bits 0-7 (0x100, closed, stays),
// whatever the status. Modes 4 to 15 leave the points as they are. 0 or 64.
// Lists too short for their mode keep their points; a Bezier list's points
// after its last whole segment stay as straight segments.
FilterStatus FlattenPolyPoints(PolyPointsData& list);
FilterStatus FlattenPolyPointsBezier(PolyPointsData& list);
FilterStatus FlattenPolyPointsSpline(PolyPointsData& list);
FilterStatus FlattenPolyPointsParabola(PolyPointsData& list);

// The same on a bare point list, in place, for the integer shape model:
// Bézier control points (P0, then control, control, end per segment) become
// curve points, leftover points kept as straight segments; three parabola
// control points become the parabola's points (the three themselves when
// they make none). Shorter lists are kept. 0 or 64.
FilterStatus FlattenBezierPoints(std::vector<Point16>& points);
FilterStatus FlattenParabolaPoints(std::vector<Point16>& points);

// The spline through n >= 1 points with `steps` points per segment, written
// to out ((n - 1) * steps + 1 entries); returns the count written. A vertical
// segment gives its two end points only.
size_t SplineSegmentPoints(const Point16* points, Point16* out, size_t n, uint16_t steps);

}  // namespace kvr
