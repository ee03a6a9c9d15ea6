// Number forms of the export model: 32.16 coordinates, 16.16 sizes, and the
// rounding and division helpers every reader and writer of the model uses.
// All functions are pure.
#pragma once

#include <cstdint>

namespace kvr {

// A 32.16 fixed-point coordinate. Made from plain integers with a zero fraction.
struct FixedCoord {
    int32_t integer = 0;
    uint16_t fraction = 0;
    bool operator==(const FixedCoord&) const = default;
};

// A 16.16 value (attribute widths and heights, rotation angles); the reader
// leaves the fraction 0.
struct Fixed16 {
    int16_t integer = 0;
    uint16_t fraction = 0;
    bool operator==(const Fixed16&) const = default;
};

// How a node's kind data stores each coordinate (bits 0-3 of the node flags).
enum class CoordFormat : uint16_t {
    WORD = 0,         // int16
    LONG = 1,         // int32
    FIXED16 = 2,      // Fixed16
    FIXED_COORD = 3,  // FixedCoord
};

// A nonzero fraction moves the integer one unit away from zero: minus one for
// a negative value, plus one for zero or a positive value.
int16_t RoundFixed16(int16_t integer, uint16_t fraction);
int32_t RoundShortIfFraction(int16_t value, int16_t fraction);
int32_t RoundFixed32(int32_t integer, uint16_t fraction);

// Divisions; a divisor of 0 counts as 1, quotients truncate toward zero.
int16_t DivideShortSafe(int32_t a, int16_t b);
// a / b kept to 16 bits, moved one away from zero when there is a remainder
// or flag is nonzero.
int16_t DivideRoundAway(int32_t a, int16_t flag, int16_t b);
uint32_t DivideUnsignedSafe(int16_t a, uint16_t ignored, int16_t b);
struct ShortPair {
    int16_t first = 0;
    int16_t second = 0;
};
ShortPair DividePairSafe(int32_t a, int16_t b, int16_t d);

inline uint32_t ZeroExtendWord(uint16_t w) { return w; }
// A 16-bit size stored as Fixed16 with a zero fraction.
inline Fixed16 Fixed16FromWord(uint16_t w) { return Fixed16{static_cast<int16_t>(w), 0}; }
inline FixedCoord CoordFromShort(int16_t v) { return FixedCoord{v, 0}; }
inline FixedCoord CoordFromLong(int32_t v) { return FixedCoord{v, 0}; }
inline FixedCoord CoordFromShortAndFraction(int16_t v, uint16_t fraction) { return FixedCoord{v, fraction}; }
// The fraction contributes nothing.
inline float CoordToFloat(int32_t integer, uint16_t /*fraction*/) { return static_cast<float>(integer); }
inline float Fixed16ToFloat(int16_t integer, uint16_t /*fraction*/) { return static_cast<float>(integer); }

// A coordinate of the given format as the 16-bit integer drawing code uses.
inline int16_t CoordToShort(FixedCoord c) { return DivideRoundAway(c.integer, static_cast<int16_t>(c.fraction), 1); }
inline int16_t CoordToShort(Fixed16 c) { return RoundFixed16(c.integer, c.fraction); }
inline int16_t CoordToShort(int32_t c) { return static_cast<int16_t>(c); }

}  // namespace kvr
