// The DXF group syntax and number formats.
#include "kvr/dxf_export/dxf_groups.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kvr/export_geometry/import_curves.h"
#include "kvr/frame/filter_files.h"

namespace kvr {

std::string FormatDxfReal(float value, int16_t digits) {
    digits = std::min<int16_t>(digits, 10);
    const float magnitude = std::fabs(value);
    const int32_t integer = TruncToInt32(magnitude);
    std::string text = value < 0.0f ? "-" : "";
    text += std::to_string(integer);
    text += '.';
    float remainder = static_cast<float>(static_cast<double>(magnitude) - integer);
    for (int16_t i = 0; i < digits; ++i) {
        remainder = static_cast<float>(static_cast<double>(remainder) * 10.0);
        if (remainder < 1.0f) text += '0';
    }
    // Ten places make a remainder of up to 10^10: past 32 bits.
    text += std::to_string(std::isfinite(remainder) && remainder < 1e18f ? static_cast<int64_t>(remainder) : 0);
    return text;
}

namespace {

// The decimal digits of value, spaces in front up to width characters.
void AppendRightAligned(std::string& text, int32_t value, size_t width) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const size_t count = static_cast<size_t>(end - digits);
    if (count < width) text.append(width - count, ' ');
    text.append(digits, count);
}

}  // namespace

std::string FormatDxfInteger(int32_t value) {
    std::string text;
    AppendRightAligned(text, value, 6);
    return text;
}

std::string EncodeDxfText(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            encoded += '^';
            encoded += static_cast<char>(byte + 0x40);
        } else if (c == '^') {
            encoded += "^ ";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

DxfText& DxfText::Code(int code) {
    AppendRightAligned(text_, code, 3);
    text_ += "\r\n";
    return *this;
}

DxfText& DxfText::Value(std::string_view value) {
    text_ += value;
    text_ += "\r\n";
    return *this;
}

FilterStatus DxfOutput::Write(std::string_view piece) {
    if (piece.empty()) return STATUS_OK;
    const uint32_t written = WriteHuge(piece.data(), 1, static_cast<uint32_t>(piece.size()), stream_);
    return written == piece.size() ? STATUS_OK : STATUS_WRITE;
}

FilterStatus DxfOutput::Group(int code, std::string_view value) {
    DxfText group;
    group.Group(code, value);
    return Write(group);
}

}  // namespace kvr
