// A builder of Macintosh PICT pictures for tests, in readable calls: the
// picture header and version opcodes of version 1 or 2, opcodes with their
// data, and the end opcode with picSize patched.
//
// Version 1 writes one-byte opcodes; version 2 writes opcode words and keeps
// every opcode on an even offset of the picture (a pad byte after odd data),
// starting with HeaderOp. Calls that write an opcode take the data's
// QuickDraw order: Rects as top, left, bottom, right, Points as v, h.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kvr/testing/byte_builder.h"

namespace kvr::testing {

struct PictRect {
    int16_t top = 0, left = 0, bottom = 0, right = 0;
};

class PictBuilder {
public:
    enum class Prefix { NONE, MAC_HEADER, MAC_BINARY };  // the 512-byte header; MacBinary's 128 bytes before it

    PictBuilder(int version, PictRect frame, Prefix prefix = Prefix::MAC_HEADER);

    int version() const { return version_; }
    // Offset of the picture (its picSize word) in the file.
    size_t pictureStart() const { return pictureStart_; }

    // An opcode (a byte in version 1, a word in version 2, after a pad byte
    // when the data before it was odd), then raw data.
    PictBuilder& Op(uint16_t opcode);
    PictBuilder& U8(uint8_t value);
    PictBuilder& U16(uint16_t value);
    PictBuilder& S16(int16_t value) { return U16(static_cast<uint16_t>(value)); }
    PictBuilder& U32(uint32_t value);
    PictBuilder& Bytes(const std::vector<uint8_t>& bytes);
    PictBuilder& Zeros(size_t count);
    PictBuilder& Rect(PictRect rect);
    PictBuilder& Point(int16_t v, int16_t h);

    // ---- Opcodes with their data
    PictBuilder& RectOp(uint16_t opcode, PictRect rect) { return Op(opcode).Rect(rect); }
    PictBuilder& ArcOp(uint16_t opcode, PictRect rect, int16_t startAngle, int16_t arcAngle);
    // A Polygon of the points (v, h pairs), its box their bounds; polySize
    // may be given to build a malformed one.
    PictBuilder& Polygon(uint16_t opcode, const std::vector<std::pair<int16_t, int16_t>>& points);
    PictBuilder& PolygonSized(uint16_t opcode, uint16_t polySize, PictRect bbox, const std::vector<uint8_t>& data);
    // A Region of rgnSize 10 + scan bytes.
    PictBuilder& Region(uint16_t opcode, PictRect bbox, const std::vector<uint8_t>& scanLines = {});
    PictBuilder& Clip(PictRect rect) { return Region(0x0001, rect); }
    PictBuilder& PnSize(int16_t v, int16_t h) { return Op(0x0007).Point(v, h); }
    PictBuilder& PnMode(uint16_t mode) { return Op(0x0008).U16(mode); }
    PictBuilder& PnPattern(const std::vector<uint8_t>& rows) { return Op(0x0009).Bytes(rows); }
    PictBuilder& FillPattern(const std::vector<uint8_t>& rows) { return Op(0x000A).Bytes(rows); }
    PictBuilder& OvalSize(int16_t v, int16_t h) { return Op(0x000B).Point(v, h); }
    PictBuilder& Origin(int16_t dh, int16_t dv) { return Op(0x000C).S16(dh).S16(dv); }
    PictBuilder& FgColor(uint32_t constant) { return Op(0x000E).U32(constant); }
    PictBuilder& BkColor(uint32_t constant) { return Op(0x000F).U32(constant); }
    PictBuilder& RgbFgColor(uint16_t r, uint16_t g, uint16_t b) { return Op(0x001A).U16(r).U16(g).U16(b); }
    PictBuilder& RgbBkColor(uint16_t r, uint16_t g, uint16_t b) { return Op(0x001B).U16(r).U16(g).U16(b); }
    PictBuilder& Line(int16_t v0, int16_t h0, int16_t v1, int16_t h1) { return Op(0x0020).Point(v0, h0).Point(v1, h1); }
    PictBuilder& LineFrom(int16_t v, int16_t h) { return Op(0x0021).Point(v, h); }
    PictBuilder& ShortLine(int16_t v, int16_t h, int8_t dh, int8_t dv);
    PictBuilder& ShortLineFrom(int8_t dh, int8_t dv);
    // Text at (v, h): LongText with its count and characters.
    PictBuilder& LongText(int16_t v, int16_t h, const std::string& text);
    PictBuilder& ShortComment(uint16_t kind) { return Op(0x00A0).U16(kind); }
    PictBuilder& LongComment(uint16_t kind, const std::vector<uint8_t>& data);
    PictBuilder& DefHilite() { return Op(0x001E); }
    // A 1-bit bit map of rows of rowBytes bytes each, source and destination
    // its bounds, transfer mode srcCopy: BitsRect rows stand as they are,
    // PackBitsRect rows of 8 bytes or more are packed.
    PictBuilder& BitMap(uint16_t opcode, uint16_t rowBytes, PictRect bounds,
                        const std::vector<std::vector<uint8_t>>& rows, uint16_t mode = 0);
    // A pixel map: indexed (pixelType 0, with its colour table of red,
    // green, blue words) or direct (DirectBitsRect, pixelType 16). Its rows
    // are given unpacked: 32-bit rows of packType 4 as their planes.
    struct PixMapSpec {
        uint16_t rowBytes = 0;
        PictRect bounds;
        uint16_t packType = 0, pixelSize = 8, cmpCount = 1, cmpSize = 8;
        std::vector<std::array<uint16_t, 3>> colours;
        uint16_t mode = 0;
    };
    PictBuilder& PixMap(uint16_t opcode, const PixMapSpec& map, const std::vector<std::vector<uint8_t>>& rows);
    // Rows as a bit map or pixel map stores them: packed ones each with its
    // byte count (a word above 250 bytes of rowBytes) and literal packets of
    // unit-byte items, then the pad byte that keeps version 2 data even.
    PictBuilder& MapRows(bool packed, uint16_t rowBytes, const std::vector<std::vector<uint8_t>>& rows,
                         size_t unit = 1);

    // The end opcode, picSize patched with the picture's low 16 bits.
    std::vector<uint8_t> Finish();
    // The bytes so far, without the end opcode (a picture cut short).
    std::vector<uint8_t> Unfinished() const { return bytes_.bytes(); }

private:
    int version_;
    size_t pictureStart_;
    BigEndianBuilder bytes_;
};

}  // namespace kvr::testing
