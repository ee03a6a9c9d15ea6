// Bitmaps: pixel maps, colour tables and PackBits rows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/byte_order.h"
#include "kvr/metafile/numeric.h"
#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_emit.h"
#include "kvr/pict_export/pict_images.h"
#include "kvr/pict_export/pict_writer.h"
#include "kvr/platform/palette.h"
#include "kvr/shapes2/packbits.h"

namespace kvr::pict_export {

using namespace pict;
using namespace shapes2;

namespace {

// A bitmap file starts with both headers, 54 bytes in all; a block held in memory starts at the
// information header, so its offsets are 14 lower.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// The bitmap's DIB as the writer needs it: the taken palette entries and
// the stored rows from srcTop to srcBottom, whichever storage they came from.
struct DibRows {
    std::vector<uint8_t> palette;  // 4 bytes per taken entry: blue, green, red, 0
    std::vector<uint8_t> rows;     // the source's stored rows, in stored order
    bool topDown = false;          // stored row 0 is the image's top row
};

// Direct pixels carry their own colour: such a bitmap has no colour table and is stored as
// separate red, green and blue planes.
bool IsDirect(uint16_t bitCount) { return bitCount == 24 || bitCount == 32; }

// Zero for any other depth, 16 and 24 bits included. WriteBitmap relies on that zero to refuse
// depths that are neither indexed nor direct.
uint32_t TableEntries(uint16_t bitCount) {
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 ? 1u << bitCount : 0;
}

// A colour count of 0 means a full table, and a larger count is cut to what the depth can index:
// at 4 bits, 0 and 300 both give 16, while 10 stays 10. Direct bitmaps give 0.
uint32_t TakenEntries(const ShapeObject& bitmap) {
    const uint32_t entries = TableEntries(bitmap.bitCount);
    return bitmap.colorCount == 0 ? entries : std::min<uint32_t>(bitmap.colorCount, entries);
}

// Where the stored rows srcTop..srcBottom lie in a DIB whose information
// header starts at 0 and rows at rowsOffset; false when they are not there.
struct RowSpan {
    // Counted from the same start as the rowsOffset passed to SourceRows: the block's first byte
    // in memory, the file's first byte on disk.
    uint64_t offset = 0;
    uint64_t length = 0;
};

// The caller must have at least 12 readable bytes at info. The source rectangle's y values count
// stored rows, not image rows, so the same span is right for both row orders and WriteRows does
// the turning.
bool SourceRows(const ShapeObject& bitmap, const uint8_t* info, uint64_t rowsOffset, uint64_t available, RowSpan& span,
                bool& topDown) {
    const int32_t height = static_cast<int32_t>(GetU32(info + 8));
    topDown = height < 0;
    // Widened before negation, since the lowest 32-bit height has no positive counterpart in 32
    // bits.
    const int64_t rowsHeld = height < 0 ? -int64_t{height} : height;
    const int32_t top = bitmap.sourceRect.y0, bottom = bitmap.sourceRect.y1;
    // Rejects empty and reversed ranges too, so a successful span holds at least one row, and the
    // subtraction below stays positive.
    if (top < 0 || bottom <= top || bottom > rowsHeld) return false;
    // With rows at 104, a row size of 8 and source rows 2 to 5, the span starts at 120 and is 24
    // bytes long.
    span.offset = rowsOffset + uint64_t(top) * bitmap.rowBytes;
    span.length = uint64_t(bottom - top) * bitmap.rowBytes;
    return span.offset + span.length <= available;
}

// Rows follow the taken palette entries directly. A 4-bit bitmap with a 40-byte header and colour
// count 0 has 64 palette bytes, so its rows start at 104.
FilterStatus DibFromMemory(const ShapeObject& bitmap, DibRows& dib) {
    const std::vector<uint8_t>& block = bitmap.dib;
    if (block.size() < kInfoHeaderSize) return STATUS_BAD_FORMAT;
    const uint64_t headerSize = GetU32(block.data());
    const uint64_t paletteBytes = 4ull * TakenEntries(bitmap);
    // The sum is made in 64 bits, so a huge header size cannot wrap past the test and send the
    // copies below outside the block.
    if (headerSize < kInfoHeaderSize || headerSize + paletteBytes > block.size()) return STATUS_BAD_FORMAT;
    RowSpan span;
    if (!SourceRows(bitmap, block.data(), headerSize + paletteBytes, block.size(), span, dib.topDown))
        return STATUS_BAD_FORMAT;
    dib.palette.assign(block.begin() + headerSize, block.begin() + headerSize + paletteBytes);
    dib.rows.assign(block.begin() + span.offset, block.begin() + span.offset + span.length);
    return STATUS_OK;
}

// Closes the file on every return path of DibFromFile; unique_ptr does not call it for a file that
// failed to open.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// A short read counts as failure. A count of 0 succeeds without seeking, which is the case for the
// palette of a direct bitmap.
bool ReadAt(FILE* file, uint64_t offset, std::vector<uint8_t>& bytes, uint64_t count) {
    bytes.resize(count);
    if (count == 0) return true;
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(bytes.data(), 1, count, file) == count;
}

// Unlike the block in memory, the file states where its rows start, so a gap after the palette is
// accepted. The row span is checked against the file's length before any buffer is sized from it.
FilterStatus DibFromFile(const ShapeObject& bitmap, DibRows& dib) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(bitmap.dibFile.path().c_str(), "rb"));
    if (!file) return STATUS_OPEN_PREVIEW;
    std::vector<uint8_t> headers;
    if (!ReadAt(file.get(), 0, headers, kFileHeaderSize + kInfoHeaderSize)) return STATUS_READ;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return STATUS_READ;
    const long end = std::ftell(file.get());
    if (end < 0) return STATUS_READ;
    const uint8_t* info = headers.data() + kFileHeaderSize;
    const uint64_t headerSize = GetU32(info);
    const uint64_t paletteBytes = 4ull * TakenEntries(bitmap);
    const uint64_t rowsOffset = GetU32(headers.data() + 10);
    // A palette reaching into the rows is refused: a 40-byte header with 256 entries ends at 14 +
    // 40 + 1024 = 1078, so rows may start there or later.
    if (headerSize < kInfoHeaderSize || kFileHeaderSize + headerSize + paletteBytes > rowsOffset)
        return STATUS_BAD_FORMAT;
    RowSpan span;
    if (!SourceRows(bitmap, info, rowsOffset, static_cast<uint64_t>(end), span, dib.topDown)) return STATUS_BAD_FORMAT;
    if (!ReadAt(file.get(), kFileHeaderSize + headerSize, dib.palette, paletteBytes)) return STATUS_READ;
    if (!ReadAt(file.get(), span.offset, dib.rows, span.length)) return STATUS_READ;
    return STATUS_OK;
}

// The opcode must agree with what WriteRows emits, so both ask RowsArePacked about the same row
// size. The long before the row size belongs to the direct opcode alone.
FilterStatus WritePixMapHeader(const ShapeObject& bitmap, uint16_t rowBytes) {
    const bool direct = IsDirect(bitmap.bitCount);
    if (!RowsArePacked(rowBytes)) {
        EmitPictOpcode(OP_BITS_RECT);
    } else if (direct) {
        EmitPictOpcode(OP_DIRECT_BITS_RECT);
        EmitPictLong(kDirectBaseAddr);
    } else {
        EmitPictOpcode(OP_PACK_BITS_RECT);
    }
    EmitPictWord(static_cast<uint16_t>(rowBytes | kPixMapFlag));
    // The bounds hold exactly the rows written.
    EmitPictWord(0);
    EmitPictWord(0);
    EmitPictWord(static_cast<uint16_t>(bitmap.sourceRect.y1 - bitmap.sourceRect.y0));
    EmitPictWord(static_cast<uint16_t>(bitmap.pixelWidth));
    EmitPictWord(0);                                            // pmVersion
    EmitPictWord(direct ? kPackTypePlanes : kPackTypeDefault);  // packType
    EmitPictLong(0);                                            // packSize
    EmitPictLong(kFixed72Dpi);
    EmitPictLong(kFixed72Dpi);
    EmitPictWord(direct ? kPixelTypeDirect : 0);
    // A 24-bit source is declared as 32 bits too, matching the four bytes per pixel PictRowBytes
    // counts, with three components of 8 bits actually stored.
    EmitPictWord(direct ? 32 : bitmap.bitCount);  // pixelSize
    EmitPictWord(direct ? 3 : 1);                 // cmpCount
    EmitPictWord(direct ? 8 : bitmap.bitCount);   // cmpSize
    EmitPictLong(0);                              // planeBytes
    EmitPictLong(0);                              // pmTable
    return EmitPictLong(0);                       // pmReserved
}

// The image's entries, then the screen palette's for the rest of the table.
FilterStatus WriteColorTable(const ShapeObject& bitmap, const DibRows& dib) {
    const uint32_t entries = TableEntries(bitmap.bitCount);
    if (entries == 0) return gPict.status;
    EmitPictLong(0);  // ctSeed
    EmitPictWord(kColorTableFlagsDevice);
    // The table's size field holds the last index, not the count: 255 for 256 entries.
    EmitPictWord(static_cast<uint16_t>(entries - 1));
    const auto& screen = platform::GetScreenPalette();
    const uint32_t taken = static_cast<uint32_t>(dib.palette.size() / 4);
    // A 4-bit image with 10 taken entries gets 0 to 9 from its own palette and 10 to 15 from the
    // same indexes of the screen palette.
    for (uint32_t i = 0; i < entries; ++i) {
        const uint8_t blue = i < taken ? dib.palette[4 * i] : screen[i].blue;
        const uint8_t green = i < taken ? dib.palette[4 * i + 1] : screen[i].green;
        const uint8_t red = i < taken ? dib.palette[4 * i + 2] : screen[i].red;
        // The entry's index as its value, for readers that look at it.
        EmitPictWord(static_cast<uint16_t>(i));
        // Multiplying by 257 repeats the byte in both halves of the word, so 0x80 becomes 0x8080
        // and 255 becomes the full 65535.
        for (uint8_t channel : {red, green, blue}) EmitPictWord(static_cast<uint16_t>(channel * 257));
    }
    return gPict.status;
}

uint16_t TransferMode(const ShapeObject& bitmap) {
    // Direct bitmaps are copied whatever their raster operation.
    if (IsDirect(bitmap.bitCount)) return MODE_SRC_COPY;
    switch (bitmap.rasterOp) {
        case 0x008800C6:  // SRCAND
        case 0x00B8074A:
        case 0x00EE0086:  // SRCPAINT
            return MODE_SRC_OR;
        default: return MODE_SRC_COPY;
    }
}

FilterStatus WriteBitmapRects(const ShapeObject& bitmap) {
    const Box16& s = bitmap.sourceRect;
    // The source within the bounds, which start at the first row written.
    EmitPictWord(0);
    // Left and right keep their offsets because whole rows are written; only top and bottom shift.
    // Source rows 10 to 30 become 0 to 20.
    EmitPictWord(static_cast<uint16_t>(s.x0));
    EmitPictWord(static_cast<uint16_t>(s.y1 - s.y0));
    EmitPictWord(static_cast<uint16_t>(s.x1));
    // The destination, its corners inclusive, reflected as drawn coordinates are.
    Box16 d = MirroredBox(bitmap.box);
    // QuickDraw's right and bottom edges are exclusive, so 0 to 99 becomes 0 to 100. The addition
    // is made in 32 bits and clamped, or 32767 would wrap to a negative edge.
    WritePictRectCoords({d.x0, d.y0, ClampToInt16(int32_t{d.x1} + 1), ClampToInt16(int32_t{d.y1} + 1)});
    return EmitPictWord(TransferMode(bitmap));
}

FilterStatus WriteRows(const ShapeObject& bitmap, const DibRows& dib, uint16_t rowBytes) {
    const bool direct = IsDirect(bitmap.bitCount);
    const uint32_t width = static_cast<uint32_t>(bitmap.pixelWidth);
    // The bytes of a row as the picture stores it before packing: a direct
    // row's three planes hold exactly the bounds' pixels.
    const uint32_t rowLength = direct ? 3 * width : rowBytes;
    const bool packed = RowsArePacked(rowBytes);
    const bool wordCounts = RowCountIsWord(rowBytes);
    const size_t stride = bitmap.rowBytes;
    const size_t count = dib.rows.size() / stride;
    // Holds the stored row first and the planes after splitting, so it needs the larger size: a
    // 24-bit row of 3 pixels may be stored in 12 bytes and leaves as 9.
    std::vector<uint8_t> row(std::max<size_t>(stride, rowLength));
    std::vector<uint8_t> packedRow(PackBitsBound(rowLength));
    uint64_t written = 0;
    for (size_t i = 0; i < count; ++i) {
        // Top row first: the last stored row of a bottom-up DIB.
        const size_t stored = dib.topDown ? i : count - 1 - i;
        // A stored row may be shorter than the picture's even-sized row; clearing keeps the
        // previous row's bytes out of the padding.
        std::fill(row.begin(), row.end(), 0);
        std::memcpy(row.data(), dib.rows.data() + stored * stride, stride);
        if (direct) SplitRgbPlanes(row, width, bitmap.bitCount / 8);
        if (!packed) {
            EmitPictBytes(row.data(), rowLength);
            written += rowLength;
            continue;
        }
        const size_t length = PackBits(std::span<const uint8_t>(row.data(), rowLength), packedRow);
        if (length == 0) return STATUS_READ;
        if (wordCounts) {
            EmitPictWord(static_cast<uint16_t>(length));
        } else {
            EmitPictByte(static_cast<uint8_t>(length));
        }
        EmitPictBytes(packedRow.data(), static_cast<uint32_t>(length));
        // The count prefix is part of the data whose parity decides the pad: three packed rows of
        // 4 bytes with byte counts make 15, so one pad byte follows.
        written += length + (wordCounts ? 2 : 1);
    }
    return EmitPictPad(static_cast<uint32_t>(written & 1));
}

// Every check and the loading of the rows come before the first emitted opcode, so a bitmap
// refused there leaves no partial record in the picture.
FilterStatus WriteBitmap(const ShapeObject& bitmap) {
    const uint16_t bitCount = bitmap.bitCount;
    if (!TableEntries(bitCount) && !IsDirect(bitCount)) return STATUS_BAD_FORMAT;
    if (bitmap.pixelWidth <= 0) return STATUS_BAD_FORMAT;
    const uint32_t rowBytes = PictRowBytes(bitCount, bitmap.pixelWidth);
    // The row size shares its word with the pixel map flag.
    if (rowBytes >= kRowBytesLimit) return STATUS_LIMIT;
    const uint64_t storedRow = (uint64_t{bitCount} * static_cast<uint32_t>(bitmap.pixelWidth) + 7) / 8;
    // A row size of 0 would make WriteRows divide by zero, and one below the pixels' own size
    // would leave part of each row unfilled.
    if (bitmap.rowBytes == 0 || bitmap.rowBytes < storedRow) return STATUS_BAD_FORMAT;
    DibRows dib;
    const FilterStatus status =
        (bitmap.penStyle & BITS_IN_TEMP_FILE) ? DibFromFile(bitmap, dib) : DibFromMemory(bitmap, dib);
    if (status != STATUS_OK) return status;
    if (bitCount == 1 && bitmap.penColor != 0) {
        // The colours the reader gave the set and clear pixels.
        SetPictForeColor(bitmap.penColor);
        SetPictBackColor(bitmap.bkColor);
    } else {
        // QuickDraw tints copied pixels with the current foreground and background colours, so
        // black on white is set to keep the image's own colours.
        SetPictForeColor(0x00000000);
        SetPictBackColor(0xFFFFFFFF);
    }
    WritePixMapHeader(bitmap, static_cast<uint16_t>(rowBytes));
    WriteColorTable(bitmap, dib);
    WriteBitmapRects(bitmap);
    if (gPict.status != STATUS_OK) return gPict.status;
    return WriteRows(bitmap, dib, static_cast<uint16_t>(rowBytes));
}

}  // namespace

// Indexed rows are rounded up to whole bytes, then to an even count: 17 pixels at 1 bit need 3
// bytes and take 4. A negative width counts as 0.
uint32_t PictRowBytes(uint16_t bitCount, int32_t width) {
    const uint32_t w = static_cast<uint32_t>(std::max(width, 0));
    if (IsDirect(bitCount)) return w * 4;
    const uint32_t bytes = (uint32_t{bitCount} * w + 7) / 8;
    return (bytes + 1) & ~1u;
}

// Rearranges in place through a scratch buffer: two pixels B0 G0 R0 B1 G1 R1 become R0 R1 G0 G1 B0
// B1. A fourth byte per pixel is dropped, and bytes past three times the width keep their old
// content, which WriteRows does not emit.
void SplitRgbPlanes(std::span<uint8_t> row, uint32_t width, uint32_t bytesPerPixel) {
    std::vector<uint8_t> planes(3 * size_t{width}, 0);
    for (size_t i = 0; i < width && (i + 1) * bytesPerPixel <= row.size(); ++i) {
        const uint8_t* pixel = &row[i * bytesPerPixel];  // blue, green, red
        planes[i] = pixel[2];
        planes[width + i] = pixel[1];
        planes[2 * size_t{width} + i] = pixel[0];
    }
    std::copy_n(planes.begin(), std::min(planes.size(), row.size()), row.begin());
}

FilterStatus WritePictBitmap(ShapeObject& object, const WalkVariant&) {
    FilterStatus status = STATUS_OK;
    // A source without rows draws nothing and counts as success; its storage is still released
    // below.
    if (object.sourceRect.y1 != object.sourceRect.y0) status = WriteBitmap(object);
    // The storage is used up whatever came of it.
    std::vector<uint8_t>().swap(object.dib);
    object.dibFile.Reset();
    return status;
}

}  // namespace kvr::pict_export
