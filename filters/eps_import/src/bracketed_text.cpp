#include "kvr/eps_import/bracketed_text.h"

#include "kvr/eps_import/dsc_comments.h"
#include "kvr/eps_import/string_literal.h"

namespace kvr::ps {

namespace {

bool IsBracketToEscape(char c) { return c == '(' || c == ')' || c == '{' || c == '}'; }

}  // namespace

BracketedText ScanBracketedText(std::string_view text, size_t start) {
    BracketedText result;
    std::string out(1, text[start]);
    int depth = 1, inner = 0;
    uint32_t elements = 1;
    // The elements are the spaces between tokens at the item's own level
    // plus one: a space right after the opening bracket or after another
    // space separates nothing and is not counted.
    bool lastSpaceCounted = false;
    auto copySpace = [&] {
        lastSpaceCounted = inner == 0 && out.size() > 1 && out.back() != ' ';
        if (lastSpaceCounted) ++elements;
        out.push_back(' ');
    };
    size_t at = start + 1;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\\' && at + 1 < text.size() && IsBracketToEscape(text[at + 1])) {
            out.push_back(text[at + 1]);
            at += 2;
            continue;
        }
        ++at;
        switch (c) {
            case '(': {
                // A string inside is one element, written as the literal of
                // its characters: its line ends and escapes read alike
                // wherever the procedure's text goes.
                const StringLiteral literal = ScanStringLiteral(text.substr(at - 1));
                if (!literal.closed) return result;  // the chunk ends inside it
                out += StringLiteralText(literal.characters);
                at += literal.consumed - 1;
                break;
            }
            case '{':
                ++depth;
                ++inner;
                out.push_back(c);
                break;
            case '}':
            case ')':
                if (--depth == 0) {
                    result.closed = true;
                    break;
                }
                --inner;
                if (out.size() > 1 && out.back() == ' ') out.pop_back();
                out.push_back(c);
                break;
            case '\r':
                if (out.back() != '(' && out.back() != '{') copySpace();
                break;
            case '\n':
                // The LF of a CR LF pair goes; a line that ends with LF alone
                // ends like one that ends with CR, so that its last token and
                // the next line's first stay apart.
                if (text[at - 2] != '\r' && out.back() != '(' && out.back() != '{' && out.back() != ' ') copySpace();
                break;
            case '\t':
                if (out.back() != ' ') copySpace();
                break;
            case ' ': copySpace(); break;
            case '%':
                if (!ReadDscComment(text, at)) return result;  // the chunk ends inside the comment
                break;
            case '/':
                if (inner == 0 && out.size() > 1 && out.back() != ' ') copySpace();
                out.push_back(c);
                break;
            default: out.push_back(c); break;
        }
        if (result.closed) break;
    }
    if (!result.closed) return result;
    if (out.size() > 3 && out.back() == ' ') {
        out.pop_back();
        if (lastSpaceCounted) --elements;
    }
    result.body = out.substr(1);
    result.elements = static_cast<uint16_t>(elements > 0xFFFF ? 0xFFFF : elements);
    result.consumed = at - start;
    return result;
}

}  // namespace kvr::ps
