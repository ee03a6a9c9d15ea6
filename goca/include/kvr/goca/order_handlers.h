// The handlers of the GOCA drawing orders, named as the order table names
// them. Each reads its operands at gGoca.cursor and returns a status; a filter
// builds its own order table from them (the OS/2 metafile import uses
// gGocaOrderTable as it stands).
#pragma once

#include <cstdint>

#include "kvr/drawmodel/model.h"
#include "kvr/goca/handler_table.h"

namespace kvr {

// The 120 orders of the OS/2 metafile import, then the terminating row.
extern const HandlerEntry gGocaOrderTable[121];

// Interprets the orders from the cursor to the end of its bytes through the
// table. afterOrder, when given, runs after every order that succeeded
// (progress); its nonzero status ends the loop. Without extendedCodes a byte
// 0xFE is an order code of its own (which a table without it refuses), not
// the first byte of a two-byte code.
FilterStatus InterpretOrders(const HandlerEntry* table, FilterStatus (*afterOrder)() = nullptr,
                             bool extendedCodes = true);

// Runs the handler of one order whose code the cursor has passed: its
// status, or STATUS_BAD_FORMAT when its operands ran past the bytes; the
// cursor is left at the end of a long order.
FilterStatus RunOrderHandler(const HandlerEntry& row);

namespace goca {

// Orders that only pass over their operands.
FilterStatus SkipLongOrder();      // code, L, L bytes
FilterStatus SkipByteOrder();      // code, one value byte
FilterStatus SkipExtendedOrder();  // 0xFE, code, 2-byte length, that many bytes

// Framing of the order stream.
FilterStatus Nop();
FilterStatus SegChar();
FilterStatus CallSegm();
FilterStatus GraphicSegment();
FilterStatus ExtendedEscape();

// Attributes.
// The fill code of a pattern symbol, for SetPatPos (set) and PSPatSym.
uint8_t FillCodeOfSymbol(uint8_t symbol, bool set);
FilterStatus SetCharCell();  // also PSCHARCELL
FilterStatus PSPatSym();
FilterStatus SetPatPos();
FilterStatus SetColor();
FilterStatus PSColor();
FilterStatus SetExtendedCol();  // also PSExtendedColor
FilterStatus SetIndexedColor();
FilterStatus PSIndexedColor();
FilterStatus SetIAttribute();
FilterStatus PSBkgnColor();
FilterStatus SetFracLWid();
FilterStatus PSFracLWidth();
FilterStatus SetLineType();  // also PSLineType
FilterStatus SetLineWidth();
FilterStatus SetCurPos();
FilterStatus PSCurPos();
FilterStatus SetArcPara();
FilterStatus PSArcPara();
FilterStatus SetCharAngle();
FilterStatus PSCharAngle();
FilterStatus SetTextAlign();  // also PSTextAlign
FilterStatus SetCharDirection();
FilterStatus PSCharDirection();
FilterStatus SetCharSet();  // also PSCharSet
FilterStatus Pop();

// Lines, boxes, markers, fillets and Béziers.
// The steps of the point-list builders: a point that widens the object's
// box, and the end that finishes the object and moves the current position
// to its last point.
void AddPoint(DrawObject* object, PointF point);
void EndPolygon(DrawObject* object);
// Adds the points of steps signed byte pairs, each from the point before,
// and ends the polygon.
FilterStatus AddRelativePoints(DrawObject* object, uint32_t steps);
FilterStatus LineAtCP();
FilterStatus Line();
FilterStatus RelativeLineAtCP();
FilterStatus RelativeLAtGivenPos();
FilterStatus FilletAtCP();
FilterStatus Fillet();
FilterStatus BezierCurveAtCP();
FilterStatus BezierCurve();
FilterStatus MarkedAtCP();
FilterStatus Marker();
FilterStatus BoxAtCP();
FilterStatus Box();

// Areas and paths.
FilterStatus BeginArea();
FilterStatus EndArea();
FilterStatus BeginPath();
FilterStatus EndPath();
FilterStatus FillPath();
FilterStatus SetClipPath();

// Arcs.
FilterStatus ArcAtCP();
FilterStatus Arc();
FilterStatus FullArcAtCP();
FilterStatus FullArc();
FilterStatus PartArcAtCP();
FilterStatus PartialArc();

// Character strings and images.
FilterStatus CharStrAtCP();
FilterStatus CharStrMoveAtCP();
FilterStatus CharString();
FilterStatus CharStrMove();
FilterStatus CharStrExt();
FilterStatus CharStrExtAtCP();
FilterStatus BeginImageAtCP();
FilterStatus BeginImage();
FilterStatus ImageData();
FilterStatus EndImage();
FilterStatus Bitblt();

}  // namespace goca
}  // namespace kvr
