// Transformation matrices [a b c d tx ty]: the product, the inverse, and
// matrix operands, whose text blocks hold the six numbers.
#pragma once

#include <array>
#include <string>

#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

using Matrix = std::array<float, 6>;

// The text of the default matrix that matrix and defaultmatrix hand out.
constexpr std::string_view kDefaultMatrixText = "1.0 0.0 0.0 1.0 0.0 0.0";

// m × n: m's transformation applied first; single precision throughout.
Matrix MultiplyMatrices(const Matrix& m, const Matrix& n);
// The inverse; false for a singular matrix (1007 to the caller), which
// leaves inverse unchanged.
bool InvertMatrix(const Matrix& m, Matrix& inverse);

// A matrix object, or an array of six elements.
bool IsMatrixOperand(const PsObject& object);

// The six elements of a matrix or array text: numbers, "neg" negating the
// element before it, a name with an integer definition giving its value and
// any other name 1.0; missing elements are 0.
Matrix ParseMatrixText(std::string_view text);

// The six elements written with three decimals, separated by blanks.
std::string MatrixText(const Matrix& m);

}  // namespace kvr::ps
