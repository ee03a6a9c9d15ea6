// Number conversions shared by the import model's geometry and its writer.
//
// Geometry keeps single-precision values, forms products and sums in double
// precision and truncates toward zero when it stores an integer. The
// conversions here never meet undefined behaviour: a value beyond the target
// range saturates, a NaN becomes 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kvr {

// Truncation toward zero to a 32-bit integer, saturating.
inline int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A 32-bit value clamped into the signed 16-bit range.
inline int16_t ClampToInt16(int64_t value) {
    if (value > 32767) return 32767;
    if (value < -32768) return -32768;
    return static_cast<int16_t>(value);
}

// A coordinate as the metafile records carry it: truncated toward zero and
// clamped to -32768..32767 (not its low 16 bits: 70000 is written 32767).
inline int16_t MetaCoord(double value) { return ClampToInt16(TruncToInt32(value)); }

}  // namespace kvr
