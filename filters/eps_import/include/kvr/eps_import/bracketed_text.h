// Procedures written at the top level of the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvr::ps {

struct BracketedText {
    bool closed = false;    // false: the chunk ended first
    std::string body;       // the text between the braces
    uint16_t elements = 0;  // 1 + the spaces between tokens at the item's own level
    size_t consumed = 0;    // bytes taken, both brackets included
};

// Scans the procedure at text[start] ("{"). A backslash before a bracket
// makes it literal. Braces and a ")" that no string opened nest. A line end
// (CR, LF or CR LF) becomes a space (none right after an opening bracket),
// a tab becomes a space (none after a space), a space before an inner
// closing bracket goes. A string inside is written as the literal of its
// characters (StringLiteralText). A comment goes (a %%BoundingBox: in it
// takes effect now), and a "/" glued to the token before it is set apart
// by a space, counted as an element. A trailing space is dropped with its
// count.
BracketedText ScanBracketedText(std::string_view text, size_t start);

}  // namespace kvr::ps
