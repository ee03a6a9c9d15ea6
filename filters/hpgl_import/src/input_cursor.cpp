/*
 * Feeds the parser bytes block by block, with a short tail of earlier bytes kept in front of each
 * block so that Unget works across a refill. Attach measures the stream and returns to its current
 * position, where Refill then reads on. A failed read is remembered and stops further reads until
 * the next Attach.
 */
#include "kvr/hpgl_import/input_cursor.h"

#include <algorithm>
#include <cstring>

namespace kvr::hpgl {

void InputCursor::Attach(PagedFile* stream) {
    stream_ = stream;
    const int64_t start = stream ? TellPaged(stream) : -1;
    blockStart_ = start < 0 ? 0 : static_cast<uint32_t>(start);
    size_ = blockStart_;
    if (stream && SeekPaged(stream, 0, 2) == 0) {
        const int64_t end = TellPaged(stream);
        if (end >= 0) size_ = static_cast<uint32_t>(end);
        SeekPaged(stream, static_cast<int32_t>(blockStart_), 0);
    }
    index_ = length_ = kept_ = 0;
    failed_ = false;
}

bool InputCursor::Refill() {
    // The last bytes of the finished block stay before the new one, for Unget.
    const int32_t keep = std::min<int32_t>(kKeep, kept_ + length_);
    // memmove, as the ranges overlap when the finished block is shorter than the tail kept.
    std::memmove(&bytes_[kKeep - keep], &bytes_[kKeep + length_ - keep], static_cast<size_t>(keep));
    blockStart_ += static_cast<uint32_t>(length_);
    index_ = length_ = 0;
    kept_ = keep;
    if (!stream_ || failed_) return false;
    const int64_t got = ReadPagedBytes(stream_, &bytes_[kKeep], kBlock);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    length_ = static_cast<int32_t>(got);
    return length_ > 0;
}

}  // namespace kvr::hpgl
