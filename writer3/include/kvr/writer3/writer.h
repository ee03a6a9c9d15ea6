// The third-version metafile writer: a Windows metafile written one
// ShapeObject at a time, as a driver reads its drawing (the WPG import).
//
// The driver: BeginConversion, then its own gSourceOrientation,
// gScaleObjects and gDrawingBounds; WriteMetafileProlog once;
// DispatchShapeObject for every object as soon as it is read (the object
// stays the driver's, which frees it with shapes2::FreeModelObjects; the
// handlers use up its points, text, bitmap and comment); gDrawingBounds kept
// up to date; FinishMetafile once at the end.
//
// The records are the shared emitters' (kvr/drawmodel/records.h), the frame
// and the handlers the second-version writer's (kvr/writer2/), the
// geometry shapes2's, all under this writer's rules (kvr/writer3/rules.h).
// What this writer chooses: the placeable header unless
// OPT_NO_PLACEABLE_HEADER, 72 units per inch by default, the finished box
// (minX, minY, maxX, |maxY|), the window turned over for any nonzero source
// orientation, failed patch seeks as STATUS_SEEK_OUTPUT, its labels and
// KindTableV3.
#pragma once

#include <array>
#include <cstdint>

#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/metafile/record_writer.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/writer2/frame.h"
#include "kvr/writer2/state.h"
#include "kvr/writer2/writer.h"
#include "kvrfilter.h"

namespace kvr::writer3 {

using shapes2::ShapeObject;

// ---- Writer state under its names; the shared modules hold it.

inline PagedFile*& gMetaOutput = gOutputStream;  // every record goes here
inline FilterOptions*& gMetaOptions = gOptions;  // may be null
using writer2::gHeaderOffset;                    // 22 after a placeable header, else 0
using writer2::gWindowExtPos;
using writer2::gWindowOrgPos;
inline uint16_t& gMetaObjectCount = gWriter.slotCount;  // 6; 7 once a palette took slot 6
// Source axes 0..3: 0 x right, y down; 1 x right, y up; 2 x left, y up; 3 x
// left, y down. Nonzero turns the window over; 1 also walks flattened arcs
// the other way.
inline int16_t& gSourceOrientation = shapes2::gPageOrientation;
inline int16_t& gTargetOrientation = shapes2::gTargetOrientation;  // -1: no mirror
inline MirrorBox& gFlipBox = shapes2::gMirrorBox;
inline bool& gScaleObjects = shapes2::gApplyScale;  // each object's extension and origin
inline bool& gInClosedPath = shapes2::gClosedPathPending;
inline ShapeObject*& gCurrentPath = shapes2::gClosedPathObject;
inline PenCache& gCurrentPen = writer2::gPenCache;
inline BrushCache& gCurrentBrush = writer2::gBrushCache;
inline LogFont& gCurrentFont = writer2::gFontRecord;

// minX, minY, maxX, maxY of the drawing: the driver's.
extern Box16 gDrawingBounds;
// What CountObjects adds to; the caller zeroes it.
extern uint16_t gObjectsCounted;

// ---- The run

// The state of a new conversion: output and options, no open path or
// Composite, no mirror, no collecting path, the largest record 0, source
// orientation 0, objects unscaled, bounds 0; and this writer's rules.
void BeginConversion(PagedFile* output, FilterOptions* options);

// The placeable header (unless the options ask for none), the metafile
// header with noParameters as its parameter count, the window records when
// withWindow, SaveDC, the six slot objects, SetBkMode(1), SetROP2(13). The
// first failure.
FilterStatus WriteMetafileProlog(bool withWindow, uint8_t noParameters);

// The KindTableV3 handler of the object's kind; kinds above 52 write
// nothing. The handler's status.
FilterStatus DispatchShapeObject(ShapeObject& object);

// DeleteSlotObjects, the end record, then the patches of the placeable box
// and checksum, size and object count, the window (withWindow) and the
// largest record: 13 for a failed write, 11 for a failed seek.
FilterStatus FinishMetafile(bool withWindow);

// Adds to gObjectsCounted one for every object of the list and of the
// member lists of kinds 2, 17 and 20 (not 27 and 28).
void CountObjects(const ShapeObject* first);

// 53 rows indexed by kind.
extern const std::array<shapes2::KindEntry, KIND_COUNT> KindTableV3;
// The handlers' walk: KindTableV3, the polygon and polyline writers.
extern const shapes2::WalkVariant kWriter3Walk;

}  // namespace kvr::writer3
