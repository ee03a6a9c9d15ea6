// The frame of a metafile written record by record: the optional placeable
// header, the metafile header, the window records patched at the end, SaveDC,
// the six slot objects and the drawing modes of the prolog; and the
// finishing step: the slot objects deleted, the end record, then the patches
// of the placeable box and checksum, the file size and object count, the
// window and the largest record.
//
// The second- and third-version writers write this same frame; what differs
// between them is a FramePolicy.
#pragma once

#include <cstdint>

#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/record_fields.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

struct FramePolicy {
    // Whether the prolog writes a placeable header: PlaceableOnRequest or
    // PlaceableUnlessRefused.
    bool (*placeable)();
    // The placeable header's units per inch when the options give none.
    uint16_t defaultUnitsPerInch;
    // The placeable box made from the extents below: as the prolog writes it,
    // and as the finishing step puts it in its place (with the checksum; the
    // units stay as written).
    Box16 (*prologBox)(const Box16& extents);
    Box16 (*finalBox)(const Box16& extents);
    // The drawing's extents (minX, minY, maxX, maxY) for the placeable box
    // and the window, and whether its y axis points up: the window then
    // starts at maxY with a height of minY - maxY.
    Box16 (*extents)();
    bool (*yUp)();
    // The pen, brush and font that the slot objects start with.
    void (*resetSlotObjects)();
    // The status of a patch whose seek fails.
    FilterStatus seekFailure;
    // Nonzero: the prolog's header holds these units per inch as a
    // placeholder, and the finishing step writes the real ones (the options',
    // else the default) with the box.
    uint16_t placeholderUnitsPerInch = 0;
};

// ---- Rules the policies choose from

// The placeable header only when the options carry OPT_PLACEABLE_HEADER.
bool PlaceableOnRequest();
// The placeable header unless the options carry OPT_NO_PLACEABLE_HEADER (no
// options at all take it).
bool PlaceableUnlessRefused();
// The extents with the smaller values first.
Box16 OrderedBox(const Box16& extents);
// The extents' size from (0, 0): |maxX - minX| by |minY - maxY|.
Box16 SizeFromOriginBox(const Box16& extents);
// The extents as they stand, the bottom taken as |maxY|.
Box16 BoxAsFound(const Box16& extents);

// The placeable header's units per inch: the options' unitsPerInch, or the
// policy's default.
uint16_t PlaceableUnitsPerInch(const FramePolicy& policy);

// The file position of the metafile header (22 after a placeable header, else
// 0) and of the prolog's window records.
extern uint32_t gHeaderOffset;
extern uint32_t gWindowOrgPos;
extern uint32_t gWindowExtPos;

// The headers, the window records (unless windowRecords is 0), SaveDC, the
// six slot objects, SetBkMode(1) and SetROP2(13): the first failure.
FilterStatus WriteFrameProlog(const FramePolicy& policy, bool windowRecords, uint8_t parameters);
// DeleteSlotObjects, the end record, then the patches; every write is
// checked (13), every seek too (the policy's status).
FilterStatus FinishFrame(const FramePolicy& policy, bool windowRecords);

}  // namespace kvr::writer2
