// The arc geometry of the arc orders, for the order handlers of a filter
// that decodes the arc operands in a way of its own (PIF) and shapes the
// arcs as the OS/2 metafile import does.
#pragma once

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr::goca {

// The full arc of the multiplier about the current position: an Ellipse,
// or a point-sized Line when the arc parameters are singular. The object is
// made, shaped and finished.
FilterStatus BuildFullArc(double multiplier);

// Partial arcs reduce the arc parameters by the rules of their order.
enum class PartialArcRules { AtCurrentPosition, AtGivenPoint };

// Shapes the arc object of a partial arc about centre: its rotation, the
// ellipse's rectangle, its box, start (the point at start + sweep) and end
// (the point at start); the angles are radians.
void ShapePartialArc(DrawObject* arc, PointF centre, PartialArcRules rules, double multiplier, double start,
                     double sweep);

}  // namespace kvr::goca
