// The Ami Pro drawing (SDW) file: a 22-byte header, then typed records that
// follow one another directly, each opening with a 16-byte head. A group's
// record is followed by a whole nested drawing with a header of its own.
// Every value is little-endian; coordinates are signed words in 1/1440 inch.
//
// Records are assembled in memory field by field (SdwRecord) and reach the
// file whole (SdwOutput), so a record that cannot be completed is never
// left half-written; the header's count and length are patched in place
// once what they describe is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/metafile/record_fields.h"
#include "kvrfilter.h"

namespace kvr::sdw {

constexpr uint16_t SDW_UNITS_PER_INCH = 1440;

constexpr uint16_t SDW_SIGNATURE = 0x4D53;  // the bytes "SM"
constexpr uint16_t SDW_VERSION = 0x0102;
constexpr size_t SDW_HEADER_SIZE = 22;
constexpr size_t SDW_HEADER_COUNT_AT = 8;
constexpr size_t SDW_HEADER_LENGTH_AT = 20;
constexpr size_t SDW_RECORD_HEAD_SIZE = 16;
// A record's length field is a word: no record may be longer.
constexpr size_t SDW_RECORD_MAX = 0xFFFF;

enum SdwRecordType : uint8_t {
    SDW_LINE = 2,
    SDW_POLYLINE = 4,
    SDW_POLYGON = 5,
    SDW_RECTANGLE = 6,
    SDW_ROUND_RECTANGLE = 8,
    SDW_TEXT = 13,
    SDW_GROUP = 14,
    SDW_METAFILE = 17,
    SDW_BITMAP = 18,
};

// The fixed bytes of each record type; point lists add 4 bytes a point,
// texts a byte a character, metafiles and bitmaps their bytes.
constexpr size_t SDW_LINE_SIZE = 31;
constexpr size_t SDW_POLYLINE_FIXED = 25;
constexpr size_t SDW_POLYGON_FIXED = 42;
constexpr size_t SDW_RECTANGLE_SIZE = 64;
constexpr size_t SDW_ROUND_RECTANGLE_SIZE = 116;
constexpr size_t SDW_TEXT_FIXED = 73;
constexpr size_t SDW_GROUP_SIZE = 18;
constexpr size_t SDW_METAFILE_FIXED = 24;
constexpr size_t SDW_BITMAP_FIXED = 20;

// The most points, characters or bytes a record of the form can carry.
constexpr size_t SdwRecordCapacity(size_t fixedSize, size_t bytesEach) {
    return (SDW_RECORD_MAX - fixedSize) / bytesEach;
}
constexpr size_t SDW_POLYLINE_MAX_POINTS = SdwRecordCapacity(SDW_POLYLINE_FIXED, 4);  // 16,377
constexpr size_t SDW_POLYGON_MAX_POINTS = SdwRecordCapacity(SDW_POLYGON_FIXED, 4);    // 16,373

// Sizes of the attribute parts of a record body.
constexpr size_t SDW_CLOSED_PEN_SIZE = 6;
constexpr size_t SDW_OPEN_PEN_SIZE = 7;
constexpr size_t SDW_FILL_SIZE = 18;

// One record (or header) assembled field by field.
class SdwBytes {
public:
    SdwBytes& U8(uint8_t value);
    SdwBytes& U16(uint16_t value);
    SdwBytes& S16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    SdwBytes& U32(uint32_t value);
    SdwBytes& Bytes(std::span<const uint8_t> bytes);
    SdwBytes& Zeros(size_t count);
    // Overwrites the word at an offset already written.
    void PutU16(size_t at, uint16_t value);

    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// A record: its type, a 0 byte and the length word, which Finish fills.
class SdwRecord : public SdwBytes {
public:
    explicit SdwRecord(SdwRecordType type);
    SdwRecordType type() const { return type_; }
    // Stores the record's size in its length word; false when it is too long
    // for it.
    bool Finish();

private:
    SdwRecordType type_;
};

// The output stream of a conversion. Every record it takes is counted in
// the drawing being written (the top level or a group's nested drawing).
class SdwOutput {
public:
    explicit SdwOutput(PagedFile* stream) : stream_(stream) {}

    // A finished record, counted at the current level: 0, 13, or 420 for a
    // record too long for its length word.
    FilterStatus WriteRecord(SdwRecord& record);
    FilterStatus Write(std::span<const uint8_t> bytes);
    FilterStatus Write(const SdwBytes& bytes) { return Write(bytes.bytes()); }
    // The position from the start of the file; -1 when it cannot be told.
    int64_t Tell() const;
    // The word at offset at, then back to the end of the file: 0 or 13.
    FilterStatus PatchU16(int64_t at, uint16_t value);

    // Records counted at the current level. A group saves the count of its
    // enclosing level and restores it when its nested drawing is done.
    uint32_t records() const { return records_; }
    void SetRecords(uint32_t count) { records_ = count; }

private:
    PagedFile* stream_;
    uint32_t records_ = 0;
};

// A drawing header (the file's, or a group's nested one): count, box (x
// already moved by the offsets) and length as given.
SdwBytes SdwHeader(uint16_t count, const Box16& box, uint16_t length);

}  // namespace kvr::sdw
