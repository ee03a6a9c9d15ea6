// Hexadecimal literals <...> at the top level of the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvr::ps {

struct HexLiteral {
    bool closed = false;  // false: the chunk ended before ">"
    std::string text;     // white space collapsed to single spaces, none leading
    uint16_t items = 0;   // the groups of digits
    size_t consumed = 0;  // "<", the text and ">"
};

// Scans the literal at text[start] ("<").
HexLiteral ScanHexString(std::string_view text, size_t start);

// A literal whose first item has 6 or 8 digits is a colour table: item i
// (below 256) becomes palette entry i of the current bitmap, red, green,
// blue and, from 8 digits, the fourth byte.
void DecodeHexColour(std::string_view text);

}  // namespace kvr::ps
