// The opcode emitters of the PICT export: every byte between the fixed
// header region and the end opcode goes through these. Words are written
// big-endian; points and rectangles are scaled (pict_state.h). The pen size
// and the two colours are cached and written only when they change; the
// pen pattern and mode are written every time.
//
// All return gPict.status: 0, or STATUS_WRITE once any write came back short.
#pragma once

#include <cstdint>
#include <span>

#include "kvr/pict_export/pict_state.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

using shapes2::ShapeObject;

FilterStatus EmitPictBytes(const void* bytes, uint32_t count);
FilterStatus EmitPictByte(uint8_t value);
FilterStatus EmitPictWord(uint16_t value);
FilterStatus EmitPictLong(uint32_t value);
// A version 2 opcode: one big-endian word.
FilterStatus EmitPictOpcode(uint16_t opcode);
// A zero byte when count is odd, so the data ends on a word boundary.
FilterStatus EmitPictPad(uint32_t count);

// A coordinate in PICT units: the value divided by the axis's scale in
// single precision, truncated toward zero and held in 16 bits.
int16_t ScaleX(int32_t x);
int16_t ScaleY(int32_t y);
// A Point (v, h) from model units.
FilterStatus WritePictPoint(int32_t x, int32_t y);
// A Rect (top, left, bottom, right) from a box's x0, y0, x1, y1.
FilterStatus WritePictRectCoords(const Box16& box);

// ---- Drawing state

FilterStatus SetPictPenSize(int16_t width, int16_t height);
// RGBFgColor / RGBBkColor of a COLORREF when it differs (all 32 bits
// compared) from the one last written.
FilterStatus SetPictForeColor(uint32_t color);
FilterStatus SetPictBackColor(uint32_t color);
// PnPat of the pen style's dash pattern; style 5 (no pen) is all zeros,
// which paints in the background colour.
FilterStatus SetPictPenPattern(uint8_t penStyle);
FilterStatus SetPictPatternBytes(const uint8_t (&pattern)[8]);
// PnMode from the object's ROP2 drawing mode.
FilterStatus SetPictPenMode(int16_t rop2);
// The walk's before-object hook: the pen mode of the object's rop2.
FilterStatus SetPenModeBeforeObject(const ShapeObject& object);

// The object's pen scaled to PICT units, at least 1 x 1, a cosmetic pen
// (width 0) one point (gPict.onePointPen), stored back into penWidthX /
// penWidthY, then SetPictPenSize.
FilterStatus SetScaledPenSize(ShapeObject& object);

bool HasNullPen(const ShapeObject& object);
// fillStyle with the hatch style (its low four bits) cleared.
uint8_t FillCode(const ShapeObject& object);
// The state for painting the object's interior: solid: the fill colour as
// background and the all-zero pen pattern; pattern: SetPictFillFromPattern;
// hatch: its pattern row; hollow and shades: nothing.
FilterStatus PrepareFill(ShapeObject& object);
// Pattern bits 1 take the object's background colour, 0 the brush colour.
// The object's pattern block (a packed DIB whose first byte is 0x28, or
// eight pattern bytes) gives the rows; a block too short for them writes
// nothing.
FilterStatus SetPictFillFromPattern(const ShapeObject& object, uint32_t brushColor);

// ---- Polygons

// A polygon record (paintPoly or framePoly) of the points, scaled, each
// point dropped whose scaled value repeats the one written before it, and
// the first point again to close it. A ring of more points than a
// record's size word can count is painted as fans from its first point,
// each in a record of its own, and framed as a closed run of open records.
FilterStatus WritePictClosedPolyData(uint16_t opcode, std::span<const Point16> points, const Box16& box);
// framePoly records of the points, scaled and without repeats, no closing
// point; a list longer than one record can count continues in further
// records from the last point of the one before.
FilterStatus WritePictOpenPolyData(std::span<const Point16> points, const Box16& box);

}  // namespace kvr::pict_export
