// The PostScript section, read in chunks that end at line ends.
//
// A chunk is at most 32,000 bytes, extended to the end of its line (never
// past 32,766 bytes, never past the section), or, on a longer line, to the
// end of the token there. Tokens do not span chunks; a
// string, procedure or hexadecimal literal that does not close within its
// chunk is kept, and the next chunk is read behind it, at least as long as
// what was kept, so that an item of any length is scanned in time linear
// in its size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kvr/eps_import/ps_objects.h"
#include "kvr/frame/paged_file.h"

namespace kvr::ps {

constexpr uint32_t kChunkSize = 32000;
constexpr uint32_t kChunkLimit = 32766;
// The longest item the reader keeps for a re-scan; a longer one gives 1015.
constexpr size_t kLongestItem = size_t{16} << 20;

class SourceReader {
public:
    // Starts on a section of byteCount bytes at the stream's position.
    void Start(PagedFile* stream, uint32_t byteCount);
    void Release();

    // Bytes remain to be scanned: unread, or read past the last chunk.
    bool BytesRemain() const { return remaining_ > 0 || keepFrom_ < length_; }
    uint32_t total() const { return total_; }
    // Reads the next chunk behind the kept bytes: 0, 8 for a short read,
    // 1015 when the kept item is too long.
    PsStatus ReadChunk();
    // Keeps the chunk's bytes from offset on for the next chunk.
    void KeepFrom(size_t offset) { keepFrom_ = offset; }

    std::string_view chunk() const { return {buffer_.data(), scanEnd_}; }
    // Where the top-level scan is in the chunk; readhexstring reads on
    // from there.
    size_t position = 0;
    // Bytes of the section before the chunk's first byte.
    uint32_t chunkOffset() const { return chunkOffset_; }

private:
    bool ReadBytes(uint32_t count);

    PagedFile* stream_ = nullptr;
    uint32_t remaining_ = 0;
    uint32_t total_ = 0;
    uint32_t chunkOffset_ = 0;
    std::vector<char> buffer_;
    size_t length_ = 0;   // bytes in the buffer
    size_t scanEnd_ = 0;  // the chunk's end; bytes after it begin the next chunk
    size_t keepFrom_ = SIZE_MAX;
};

}  // namespace kvr::ps
