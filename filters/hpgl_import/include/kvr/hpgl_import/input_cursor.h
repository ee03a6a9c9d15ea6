// The input as the command reader sees it: one byte at a time, with the last
// byte or two given back, or as the span of bytes at hand, read from the
// paged input stream in blocks. Get and the span are inline, so that the
// readers of numbers, mnemonics and texts make no call per byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kvr/frame/paged_file.h"
#include "kvrfilter.h"

namespace kvr::hpgl {

// What Get found: a byte, the end of the input, or a failed read.
constexpr int INPUT_END = -1;
constexpr int INPUT_ERROR = -2;

class InputCursor {
public:
    // Starts at the stream's current position; measures its size.
    void Attach(PagedFile* stream);
    void Detach() { stream_ = nullptr; }

    // The next byte (0..255), INPUT_END or INPUT_ERROR.
    int Get() {
        if (index_ == length_ && !Refill()) return failed_ ? INPUT_ERROR : INPUT_END;
        return bytes_[static_cast<size_t>(kKeep + index_++)];
    }
    // Moves back over the last count bytes read (at most 2): false when
    // they are not at hand.
    bool Unget(int count = 1) {
        if (count < 0 || index_ - count < -kept_) return false;
        index_ -= count;
        return true;
    }

    // The bytes not read yet of the block at hand, the next block read when
    // none are left: empty at the end of the input or after a failed read
    // (failed() tells which). A reader scans them in place and then takes
    // what it used with Consume; Unget goes back over them as over bytes
    // given by Get.
    std::span<const uint8_t> Ahead() {
        if (index_ == length_ && !Refill()) return {};
        return {&bytes_[static_cast<size_t>(kKeep + index_)], static_cast<size_t>(length_ - index_)};
    }
    // Takes count bytes of the span Ahead gave (count at most its size).
    void Consume(size_t count) { index_ += static_cast<int32_t>(count); }
    bool failed() const { return failed_; }

    uint32_t position() const { return static_cast<uint32_t>(int64_t{blockStart_} + index_); }
    uint32_t size() const { return size_; }

private:
    bool Refill();

    static constexpr uint32_t kBlock = 32768;
    static constexpr uint32_t kKeep = 2;  // bytes kept before a block for Unget
    PagedFile* stream_ = nullptr;
    std::array<uint8_t, kKeep + kBlock> bytes_{};
    uint32_t blockStart_ = 0;  // input position of bytes_[kKeep]
    // The next byte is bytes_[kKeep + index_]; index_ goes below 0 into the
    // kept bytes of the block before, down to -kept_.
    int32_t index_ = 0;
    int32_t length_ = 0;  // bytes of the block
    int32_t kept_ = 0;    // bytes before the block that Unget may go back over
    uint32_t size_ = 0;
    bool failed_ = false;
};

}  // namespace kvr::hpgl
