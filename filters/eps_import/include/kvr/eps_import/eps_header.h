// The 30-byte header of a DOS EPS file, which names the PostScript section
// and the metafile and TIFF previews. Numbers are little-endian.
#pragma once

#include <array>
#include <cstdint>

namespace kvr::ps {

constexpr uint32_t kDosEpsHeaderSize = 30;
constexpr std::array<uint8_t, 4> kDosEpsMagic = {0xC5, 0xD0, 0xD3, 0xC6};

struct DosEpsHeader {
    uint32_t postScriptOffset = 0;
    uint32_t postScriptLength = 0;
    uint32_t metafileOffset = 0;
    uint32_t metafileLength = 0;  // 0: no metafile preview
    uint32_t tiffOffset = 0;
    uint32_t tiffLength = 0;  // 0: no TIFF preview
    uint16_t checksum = 0;    // not checked
};

// Whether the first four bytes (of count) are the DOS EPS magic.
bool HasDosEpsMagic(const uint8_t* bytes, uint32_t count);
DosEpsHeader ParseDosEpsHeader(const std::array<uint8_t, kDosEpsHeaderSize>& bytes);

}  // namespace kvr::ps
