/*
 * Rounds and divides fixed-point values without trapping: a zero divisor counts as 1, and any
 * nonzero fraction moves the result one whole step away from zero.
 */
#include "kvr/exportmodel/fixed_point.h"

namespace kvr {

namespace {

int32_t AwayFromZero(int32_t value) { return value < 0 ? value - 1 : value + 1; }

int32_t NonzeroDivisor(int16_t b) { return b == 0 ? 1 : b; }

// Signed division in 64 bits, so that INT32_MIN / -1 stays defined; callers
// keep the bits they need.
int64_t Quotient(int64_t a, int64_t b) { return a / b; }

}  // namespace

int16_t RoundFixed16(int16_t integer, uint16_t fraction) {
    return static_cast<int16_t>(fraction ? AwayFromZero(integer) : integer);
}

// The size of the fraction does not matter: 5 with fraction 1 gives 6, and -5 gives -6.
int32_t RoundShortIfFraction(int16_t value, int16_t fraction) { return fraction ? AwayFromZero(value) : value; }

int32_t RoundFixed32(int32_t integer, uint16_t fraction) {
    if (!fraction) return integer;
    // Widened first, because adding 1 to INT32_MAX in 32 bits is undefined.
    return static_cast<int32_t>(integer < 0 ? static_cast<int64_t>(integer) - 1 : static_cast<int64_t>(integer) + 1);
}

// Only the low 16 bits of a are divided: 65546 counts as 10.
int16_t DivideShortSafe(int32_t a, int16_t b) {
    auto low = static_cast<int16_t>(a);
    return static_cast<int16_t>(Quotient(low, NonzeroDivisor(b)));
}

// 7 by 2 gives 3 with a remainder, so 4; a nonzero flag forces the step even when the division is
// exact.
int16_t DivideRoundAway(int32_t a, int16_t flag, int16_t b) {
    int32_t divisor = NonzeroDivisor(b);
    auto q = static_cast<int16_t>(Quotient(a, divisor));
    bool remainder = static_cast<int64_t>(a) % divisor != 0;
    if (remainder || flag) q = static_cast<int16_t>(AwayFromZero(q));
    return q;
}

uint32_t DivideUnsignedSafe(int16_t a, uint16_t /*ignored*/, int16_t b) {
    return static_cast<uint16_t>(static_cast<int16_t>(Quotient(a, NonzeroDivisor(b))));
}

ShortPair DividePairSafe(int32_t a, int16_t b, int16_t d) {
    int32_t divisor = NonzeroDivisor(d);
    return ShortPair{static_cast<int16_t>(Quotient(a, divisor)), static_cast<int16_t>(Quotient(b, divisor))};
}

}  // namespace kvr
