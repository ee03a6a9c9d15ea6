// The object-list walker and counter of the integer shape model.
//
// A writer (the PICT export, the HP-GL export, the second-version metafile
// writer) walks a ShapeObject list with WriteObjectList. For each object the
// walker reports progress, calls the writer's before-object hook, hands the
// object to the writer of its kind from the writer's own kind table, calls
// the after-object hook where the object may widen the drawing's extents,
// and walks the members of Composites and of Open_path and Closed_path
// objects between the writer's push of their level (group_stacks.h) and its
// own pop. What differs between the writers is all in their WalkVariant.
#pragma once

#include <cstdint>
#include <span>

#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::shapes2 {

struct WalkVariant;

// A writer of one kind; walk is the variant of the running walk, through
// which the shared curve writers reach the polygon and polyline writers.
using ShapeWriter = FilterStatus (*)(ShapeObject& object, const WalkVariant& walk);

// A row of a writer's kind table, indexed by the object's kind.
struct KindEntry {
    const char* name;
    uint8_t kind;
    ShapeWriter writer;  // null: objects of this kind are passed over
};

// Where the walker offers an object to the after-object hook: an object
// outside every path and composite (after its writer), or an outermost path
// or composite (after its writer has pushed its level, before its members).
enum class ExtentsPlace { OBJECT, OUTERMOST_GROUP };

struct WalkVariant {
    // Indexed by kind; a kind beyond the table, or a row without a writer,
    // passes the object over.
    std::span<const KindEntry> kindTable;
    // Before the kind's writer (the PICT export's pen mode); null: none. A
    // nonzero result ends the walk.
    FilterStatus (*beforeObject)(const ShapeObject& object) = nullptr;
    // The drawing's extents or frame; null: none. A nonzero result ends the walk.
    FilterStatus (*afterObject)(const ShapeObject& object, ExtentsPlace place) = nullptr;
    // At the end of a Closed_path while gClosedPathPending is set, with
    // gClosedPathObject; null: none.
    ShapeWriter closedPath = nullptr;
    // What the shared curve writers (shape_conversion.h) hand their points to.
    ShapeWriter polygonWriter = nullptr;
    ShapeWriter polylineWriter = nullptr;
    // At the end of the members of every Open_path and Closed_path, with the
    // path, before its level is popped (after closedPath); null: none. A
    // nonzero result ends the walk.
    ShapeWriter finishPath = nullptr;
};

// ---- Walker state: one set per library; the writer resets it (ResetWalkState)
// before each walk.

extern FilterStatus gWalkStatus;    // the running walk's status
extern uint32_t gObjectTotal;       // objects counted by CountObjects
extern uint32_t gObjectsWritten;    // objects reported so far
extern uint16_t gWalkLastProgress;  // last value passed to the callback; kept across conversions
extern Box16 gDrawingExtents;       // left, top, right, bottom
extern bool gExtentsValid;          // false until the first object contributes
extern bool gClipSeen;              // set by a Clip writer: from then on only Clips widen the extents
extern bool gClosedPathPending;     // set by writers that collect a closed path's rings for one fill

// Everything above but gWalkLastProgress, and the group stacks.
void ResetWalkState();

// Adds the objects of the list, members of kinds 2, 17 and 20 included (not
// those of 27 and 28), to gObjectTotal; returns the number added.
uint32_t CountObjects(const ShapeObject* first);

// Walks the list; the first nonzero status of the progress callback (from
// options, which may be null), a hook or a writer ends it and is returned.
FilterStatus WriteObjectList(ShapeObject* first, const WalkVariant& walk, const FilterOptions* options);

// Widens gDrawingExtents by a box (left and top the smaller, right and
// bottom the larger values), or takes the box when no object contributed yet.
void WidenDrawingExtents(const Box16& box);

// The after-object hook of the PICT export: an object outside every group
// widens the extents unless a Clip was seen (Clips always do); an outermost
// group widens them by its own box, also after a Clip.
FilterStatus WidenExtentsWithClipRule(const ShapeObject& object, ExtentsPlace place);

// The group writers of a walk whose closed paths collect their members'
// points into one outline (the second-version metafile writer, the HP-GL
// export). Kind 2: opens a composite level. 0. Kinds 17 and 20: open a path
// level; a Closed_path first hands the points collected so far by an
// enclosing one to the walk's closedPath writer, then collects its own
// members. Clip and tiled paths (27, 28) open nothing: the walk does not go
// into them. 0, or the status of the enclosing path's writer.
FilterStatus BeginComposite(ShapeObject& object, const WalkVariant& walk);
FilterStatus BeginPathObject(ShapeObject& object, const WalkVariant& walk);

// The writer of kinds that write nothing (BeginGroup in the PICT writer's
// table, Clip in the HP-GL import's).
FilterStatus IgnoreObject(ShapeObject& object, const WalkVariant& walk);

}  // namespace kvr::shapes2
