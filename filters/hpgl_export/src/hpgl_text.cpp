// The plot file's text: integers and two-decimal numbers written by our own
// code (no locale), and the writes to the output.
#include <charconv>
#include <cmath>

#include "kvr/frame/filter_files.h"
#include "kvr/hpgl_export/hpgl_shapes.h"
#include "kvr/hpgl_export/hpgl_writer.h"

namespace kvr::hpgl_export {

HpglText& HpglText::Int(int32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
    return *this;
}

HpglText& HpglText::Number(double value) { return Add(FormatHpglNumber(value)); }

std::string FormatHpglNumber(double value) {
    std::string text;
    if (std::signbit(value) && value != 0.0) text = "-";
    double magnitude = std::fabs(value);
    // Values beyond what a plotter number holds keep their integer part's
    // digits as far as an int64 reaches.
    const double whole = std::trunc(std::min(magnitude, 9.0e18));
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(whole));
    text.append(digits, result.ptr);
    text += '.';
    double fraction = magnitude - whole;
    for (int decimal = 0; decimal < 2; ++decimal) {
        fraction *= 10.0;
        const int digit = std::clamp(static_cast<int>(std::trunc(fraction)), 0, 9);
        text += static_cast<char>('0' + digit);
        fraction -= digit;
    }
    return text;
}

FilterStatus Emit(std::string_view text) {
    if (text.empty()) return STATUS_OK;
    const auto size = static_cast<uint32_t>(text.size());
    return WriteHuge(text.data(), 1, size, gHpgl.output) == size ? STATUS_OK : STATUS_WRITE;
}

FilterStatus Emit(const HpglText& text) { return Emit(std::string_view(text.str())); }

}  // namespace kvr::hpgl_export
