// The codes of an OS/2 metafile, one definition for the import that reads
// them and the export that writes them: the structured-field types (the two
// bytes after 0xD3 in a field's introducer) and the GOCA drawing orders.
#pragma once

#include <cstdint>

namespace kvr::goca {

// The class byte every structured-field type starts with.
constexpr uint8_t FIELD_CLASS = 0xD3;

enum FieldCode : uint16_t {
    FIELD_GRAPH_DATA_DESCRIPTOR = 0xA6BB,
    FIELD_IMAGE_DATA_DESCRIPTOR = 0xA6FB,
    FIELD_BEGIN_RESOURCE_GROUP = 0xA8C6,
    FIELD_BEGIN_CLR_ATTR_TABLE = 0xA877,
    FIELD_BEGIN_DOCUMENT = 0xA8A8,
    FIELD_BEGIN_GRAPH_OBJECT = 0xA8BB,
    FIELD_BEGIN_OBJECT_ENVR_GROUP = 0xA8C7,
    FIELD_BEGIN_IMAGE_OBJECT = 0xA8FB,
    FIELD_END_CLR_ATTR_TABLE = 0xA977,
    FIELD_END_DOCUMENT = 0xA9A8,
    FIELD_END_GRAPH_OBJECT = 0xA9BB,
    FIELD_END_RESOURCE_GROUP = 0xA9C6,
    FIELD_END_OBJECT_ENVR_GROUP = 0xA9C7,
    FIELD_END_IMAGE_OBJECT = 0xA9FB,
    FIELD_MAP_CODED_FONT = 0xAB8A,
    FIELD_MAP_CLR_ATTR_TABLE = 0xAB77,
    FIELD_MAP_DATA_RESOURCE = 0xABC3,
    FIELD_CLR_ATTR_TABLE = 0xB077,
    FIELD_GRAPH_DATA = 0xEEBB,
    FIELD_IMAGE_PIC_DATA = 0xEEFB,
};

enum OrderCode : uint8_t {
    ORDER_SET_LINE_TYPE = 0x18,
    ORDER_SET_LINE_WIDTH = 0x19,
    ORDER_SET_CUR_POS = 0x21,
    ORDER_SET_PAT_POS = 0x28,
    ORDER_SET_CHAR_CELL = 0x33,
    ORDER_SET_CHAR_ANGLE = 0x34,
    ORDER_SET_CHAR_SET = 0x38,
    ORDER_SET_CHAR_PRECISION = 0x39,
    ORDER_SET_CHAR_DIRECTION = 0x3A,
    ORDER_END_ELEMENT = 0x49,
    ORDER_END_AREA = 0x60,
    ORDER_BEGIN_AREA = 0x68,
    ORDER_GRAPHIC_SEGMENT = 0x70,
    ORDER_LINE_AT_CP = 0x81,
    ORDER_CHAR_STR_AT_CP = 0x83,
    ORDER_SET_INDEXED_COLOR = 0xA6,
    ORDER_LINE = 0xC1,
    ORDER_CHAR_STRING = 0xC3,
    ORDER_BEGIN_ELEMENT = 0xD2,
    ORDER_BITBLT = 0xD6,
    // An extended order: 0xFE, its second code byte, a big-endian length.
    ORDER_EXTENDED = 0xFE,
    ORDER_EXTENDED_ESCAPE = 0xD5,  // second code byte
};

}  // namespace kvr::goca
