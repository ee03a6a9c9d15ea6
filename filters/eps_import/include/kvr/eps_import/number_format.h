// Numbers as the interpreter writes them: cvs, and elements of arrays.
#pragma once

#include <cstdint>
#include <string>

namespace kvr::ps {

// The decimal text of the value, in full.
std::string FormatInteger(int32_t value);

// A real with exactly three decimals, truncated: 2.75 gives 2.750, -0.5
// gives -0.500, 3 gives 3.000, 1.0625 gives 1.062. The integer part is
// written in full; infinities and NaN as inf, -inf and nan.
std::string FormatReal(float value);

}  // namespace kvr::ps
