// Bitmap, palette and comment objects.
//
// A bitmap is written as StretchDIBits between SaveDC and RestoreDC, with
// its colour table as a palette in slot 6 while it is drawn. Its pixels come
// from the object's block or from a temporary bitmap file, and are released
// (the file deleted) once written, whatever the result. Comments go to the
// host's comment callback when one is set, else into a metafile comment.
#pragma once

#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr {

// The word whose address the comment callback gets as its third argument.

// Kinds 22 "Bitmap" and 26 "Vbm": SaveDC; the bitmap's headers and colour
// table into gCurrentDib (18 when the temporary file cannot be opened, 300
// for a bitmap that cannot be or whose block is short of its colours or
// rows); unless it has 24 bits, CreatePalette, SelectPalette and
// RealizePalette; SetStretchBltMode; StretchDIBits; then RestoreDC(-1) and
// DeleteObject(6) for what was written. The row stride comes from the
// bitmap's own header.
FilterStatus WriteBitmapObject(DrawObject* object);

// Kind 51 "Comment": the callback, or an Escape record (metafile comment) of
// the bytes; the count (low word of penColor) never goes past the bytes held.
FilterStatus WriteComment(DrawObject* object);

// A CreatePalette record of gCurrentDib's colours, gWriter.slotCount raised to 7,
// then SelectPalette(slot).
FilterStatus EmitCreatePalette(uint16_t slot);
FilterStatus EmitSelectPalette(uint16_t slot);
FilterStatus EmitRealizePalette();
// Mode 1 (black on white) for a monochrome bitmap in gCurrentDib, else 3.
FilterStatus EmitSetStretchBltMode();

// The DIB pattern brush record (0x0142) for brush style 5, built from the
// pattern bitmap (a 40-byte information header, the colour table and the
// rows), then SelectObject(slot). Called by EmitCreateBrushIndirect. Every
// colour the header counts is written, as the record's size counts them;
// a pattern block short of its colours or rows gives 300.
FilterStatus EmitCreateDIBPatternBrush(const std::vector<uint8_t>* pattern, uint32_t color, uint16_t slot);

}  // namespace kvr
