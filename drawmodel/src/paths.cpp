// Composite and path levels and the path collection.
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/writer_state.h"

#include <utility>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/records.h"

namespace kvr {

namespace {

// Swapping with empty temporaries gives the memory back, which clear() would not. Both vectors go
// together because each ring count describes a run of the collected points.
void ReleaseCollection() {
    PointList().swap(gWriter.closedPathPoints);
    std::vector<uint32_t>().swap(gWriter.ringCounts);
}

}  // namespace

bool InsideOpenPath() { return gWriter.openPathKind == KIND_OPEN_PATH; }
bool InsideClosedPath() { return gWriter.openPathKind == KIND_CLOSED_PATH; }

// A depth of -1 means that no path is open, so the first BeginPathObject raises it to 0, the
// outermost path.
void ResetPathState() {
    gWriter.pathDepth = -1;
    gWriter.openPathKind = NO_OPEN_PATH;
    ReleaseCollection();
}

FilterStatus AppendPathPoints(PointList&& block) {
    if (gWriter.groupDepth < 0) return STATUS_OK;  // no level to collect into
    GroupEntry& top = TopGroupLevel();
    // An empty level takes over the block's storage without copying; later blocks are appended
    // behind it, so points keep the order in which they arrive.
    if (top.points.empty()) {
        top.points = std::move(block);
    } else {
        top.points.insert(top.points.end(), block.begin(), block.end());
        PointList().swap(block);
    }
    return STATUS_OK;
}

FilterStatus AppendPathRing(PointList&& block) {
    const size_t n = block.size();
    if (n == 0) return STATUS_OK;
    // The collection grows geometrically: reserving each ring's room alone
    // would copy it whole for every ring.
    gWriter.closedPathPoints.insert(gWriter.closedPathPoints.end(), block.begin(), block.end());
    // Each ring is closed by repeating its first point, and the count includes it: a ring of 4
    // points is stored as 5 with a count of 5.
    gWriter.closedPathPoints.push_back(block.front());
    gWriter.ringCounts.push_back(static_cast<uint32_t>(n + 1));
    PointList().swap(block);
    return STATUS_OK;
}

FilterStatus FlushOpenPath(PointList&& block) {
    // The local takes ownership, so the points are freed on every return, a failed write included.
    PointList points = std::move(block);
    if (points.empty()) return STATUS_OK;
    return EmitPolyline(points.data(), points.size());
}

FilterStatus FlushClosedPath(DrawObject* /*path*/) {
    const size_t r = gWriter.ringCounts.size();
    const size_t t = gWriter.closedPathPoints.size();
    if (r == 0 || t == 0) return STATUS_OK;
    FilterStatus status;
    // A single ring needs neither counts nor a fill mode. With several rings the fill mode must
    // precede the record that is filled by it.
    if (r == 1) {
        status = EmitPolygon(gWriter.closedPathPoints.data(), t);
    } else {
        status = EmitSetPolyFillMode(1);
        if (status == STATUS_OK)
            status = EmitPolyPolygon(gWriter.closedPathPoints.data(), t, gWriter.ringCounts.data(), r);
    }
    ReleaseCollection();
    return status;
}

FilterStatus BeginComposite(DrawObject* object) {
    PushGroupLevel(object);
    return STATUS_OK;
}

FilterStatus BeginPathObject(DrawObject* object) {
    ++gWriter.pathDepth;
    PushGroupLevel(object);
    // Pen, brush and kind come from the outermost path alone. WritePolyline and WritePolygon
    // select no tools of their own when they hand points to a path.
    if (gWriter.pathDepth != 0) return STATUS_OK;  // a nested path only pushes its level
    if (object->kind == KIND_CLIP_PATH) {
        gWriter.openPathKind = NO_OPEN_PATH;
        return STATUS_OK;
    }
    gWriter.openPathKind = object->kind;
    ReleaseCollection();
    FilterStatus status = SelectObjectPen(object);
    return status != STATUS_OK ? status : SelectObjectBrush(object->fillColor, object->fillStyle, object);
}

FilterStatus EndGroupLevel(DrawObject* group) {
    if (gWriter.groupDepth < 0) return STATUS_OK;
    if (!IsPathKind(group->kind)) {
        // A Composite: inside a path its collected points join the enclosing
        // level instead of being dropped.
        PointList collected = std::move(TopGroupLevel().points);
        TopGroupLevel().points.clear();
        // The level must be popped before AppendPathPoints runs, since that appends to whatever
        // level is then on top.
        --gWriter.groupDepth;
        if (!collected.empty() && gWriter.pathDepth >= 0 && gWriter.groupDepth >= 0)
            return AppendPathPoints(std::move(collected));
        return STATUS_OK;
    }
    FilterStatus status = STATUS_OK;
    if (gWriter.openPathKind == KIND_OPEN_PATH) {
        // In an open path each level writes its own polyline as it ends; the kind is reset once
        // the outermost one is done.
        if (gWriter.pathDepth >= 0) status = FlushOpenPath(std::move(TopGroupLevel().points));
        if (status != STATUS_OK) return status;
        if (gWriter.pathDepth == 0) gWriter.openPathKind = NO_OPEN_PATH;
    }
    if (gWriter.openPathKind == KIND_CLOSED_PATH) {
        // In a closed path each level adds one ring, and the outermost end writes them all. A
        // nested path of 3 points inside one of 4 gives counts 4 and 5, nine points in a single
        // PolyPolygon.
        status = AppendPathRing(std::move(TopGroupLevel().points));
        if (status != STATUS_OK) return status;
        if (gWriter.pathDepth == 0) {
            status = FlushClosedPath(TopGroupLevel().group);
            if (status != STATUS_OK) return status;
            gWriter.openPathKind = NO_OPEN_PATH;
        }
    }
    if (gWriter.pathDepth >= 0) {
        PointList().swap(TopGroupLevel().points);
        --gWriter.groupDepth;
        --gWriter.pathDepth;
    }
    return STATUS_OK;
}

}  // namespace kvr
