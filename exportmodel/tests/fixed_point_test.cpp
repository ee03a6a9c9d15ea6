/*
 * Pins down the helpers that round, divide and convert fixed-point values made of an integer part
 * and a fraction. The cases sit at the edges: negative numbers, bare fractions, zero divisors and
 * results too wide for 16 or 32 bits.
 */
#include "kvr/exportmodel/fixed_point.h"

#include <gtest/gtest.h>

namespace kvr {
namespace {

TEST(FixedPoint, RoundingMovesAFractionAwayFromZero) {
    EXPECT_EQ(RoundFixed16(0, 1), 1);
    // The integer part's sign gives the direction, with zero going up, and any fraction other than
    // zero moves the value by a whole step.
    EXPECT_EQ(RoundFixed16(-3, 0x8000), -4);
    EXPECT_EQ(RoundFixed16(5, 0), 5);
    EXPECT_EQ(RoundShortIfFraction(-1, 7), -2);
    EXPECT_EQ(RoundShortIfFraction(-1, 0), -1);
    EXPECT_EQ(RoundFixed32(100000, 1), 100001);
    EXPECT_EQ(RoundFixed32(-100000, 1), -100001);
    EXPECT_EQ(RoundFixed32(INT32_MIN, 1), INT32_MAX);  // the 32-bit wraparound, defined
}

TEST(FixedPoint, DivisionsTakeZeroAsOne) {
    struct Case {
        int32_t a;
        int16_t flag, b, expected;
    };
    // The flag stands for a fraction lost earlier: 6 / 2 is exactly 3, but with the flag set it
    // becomes 4. The last case keeps the low 16 bits of a wide quotient.
    const Case cases[] = {{7, 0, 2, 4}, {-7, 0, 2, -4}, {6, 0, 2, 3},           {6, 1, 2, 4},
                          {9, 0, 0, 9}, {-9, 0, 0, -9}, {0x12345, 0, 1, 0x2345}};
    for (const Case& c : cases) {
        EXPECT_EQ(DivideRoundAway(c.a, c.flag, c.b), c.expected) << c.a << " / " << c.b << " flag " << c.flag;
    }
    EXPECT_EQ(DivideRoundAway(12345, 0, 0), DivideRoundAway(12345, 0, 1));
    EXPECT_EQ(DivideShortSafe(0x12345, 0), 0x2345);
    EXPECT_EQ(DivideShortSafe(-10, 3), -3);
    EXPECT_EQ(DivideUnsignedSafe(-4, 0, 2), 0xFFFEu);
    EXPECT_EQ(DivideUnsignedSafe(-32768, 0, -1), 0x8000u);  // no trap on the overflowing quotient
    // The zero divisor counts as one, so 100000 is only cut to its low word, -31072, and 50 passes
    // through unchanged.
    ShortPair pair = DividePairSafe(100000, 50, 0);
    EXPECT_EQ(pair.first, static_cast<int16_t>(100000));
    EXPECT_EQ(pair.second, 50);
}

TEST(FixedPoint, ConversionsKeepOnlyTheIntegerPart) {
    EXPECT_EQ(CoordToFloat(-3, 0x8000), -3.0f);
    EXPECT_EQ(Fixed16ToFloat(12, 0xFFFF), 12.0f);
    EXPECT_EQ(CoordFromShort(-1), (FixedCoord{-1, 0}));
    EXPECT_EQ(CoordFromShortAndFraction(4, 9), (FixedCoord{4, 9}));
    EXPECT_EQ(Fixed16FromWord(0xFFE8), (Fixed16{-24, 0}));
    // A coordinate too wide for 16 bits keeps its low word when drawn.
    EXPECT_EQ(CoordToShort(FixedCoord{0x10005, 0}), 5);
    EXPECT_EQ(CoordToShort(FixedCoord{5, 1}), 6);
    EXPECT_EQ(CoordToShort(Fixed16{-2, 3}), -3);
}

}  // namespace
}  // namespace kvr
