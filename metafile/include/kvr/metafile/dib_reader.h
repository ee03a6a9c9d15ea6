// Packed device-independent bitmaps inside metafile records: the header and
// palette read from a record, every size checked against the bytes the
// record still holds. A 12-byte core header is converted to the 40-byte
// information header and its three-byte palette entries to four bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvr/frame/bitmap.h"
#include "kvr/metafile/metafile_stream.h"
#include "kvrfilter.h"

namespace kvr {

// Where the DIB's bytes come from.
class DibSource {
public:
    virtual ~DibSource() = default;
    virtual uint64_t Left() const = 0;
    // 350 when count goes beyond the source, 8 when the input gives less.
    virtual FilterStatus Read(void* buffer, uint32_t count) = 0;
    // 350, the record marked as holding less than its counts say.
    virtual FilterStatus Overrun() = 0;
    FilterStatus Skip(uint32_t count);
};

// A DIB inside a record's buffered parameters.
class CursorDibSource : public DibSource {
public:
    explicit CursorDibSource(ParameterCursor& cursor) : cursor_(cursor) {}
    uint64_t Left() const override { return cursor_.remaining(); }
    FilterStatus Read(void* buffer, uint32_t count) override;
    FilterStatus Overrun() override {
        cursor_.MarkOverrun();
        return STATUS_BAD_FORMAT;
    }

private:
    ParameterCursor& cursor_;
};

// A DIB in the part of a bitmap record that follows its buffered head.
class RecordBodyDibSource : public DibSource {
public:
    explicit RecordBodyDibSource(MetafileStream& input) : input_(input) {}
    uint64_t Left() const override { return input_.BodyLeft(); }
    FilterStatus Read(void* buffer, uint32_t count) override { return input_.ReadBody(buffer, count); }
    FilterStatus Overrun() override {
        input_.MarkOverrun();
        return STATUS_BAD_FORMAT;
    }

private:
    MetafileStream& input_;
};

// How a row's length is counted. The DIB form of BitBlt takes width x 2 for
// 16 bits and width x 3 for 24 bits without the planes factor.
enum class DibRowRule { STANDARD, DIB_BITBLT };

constexpr uint32_t BITMAP_HEADERS_SIZE = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE;

// Compression codes of the information header.
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;

struct DibLayout {
    BitmapInfoHeader info;         // headerSize 40; imageSize filled in when it was 0
    uint32_t colorCount = 0;       // palette entries
    std::vector<uint8_t> palette;  // colorCount x 4 bytes: blue, green, red, reserved
    uint32_t rowSize = 0;
    uint32_t rowStride = 0;

    uint32_t bitsOffset() const { return BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + 4 * colorCount; }
    uint32_t fileSize() const { return bitsOffset() + info.imageSize; }
    BitmapFileHeader FileHeader() const;
    // The file header and the information header, as a bitmap file starts.
    std::array<uint8_t, BITMAP_HEADERS_SIZE> FileHeaders() const;
    // The rows uncompressed: stride x height.
    uint64_t DecodedSize() const;
    bool runLength() const { return info.compression == BI_RLE8 || info.compression == BI_RLE4; }
};

// Reads the header and palette and leaves the source at the rows, which the
// image size says fit the source: 0, 8 or 350. An image size of 0 is
// stride x height, or for run-length rows what the source holds. Also
// describes the bitmap in gCurrentDib. A bitmap whose image size or decoded
// rows pass maxImageBytes gives 350 before its size is held against the
// source: it is refused, not taken for a record that holds too little.
FilterStatus ReadDibHeader(DibSource& source, DibRowRule rule, DibLayout& layout, uint64_t maxImageBytes = UINT64_MAX);

}  // namespace kvr
