// The object-list walker and counter.
#include "kvr/shapes2/object_walk.h"

#include <algorithm>
#include <vector>

#include "kvr/drawmodel/object_lists.h"
#include "kvr/metafile/frame_bounds.h"
#include "kvr/shapes2/group_stacks.h"

namespace kvr::shapes2 {

FilterStatus gWalkStatus = STATUS_OK;
uint32_t gObjectTotal = 0;
uint32_t gObjectsWritten = 0;
uint16_t gWalkLastProgress = 0;
Box16 gDrawingExtents;
bool gExtentsValid = false;
bool gClipSeen = false;
bool gClosedPathPending = false;

void ResetWalkState() {
    gWalkStatus = STATUS_OK;
    gObjectTotal = 0;
    gObjectsWritten = 0;
    gDrawingExtents = Box16{};
    gExtentsValid = false;
    gClipSeen = false;
    gClosedPathPending = false;
    ResetGroupStacks();
}

uint32_t CountObjects(const ShapeObject* first) {
    gWalkStatus = STATUS_OK;
    const uint32_t count = CountListObjects(first, IsWalkedGroupKind);
    gObjectTotal += count;
    return count;
}

void WidenDrawingExtents(const Box16& box) {
    if (!gExtentsValid) {
        gDrawingExtents = box;
        gExtentsValid = true;
        return;
    }
    WidenBox(gDrawingExtents, box);
}

FilterStatus WidenExtentsWithClipRule(const ShapeObject& object, ExtentsPlace place) {
    if (place == ExtentsPlace::OUTERMOST_GROUP || !gClipSeen || object.kind == KIND_CLIP) {
        WidenDrawingExtents(object.box);
    }
    return STATUS_OK;
}

FilterStatus IgnoreObject(ShapeObject&, const WalkVariant&) { return STATUS_OK; }

namespace {

// start + (end - start) * written / total: the difference as an unsigned
// 16-bit value, the sum cut to 16 bits. The product is formed in 64 bits and
// the counters are 32-bit, so that more than 65535 objects neither wrap the
// count nor carry the value past the range.
FilterStatus ReportProgress(const FilterOptions* options) {
    if (!options || !options->progressProc) return STATUS_OK;
    const uint32_t done = gObjectsWritten++;
    if (gObjectTotal == 0) return STATUS_OK;  // not counted: nothing to report against
    const uint16_t range = static_cast<uint16_t>(options->progressEnd - options->progressStart);
    const uint64_t part = static_cast<uint64_t>(range) * std::min(done, gObjectTotal) / gObjectTotal;
    const uint16_t value = static_cast<uint16_t>(options->progressStart + part);
    if (value == gWalkLastProgress) return STATUS_OK;
    gWalkLastProgress = value;
    return static_cast<FilterStatus>(options->progressProc(value));
}

FilterStatus WriteByKind(ShapeObject& object, const WalkVariant& walk) {
    if (object.kind >= walk.kindTable.size()) return STATUS_OK;
    const ShapeWriter writer = walk.kindTable[object.kind].writer;
    return writer ? writer(object, walk) : STATUS_OK;
}

FilterStatus OfferExtents(const ShapeObject& object, ExtentsPlace place, const WalkVariant& walk) {
    return walk.afterObject ? walk.afterObject(object, place) : STATUS_OK;
}

// Progress, the before-object hook, the kind's writer and the extents of
// one object; for an outermost path or composite also its own box.
FilterStatus WriteOneObject(ShapeObject& object, const WalkVariant& walk, const FilterOptions* options) {
    if (FilterStatus s = ReportProgress(options)) return s;
    if (walk.beforeObject) {
        if (FilterStatus s = walk.beforeObject(object)) return s;
    }
    if (FilterStatus s = WriteByKind(object, walk)) return s;
    if (gPathDepth < 0 && gCompDepth < 0) {
        if (FilterStatus s = OfferExtents(object, ExtentsPlace::OBJECT, walk)) return s;
    }
    const bool path = object.kind == KIND_OPEN_PATH || object.kind == KIND_CLOSED_PATH;
    const bool outermost =
        path ? gPathDepth == 0 && gCompDepth < 0 : object.kind == KIND_COMPOSITE && gCompDepth == 0 && gPathDepth < 0;
    if (outermost) return OfferExtents(object, ExtentsPlace::OUTERMOST_GROUP, walk);
    return STATUS_OK;
}

// After the members of a group: a closed path's collected rings go to the
// closed-path hook, then the level its writer pushed is popped.
FilterStatus FinishGroup(ShapeObject& group, const WalkVariant& walk) {
    if (group.kind == KIND_COMPOSITE) {
        PopCompositeLevel();
        return STATUS_OK;
    }
    if (gClosedPathPending && gPathDepth >= 0 && TopPathLevel().object->kind == KIND_CLOSED_PATH) {
        if (walk.closedPath && gClosedPathObject) {
            if (FilterStatus s = walk.closedPath(*gClosedPathObject, walk)) return s;
        }
        gClosedPathPending = false;
    }
    if (walk.finishPath) {
        if (FilterStatus s = walk.finishPath(group, walk)) return s;
    }
    PopPathLevel();
    return STATUS_OK;
}

// The walk keeps its own stack of open member lists, so a deeply nested
// drawing cannot exhaust the call stack.
FilterStatus WalkLists(ShapeObject* first, const WalkVariant& walk, const FilterOptions* options) {
    struct OpenList {
        ShapeObject* group;   // null for the top-level list
        ShapeObject* cursor;  // the next object to write
    };
    std::vector<OpenList> lists{{nullptr, first}};
    while (!lists.empty()) {
        OpenList& list = lists.back();
        if (!list.cursor) {
            ShapeObject* group = list.group;
            lists.pop_back();
            if (group) {
                if (FilterStatus s = FinishGroup(*group, walk)) return s;
            }
            continue;
        }
        ShapeObject& object = *list.cursor;
        list.cursor = object.next.get();
        if (FilterStatus s = WriteOneObject(object, walk, options)) return s;
        if (IsWalkedGroupKind(object.kind)) lists.push_back({&object, object.firstChild.get()});
    }
    return STATUS_OK;
}

}  // namespace

FilterStatus WriteObjectList(ShapeObject* first, const WalkVariant& walk, const FilterOptions* options) {
    gWalkStatus = STATUS_OK;
    gWalkStatus = WalkLists(first, walk, options);
    return gWalkStatus;
}

FilterStatus BeginComposite(ShapeObject& object, const WalkVariant&) {
    PushCompositeLevel(object);
    return STATUS_OK;
}

FilterStatus BeginPathObject(ShapeObject& object, const WalkVariant& walk) {
    if (object.kind != KIND_OPEN_PATH && object.kind != KIND_CLOSED_PATH) return STATUS_OK;
    PushPathLevel(object);
    if (object.kind != KIND_CLOSED_PATH) return STATUS_OK;
    // An enclosing closed path's points so far are written before this one
    // starts collecting; what it collects after this one ends is drawn as is.
    FilterStatus status = STATUS_OK;
    if (gClosedPathPending && gClosedPathObject && gClosedPathObject != &object && walk.closedPath) {
        status = walk.closedPath(*gClosedPathObject, walk);
    }
    gClosedPathPending = true;
    gClosedPathObject = &object;
    object.points.clear();
    return status;
}

}  // namespace kvr::shapes2
