// The closed-path polygon of the second-version writer.
#include "kvr/writer2/paths.h"

#include <vector>

#include "kvr/drawmodel/records.h"
#include "kvr/writer2/state.h"

namespace kvr::writer2 {

// Draws a collected closed path as one polygon with the pen and brush of the path object. A path
// without points selects nothing and writes nothing.
FilterStatus WritePathPolygon(shapes2::ShapeObject& path, const shapes2::WalkVariant&) {
    if (path.points.empty()) return STATUS_OK;
    FilterStatus status = SelectPenAndBrush(path);
    if (status == STATUS_OK) status = EmitPolygonPoints(path.points.data(), path.points.size());
    // The swap gives the memory back, which clear() need not do, and it runs after a failed write
    // too.
    std::vector<Point16>().swap(path.points);
    return status;
}

}  // namespace kvr::writer2
