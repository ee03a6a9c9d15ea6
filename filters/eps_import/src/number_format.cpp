#include "kvr/eps_import/number_format.h"

#include <cmath>

namespace kvr::ps {

std::string FormatInteger(int32_t value) { return std::to_string(value); }

std::string FormatReal(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const double v = value;
    const double whole = std::trunc(v);
    std::string text;
    if (whole == 0.0)
        text = v < 0 ? "-0" : "0";
    else if (std::fabs(whole) < 9.0e15)
        text = std::to_string(static_cast<int64_t>(whole));
    else {
        const std::string digits = std::to_string(whole);
        text = digits.substr(0, digits.find('.'));
    }
    text += '.';
    // The first two decimals that are zero are written one by one, then
    // the three decimals as one number.
    double f = std::fabs((v - whole) * 10.0);
    if (f < 1.0) text += '0';
    f *= 10.0;
    if (f < 1.0) text += '0';
    f *= 10.0;
    text += std::to_string(static_cast<int32_t>(std::trunc(f + 0.00001)));
    return text;
}

}  // namespace kvr::ps
