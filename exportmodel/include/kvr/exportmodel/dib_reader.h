// Packed device-independent bitmaps inside metafile records: the header and
// palette read from a record, every size checked against the bytes the
// record still holds. A 12-byte core header is converted to the 40-byte
// information header and its three-byte palette entries to four bytes.
#pragma once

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

struct DibLayout {
    BitmapInfoHeader info;         // headerSize 40; imageSize filled in when it was 0
    uint32_t colorCount = 0;       // palette entries
    std::vector<uint8_t> palette;  // colorCount x 4 bytes: blue, green, red, reserved
    uint32_t rowSize = 0;
    uint32_t rowStride = 0;

    uint32_t bitsOffset() const { return BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + 4 * colorCount; }
    uint32_t fileSize() const { return bitsOffset() + info.imageSize; }
    BitmapFileHeader FileHeader() const;
};

// Reads the header and palette and leaves the source at the rows, which the
// image size (header's, else stride x height) says fit the source: 0, 8 or
// 350. Also describes the bitmap in gCurrentDib.
FilterStatus ReadDibHeader(DibSource& source, DibRowRule rule, DibLayout& layout);

}  // namespace kvr
