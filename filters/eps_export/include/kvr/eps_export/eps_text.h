// Text in the EPS export: labels and text-run objects written in the
// thirteen standard PostScript fonts. A string is shown at the origin of a
// text matrix: "[a b c d X Y] e", "(...) t", "T".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::eps_export {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

FilterStatus WriteEpsLabel(ShapeObject& object, const WalkVariant& walk);
FilterStatus WriteEpsText(ShapeObject& object, const WalkVariant& walk);

// The canonical name of a face: the first alias that agrees with it over
// the shorter of the two lengths, regardless of case ("Times New Roman"
// gives "tms rmn"); "system" when none does.
std::string_view LookupFontAlias(std::string_view face);
// The PostScript font of a face (none: "system") and the weight and slant
// of style & 3, e.g. "Helvetica-BoldOblique".
std::string_view PsFontName(const std::optional<std::string>& face, uint8_t style);
// "/NAME SIZE z".
FilterStatus SelectPsFont(const std::optional<std::string>& face, uint8_t style, int16_t size);
// The text matrix at the mapped point: "[1 0 0 1 X Y] e" unrotated, else
// the cosine and sine of the angle (tenths of a degree).
FilterStatus WritePsTextMatrix(int16_t angle, Point16 point);
// The string in parentheses: "\", "(" and ")" escaped, bytes outside 0x20
// to 0x7E as "\ddd"; a long string continues over lines with a backslash
// before each line end. Then "t" and "T".
FilterStatus WritePsString(std::string_view text);
// The string's PostScript literal alone, parentheses included.
std::string PsStringLiteral(std::string_view text);

}  // namespace kvr::eps_export
