/*
 * Reads the header and palette of a device-independent bitmap from a sequential source and works
 * out its row and image sizes. ReadDibHeader drives the work in stream order: information header,
 * palette, then the size checks, which leave the source standing at the pixel data. Both header
 * kinds end up as one DibLayout with an information header and four-byte palette entries, from
 * which a bitmap file's headers can be written. On success the result is also copied to the shared
 * gCurrentDib.
 */
#include "kvr/metafile/dib_reader.h"

#include <algorithm>
#include <cstdlib>

#include "kvr/frame/byte_order.h"

namespace kvr {

namespace {

FilterStatus ReadInfoHeader(DibSource& source, BitmapInfoHeader& info, uint32_t& paletteEntrySize) {
    uint8_t bytes[BITMAP_INFO_HEADER_SIZE] = {};
    // The size field is read alone, since it decides how many header bytes follow.
    FilterStatus status = source.Read(bytes, 4);
    if (status != STATUS_OK) return status;
    uint32_t headerSize = GetU32(bytes);

    if (headerSize == BITMAP_CORE_HEADER_SIZE) {
        status = source.Read(bytes + 4, BITMAP_CORE_HEADER_SIZE - 4);
        if (status != STATUS_OK) return status;
        BitmapCoreHeader core;
        ReadBitmapCoreHeader(core, bytes);
        // Fields that a core header lacks take their defaults, so a reused layout keeps nothing of
        // an earlier bitmap.
        info = BitmapInfoHeader{};
        info.width = core.width;
        info.height = core.height;
        info.planes = core.planes;
        info.bitCount = core.bitCount;
        paletteEntrySize = 3;
    } else if (headerSize >= BITMAP_INFO_HEADER_SIZE) {
        // Later header versions extend the information header; the extension
        // is left out of the copy.
        status = source.Read(bytes + 4, BITMAP_INFO_HEADER_SIZE - 4);
        if (status == STATUS_OK) status = source.Skip(headerSize - BITMAP_INFO_HEADER_SIZE);
        if (status != STATUS_OK) return status;
        ReadBitmapInfoHeader(info, bytes);
        paletteEntrySize = 4;
    } else {
        return STATUS_BAD_FORMAT;
    }
    // Whatever header was read, the layout describes a plain information header, the size that the
    // data offset counts on.
    info.headerSize = BITMAP_INFO_HEADER_SIZE;
    return STATUS_OK;
}

uint32_t PaletteEntries(const BitmapInfoHeader& info) {
    // A stated count wins over the bit depth: 8 bits with colorsUsed 16 gives 16 entries.
    if (info.colorsUsed != 0) return info.colorsUsed;
    uint32_t count = ColorCountForBits(info.bitCount);
    // Sixteen- and 32-bit rows with bit fields carry three masks where the
    // palette stands.
    if (count == 0 && info.compression == BI_BITFIELDS) count = 3;
    return count;
}

FilterStatus ReadPalette(DibSource& source, uint32_t entrySize, DibLayout& layout) {
    // Checked before allocating, and in 64 bits: 0x40000000 entries of 4 bytes would wrap to 0 in
    // 32.
    if (static_cast<uint64_t>(layout.colorCount) * entrySize > source.Left()) return source.Overrun();
    layout.palette.assign(static_cast<size_t>(layout.colorCount) * 4, 0);
    if (entrySize == 4) return source.Read(layout.palette.data(), static_cast<uint32_t>(layout.palette.size()));
    std::vector<uint8_t> triples(static_cast<size_t>(layout.colorCount) * 3);
    FilterStatus status = source.Read(triples.data(), static_cast<uint32_t>(triples.size()));
    if (status != STATUS_OK) return status;
    // Entry 1 moves from bytes 3-5 to bytes 4-6; byte 7 keeps the 0 set by assign.
    for (size_t i = 0; i < layout.colorCount; ++i) std::copy_n(&triples[i * 3], 3, &layout.palette[i * 4]);
    return STATUS_OK;
}

int64_t RowLength(const BitmapInfoHeader& info, DibRowRule rule) {
    int64_t width = info.width;
    if (rule == DibRowRule::DIB_BITBLT && info.bitCount == 16) return width * 2;
    if (rule == DibRowRule::DIB_BITBLT && info.bitCount == 24) return width * 3;
    // Bits round up to whole bytes per plane: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    return (width * info.bitCount + 7) / 8 * info.planes;
}

}  // namespace

// Skips by reading and discarding, so 600 bytes go as 256, 256 and 88.
FilterStatus DibSource::Skip(uint32_t count) {
    uint8_t scratch[256];
    while (count > 0) {
        uint32_t piece = std::min<uint32_t>(count, sizeof scratch);
        FilterStatus status = Read(scratch, piece);
        if (status != STATUS_OK) return status;
        count -= piece;
    }
    return STATUS_OK;
}

FilterStatus CursorDibSource::Read(void* buffer, uint32_t count) {
    return cursor_.Bytes(buffer, count) ? STATUS_OK : STATUS_BAD_FORMAT;
}

BitmapFileHeader DibLayout::FileHeader() const {
    BitmapFileHeader header;
    header.type = BITMAP_TYPE_BM;
    header.dataOffset = bitsOffset();
    header.fileSize = fileSize();
    return header;
}

std::array<uint8_t, BITMAP_HEADERS_SIZE> DibLayout::FileHeaders() const {
    std::array<uint8_t, BITMAP_HEADERS_SIZE> bytes{};
    WriteBitmapFileHeader(FileHeader(), bytes.data());
    WriteBitmapInfoHeader(info, bytes.data() + BITMAP_FILE_HEADER_SIZE);
    return bytes;
}

// The height may be negative for top-down rows; llabs widens it first, so even the lowest 32-bit
// value has a magnitude.
uint64_t DibLayout::DecodedSize() const { return static_cast<uint64_t>(rowStride) * std::llabs(info.height); }

FilterStatus ReadDibHeader(DibSource& source, DibRowRule rule, DibLayout& layout, uint64_t maxImageBytes) {
    uint32_t entrySize = 4;
    FilterStatus status = ReadInfoHeader(source, layout.info, entrySize);
    if (status != STATUS_OK) return status;
    layout.colorCount = PaletteEntries(layout.info);
    status = ReadPalette(source, entrySize, layout);
    if (status != STATUS_OK) return status;

    int64_t rowLength = RowLength(layout.info, rule);
    // The margin of 3 keeps the rounding below from wrapping; a row of 10 bytes gets a stride of
    // 12.
    if (rowLength < 0 || rowLength > UINT32_MAX - 3) return STATUS_BAD_FORMAT;
    layout.rowSize = static_cast<uint32_t>(rowLength);
    layout.rowStride = (layout.rowSize + 3) & ~3u;
    uint64_t imageSize = layout.info.imageSize;
    // Run-length data has no size that follows from its dimensions, so an unstated one takes all
    // that is left after the palette.
    if (imageSize == 0) imageSize = layout.runLength() ? source.Left() : layout.DecodedSize();
    // The rows must lie inside the record, and the whole file image inside
    // 32 bits.
    uint64_t bitsOffset = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + 4ull * layout.colorCount;
    // Both sizes count, because a few run-length bytes can announce a huge decoded image.
    if (std::max(imageSize, layout.DecodedSize()) > maxImageBytes) return STATUS_BAD_FORMAT;
    if (imageSize > source.Left()) return source.Overrun();
    if (imageSize + bitsOffset > UINT32_MAX) return STATUS_BAD_FORMAT;
    layout.info.imageSize = static_cast<uint32_t>(imageSize);

    // Set only after every check has passed, so a failed read leaves the previous bitmap's values
    // here, though layout may be partly filled.
    gCurrentDib.fileHeader = layout.FileHeader();
    gCurrentDib.infoHeader = layout.info;
    // This field saturates at 65535; layout.colorCount keeps the full count.
    gCurrentDib.colorCount = static_cast<uint16_t>(std::min<uint32_t>(layout.colorCount, UINT16_MAX));
    gCurrentDib.rowSize = layout.rowSize;
    gCurrentDib.rowStride = layout.rowStride;
    return STATUS_OK;
}

}  // namespace kvr
