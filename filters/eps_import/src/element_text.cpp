#include "kvr/eps_import/element_text.h"

#include "kvr/eps_import/string_literal.h"

#include <charconv>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/number_format.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

namespace {

constexpr char kFontTextMark = ':';

std::string DictionaryElement(const PsObject& dictionary) {
    std::string element = kDictionaryMark + FormatInteger(dictionary.value);
    if (!dictionary.block) return element;
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    element += kFontTextMark;
    for (const char c : dictionary.text()) {
        const auto byte = static_cast<unsigned char>(c);
        element += kHexDigits[byte >> 4];
        element += kHexDigits[byte & 0xF];
    }
    return element;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string EncodeElement(const PsObject& object) {
    switch (object.type) {
        case PS_INTEGER: return FormatInteger(object.value);
        case PS_BOOLEAN: return object.value ? "true" : "false";
        case PS_REAL: return FormatReal(object.real());
        case PS_ARRAY: return "[" + std::string(object.text()) + "]";
        case PS_PROCEDURE: return "{" + std::string(object.text()) + "}";
        case PS_DICTIONARY: return DictionaryElement(object);
        case PS_NULL: return "null";
        default: return StringLiteralText(object.text());
    }
}

std::optional<PsObject> DecodeMarkedElement(std::string_view token) {
    const char* const end = token.data() + token.size();
    DictHandle handle = 0;
    const auto [afterHandle, error] = std::from_chars(token.data() + 1, end, handle);
    if (error != std::errc() || afterHandle == token.data() + 1 || !FindDictionary(handle)) return std::nullopt;
    PsObject dictionary = DictionaryObject(handle);
    if (afterHandle == end) return dictionary;
    const std::string_view hex(afterHandle + 1, static_cast<size_t>(end - afterHandle - 1));
    if (*afterHandle != kFontTextMark || hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    std::string text;
    text.reserve(hex.size() / 2);
    for (size_t at = 0; at < hex.size(); at += 2) {
        if (!IsHexDigit(hex[at]) || !IsHexDigit(hex[at + 1])) return std::nullopt;
        text += static_cast<char>(ParseHex(hex.substr(at, 2)));
    }
    dictionary.block = MakeBlock(text);
    return dictionary;
}

}  // namespace kvr::ps
