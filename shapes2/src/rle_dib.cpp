// Run-length DIB decoding.
#include "kvr/shapes2/rle_dib.h"

#include <algorithm>
#include <vector>

namespace kvr::shapes2 {

namespace {

constexpr uint8_t ESCAPE_END_OF_LINE = 0;
constexpr uint8_t ESCAPE_END_OF_BITMAP = 1;
constexpr uint8_t ESCAPE_DELTA = 2;

// The i-th pixel a byte gives: the byte itself for 8-bit runs; for 4-bit
// runs its high and its low nibble in turn.
uint8_t PixelOf(RleFormat format, uint8_t byte, unsigned i) {
    if (format == RleFormat::RLE8) return byte;
    return i % 2 == 0 ? static_cast<uint8_t>(byte >> 4) : static_cast<uint8_t>(byte & 0x0F);
}

class RleDecoder {
public:
    RleDecoder(RleFormat format, uint32_t width, uint32_t height, size_t stride, const RleRowSink& sink)
        : format_(format), width_(width), height_(height), row_(stride, 0), sink_(sink) {}

    bool done() const { return row_index_ >= height_ || status_ != STATUS_OK; }
    FilterStatus status() const { return status_; }

    // One pixel at the current column; a pixel beyond the row is dropped.
    void Put(uint8_t value) {
        if (column_ < width_) {
            if (format_ == RleFormat::RLE8) {
                row_[column_] = value;
            } else {
                uint8_t& byte = row_[column_ / 2];
                byte = (column_ % 2 == 0) ? static_cast<uint8_t>((byte & 0x0F) | (value << 4))
                                          : static_cast<uint8_t>((byte & 0xF0) | (value & 0x0F));
            }
        }
        ++column_;
    }

    // Hands the current row on and starts the next one, empty, at column 0.
    void EndRow() {
        if (done()) return;
        status_ = sink_(row_);
        std::fill(row_.begin(), row_.end(), 0);
        ++row_index_;
        column_ = 0;
    }

    void Skip(uint8_t dx, uint8_t dy) {
        const uint64_t column = column_ + dx;
        for (uint8_t i = 0; i < dy && !done(); ++i) EndRow();
        column_ = column;
    }

    // The rows the data did not reach, the current one first.
    void Finish() {
        while (!done()) EndRow();
    }

private:
    RleFormat format_;
    uint32_t width_;
    uint32_t height_;
    std::vector<uint8_t> row_;
    const RleRowSink& sink_;
    uint64_t column_ = 0;
    uint32_t row_index_ = 0;
    FilterStatus status_ = STATUS_OK;
};

}  // namespace

FilterStatus DecodeRleDib(std::span<const uint8_t> encoded, RleFormat format, uint32_t width, uint32_t height,
                          size_t stride, const RleRowSink& sink) {
    // Pixels beyond what a row of stride bytes holds are dropped like those
    // beyond the width.
    const uint64_t rowPixels = format == RleFormat::RLE8 ? stride : 2ull * stride;
    // Rows of no bytes (a bitmap without width) decode to nothing, whatever
    // the height the file claims.
    if (stride == 0) return STATUS_OK;
    RleDecoder decoder(format, static_cast<uint32_t>(std::min<uint64_t>(width, rowPixels)), height, stride, sink);
    size_t in = 0;
    auto left = [&] { return encoded.size() - in; };
    while (!decoder.done() && left() > 0) {
        const uint8_t count = encoded[in++];
        if (left() == 0) return STATUS_READ;
        const uint8_t value = encoded[in++];
        if (count > 0) {  // an encoded run of one byte, or of two alternating nibbles
            for (unsigned i = 0; i < count; ++i) {
                decoder.Put(PixelOf(format, value, i));
            }
        } else if (value == ESCAPE_END_OF_LINE) {
            decoder.EndRow();
        } else if (value == ESCAPE_END_OF_BITMAP) {
            break;
        } else if (value == ESCAPE_DELTA) {
            if (left() < 2) return STATUS_READ;
            decoder.Skip(encoded[in], encoded[in + 1]);
            in += 2;
        } else {  // an absolute run of value pixels, its bytes padded to a word
            const size_t bytes = format == RleFormat::RLE8 ? value : (value + 1u) / 2;
            if (left() < bytes) return STATUS_READ;
            for (unsigned i = 0; i < value; ++i) {
                decoder.Put(PixelOf(format, encoded[in + (format == RleFormat::RLE8 ? i : i / 2)], i));
            }
            in += std::min(left(), bytes + (bytes & 1));
        }
    }
    decoder.Finish();
    return decoder.status();
}

}  // namespace kvr::shapes2
