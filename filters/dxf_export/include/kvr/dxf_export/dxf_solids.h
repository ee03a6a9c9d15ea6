// The SOLID entities that cover a filled figure: quadrilaterals (and
// triangles, whose fourth corner repeats the third) that together fill
// exactly the figure's inside.
//
// A convex figure is split from its top down, as it always was, so that its
// SOLIDs keep their corners. Any other figure is cut by a sweep from top to
// bottom into trapezoids between the edges that bound its inside: a concave
// outline is covered without wedges outside it, in O(n log n) for n points.
// The split costs O(n) per SOLID, so only outlines of a bounded size take it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvr/exportmodel/export_model.h"

namespace kvr {

// A corner in the figure's coordinates; a trapezoid's corners may lie
// between the figure's points.
struct SolidPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const SolidPoint&) const = default;
};

// Corners in the order of the groups 10, 11, 12 and 13; DXF draws a SOLID
// through the first, second, fourth and third.
struct SolidQuad {
    SolidPoint corners[4];
    bool operator==(const SolidQuad&) const = default;
};

// What is inside a figure. OUTLINE: one outline, inside by its direction.
// The others: rings joined by seams (POLY_SEAMED), whose seams are left out
// and whose inside the rule gives from the winding number.
enum class FillRule : uint8_t { OUTLINE, EVEN_ODD, NON_ZERO };

// The SOLIDs of a figure, in the order they are written.
std::vector<SolidQuad> CoverWithSolids(const std::vector<Point16>& points, FillRule rule = FillRule::OUTLINE);

// The top-down split scans what is left of a figure for each SOLID: it takes
// convex outlines up to this many points (a strictly convex outline in 16-bit
// coordinates has fewer corners), longer ones go to the sweep.
constexpr size_t kTopDownSplitLimit = 4096;

// Whether the outline turns one way only, once round (repeated and collinear
// points aside): the figures the top-down split covers exactly.
bool IsConvexOutline(const std::vector<Point16>& points);

// The top-down split: corners top, next, previous and fourth of each piece,
// as indexes into the figure's points. The top of each piece is its first
// point with the greatest y; its fourth corner the highest point between its
// neighbours' x range. The rest of the figure is split in two pieces that are
// covered in turn, the first wholly before the second; the split runs over
// index lists with an explicit stack, so a large figure costs linear memory
// and no deep recursion.
struct SolidCorners {
    size_t top, next, prev, fourth;
};
std::vector<SolidCorners> SplitIntoSolids(const std::vector<Point16>& points);

// The sweep: trapezoids between each edge that has the inside on its right
// and the next edge to its right, from the top down. Nothing for an outline
// without area.
std::vector<SolidQuad> SweepIntoSolids(const std::vector<Point16>& points, FillRule rule = FillRule::OUTLINE);

}  // namespace kvr
