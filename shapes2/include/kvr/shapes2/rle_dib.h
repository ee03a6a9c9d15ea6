// Decoding of run-length encoded DIB rows (8-bit and 4-bit runs) into plain
// rows, as the second-version metafile reader spools such bitmaps.
//
// The decoded image always has all its rows: a delta escape moves the
// position and leaves the pixels it skips 0, a row that ends early is padded
// with 0, runs that reach past the end of a row are clipped, and rows the
// data never reaches are 0. Rows come out in the order they are stored
// (bottom row first for the usual bottom-up bitmap).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "kvrfilter.h"

namespace kvr::shapes2 {

enum class RleFormat { RLE8, RLE4 };

// Takes each decoded row (stride bytes); a nonzero result stops decoding.
using RleRowSink = std::function<FilterStatus(std::span<const uint8_t> row)>;

// Decodes encoded into height rows of width pixels, stride bytes each
// (stride must hold width pixels of the format). 0; STATUS_READ when the
// data ends inside a run or an escape (the data ending where a count byte
// is due ends the image normally); or the sink's status. Data after the
// last row or after the end-of-bitmap escape is ignored.
FilterStatus DecodeRleDib(std::span<const uint8_t> encoded, RleFormat format, uint32_t width, uint32_t height,
                          size_t stride, const RleRowSink& sink);

}  // namespace kvr::shapes2
