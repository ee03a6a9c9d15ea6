// Character strings: each order makes one Label with the current face, cell,
// character angle and alignment. The orders differ in where the string
// starts, how its origin and box are placed, and whether they move the
// current position.
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/metafile/numeric.h"

namespace kvr::goca {

namespace {

// The placement rules of one order.
struct StringPlacement {
    bool zeroCellBecomes8;
    int16_t shiftRotationEnd;  // 899 <= rotation < this shifts the origin
    bool shiftByHeight;        // by the cell height, else by the cell width
    int8_t boxY1Cells;         // box y1 = origin y + this x cell height
    int8_t boxY2Cells;
    bool skipsPadByte;  // a 0 after a string of odd length belongs to the order
};

constexpr StringPlacement kCharStrAtCP = {true, 2701, true, 1, -1, true};
constexpr StringPlacement kCharStrMoveAtCP = {true, 2699, false, 1, 0, false};
constexpr StringPlacement kCharString = {true, 2701, true, -1, 1, true};
constexpr StringPlacement kCharStrMove = {true, 2701, true, 0, 1, false};
constexpr StringPlacement kCharStrExt = {false, 2701, true, 0, 1, false};

// The origin sits 5/6 of the cell height above the current position.
constexpr double kBaselineFraction = 0.8333333134651184;

// Makes the Label of n string bytes at the cursor, placed at the current
// position. The cursor is left after the string.
FilterStatus MakeLabel(const StringPlacement& placement, uint32_t n) {
    OrderCursor& cursor = gGoca.cursor;
    DrawObject* label = gGoca.currentObject;
    label->kind = KIND_LABEL;
    label->text.assign(reinterpret_cast<const char*>(cursor.Position()), n);
    cursor.Skip(n);
    if (placement.skipsPadByte && (n & 1) && cursor.Left() != 0 && *cursor.Position() == 0) {
        cursor.Skip(1);
        gGoca.orderEnd = cursor.Position();
    }

    const GocaAttributes& a = gGoca.attributes;
    label->rotation = static_cast<int16_t>(VectorAngleDegrees(a.charAngleX, a.charAngleY) * 10);
    label->faceName = gGoca.faceName;
    label->charHeight = gGoca.charHeight;
    label->charWidth = gGoca.charWidth;
    label->alignment = gGoca.textFlags;

    const double ch = gGoca.charHeight, cw = gGoca.charWidth;
    float ox = gGoca.positionX;
    float oy = static_cast<float>(gGoca.positionY + ch * kBaselineFraction);
    if (label->rotation >= 899 && label->rotation < placement.shiftRotationEnd)
        ox = static_cast<float>(ox + (placement.shiftByHeight ? ch : cw));
    label->originX = ox;
    label->originY = oy;
    label->box = BoxF{ox, static_cast<float>(oy + ch * placement.boxY1Cells), static_cast<float>(ox + cw * n),
                      static_cast<float>(oy + ch * placement.boxY2Cells)};
    FinishObjectExtents(label);
    return STATUS_OK;
}

void ReplaceZeroCell() {
    if (gGoca.charWidth == 0) gGoca.charWidth = 8;
    if (gGoca.charHeight == 0) gGoca.charHeight = 8;
}

// CharStrAtCP and CharStrMoveAtCP: the whole operand is the string.
FilterStatus StringAtCurrentPosition(const StringPlacement& placement) {
    ReplaceZeroCell();
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    if (FilterStatus status = NewObject()) return status;
    return MakeLabel(placement, length);
}

// CharString and CharStrMove: a position, then the string. An order too
// short for its position is broken.
FilterStatus StringAtPosition(const StringPlacement& placement) {
    ReplaceZeroCell();
    uint32_t length = 0;
    if (FilterStatus status = OpenLongOrder(&length)) return status;
    const uint32_t positionBytes = 2u * gGoca.coordinateSize;
    if (length < positionBytes) return STATUS_BAD_FORMAT;
    if (FilterStatus status = NewObject()) return status;
    PointF at = ReadPoint();
    SetCurrentPosition(at.x, at.y);
    return MakeLabel(placement, length - positionBytes);
}

}  // namespace

FilterStatus CharStrAtCP() { return StringAtCurrentPosition(kCharStrAtCP); }

FilterStatus CharStrMoveAtCP() {
    if (FilterStatus status = StringAtCurrentPosition(kCharStrMoveAtCP)) return status;
    const BoxF& box = gGoca.currentObject->box;
    SetCurrentPosition(MetaCoord(box.x2), MetaCoord(box.y2));
    return STATUS_OK;
}

FilterStatus CharString() { return StringAtPosition(kCharString); }
FilterStatus CharStrMove() { return StringAtPosition(kCharStrMove); }

// A position, four coordinates and 2 bytes passed over, a count (high byte
// first) and the string; a count running past the order is cut at its end.
FilterStatus CharStrExt() {
    uint32_t length = 0;
    if (FilterStatus status = OpenExtendedOrder(&length)) return status;
    const uint32_t fixedBytes = 6u * gGoca.coordinateSize + 4;
    if (length < fixedBytes) return STATUS_BAD_FORMAT;
    if (FilterStatus status = NewObject()) return status;
    OrderCursor& cursor = gGoca.cursor;
    PointF at = ReadPoint();
    SetCurrentPosition(at.x, at.y);
    cursor.Skip(4u * gGoca.coordinateSize + 2);
    uint32_t count = cursor.BigEndianWord();
    uint32_t room = length - fixedBytes;
    return MakeLabel(kCharStrExt, count < room ? count : room);
}

FilterStatus CharStrExtAtCP() { return OpenExtendedOrder(); }

}  // namespace kvr::goca
