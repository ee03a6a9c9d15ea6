// Where the string of a text record stands, shared by the metafile readers.
// A string stands at its record's reference point (an ExtTextOut's clipping
// or opaquing rectangle is only that, never the position), unless the text
// alignment asks for the current position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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

}  // namespace kvr
