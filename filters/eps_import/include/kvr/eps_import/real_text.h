// Reals as the interpreter writes them into the texts of arrays and
// matrices: the integer part, a point and exactly three decimals,
// truncated (2.75 gives 2.750, -0.5 gives -0.500, 1.0625 gives 1.062).
#pragma once

#include <string>

namespace kvr::ps {

// The integer part is written in full, however large: a matrix element
// or dash length read back from the text keeps its value.
void AppendReal(std::string& text, float value);
std::string RealText(float value);

}  // namespace kvr::ps
