// Records assembled in memory and the stream they are written to.
#include "kvr/sdw_export/sdw_format.h"

#include "kvr/frame/filter_files.h"

namespace kvr::sdw {

SdwBytes& SdwBytes::U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

SdwBytes& SdwBytes::U16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
}

// The low half goes first, and each half low byte first: 0x12345678 is appended as 78 56 34 12.
SdwBytes& SdwBytes::U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    return U16(static_cast<uint16_t>(value >> 16));
}

SdwBytes& SdwBytes::Bytes(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

SdwBytes& SdwBytes::Zeros(size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

// Overwrites two bytes already appended and does not grow the buffer: at() throws
// std::out_of_range where the word would pass the end.
void SdwBytes::PutU16(size_t at, uint16_t value) {
    bytes_.at(at) = static_cast<uint8_t>(value);
    bytes_.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

SdwRecord::SdwRecord(SdwRecordType type) : type_(type) { U8(type).U8(0).U16(0); }

// Stores the size, the 4 leading bytes included, in the word the constructor left 0 at offset 2.
// Bytes appended afterwards would not be counted, so this comes last.
bool SdwRecord::Finish() {
    if (size() > SDW_RECORD_MAX) return false;
    PutU16(2, static_cast<uint16_t>(size()));
    return true;
}

FilterStatus SdwOutput::WriteRecord(SdwRecord& record) {
    if (!record.Finish()) return STATUS_LIMIT;
    if (const FilterStatus status = Write(record)) return status;
    // Counted once the write has succeeded; WriteDrawing patches this total over the header's
    // provisional node count.
    ++records_;
    return STATUS_OK;
}

FilterStatus SdwOutput::Write(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return STATUS_OK;
    const uint32_t written = WriteHuge(bytes.data(), 1, static_cast<uint32_t>(bytes.size()), stream_);
    return written == bytes.size() ? STATUS_OK : STATUS_WRITE;
}

int64_t SdwOutput::Tell() const { return TellPaged(stream_); }

FilterStatus SdwOutput::PatchU16(int64_t at, uint16_t value) {
    // The stream addresses 32 bits: a file grown past that cannot be patched.
    if (at < 0 || at > INT32_MAX || SeekPaged(stream_, static_cast<int32_t>(at), 0) != 0) return STATUS_WRITE;
    const uint8_t word[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    const FilterStatus status = Write(word);
    // Back to the end even after a failed write, so that a later write appends instead of running
    // over the bytes behind the patched word.
    if (SeekPaged(stream_, 0, 2) != 0) return STATUS_WRITE;
    return status;
}

SdwBytes SdwHeader(uint16_t count, const Box16& box, uint16_t length) {
    SdwBytes header;
    // 22 bytes in all: the count lands at offset 8, after 2 + 2 + 4, and the length at 20, after
    // the box.
    header.U16(SDW_SIGNATURE).U16(SDW_VERSION).U32(0).U16(count).U16(0);
    header.S16(box.x0).S16(box.y0).S16(box.x1).S16(box.y1);
    header.U16(length);
    return header;
}

}  // namespace kvr::sdw
