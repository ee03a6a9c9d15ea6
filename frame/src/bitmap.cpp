#include "kvr/frame/bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kvr/frame/byte_order.h"

namespace kvr {

CurrentDib gCurrentDib;

namespace {

constexpr uint32_t MAX_COLOR_COUNT = 256;
constexpr uint32_t INFO_COLOR_ENTRY_SIZE = 4;  // blue, green, red, reserved
constexpr uint32_t CORE_COLOR_ENTRY_SIZE = 3;  // blue, green, red
constexpr uint32_t SIZE_FIELD_BYTES = 4;
// Largest row whose stride still fits in 32 bits.
constexpr uint64_t MAX_ROW_SIZE = UINT32_MAX - 3;

// Colours used when the header gives a count, else as many as the pixels can
// address.
uint16_t ColorCountFor(uint32_t colorsUsed, uint16_t bitCount) {
    return colorsUsed != 0 ? static_cast<uint16_t>(colorsUsed) : ColorCountForBits(bitCount);
}

// A header or colour table that ends early is as unusable as a missing one.
bool ReadExactly(PagedFile* stream, uint8_t* bytes, uint32_t count) {
    return count == 0 || ReadPaged(bytes, 1, static_cast<uint16_t>(count), stream) == static_cast<int32_t>(count);
}

// The information header that stands for a core header: the core fields,
// everything else zero.
BitmapInfoHeader InfoHeaderFromCore(const BitmapCoreHeader& core) {
    BitmapInfoHeader info;
    info.headerSize = BITMAP_INFO_HEADER_SIZE;
    info.width = core.width;
    info.height = core.height;
    info.planes = core.planes;
    info.bitCount = core.bitCount;
    return info;
}

// Reads the rest of the header whose size field is in bytes[0..3] and decodes
// it into gCurrentDib.infoHeader; entrySize receives the size of its colour
// table entries.
FilterStatus ReadInfoOrCoreHeader(PagedFile* stream, uint8_t* bytes, uint32_t& entrySize) {
    // The form is told by the size field's first byte.
    switch (bytes[0]) {
        case BITMAP_INFO_HEADER_SIZE:
            if (!ReadExactly(stream, bytes + SIZE_FIELD_BYTES, BITMAP_INFO_HEADER_SIZE - SIZE_FIELD_BYTES))
                return STATUS_READ;
            ReadBitmapInfoHeader(gCurrentDib.infoHeader, bytes);
            entrySize = INFO_COLOR_ENTRY_SIZE;
            return STATUS_OK;
        case BITMAP_CORE_HEADER_SIZE: {
            if (!ReadExactly(stream, bytes + SIZE_FIELD_BYTES, BITMAP_CORE_HEADER_SIZE - SIZE_FIELD_BYTES))
                return STATUS_READ;
            BitmapCoreHeader core;
            ReadBitmapCoreHeader(core, bytes);
            gCurrentDib.infoHeader = InfoHeaderFromCore(core);
            entrySize = CORE_COLOR_ENTRY_SIZE;
            return STATUS_OK;
        }
        default: return STATUS_BAD_FORMAT;
    }
}

// Reads count (at most 256) entries of entrySize bytes into
// gCurrentDib.colorTable; 3-byte entries get a fourth byte of 0.
FilterStatus ReadColorTable(PagedFile* stream, uint16_t count, uint32_t entrySize) {
    uint8_t bytes[MAX_COLOR_COUNT * INFO_COLOR_ENTRY_SIZE];
    if (!ReadExactly(stream, bytes, count * entrySize)) return STATUS_READ;
    if (entrySize == INFO_COLOR_ENTRY_SIZE) {
        CopyPaletteFromBuffer(gCurrentDib.colorTable, bytes, count);
        return STATUS_OK;
    }
    for (uint16_t i = 0; i < count; ++i) {
        std::memcpy(gCurrentDib.colorTable[i], bytes + i * CORE_COLOR_ENTRY_SIZE, CORE_COLOR_ENTRY_SIZE);
        gCurrentDib.colorTable[i][3] = 0;
    }
    return STATUS_OK;
}

// A bitmap without a file header gets the one an information header implies.
void MakeFileHeader() {
    BitmapFileHeader& header = gCurrentDib.fileHeader;
    header = BitmapFileHeader{};
    header.type = BITMAP_TYPE_BM;
    header.dataOffset =
        BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + INFO_COLOR_ENTRY_SIZE * gCurrentDib.colorCount;
    header.fileSize = gCurrentDib.infoHeader.imageSize + header.dataOffset;
}

}  // namespace

void WriteBitmapFileHeader(const BitmapFileHeader& header, uint8_t* bytes) {
    PutU16(bytes, header.type);
    PutU32(bytes + 2, header.fileSize);
    PutU16(bytes + 6, header.reserved1);
    PutU16(bytes + 8, header.reserved2);
    PutU32(bytes + 10, header.dataOffset);
}

void ReadBitmapFileHeader(BitmapFileHeader& header, const uint8_t* bytes) {
    header.type = GetU16(bytes);
    header.fileSize = GetU32(bytes + 2);
    header.reserved1 = GetU16(bytes + 6);
    header.reserved2 = GetU16(bytes + 8);
    header.dataOffset = GetU32(bytes + 10);
}

void WriteBitmapInfoHeader(const BitmapInfoHeader& header, uint8_t* bytes) {
    PutU32(bytes, header.headerSize);
    PutU32(bytes + 4, static_cast<uint32_t>(header.width));
    PutU32(bytes + 8, static_cast<uint32_t>(header.height));
    PutU16(bytes + 12, header.planes);
    PutU16(bytes + 14, header.bitCount);
    PutU32(bytes + 16, header.compression);
    PutU32(bytes + 20, header.imageSize);
    PutU32(bytes + 24, static_cast<uint32_t>(header.xPelsPerMeter));
    PutU32(bytes + 28, static_cast<uint32_t>(header.yPelsPerMeter));
    PutU32(bytes + 32, header.colorsUsed);
    PutU32(bytes + 36, header.colorsImportant);
}

void ReadBitmapInfoHeader(BitmapInfoHeader& header, const uint8_t* bytes) {
    header.headerSize = GetU32(bytes);
    header.width = static_cast<int32_t>(GetU32(bytes + 4));
    header.height = static_cast<int32_t>(GetU32(bytes + 8));
    header.planes = GetU16(bytes + 12);
    header.bitCount = GetU16(bytes + 14);
    header.compression = GetU32(bytes + 16);
    header.imageSize = GetU32(bytes + 20);
    header.xPelsPerMeter = static_cast<int32_t>(GetU32(bytes + 24));
    header.yPelsPerMeter = static_cast<int32_t>(GetU32(bytes + 28));
    header.colorsUsed = GetU32(bytes + 32);
    header.colorsImportant = GetU32(bytes + 36);
}

void ReadBitmapCoreHeader(BitmapCoreHeader& header, const uint8_t* bytes) {
    header.headerSize = GetU32(bytes);
    header.width = GetU16(bytes + 4);
    header.height = GetU16(bytes + 6);
    header.planes = GetU16(bytes + 8);
    header.bitCount = GetU16(bytes + 10);
}

void CopyPaletteToBuffer(const uint8_t (*colorTable)[4], uint8_t* bytes, uint16_t count) {
    if (count != 0) std::memcpy(bytes, colorTable, size_t{count} * INFO_COLOR_ENTRY_SIZE);
}

void CopyPaletteFromBuffer(uint8_t (*colorTable)[4], const uint8_t* bytes, uint16_t count) {
    if (count != 0) std::memcpy(colorTable, bytes, size_t{count} * INFO_COLOR_ENTRY_SIZE);
}

uint16_t ColorCountForBits(uint16_t bitCount) {
    switch (bitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

uint16_t GetCurrentDibColorCount() {
    const BitmapInfoHeader& info = gCurrentDib.infoHeader;
    return ColorCountFor(info.colorsUsed, info.bitCount);
}

uint16_t GetDibColorCount(const uint8_t* header) {
    // A core header is 12 bytes: only its own fields may be read.
    if (GetU32(header) == BITMAP_CORE_HEADER_SIZE) return ColorCountForBits(GetU16(header + 10));
    return ColorCountFor(GetU32(header + 32), GetU16(header + 14));
}

uint32_t DibRowSize(int32_t width, uint16_t bitCount, uint16_t planes) {
    if (width <= 0) return 0;
    uint64_t bytes = (static_cast<uint64_t>(width) * bitCount + 7) / 8;
    // Planes have only ever multiplied the rows of palette bitmaps.
    if (bitCount <= 8) bytes *= planes;
    return bytes <= MAX_ROW_SIZE ? static_cast<uint32_t>(bytes) : 0;
}

uint32_t DibRowStride(uint32_t rowSize) { return (rowSize + 3) & ~uint32_t{3}; }

FilterStatus ReadDibHeadersFromStream(PagedFile* stream) {
    if (!stream) return STATUS_READ;
    CurrentDib& dib = gCurrentDib;
    uint8_t bytes[BITMAP_INFO_HEADER_SIZE];

    if (!ReadExactly(stream, bytes, BITMAP_FILE_HEADER_SIZE)) return STATUS_READ;
    ReadBitmapFileHeader(dib.fileHeader, bytes);
    // A bare device-independent bitmap starts with its information header.
    bool hasFileHeader = dib.fileHeader.type == BITMAP_TYPE_BM;
    if (!hasFileHeader && SeekPaged(stream, -static_cast<int32_t>(BITMAP_FILE_HEADER_SIZE), 1) != 0) return STATUS_READ;

    // The size field comes first, so a small core-header file is never asked
    // for the 40 bytes of an information header.
    if (!ReadExactly(stream, bytes, SIZE_FIELD_BYTES)) return STATUS_READ;
    uint32_t entrySize = 0;
    FilterStatus status = ReadInfoOrCoreHeader(stream, bytes, entrySize);
    if (status != STATUS_OK) return status;

    BitmapInfoHeader& info = dib.infoHeader;
    // Rows of negative height would turn the image size into a wrapped 32-bit
    // value; this system writes and reads bottom-up bitmaps only.
    if (info.width <= 0 || info.height <= 0) return STATUS_BAD_BITMAP;
    // The colour table holds 256 entries.
    if (info.colorsUsed > MAX_COLOR_COUNT) return STATUS_BAD_BITMAP;
    dib.colorCount = GetCurrentDibColorCount();
    status = ReadColorTable(stream, dib.colorCount, entrySize);
    if (status != STATUS_OK) return status;

    if (!hasFileHeader) MakeFileHeader();
    uint32_t headersSize = entrySize == INFO_COLOR_ENTRY_SIZE ? BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE
                                                              : BITMAP_FILE_HEADER_SIZE + BITMAP_CORE_HEADER_SIZE;
    if (dib.fileHeader.dataOffset != headersSize + entrySize * dib.colorCount) return STATUS_BAD_BITMAP;

    dib.rowSize = DibRowSize(info.width, info.bitCount, info.planes);
    if (dib.rowSize == 0) return STATUS_BAD_BITMAP;
    dib.rowStride = DibRowStride(dib.rowSize);
    uint64_t imageSize = uint64_t{dib.rowStride} * static_cast<uint32_t>(info.height);
    if (imageSize + dib.fileHeader.dataOffset > UINT32_MAX) return STATUS_BAD_BITMAP;

    int64_t position = TellPaged(stream);
    if (position < 0) return STATUS_READ;
    if (position == dib.fileHeader.fileSize) return STATUS_BAD_BITMAP;  // nothing after the headers

    info.imageSize = static_cast<uint32_t>(imageSize);
    dib.fileHeader.fileSize = info.imageSize + dib.fileHeader.dataOffset;
    return STATUS_OK;
}

void ResetCurrentDib() { gCurrentDib = CurrentDib{}; }

namespace {

uint64_t gImageOutputBytes = 0;

}  // namespace

FilterStatus ChargeImageOutput(uint64_t bytes) {
    if (bytes > kImageOutputBudgetBytes - gImageOutputBytes) return STATUS_LIMIT;
    gImageOutputBytes += bytes;
    return STATUS_OK;
}

void ResetImageOutput() { gImageOutputBytes = 0; }

void SwapRedAndBlue(std::span<uint8_t> bytes, uint32_t stride, uint32_t width) {
    if (stride == 0) return;
    for (size_t row = 0; row < bytes.size(); row += stride) {
        const size_t end = std::min<size_t>(bytes.size(), row + 3 * size_t{width});
        for (size_t pixel = row; pixel + 3 <= end; pixel += 3) std::swap(bytes[pixel], bytes[pixel + 2]);
    }
}

}  // namespace kvr
