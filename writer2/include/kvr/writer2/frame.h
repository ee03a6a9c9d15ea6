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
    // Whether the prolog writes a placeable header.
    bool (*placeable)();
    // The placeable header as the prolog writes it, and the box, units and
    // checksum the finishing step puts in its place.
    PlaceableHeader (*prologHeader)();
    PlaceableHeader (*finalHeader)();
    // The drawing's extents (minX, minY, maxX, maxY) for the window, and
    // whether its y axis points up: the window then starts at maxY with a
    // height of minY - maxY.
    Box16 (*extents)();
    bool (*yUp)();
    // The pen, brush and font that the slot objects start with.
    void (*resetSlotObjects)();
    // The status of a patch whose seek fails.
    FilterStatus seekFailure;
    // Whether the finishing step also writes the final header's units per
    // inch (for a writer whose prolog holds a placeholder there).
    bool patchUnits = false;
};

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
