// The polygon buffer of polygon mode: pen-down runs, circles and arcs
// collected for FP (filled) and EP (outlined).
#pragma once

#include <vector>

#include "kvr/hpgl_import/plotter_state.h"

namespace kvr::hpgl {

inline bool InPolygonMode() { return gPlotter.polygonMode != 2; }

// A pen-down run (its start point first): it continues the open subpolygon,
// else starts a new one.
void BufferPointRun(std::vector<Point16> points);
void BufferCircle(Box16 box);
void BufferArc(Box16 box, Point16 first, Point16 second);
// Ends the open subpolygon: the next run starts a new one.
inline void CloseSubpolygon() { gPlotter.subpolygonOpen = false; }

}  // namespace kvr::hpgl
