// The second-version metafile writer: writes a ShapeObject list (the integer
// shape model of shapes2/) as a Windows metafile. The HP-GL and PICT imports
// link it; each hands over its list after its loader has preset gExtents
// and gYUp.
//
// The run: an optional placeable header (by the variant's frame rule),
// the metafile header, window records patched at the end, the six slot
// objects, then the walk of shapes2's walker over KindTableV2 with pen and
// brush caches and the path and composite stacks; the finishing step patches
// sizes, object count, window and largest record from what the walk found.
// Records go through the import writer's emitters (kvr/drawmodel/records.h).
//
// What one filter's build of the writer does differently is a WriterVariant
// handed to RunMetafileWriter: its walk, and the same FramePolicy
// (kvr/writer2/frame.h) and EmitterPolicy (kvr/drawmodel/records.h) that
// the third-version writer varies by. The HP-GL import runs kWriterVariant,
// the PICT import its own (kind rows, extents hook, placeable header rule
// and boxes, palette-relative DC colours).
#pragma once

#include <array>
#include <cstdint>

#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/records.h"
#include "kvr/frame/paged_file.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/writer2/frame.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

using shapes2::ShapeObject;

// ---- Set by the loader before the run

// Drawing extents: minX, minY, maxX, maxY (x0, y0, x1, y1). The loader's
// values stand when no object of the walk sets them (an empty drawing);
// after the run they hold what the walk gathered.
extern Box16 gExtents;
// 1 when the drawing's y axis points up: the window gets a negative height
// from maxY, and rotated arcs are flattened in the other direction.
extern bool gYUp;

// ---- Writer state of one run (reset by RunMetafileWriter and the prolog)

extern FilterStatus gStatus;
// gHeaderOffset and the window records' positions: kvr/writer2/frame.h.

// How a filter's build of the writer differs from the plain writer.
struct WriterVariant {
    // The walk: kind table, extents hook and the curve writers' targets.
    const shapes2::WalkVariant* walk;
    // The placeable header rule and boxes, default units, window and slot
    // objects of the prolog and the finishing step.
    const FramePolicy* frame;
    // The colour words and text alignment the emitters write; the run
    // selects it (gEmitterPolicy).
    const EmitterPolicy* emitters;
    // Resets the variant's own state at the start of a run; null: none.
    void (*startRun)();
};

// The plain writer's frame: placeable header on request at 1440 units per
// inch, its box the extents with the smaller values first, gExtents and gYUp
// for the window, a failed seek a failed write.
extern const FramePolicy kSecondVersionFrame;
// The plain writer: KindTableV2's walk, kSecondVersionFrame and the import
// writer's emitters.
extern const WriterVariant kWriterVariant;
// The variant of the running (or last) run; WriteMetafileProlog and
// FinishMetafile write its frame.
extern const WriterVariant* gVariant;

// Writes the list to stream, which the caller has opened for writing and
// closes afterwards; gOptions (kvr/frame/options.h) holds the options or
// null. The list stays the caller's (FreeModelObjects releases it); the
// handlers use up what they write (points, texts, bitmaps, comments). The
// first nonzero status of the prolog, a handler, the progress callback or
// the finishing step; on success a last progress call with progressEnd.
// std::bad_alloc passes through to the calling filter's export, which
// turns it into STATUS_NO_MEMORY.
FilterStatus RunMetafileWriter(PagedFile* stream, ShapeObject* first, const WriterVariant& variant = kWriterVariant);

// The headers, window records, SaveDC, six slot objects, SetBkMode(1) and
// SetROP2(13). windowRecords 0 leaves the window records out.
FilterStatus WriteMetafileProlog(bool windowRecords, uint8_t parameters);
// DeleteSlotObjects, the end record, then the patches of the headers and
// (windowRecords) the window; every write is checked: 13 on a failure.
FilterStatus FinishMetafile(bool windowRecords);

// The walk's after-object hook: an object outside every group widens
// gExtents by its box and pen width, an outermost group by its box; an empty
// object (its box the empty box) takes no part.
FilterStatus WidenExtents(const ShapeObject& object, shapes2::ExtentsPlace place);
// The widening itself: box grown by penWidth on every side; the empty box
// takes no part.
void WidenExtentsByBox(const Box16& box, int32_t penWidth);

// The box an object without points takes, so that it widens nothing.
constexpr Box16 kEmptyBox{32760, 32760, -32760, -32760};

// 53 rows, indexed by kind; kinds above 52 are passed over by the walker.
extern const std::array<shapes2::KindEntry, KIND_COUNT> KindTableV2;
// The walk over KindTableV2 with this writer's hooks.
extern const shapes2::WalkVariant kWriterWalk;

}  // namespace kvr::writer2
