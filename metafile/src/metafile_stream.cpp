/*
 * Reads a metafile from a paged input, record by record. ReadHeaders comes first, as it sets the
 * length that records are checked against; then NextRecord and FinishRecord alternate. NextRecord
 * buffers the leading parameters for ParameterCursor, and ReadBody fetches from the stream what
 * was left unbuffered. position_ mirrors the stream's offset, so a seek must update both.
 */
#include "kvr/metafile/metafile_stream.h"

#include <algorithm>
#include <cstring>

#include "kvr/frame/byte_order.h"
#include "kvr/frame/filter_files.h"
#include "kvr/metafile/pattern_blt.h"

namespace kvr {

namespace {

// The bitmap records whose handlers read the bitmap from the record itself:
// only this fixed head goes through the parameter cursor.
struct BitmapRecordHead {
    uint16_t function;
    uint32_t headBytes;
};
// The sizes cover the parameters ahead of the bitmap. For META_DIB_BIT_BLT that is a 4-byte raster
// operation and six words, 16 bytes; the stretching form adds two words, giving 20.
constexpr BitmapRecordHead kBitmapRecordHeads[] = {
    {META_BIT_BLT, 26},  // the bitmap form
    {META_DIB_BIT_BLT, 16}, {META_DIB_STRETCH_BLT, 20}, {META_SET_DIBITS_TO_DEVICE, 18}, {META_STRETCH_DIB, 22},
};

}  // namespace

FilterStatus TestMetafileStart(PagedFile* input) {
    constexpr uint32_t HEADER_TEST_BYTES = 32;
    int64_t start = TellPaged(input);
    if (start < 0) return STATUS_SEEK_INPUT;
    uint8_t bytes[HEADER_TEST_BYTES];
    uint32_t got = ReadHuge(bytes, 1, sizeof bytes, input);
    // Seeks back before judging the bytes, so the caller finds the input where it was whatever the
    // verdict. A short read is still tested; only an empty one is a read error.
    if (SeekPaged(input, static_cast<int32_t>(start), 0) != 0) return STATUS_SEEK_INPUT;
    if (got == 0) return STATUS_READ;
    return ValidateMetafileHeader(std::span<const uint8_t>(bytes, got)) ? STATUS_OK : STATUS_NOT_METAFILE;
}

// The cursor keeps the pointer and copies nothing, so the data must stay in place while it is
// read.
void ParameterCursor::Reset(const uint8_t* data, size_t size) {
    data_ = data;
    size_ = size;
    position_ = 0;
    overrun_ = false;
}

// Comparing with the bytes remaining avoids a sum that could overflow. A failure sets overrun_,
// which stays set until Reset, so a handler can read all its fields and check once.
bool ParameterCursor::Fits(uint64_t count) {
    if (count <= remaining()) return true;
    overrun_ = true;
    return false;
}

uint16_t ParameterCursor::U16() {
    // A failed read yields 0 and does not move: U32 with two bytes left returns 0, and a following
    // U16 still gets those two.
    if (!Fits(2)) return 0;
    uint16_t value = GetU16(data_ + position_);
    position_ += 2;
    return value;
}

uint32_t ParameterCursor::U32() {
    if (!Fits(4)) return 0;
    uint32_t value = GetU32(data_ + position_);
    position_ += 4;
    return value;
}

// Tests the space itself, so a missing optional word does not count as an overrun.
uint16_t ParameterCursor::OptionalU16(uint16_t fallback) { return remaining() >= 2 ? U16() : fallback; }

bool ParameterCursor::Bytes(void* destination, size_t count) {
    if (!Fits(count)) return false;
    // memcpy must not be given a null pointer, even for zero bytes.
    if (count) std::memcpy(destination, data_ + position_, count);
    position_ += count;
    return true;
}

void ParameterCursor::Skip(size_t count) {
    if (Fits(count)) position_ += count;
}

uint32_t StandardBufferedBytes(uint16_t function, uint32_t parameterBytes) {
    // A blit without a source bitmap is all head.
    if (CarriesNoBitmap(function, parameterBytes)) return parameterBytes;
    for (const BitmapRecordHead& head : kBitmapRecordHeads) {
        // The minimum covers a record shorter than its usual head.
        if (head.function == function) return std::min(head.headBytes, parameterBytes);
    }
    return parameterBytes;
}

FilterStatus MetafileStream::Read(void* buffer, uint32_t count) {
    if (count == 0) return STATUS_OK;
    if (ReadHuge(buffer, 1, count, stream_) != count) return STATUS_READ;
    position_ += count;
    return STATUS_OK;
}

FilterStatus MetafileStream::MeasureLength() {
    int64_t start = TellPaged(stream_);
    if (start < 0 || SeekPaged(stream_, 0, 2) != 0) return STATUS_SEEK_INPUT;
    int64_t end = TellPaged(stream_);
    // The offset must fit the 32-bit position_ and length_. length_ is the absolute end of the
    // stream, not the distance from start.
    if (end < start || end > UINT32_MAX || SeekPaged(stream_, static_cast<int32_t>(start), 0) != 0) {
        return STATUS_SEEK_INPUT;
    }
    position_ = static_cast<uint32_t>(start);
    length_ = static_cast<uint32_t>(end);
    return STATUS_OK;
}

FilterStatus MetafileStream::ReadPlaceableHeader(const uint8_t* key) {
    // The key has been read already; the rest of the 22 bytes follows.
    uint8_t bytes[PLACEABLE_HEADER_SIZE];
    std::memcpy(bytes, key, 4);
    FilterStatus status = Read(bytes + 4, PLACEABLE_HEADER_SIZE - 4);
    if (status != STATUS_OK) return status;
    placeable_ = DecodePlaceableHeader(bytes);
    return STATUS_OK;
}

FilterStatus MetafileStream::ReadMetafileHeader() {
    uint8_t bytes[METAFILE_HEADER_SIZE];
    FilterStatus status = Read(bytes, sizeof bytes);
    if (status != STATUS_OK) return status;
    header_ = DecodeMetafileHeader(bytes);
    // Nothing skips extra header words, so any other size would put the first record at the wrong
    // offset.
    return header_.headerSize == METAFILE_HEADER_WORDS ? STATUS_OK : STATUS_BAD_FORMAT;
}

FilterStatus MetafileStream::ReadHeaders() {
    // Clears what an earlier read left, since placeable_ is filled only when the key is found.
    placeable_ = PlaceableHeader{};
    header_ = MetafileHeader{};
    FilterStatus status = MeasureLength();
    if (status != STATUS_OK) return status;

    uint32_t start = position_;
    uint8_t key[4];
    status = Read(key, sizeof key);
    if (status != STATUS_OK) return status;
    if (GetU32(key) == PLACEABLE_KEY) {
        status = ReadPlaceableHeader(key);
    } else if (SeekPaged(stream_, static_cast<int32_t>(start), 0) == 0) {
        // Without the placeable key, the four bytes already belong to the metafile header and are
        // read again.
        position_ = start;
    } else {
        status = STATUS_SEEK_INPUT;
    }
    if (status != STATUS_OK) return status;
    return ReadMetafileHeader();
}

FilterStatus MetafileStream::NextRecord(uint32_t (*bufferedBytes)(uint16_t function, uint32_t parameterBytes)) {
    uint32_t recordStart = position_;
    bodyOverrun_ = false;
    uint8_t head[RECORD_HEAD_SIZE];
    FilterStatus status = Read(head, sizeof head);
    if (status != STATUS_OK) return status;
    record_.sizeWords = GetU32(head);
    record_.function = GetU16(head + 4);
    // Returns before the size is checked and before recordEnd_ is set, so recordEnd_ does not
    // describe the end record.
    if (record_.function == META_EOF) return SIGNAL_END_RECORD;

    // Widened first, because 0x80000001 words doubled in 32 bits would wrap to 2.
    uint64_t recordBytes = static_cast<uint64_t>(record_.sizeWords) * 2;
    if (record_.sizeWords < RECORD_MIN_WORDS || recordBytes > length_ - recordStart) return STATUS_BAD_FORMAT;
    recordEnd_ = static_cast<uint32_t>(recordStart + recordBytes);

    auto parameterBytes = static_cast<uint32_t>(recordBytes - RECORD_HEAD_SIZE);
    // A META_DIB_STRETCH_BLT record of 1000 words has 1994 parameter bytes; with
    // StandardBufferedBytes 20 are buffered and 1974 stay for ReadBody.
    uint32_t buffered = std::min(bufferedBytes(record_.function, parameterBytes), parameterBytes);
    // The buffer only grows. The extra byte holds a zero behind the parameters and lies outside
    // the cursor's range. Resizing may move the storage, so the cursor is reset afterwards.
    if (parameters_.size() < static_cast<size_t>(buffered) + 1) parameters_.resize(static_cast<size_t>(buffered) + 1);
    status = Read(parameters_.data(), buffered);
    if (status != STATUS_OK) return status;
    parameters_[buffered] = 0;
    cursor_.Reset(parameters_.data(), buffered);
    return STATUS_OK;
}

// Skips whatever the handler left unread, so the next record starts at its stated offset.
FilterStatus MetafileStream::FinishRecord() {
    if (position_ == recordEnd_) return STATUS_OK;
    if (SeekPaged(stream_, static_cast<int32_t>(recordEnd_), 0) != 0) return STATUS_SEEK_INPUT;
    position_ = recordEnd_;
    return STATUS_OK;
}

FilterStatus MetafileStream::ReadBody(void* buffer, uint32_t count) {
    if (count > BodyLeft()) {
        // Tells a request beyond the record apart from a failed stream read; NextRecord clears it.
        bodyOverrun_ = true;
        return STATUS_BAD_FORMAT;
    }
    return Read(buffer, count);
}

}  // namespace kvr
