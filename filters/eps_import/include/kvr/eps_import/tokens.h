// Tokens of PostScript text: where a token ends, numbers, and the bracketed
// items of procedure and array texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

namespace kvr::ps {

// Space, tab, LF, VT, FF and CR.
constexpr bool IsPsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool EndsToken(unsigned char c) {
    switch (c) {
        case '{':
        case '/':
        case '(':
        case '[':
        case ']':
        case '%':
        case ' ': return true;
        default: return c <= 26 || c >= 128 || IsPsWhiteSpace(static_cast<char>(c));
    }
}

// EndsToken for every byte, as the scan asks it of each byte of the input.
inline constexpr std::array<bool, 256> kEndsToken = [] {
    std::array<bool, 256> table{};
    for (size_t c = 0; c < table.size(); ++c) table[c] = EndsToken(static_cast<unsigned char>(c));
    return table;
}();

// The length of the token at the start of source (at least 1 when source is
// not empty): the first byte whatever it is, then every byte up to NUL, CR,
// LF, "{", "/", "(", "[", "]", "%", white space, a byte of 26 or less or one
// of 128 or more. "}", ")", "<" and ">" do not end a token. Inline, as it
// runs over every byte of the input.
inline size_t TokenLength(std::string_view source) {
    if (source.empty()) return 0;
    size_t length = 1;
    while (length < source.size() && !kEndsToken[static_cast<unsigned char>(source[length])]) ++length;
    return length;
}

struct NumberToken {
    enum Kind { None, Integer, Real } kind = None;
    int32_t integer = 0;
    float real = 0.0f;
};

// What a token is as a number. Integers: signs and digits (a token of signs
// only is 0), or 16#... and 8#... in radix 16 or 8 (digits and letters of
// either case, accumulated in 32 bits). A decimal integer beyond 32 bits is
// a real. Reals: digits, signs and points; there is no exponent form, so
// 1.5e3 is no number.
NumberToken ClassifyNumberText(std::string_view token);

// Only a token that begins with a digit, a sign or a point can be a number.
constexpr bool MayBeNumber(char first) { return (first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.'; }

// ClassifyNumberText, with names turned away inline: every token of the
// input comes through here.
inline NumberToken ClassifyNumber(std::string_view token) {
    if (token.empty() || !MayBeNumber(token[0])) return {};
    return ClassifyNumberText(token);
}

// The integer that decimal text begins with, as the C library reads one:
// one optional sign, then digits; 0 without digits. Beyond 32 bits, a real.
NumberToken ParseIntegerText(std::string_view text);

// Decimal text to a float, as far as it reads as a number (0 otherwise).
float ParseReal(std::string_view text);
// Hexadecimal digits to 32 bits, up to the first other character.
uint32_t ParseHex(std::string_view text);

// A bracketed item of a procedure or array text; source starts at "{" or
// "[". "{" and "[" raise the nesting and "}" and "]" lower it (so does ")",
// which no string opened); a string literal inside is copied as written,
// its escapes and parentheses with it. The item ends where the nesting
// returns to 0.
struct NestedItem {
    std::string text;       // the item without its brackets, CR and LF as spaces
    uint16_t elements = 0;  // 1 + the spaces at the item's own level; 0 when empty
    size_t consumed = 0;    // bytes of source it takes, the closing bracket included
    char closing = '\0';    // the bracket that closed it; NUL when the text ran out
};
NestedItem CopyNestedItem(std::string_view source);
// The positions of text's opening brackets ("{" and "[") that nothing
// closes, string literals passed over, in order:
// the items that would run to the text's end. One pass.
std::vector<size_t> UnclosedBrackets(std::string_view text);

}  // namespace kvr::ps
