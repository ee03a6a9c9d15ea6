// Boxes of the import model, kept as x1 smallest x, y1 largest y, x2
// largest x, y2 smallest y (y grows upward).
#pragma once

#include <cstddef>

#include "kvr/drawmodel/model.h"

namespace kvr {

// Widens a box to hold another box, or a point.
inline void WidenBox(BoxF& box, const BoxF& by) {
    if (by.x1 < box.x1) box.x1 = by.x1;
    if (by.x2 > box.x2) box.x2 = by.x2;
    if (by.y1 > box.y1) box.y1 = by.y1;
    if (by.y2 < box.y2) box.y2 = by.y2;
}
inline void WidenBox(BoxF& box, PointF point) { WidenBox(box, BoxF{point.x, point.y, point.x, point.y}); }
inline BoxF PointBox(PointF point) { return BoxF{point.x, point.y, point.x, point.y}; }

// The box of count >= 1 points.
inline BoxF BoxOfPoints(const PointF* points, size_t count) {
    BoxF box = PointBox(points[0]);
    for (size_t i = 1; i < count; ++i) WidenBox(box, points[i]);
    return box;
}

}  // namespace kvr
