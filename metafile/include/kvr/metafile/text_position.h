// Where the string of a text record stands, shared by the metafile readers.
// A string stands at its record's reference point (an ExtTextOut's clipping
// or opaquing rectangle is only that, never the position), unless the text
// alignment asks for the current position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "kvr/metafile/record_fields.h"

namespace kvr {

// SetTextAlign's flag: strings are drawn at the current position and move it.
constexpr uint16_t TEXT_ALIGN_UPDATE_CP = 0x0001;

// The width a string takes: the sum of its character widths when the record
// carries them, else count characters of the font's average width.
int32_t EstimatedTextWidth(std::span<const int16_t> widths, size_t count, int16_t averageWidth);

// The point a string of the given width stands at. With TEXT_ALIGN_UPDATE_CP
// in alignFlags the record's own point is not used: the string stands at the
// current position (from MoveTo and the strings before it), which then moves
// on by the width, in the word arithmetic of the records.
Point16 PlaceText(uint16_t alignFlags, Point16 recordPoint, Point16& currentPosition, int32_t width);

// ExtTextOut's character widths place each character: the writers draw a
// string at their own font's spacing, so a string whose record gives widths
// is drawn as pieces, each where the widths put it. A piece is one
// character; spaces, which draw nothing, make none.
struct TextPiece {
    size_t first = 0;      // the character's index in the string
    int32_t advance = 0;   // the widths before it: its distance along the baseline
};
std::vector<TextPiece> CharacterPieces(std::string_view text, std::span<const int16_t> widths);

// Where a piece stands: the string's start moved along its baseline, which
// the font's escapement (tenths of a degree, counter-clockwise as seen)
// turns. yDown: the window's y axis grows downward, as the device's does.
Point16 AlongBaseline(Point16 start, int32_t distance, int16_t escapement, bool yDown);

// The start of a string of the given width whose reference point stands at
// `at` under the horizontal alignment: 0 left, 1 centred, 2 right.
Point16 StringStart(Point16 at, int32_t width, int horizontalAlignment, int16_t escapement, bool yDown);

}  // namespace kvr
