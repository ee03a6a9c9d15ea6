// Picture comments.
#include "opcode_handlers.h"
#include "pict_reader.h"

namespace kvr::pict_import {

FilterStatus ShortComment() {
    uint16_t kind = 0;
    return ReadU16(kind) ? STATUS_OK : STATUS_READ;
}

FilterStatus LongComment() {
    uint16_t kind = 0, size = 0;
    if (!ReadU16(kind) || !ReadU16(size)) return STATUS_READ;
    return SkipBytes(PaddedLength(size));
}

}  // namespace kvr::pict_import
