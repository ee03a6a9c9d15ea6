#include "kvr/eps_import/tokens.h"

#include <charconv>
#include <limits>
#include <optional>

#include "kvr/eps_import/ps_objects.h"
#include "kvr/eps_import/string_literal.h"

namespace kvr::ps {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return -1;
}

NumberToken RadixInteger(std::string_view token, size_t hash) {
    const std::string_view prefix = token.substr(0, hash);
    uint32_t radix = 0;
    if (prefix.starts_with("16"))
        radix = 16;
    else if (prefix.starts_with("8"))
        radix = 8;
    else
        return {};
    for (char c : prefix)
        if (!IsDigit(c) && c != '+' && c != '-') return {};
    uint32_t value = 0;
    for (char c : token.substr(hash + 1)) {
        const int digit = DigitValue(c);
        if (digit < 0) return {};
        value = value * radix + static_cast<uint32_t>(digit);
    }
    return {NumberToken::Integer, static_cast<int32_t>(value), 0.0f};
}

// Signs and digits: one optional sign, then the digits up to the first
// other character, as the C library reads an integer.
NumberToken DecimalInteger(std::string_view token) {
    size_t at = 0;
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) negative = token[at++] == '-';
    int64_t value = 0;
    bool tooLong = false;
    for (; at < token.size() && IsDigit(token[at]); ++at) {
        if (value > std::numeric_limits<int64_t>::max() / 20)
            tooLong = true;
        else
            value = value * 10 + (token[at] - '0');
    }
    if (tooLong) return {NumberToken::Real, 0, ParseReal(token.substr(0, at))};
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return {NumberToken::Real, 0, ToFloat(static_cast<double>(value))};
    return {NumberToken::Integer, static_cast<int32_t>(value), 0.0f};
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Text of the form [-]digits[.digits], as drawing programs write their
// numbers: its digits read as one integer (at most 19 of them, which stay
// within 64 bits) and how many of them follow the point, -1 without a
// point. None for any other text, and for text without a digit.
struct PlainDecimal {
    bool negative = false;
    uint64_t digits = 0;
    int digitCount = 0;
    int afterPoint = -1;
};

std::optional<PlainDecimal> ScanPlainDecimal(std::string_view text) {
    PlainDecimal decimal;
    decimal.negative = text.starts_with('-');
    for (size_t at = decimal.negative ? 1 : 0; at < text.size(); ++at) {
        const char c = text[at];
        if (IsDigit(c)) {
            if (++decimal.digitCount > 19) return std::nullopt;
            decimal.digits = decimal.digits * 10 + static_cast<uint64_t>(c - '0');
            if (decimal.afterPoint >= 0) ++decimal.afterPoint;
        } else if (c == '.' && decimal.afterPoint < 0) {
            decimal.afterPoint = 0;
        } else {
            return std::nullopt;
        }
    }
    if (decimal.digitCount == 0) return std::nullopt;
    return decimal;
}

// The double nearest to a plain decimal whose digits make an integer of at
// most 2^53: both that integer and the power of ten are exact doubles, so
// their quotient, rounded once by the division, is the double nearest to
// the text, as from_chars reads it. False for more digits.
bool ExactDecimal(const PlainDecimal& decimal, double& value) {
    if (decimal.digits > (uint64_t{1} << 53)) return false;
    value = static_cast<double>(decimal.digits) / kPowersOfTen[decimal.afterPoint > 0 ? decimal.afterPoint : 0];
    if (decimal.negative) value = -value;
    return true;
}

}  // namespace

NumberToken ParseIntegerText(std::string_view text) { return DecimalInteger(text); }

NumberToken ClassifyNumberText(std::string_view token) {
    if (token.empty()) return {};
    // Most numbers are plain decimals, read here in one pass: integers of
    // up to nine digits, which need no check for the 32-bit range, and
    // reals of an exact quotient.
    if (const std::optional<PlainDecimal> plain = ScanPlainDecimal(token)) {
        if (plain->afterPoint < 0 && plain->digitCount <= 9) {
            const auto value = static_cast<int32_t>(plain->digits);
            return {NumberToken::Integer, plain->negative ? -value : value, 0.0f};
        }
        double value = 0.0;
        if (plain->afterPoint >= 0 && ExactDecimal(*plain, value)) return {NumberToken::Real, 0, ToFloat(value)};
    }
    // Else one pass over the token: a radix integer has only digits and
    // signs before its '#', and any other character there makes the token
    // no number at all.
    bool integer = true;
    for (size_t at = 0; at < token.size(); ++at) {
        const char c = token[at];
        if (IsDigit(c) || c == '+' || c == '-') continue;
        if (c == '#') return integer ? RadixInteger(token, at) : NumberToken{};
        if (c != '.') return {};
        integer = false;
    }
    if (integer) return DecimalInteger(token);
    return {NumberToken::Real, 0, ParseReal(token)};
}

float ParseReal(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    if (const std::optional<PlainDecimal> plain = ScanPlainDecimal(text))
        if (ExactDecimal(*plain, value)) return ToFloat(value);
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Only magnitudes beyond the double range (or below it) get here.
        return text.starts_with('-') ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    if (result.ec != std::errc()) return 0.0f;
    return ToFloat(value);
}

uint32_t ParseHex(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit > 15) break;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

NestedItem CopyNestedItem(std::string_view source) {
    NestedItem item;
    int nesting = 1;
    uint16_t elements = 1;
    size_t at = 1;
    for (; at < source.size(); ++at) {
        char c = source[at];
        if (c == '(') {
            // A string inside is one element, copied as written: its
            // escaped parentheses do not nest.
            const size_t span = StringLiteralSpan(source.substr(at));
            item.text.append(source.substr(at, span));
            at += span - 1;
            continue;
        }
        if (c == '{' || c == '[')
            ++nesting;
        else if (c == '}' || c == ']' || c == ')') {
            if (--nesting == 0) {
                item.closing = c;
                ++at;
                break;
            }
        }
        if (c == '\r' || c == '\n') c = ' ';
        if (c == ' ' && nesting == 1 && elements < 0xFFFF) ++elements;
        item.text.push_back(c);
    }
    item.consumed = at;
    item.elements = item.text.empty() ? 0 : elements;
    return item;
}

std::vector<size_t> UnclosedBrackets(std::string_view text) {
    std::vector<size_t> open;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '(')
            at += StringLiteralSpan(text.substr(at)) - 1;
        else if (c == '{' || c == '[')
            open.push_back(at);
        else if ((c == '}' || c == ']') && !open.empty())
            open.pop_back();
    }
    return open;
}

}  // namespace kvr::ps
