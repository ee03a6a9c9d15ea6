// The closed-path polygon of the second-version writer. The other curve and
// path helpers are shapes2's (one implementation for every writer of the
// integer model): shapes2::ConvertEllipseToPolygon, shapes2::FlattenBezier,
// shapes2::AppendPathPoints (which takes the caller's block by value) and
// shapes2::FreeModelObjects, which releases a whole list, temporary bitmap
// files and the members of every group kind included.
#pragma once

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

// The points a Closed_path collected as one Polygon with the path's pen and
// brush; nothing when it collected none. The points are released.
FilterStatus WritePathPolygon(shapes2::ShapeObject& path, const shapes2::WalkVariant& walk);

}  // namespace kvr::writer2
