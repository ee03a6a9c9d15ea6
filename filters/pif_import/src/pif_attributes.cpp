// The attribute orders that the PIF reads otherwise than the OS/2 metafile
// import: colours go to the area colour while an area is open, and its
// pattern, line type, line width, mix and direction codes are its own.
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/pif_import/pif_loader.h"

namespace kvr::pif {

namespace {

constexpr uint32_t kBlack = 0x00000000;
// SetColor indexes name the default colours 1..16; 7 is black here.
constexpr uint8_t kLastDefaultColor = 16;

// Pattern symbol 0, the default, and symbol 15 fill with the first shade.
constexpr uint8_t kDefaultSymbolFill = 0x41;

}  // namespace

FilterStatus PSPatSym() {
    const uint8_t symbol = gGoca.cursor.Byte();
    gGoca.attributes.fillCode = symbol == 0 ? kDefaultSymbolFill : goca::FillCodeOfSymbol(symbol, false);
    return STATUS_OK;
}

FilterStatus SetPatPos() {
    const uint8_t symbol = gGoca.cursor.Byte();
    const uint8_t code = symbol == 0 || symbol == 15 ? kDefaultSymbolFill : goca::FillCodeOfSymbol(symbol, true);
    gGoca.attributes.fillCode = code;
    gGoca.savedAttributes.fillCode = code;
    return STATUS_OK;
}

// Index 0 keeps the colour in force; indexes past the default colours are
// black.
FilterStatus SetColor() {
    const uint8_t index = gGoca.cursor.Byte();
    uint32_t color = gGoca.lineColor;
    if (index == 7 || index > kLastDefaultColor)
        color = kBlack;
    else if (index != 0)
        color = DefaultGocaColors[index];
    SetDrawingColor(color);
    return STATUS_OK;
}

// Flags, a 16-bit index into the colour-index table, a byte not used. Any
// flag but bit 0 keeps the colour in force.
FilterStatus SetIndexedColor() {
    if (FilterStatus status = OpenLongOrder()) return status;
    OrderCursor& cursor = gGoca.cursor;
    const uint8_t flags = cursor.Byte();
    const uint16_t index = cursor.Word();
    SetDrawingColor((flags & ~1u) != 0 ? gGoca.lineColor : ColorIndexToColorRef(index));
    return STATUS_OK;
}

// The low byte of the value indexes the colour-index table; 0 keeps the
// colour in force.
FilterStatus SetExtendedCol() {
    if (FilterStatus status = OpenLongOrder()) return status;
    const uint8_t index = static_cast<uint8_t>(gGoca.cursor.Word() & 0xFF);
    SetDrawingColor(index == 0 ? gGoca.lineColor : ColorIndexToColorRef(index));
    return STATUS_OK;
}

// Line type 0, the default type, is solid; the others are the metafile
// import's.
FilterStatus SetLineType() {
    OrderCursor& cursor = gGoca.cursor;
    if (cursor.Left() != 0 && *cursor.Position() == 0) {
        cursor.Byte();
        gGoca.penStyle = PEN_SOLID;
        return STATUS_OK;
    }
    return goca::SetLineType();
}

// A long order, as the top-level framing reads it, in a body as well: its
// first data byte, the integer part, is the width (0 included); the
// fraction is dropped.
FilterStatus SetFracLWid() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (length != 0) gGoca.penWidth = gGoca.cursor.Byte();
    return STATUS_OK;
}

// A nonzero mix becomes the mix of later objects.
FilterStatus SetBkgnMix() {
    if (uint8_t mix = gGoca.cursor.Byte()) gPifAttributes.mixMode = mix;
    return STATUS_OK;
}

FilterStatus SetCharDirection() {
    static constexpr uint8_t kAlignments[5] = {0, 8, 1, 10, 9};
    const uint8_t direction = gGoca.cursor.Byte();
    gGoca.textFlags = direction < 5 ? kAlignments[direction] : 0;
    return STATUS_OK;
}

// The first data byte names the picture's kind: 0 to 5 or 128.
FilterStatus PSC() {
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (length == 0) return STATUS_OK;
    const uint8_t kind = *gGoca.cursor.Position();
    return kind > 5 && kind != 128 ? STATUS_BAD_FORMAT : STATUS_OK;
}

FilterStatus NoOperands() { return STATUS_OK; }

}  // namespace kvr::pif
