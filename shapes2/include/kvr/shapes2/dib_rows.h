// The vertical flip of a device-independent bitmap's rows in memory: the
// second-version bitmap reading turns a bottom-up DIB whose destination box
// was upside down into top-down rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kvrfilter.h"

namespace kvr::shapes2 {

// Reverses the order of rowCount rows of rowBytes bytes each at the start of
// rows (row i at i * rowBytes); a middle row of an odd count stays. 0; 350,
// with the rows untouched, when the rows do not fit in the block.
FilterStatus FlipDibRows(std::span<uint8_t> rows, size_t rowCount, size_t rowBytes);

}  // namespace kvr::shapes2
