// Function numbers of the metafile records the tests build.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kvr::testing {

constexpr uint16_t META_SAVEDC = 0x001E;
constexpr uint16_t META_CREATEPALETTE = 0x00F7;
constexpr uint16_t META_RESTOREDC = 0x0127;
constexpr uint16_t META_SETTEXTALIGN = 0x012E;
constexpr uint16_t META_SELECTOBJECT = 0x012D;
constexpr uint16_t META_DELETEOBJECT = 0x01F0;
constexpr uint16_t META_SETBKCOLOR = 0x0201;
constexpr uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr uint16_t META_SETWINDOWORG = 0x020B;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint16_t META_LINETO = 0x0213;
constexpr uint16_t META_MOVETO = 0x0214;
constexpr uint16_t META_SELECTPALETTE = 0x0234;
constexpr uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr uint16_t META_POLYGON = 0x0324;
constexpr uint16_t META_POLYLINE = 0x0325;
constexpr uint16_t META_SCALEWINDOWEXT = 0x0410;
constexpr uint16_t META_ELLIPSE = 0x0418;
constexpr uint16_t META_RECTANGLE = 0x041B;
constexpr uint16_t META_TEXTOUT = 0x0521;
constexpr uint16_t META_POLYPOLYGON = 0x0538;
constexpr uint16_t META_ROUNDRECT = 0x061C;
constexpr uint16_t META_PATBLT = 0x061D;
constexpr uint16_t META_ESCAPE = 0x0626;
constexpr uint16_t META_ARC = 0x0817;
constexpr uint16_t META_PIE = 0x081A;
constexpr uint16_t META_BITBLT = 0x0922;
constexpr uint16_t META_DIBBITBLT = 0x0940;
constexpr uint16_t META_EXTTEXTOUT = 0x0A32;
constexpr uint16_t META_DIBSTRETCHBLT = 0x0B41;
constexpr uint16_t META_SETDIBTODEV = 0x0D33;
constexpr uint16_t META_STRETCHDIB = 0x0F43;
constexpr uint16_t META_CREATEDIBPATTERNBRUSH = 0x0142;

// Characters as parameter words, padded to an even length.
inline std::vector<uint16_t> TextWords(std::string_view text) {
    std::vector<uint16_t> words((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        words[i / 2] |= static_cast<uint16_t>(static_cast<uint8_t>(text[i]) << (8 * (i % 2)));
    }
    return words;
}

inline std::vector<uint16_t> Join(std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> words;
    for (const auto& part : parts) words.insert(words.end(), part.begin(), part.end());
    return words;
}

}  // namespace kvr::testing
