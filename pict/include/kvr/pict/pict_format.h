// The Macintosh PICT picture format: where a picture starts, its header,
// the opcodes and the layout of their data. Every multi-byte field is
// big-endian; coordinates are signed 16-bit values, a Rect is stored top,
// left, bottom, right and a Point v (vertical) then h.
//
// Both PICT filters take their numbers from here: the export writes
// version 2 (16-bit opcodes, data padded to even lengths), the import reads
// versions 1 and 2.
#pragma once

#include <cstdint>

namespace kvr::pict {

// ---- File layout

// The 512-byte header that precedes the picture in a file (contents free).
constexpr uint32_t kMacHeaderSize = 512;
// A MacBinary prefix some files carry before that header.
constexpr uint32_t kMacBinaryPrefixSize = 128;

// The picture header: picSize (the low 16 bits of the picture's length),
// then picFrame as a Rect.
constexpr uint32_t kPicSizeOffset = 0;
constexpr uint32_t kPicFrameOffset = 2;
constexpr uint32_t kPictureHeaderSize = 10;

// Version 2: the picture header is followed by opcode Version with the
// word 0x02FF, then HeaderOp and its 24 bytes.
constexpr uint16_t kVersion2Word = 0x02FF;
constexpr uint8_t kVersion1Byte = 0x01;
constexpr uint32_t kHeaderOpDataSize = 24;
constexpr int32_t kHeaderOpVersion = -1;  // the extended header's version field of a plain version 2 picture
// The extended version 2 header: version -2, a reserved word, hRes and vRes
// (Fixed, the resolution of the picture's coordinates), srcRect (the
// drawing's bounds in that resolution) and 4 reserved bytes; picFrame stays
// in 72-dpi points.
constexpr int16_t kExtendedHeaderOpVersion = -2;

// ---- Opcodes (version 2 words; version 1 uses the low byte of 0x00-0xFF)

enum Opcode : uint16_t {
    OP_NOP = 0x0000,
    OP_CLIP = 0x0001,     // Region
    OP_TX_FONT = 0x0003,  // u16 font number
    OP_TX_FACE = 0x0004,  // style byte (version 2: and a pad byte)
    OP_TX_MODE = 0x0005,
    OP_PN_SIZE = 0x0007,  // Point: height, width
    OP_PN_MODE = 0x0008,  // u16 transfer mode
    OP_PN_PAT = 0x0009,   // Pattern
    OP_FILL_PAT = 0x000A,
    OP_OVAL_SIZE = 0x000B,  // Point: height, width
    OP_ORIGIN = 0x000C,     // s16 dh, s16 dv
    OP_TX_SIZE = 0x000D,    // u16 size
    OP_FG_COLOR = 0x000E,   // u32 colour constant
    OP_BK_COLOR = 0x000F,
    OP_VERSION = 0x0011,
    OP_BK_PIX_PAT = 0x0012,  // pixel pattern: u16 patType, then (type 2) Pattern and RGBColor
    OP_PN_PIX_PAT = 0x0013,
    OP_FILL_PIX_PAT = 0x0014,
    OP_RGB_FG_COLOR = 0x001A,  // RGBColor
    OP_RGB_BK_COLOR = 0x001B,  // RGBColor
    OP_HILITE_MODE = 0x001C,
    OP_HILITE_COLOR = 0x001D,  // RGBColor
    OP_DEF_HILITE = 0x001E,
    OP_OP_COLOR = 0x001F,         // RGBColor
    OP_LINE = 0x0020,             // Point pnLoc, Point newPt
    OP_LINE_FROM = 0x0021,        // Point newPt
    OP_SHORT_LINE = 0x0022,       // Point pnLoc, signed bytes dh, dv
    OP_SHORT_LINE_FROM = 0x0023,  // signed bytes dh, dv
    OP_LONG_TEXT = 0x0028,        // Point, count byte, characters
    OP_DH_TEXT = 0x0029,          // dh byte, count byte, characters
    OP_DV_TEXT = 0x002A,
    OP_DHDV_TEXT = 0x002B,
    OP_FONT_NAME = 0x002C,  // u16 length, u16 font number, name length byte, name
    OP_FRAME_RECT = 0x0030,
    OP_PAINT_RECT = 0x0031,
    OP_ERASE_RECT = 0x0032,
    OP_INVERT_RECT = 0x0033,
    OP_FILL_RECT = 0x0034,
    OP_FRAME_SAME_RECT = 0x0038,
    OP_PAINT_SAME_RECT = 0x0039,
    OP_ERASE_SAME_RECT = 0x003A,
    OP_INVERT_SAME_RECT = 0x003B,
    OP_FILL_SAME_RECT = 0x003C,
    OP_FRAME_RRECT = 0x0040,
    OP_PAINT_RRECT = 0x0041,
    OP_FILL_RRECT = 0x0044,
    OP_FRAME_SAME_RRECT = 0x0048,
    OP_PAINT_SAME_RRECT = 0x0049,
    OP_FILL_SAME_RRECT = 0x004C,
    OP_FRAME_OVAL = 0x0050,
    OP_PAINT_OVAL = 0x0051,
    OP_ERASE_OVAL = 0x0052,
    OP_INVERT_OVAL = 0x0053,
    OP_FILL_OVAL = 0x0054,
    OP_FRAME_SAME_OVAL = 0x0058,
    OP_PAINT_SAME_OVAL = 0x0059,
    OP_FILL_SAME_OVAL = 0x005C,
    OP_FRAME_ARC = 0x0060,  // Rect, startAngle, arcAngle
    OP_PAINT_ARC = 0x0061,
    OP_ERASE_ARC = 0x0062,
    OP_INVERT_ARC = 0x0063,
    OP_FILL_ARC = 0x0064,
    OP_FRAME_SAME_ARC = 0x0068,  // startAngle, arcAngle
    OP_FILL_SAME_ARC = 0x006C,
    OP_FRAME_POLY = 0x0070,  // Polygon
    OP_PAINT_POLY = 0x0071,
    OP_FILL_POLY = 0x0074,
    OP_FRAME_RGN = 0x0080,  // Region
    OP_PAINT_RGN = 0x0081,
    OP_FILL_RGN = 0x0084,
    OP_BITS_RECT = 0x0090,  // bit map or pixel map, unpacked rows
    OP_BITS_RGN = 0x0091,
    OP_PACK_BITS_RECT = 0x0098,  // bit map or pixel map, packed rows
    OP_PACK_BITS_RGN = 0x0099,
    OP_DIRECT_BITS_RECT = 0x009A,  // baseAddr, direct pixel map
    OP_DIRECT_BITS_RGN = 0x009B,
    OP_SHORT_COMMENT = 0x00A0,  // u16 kind
    OP_LONG_COMMENT = 0x00A1,   // u16 kind, u16 size, data
    OP_END_OF_PICTURE = 0x00FF,
    OP_HEADER_OP = 0x0C00,
};

// ---- Opcodes without a layout of their own (reserved for future use)
//
// Every opcode from 0xA2 on belongs to a range whose data a reader passes
// over by one rule: a u16 length (0xA2-0xAF), nothing (0xB0-0xCF,
// 0x8000-0x80FF), a u32 length (0xD0-0xFE, 0x8100 and up), two bytes
// (0x0100-0x01FF), 2 * (opcode >> 8) bytes (0x0200-0x0BFE, and 0x0BFF with
// its 22), 24 bytes (0x0C01-0x0FFF), 32 (0x1000-0x7EFF) or 254
// (0x7F00-0x7FFF). The first opcode of each range names it.
enum OpcodeRange : uint16_t {
    RANGE_WORD_LENGTH = 0x00A2,
    RANGE_NO_DATA = 0x00B0,
    RANGE_LONG_LENGTH = 0x00D0,
    RANGE_TWO_BYTES = 0x0100,
    RANGE_HIGH_BYTE_WORDS = 0x0200,
    RANGE_HIGH_BYTE_LAST = 0x0BFF,
    RANGE_HEADER_SIZED = 0x0C01,
    RANGE_32_BYTES = 0x1000,
    RANGE_254_BYTES = 0x7F00,
    RANGE_NO_DATA_HIGH = 0x8000,
    RANGE_LONG_LENGTH_HIGH = 0x8100,
};

// The range an opcode from 0xA2 on belongs to; 0xFF, 0x0BFF and 0x0C00
// stand for themselves, and opcodes below 0xA2 are their own.
constexpr uint16_t OpcodeRangeOf(uint16_t opcode) {
    if (opcode < RANGE_WORD_LENGTH) return opcode;
    if (opcode <= 0x00AF) return RANGE_WORD_LENGTH;
    if (opcode <= 0x00CF) return RANGE_NO_DATA;
    if (opcode <= 0x00FE) return RANGE_LONG_LENGTH;
    if (opcode == OP_END_OF_PICTURE) return opcode;
    if (opcode <= 0x01FF) return RANGE_TWO_BYTES;
    if (opcode <= 0x0BFE) return RANGE_HIGH_BYTE_WORDS;
    if (opcode <= OP_HEADER_OP) return opcode;
    if (opcode <= 0x0FFF) return RANGE_HEADER_SIZED;
    if (opcode <= 0x7EFF) return RANGE_32_BYTES;
    if (opcode <= 0x7FFF) return RANGE_254_BYTES;
    if (opcode <= 0x80FF) return RANGE_NO_DATA_HIGH;
    return RANGE_LONG_LENGTH_HIGH;
}

// ---- Common records (sizes in bytes)

constexpr uint32_t kRectSize = 8;
constexpr uint32_t kPointSize = 4;
constexpr uint32_t kPatternSize = 8;   // 8 rows, top row first, bit 7 leftmost
constexpr uint32_t kRgbColorSize = 6;  // u16 red, green, blue
// A Region: u16 rgnSize (the whole region, this word included), Rect, scan lines.
constexpr uint16_t kRectRegionSize = 10;
// A Polygon: u16 polySize (the whole polygon, this word included), Rect
// polyBBox, then Points; polySize is one word, so a polygon holds at most
// (0xFFFF - kPolygonHeaderSize) / kPointSize points.
constexpr uint16_t kPolygonHeaderSize = 10;
constexpr uint32_t kPolygonMaxPoints = (0xFFFFu - kPolygonHeaderSize) / kPointSize;
// Text opcodes carry their character count in one byte.
constexpr uint32_t kTextMaxChars = 255;
// FontName data: its length word counts the font number, the name length
// byte and the name.
constexpr uint16_t kFontNameFixedSize = 3;

// ---- Transfer modes

constexpr uint16_t MODE_SRC_COPY = 0;
constexpr uint16_t MODE_SRC_OR = 1;
constexpr uint16_t MODE_PAT_COPY = 8;
constexpr uint16_t MODE_PAT_OR = 9;
constexpr uint16_t MODE_PAT_XOR = 10;
constexpr uint16_t MODE_NOT_PAT_OR = 13;

// ---- Bit maps and pixel maps

// rowBytes with this bit set introduces a pixel map; the low 15 bits are the
// row size, so a row size must stay below it.
constexpr uint16_t kPixMapFlag = 0x8000;
constexpr uint16_t kRowBytesLimit = 0x8000;
// The pixel map record after rowBytes and bounds: pmVersion, packType,
// packSize, hRes, vRes, pixelType, pixelSize, cmpCount, cmpSize,
// planeBytes, pmTable, pmReserved.
constexpr uint32_t kPixMapRecordSize = 46;  // rowBytes and bounds included
constexpr uint32_t kDirectBaseAddr = 0x000000FF;
constexpr uint32_t kFixed72Dpi = 0x00480000;  // 72.0 as Fixed
constexpr uint16_t kPixelTypeDirect = 16;     // pixelType of direct pixels; below: indexed
constexpr uint16_t kPackTypeDefault = 0;
constexpr uint16_t kPackTypeUnpacked = 1;
constexpr uint16_t kPackTypeWords = 3;   // 16-bit pixels packed in 2-byte units
constexpr uint16_t kPackTypePlanes = 4;  // 32-bit pixels, components as planes, each packed
// The colour table of an indexed pixel map: u32 ctSeed, u16 ctFlags, u16
// ctSize (entries - 1), then entries of {value, red, green, blue} words.
constexpr uint32_t kColorTableHeaderSize = 8;
constexpr uint32_t kColorEntrySize = 8;
constexpr uint16_t kColorTableFlagsDevice = 0x8000;

// Rows of fewer bytes than this are stored unpacked.
constexpr uint16_t kPackedRowsMinBytes = 8;
inline constexpr bool RowsArePacked(uint16_t rowBytes) { return rowBytes >= kPackedRowsMinBytes; }
// A packed row's byte count is one byte up to this row size, a word above.
constexpr uint16_t kByteCountMaxRowBytes = 250;
inline constexpr bool RowCountIsWord(uint16_t rowBytes) { return rowBytes > kByteCountMaxRowBytes; }

// ---- Comments

// The application comment kind; its data starts with a 4-byte signature and
// a local kind word.
constexpr uint16_t kApplicationCommentKind = 100;
constexpr uint32_t kApplicationCommentPrefix = 6;

}  // namespace kvr::pict
