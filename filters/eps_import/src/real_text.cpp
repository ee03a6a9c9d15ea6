/*
 * Writes a real as decimal text with a fraction in thousandths, cut rather than rounded;
 * infinities and NaN are written as zero.
 */
#include "kvr/eps_import/real_text.h"

#include <cmath>

#include <cstdint>
#include <cstdio>

namespace kvr::ps {

void AppendReal(std::string& text, float value) {
    if (!std::isfinite(value)) value = 0.0f;
    const double whole = std::trunc(static_cast<double>(value));
    if (whole == 0.0) {
        // The whole part of -0.5 is zero and would lose the sign.
        text += value < 0.0f ? "-0" : "0";
    } else {
        char digits[48];
        std::snprintf(digits, sizeof digits, "%.0f", whole);
        text += digits;
    }
    text += '.';
    // Leading zeros are added by hand: 1.05 gives f = 0.5, so "0", then 5, then 50, making
    // "1.050".
    double f = std::fabs((static_cast<double>(value) - whole) * 10.0);
    if (f < 1.0) text += '0';
    f *= 10.0;
    if (f < 1.0) text += '0';
    f *= 10.0;
    text += std::to_string(static_cast<int64_t>(std::trunc(f + 0.00001)));
}

std::string RealText(float value) {
    std::string text;
    AppendReal(text, value);
    return text;
}

}  // namespace kvr::ps
