// The record walk of a WPG file.
#include "kvr/wpg/record_walker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace kvr::wpg {

// Walks the records of a paged file while position_ tracks the offset that the next read should
// use. Start has to succeed first: it measures the file and moves to the first record. NextHeader
// then leaves position_ on the record's data, and the caller passes header.length to ReadData or
// SkipData before the next NextHeader, or data bytes would be decoded as a header. A file shorter
// than 24 bytes starts at its own end, so the first NextHeader reports END_OF_FILE.
FilterStatus WpgRecordWalker::Start() {
    if (!file_ || SeekPaged(file_, 0, SEEK_END) != 0) return STATUS_SEEK_INPUT;
    const int64_t length = TellPaged(file_);
    if (length < 0) return STATUS_SEEK_INPUT;
    // The paged layer seeks with 32-bit offsets: a larger file is walked over its first 2 GiB.
    fileLength_ = std::min<uint64_t>(static_cast<uint64_t>(length), INT32_MAX);
    position_ = WPG_FIRST_RECORD_OFFSET;
    if (fileLength_ < position_) {
        position_ = fileLength_;
        return STATUS_OK;
    }
    return SeekPaged(file_, static_cast<int32_t>(position_), SEEK_SET) == 0 ? STATUS_OK : STATUS_SEEK_INPUT;
}

WpgRecordWalker::Step WpgRecordWalker::NextHeader(WpgRecordHeader& header) {
    if (position_ >= fileLength_) return Step::END_OF_FILE;
    std::array<uint8_t, WPG_MAX_RECORD_HEADER> bytes{};
    const uint64_t left = fileLength_ - position_;
    // Asks for no more than the file has left, so a 2-byte record at the very end is still
    // decoded.
    const uint32_t want = left < bytes.size() ? static_cast<uint32_t>(left) : static_cast<uint32_t>(bytes.size());
    const int64_t got = ReadPagedBytes(file_, bytes.data(), want);
    if (got <= 0) return Step::HEADER_CUT_OFF;
    if (!DecodeWpgRecordHeader({bytes.data(), static_cast<size_t>(got)}, header)) return Step::HEADER_CUT_OFF;
    position_ += header.headerSize;
    // The bytes read past the header belong to the data: go back to them.
    if (static_cast<uint64_t>(got) != header.headerSize &&
        SeekPaged(file_, static_cast<int32_t>(position_), SEEK_SET) != 0) {
        return Step::HEADER_CUT_OFF;
    }
    return Step::RECORD;
}

FilterStatus WpgRecordWalker::ReadData(uint32_t length, std::vector<uint8_t>& data) {
    data.resize(length);
    if (length > Remaining()) return STATUS_READ;
    if (length != 0 && ReadPagedBytes(file_, data.data(), length) != static_cast<int64_t>(length)) return STATUS_READ;
    position_ += length;
    return STATUS_OK;
}

bool WpgRecordWalker::SkipData(uint32_t length) {
    if (length > Remaining()) {
        // Moving to the end makes the next NextHeader return END_OF_FILE.
        position_ = fileLength_;
        return false;
    }
    position_ += length;
    return SeekPaged(file_, static_cast<int32_t>(position_), SEEK_SET) == 0;
}

}  // namespace kvr::wpg
