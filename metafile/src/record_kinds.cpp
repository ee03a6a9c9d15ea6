/*
 * Sorts record functions into those that draw and those that count as state.
 */
#include "kvr/metafile/record_kinds.h"

#include "kvr/metafile/record_functions.h"

namespace kvr {

RecordKind StandardRecordKind(uint16_t function) {
    switch (function) {
        case META_TEXT_OUT:
        case META_EXT_TEXT_OUT:
        case META_DRAW_TEXT:
        case META_POLYLINE:
        case META_POLYGON:
        case META_POLY_POLYGON:
        case META_DIB_BIT_BLT:
        case META_DIB_STRETCH_BLT:
        case META_SET_DIBITS_TO_DEVICE:
        case META_STRETCH_DIB: return RecordKind::DRAWING;
        // Unknown functions land here too, so a new drawing function must be added above.
        default: return RecordKind::STATE;
    }
}

}  // namespace kvr
