// and, or, xor, not and bitshift. and, or, xor and bitshift work on the low
// 16 bits of integers and sign-extend the result; not inverts all 32.
#include <algorithm>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"

namespace kvr::ps {

namespace {

enum class Logic { And, Or, Xor };

PsStatus Combine(Logic logic) {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& a = Operand(1);
    const PsObject& b = Operand(0);
    const bool integers = a.type == PS_INTEGER && b.type == PS_INTEGER;
    if (!integers && !(a.type == PS_BOOLEAN && b.type == PS_BOOLEAN)) return PS_ERR_TYPE;
    const uint16_t x = static_cast<uint16_t>(a.value), y = static_cast<uint16_t>(b.value);
    const uint16_t bits = logic == Logic::And ? (x & y) : logic == Logic::Or ? (x | y) : (x ^ y);
    ReplaceOperands(2, integers ? PsObject::Integer(static_cast<int16_t>(bits)) : PsObject::Boolean(bits != 0));
    return 0;
}

}  // namespace

PsStatus OpAnd() { return Combine(Logic::And); }
PsStatus OpOr() { return Combine(Logic::Or); }
PsStatus OpXor() { return Combine(Logic::Xor); }

PsStatus OpNot() {
    if (PsStatus status = RequireOperands(1)) return status;
    PsObject& top = Operand();
    if (top.type == PS_INTEGER)
        top.value = ~top.value;
    else if (top.type == PS_BOOLEAN)
        top.value = top.value == 1 ? 0 : 1;
    else
        return PS_ERR_TYPE;
    return 0;
}

// A negative shift moves right, copying the sign bit in; shifts of 16 and
// more leave 0, or the sign, in all 16 bits.
PsStatus OpBitshift() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(0).type != PS_INTEGER || Operand(1).type != PS_INTEGER) return PS_ERR_TYPE;
    const int shift = Operand(0).Low16();
    const int16_t v = Operand(1).Low16();
    int16_t result;
    if (shift < 0)
        result = static_cast<int16_t>(v >> std::min(-shift, 15));
    else
        result = shift >= 16 ? 0 : static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(v) << shift));
    ReplaceOperands(2, PsObject::Integer(result));
    return 0;
}

}  // namespace kvr::ps
