// The one filter programs apply to strings, and the reading of what it
// gives: pstoedit writes its text as hexadecimal strings, decoded by
// "(...) /ASCIIHexDecode filter ... readstring". A filter is held as hex
// data (two digits for each byte still to be read), which readstring reads
// and takes away.
#include <algorithm>
#include <cctype>
#include <string>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/text_layout.h"
#include "kvr/eps_import/tokens.h"

namespace kvr::ps {

namespace {

// The hexadecimal digits of text up to its end marker '>', blanks and
// other characters skipped; an odd last digit is followed by 0.
std::string HexDigitsOf(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c == '>') break;
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    if (digits.size() % 2 != 0) digits += '0';
    return digits;
}

}  // namespace

// source /ASCIIHexDecode filter, of a string source; any other filter is not
// held (1021, as for an unknown filter name).
PsStatus OpFilter() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& name = Operand(0);
    const PsObject& source = Operand(1);
    if (name.type != PS_NAME || source.type != PS_STRING) return PS_ERR_TYPE;
    if (name.text() != "ASCIIHexDecode") return PS_ERR_UNDEFINED;
    std::string digits = HexDigitsOf(source.text());
    const uint16_t bytes = static_cast<uint16_t>(std::min<size_t>(digits.size() / 2, 0xFFFF));
    ReplaceOperands(2, PsObject::Text(PS_HEX_DATA, bytes, MakeBlock(std::move(digits))));
    return 0;
}

// filter string readstring: as many bytes as the string holds, or as are
// left; the string's first bytes become them, and true when the string was
// filled. Every holder of the filter sees the bytes taken.
PsStatus OpReadstring() {
    if (PsStatus status = RequireOperands(2)) return status;
    PsObject filter = Operand(1);
    const PsObject& target = Operand(0);
    if (filter.type != PS_HEX_DATA || target.type != PS_STRING) return PS_ERR_TYPE;
    if (!filter.block) return STATUS_NO_MEMORY;
    const std::string_view digits = filter.text();
    const size_t count = std::min<size_t>(target.attribute, digits.size() / 2);
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) text.push_back(static_cast<char>(ParseHex(digits.substr(2 * i, 2))));
    const bool filled = count == target.attribute;
    filter.block->Assign(std::string(digits.substr(2 * count)));
    ReplaceOperands(2, PsObject::Text(PS_STRING, static_cast<uint16_t>(count), MakeBlock(std::move(text))));
    return PushChecked(PsObject::Boolean(filled));
}

}  // namespace kvr::ps
