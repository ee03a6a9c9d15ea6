// Composite and path levels and the path collection.
#include "kvr/drawmodel/paths.h"

#include <utility>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/records.h"

namespace kvr {

int32_t gPathDepth = -1;
uint8_t gOpenPathKind = NO_OPEN_PATH;
PointList gClosedPathPoints;
std::vector<uint32_t> gRingCounts;

namespace {

void ReleaseCollection() {
    PointList().swap(gClosedPathPoints);
    std::vector<uint32_t>().swap(gRingCounts);
}

}  // namespace

void ResetPathState() {
    gPathDepth = -1;
    gOpenPathKind = NO_OPEN_PATH;
    ReleaseCollection();
}

FilterStatus AppendPathPoints(PointList&& block) {
    if (gGroupDepth < 0) return STATUS_OK;  // no level to collect into
    GroupEntry& top = TopGroupLevel();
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
    gClosedPathPoints.reserve(gClosedPathPoints.size() + n + 1);
    gClosedPathPoints.insert(gClosedPathPoints.end(), block.begin(), block.end());
    gClosedPathPoints.push_back(block.front());
    gRingCounts.push_back(static_cast<uint32_t>(n + 1));
    PointList().swap(block);
    return STATUS_OK;
}

FilterStatus FlushOpenPath(PointList&& block) {
    PointList points = std::move(block);
    if (points.empty()) return STATUS_OK;
    return EmitPolyline(points.data(), points.size());
}

FilterStatus FlushClosedPath(DrawObject* /*path*/) {
    const size_t r = gRingCounts.size();
    const size_t t = gClosedPathPoints.size();
    if (r == 0 || t == 0) return STATUS_OK;
    FilterStatus status;
    if (r == 1) {
        status = EmitPolygon(gClosedPathPoints.data(), t);
    } else {
        status = EmitSetPolyFillMode(1);
        if (status == STATUS_OK) status = EmitPolyPolygon(gClosedPathPoints.data(), t, gRingCounts.data(), r);
    }
    ReleaseCollection();
    return status;
}

FilterStatus BeginComposite(DrawObject* object) {
    PushGroupLevel(object);
    return STATUS_OK;
}

FilterStatus BeginPathObject(DrawObject* object) {
    ++gPathDepth;
    PushGroupLevel(object);
    if (gPathDepth != 0) return STATUS_OK;  // a nested path only pushes its level
    if (object->kind == KIND_CLIP_PATH) {
        gOpenPathKind = NO_OPEN_PATH;
        return STATUS_OK;
    }
    gOpenPathKind = object->kind;
    ReleaseCollection();
    FilterStatus status = SelectObjectPen(object);
    return status != STATUS_OK ? status : SelectObjectBrush(object->fillColor, object->fillStyle, object);
}

FilterStatus EndGroupLevel(DrawObject* group) {
    if (gGroupDepth < 0) return STATUS_OK;
    if (!IsPathKind(group->kind)) {
        // A Composite: inside a path its collected points join the enclosing
        // level instead of being dropped.
        PointList collected = std::move(TopGroupLevel().points);
        TopGroupLevel().points.clear();
        --gGroupDepth;
        if (!collected.empty() && gPathDepth >= 0 && gGroupDepth >= 0) return AppendPathPoints(std::move(collected));
        return STATUS_OK;
    }
    FilterStatus status = STATUS_OK;
    if (gOpenPathKind == KIND_OPEN_PATH) {
        if (gPathDepth >= 0) status = FlushOpenPath(std::move(TopGroupLevel().points));
        if (status != STATUS_OK) return status;
        if (gPathDepth == 0) gOpenPathKind = NO_OPEN_PATH;
    }
    if (gOpenPathKind == KIND_CLOSED_PATH) {
        status = AppendPathRing(std::move(TopGroupLevel().points));
        if (status != STATUS_OK) return status;
        if (gPathDepth == 0) {
            status = FlushClosedPath(TopGroupLevel().group);
            if (status != STATUS_OK) return status;
            gOpenPathKind = NO_OPEN_PATH;
        }
    }
    if (gPathDepth >= 0) {
        PointList().swap(TopGroupLevel().points);
        --gGroupDepth;
        --gPathDepth;
    }
    return STATUS_OK;
}

}  // namespace kvr
