// The attribute state of a WPG conversion: what the line, fill, output and
// text attribute records set and the drawing records read.
#pragma once

#include <cstdint>

#include "kvr/wpg/wpg_format.h"

namespace kvr::wpg {

// Face numbers of the text state (the font codes as read map to them).
constexpr int16_t FACE_TIMES = 20;
constexpr int16_t FACE_HELVETICA = 21;
constexpr int16_t FACE_COURIER = 22;

struct WpgAttributes {
    // Line: the metafile pen style (0 solid .. 4 dash-dot-dot, 5 none), colour, width.
    uint8_t penStyle = 0;
    uint32_t penColor = 0;
    uint16_t penWidth = 0;
    // Fill: 0 hollow, 0x40 solid, 0xC0 | n hatch n.
    uint8_t fillStyle = 0;
    uint32_t fillColor = 0;
    // Text.
    uint16_t charWidth = 0;
    uint16_t charHeight = 0;
    int16_t fontCode = 0;  // FACE_* or a code as read
    uint8_t hAlign = 0;
    uint8_t vAlign = 0;  // 0, 4 or 8
    uint8_t textColorIndex = 0;
    int16_t textAngle = 0;  // tenths of a degree
};

extern WpgAttributes gAttributes;

// The metafile fill style of a WPG fill style, and pen style of a line style.
uint8_t FillStyleOf(int8_t wpgStyle);
uint8_t PenStyleOf(int8_t wpgStyle);
// The text state's face number of a font code; other codes stay as they are.
int16_t FaceOfFontCode(uint16_t fontCode);
// The face name a Label gets: "times", "courier", else "helvetica".
const char* FaceName(int16_t face);
// The vertical alignment code of the text attributes' byte.
uint8_t VerticalAlignmentOf(uint8_t wpgAlign);
// Angles in whole degrees counter-clockwise become 3600 - 10 x angle tenths.
int16_t RotationOf(int16_t degrees);

// The attribute records: each sets the state from its fields.
void ApplyFillAttributes(const WpgFillAttributes& fill);
void ApplyLineAttributes(const WpgLineAttributes& line);
void ApplyOutputAttributes(const WpgOutputAttributes& output);
void ApplyTextAttributes(const WpgTextAttributes& text);

}  // namespace kvr::wpg
