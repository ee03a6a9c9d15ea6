// The fixed parts of the Windows metafile format that the writers and the
// readers of every filter share.
#pragma once

#include <cstdint>

#include "kvr/frame/byte_order.h"

namespace kvr {

constexpr uint32_t PLACEABLE_KEY = 0x9AC6CDD7;  // D7 CD C6 9A in file order
constexpr uint32_t PLACEABLE_HEADER_SIZE = 22;
constexpr uint32_t METAFILE_HEADER_SIZE = 18;

// The placeable header's checksum: the XOR of its first ten 16-bit words.
inline uint16_t PlaceableChecksum(const uint8_t* header) {
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= GetU16(header + 2 * i);
    return sum;
}

}  // namespace kvr
