// The state of one PICT export: the output, the scales that fit the drawing
// into the picture, and the QuickDraw drawing state last written.
#pragma once

#include <cstdint>

#include "kvr/frame/paged_file.h"
#include "kvr/metafile/record_fields.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

struct PictWriterState {
    PagedFile* output = nullptr;
    const FilterOptions* options = nullptr;  // may be null
    // The first failure of any write: once set, nothing more is written and
    // every emitter returns it, so a lost byte anywhere ends the conversion.
    FilterStatus status = STATUS_OK;
    // Model units per PICT unit; coordinates and pen sizes are divided by
    // the scale of their axis and truncated toward zero.
    float xScale = 1.0f;
    float yScale = 1.0f;
    // One point in PICT units: the size of a cosmetic (width 0) pen.
    int16_t onePointPen = 1;
    // The frame in PICT units (srcRect): the clip of every Clip object.
    Box16 frame{0, 0, 0, 0};
    // The frame's right and bottom widened to hold the pens that hang past
    // them (QuickDraw's pen hangs right of and below its path).
    int16_t penRight = 0;
    int16_t penBottom = 0;
    bool macHeader = true;  // the 512-byte header precedes the picture
    // The drawing state last written; QuickDraw's defaults at the start.
    int16_t lastPenWidth = 1;
    int16_t lastPenHeight = 1;
    uint32_t lastForeColor = 0x00000000;
    uint32_t lastBackColor = 0x00FFFFFF;
    // The kind a comment callback returns through its third argument; it
    // keeps what the last callback stored.
    uint16_t commentKind = 0;
};

extern PictWriterState gPict;

// Sets everything a conversion reads to its start value (commentKind
// excepted) for the given output and options.
void ResetPictWriter(PagedFile* output, const FilterOptions* options);

}  // namespace kvr::pict_export
