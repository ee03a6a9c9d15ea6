#include "kvr/metafile/record_writer.h"

#include <algorithm>
#include <cstring>

#include "kvr/frame/filter_files.h"

namespace kvr {

uint32_t gMaxRecordWords = 0;

namespace {

std::vector<uint8_t>& SharedRecordBuffer() {
    static std::vector<uint8_t> buffer;
    return buffer;
}

}  // namespace

[[gnu::noinline]] void MetaRecord::Grow(size_t need) {
    buffer_.resize(std::max({buffer_.size() * 2, need, size_t{256}}));
}

MetaRecord::MetaRecord(uint16_t function, uint32_t sizeWords) : buffer_(SharedRecordBuffer()) {
    if (sizeWords > gMaxRecordWords) gMaxRecordWords = sizeWords;
    Put16(static_cast<uint16_t>(sizeWords));
    Put16(static_cast<uint16_t>(sizeWords >> 16));
    Put16(function);
}

MetaRecord& MetaRecord::Word(uint16_t value) {
    Put16(value);
    return *this;
}

MetaRecord& MetaRecord::DoubleWord(uint32_t value) {
    Put16(static_cast<uint16_t>(value));
    Put16(static_cast<uint16_t>(value >> 16));
    return *this;
}

MetaRecord& MetaRecord::Bytes(const void* bytes, size_t count) {
    if (count == 0) return *this;
    std::memcpy(Room(count), bytes, count);
    length_ += count;
    return *this;
}

FilterStatus MetaRecord::Write() { return WriteOutputBytes(buffer_.data(), static_cast<uint32_t>(length_)); }

FilterStatus WriteOutputBytes(const void* bytes, uint32_t count) {
    if (!gOutputStream) return STATUS_WRITE;
    if (count == 0) return STATUS_OK;
    return WriteHuge(bytes, 1, count, gOutputStream) == count ? STATUS_OK : STATUS_WRITE;
}

}  // namespace kvr
