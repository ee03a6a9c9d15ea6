// Arithmetic on integers and reals. Two integers give an integer while the
// exact result fits 32 bits; otherwise the operands are taken as floats, the
// operation done in double precision and the result stored as a float.
// idiv, mod, round and truncate hold their results to 16 bits. A division
// by zero and a function outside its domain give 1007; no operation traps.
#include <cmath>
#include <cstdint>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

// The interpreter's pi, in all its angle arithmetic.
constexpr double kPi = 3.141596;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kRadiansPerDegree = kPi / 180.0;

// A value's low 16 bits, sign-extended: how idiv, mod, round and truncate
// hold their results. A value beyond 32 bits saturates first.
int32_t Low16Of(double value) { return static_cast<int16_t>(static_cast<uint16_t>(TruncToInt32(value))); }

PsObject IntegerOrReal(int64_t exact, double real) {
    if (exact >= INT32_MIN && exact <= INT32_MAX) return PsObject::Integer(static_cast<int32_t>(exact));
    return PsObject::Real(ToFloat(real));
}

enum class Operation { Add, Subtract, Multiply };

// add, sub and mul. sub and mul take their top operand away when they
// report a type error.
PsStatus Combine(Operation operation) {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& a = Operand(1);
    const PsObject& b = Operand(0);
    if (!a.IsNumber() || !b.IsNumber()) {
        if (operation != Operation::Add) Drop();
        return PS_ERR_TYPE;
    }
    const double x = a.AsFloat(), y = b.AsFloat();
    const int64_t i = a.value, j = b.value;
    const bool integers = a.type == PS_INTEGER && b.type == PS_INTEGER;
    PsObject result;
    switch (operation) {
        case Operation::Add: result = integers ? IntegerOrReal(i + j, x + y) : PsObject::Real(ToFloat(x + y)); break;
        case Operation::Subtract:
            result = integers ? IntegerOrReal(i - j, x - y) : PsObject::Real(ToFloat(x - y));
            break;
        case Operation::Multiply:
            result = integers ? IntegerOrReal(i * j, x * y) : PsObject::Real(ToFloat(x * y));
            break;
    }
    ReplaceOperands(2, std::move(result));
    return 0;
}

// mul's first operand may be a one-element array, procedure or string
// whose text is a number: NULL... counts 0, an integer token its value.
void TakeSingleElementAsInteger(PsObject& operand) {
    const bool composite = operand.type == PS_ARRAY || operand.type == PS_PROCEDURE || operand.type == PS_STRING;
    if (!composite || operand.attribute != 1 || !operand.block) return;
    const std::string_view text = operand.text();
    if (text.starts_with("NULL")) {
        operand = PsObject::Integer(0);
        return;
    }
    const NumberToken number = ClassifyNumber(text);
    if (number.kind == NumberToken::Integer) operand = PsObject::Integer(number.integer);
}

// Operators of one number: abs, neg, sqrt and the like check these first.
PsStatus RequireNumber(bool booleanToo) {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject& top = Operand();
    if (top.IsNumber() || (booleanToo && top.type == PS_BOOLEAN)) return 0;
    return PS_ERR_TYPE;
}

using RealFunction = double (*)(double);

// A real operator of one number, taken in double precision.
PsStatus ApplyReal(RealFunction function, bool (*inDomain)(double)) {
    if (PsStatus status = RequireNumber(false)) return status;
    const double x = Operand().AsFloat();
    if (inDomain && !inDomain(x)) return PS_ERR_UNDEFINED_RESULT;
    Operand() = PsObject::Real(ToFloat(function(x)));
    return 0;
}

bool Positive(double x) { return x > 0.0; }

// round, ceiling, floor and truncate leave integers and booleans alone.
PsStatus Round(PsObject (*rounded)(double)) {
    if (PsStatus status = RequireNumber(true)) return status;
    if (Operand().type == PS_REAL) Operand() = rounded(Operand().real());
    return 0;
}

}  // namespace

PsStatus OpAdd() { return Combine(Operation::Add); }
PsStatus OpSub() { return Combine(Operation::Subtract); }

PsStatus OpMul() {
    if (PsStatus status = RequireOperands(2)) return status;
    TakeSingleElementAsInteger(Operand(1));
    return Combine(Operation::Multiply);
}

namespace {

// The divisor of div and idiv, both operands numbers: the top operand goes
// on a type error; a zero divisor gives 1007.
PsStatus TakeDivisor(double& divisor) {
    if (PsStatus status = RequireOperands(2)) return status;
    if (!Operand(0).IsNumber() || !Operand(1).IsNumber()) {
        Drop();
        return PS_ERR_TYPE;
    }
    divisor = Operand(0).AsFloat();
    return divisor == 0.0 ? PS_ERR_UNDEFINED_RESULT : 0;
}

}  // namespace

PsStatus OpDiv() {
    double divisor = 0.0;
    if (PsStatus status = TakeDivisor(divisor)) return status;
    ReplaceOperands(2, PsObject::Real(ToFloat(Operand(1).AsFloat() / divisor)));
    return 0;
}

PsStatus OpIdiv() {
    double divisor = 0.0;
    if (PsStatus status = TakeDivisor(divisor)) return status;
    const float quotient = ToFloat(Operand(1).AsFloat() / divisor);
    ReplaceOperands(2, PsObject::Integer(Low16Of(quotient)));
    return 0;
}

PsStatus OpMod() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(0).type != PS_INTEGER || Operand(1).type != PS_INTEGER) return PS_ERR_TYPE;
    const int16_t dividend = Operand(1).Low16(), divisor = Operand(0).Low16();
    if (divisor == 0 || (dividend == INT16_MIN && divisor == -1)) return PS_ERR_UNDEFINED_RESULT;
    ReplaceOperands(2, PsObject::Integer(dividend % divisor));
    return 0;
}

PsStatus OpAbs() {
    if (PsStatus status = RequireNumber(false)) return status;
    PsObject& top = Operand();
    if (top.type == PS_REAL)
        top.value = std::bit_cast<int32_t>(std::fabs(top.real()));
    else if (top.value < 0 && top.value != INT32_MIN)
        top.value = -top.value;
    return 0;
}

PsStatus OpNeg() {
    if (PsStatus status = RequireNumber(false)) return status;
    PsObject& top = Operand();
    if (top.type == PS_REAL)
        top.value = std::bit_cast<int32_t>(-top.real());
    else if (top.value == INT32_MIN)
        top = PsObject::Real(2147483648.0f);
    else
        top.value = -top.value;
    return 0;
}

PsStatus OpRound() {
    return Round(
        [](double x) { return PsObject::Integer(Low16Of(x > 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5))); });
}

PsStatus OpCeiling() {
    return Round([](double x) { return PsObject::Real(static_cast<float>(std::ceil(x))); });
}

PsStatus OpFloor() {
    return Round([](double x) { return PsObject::Real(static_cast<float>(std::floor(x))); });
}

PsStatus OpTruncate() {
    return Round([](double x) { return PsObject::Real(static_cast<float>(Low16Of(x))); });
}

PsStatus OpSqrt() {
    if (PsStatus status = RequireNumber(true)) return status;
    const double x = Operand().type == PS_BOOLEAN ? Operand().value : Operand().AsFloat();
    if (x < 0.0) return PS_ERR_RANGE;
    Operand() = PsObject::Real(ToFloat(std::sqrt(x)));
    return 0;
}

PsStatus OpLn() {
    return ApplyReal([](double x) { return std::log(x); }, Positive);
}

PsStatus OpLog() {
    return ApplyReal([](double x) { return std::log10(x); }, Positive);
}

PsStatus OpSin() {
    return ApplyReal([](double x) { return std::sin(static_cast<double>(ToFloat(x * kRadiansPerDegree))); }, nullptr);
}

PsStatus OpCos() {
    return ApplyReal([](double x) { return std::cos(static_cast<double>(ToFloat(x * kRadiansPerDegree))); }, nullptr);
}

PsStatus OpExp() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (!Operand(0).IsNumber() || !Operand(1).IsNumber()) return PS_ERR_TYPE;
    const double base = Operand(1).AsFloat(), exponent = Operand(0).AsFloat();
    if ((base < 0.0 && exponent != std::trunc(exponent)) || (base == 0.0 && exponent < 0.0))
        return PS_ERR_UNDEFINED_RESULT;
    ReplaceOperands(2, PsObject::Real(ToFloat(std::pow(base, exponent))));
    return 0;
}

// The angle of num/den in degrees, 0 up to 360: 0 0 atan gives 270 and a
// zero num over a positive den 360, as the interpreter always has.
PsStatus OpAtan() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (!Operand(0).IsNumber() || !Operand(1).IsNumber()) return PS_ERR_TYPE;
    const float num = Operand(1).AsFloat(), den = Operand(0).AsFloat();
    float angle;
    if (den == 0.0f) {
        angle = num > 0.0f ? 90.0f : 270.0f;
    } else {
        const float r =
            ToFloat(std::atan(static_cast<double>(ToFloat(static_cast<double>(num) / den))) * kDegreesPerRadian);
        if (r > 0.0f)
            angle = num < 0.0f ? ToFloat(r + 180.0) : r;
        else
            angle = den < 0.0f ? ToFloat(r + 180.0) : ToFloat(r + 360.0);
    }
    ReplaceOperands(2, PsObject::Real(angle));
    return 0;
}

}  // namespace kvr::ps
