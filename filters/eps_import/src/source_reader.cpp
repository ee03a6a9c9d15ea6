#include "kvr/eps_import/source_reader.h"

#include <algorithm>
#include <cstring>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/frame/filter_files.h"

namespace kvr::ps {

void SourceReader::Start(PagedFile* stream, uint32_t byteCount) {
    stream_ = stream;
    remaining_ = byteCount;
    total_ = byteCount;
    chunkOffset_ = 0;
    length_ = 0;
    scanEnd_ = 0;
    keepFrom_ = SIZE_MAX;
    buffer_.assign(kChunkLimit + 1, '\0');
}

void SourceReader::Release() {
    std::vector<char>().swap(buffer_);
    stream_ = nullptr;
    remaining_ = 0;
    length_ = 0;
    scanEnd_ = 0;
    keepFrom_ = SIZE_MAX;
}

bool SourceReader::ReadBytes(uint32_t count) {
    if (buffer_.size() < length_ + count + 1) buffer_.resize(length_ + count + 1);
    const uint32_t got = ReadHuge(buffer_.data() + length_, 1, count, stream_);
    length_ += got;
    remaining_ -= std::min(got, remaining_);
    return got == count;
}

PsStatus SourceReader::ReadChunk() {
    size_t kept = 0;
    if (keepFrom_ < length_) {
        kept = length_ - keepFrom_;
        if (kept > kLongestItem) return PS_ERR_RANGE;
        std::memmove(buffer_.data(), buffer_.data() + keepFrom_, kept);
    }
    chunkOffset_ += static_cast<uint32_t>(length_ - kept);
    length_ = kept;
    const uint32_t wanted = std::min<uint32_t>(remaining_, std::max<uint32_t>(kChunkSize, static_cast<uint32_t>(kept)));
    if (!ReadBytes(wanted)) return STATUS_READ;
    scanEnd_ = length_;
    if (wanted >= kChunkSize) {
        // Up to the line's end, so that no token is cut.
        const size_t limit = kept + kChunkLimit;
        auto last = [&] { return buffer_[length_ - 1]; };
        while (last() != '\r' && last() != '\n' && length_ < limit && remaining_ > 0)
            if (!ReadBytes(1)) return STATUS_READ;
        // A line longer than that ends its chunk after a token, whatever
        // the line's length.
        while (!IsPsWhiteSpace(last()) && remaining_ > 0) {
            if (length_ > kLongestItem) return PS_ERR_RANGE;
            if (!ReadBytes(1)) return STATUS_READ;
        }
        scanEnd_ = length_;
        // A CR LF pair stays in one chunk. The byte after a lone CR begins
        // the next line: it is kept for the next chunk, so that the line's
        // first token is not cut.
        if (last() == '\r' && remaining_ > 0) {
            if (!ReadBytes(1)) return STATUS_READ;
            if (last() == '\n') scanEnd_ = length_;
        }
    }
    keepFrom_ = scanEnd_;
    position = 0;
    return 0;
}

}  // namespace kvr::ps
