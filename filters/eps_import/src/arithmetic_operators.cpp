// Arithmetic on integers and reals. Two integers give an integer while the
// exact result fits 32 bits; otherwise the operands are taken as floats, the
// operation done in double precision and the result stored as a float.
#include <cstdint>

#include "error_codes.h"
#include "operand_stack.h"
#include "operators.h"

namespace kvr::ps {

namespace {

float AsFloat(const PsObject& number) {
    return number.type == PS_REAL ? number.real() : static_cast<float>(number.value);
}

PsObject IntegerOrReal(int64_t exact, double real) {
    if (exact >= INT32_MIN && exact <= INT32_MAX) return PsObject::Integer(static_cast<int32_t>(exact));
    return PsObject::Real(ToFloat(real));
}

}  // namespace

PsStatus OpAdd() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& a = Operand(1);
    const PsObject& b = Operand(0);
    if (!a.IsNumber() || !b.IsNumber()) return PS_ERR_TYPE;
    const double real = static_cast<double>(AsFloat(a)) + AsFloat(b);
    PsObject sum = a.type == PS_INTEGER && b.type == PS_INTEGER
                       ? IntegerOrReal(static_cast<int64_t>(a.value) + b.value, real)
                       : PsObject::Real(ToFloat(real));
    ReplaceOperands(2, std::move(sum));
    return 0;
}

}  // namespace kvr::ps
