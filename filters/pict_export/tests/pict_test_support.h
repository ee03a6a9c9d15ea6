// Writing shape lists as PICT pictures in the tests, each picture checked
// by the PICT walker.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kvr/pict_export/pict_writer.h"
#include "kvr/testing/pict_walker.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

struct WrittenPict {
    FilterStatus status = 0;
    std::vector<uint8_t> bytes;
    testing::PictWalk walk;  // of the bytes; ok when the structure holds
};

// Options without the 512-byte header and without callbacks.
FilterOptions PlainOptions();

// Writes the list with WritePictFile to a file and reads it back.
WrittenPict WritePict(std::unique_ptr<shapes2::ShapeObject> list, const PictSource& source = {},
                      FilterOptions* options = nullptr);
// The same with PlainOptions and a source whose window needs no scaling.
WrittenPict WritePlain(std::unique_ptr<shapes2::ShapeObject> list, const PictSource& source = {});

// The opcodes after the fixed region with the pen modes written before
// every object left out, the end opcode included.
std::vector<uint16_t> DrawingOpcodes(const testing::PictWalk& walk);

// A bottom-up DIB (40-byte header, palette of colors entries, rows of
// stride bytes); row r (stored order) byte i holds rowByte(r, i).
std::vector<uint8_t> MakeDib(uint16_t bitCount, int32_t width, int32_t height, uint32_t colors,
                             uint8_t (*rowByte)(int32_t row, int32_t index));
uint16_t DibStride(uint16_t bitCount, int32_t width);
// Sets the bitmap fields of a DIB object: whole source, destination box.
void DescribeBitmap(shapes2::ShapeObject& bitmap, uint16_t bitCount, int32_t width, int32_t height, uint32_t colors);

}  // namespace kvr::pict_export
