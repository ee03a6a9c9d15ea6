// Composite and path levels and the path collection.
//
// While an Open_path or Closed_path is open, the shape writers do not write
// its members: they hand their transformed points here, and the path is
// written as one Polyline per path level (open) or one Polygon or PolyPolygon
// (closed) when its level ends.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr {

constexpr uint8_t NO_OPEN_PATH = 0xFF;

// Resets the path state for a new write (gWriter.pathDepth -1, gWriter.openPathKind 0xFF,
// empty collections).
void ResetPathState();

// Whether the outermost open path is an Open_path or a Closed_path.
bool InsideOpenPath();
bool InsideClosedPath();
inline bool InsidePath() { return InsideOpenPath() || InsideClosedPath(); }

// Adds a point block to the top level's collection (takes it over): 0.
FilterStatus AppendPathPoints(PointList&& block);
// Adds a point block as one closed ring of the closed-path collection: 0.
FilterStatus AppendPathRing(PointList&& block);

// Writes a collected point list as one Polyline and frees it.
FilterStatus FlushOpenPath(PointList&& block);
// Writes the collected rings as one Polygon, or as SetPolyFillMode(1) and a
// PolyPolygon, and frees them.
FilterStatus FlushClosedPath(DrawObject* path);

// Kind 2 "Composite": pushes a group level.
FilterStatus BeginComposite(DrawObject* object);
// Kinds 17, 20, 27, 28: pushes a path level; an outermost path sets
// gWriter.openPathKind, empties the collection and selects its pen and brush.
FilterStatus BeginPathObject(DrawObject* object);
// Ends the level of a group object whose members have been written: flushes
// or rings a path level, hands a Composite's collected points inside a path
// to the enclosing level, pops.
FilterStatus EndGroupLevel(DrawObject* group);

}  // namespace kvr
