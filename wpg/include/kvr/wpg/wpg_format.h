// WordPerfect graphics (WPG) level 1 as this system reads and writes it.
//
// A file is a 16-byte header and records back to back, the first a Start
// record of 6 data bytes, the last an End record. A record is its type byte,
// its data length in one of three forms, and the data:
//   short: one byte 0x00-0xFE;
//   word:  0xFF, then a word with bit 15 clear (255 to 32,767);
//   long:  0xFF, then a word with bit 15 set, then a second word:
//          ((first & 0x7FFF) << 16) | second.
// Writers take the shortest form that holds the length. Everything is
// little-endian; coordinates are signed words in 1/1200 inch, y up; angles
// whole degrees counter-clockwise.
//
// The layouts below decode a record's data (false when the data are shorter
// than the layout, nothing read past them) and encode it (appending exactly
// the layout's bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kvr::wpg {

constexpr uint32_t WPG_UNITS_PER_INCH = 1200;
constexpr uint32_t WPG_MAX_RECORD = 32000;  // the longest record the import takes
constexpr uint32_t WPG_HEADER_SIZE = 16;
constexpr uint32_t WPG_START_RECORD_SIZE = 8;  // type, short length, 6 data bytes
constexpr uint32_t WPG_FIRST_RECORD_OFFSET = WPG_HEADER_SIZE + WPG_START_RECORD_SIZE;  // 24
constexpr uint8_t WPG_FILE_TYPE = 22;
constexpr uint32_t WPG_MAX_RECORD_HEADER = 6;
constexpr uint8_t WPG_SIGNATURE[4] = {0xFF, 'W', 'P', 'C'};

enum WpgRecordType : uint8_t {
    WPG_FILL_ATTRIBUTES = 1,
    WPG_LINE_ATTRIBUTES = 2,
    WPG_LINE = 5,
    WPG_POLYLINE = 6,
    WPG_RECTANGLE = 7,
    WPG_POLYGON = 8,
    WPG_ELLIPSE = 9,
    WPG_BITMAP = 11,
    WPG_TEXT = 12,
    WPG_TEXT_ATTRIBUTES = 13,
    WPG_COLOR_MAP = 14,
    WPG_START = 15,
    WPG_END = 16,
    WPG_OUTPUT_ATTRIBUTES = 18,
    WPG_BITMAP2 = 20,
    WPG_TEXT2 = 24,
};

// Font codes of the text attributes.
constexpr uint16_t WPG_FONT_COURIER = 3408;
constexpr uint16_t WPG_FONT_HELVETICA = 4432;
constexpr uint16_t WPG_FONT_TIMES = 6480;

// Ellipse flags: closed to the centre, closed by a straight line.
constexpr uint16_t WPG_ELLIPSE_PIE = 0x1;
constexpr uint16_t WPG_ELLIPSE_CHORD = 0x2;

// ---- Header and framing

struct WpgFileHeader {
    uint32_t firstRecord = WPG_HEADER_SIZE;
    uint8_t productType = 1;
    uint8_t fileType = WPG_FILE_TYPE;
    uint8_t majorVersion = 1;
    uint8_t minorVersion = 0;
    uint16_t encryptionKey = 0;
};

// The signature and file type 22 at the start of bytes (16 or more).
bool IsWpgHeader(std::span<const uint8_t> bytes);
void EncodeWpgHeader(const WpgFileHeader& header, std::vector<uint8_t>& out);

// A record's type, data length and header size (2, 4 or 6).
struct WpgRecordHeader {
    uint8_t type = 0;
    uint32_t length = 0;
    uint8_t headerSize = 0;
};

// Decodes the header at the start of bytes: false when they end inside it.
bool DecodeWpgRecordHeader(std::span<const uint8_t> bytes, WpgRecordHeader& header);
// Appends the type and the shortest length form; lengths above 0x7FFFFFFF
// cannot be written (false, nothing appended).
bool EncodeWpgRecordHeader(uint8_t type, uint32_t length, std::vector<uint8_t>& out);
// Appends a whole record: its header and data.
bool AppendWpgRecord(uint8_t type, std::span<const uint8_t> data, std::vector<uint8_t>& out);

// ---- Field layouts

struct WpgFillAttributes {  // type 1, 2 bytes
    uint8_t style = 0;
    uint8_t colorIndex = 0;
};
struct WpgLineAttributes {  // type 2, 4 bytes
    uint8_t style = 0;
    uint8_t colorIndex = 0;
    uint16_t width = 0;
};
struct WpgLine {  // type 5, 8 bytes
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct WpgRectangle {  // type 7, 8 bytes
    int16_t x = 0, y = 0, width = 0, height = 0;
};
struct WpgPoint {
    int16_t x = 0, y = 0;
};
// Polyline (6) and Polygon (8): a word count, then the points. Decoding
// fails when the count needs more bytes than the data hold.
struct WpgPointList {
    std::vector<WpgPoint> points;
};
struct WpgEllipse {  // type 9, 16 bytes
    int16_t centreX = 0, centreY = 0, radiusX = 0, radiusY = 0;
    int16_t rotation = 0, startAngle = 0, endAngle = 0;
    uint16_t flags = 0;
};
// Graphics text, first form (12): count, x, y, then the characters; the
// text lies in the data from offset 6. Decoding fails when the count needs
// more bytes than the data hold.
struct WpgTextHead {
    uint16_t count = 0;
    int16_t x = 0, y = 0;
};
constexpr size_t WPG_TEXT_HEAD_SIZE = 6;
struct WpgTextAttributes {  // type 13, 22 bytes
    uint16_t charWidth = 0, charHeight = 0;
    uint16_t fontCode = 0;
    uint8_t hAlign = 0, vAlign = 0, colorIndex = 0;
    int16_t angle = 0;
};
// Colour map (14): first index and count, then count (red, green, blue)
// triples from offset 4.
struct WpgColorMapHead {
    uint16_t first = 0, count = 0;
};
constexpr size_t WPG_COLOR_MAP_HEAD_SIZE = 4;
struct WpgRgb {
    uint8_t red = 0, green = 0, blue = 0;
};
struct WpgStart {  // type 15, 6 bytes
    uint8_t version = 1;
    uint8_t flags = 0;
    uint16_t width = 0, height = 0;
};
struct WpgOutputAttributes {  // type 18, 10 bytes
    uint8_t colorIndex = 0;
    uint8_t lineColorIndex = 0;
};
// Graphics text, second form (24): the head, then byteCount bytes of text
// data (text_codes.h) from offset 21. Decoding fails when the data are
// shorter than the head; the caller checks the text's bytes.
struct WpgText2Head {
    int16_t angle = 0;
    uint16_t byteCount = 0;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t charHeight = 0;
};
constexpr size_t WPG_TEXT2_HEAD_SIZE = 21;

bool Decode(std::span<const uint8_t> data, WpgFillAttributes& out);
bool Decode(std::span<const uint8_t> data, WpgLineAttributes& out);
bool Decode(std::span<const uint8_t> data, WpgLine& out);
bool Decode(std::span<const uint8_t> data, WpgRectangle& out);
bool Decode(std::span<const uint8_t> data, WpgPointList& out);
bool Decode(std::span<const uint8_t> data, WpgEllipse& out);
bool Decode(std::span<const uint8_t> data, WpgTextHead& out);
bool Decode(std::span<const uint8_t> data, WpgTextAttributes& out);
bool Decode(std::span<const uint8_t> data, WpgColorMapHead& out);
bool Decode(std::span<const uint8_t> data, WpgStart& out);
bool Decode(std::span<const uint8_t> data, WpgOutputAttributes& out);
bool Decode(std::span<const uint8_t> data, WpgText2Head& out);

void Encode(const WpgFillAttributes& in, std::vector<uint8_t>& out);
void Encode(const WpgLineAttributes& in, std::vector<uint8_t>& out);
void Encode(const WpgLine& in, std::vector<uint8_t>& out);
void Encode(const WpgRectangle& in, std::vector<uint8_t>& out);
void Encode(const WpgPointList& in, std::vector<uint8_t>& out);
void Encode(const WpgEllipse& in, std::vector<uint8_t>& out);
void Encode(const WpgTextHead& in, std::vector<uint8_t>& out);  // the characters follow
void Encode(const WpgTextAttributes& in, std::vector<uint8_t>& out);
void Encode(const WpgColorMapHead& in, std::vector<uint8_t>& out);  // the triples follow
void Encode(const WpgRgb& in, std::vector<uint8_t>& out);
void Encode(const WpgStart& in, std::vector<uint8_t>& out);
void Encode(const WpgOutputAttributes& in, std::vector<uint8_t>& out);
void Encode(const WpgText2Head& in, std::vector<uint8_t>& out);  // the text data follow

}  // namespace kvr::wpg
