// The stored bytes of a drawing, read one at a time through a buffer: the
// record loop decodes bodies byte by byte, and a buffer of its own keeps
// that from costing a call into the stream layer per byte.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kvr/frame/paged_file.h"

namespace kvr::drw {

class RecordInput {
public:
    // Reads stream from its current position on.
    explicit RecordInput(PagedFile* stream);
    // Reads the bytes given (they must outlive the input).
    explicit RecordInput(std::span<const uint8_t> bytes);

    // False at the end of the data or when the stream fails.
    bool ReadByte(uint8_t& byte) {
        if (next_ == end_ && !Refill()) return false;
        byte = *next_++;
        return true;
    }
    // Moves over count stored bytes: false when fewer are left.
    bool Skip(uint32_t count);
    // Stored bytes consumed so far.
    uint64_t position() const { return consumed_ + static_cast<uint64_t>(next_ - begin_); }

private:
    bool Refill();

    PagedFile* stream_ = nullptr;
    std::vector<uint8_t> buffer_;
    const uint8_t* begin_ = nullptr;
    const uint8_t* next_ = nullptr;
    const uint8_t* end_ = nullptr;
    uint64_t consumed_ = 0;  // bytes before begin_
};

}  // namespace kvr::drw
