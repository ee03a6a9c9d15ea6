// Big-endian words and longs for the PICT filters: the host is
// little-endian, so both conversions always reverse the bytes; each is its
// own inverse, and readers of big-endian data use the same two.
#pragma once

#include <cstdint>

namespace kvr::shapes2 {

constexpr uint16_t ToBigEndian16(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

constexpr uint32_t ToBigEndian32(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

}  // namespace kvr::shapes2
