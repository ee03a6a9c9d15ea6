#include "kvr/testing/byte_builder.h"

#include <cstring>
#include <stdexcept>

namespace kvr::testing {

ByteBuilder& ByteBuilder::U8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

ByteBuilder& ByteBuilder::U16(uint16_t value) {
    bytes_.push_back(0);
    bytes_.push_back(0);
    PatchU16(bytes_.size() - 2, value);
    return *this;
}

ByteBuilder& ByteBuilder::U32(uint32_t value) {
    bytes_.insert(bytes_.end(), 4, 0);
    PatchU32(bytes_.size() - 4, value);
    return *this;
}

ByteBuilder& ByteBuilder::F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return U32(bits);
}

ByteBuilder& ByteBuilder::Bytes(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuilder& ByteBuilder::Bytes(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteBuilder& ByteBuilder::Text(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
}

ByteBuilder& ByteBuilder::Zeros(size_t count) {
    bytes_.insert(bytes_.end(), count, 0);
    return *this;
}

void ByteBuilder::PatchU8(size_t offset, uint8_t value) { bytes_.at(offset) = value; }

void ByteBuilder::PatchU16(size_t offset, uint16_t value) {
    if (offset + 2 > bytes_.size()) throw std::out_of_range("PatchU16");
    if (endian_ == Endian::Little) {
        bytes_[offset] = static_cast<uint8_t>(value);
        bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
    } else {
        bytes_[offset] = static_cast<uint8_t>(value >> 8);
        bytes_[offset + 1] = static_cast<uint8_t>(value);
    }
}

void ByteBuilder::PatchU32(size_t offset, uint32_t value) {
    if (offset + 4 > bytes_.size()) throw std::out_of_range("PatchU32");
    for (int i = 0; i < 4; ++i) {
        int shift = endian_ == Endian::Little ? 8 * i : 8 * (3 - i);
        bytes_[offset + i] = static_cast<uint8_t>(value >> shift);
    }
}

uint16_t ReadLE16(const std::vector<uint8_t>& b, size_t o) {
    return static_cast<uint16_t>(b.at(o) | (b.at(o + 1) << 8));
}

uint32_t ReadLE32(const std::vector<uint8_t>& b, size_t o) {
    return ReadLE16(b, o) | (static_cast<uint32_t>(ReadLE16(b, o + 2)) << 16);
}

uint16_t ReadBE16(const std::vector<uint8_t>& b, size_t o) {
    return static_cast<uint16_t>((b.at(o) << 8) | b.at(o + 1));
}

uint32_t ReadBE32(const std::vector<uint8_t>& b, size_t o) {
    return (static_cast<uint32_t>(ReadBE16(b, o)) << 16) | ReadBE16(b, o + 2);
}

}  // namespace kvr::testing
