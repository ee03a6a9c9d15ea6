// PackBits encoder and decoder.
#include "kvr/shapes2/packbits.h"

#include <algorithm>
#include <cstring>

namespace kvr::shapes2 {

size_t CountByteRuns(std::span<const uint8_t> chunk, uint8_t (&runs)[kPackBitsChunk]) {
    if (chunk.empty() || chunk.size() > kPackBitsChunk) return 0;
    size_t count = 0;
    uint8_t current = chunk[0];
    uint8_t run = 1;
    for (size_t i = 1; i < chunk.size(); ++i) {
        if (chunk[i] == current) {
            ++run;
        } else {
            runs[count++] = run;
            current = chunk[i];
            run = 1;
        }
    }
    runs[count++] = run;
    return count;
}

namespace {

// Writes packets at out while the source position moves over the bytes
// already written out.
class PacketWriter {
public:
    PacketWriter(const uint8_t* source, uint8_t* out) : source_(source), start_(out), out_(out) {}

    void Literal(size_t count) {
        *out_++ = static_cast<uint8_t>(count - 1);
        std::memcpy(out_, source_, count);
        out_ += count;
        source_ += count;
    }
    void Repeat(size_t count) {
        *out_++ = static_cast<uint8_t>(1 - static_cast<int>(count));
        *out_++ = *source_;
        source_ += count;
    }
    // Runs of two equal bytes, pending bytes in all, as repeat packets of two.
    void Pairs(size_t pending) {
        for (size_t i = 0; i < pending / 2; ++i) Repeat(2);
    }
    size_t written() const { return static_cast<size_t>(out_ - start_); }

private:
    const uint8_t* source_;
    uint8_t* start_;
    uint8_t* out_;
};

}  // namespace

// Three states: nothing pending; a literal of pending bytes waiting; runs of
// exactly two equal bytes waiting (pending bytes in all). A run of two inside
// a literal stays literal; pairs followed by a single byte join it into one
// literal; a run of three or more is always a repeat packet.
size_t PackBitsRow(std::span<const uint8_t> chunk, uint8_t* destination) {
    uint8_t runs[kPackBitsChunk];
    const size_t runCount = CountByteRuns(chunk, runs);
    if (runCount == 0) return 0;
    enum { NOTHING, LITERAL, PAIRS } state = NOTHING;
    size_t pending = 0;
    PacketWriter out(chunk.data(), destination);
    for (size_t i = 0; i < runCount; ++i) {
        const size_t r = runs[i];
        if (r >= 3) {
            if (state == LITERAL) out.Literal(pending);
            if (state == PAIRS) out.Pairs(pending);
            out.Repeat(r);
            state = NOTHING;
            pending = 0;
        } else if (state == NOTHING) {
            state = r == 1 ? LITERAL : PAIRS;
            pending = r;
        } else {
            if (state == PAIRS && r == 1) state = LITERAL;
            pending += r;
        }
    }
    if (state == LITERAL) out.Literal(pending);
    if (state == PAIRS) out.Pairs(pending);
    return out.written();
}

size_t PackBits(std::span<const uint8_t> source, std::span<uint8_t> destination) {
    if (destination.size() < PackBitsBound(source.size())) return 0;
    size_t total = 0;
    for (size_t offset = 0; offset < source.size(); offset += kPackBitsChunk) {
        const size_t length = std::min(kPackBitsChunk, source.size() - offset);
        const size_t written = PackBitsRow(source.subspan(offset, length), destination.data() + total);
        if (written == 0) return 0;
        total += written;
    }
    return total;
}

std::vector<uint8_t> PackBits(std::span<const uint8_t> source) {
    std::vector<uint8_t> packed(PackBitsBound(source.size()));
    packed.resize(PackBits(source, packed));
    return packed;
}

size_t UnpackBits(std::span<const uint8_t> source, std::span<uint8_t> destination, size_t unit) {
    size_t in = 0;
    size_t produced = 0;
    while (produced < destination.size()) {
        if (in >= source.size()) return 0;
        const int8_t flag = static_cast<int8_t>(source[in++]);
        if (flag == -128) continue;
        const bool repeat = flag < 0;
        const size_t count = (repeat ? static_cast<size_t>(1 - flag) : static_cast<size_t>(flag) + 1) * unit;
        const size_t dataBytes = repeat ? unit : count;
        if (count > destination.size() - produced) return 0;
        if (dataBytes > source.size() - in) return 0;
        if (repeat) {
            for (size_t at = 0; at < count; at += unit)
                std::memcpy(destination.data() + produced + at, source.data() + in, unit);
        } else {
            std::memcpy(destination.data() + produced, source.data() + in, count);
        }
        in += dataBytes;
        produced += count;
    }
    return in;
}

}  // namespace kvr::shapes2
