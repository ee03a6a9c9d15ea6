/*
 * Builds a run-length encoded bitmap file in memory and turns such a file into a StretchDIBits
 * record. The encoded bytes are copied unchecked, so callers can pass irregular data.
 */
#include "rle_bitmaps.h"

#include "kvr/frame/byte_order.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/byte_builder.h"

namespace kvr::testing {

std::vector<uint8_t> RleBitmapFile(int32_t width, int32_t height, uint16_t bitCount, uint32_t colorCount,
                                   const std::vector<uint8_t>& encoded) {
    // With 16 colours the pixel data starts at 14 + 40 + 64 = 118.
    const uint32_t offset = 14 + 40 + 4 * colorCount;
    LittleEndianBuilder b;
    b.U16(0x4D42).U32(offset + static_cast<uint32_t>(encoded.size())).U16(0).U16(0).U32(offset);
    b.U32(40).S32(width).S32(height).U16(1).U16(bitCount).U32(bitCount == 8 ? 1 : 2);
    b.U32(static_cast<uint32_t>(encoded.size())).S32(2835).S32(2835).U32(colorCount).U32(0);
    for (uint32_t i = 0; i < colorCount; ++i) {
        // 37 is odd, so the first byte differs for each i below 256 and no two of those entries
        // are equal.
        b.U8(static_cast<uint8_t>(i * 37)).U8(static_cast<uint8_t>(255 - i * 11)).U8(static_cast<uint8_t>(i * 91));
        b.U8(0);
    }
    b.Bytes(encoded);
    return b.Take();
}

TestRecord StretchDibitsOfFile(const std::vector<uint8_t>& bitmapFile) {
    // Width and height follow the file header and the 4-byte header size: 14 + 4 = 18, then 22.
    const auto width = static_cast<int16_t>(GetU32(&bitmapFile[18]));
    const auto height = static_cast<int16_t>(GetU32(&bitmapFile[22]));
    std::vector<uint8_t> dib(bitmapFile.begin() + 14, bitmapFile.end());
    // Raster op, usage, source height, width, y, x, destination height, width, y, x.
    return {META_STRETCH_DIB, WithDib({0x0020, 0x00CC, 0, static_cast<uint16_t>(height), static_cast<uint16_t>(width),
                                       0, 0, static_cast<uint16_t>(height), static_cast<uint16_t>(width), 0, 0},
                                      dib)};
}

}  // namespace kvr::testing
