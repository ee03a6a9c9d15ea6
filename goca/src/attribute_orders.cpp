// The attribute orders: colours, pen, fill pattern, current position, arc
// parameters and character attributes. A Set order stores its value in both
// the current and the saved attribute record; a push-and-set (PS) order
// first saves the field's current value, then sets it; Pop restores.
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"

namespace kvr::goca {

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0x00000000;

// New objects copy the line and pattern colours when they are made, so a change here does not
// reach those already closed; an open area or path takes the line colour in force when it closes.
void SetAllColors(uint32_t color) {
    gGoca.lineColor = color;
    gGoca.fillColor = color;
    gGoca.patternColor = color;
}

// An RGB value 0x00RRGGBB as a COLORREF.
uint32_t RgbToColorRef(uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

// The colour of a SetColor or PSColor index. The default colours cover
// 0..20; higher indexes come from the colour table.
uint32_t ColorOfIndex(uint8_t index) {
    // Index 0 keeps the line colour; through SetColor it also spreads that colour to fill and
    // pattern.
    if (index == 0) return gGoca.lineColor;
    // Index 7 has to be caught before the lookup, since DefaultGocaColors[7] is white and here it
    // must give black.
    if (index == 7) return kBlack;
    if (index <= 20) return DefaultGocaColors[index];
    return ColorIndexToColorRef(index);
}

// Colour values with flag 0x40 name a small set of system colours.
uint32_t SystemColor(uint32_t value, bool blackFamily) {
    // Value 2 is white in both families. Otherwise blackFamily makes 1, 4 and 5 black and sends
    // the rest through the colour table; without it they are all black.
    if (value == 2) return kWhite;
    if (blackFamily) return (value == 1 || value == 4 || value == 5) ? kBlack : ColorIndexToColorRef(value);
    return kBlack;
}

void ReadArcParameters() {
    GocaAttributes& a = gGoca.attributes;
    a.arcP = ReadCoordinate();
    a.arcQ = ReadCoordinate();
    a.arcR = ReadCoordinate();
    a.arcS = ReadCoordinate();
}

void SaveArcParameters() {
    gGoca.savedAttributes.arcP = gGoca.attributes.arcP;
    gGoca.savedAttributes.arcQ = gGoca.attributes.arcQ;
    gGoca.savedAttributes.arcR = gGoca.attributes.arcR;
    gGoca.savedAttributes.arcS = gGoca.attributes.arcS;
}

// The two values form a vector that MakeLabel turns into a rotation in tenths of a degree: (0, 1)
// gives 2700, and (0, 0) gives 0.
void ReadCharAngle() {
    gGoca.attributes.charAngleX = static_cast<int16_t>(ReadCoordinate());
    gGoca.attributes.charAngleY = static_cast<int16_t>(ReadCoordinate());
}

void SaveCharAngle() {
    gGoca.savedAttributes.charAngleX = gGoca.attributes.charAngleX;
    gGoca.savedAttributes.charAngleY = gGoca.attributes.charAngleY;
}

// A long order setting a saved attribute group: a Set order stores the new
// value in both records, a push-and-set order saves the current one first.
FilterStatus SetAttributeGroup(void (*read)(), void (*save)(), bool push) {
    if (FilterStatus status = OpenLongOrder()) return status;
    // A push saves before the read, a Set after it. With arcP at 5 and an operand of 9, a push
    // leaves 9 current and 5 saved, while a Set leaves 9 in both. There is one saved record, so a
    // second push of the same group replaces the first saved value.
    if (push) save();
    read();
    if (!push) save();
    return STATUS_OK;
}

void SetTextFlagsFromDirection(const uint8_t (&flags)[5]) {
    uint8_t direction = gGoca.cursor.Byte();
    gGoca.textFlags = direction < 5 ? flags[direction] : 0;
}

}  // namespace

// The set form adds 0x80 to the codes of symbols 9 to 14, so 9 gives 0xC1 for SetPatPos and 0x41
// for PSPatSym. Code 0 counts as no pattern, and BeginArea then fills solid. Unknown symbols fall
// back to 0x41.
uint8_t FillCodeOfSymbol(uint8_t symbol, bool set) {
    if (symbol == 0 || symbol == 16) return 0x40;
    if (symbol >= 1 && symbol <= 8) return 0x41;
    switch (symbol) {
        case 9: return set ? 0xC1 : 0x41;
        case 10: return set ? 0xC0 : 0x40;
        case 11:
        case 12: return set ? 0xC3 : 0x43;
        case 13:
        case 14: return set ? 0xC2 : 0x42;
        case 15: return set ? 0x00 : 0x41;
        case 64: return 0x00;
        default: return 0x41;
    }
}

FilterStatus SetCharCell() {
    if (FilterStatus status = OpenLongOrder()) return status;
    // Both values are cut to 16 bits. A zero is stored as it stands; the string orders other than
    // CharStrExt replace it with 8 before making a label.
    gGoca.charWidth = static_cast<int16_t>(ReadCoordinate());
    gGoca.charHeight = static_cast<int16_t>(ReadCoordinate());
    return STATUS_OK;
}

FilterStatus PSPatSym() {
    gGoca.savedAttributes.fillCode = gGoca.attributes.fillCode;
    gGoca.attributes.fillCode = FillCodeOfSymbol(gGoca.cursor.Byte(), false);
    return STATUS_OK;
}

FilterStatus SetPatPos() {
    uint8_t code = FillCodeOfSymbol(gGoca.cursor.Byte(), true);
    gGoca.attributes.fillCode = code;
    gGoca.savedAttributes.fillCode = code;
    return STATUS_OK;
}

FilterStatus SetColor() {
    SetAllColors(ColorOfIndex(gGoca.cursor.Byte()));
    return STATUS_OK;
}

// Unlike SetColor, this leaves the fill colour alone, so an area begun afterwards keeps the
// earlier fill colour.
FilterStatus PSColor() {
    uint32_t color = ColorOfIndex(gGoca.cursor.Byte());
    gGoca.lineColor = color;
    gGoca.patternColor = color;
    return STATUS_OK;
}

FilterStatus SetExtendedCol() {
    if (FilterStatus status = OpenLongOrder()) return status;
    uint16_t value = gGoca.cursor.Word();
    uint32_t color;
    // Only the low byte is tested, so 0x0100 keeps the line colour just as 0 does. Value 7 comes
    // from the default colours as white, where SetColor gives black.
    if ((value & 0xFF) == 0)
        color = gGoca.lineColor;
    else if (value == 7 || value == 8)
        color = DefaultGocaColors[value];
    else
        color = ColorIndexToColorRef(value);
    SetAllColors(color);
    return STATUS_OK;
}

FilterStatus SetIndexedColor() {
    if (FilterStatus status = OpenLongOrder()) return status;
    uint8_t flags = gGoca.cursor.Byte();
    // The value has 24 bits: a word, then a high byte. With neither flag set, anything above 255
    // is taken as RGB and the rest as a table index, so 0x123456 becomes 0x00563412 while 200
    // looks up entry 200.
    uint32_t value = gGoca.cursor.Word();
    value += static_cast<uint32_t>(gGoca.cursor.Byte()) << 16;
    uint32_t color;
    if (flags & 0x80)
        color = gGoca.lineColor;
    else if (!(flags & 0x40))
        color = value > 255 ? RgbToColorRef(value) : ColorIndexToColorRef(value);
    else
        color = SystemColor(value, true);
    SetAllColors(color);
    return STATUS_OK;
}

FilterStatus PSIndexedColor() {
    if (FilterStatus status = OpenLongOrder()) return status;
    uint8_t flags = gGoca.cursor.Byte();
    uint16_t value = gGoca.cursor.Word();
    uint32_t color;
    if (flags & 0x80)
        color = gGoca.lineColor;
    else if (!(flags & 0x40))
        color = ColorIndexToColorRef(value);
    else
        color = SystemColor(value, false);
    SetAllColors(color);
    return STATUS_OK;
}

FilterStatus SetIAttribute() {
    if (FilterStatus status = OpenLongOrder()) return status;
    OrderCursor& cursor = gGoca.cursor;
    uint8_t type = cursor.Byte();
    uint8_t set = cursor.Byte();
    uint8_t flags = cursor.Byte();
    if (type != 1 && type != 2) return STATUS_OK;
    uint32_t value = cursor.Word();
    value += static_cast<uint32_t>(cursor.Byte()) << 16;
    uint32_t color;
    if (flags & 0x80)
        color = gGoca.lineColor;
    else if (!(flags & 0x40))
        color = RgbToColorRef(value);
    else
        color = SystemColor(value, false);
    // Type 2 sets the pattern colour whatever the set byte holds; for type 1, set 4 picks the fill
    // colour and other sets the line colour.
    if (type == 2)
        gGoca.patternColor = color;
    else if (set == 4)
        gGoca.fillColor = color;
    else
        gGoca.lineColor = color;
    return STATUS_OK;
}

FilterStatus PSBkgnColor() {
    if (FilterStatus status = OpenLongOrder()) return status;
    gGoca.patternColor = ColorIndexToColorRef(gGoca.cursor.Word());
    return STATUS_OK;
}

FilterStatus SetFracLWid() {
    if (FilterStatus status = OpenLongOrder()) return status;
    uint16_t integer = gGoca.cursor.Byte();
    uint16_t fraction = gGoca.cursor.Byte();
    // The two bytes join as units of 1/256, so 1 and 128 give 384. A width of 0 becomes 1.
    uint16_t width = static_cast<uint16_t>(integer * 256 + fraction);
    gGoca.penWidth = width == 0 ? 1 : width;
    return STATUS_OK;
}

FilterStatus PSFracLWidth() {
    uint8_t width = gGoca.cursor.Byte();
    gGoca.penWidth = width == 0 ? 1 : width;
    return STATUS_OK;
}

FilterStatus SetLineType() {
    // Line types 1..8 as pen styles; 0 and higher types keep the style.
    static constexpr uint8_t kPenStyles[9] = {0, 2, 1, 3, 2, 1, 4, 0, 5};
    uint8_t type = gGoca.cursor.Byte();
    if (type >= 1 && type <= 8) gGoca.penStyle = kPenStyles[type];
    return STATUS_OK;
}

FilterStatus SetLineWidth() {
    gGoca.penWidth = gGoca.cursor.Byte();
    return STATUS_OK;
}

FilterStatus SetCurPos() {
    if (FilterStatus status = PSCurPos()) return status;
    // Set only after PSCurPos succeeds, so an order whose length is refused leaves the flag as it
    // was.
    gGoca.positionValid = 1;
    return STATUS_OK;
}

FilterStatus PSCurPos() {
    if (FilterStatus status = OpenLongOrder()) return status;
    PointF position = ReadPoint();
    SetCurrentPosition(position.x, position.y);
    return STATUS_OK;
}

FilterStatus SetArcPara() { return SetAttributeGroup(ReadArcParameters, SaveArcParameters, false); }
FilterStatus PSArcPara() { return SetAttributeGroup(ReadArcParameters, SaveArcParameters, true); }
FilterStatus SetCharAngle() { return SetAttributeGroup(ReadCharAngle, SaveCharAngle, false); }
FilterStatus PSCharAngle() { return SetAttributeGroup(ReadCharAngle, SaveCharAngle, true); }

FilterStatus SetTextAlign() {
    uint8_t horizontal = gGoca.cursor.Byte();
    uint8_t vertical = gGoca.cursor.Byte();
    // Horizontal alignment uses the two low bits and vertical the next two, so the sum cannot
    // carry: 4 and 3 give 2 + 4 = 6.
    uint8_t flags = horizontal == 3 ? 1 : horizontal == 4 ? 2 : 0;
    flags += vertical == 3 ? 4 : vertical >= 4 ? 8 : 0;
    gGoca.textFlags = flags;
    return STATUS_OK;
}

FilterStatus SetCharDirection() {
    SetTextFlagsFromDirection({0x00, 0x00, 0x04, 0x02, 0x0C});
    return STATUS_OK;
}

// Writes the same textFlags as SetCharDirection and SetTextAlign, so the last of these orders
// decides. The tables differ: direction 3 gives 0x0A here and 0x02 there.
FilterStatus PSCharDirection() {
    SetTextFlagsFromDirection({0x00, 0x08, 0x04, 0x0A, 0x09});
    return STATUS_OK;
}

FilterStatus SetCharSet() {
    gGoca.cursor.Byte();
    gGoca.faceName = "helvetica";
    return STATUS_OK;
}

FilterStatus Pop() {
    gGoca.cursor.Byte();
    // The whole record is copied back, so arc parameters, character angle and fill code return
    // together. The saved record is left unchanged, so a second Pop in a row changes nothing.
    gGoca.attributes = gGoca.savedAttributes;
    return STATUS_OK;
}

}  // namespace kvr::goca
