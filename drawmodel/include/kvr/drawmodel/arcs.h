// Arc and ellipse approximation.
//
// An ellipse or arc that cannot be written as its own record becomes a point
// list: the ellipse is sampled by fixed steps in y and x comes from the
// ellipse equation. The second-version shape conversion repeats these walks
// on integer coordinates and shares EllipseOrdinate.
#pragma once

#include <cstdint>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr {

// The signed distance from the centre line of an ellipse with half axis a
// across and b along t, centred at m: w = (1 - d^2/b^2) * a^2 with d = t - m;
// the truncated root of w, negated for w < 0; 0 for w = 0 and for b = 0.
// Arguments and result are 32-bit so that no difference wraps; 16-bit callers
// pass their values unchanged and get the 16-bit version's result wherever
// that does not wrap.
int32_t EllipseOrdinate(int32_t t, int32_t a, int32_t b, int32_t m);

// Kind 3 -> kind 1: a closed ring from the top centre down the side of larger
// x and back up: 0 (64 on allocation failure).
FilterStatus ConvertEllipseToPolygon(DrawObject* object);

// Arc-shaped kinds (0, 14, 9, 13) -> kind 8: the points of the arc from the
// start point to the end point, walked counter-clockwise with y growing
// downward (ArcToPolygon) or clockwise (ArcToPolyline). An end point in the
// start's quadrant behind the start along the walk is reached after the whole
// turn. A start or end point at the centre is taken on the positive x axis
// (the walk ends after at most one turn); 420 when a walk would exceed its
// allotted points or ARC_POINT_LIMIT.
FilterStatus ArcToPolygon(DrawObject* object);
FilterStatus ArcToPolyline(DrawObject* object);

// No arc walk allots more points than this (start or end points far off
// their ellipse): 420.
constexpr uint32_t ARC_POINT_LIMIT = 1u << 22;

}  // namespace kvr
