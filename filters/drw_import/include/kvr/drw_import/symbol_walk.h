// The walk that writes a drawing's symbol tree as metafile records: every
// list in order and depth first, Composite and path symbols opening a level
// of the group stack for their members. Inside an Open_path or a
// Closed_path the shapes write no records of their own: their transformed
// points are collected and written as one figure when the path ends (one
// Polyline per open figure; one Polygon, or SetPolyFillMode and a
// PolyPolygon, for a closed one). The walk also collects the picture box
// from the boxes of the top-level symbols.
//
// The walk keeps its own stack of lists, so a file's nesting costs heap,
// not call stack.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/records.h"
#include "kvr/drw/reader.h"
#include "kvr/drw_import/drw_geometry.h"
#include "kvrfilter.h"

namespace kvr::drw_import {

// The paths being walked: the depth of the innermost (-1 none), the kind of
// the outermost (17, 20 or 28; 255 for none or a Clip_path), its level on
// the group stack, and the rings a Closed_path collects.
struct DrwPathState {
    int32_t depth = -1;
    uint8_t kind = 255;
    size_t entry = 0;
    std::vector<DrwPoint> closedPoints;
    std::vector<uint32_t> ringCounts;
};
extern DrwPathState gDrwPath;

// No open group or path, the progress counters at 0.
void ResetWalkState();

// Symbols of the lists and of every member list, as the walk visits them.
uint32_t CountDrwSymbols(const drw::DrwSymbolList& symbols);

// Writes the list. The first nonzero status of an emitter or of the progress
// callback ends the walk and is returned. With a progress callback, total
// is the count of CountDrwSymbols.
FilterStatus EmitDrwSymbols(drw::DrwSymbolList& symbols, uint32_t total);

// True while the shapes' points are collected (an Open_path or Closed_path
// is the outermost open path).
bool InDrwPath();

// The pen and brush a symbol is drawn with, written into slots 0 and 1.
PenCache DrwPenFor(const SymbolBlock& block);
BrushCache DrwBrushFor(const SymbolBlock& block, const BrushCache& base);
FilterStatus SelectDrwPen(const SymbolBlock& block);
FilterStatus SelectDrwBrush(const SymbolBlock& block);

}  // namespace kvr::drw_import
