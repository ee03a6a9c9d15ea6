/*
 * Takes a shape list through WritePictFile into a scratch file, reads the bytes back and walks
 * them, so that a test can judge the picture by its opcodes. WritePlain supplies header-free
 * options and leaves the rest to WritePict; DrawingOpcodes thins out the walk that results.
 * MakeDib and DescribeBitmap both take the row length from DibStride, so a block and the object
 * describing it agree when given the same bit count and size.
 */
#include "pict_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kvr/frame/paged_file.h"
#include "kvr/pict/pict_format.h"
#include "kvr/testing/fixtures.h"

namespace kvr::pict_export {

FilterOptions PlainOptions() {
    FilterOptions options;
    // Must come before the flag is set, as it clears the whole structure, flags included.
    std::memset(&options, 0, sizeof options);
    options.flags = OPT_NO_MAC_HEADER;
    return options;
}

WrittenPict WritePict(std::unique_ptr<shapes2::ShapeObject> list, const PictSource& source, FilterOptions* options) {
    testing::ScratchDir folder;
    const std::string path = folder.File("out.pct");
    PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
    EXPECT_NE(output, nullptr);
    WrittenPict written;
    written.status = WritePictFile(output, list.get(), source, options);
    // Closed before the file is read back by its path, so that the bytes come from a finished
    // file.
    EXPECT_EQ(ClosePagedFile(output), 0);
    shapes2::FreeModelObjects(list);
    written.bytes = testing::ReadFileBytes(path);
    // Null options count as a picture with the header in front, the same as options without the
    // flag.
    written.walk = testing::WalkPict(written.bytes, !(options && (options->flags & OPT_NO_MAC_HEADER)));
    return written;
}

WrittenPict WritePlain(std::unique_ptr<shapes2::ShapeObject> list, const PictSource& source) {
    FilterOptions options = PlainOptions();
    return WritePict(std::move(list), source, &options);
}

std::vector<uint16_t> DrawingOpcodes(const testing::PictWalk& walk) {
    std::vector<uint16_t> opcodes;
    for (uint16_t op : walk.Opcodes())
        if (op != pict::OP_PN_MODE) opcodes.push_back(op);
    return opcodes;
}

uint16_t DibStride(uint16_t bitCount, int32_t width) {
    // Rounds the row's bits up to whole 32-bit units: 9 pixels of 1 bit give (9 + 31) / 32 = 1
    // unit, 4 bytes; 3 pixels of 24 bits give 103 / 32 = 3 units, 12 bytes. The result has to fit
    // 16 bits.
    return static_cast<uint16_t>((uint32_t(bitCount) * width + 31) / 32 * 4);
}

std::vector<uint8_t> MakeDib(uint16_t bitCount, int32_t width, int32_t height, uint32_t colors,
                             uint8_t (*rowByte)(int32_t row, int32_t index)) {
    const uint16_t stride = DibStride(bitCount, width);
    std::vector<uint8_t> dib(40 + 4 * colors + size_t(stride) * height, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    dib[12] = 1;
    dib[14] = static_cast<uint8_t>(bitCount);
    put32(32, colors);
    for (uint32_t c = 0; c < colors; ++c) {
        // Each product keeps its low byte only: entry 3 is 30, 60, 90, while the red of entry 9
        // wraps from 270 to 14.
        dib[40 + 4 * c] = static_cast<uint8_t>(10 * c);      // blue
        dib[40 + 4 * c + 1] = static_cast<uint8_t>(20 * c);  // green
        dib[40 + 4 * c + 2] = static_cast<uint8_t>(30 * c);  // red
    }
    // The callback is asked for the padding bytes at the end of a row too, since i runs to the
    // stride and not to the pixel width.
    for (int32_t r = 0; r < height; ++r)
        for (int32_t i = 0; i < stride; ++i) dib[40 + 4 * colors + size_t(r) * stride + i] = rowByte(r, i);
    return dib;
}

void DescribeBitmap(shapes2::ShapeObject& bitmap, uint16_t bitCount, int32_t width, int32_t height, uint32_t colors) {
    bitmap.bitCount = bitCount;
    bitmap.pixelWidth = static_cast<int16_t>(width);
    bitmap.pixelHeight = static_cast<int16_t>(height);
    bitmap.rowBytes = DibStride(bitCount, width);
    bitmap.colorCount = static_cast<uint16_t>(colors);
    bitmap.planes = 1;
    bitmap.sourceRect = {0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    bitmap.rasterOp = 0x00CC0020;
}

}  // namespace kvr::pict_export
