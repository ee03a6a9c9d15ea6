// Assembling metafile records on the writing side. A record (u32 size in
// words, u16 function, u16 parameter words) is built in one buffer and handed
// to gOutputStream (kvr/frame/filter_files.h) in one write; a write that does
// not store the whole record gives STATUS_WRITE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvr/metafile/numeric.h"
#include "kvr/metafile/record_functions.h"
#include "kvrfilter.h"

namespace kvr {

// The size in words of the largest record written (reset as each metafile starts).
extern uint32_t gMaxRecordWords;

// One record assembled in a buffer shared by all records (records are built
// one at a time) and written by Write. The size is given up front, as each
// record's fixed layout and counts give it; Write raises gMaxRecordWords to it.
class MetaRecord {
public:
    MetaRecord(uint16_t function, uint32_t sizeWords);
    MetaRecord(const MetaRecord&) = delete;
    MetaRecord& operator=(const MetaRecord&) = delete;

    MetaRecord& Word(uint16_t value);
    MetaRecord& Short(int16_t value) { return Word(static_cast<uint16_t>(value)); }
    // A 32-bit parameter: two words, low word first.
    MetaRecord& DoubleWord(uint32_t value);
    // A coordinate: truncated toward zero, clamped to 16 bits (MetaCoord).
    MetaRecord& Coord(float value) { return Short(MetaCoord(value)); }
    // Points (anything with x and y) as x, y pairs of coordinates.
    template <typename Point>
    MetaRecord& Points(const Point* points, size_t count) {
        buffer_.reserve(buffer_.size() + count * 4);
        for (size_t i = 0; i < count; ++i) Coord(points[i].x).Coord(points[i].y);
        return *this;
    }
    MetaRecord& Bytes(const void* bytes, size_t count);

    // 0, or STATUS_WRITE when the stream is missing or stored less than the record.
    FilterStatus Write();

private:
    std::vector<uint8_t>& buffer_;
};

// Writes bytes to gOutputStream: 0 or STATUS_WRITE.
FilterStatus WriteOutputBytes(const void* bytes, uint32_t count);

}  // namespace kvr
