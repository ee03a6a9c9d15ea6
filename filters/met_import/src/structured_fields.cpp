// The structured fields of an OS/2 metafile. Six of them act: the graphics
// data descriptor, the colour attribute table, the graphics data, the image
// object's begin and picture data (image_fields.cpp) and the end of the
// document; the others are read over.
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/goca/goca_state.h"
#include "kvr/goca/handler_table.h"
#include "kvr/goca/met_codes.h"
#include "kvr/goca/order_handlers.h"
#include "kvr/met_import/met_loader.h"

namespace kvr {

namespace {

FilterStatus NoEffect() { return STATUS_OK; }

FilterStatus EndDocument() {
    gMetLoader.bytesLeft = 0;
    return STATUS_OK;
}

// Format codes of the descriptor: 4 names 2-byte values, anything else 4.
uint8_t OperandSize(uint8_t format) { return format == 4 ? 2 : 4; }

// The units per inch of the window parameter {flags, reserved, format,
// unit base, x units per base, y units per base, ...}: base 0 is 10 inches,
// 1 is 10 centimetres. Its words are in the byte order of the orders, as
// LibreOffice reads them. 0 where the base is another or no count is given.
float WindowUnitsPerInch(const uint8_t* data, uint8_t length) {
    if (length < 6) return 0.0f;
    const uint16_t perBase = GetU16(data + 4);
    if (perBase == 0) return 0.0f;
    if (data[3] == 0) return perBase / 10.0f;
    if (data[3] == 1) return perBase * 0.254f;
    return 0.0f;
}

// Parameters {identifier, length N, N bytes}: the GVM subset names the
// coordinate size, the window parameter the units, the current defaults
// of set 8 the transform and arc parameter sizes. A parameter running past
// the field ends the descriptor.
FilterStatus GraphDataDescriptor() {
    OrderCursor& cursor = gGoca.cursor;
    while (cursor.Left() >= 2) {
        uint8_t identifier = cursor.Byte();
        uint8_t length = cursor.Byte();
        if (length > cursor.Left()) break;
        const uint8_t* data = cursor.Position();
        if (identifier == 0xF7 && length >= 1) {
            gGoca.coordinateSize = OperandSize(data[length - 1]);
        } else if (identifier == 0xF6) {
            gGoca.unitsPerInch = WindowUnitsPerInch(data, length);
        } else if (identifier == 0x21 && length >= 7 && data[0] == 8) {
            gGoca.transformSize = OperandSize(data[5]);
            gGoca.arcParamSize = OperandSize(data[6]);
        }
        cursor.Skip(length);
    }
    return STATUS_OK;
}

// Elements of at least 11 bytes: length, start index, format, entries.
// Format 4 entries {flag, red, green, blue} go to the GOCA colour table,
// 3-byte entries {red, green, blue} to the bitmap palette.
FilterStatus ColorAttributeTable() {
    OrderCursor& cursor = gGoca.cursor;
    if (!cursor.Skip(3) || cursor.Left() == 0 || *cursor.Position() == 0x0A) return STATUS_OK;
    while (cursor.Left() > 0) {
        const uint8_t* element = cursor.Position();
        uint8_t length = element[0];
        if (length < 11 || length > cursor.Left()) break;
        uint32_t index = (static_cast<uint32_t>(element[4]) << 16) | (element[5] << 8) | element[6];
        uint8_t format = element[10];
        uint32_t entrySize = format == 4 ? 4 : 3;
        for (uint32_t offset = 11; offset + entrySize <= length; offset += entrySize, ++index) {
            if (index > 255) continue;
            const uint8_t* entry = element + offset;
            if (format == 4) {
                gGoca.colorTable[index][0] = entry[3];
                gGoca.colorTable[index][1] = entry[2];
                gGoca.colorTable[index][2] = entry[1];
                gGoca.colorTable[index][3] = entry[0];
            } else {
                gCurrentDib.colorTable[index][0] = entry[2];
                gCurrentDib.colorTable[index][1] = entry[1];
                gCurrentDib.colorTable[index][2] = entry[0];
            }
        }
        cursor.Skip(length);
    }
    return STATUS_OK;
}

// Progress within a graphics data field, by the input bytes consumed.
FilterStatus ReportOrderProgress() {
    const MetLoaderState& s = gMetLoader;
    uint32_t fieldStart = s.inputLength - s.bytesLeft - (s.fieldLength + 2u);
    uint32_t consumed = fieldStart + 8 + static_cast<uint32_t>(gGoca.cursor.Position() - s.payload);
    return ReportProgress(gMetProgress, s.options, consumed, s.inputLength);
}

FilterStatus GraphData() {
    ResetGocaFieldState();
    return InterpretOrders(gGocaOrderTable, ReportOrderProgress);
}

}  // namespace

const HandlerEntry gStructuredFieldTable[21] = {
    {"GraphDataDescriptor", goca::FIELD_GRAPH_DATA_DESCRIPTOR, 0, GraphDataDescriptor},
    {"ImageDataDesriptor", goca::FIELD_IMAGE_DATA_DESCRIPTOR, 0, NoEffect},
    {"BeginResourceGroup", goca::FIELD_BEGIN_RESOURCE_GROUP, 0, NoEffect},
    {"BeginClrAttrTable", goca::FIELD_BEGIN_CLR_ATTR_TABLE, 0, NoEffect},
    {"BeginDocument", goca::FIELD_BEGIN_DOCUMENT, 0, NoEffect},
    {"BeginGraphObject", goca::FIELD_BEGIN_GRAPH_OBJECT, 0, NoEffect},
    {"BeginObjectEnvrGroup", goca::FIELD_BEGIN_OBJECT_ENVR_GROUP, 0, NoEffect},
    {"BeginImageObject", goca::FIELD_BEGIN_IMAGE_OBJECT, 0, BeginImageObject},
    {"EndClrAttrTable", goca::FIELD_END_CLR_ATTR_TABLE, 0, NoEffect},
    {"EndDocument", goca::FIELD_END_DOCUMENT, 0, EndDocument},
    {"EndGraphObject", goca::FIELD_END_GRAPH_OBJECT, 0, NoEffect},
    {"EndResourceGroup", goca::FIELD_END_RESOURCE_GROUP, 0, NoEffect},
    {"EndObjectEnvrGroup", goca::FIELD_END_OBJECT_ENVR_GROUP, 0, NoEffect},
    {"EndImageObject", goca::FIELD_END_IMAGE_OBJECT, 0, NoEffect},
    {"MapCodedFont", goca::FIELD_MAP_CODED_FONT, 0, NoEffect},
    {"MapClrAttrTable", goca::FIELD_MAP_CLR_ATTR_TABLE, 0, NoEffect},
    {"MapDataResource", goca::FIELD_MAP_DATA_RESOURCE, 0, NoEffect},
    {"ClrAttrTable", goca::FIELD_CLR_ATTR_TABLE, 0, ColorAttributeTable},
    {"GraphData", goca::FIELD_GRAPH_DATA, 0, GraphData},
    {"ImagePicData", goca::FIELD_IMAGE_PIC_DATA, 0, ImagePicData},
    {"", 0, 0, goca::Nop},
};

}  // namespace kvr
