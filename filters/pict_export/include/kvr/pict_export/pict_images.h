// Bitmaps and comments of the PICT export.
//
// A Bitmap or Vbm becomes one bits opcode: BitsRect for rows too short to
// pack, PackBitsRect for 1-, 2-, 4- and 8-bit images, DirectBitsRect for
// 24-bit ones, with its pixel map, the colour table of an indexed image,
// source and destination rectangles, transfer mode and PackBits rows, top
// row first. A Comment becomes a long comment.
#pragma once

#include <cstdint>
#include <span>

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

// The bitmap's storage is used up (memory released, temporary file removed)
// whatever the outcome. 420 for an image whose row size reaches the pixel
// map flag (bit 15); 350 for a DIB that does not hold its rows; 18 / 8 for a
// temporary file that cannot be opened or read.
FilterStatus WritePictBitmap(ShapeObject& object, const WalkVariant& walk);

// pmRowBytes: the bytes of a row rounded up to even; for direct (24- and
// 32-bit) images four bytes per pixel of the bounds' width, as readers
// expect of 32-bit pixels.
uint32_t PictRowBytes(uint16_t bitCount, int32_t width);

// A 24-bit DIB row (blue, green, red per pixel) rearranged into planes of
// red, green and blue, each of the width; row holds at least 3 x the
// width bytes.
// bytesPerPixel is 3, or 4 for 32-bit rows (the fourth byte is dropped).
void SplitRgbPlanes(std::span<uint8_t> row, uint32_t width, uint32_t bytesPerPixel = 3);

// LongComment of the comment's data: by default kind 100 with the
// signature and a zero local kind before the data; the CommentProc may
// replace or suppress it (kvrfilter.h). The data is released.
FilterStatus WritePictComment(ShapeObject& object, const WalkVariant& walk);

}  // namespace kvr::pict_export
