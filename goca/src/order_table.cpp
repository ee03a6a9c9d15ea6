/*
 * Turns a byte stream of drawing orders into handler calls, one order at a time. InterpretOrders
 * reads a code from the cursor in gGoca, has the row index translate it into a row of the caller's
 * table, and passes that row to RunOrderHandler. Handlers take no arguments: they read their
 * operands from the same shared cursor, so each order has to leave it at the start of the next
 * code. The first status other than STATUS_OK stops the run and goes back to the caller.
 */
#include "kvr/goca/goca_state.h"
#include "kvr/goca/met_codes.h"
#include "kvr/goca/order_handlers.h"

namespace kvr {

using namespace goca;

// Rows are found by code, so their order matters only if two share a code, when the earlier one
// wins. An order that needs no work still needs a row, because a code without one ends
// interpretation with STATUS_BAD_FORMAT. The row with the empty name ends the search and must stay
// last; adding a row also means raising the array size.
const HandlerEntry gGocaOrderTable[121] = {
    {"NOP", 0x00, 0, Nop},
    {"Comment", 0x01, 0, SkipLongOrder},
    {"PSCHARCELL", 0x03, 0, SetCharCell},
    {"SegChar", 0x04, 0, SegChar},
    {"CallSegm", 0x07, 0, CallSegm},
    {"SetPatSet", 0x08, 0, SkipByteOrder},
    {"PSPatSym", 0x09, 0, PSPatSym},
    {"SetColor", 0x0A, 0, SetColor},
    {"SetMix", 0x0C, 0, SkipByteOrder},
    {"SetBkgnMix", 0x0D, 0, SkipByteOrder},
    {"SetFracLWid", 0x11, 0, SetFracLWid},
    {"SetIAttribute", 0x14, 0, SetIAttribute},
    {"SetStrokeLWid", 0x15, 0, SkipLongOrder},
    {"SetLineType", ORDER_SET_LINE_TYPE, 0, SetLineType},
    {"SetLineWidth", ORDER_SET_LINE_WIDTH, 0, SetLineWidth},
    {"SetLineEnd", 0x1A, 0, SkipByteOrder},
    {"SetLineJoin", 0x1B, 0, SkipByteOrder},
    {"SetCurPos", ORDER_SET_CUR_POS, 0, SetCurPos},
    {"SetArcPara", 0x22, 0, SetArcPara},
    {"PSPickID", 0x23, 0, SkipLongOrder},
    {"SetModelTRans", 0x24, 0, SkipLongOrder},
    {"SetBkgnColor", 0x25, 0, SkipLongOrder},
    {"SetExtendedCol", 0x26, 0, SetExtendedCol},
    {"SetViewWindow", 0x27, 0, SkipLongOrder},
    {"SetPatPos", ORDER_SET_PAT_POS, 0, SetPatPos},
    {"SetMarkerSym", 0x29, 0, SkipByteOrder},
    {"SetViewTrans", 0x31, 0, SkipLongOrder},
    {"SetSegmBoundary", 0x32, 0, SkipLongOrder},
    {"SetCharCell", ORDER_SET_CHAR_CELL, 0, SetCharCell},
    {"SetCharAngle", ORDER_SET_CHAR_ANGLE, 0, SetCharAngle},
    {"SetCharShear", 0x35, 0, SkipLongOrder},
    {"SetTextAlign", 0x36, 0, SetTextAlign},
    {"SetMarkerCell", 0x37, 0, SkipLongOrder},
    {"SetCharSet", ORDER_SET_CHAR_SET, 0, SetCharSet},
    {"SetCharPrecision", ORDER_SET_CHAR_PRECISION, 0, SkipByteOrder},
    {"SetCharDirection", ORDER_SET_CHAR_DIRECTION, 0, SetCharDirection},
    {"SetMarkerPrecision", 0x3B, 0, SkipByteOrder},
    {"SetMarkerSet", 0x3C, 0, SkipByteOrder},
    {"EndProlog", 0x3E, 0, SkipByteOrder},
    {"Pop", 0x3F, 0, Pop},
    {"SetPickID", 0x43, 0, SkipLongOrder},
    {"PSPatternSet", 0x48, 0, SkipByteOrder},
    {"EndElement", ORDER_END_ELEMENT, 0, SkipByteOrder},
    {"PSColor", 0x4A, 0, PSColor},
    {"PSMix", 0x4C, 0, SkipByteOrder},
    {"PSBkgnMix", 0x4D, 0, SkipByteOrder},
    {"PSFracLWidth", 0x51, 0, PSFracLWidth},
    {"PSIAttribute", 0x54, 0, SkipLongOrder},
    {"PSStrokeLWidth", 0x55, 0, SkipLongOrder},
    {"PSLineType", 0x58, 0, SetLineType},
    {"PSLineWidth", 0x59, 0, SkipByteOrder},
    {"PSLineEnd", 0x5A, 0, SkipByteOrder},
    {"PSLineJoin", 0x5B, 0, SkipByteOrder},
    {"EndArea", ORDER_END_AREA, 0, EndArea},
    {"PSCurPos", 0x61, 0, PSCurPos},
    {"PSArcPara", 0x62, 0, PSArcPara},
    {"PSModelTrans", 0x64, 0, SkipLongOrder},
    {"PSBkgnColor", 0x65, 0, PSBkgnColor},
    {"PSExtendedColor", 0x66, 0, SetExtendedCol},
    {"PSViewingWindow", 0x67, 0, SkipLongOrder},
    {"BeginArea", ORDER_BEGIN_AREA, 0, BeginArea},
    {"PSMarkerSymbol", 0x69, 0, SkipByteOrder},
    {"GraphicSegment", ORDER_GRAPHIC_SEGMENT, 0, GraphicSegment},
    {"PSCharAngle", 0x74, 0, PSCharAngle},
    {"PSCharShear", 0x75, 0, SkipLongOrder},
    {"PSTextAlign", 0x76, 0, SetTextAlign},
    {"PSMarkerCell", 0x77, 0, SkipLongOrder},
    {"PSCharSet", 0x78, 0, SetCharSet},
    {"PSCharPrecision", 0x79, 0, SkipByteOrder},
    {"PSCharDirection", 0x7A, 0, PSCharDirection},
    {"PSMarkerPrecision", 0x7B, 0, SkipByteOrder},
    {"PSMarkerSet", 0x7C, 0, SkipByteOrder},
    {"CloseFigure", 0x7D, 0, SkipByteOrder},
    {"EndPath", 0x7F, 0, EndPath},
    {"BoxAtCP", 0x80, 0, BoxAtCP},
    {"LineAtCP", ORDER_LINE_AT_CP, 0, LineAtCP},
    {"MarkedAtCP", 0x82, 0, MarkedAtCP},
    {"CharStrAtCP", ORDER_CHAR_STR_AT_CP, 0, CharStrAtCP},
    {"FilletAtCP", 0x85, 0, FilletAtCP},
    {"ArcAtCP", 0x86, 0, ArcAtCP},
    {"FullArcAtCP", 0x87, 0, FullArcAtCP},
    {"BeginImageAtCP", 0x91, 0, BeginImageAtCP},
    {"ImageData", 0x92, 0, ImageData},
    {"EndImage", 0x93, 0, EndImage},
    {"SetPatRefPoint", 0xA0, 0, SkipLongOrder},
    {"RelativeLineAtCP", 0xA1, 0, RelativeLineAtCP},
    {"PartArcAtCP", 0xA3, 0, PartArcAtCP},
    {"SharpFilletAtCP", 0xA4, 0, SkipLongOrder},
    {"BezierCurveAtCP", 0xA5, 0, BezierCurveAtCP},
    {"SetIndexedColor", ORDER_SET_INDEXED_COLOR, 0, SetIndexedColor},
    {"SetBkgnIndexedColor", 0xA7, 0, SkipLongOrder},
    {"CharStrMoveAtCP", 0xB1, 0, CharStrMoveAtCP},
    {"SetClipPath", 0xB4, 0, SetClipPath},
    {"Box", 0xC0, 0, Box},
    {"Line", ORDER_LINE, 0, Line},
    {"Marker", 0xC2, 0, Marker},
    {"CharString", ORDER_CHAR_STRING, 0, CharString},
    {"Fillet", 0xC5, 0, Fillet},
    {"Arc", 0xC6, 0, Arc},
    {"FullArc", 0xC7, 0, FullArc},
    {"BeginPath", 0xD0, 0, BeginPath},
    {"BeginImage", 0xD1, 0, BeginImage},
    {"BeginElement", ORDER_BEGIN_ELEMENT, 0, SkipLongOrder},
    {"Label", 0xD3, 0, SkipLongOrder},
    {"OutLine", 0xD4, 0, SkipLongOrder},
    {"Escape", 0xD5, 0, SkipLongOrder},
    {"Bitblt", ORDER_BITBLT, 0, Bitblt},
    {"FillPath", 0xD7, 0, FillPath},
    {"ModifyPath", 0xD8, 0, SkipLongOrder},
    {"PSPatRefPoint", 0xE0, 0, SkipLongOrder},
    {"RelativeLAtGivenPos", 0xE1, 0, RelativeLAtGivenPos},
    {"PartialArc", 0xE3, 0, PartialArc},
    {"SharpFillet", 0xE4, 0, SkipLongOrder},
    {"BezierCurve", 0xE5, 0, BezierCurve},
    {"PSIndexedColor", 0xE6, 0, PSIndexedColor},
    {"PSBkgnIColor", 0xE7, 0, SkipLongOrder},
    {"CharStrMove", 0xF1, 0, CharStrMove},
    {"CharStrExtAtCP", 0xFEB0, 0, CharStrExtAtCP},
    {"ExtendedEscape", 0xFED5, 0, ExtendedEscape},
    {"CharStrExt", 0xFEF0, 0, CharStrExt},
    {"", 0, 0, Nop},
};

int FindHandlerEntry(uint16_t code, const HandlerEntry* table) {
    // The end is recognised by the empty name, not by the code: the last row has code 0, which is
    // also NOP's.
    for (int row = 0; table[row].name[0] != '\0'; ++row)
        if (table[row].code == code) return row;
    return -1;
}

// Remembers the row found for each code, so a repeated order costs an array access instead of a
// scan. The result is the same as FindHandlerEntry's, -1 included.
int HandlerRowIndex::Find(uint16_t code, const HandlerEntry* table) {
    // Codes beyond the array, which would index past its end, are scanned for each time and leave
    // the remembered table untouched.
    if (code >= rows_.size()) return FindHandlerEntry(code, table);
    // Remembered rows hold for one table only. Without this reset, a row number found in one table
    // would be used to pick a handler from another. Tables are told apart by address.
    if (table != table_) {
        rows_.fill(kNotSearched);
        table_ = table;
    }
    // A reference, so that the search result below is stored in the array as well as returned.
    int16_t& row = rows_[code];
    if (row == kNotSearched) row = static_cast<int16_t>(FindHandlerEntry(code, table));
    return row;
}

// Runs one order whose code has already been read. The handler's own failure is reported ahead of
// an overrun.
FilterStatus RunOrderHandler(const HandlerEntry& row) {
    OrderCursor& cursor = gGoca.cursor;
    // An end left over from an earlier long order would pull the cursor back after an order that
    // sets none. With it cleared, such an order simply ends where its handler stopped reading.
    gGoca.orderEnd.reset();
    FilterStatus status = row.handler();
    if (status != STATUS_OK) return status;
    // Operands that ran past the field are a broken order.
    if (cursor.Overrun()) return STATUS_BAD_FORMAT;
    // A long order ends where its length says, whatever its operands took.
    if (gGoca.orderEnd) cursor.MoveTo(*gGoca.orderEnd);
    // For example, a Line order with 10 operand bytes and 2-byte coordinates holds 10 / 2 / 2 = 2
    // points; its handler reads 8 bytes, and the move above passes over the other 2.
    return STATUS_OK;
}

// Interprets orders until the cursor has nothing left; an empty field succeeds without calling
// anything. afterOrder may be null.
FilterStatus InterpretOrders(const HandlerEntry* table, FilterStatus (*afterOrder)(), bool extendedCodes) {
    OrderCursor& cursor = gGoca.cursor;
    while (cursor.Left() != 0) {
        uint16_t code = cursor.Byte();
        // With extendedCodes, 0xFE is a prefix: the bytes 0xFE 0xB0 give 0xFEB0, the row of
        // CharStrExtAtCP. Without it, 0xFE is looked up as a code of its own.
        if (code == 0xFE && extendedCodes) code = static_cast<uint16_t>(0xFE00 | cursor.Byte());
        // Checked before the lookup, since a field that ends right after the 0xFE prefix has no
        // complete code.
        if (cursor.Overrun()) return STATUS_BAD_FORMAT;
        int row = gGoca.orderRows.Find(code, table);
        // An unknown code cannot be stepped over, because nothing here tells how many operand
        // bytes follow it.
        if (row < 0) return STATUS_BAD_FORMAT;
        // The row number is valid only for the table that was given to Find.
        if (FilterStatus status = RunOrderHandler(table[row])) return status;
        // Called after each successful order, when the cursor already stands at the next code; a
        // failure here ends the run just as a handler's does.
        if (afterOrder) {
            FilterStatus status = afterOrder();
            if (status != STATUS_OK) return status;
        }
    }
    return STATUS_OK;
}

}  // namespace kvr
