// Reading side of a Windows metafile, shared by every metafile reader: the
// optional placeable header, the metafile header, and record framing.
//
// Every record is checked against the bytes left in the input before any of
// it is used. Its parameters (or, for the bitmap records, their fixed head)
// are read into a buffer sized from the record and handed to the handler
// through a bounds-checked cursor; what a handler reads beyond that comes
// from the record's remaining bytes and never from past its end. After the
// handler the stream moves to the record's end, so a record whose own sizes
// disagree with its length cannot desynchronise the records after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvr/frame/paged_file.h"
#include "kvr/metafile/metafile_format.h"
#include "kvr/metafile/record_functions.h"
#include "kvrfilter.h"

namespace kvr {

constexpr uint32_t RECORD_HEAD_SIZE = 6;
constexpr uint32_t RECORD_MIN_WORDS = 3;
// Returned by NextRecord at the end record; never leaves the record loop.
constexpr FilterStatus SIGNAL_END_RECORD = 6;

struct RecordHead {
    uint32_t sizeWords = 0;  // the whole record, its head included
    uint16_t function = 0;
    // The bytes after the head; NextRecord has checked the size against the
    // input, so they fit 32 bits.
    uint32_t parameterBytes() const { return (sizeWords - RECORD_MIN_WORDS) * 2; }
};

// Reads a record's parameters in order. A read past the end yields 0 and
// marks the cursor overrun; the record loop turns an overrun into 350.
// Handlers that size something from a count ask Fits first.
class ParameterCursor {
public:
    void Reset(const uint8_t* data, size_t size);

    uint16_t U16();
    int16_t S16() { return static_cast<int16_t>(U16()); }
    uint32_t U32();
    // A trailing word that writers may leave out: fallback when absent.
    uint16_t OptionalU16(uint16_t fallback);
    // Copies count bytes, or marks an overrun and copies nothing.
    bool Bytes(void* destination, size_t count);
    void Skip(size_t count);
    // Whether count more bytes are there; marks an overrun when not.
    bool Fits(uint64_t count);
    // For a handler that finds a count beyond the record by itself.
    void MarkOverrun() { overrun_ = true; }

    size_t remaining() const { return size_ - position_; }
    bool overrun() const { return overrun_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t position_ = 0;
    bool overrun_ = false;
};

// The bytes of a record's head that go to the handler through the cursor:
// the whole record for most records, a fixed head for the bitmap records,
// whose handlers read the bitmap from the rest of the record (a DIB blit
// without a bitmap is buffered whole).
uint32_t StandardBufferedBytes(uint16_t function, uint32_t parameterBytes);

// The first bytes of the input must start a metafile (ValidateMetafileHeader),
// the test every reader makes before ReadHeaders, so that one input gets one
// status whichever reader reads it: 0, 8 when nothing can be read, 12 when
// they are no metafile header, 7 when the input cannot be put back to where
// it was.
FilterStatus TestMetafileStart(PagedFile* input);

class MetafileStream {
public:
    explicit MetafileStream(PagedFile* stream) : stream_(stream) {}

    // Measures the input (seek to the end, tell, seek back) and reads the
    // placeable header when the key is there and the metafile header: 0, 7,
    // 8 or 350.
    FilterStatus ReadHeaders();

    // The next record: its head, checked against the input, and its buffered
    // parameters. SIGNAL_END_RECORD at function 0; 8 when the input ends
    // inside a record head; 350 for a size below three words or beyond the
    // input.
    FilterStatus NextRecord(uint32_t (*bufferedBytes)(uint16_t function, uint32_t parameterBytes));
    // Moves to the end of the current record: 0 or 7.
    FilterStatus FinishRecord();

    ParameterCursor& params() { return cursor_; }
    const RecordHead& record() const { return record_; }

    // The rest of the current record beyond its buffered head.
    uint32_t BodyLeft() const { return recordEnd_ - position_; }
    // 350 when count goes beyond the record (the record overran), 8 when the
    // input gives less.
    FilterStatus ReadBody(void* buffer, uint32_t count);
    // Marks the current record as holding less than its counts say, for a
    // handler that checks a size against BodyLeft itself.
    void MarkOverrun() { bodyOverrun_ = true; }
    // Whether the current record's handler wanted more than the record holds,
    // from its buffered head or from its body.
    bool overran() const { return cursor_.overrun() || bodyOverrun_; }

    uint32_t position() const { return position_; }
    uint32_t length() const { return length_; }
    const PlaceableHeader& placeable() const { return placeable_; }
    const MetafileHeader& header() const { return header_; }

private:
    FilterStatus Read(void* buffer, uint32_t count);
    FilterStatus MeasureLength();
    FilterStatus ReadPlaceableHeader(const uint8_t* key);
    FilterStatus ReadMetafileHeader();

    PagedFile* stream_;
    uint32_t length_ = 0;
    uint32_t position_ = 0;  // bytes consumed from the start of the input
    uint32_t recordEnd_ = 0;
    bool bodyOverrun_ = false;
    RecordHead record_;
    std::vector<uint8_t> parameters_;  // grows to the largest buffered head, plus a zero byte
    ParameterCursor cursor_;
    PlaceableHeader placeable_;
    MetafileHeader header_;
};

}  // namespace kvr
