// Run-length encoded bitmaps for the bitmap tests: a bitmap file assembled
// from its encoded rows, and its packed DIB inside a StretchDIBits record.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/testing/reader_inputs.h"

namespace kvr::testing {

// A bitmap file (file header, information header, a palette of colorCount
// distinct colours, then encoded) with compression 1 (RLE8) or 2 (RLE4).
std::vector<uint8_t> RleBitmapFile(int32_t width, int32_t height, uint16_t bitCount, uint32_t colorCount,
                                   const std::vector<uint8_t>& encoded);

// A StretchDIBits record drawing the packed DIB of a bitmap file (the file
// without its 14-byte file header) at 0, 0 in its own size.
TestRecord StretchDibitsOfFile(const std::vector<uint8_t>& bitmapFile);

}  // namespace kvr::testing
