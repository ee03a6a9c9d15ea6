/*
 * Cuts the text of an array or procedure into byte ranges, one for each element, and turns one
 * element's text into an object. A range is a pair of offsets into the text it was cut from, so a
 * caller takes that substring and hands it to the decoder. Nested arrays, procedures and strings
 * stay whole as single elements and are decoded one level at a time.
 */
#include "kvr/eps_import/array_elements.h"

#include "kvr/eps_import/element_text.h"
#include "kvr/eps_import/string_literal.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

// Stops after limit elements: a caller after element 3 asks for 4 and leaves the rest unread.
// Fewer spans than asked means the text ran out. "1 (a b) [2 3]" gives 0-1, 2-7 and 8-13, the end
// being one past the last byte.
std::vector<ElementSpan> SplitElements(std::string_view text, size_t limit) {
    std::vector<ElementSpan> spans;
    size_t at = 0;
    while (at < text.size() && spans.size() < limit) {
        if (IsPsWhiteSpace(text[at]) || text[at] == '\0') {
            ++at;
            continue;
        }
        const char c = text[at];
        const size_t length = c == '('                ? StringLiteralSpan(text.substr(at))
                              : (c == '[' || c == '{') ? CopyNestedItem(text.substr(at)).consumed
                                                       : TokenLength(text.substr(at));
        spans.push_back({at, at + length});
        at += length;
    }
    return spans;
}

// emptyCount is the count given to a string, array or procedure with nothing in it: get passes 1,
// aload and forall pass 0.
PsObject DecodeElement(std::string_view element, uint16_t emptyCount) {
    const char c = element.empty() ? '\0' : element[0];
    if (c == '(') {
        const StringLiteral literal = ScanStringLiteral(element);
        const uint16_t count = StringLength(literal.characters);
        return PsObject::Text(PS_STRING, count == 0 ? emptyCount : count, MakeBlock(literal.characters));
    }
    if (c == '[' || c == '{') {
        const NestedItem item = CopyNestedItem(element);
        const uint16_t type = c == '[' ? PS_ARRAY : PS_PROCEDURE;
        return PsObject::Text(type, item.elements == 0 ? emptyCount : item.elements, MakeBlock(item.text));
    }
    if (c == '/') return PsObject::Name(element.substr(1));
    // Booleans come back as booleans, so that "[... true ...] 3 get {..} if"
    // works (gnuplot's text arrays), and null as null.
    if (element == "true" || element == "false") return PsObject::Boolean(element == "true");
    if (element == "null") return PsObject{};
    if (std::optional<PsObject> dictionary = DecodeDictionaryElement(element)) return *dictionary;
    const NumberToken number = ClassifyNumber(element);
    if (number.kind == NumberToken::Integer) return PsObject::Integer(number.integer);
    if (number.kind == NumberToken::Real) return PsObject::Real(number.real);
    // Whatever no test above has claimed, such as an operator's name, becomes a procedure of one
    // element.
    return PsObject::Text(PS_PROCEDURE, 1, MakeBlock(element));
}

// An array's or procedure's text goes in without enclosing brackets, so its elements join the
// target's own instead of nesting as one.
std::string IntervalText(const PsObject& object) {
    if (object.type == PS_ARRAY || object.type == PS_PROCEDURE) return std::string(object.text());
    return EncodeElement(object);
}

}  // namespace kvr::ps
