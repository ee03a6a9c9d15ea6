// Macintosh fonts and characters as both PICT filters map them: the font
// numbers with their Macintosh names and the Windows faces they stand for,
// and the Windows ANSI and Macintosh character sets, each table the other's
// inverse.
#pragma once

#include <array>
#include <cstdint>

namespace kvr::pict {

struct MacFont {
    const char* macName;
    const char* windowsFace;
    uint16_t number;
};

// Searched in order; a number's first row names its font.
inline constexpr std::array<MacFont, 21> kMacFontTable = {{
    {"systemFont", "system", 0},
    {"applFont", "apple", 1},
    {"newYork", "newyork", 2},
    {"geneva", "geneva", 3},
    {"monaco", "monaco", 4},
    {"venice", "venice", 5},
    {"london", "london", 6},
    {"athens", "athens", 7},
    {"sanFran", "sanFran", 8},
    {"toronto", "toronto", 9},
    {"cairo", "cairo", 11},
    {"losAngeles", "losAn", 12},
    {"times", "times", 20},
    {"times", "tms rmn", 20},
    {"helvetica", "helv", 21},
    {"courier", "courier", 22},
    {"symbol", "symbol", 23},
    {"taliesin", "taliesin", 24},
    {"Arial", "Arial", 139},
    {"Times New Roman", "Times New Roman", 140},
    {"Courier New", "Courier New", 141},
}};

// The Macintosh name of a font number, or null for a number of no row.
constexpr const char* MacFontName(uint16_t number) {
    for (const MacFont& row : kMacFontTable)
        if (row.number == number) return row.macName;
    return nullptr;
}

// Windows ANSI to the Macintosh character set: a permutation of 0..255.
inline constexpr std::array<uint8_t, 256> kAnsiToMacTable = [] {
    std::array<uint8_t, 256> table{};
    for (int code = 0; code < 0x80; ++code) table[code] = static_cast<uint8_t>(code);
    table[0x04] = 0xA5;
    table[0x05] = 0xD0;
    table[0x06] = 0xD1;
    table[0x0A] = 0xD2;
    table[0x0B] = 0xD3;
    constexpr uint8_t kHigh[128] = {
        0xFF, 0xFE, 0xFD, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7, 0xF6, 0xF5, 0xE2, 0xE3, 0xF0, 0xDD, 0xDC, 0xE4,  // 80
        0xD7, 0xD4, 0xD5, 0xD6, 0xC3, 0xC4, 0xC5, 0xC9, 0xA0, 0xE0, 0xAA, 0xD9, 0xDE, 0xDF, 0xCE, 0xCF,  // 90
        0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0xDA, 0xA4, 0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0xB2, 0xA8, 0xB3,  // A0
        0xA1, 0xB1, 0x04, 0x05, 0xAB, 0xB5, 0xA6, 0xE1, 0xFC, 0x06, 0xBC, 0xC8, 0x0A, 0x0B, 0xBA, 0xC0,  // B0
        0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,  // C0
        0xC6, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0xB0, 0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0xB7, 0xB8, 0xA7,  // D0
        0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, 0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,  // E0
        0xB6, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xAD, 0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0xBD, 0xB9, 0xD8,  // F0
    };
    for (int code = 0; code < 0x80; ++code) table[0x80 + code] = kHigh[code];
    return table;
}();

// The Macintosh character set to Windows ANSI.
inline constexpr std::array<uint8_t, 256> kMacToAnsiTable = [] {
    std::array<uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code) table[kAnsiToMacTable[code]] = static_cast<uint8_t>(code);
    return table;
}();

}  // namespace kvr::pict
