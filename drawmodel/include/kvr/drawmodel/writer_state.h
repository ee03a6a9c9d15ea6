// The import writer's state during one conversion, in one place. WriteMetafile
// starts every conversion from a fresh WriterState, so a later writer that
// reuses these modules varies what it passes in, not which globals it set.
//
// Outside it on purpose: gLastWriterProgress (progress keeps its last report
// across conversions), gCharsetOverride (the loader sets it before the writer
// runs), gCurveStatus (the curve generator's, shared with the export writers)
// and gMaxRecordWords (the record assembly's).
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/paths.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer.h"
#include "kvr/frame/logfont.h"
#include "kvr/metafile/metafile_format.h"

namespace kvr {

struct WriterState {
    // Coordinate mapping.
    uint16_t coordDivisor = 1;       // at least 1
    int16_t pageOrientation = 0;     // 0..3; kept when the page box is degenerate
    int16_t targetOrientation = -1;  // -1: no mirroring
    MirrorBox mirrorBox;             // the page box divided by the divisor
    float modelUnitsPerInch = 0.0f;  // the page's; 0 when its loader does not know them

    // The group stack grows as levels are pushed; groupDepth indexes its top,
    // -1 when no group is open (32 bits: nesting has no 16-bit bound).
    std::vector<GroupEntry> groupStack;
    int32_t groupDepth = -1;

    // Paths: open path objects minus one (-1 when none), the kind of the
    // outermost open path (NO_OPEN_PATH when none), and the closed-path
    // collection of the outermost Closed_path: all rings one after the other,
    // each stored closed, and their sizes.
    int32_t pathDepth = -1;
    uint8_t openPathKind = NO_OPEN_PATH;
    PointList closedPathPoints;
    std::vector<uint32_t> ringCounts;

    // Object slots (6 from the prolog; bitmaps add the palette's) and the
    // objects last created into slots 0, 1 and 2.
    uint16_t slotCount = 6;
    PenCache penCache;
    BrushCache brushCache;
    LogFont fontCache;

    // Text objects: the colour and alignment of their strings.
    uint32_t textColor = 0;
    uint16_t textAlign = 0;

    // The word whose address the comment callback gets as its third argument.
    uint16_t commentArgWord = 0;

    // The driver: the page box divided by coordDivisor, progress counts (32
    // bits: no wrap past 65535 objects), where the metafile header starts and
    // the file positions of the prolog's window records.
    PageBox pageBox;
    uint32_t objectCount = 0;
    uint32_t objectsDone = 0;
    uint32_t metaHeaderOffset = PLACEABLE_HEADER_SIZE;
    uint32_t windowOrgPos = 0;
    uint32_t windowExtPos = 0;
};

extern WriterState gWriter;

}  // namespace kvr
