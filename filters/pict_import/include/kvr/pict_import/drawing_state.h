// QuickDraw's drawing state turned into an object's pen and brush, for the
// three drawing verbs: frame (outline), paint (the pen pattern and mode;
// erase and invert are read as paint) and fill (the fill pattern).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kvr/pict_import/pict_reader.h"

namespace kvr::pict_import {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

// A QuickDraw colour constant (blackColor 33 ... blueColor 409) as a
// COLORREF; any other value is white.
uint32_t MapQuickDrawColour(uint32_t constant);

// The ROP2 drawing mode of a pen transfer mode: for the eight pattern
// modes the one that draws QuickDraw's pixels with GDI's black (all zeros);
// 15 for the arithmetic modes that add colours, 13 (copy pen) for the
// others.
uint8_t PenModeRop2(uint16_t mode);

// The pen of a frame: penStyle and penColor from the pen pattern and mode.
void SetFramePen(ShapeObject& object);
// The brush of the paint verbs: fillStyle, fillColor and, for a patterned
// pen, bkColor and the pattern bitmap.
void SetPaintBrush(ShapeObject& object);
// The brush of the fill verbs from the fill pattern.
void SetFillBrush(ShapeObject& object);

// An 8 x 8 pattern as a 1-bit DIB: information header, black and white
// palette, rows bottom row first, each padded to 4 bytes.
std::vector<uint8_t> MakePatternDib(const std::array<uint8_t, 8>& pattern);

}  // namespace kvr::pict_import
