// Shape writers per kind and the kind table.
//
// Each handler writes its object as a record of its own when the shape can be
// expressed that way (axis-aligned, outside a path), and otherwise converts
// the object in place into points and writes, or hands to the path, a
// polyline or polygon. A model can therefore be written only once.
#pragma once

#include <array>
#include <cstdint>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr {

using KindHandler = FilterStatus (*)(DrawObject* object);

struct KindEntry {
    const char* name;
    uint8_t kind;
    KindHandler handler;
};

// 53 rows, one for each kind 0 to 52, indexed by the kind byte.
extern const std::array<KindEntry, KIND_COUNT> KindTable;

FilterStatus WriteArc(DrawObject* object);        // 0, 14
FilterStatus WritePolygon(DrawObject* object);    // 1
FilterStatus WriteEllipse(DrawObject* object);    // 3
FilterStatus WriteLine(DrawObject* object);       // 6
FilterStatus WritePolyline(DrawObject* object);   // 8
FilterStatus WritePie(DrawObject* object);        // 9
FilterStatus WriteRectangle(DrawObject* object);  // 10
FilterStatus WriteRoundRect(DrawObject* object);  // 11
FilterStatus WriteChord(DrawObject* object);      // 13
FilterStatus WriteParabola(DrawObject* object);   // 15, 18
FilterStatus WriteSpline(DrawObject* object);     // 16, 19
FilterStatus WriteBezier(DrawObject* object);     // 23, 24
FilterStatus WritePaintRgn(DrawObject* object);   // 30
FilterStatus WriteSetROP2(DrawObject* object);    // 31
FilterStatus WriteClip(DrawObject* object);       // 52
FilterStatus IgnoreObject(DrawObject* object);    // the "NULL" kinds

// The rectangle conversion of WriteRectangle: the corners truncated toward
// zero, as the closed ring (x1, y1), (x2, y1), (x2, y2), (x1, y2), (x1, y1);
// the object becomes kind 1.
void RectangleToPolygon(DrawObject* object);

}  // namespace kvr
