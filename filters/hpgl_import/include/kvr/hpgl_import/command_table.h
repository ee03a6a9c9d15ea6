// The HP-GL command table and its lookup by mnemonic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kvrfilter.h"

namespace kvr::hpgl {

struct HpglCommandEntry {
    const char* name;  // two upper-case letters; null in the closing row
    FilterStatus (*handler)();
    uint16_t flag;  // 1 in AR and RP
};

// 91 rows in alphabetical order, then a row whose name is null.
constexpr std::size_t HPGL_COMMAND_COUNT = 91;
extern const std::array<HpglCommandEntry, HPGL_COMMAND_COUNT + 1> HpglCommandTable;
// Rows AA to UL; the rows after them (VS WD WG WU XT YT) do not count when
// a file is recognised.
constexpr int16_t HPGL_RECOGNISED_ROWS = 85;

// Per letter A-Z, the first row whose name begins with it, or -1.
extern std::array<int16_t, 26> HpglLetterIndex;
void BuildLetterIndex();

inline bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The row of an upper-case pair, or -1; *status := 350 when no command
// begins with its first letter (else 0).
int16_t FindHpglCommand(const char pair[2], FilterStatus* status);
// The row among AA..UL of the pair, upper-cased in place, or -1.
int16_t IsHpglMnemonic(char pair[2]);

}  // namespace kvr::hpgl
