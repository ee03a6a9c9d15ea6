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

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/quadrant_walk.h"
#include "kvr/export_geometry/export_transform.h"
#include "kvr/exportmodel/export_model.h"
#include "kvrfilter.h"

namespace kvr {

// The ellipse inscribed in a box counted inclusively, in integers: half axes
// (|x1 - x0| + 1) / 2 and (|y1 - y0| + 1) / 2, centre (x0 + x1 + 1) / 2 and
// (y0 + y1 + 1) / 2 in 32 bits, samples ry / 10 apart in y (at least 2).
struct IntegerEllipse {
    float ry = 0.0f;  // the vertical half axis in single precision, (|y1 - y0| + 1) * 0.5
    int32_t rxi = 0;
    int32_t ryi = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t step = 2;

    explicit IntegerEllipse(const Box16& box);
    // The half-chord at height y (EllipseOrdinate).
    int32_t Ordinate(int32_t y) const;
};

// The quadrant walk (kvr/drawmodel/quadrant_walk.h) of 16-bit points on the
// ellipse of box from start to end: its status, points written on success.
FilterStatus WalkIntegerEllipse(const Box16& box, const quadrant_walk::Sweep& sweep, Point16 start, Point16 end,
                                std::vector<Point16>& points);
// The closed ring of the whole ellipse of box whose bottom point is sample
// trunc((2 * halfHeight + step - 1) / step): the status of quadrant_walk::Ring.
FilterStatus IntegerEllipseRing(const Box16& box, double halfHeight, std::vector<Point16>& points);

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
