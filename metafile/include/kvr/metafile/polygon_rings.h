// The rings of one PolyPolygon for formats whose polygons have no holes: one
// outline that visits every ring, the rings joined by zero-width seams, so
// that a ring inside another stays a hole when the outline is filled.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kvr/metafile/gdi_records.h"  // the fill modes
#include "kvr/metafile/record_fields.h"

namespace kvr {

// The rings of a point list cut by counts (a count of 0 is no ring); counts
// that do not cover the points exactly give the whole list as one ring.
std::vector<std::span<const Point16>> SplitRings(std::span<const Point16> points, std::span<const uint16_t> counts);

// One closed outline of the rings: the first ring, then each other ring
// from the first ring's first point and back to it along the same straight
// seam. A seam is walked once each way, so it adds nothing to the inside
// under either fill rule. The rings are turned so that an even-odd and a
// non-zero reader both fill what the source's fill mode fills: under
// ALTERNATE a ring nested inside an odd number of others runs against the
// outermost rings (and the others with them), under WINDING every ring keeps
// its direction. Nesting is found by point-in-ring tests, whose work is
// bounded: past kNestingWorkLimit point-edge tests the rings keep their
// direction.
std::vector<Point16> JoinRingsWithSeams(std::span<const std::span<const Point16>> rings, uint16_t fillMode);

constexpr uint64_t kNestingWorkLimit = 16'000'000;

}  // namespace kvr
