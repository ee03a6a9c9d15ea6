// PostScript string literals: "(" ... ")" in a program's text, and the
// characters they stand for. Strings hold their characters; a string
// written into the text of an array or procedure is written back as a
// literal that reads as the same characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvr::ps {

struct StringLiteral {
    bool closed = false;  // false: the text ended first
    std::string characters;
    size_t consumed = 0;  // bytes taken, both parentheses included
};

// Reads the literal at source[0] ("("): balanced parentheses stand for
// themselves; \n \r \t \b \f \\ \( \) their characters; a backslash and
// one to three octal digits the character of that code (modulo 256); a
// backslash before a line end (CR, LF or CR LF) is dropped with it; a
// backslash before any other character is dropped; a line end in the
// string is one LF.
StringLiteral ScanStringLiteral(std::string_view source);

// The bytes the literal at source[0] takes: all of source when it does not
// close there.
size_t StringLiteralSpan(std::string_view source);

// A string's length as its objects hold it, in 16 bits.
inline uint16_t StringLength(std::string_view characters) {
    return static_cast<uint16_t>(characters.size() < 0xFFFF ? characters.size() : 0xFFFF);
}

// The literal of the characters, parentheses included: "\", "(" and ")"
// escaped, control characters and DEL as three-digit octal escapes.
std::string StringLiteralText(std::string_view characters);

}  // namespace kvr::ps
