/*
 * Places a symbol's stored bitmap at its box through the shared DIB writer, then releases it, so a
 * second call for the same symbol writes nothing and succeeds.
 */
#include "kvr/drw_import/bitmap_output.h"

#include "kvr/drawmodel/bitmaps.h"
#include "kvr/frame/global_memory.h"

namespace kvr::drw_import {

FilterStatus WriteBitmapSymbol(drw::DrwSymbol& symbol) {
    if (!symbol.bitmap) return STATUS_OK;
    const drw::DrwBox box = symbol.block.box();
    DibSource source;
    source.file = &symbol.bitmap->file.path();
    source.allocateBuffer = AllocTransferBuffer;
    DibPlacement place;
    place.sourceHeight = static_cast<int16_t>(symbol.bitmap->layout.height);
    place.sourceWidth = static_cast<int16_t>(symbol.bitmap->layout.width);
    // Box edges are inclusive: y1 = 10 and y2 = 19 give a height of 10.
    place.destHeight = static_cast<int16_t>(box.y2 - box.y1 + 1);
    place.destWidth = static_cast<int16_t>(box.x2 - box.x1 + 1);
    place.destY = box.y1;
    place.destX = box.x1;
    place.rasterOp = symbol.block.color();
    const FilterStatus status = WriteDibRecords(source, place);
    // Only after the write, because source.file points into this bitmap.
    symbol.bitmap.reset();
    return status;
}

}  // namespace kvr::drw_import
