// Byte builders for test inputs: little- and big-endian fields appended to a
// growing buffer, with patching of lengths once the content is known.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kvr::testing {

enum class Endian { Little, Big };

class ByteBuilder {
public:
    explicit ByteBuilder(Endian endian) : endian_(endian) {}

    ByteBuilder& U8(uint8_t value);
    ByteBuilder& U16(uint16_t value);
    ByteBuilder& S16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    ByteBuilder& U32(uint32_t value);
    ByteBuilder& S32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    ByteBuilder& F32(float value);
    ByteBuilder& Bytes(std::initializer_list<uint8_t> bytes);
    ByteBuilder& Bytes(const std::vector<uint8_t>& bytes);
    ByteBuilder& Text(std::string_view text);  // without terminator
    ByteBuilder& Zeros(size_t count);
    ByteBuilder& Append(const ByteBuilder& other) { return Bytes(other.bytes()); }

    // Overwrite a field written earlier, at a byte offset.
    void PatchU8(size_t offset, uint8_t value);
    void PatchU16(size_t offset, uint16_t value);
    void PatchU32(size_t offset, uint32_t value);

    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    Endian endian_;
    std::vector<uint8_t> bytes_;
};

// Shorthands for the two byte orders.
class LittleEndianBuilder : public ByteBuilder {
public:
    LittleEndianBuilder() : ByteBuilder(Endian::Little) {}
};

class BigEndianBuilder : public ByteBuilder {
public:
    BigEndianBuilder() : ByteBuilder(Endian::Big) {}
};

// Field readers for assertions on output bytes.
uint16_t ReadLE16(const std::vector<uint8_t>& bytes, size_t offset);
uint32_t ReadLE32(const std::vector<uint8_t>& bytes, size_t offset);
uint16_t ReadBE16(const std::vector<uint8_t>& bytes, size_t offset);
uint32_t ReadBE32(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace kvr::testing
