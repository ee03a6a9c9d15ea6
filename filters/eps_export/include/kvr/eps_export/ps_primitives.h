// The PostScript primitives of the EPS export: the line formatter, the
// number formatter, the page mapping and the path, width, dash and colour
// operators that use the prolog's procedure names.
//
// Each returns gEps.status: 0, or STATUS_WRITE once a write came back short,
// after which nothing more is written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "kvr/metafile/record_fields.h"
#include "kvrfilter.h"

namespace kvr::eps_export {

// One argument of EpsPrintf: a text for "%s" or a signed 16-bit number for
// "%d".
using PsArg = std::variant<std::string_view, int16_t>;

// Formats the filter's own format with the arguments and writes the result
// with one write. "%%" gives "%", "%s" the next text, "%d" the next number
// in decimal, and a percent sign before any other character gives that
// character alone ("%/" gives "/"). A missing argument writes nothing for
// its conversion. Names and texts are always arguments, never formats.
FilterStatus EpsPrintf(std::string_view format, std::initializer_list<PsArg> args = {});
// Writes bytes as they stand, with one write.
FilterStatus WritePsBytes(std::string_view bytes);

// A number with at most two decimals, truncated: the integer part (with
// "-0" for values between -1 and 0), a point, then the hundredths, two
// digits when below 10 and a single 0 when none ("30.0", "2.06", "-0.50").
std::string FormatPsNumber(float value);

// The page mapping of a transformed model coordinate:
// (value - min) / scaleDivisor + offset, the difference in 32 bits.
float PageX(int16_t x);
float PageY(int16_t y);

FilterStatus WritePsMoveTo(Point16 point);
FilterStatus WritePsLineTo(Point16 point);
// The three points, each mapped value truncated to a whole number.
FilterStatus WritePsCurveTo(Point16 first, Point16 second, Point16 third);
// arcto through two tangent points with radius / scaleDivisor.
FilterStatus WritePsArcTo(Point16 first, Point16 second, int32_t radius);
// width / scaleDivisor + 0.5, truncated: "W sw".
FilterStatus WritePsLineWidth(int16_t width);
// The dash pattern of a pen style (0 to 4), written only when it differs
// from the last one; styles 5 and above write nothing and are remembered.
FilterStatus WritePsDash(uint8_t style);
// "V g" for a grey, else "R G B gc"; every time, nothing is cached.
FilterStatus WritePsFillColor(uint32_t colorRef);
FilterStatus WritePsStrokeColor(uint32_t colorRef);

}  // namespace kvr::eps_export
