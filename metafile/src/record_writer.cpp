/*
 * Builds a record in memory and sends it to the output stream in one write. The MetaRecord objects
 * share one static buffer, which the constructor clears, so a record must be written before the
 * next is begun.
 */
#include "kvr/metafile/record_writer.h"

#include "kvr/frame/filter_files.h"

namespace kvr {

uint32_t gMaxRecordWords = 0;

namespace {

std::vector<uint8_t>& SharedRecordBuffer() {
    static std::vector<uint8_t> buffer;
    return buffer;
}

void Put16(std::vector<uint8_t>& buffer, uint16_t value) {
    buffer.push_back(static_cast<uint8_t>(value));
    buffer.push_back(static_cast<uint8_t>(value >> 8));
}

}  // namespace

MetaRecord::MetaRecord(uint16_t function, uint32_t sizeWords) : buffer_(SharedRecordBuffer()) {
    buffer_.clear();
    if (sizeWords > gMaxRecordWords) gMaxRecordWords = sizeWords;
    // The size is the caller's figure, not a count of the bytes appended. A size of 5 words
    // promises this three-word head and two more words.
    Put16(buffer_, static_cast<uint16_t>(sizeWords));
    Put16(buffer_, static_cast<uint16_t>(sizeWords >> 16));
    Put16(buffer_, function);
}

MetaRecord& MetaRecord::Word(uint16_t value) {
    Put16(buffer_, value);
    return *this;
}

MetaRecord& MetaRecord::DoubleWord(uint32_t value) {
    Put16(buffer_, static_cast<uint16_t>(value));
    Put16(buffer_, static_cast<uint16_t>(value >> 16));
    return *this;
}

MetaRecord& MetaRecord::Bytes(const void* bytes, size_t count) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    buffer_.insert(buffer_.end(), b, b + count);
    return *this;
}

FilterStatus MetaRecord::Write() { return WriteOutputBytes(buffer_.data(), static_cast<uint32_t>(buffer_.size())); }

FilterStatus WriteOutputBytes(const void* bytes, uint32_t count) {
    // A missing stream fails even an empty write.
    if (!gOutputStream) return STATUS_WRITE;
    if (count == 0) return STATUS_OK;
    return WriteHuge(bytes, 1, count, gOutputStream) == count ? STATUS_OK : STATUS_WRITE;
}

}  // namespace kvr
