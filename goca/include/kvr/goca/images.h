// Images of an OS/2 metafile: the image objects that the structured fields
// define and Bitblt draws by name, and the inline images of graphics data.
// Both end up as device-independent bitmaps in the bitmap file layout (file
// header, information header, colour table, rows), which is what the
// metafile writer reads from a Bitmap object.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/bitmap.h"
#include "kvrfilter.h"

namespace kvr {

// The size of a bitmap of the given form: STATUS_BAD_FORMAT for a bit count
// other than 1, 4, 8 or 24, a width or height that is not positive, or a
// bitmap above kMaxImageBytes.
struct DibLayout {
    uint16_t bitCount = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t colorCount = 0;  // 2, 16, 256, or 0 for 24 bits
    uint32_t rowSize = 0;     // bytes of pixels in one row
    uint32_t rowStride = 0;   // rowSize rounded up to a multiple of 4
    uint32_t bitsOffset = 0;  // headers and colour table
    uint32_t imageSize = 0;   // rowStride x height
    uint32_t fileSize = 0;
};
FilterStatus PlanDib(uint16_t bitCount, int32_t width, int32_t height, DibLayout& layout);

// Describes the bitmap in gCurrentDib: headers, colour count, row sizes.
void DescribeDib(const DibLayout& layout);
// Writes gCurrentDib's headers and colour table at the start of the block;
// the colour table is whatever palette gCurrentDib holds (colour attribute
// tables, the palette escape).
void WriteDibHeaders(std::vector<uint8_t>& block);

// Counts bytes of new image memory against gGocaImages.budget: 0, or
// STATUS_LIMIT (nothing counted) when they would pass it.
FilterStatus ChargeImageBytes(uint64_t bytes);

struct ImageEntry {
    uint8_t name[8] = {};
    uint32_t writeOffset = 0;
    uint8_t bitCount = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint16_t rowStride = 0;
    DibLayout layout;             // set with the bitmap
    SharedBytes bitmap;           // empty until the bit count sets it up; Bitblt objects share it
    bool headersWritten = false;  // the end of the image content came
};

struct GocaImages {
    // Image objects in the order they were opened; the last is the one the
    // image fields fill.
    std::vector<ImageEntry> table;
    // The last entry opened under each name: Bitblt draws that one.
    std::unordered_map<std::string, size_t> byName;
    // The inline image being filled by ImageData, and its next row.
    DrawObject* currentImage = nullptr;
    int32_t nextRow = 0;
    // Image bytes allocated by this conversion, and the most it may take
    // (kImageBudgetBytes; tests lower it).
    uint64_t bytesCharged = 0;
    uint64_t budget = kImageBudgetBytes;
};

extern GocaImages gGocaImages;

// Releases every image; conversions call it as they start and end.
void ResetGocaImages();

// Opens a new image object under the first 8 bytes of name (fewer: padded
// with zeros).
void OpenImageEntry(const uint8_t* name, size_t length);
// The entry opened last; null before the first.
ImageEntry* CurrentImageEntry();

}  // namespace kvr
