/*
 * Supplies record bytes from a paged file through a buffer, or straight from memory, with the same
 * three pointers marking the current stretch.
 */
#include "kvr/drw/record_input.h"

#include <algorithm>

namespace kvr::drw {

namespace {
constexpr uint32_t kBufferSize = 16384;
}

RecordInput::RecordInput(PagedFile* stream) : stream_(stream), buffer_(kBufferSize) {
    begin_ = next_ = end_ = buffer_.data();
}

// Keeps pointers only, so the bytes must outlive this object.
RecordInput::RecordInput(std::span<const uint8_t> bytes) {
    begin_ = next_ = bytes.data();
    end_ = bytes.data() + bytes.size();
}

bool RecordInput::Refill() {
    if (!stream_) return false;
    // Counts the old stretch before its pointers are replaced; the first call adds 0.
    consumed_ += static_cast<uint64_t>(end_ - begin_);
    const int64_t got = ReadPagedBytes(stream_, buffer_.data(), kBufferSize);
    begin_ = next_ = buffer_.data();
    end_ = buffer_.data() + std::max<int64_t>(got, 0);
    return got > 0;
}

bool RecordInput::Skip(uint32_t count) {
    while (count > 0) {
        if (next_ == end_ && !Refill()) return false;
        const uint32_t step = static_cast<uint32_t>(std::min<int64_t>(count, end_ - next_));
        next_ += step;
        count -= step;
    }
    return true;
}

}  // namespace kvr::drw
