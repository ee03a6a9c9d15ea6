// Objects written as elements of an array's text, as ] stores them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// An integer as its number, a boolean as true or false, a real with three
// decimals, an array as [text], a procedure as {text}, a dictionary as a
// dictionary element (below), null as null, every other object (string,
// name, matrix, mark, ...) as (text).
std::string EncodeElement(const PsObject& object);

// A dictionary element is one token: kDictionaryMark, the dictionary's
// handle in decimal, then for a font object ":" and its font text in
// hexadecimal. The element names the dictionary itself, so every array and
// procedure that holds it, and every copy taken out, is the one dictionary.
// The mark is a control byte PostScript producers do not write, and no part
// of the token ends a token or a bracketed item.
constexpr char kDictionaryMark = '\x01';

// The dictionary object a dictionary element stands for. None for any other
// token, and none when the handle names no dictionary of the run (a token
// written in the source, say) or the font text is not hexadecimal: such a
// token stays an ordinary name. Other tokens are turned away inline by
// their first byte, as every name of the input comes through here.
std::optional<PsObject> DecodeMarkedElement(std::string_view token);  // token begins with the mark
inline std::optional<PsObject> DecodeDictionaryElement(std::string_view token) {
    if (token.size() < 2 || token[0] != kDictionaryMark) return std::nullopt;
    return DecodeMarkedElement(token);
}

}  // namespace kvr::ps
