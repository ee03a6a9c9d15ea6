// The handlers of the geometric kinds. Each writes the shape's own record
// when it can be drawn that way, and otherwise turns it into points and
// writes a polyline or polygon; inside a closed path the points join the
// path's polygon instead. The handlers use up the points they write.
#pragma once

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

FilterStatus WriteLine(ShapeObject& object, const WalkVariant& walk);       // 6
FilterStatus WriteArc(ShapeObject& object, const WalkVariant& walk);        // 0, 14
FilterStatus WritePie(ShapeObject& object, const WalkVariant& walk);        // 9
FilterStatus WriteChord(ShapeObject& object, const WalkVariant& walk);      // 13
FilterStatus WriteRectangle(ShapeObject& object, const WalkVariant& walk);  // 10
FilterStatus WriteRoundRect(ShapeObject& object, const WalkVariant& walk);  // 11
FilterStatus WriteEllipse(ShapeObject& object, const WalkVariant& walk);    // 3
// 8: nothing for no points (the box becomes kEmptyBox).
FilterStatus WritePolyline(ShapeObject& object, const WalkVariant& walk);
// 1: a Polygon record even for no points (the box becomes kEmptyBox).
FilterStatus WritePolygon(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteSetROP2(ShapeObject& object, const WalkVariant& walk);  // 31

}  // namespace kvr::writer2
