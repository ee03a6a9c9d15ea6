// Arc and ellipse approximation for the export model's writers.
//
// ARC nodes (from the metafile's Arc, Chord, Pie and Ellipse records) have
// no counterpart in the formats the export filters write: a writer turns the
// node's ArcData into a point list. The ellipse is sampled by fixed steps in
// y, x following from the ellipse equation (EllipseOrdinate of the import
// writer's arc code); an arc walks quadrant by quadrant from its start ray to
// its end ray, in the mirrored direction when the writer's frame has
// orientation 1.
#pragma once

#include "kvr/export_geometry/export_transform.h"
#include "kvr/exportmodel/export_model.h"
#include "kvrfilter.h"

namespace kvr {

// Closure bit 0x10: the arc is walked in the mirrored direction.
constexpr uint16_t ARC_MIRRORED = 0x10;
constexpr uint16_t ARC_CLOSURE_MASK = 0x0F;

// Sets the mirror flag in arc for a frame of orientation 1; a start equal to
// the end gives the full ellipse (any closure); otherwise a closure above 2
// gives 350 and a sweep fills out. 0, 64, 350 or 420; out is overwritten
// only on success.
FilterStatus ArcNodeToPolyPoints(ArcData& arc, PolyPointsData& out, const ExportTransform& transform);

// The ring from the top centre down the side of larger x and back up;
// box := the ellipse box, flags 0. 0 or 64.
FilterStatus EllipseNodeToPolyPoints(const ArcData& arc, PolyPointsData& out);

// The stretch from the start to the end point: counter-clockwise as seen with
// y growing downward (normal), or clockwise (mirrored). Closed (flag 0x100)
// for chords and pies; a pie ends at the centre. A start or an end at the
// centre is taken on the positive x axis (the walk still ends within one
// turn); an end point behind the start in the start's quadrant is reached
// after the whole turn.
FilterStatus ArcSweepToPolyPoints(const ArcData& arc, PolyPointsData& out);
FilterStatus ArcSweepFlippedToPolyPoints(const ArcData& arc, PolyPointsData& out);

}  // namespace kvr
