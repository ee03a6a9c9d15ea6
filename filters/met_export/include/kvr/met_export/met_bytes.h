// A field or order group assembled in memory before it is written with one
// call: big-endian values for introducers, parameters and triplets,
// little-endian ones for the operands of drawing orders.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kvr::met_export {

class MetBytes {
public:
    MetBytes& U8(uint32_t value) {
        bytes_.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    MetBytes& Be16(uint32_t value) { return U8(value >> 8).U8(value); }
    MetBytes& Be32(uint32_t value) { return Be16(value >> 16).Be16(value); }
    MetBytes& Le16(int32_t value) { return U8(static_cast<uint32_t>(value)).U8(static_cast<uint32_t>(value) >> 8); }
    MetBytes& Le32(uint32_t value) { return Le16(static_cast<int32_t>(value)).Le16(static_cast<int32_t>(value >> 16)); }
    MetBytes& Bytes(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    MetBytes& Bytes(std::initializer_list<uint8_t> bytes) { return Bytes(std::span<const uint8_t>(bytes.begin(), bytes.size())); }
    MetBytes& Text(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    MetBytes& Zeros(size_t count) {
        bytes_.insert(bytes_.end(), count, 0);
        return *this;
    }

    size_t size() const { return bytes_.size(); }
    // The last count bytes, to be changed in place.
    std::span<uint8_t> Last(size_t count) { return std::span<uint8_t>(bytes_).last(count); }
    operator std::span<const uint8_t>() const { return bytes_; }  // NOLINT: written as it stands

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kvr::met_export
