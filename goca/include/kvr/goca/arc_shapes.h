// The arcs of the arc orders from decoded operands, for the order handlers
// of a filter that decodes the operands in a way of its own (PIF) and
// shapes the arcs as the OS/2 metafile import does.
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

// A partial arc from decoded operands: the line from p0 to the arc's point
// at the start angle, then the arc swept from there, its direction from the
// arc parameters; the current position is left at the end of the sweep.
// Both objects are made and finished.
FilterStatus BuildPartialArc(PointF p0, PointF centre, PartialArcRules rules, double multiplier, double start,
                             double sweep);

}  // namespace kvr::goca
