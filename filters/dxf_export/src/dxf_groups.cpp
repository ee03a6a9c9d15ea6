// The DXF group syntax and number formats.
#include "kvr/dxf_export/dxf_groups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "kvr/export_geometry/import_curves.h"
#include "kvr/frame/filter_files.h"

namespace kvr {

namespace {

// The decimal digits of value at out, spaces in front up to width
// characters: the end of what was written (at most 11 + width characters).
template <typename Integer>
char* WriteRightAligned(char* out, Integer value, size_t width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const size_t count = static_cast<size_t>(end - digits);
    if (count < width) {
        std::memset(out, ' ', width - count);
        out += width - count;
    }
    std::memcpy(out, digits, count);
    return out + count;
}

char* WriteLineEnd(char* out) {
    out[0] = '\r';
    out[1] = '\n';
    return out + 2;
}

// A group's code line: the code right-aligned three wide, then CR LF.
constexpr size_t kCodeLineMax = 11 + 2;
char* WriteCodeLine(char* out, int code) {
    if (code >= 0 && code < 100) {  // nearly every code: no conversion
        out[0] = ' ';
        out[1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10);
        out[2] = static_cast<char>('0' + code % 10);
        return WriteLineEnd(out + 3);
    }
    return WriteLineEnd(WriteRightAligned(out, code, 3));
}

}  // namespace

char* WriteDxfReal(char* out, float value, int16_t digits) {
    digits = std::min<int16_t>(digits, 10);
    const float magnitude = std::fabs(value);
    const int32_t integer = TruncToInt32(magnitude);
    if (value < 0.0f) *out++ = '-';
    out = std::to_chars(out, out + 10, integer).ptr;
    *out++ = '.';
    // The fraction is moved up one place at a time and rounded to single
    // precision at each place: each place that is still below one is a "0",
    // then the truncated remainder follows. A float times ten is exact in
    // double, so one float multiplication rounds it the same way.
    float remainder = static_cast<float>(static_cast<double>(magnitude) - integer);
    for (int16_t i = 0; i < digits; ++i) {
        remainder *= 10.0f;
        if (remainder < 1.0f) *out++ = '0';
    }
    // Ten places make a remainder of up to 10^10: past 32 bits.
    const int64_t places = std::isfinite(remainder) && remainder < 1e18f ? static_cast<int64_t>(remainder) : 0;
    return std::to_chars(out, out + 19, places).ptr;
}

void AppendDxfReal(std::string& text, float value, int16_t digits) {
    char digitsText[kDxfRealMaxLength];
    const char* end = WriteDxfReal(digitsText, value, digits);
    text.append(digitsText, static_cast<size_t>(end - digitsText));
}

std::string FormatDxfReal(float value, int16_t digits) {
    std::string text;
    AppendDxfReal(text, value, digits);
    return text;
}

std::string FormatDxfInteger(int32_t value) {
    char digits[11 + 6];
    const char* end = WriteRightAligned(digits, value, 6);
    return std::string(digits, static_cast<size_t>(end - digits));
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

char* DxfText::Room(size_t count) {
    if (text_.size() - size_ < count) text_.resize(std::max(2 * text_.size(), size_ + count));
    return text_.data() + size_;
}

DxfText& DxfText::Code(int code) {
    End(WriteCodeLine(Room(kCodeLineMax), code));
    return *this;
}

DxfText& DxfText::Value(std::string_view value) {
    char* out = Room(value.size() + 2);
    std::memcpy(out, value.data(), value.size());
    End(WriteLineEnd(out + value.size()));
    return *this;
}

DxfText& DxfText::Append(std::string_view groups) {
    char* out = Room(groups.size());
    std::memcpy(out, groups.data(), groups.size());
    End(out + groups.size());
    return *this;
}

DxfText& DxfText::Integer(int code, int32_t value) {
    End(WriteLineEnd(WriteRightAligned(WriteCodeLine(Room(kCodeLineMax + 11 + 6 + 2), code), value, 6)));
    return *this;
}

DxfText& DxfText::Real(int code, float value, int16_t digits) {
    End(WriteLineEnd(WriteDxfReal(WriteCodeLine(Room(kCodeLineMax + kDxfRealMaxLength + 2), code), value, digits)));
    return *this;
}

FilterStatus DxfOutput::Write(std::string_view piece) {
    if (status_ != STATUS_OK) return status_;
    pending_.append(piece);
    return pending_.size() >= kDxfOutputBufferSize ? Flush() : STATUS_OK;
}

FilterStatus DxfOutput::Flush() {
    if (status_ != STATUS_OK || pending_.empty()) return status_;
    const uint32_t written = WriteHuge(pending_.data(), 1, static_cast<uint32_t>(pending_.size()), stream_);
    if (written != pending_.size()) status_ = STATUS_WRITE;
    pending_.clear();
    return status_;
}

FilterStatus DxfOutput::Group(int code, std::string_view value) {
    DxfText group;
    group.Group(code, value);
    return Write(group);
}

}  // namespace kvr
