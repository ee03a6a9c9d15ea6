// The attribute state of a WPG conversion.
#include "kvr/wpg_import/attributes.h"

#include "kvr/wpg_import/palette.h"

namespace kvr::wpg {

// Shared by the whole conversion: an attribute record's values hold for the drawing records after
// it until another replaces them. ResetConversionState clears it between files.
WpgAttributes gAttributes;

// The style is taken as a signed byte, so 0x80 arrives as -128, misses every range and ends up
// solid.
uint8_t FillStyleOf(int8_t s) {
    if (s == 0) return 0x00;
    if (s >= 2 && s <= 4) return 0xC3;
    if (s >= 5 && s <= 7) return 0xC5;
    if (s >= 8 && s <= 10) return 0xC1;
    if (s >= 18 && s <= 20) return 0xC0;
    if (s >= 21 && s <= 23) return 0xC4;
    if (s >= 24 && s <= 26) return 0xC2;
    return 0x40;  // 1, and every style without a hatch of its own
}

uint8_t PenStyleOf(int8_t s) {
    switch (s) {
        case 0: return 5;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 1;
        case 6: return 4;
        default: return 0;
    }
}

int16_t FaceOfFontCode(uint16_t code) {
    switch (code) {
        case WPG_FONT_COURIER: return FACE_COURIER;
        case WPG_FONT_HELVETICA: return FACE_HELVETICA;
        case WPG_FONT_TIMES: return FACE_TIMES;
        // A code such as 5 is kept as read, and FaceName later turns it into "helvetica".
        default: return static_cast<int16_t>(code);
    }
}

const char* FaceName(int16_t face) {
    if (face == FACE_TIMES) return "times";
    if (face == FACE_COURIER) return "courier";
    return "helvetica";
}

uint8_t VerticalAlignmentOf(uint8_t a) {
    if (a == 1) return 4;
    if (a == 0 || a == 3) return 8;
    return 0;
}

// An angle of 270 gives 3600 - 2700 = 900. An angle of 0 gives 3600, a full turn, and not 0.
int16_t RotationOf(int16_t degrees) { return static_cast<int16_t>(3600 - 10 * int32_t{degrees}); }

void ApplyFillAttributes(const WpgFillAttributes& fill) {
    gAttributes.fillStyle = FillStyleOf(static_cast<int8_t>(fill.style));
    // The colour is looked up now, so a colour map record that comes later does not change a fill
    // already set.
    gAttributes.fillColor = WpgColorToRgb(fill.colorIndex);
}

void ApplyLineAttributes(const WpgLineAttributes& line) {
    gAttributes.penStyle = PenStyleOf(static_cast<int8_t>(line.style));
    gAttributes.penColor = WpgColorToRgb(line.colorIndex);
    gAttributes.penWidth = line.width;
}

void ApplyOutputAttributes(const WpgOutputAttributes& output) {
    gAttributes.penColor = WpgColorToRgb(output.lineColorIndex);
}

void ApplyTextAttributes(const WpgTextAttributes& text) {
    gAttributes.charWidth = text.charWidth;
    gAttributes.charHeight = text.charHeight;
    gAttributes.fontCode = FaceOfFontCode(text.fontCode);
    gAttributes.hAlign = text.hAlign;
    gAttributes.vAlign = VerticalAlignmentOf(text.vAlign);
    // Kept as an index, unlike the pen and fill colours: ReadText looks it up when the text is
    // drawn, so a colour map in between does count.
    gAttributes.textColorIndex = text.colorIndex;
    gAttributes.textAngle = RotationOf(text.angle);
}

}  // namespace kvr::wpg
