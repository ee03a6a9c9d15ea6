// Labels (kind 5) and formatted text (kind 25) of a drawing: for each, the
// text colour, the alignment and a font in slot 2, then a TextOut at the
// reference point its alignment gives, moved through the open groups'
// rotation points, scales and positions. Fonts come from the drawing's font
// list and Font records.
#pragma once

#include "kvr/drw/reader.h"
#include "kvr/frame/logfont.h"
#include "kvrfilter.h"

namespace kvr::drw_import {

// The fonts of the drawing being written, and the text state of a new
// conversion: the reference point at (0, 0).
void BeginDrwText(const drw::DrwDrawing& drawing);

// A point through the open Composite and Open_path/Closed_path levels, the
// innermost first: + rotation point, x scale, + position.
void AddDrwGroupOrigins(int16_t& x, int16_t& y);

// The font of a Label or a text header: escapement and orientation from the
// angle, weight and style from the style bits, the face from the font list
// ("system" for an id it lacks), the character set and precision from the
// TrueType setting.
void CompleteDrwFont(LogFont& font, uint8_t fontId, uint8_t style, int16_t angle);

// The last TextOut's point, or a text's later reference item.
struct DrwReferencePoint {
    int16_t x = 0;
    int16_t y = 0;
};
extern DrwReferencePoint gDrwReferencePoint;

FilterStatus WriteLabel(drw::DrwSymbol& symbol);
FilterStatus WriteText(drw::DrwSymbol& symbol);

}  // namespace kvr::drw_import
