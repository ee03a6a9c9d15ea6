#include "kvr/metafile/pattern_blt.h"

#include "kvr/metafile/record_functions.h"

namespace kvr {

namespace {

// Words between the raster operation and the destination: ySrc, xSrc and the
// reserved word of BitBlt; StretchBlt adds the source height and width.
uint32_t SourceWords(uint16_t function) {
    switch (function) {
        case META_DIB_BIT_BLT: return 3;
        case META_DIB_STRETCH_BLT: return 5;
        default: return 0;
    }
}

}  // namespace

bool CarriesNoBitmap(uint16_t function, uint32_t parameterBytes) {
    if (function != META_DIB_BIT_BLT && function != META_DIB_STRETCH_BLT) return false;
    return parameterBytes == 2u * (function >> 8);
}

PatternBlt ReadPatternBlt(ParameterCursor& p, uint16_t function) {
    PatternBlt blt;
    blt.rasterOp = p.U32();
    p.Skip(2 * SourceWords(function));
    blt.height = p.S16();
    blt.width = p.S16();
    blt.y = p.S16();
    blt.x = p.S16();
    return blt;
}

}  // namespace kvr
