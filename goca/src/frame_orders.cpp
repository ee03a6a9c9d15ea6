// Orders that frame the order stream: no-operation, segments, comments,
// escapes, and the generic readers of orders that change nothing here.
#include "kvr/drawmodel/records.h"
#include "kvr/frame/bitmap.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/order_handlers.h"

namespace kvr::goca {

FilterStatus SkipLongOrder() { return OpenLongOrder(); }

FilterStatus SkipByteOrder() {
    gGoca.cursor.Byte();
    return STATUS_OK;
}

FilterStatus SkipExtendedOrder() { return OpenExtendedOrder(); }

FilterStatus Nop() {
    // Segment characteristic 100 marks the rest of the field as not to be drawn.
    if (gGoca.segmentCharacteristic == 100) gGoca.cursor.SkipRest();
    return STATUS_OK;
}

FilterStatus SegChar() {
    if (FilterStatus status = OpenLongOrder()) return status;
    gGoca.cursor.Skip(2);
    gGoca.segmentCharacteristic = static_cast<int16_t>(ReadCoordinate());
    return STATUS_OK;
}

// Segments are not called: the 23 operand bytes are passed over whatever the
// length byte says.
FilterStatus CallSegm() {
    if (gGoca.cursor.Left() < 23) return STATUS_BAD_FORMAT;
    gGoca.cursor.Skip(23);
    return STATUS_OK;
}

FilterStatus GraphicSegment() {
    if (FilterStatus status = OpenLongOrder()) return status;
    gGoca.cursor.Skip(4);  // segment name
    if (gGoca.cursor.Byte() & 0x80) gGoca.penStyle = 5;
    return STATUS_OK;
}

// Identifier 1 carries a bitmap palette; another escape of 68 data bytes
// with 932 at data bytes 54 and 55 asks for the Japanese character set.
FilterStatus ExtendedEscape() {
    uint32_t length = 0;
    if (FilterStatus status = OpenExtendedOrder(&length)) return status;
    if (length < 2) return STATUS_OK;
    OrderCursor& cursor = gGoca.cursor;
    cursor.Byte();  // escape
    uint8_t identifier = cursor.Byte();
    uint32_t data = length - 2;
    if (identifier == 1) {
        if (data < 16) return STATUS_OK;
        cursor.Skip(16);
        for (uint32_t entry = 0; entry < (data - 16) / 4 && entry < 256; ++entry) {
            uint8_t red = cursor.Byte(), green = cursor.Byte(), blue = cursor.Byte();
            cursor.Byte();
            gCurrentDib.colorTable[entry][0] = blue;
            gCurrentDib.colorTable[entry][1] = green;
            gCurrentDib.colorTable[entry][2] = red;
        }
    } else if (data == 68) {
        const uint8_t* bytes = cursor.Position();
        if (bytes[54] == 0xA4 && bytes[55] == 0x03) gCharsetOverride = 0x80;
    }
    return STATUS_OK;
}

}  // namespace kvr::goca
