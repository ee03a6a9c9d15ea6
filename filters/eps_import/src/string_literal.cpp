/*
 * Turns the text of a PostScript string in parentheses into its characters, and characters back
 * into such text. One scan does the reading, and the span is taken from its result, so both agree
 * on where a string ends. The writer escapes what the scan would take as syntax or alter, so
 * written text scans back to the same characters.
 */
#include "kvr/eps_import/string_literal.h"

namespace kvr::ps {

namespace {

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// The character an escape letter stands for; NUL when it stands for none.
char EscapedLetter(char c) {
    switch (c) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'b': return '\b';
        case 'f': return '\f';
        default: return '\0';
    }
}

}  // namespace

// The source must begin at the opening parenthesis, which is counted as depth 1 and not read. When
// the text ends before the closing one, closed is not set and the characters so far are returned.
StringLiteral ScanStringLiteral(std::string_view source) {
    StringLiteral literal;
    std::string& out = literal.characters;
    int depth = 1;
    size_t at = 1;
    while (at < source.size()) {
        const char c = source[at++];
        if (c == '\\') {
            if (at >= source.size()) return literal;  // the escape goes on in text not yet read
            const char next = source[at++];
            if (IsOctalDigit(next)) {
                unsigned code = static_cast<unsigned>(next - '0');
                for (int more = 0; more < 2 && at < source.size() && IsOctalDigit(source[at]); ++more)
                    code = code * 8 + static_cast<unsigned>(source[at++] - '0');
                // Three octal digits reach 511, so only the low byte is kept: \777 gives 255.
                out.push_back(static_cast<char>(code & 0xFF));
            } else if (next == '\r') {
                if (at < source.size() && source[at] == '\n') ++at;
            } else if (next != '\n') {
                // A letter with no meaning stands for itself, which also lets an escaped
                // parenthesis through without a change of depth.
                const char letter = EscapedLetter(next);
                out.push_back(letter != '\0' ? letter : next);
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && at < source.size() && source[at] == '\n') ++at;
            out.push_back('\n');
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) {
            literal.closed = true;
            literal.consumed = at;
            return literal;
        }
        out.push_back(c);
    }
    return literal;
}

size_t StringLiteralSpan(std::string_view source) {
    const StringLiteral literal = ScanStringLiteral(source);
    return literal.closed ? literal.consumed : source.size();
}

std::string StringLiteralText(std::string_view characters) {
    std::string text;
    text.reserve(characters.size() + 2);
    text.push_back('(');
    for (const char c : characters) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            text.push_back('\\');
            text.push_back(c);
        } else if (code < 0x20 || code == 0x7F) {
            text.push_back('\\');
            // Three digits even for a small code, so that a digit after the escape is not read
            // into it: a line feed becomes \012.
            text.push_back(static_cast<char>('0' + (code >> 6)));
            text.push_back(static_cast<char>('0' + ((code >> 3) & 7)));
            text.push_back(static_cast<char>('0' + (code & 7)));
        } else {
            text.push_back(c);
        }
    }
    text.push_back(')');
    return text;
}

}  // namespace kvr::ps
