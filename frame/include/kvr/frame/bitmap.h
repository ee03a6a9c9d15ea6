// Bitmap file headers and the current bitmap.
//
// Bitmaps travel as device-independent bitmaps: in temporary bitmap files,
// in memory held by drawing objects and inside metafile records. gCurrentDib
// carries a bitmap's description from the step that starts on it to the
// steps that write it.
#pragma once

#include <cstdint>
#include <span>

#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr {

constexpr uint16_t BITMAP_TYPE_BM = 0x4D42;  // "BM"
constexpr uint32_t BITMAP_FILE_HEADER_SIZE = 14;
constexpr uint32_t BITMAP_INFO_HEADER_SIZE = 40;
constexpr uint32_t BITMAP_CORE_HEADER_SIZE = 12;

// No single image may take more than this decoded: larger ones are refused
// as broken files rather than allocated.
constexpr uint64_t kMaxImageBytes = 64ull * 1024 * 1024;
// The decoded images of one conversion together may take no more than this
// (a few bytes of a file can ask for many large images): past it the load
// ends with STATUS_LIMIT. Objects that share an image's bits count it once.
constexpr uint64_t kImageBudgetBytes = 256ull * 1024 * 1024;
// The image data that the bitmap records of one conversion's output may
// hold together. Each record that draws an image carries its own copy of
// the bits, so a small file that draws one image again and again would
// write gigabytes: past this the conversion ends with STATUS_LIMIT.
constexpr uint64_t kImageOutputBudgetBytes = 256ull * 1024 * 1024;

// Counts bytes of image data a writer is about to put in the output: 0, or
// STATUS_LIMIT once the output's images together would pass
// kImageOutputBudgetBytes. Every output a conversion opens starts the count
// from nothing (ResetImageOutput).
FilterStatus ChargeImageOutput(uint64_t bytes);
void ResetImageOutput();

// Where a drawing model keeps a bitmap's bits: the storage code both the
// import and the export models record with a bitmap.
constexpr uint8_t BITMAP_NOT_STORED = 0;
constexpr uint8_t BITMAP_IN_TEMP_FILE = 1;  // a temporary bitmap file
constexpr uint8_t BITMAP_IN_MEMORY = 2;     // a block in memory

struct BitmapFileHeader {
    uint16_t type = 0;
    uint32_t fileSize = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t dataOffset = 0;
};

struct BitmapInfoHeader {
    uint32_t headerSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;
};

struct BitmapCoreHeader {
    uint32_t headerSize = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
};

struct CurrentDib {
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    uint8_t colorTable[256][4] = {};  // blue, green, red, reserved
    uint16_t colorCount = 0;
    uint32_t rowSize = 0;    // bytes of image data in one row
    uint32_t rowStride = 0;  // rowSize rounded up to a multiple of 4
};

extern CurrentDib gCurrentDib;

void WriteBitmapFileHeader(const BitmapFileHeader& header, uint8_t* bytes);
void ReadBitmapFileHeader(BitmapFileHeader& header, const uint8_t* bytes);
void WriteBitmapInfoHeader(const BitmapInfoHeader& header, uint8_t* bytes);
void ReadBitmapInfoHeader(BitmapInfoHeader& header, const uint8_t* bytes);
void ReadBitmapCoreHeader(BitmapCoreHeader& header, const uint8_t* bytes);

void CopyPaletteToBuffer(const uint8_t (*colorTable)[4], uint8_t* bytes, uint16_t count);
void CopyPaletteFromBuffer(uint8_t (*colorTable)[4], const uint8_t* bytes, uint16_t count);

// Colours per bit count: 1 -> 2, 4 -> 16, 8 -> 256, else 0.
uint16_t ColorCountForBits(uint16_t bitCount);
uint16_t GetCurrentDibColorCount();
// header: an information header (40 bytes) or a core header (12 bytes).
uint16_t GetDibColorCount(const uint8_t* header);

// Bytes of image data in one row: width x bits per pixel rounded up to whole
// bytes, times the planes for bitmaps of 8 bits or fewer, computed in full
// width. 0 when the width is not positive or the row would not fit, with its
// padding, in 32 bits: no bitmap has such rows.
uint32_t DibRowSize(int32_t width, uint16_t bitCount, uint16_t planes);
// rowSize rounded up to a multiple of 4: the distance between stored rows.
uint32_t DibRowStride(uint32_t rowSize);

// Exchanges the first and third byte of each 24-bit pixel in rows of
// `stride` bytes from the front of bytes, `width` pixels a row: a bitmap's
// blue, green, red become red, green, blue (IOCA's order) and back. A last
// row cut short keeps its whole pixels.
void SwapRedAndBlue(std::span<uint8_t> bytes, uint32_t stride, uint32_t width);

// Reads a bitmap file's headers and colour table into gCurrentDib and leaves
// the stream at the image data. 0; 8 when a header or the colour table is cut
// short (or the stream cannot be positioned); 350 for a header of neither 40
// nor 12 bytes; 300 for a bitmap that cannot be: a width or height that is
// not positive, rows of no bytes, more than 256 colours, an image data offset
// that does not match the headers, sizes beyond 32 bits, or no bytes left for
// the image data.
FilterStatus ReadDibHeadersFromStream(PagedFile* stream);

// Resets gCurrentDib to its loaded state; conversions call it as they start.
void ResetCurrentDib();

}  // namespace kvr
