// Blits that fill their destination with the current brush, shared by the
// metafile readers: PatBlt, and the DIB forms of BitBlt and StretchBlt when
// they carry no source bitmap. Writers make those for a fill with a raster
// operation that takes no source; they are read as PatBlt is.
#pragma once

#include <cstdint>

#include "kvr/metafile/metafile_stream.h"

namespace kvr {

struct PatternBlt {
    uint32_t rasterOp = 0;
    int16_t x = 0, y = 0, width = 0, height = 0;  // the destination
};

// Whether a DIB BitBlt or StretchBlt record of these parameter bytes has no
// source bitmap: such a record is (function >> 8) + 3 words long, the
// function's high byte counting its parameter words.
bool CarriesNoBitmap(uint16_t function, uint32_t parameterBytes);
inline bool CarriesNoBitmap(const RecordHead& record) {
    return CarriesNoBitmap(record.function, record.parameterBytes());
}

// Reads a PatBlt (raster operation, height, width, y, x) or a bitmapless DIB
// blit (raster operation, the source's sizes and position and a reserved
// word, then the destination as PatBlt has it).
PatternBlt ReadPatternBlt(ParameterCursor& p, uint16_t function);

}  // namespace kvr
