// Field access in both byte orders: every file and record of the system
// stores its fields lowest byte first unless its format says otherwise; the
// big-endian forms serve the formats that say so (MO:DCA and GOCA, PICT).
#pragma once

#include <cstdint>

namespace kvr {

inline uint16_t GetU16(const void* address) {
    const auto* b = static_cast<const uint8_t*>(address);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t GetU32(const void* address) {
    const auto* b = static_cast<const uint8_t*>(address);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

inline void PutU16(void* address, uint16_t value) {
    auto* b = static_cast<uint8_t*>(address);
    b[0] = static_cast<uint8_t>(value);
    b[1] = static_cast<uint8_t>(value >> 8);
}

inline void PutU32(void* address, uint32_t value) {
    auto* b = static_cast<uint8_t*>(address);
    b[0] = static_cast<uint8_t>(value);
    b[1] = static_cast<uint8_t>(value >> 8);
    b[2] = static_cast<uint8_t>(value >> 16);
    b[3] = static_cast<uint8_t>(value >> 24);
}

inline uint16_t GetBE16(const void* address) {
    const auto* b = static_cast<const uint8_t*>(address);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

inline uint32_t GetBE32(const void* address) {
    const auto* b = static_cast<const uint8_t*>(address);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
           (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]);
}

inline void PutBE16(void* address, uint16_t value) {
    auto* b = static_cast<uint8_t*>(address);
    b[0] = static_cast<uint8_t>(value >> 8);
    b[1] = static_cast<uint8_t>(value);
}

inline void PutBE32(void* address, uint32_t value) {
    auto* b = static_cast<uint8_t*>(address);
    b[0] = static_cast<uint8_t>(value >> 24);
    b[1] = static_cast<uint8_t>(value >> 16);
    b[2] = static_cast<uint8_t>(value >> 8);
    b[3] = static_cast<uint8_t>(value);
}

}  // namespace kvr
