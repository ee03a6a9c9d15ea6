/*
 * Builds a PICT file in memory by appending to one byte buffer, so the order of calls is the order
 * of bytes in the file. The constructor writes the optional prefix, a size word of 0, the frame
 * and the version; opcode methods follow, and Finish closes the picture and patches the size.
 * Offsets for alignment and size count from pictureStart_, not from the start of the file. Sizes
 * and values the caller passes are not checked against the data.
 */
#include "kvr/testing/pict_builder.h"

#include <algorithm>
#include <string>

#include "kvr/pict/pict_format.h"

namespace kvr::testing {

using namespace kvr::pict;

PictBuilder::PictBuilder(int version, PictRect frame, Prefix prefix) : version_(version) {
    // MAC_BINARY passes both tests and gets its own prefix followed by the Mac header.
    if (prefix == Prefix::MAC_BINARY) bytes_.Zeros(kMacBinaryPrefixSize);
    if (prefix != Prefix::NONE) bytes_.Zeros(kMacHeaderSize);
    pictureStart_ = bytes_.size();
    bytes_.U16(0);
    Rect(frame);
    if (version_ == 1) {
        bytes_.U8(OP_VERSION).U8(kVersion1Byte);
        return;
    }
    bytes_.U16(OP_VERSION).U16(kVersion2Word);
    // HeaderOp: the extended header's version, the frame as Fixed left,
    // top, right, bottom, and a reserved long.
    bytes_.U16(OP_HEADER_OP).S32(kHeaderOpVersion);
    // Fixed is 16.16, so the edge is the high word and the fraction is 0: 100 becomes 0x00640000.
    // The order here, left first, differs from Rect, which writes top first.
    for (int16_t edge : {frame.left, frame.top, frame.right, frame.bottom}) bytes_.S16(edge).U16(0);
    bytes_.U32(0);
}

// Version 1 opcodes are one byte, so 0x0022 goes out as 0x22. Otherwise they are words at even
// offsets, and a zero byte is added first when the data before ended on an odd one, as after a
// LongText of two letters.
PictBuilder& PictBuilder::Op(uint16_t opcode) {
    if (version_ == 1) {
        bytes_.U8(static_cast<uint8_t>(opcode));
        return *this;
    }
    if ((bytes_.size() - pictureStart_) % 2 != 0) bytes_.U8(0);
    bytes_.U16(opcode);
    return *this;
}

PictBuilder& PictBuilder::U8(uint8_t value) {
    bytes_.U8(value);
    return *this;
}

PictBuilder& PictBuilder::U16(uint16_t value) {
    bytes_.U16(value);
    return *this;
}

PictBuilder& PictBuilder::U32(uint32_t value) {
    bytes_.U32(value);
    return *this;
}

PictBuilder& PictBuilder::Bytes(const std::vector<uint8_t>& bytes) {
    bytes_.Bytes(bytes);
    return *this;
}

PictBuilder& PictBuilder::Zeros(size_t count) {
    bytes_.Zeros(count);
    return *this;
}

PictBuilder& PictBuilder::Rect(PictRect rect) {
    bytes_.S16(rect.top).S16(rect.left).S16(rect.bottom).S16(rect.right);
    return *this;
}

PictBuilder& PictBuilder::Point(int16_t v, int16_t h) {
    bytes_.S16(v).S16(h);
    return *this;
}

PictBuilder& PictBuilder::ArcOp(uint16_t opcode, PictRect rect, int16_t startAngle, int16_t arcAngle) {
    return Op(opcode).Rect(rect).S16(startAngle).S16(arcAngle);
}

// The box starts inside out, so the first point sets all four edges. Points (10, 20) and (30, 5)
// give top 10, left 5, bottom 30, right 20 and 8 bytes of data. No points would leave it inside
// out, hence the reset to zeros.
PictBuilder& PictBuilder::Polygon(uint16_t opcode, const std::vector<std::pair<int16_t, int16_t>>& points) {
    PictRect box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    std::vector<uint8_t> data;
    for (auto [v, h] : points) {
        box = {std::min(box.top, v), std::min(box.left, h), std::max(box.bottom, v), std::max(box.right, h)};
        for (int16_t word : {v, h}) {
            data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(word) >> 8));
            data.push_back(static_cast<uint8_t>(word));
        }
    }
    if (points.empty()) box = {};
    return PolygonSized(opcode, static_cast<uint16_t>(kPolygonHeaderSize + data.size()), box, data);
}

// Writes size and box as given, so they may disagree with data; Polygon works out matching ones.
PictBuilder& PictBuilder::PolygonSized(uint16_t opcode, uint16_t polySize, PictRect bbox,
                                       const std::vector<uint8_t>& data) {
    return Op(opcode).U16(polySize).Rect(bbox).Bytes(data);
}

PictBuilder& PictBuilder::Region(uint16_t opcode, PictRect bbox, const std::vector<uint8_t>& scanLines) {
    return Op(opcode).U16(static_cast<uint16_t>(kRectRegionSize + scanLines.size())).Rect(bbox).Bytes(scanLines);
}

// The offsets go out horizontal first, unlike Point, which writes the vertical first.
PictBuilder& PictBuilder::ShortLine(int16_t v, int16_t h, int8_t dh, int8_t dv) {
    return Op(0x0022).Point(v, h).U8(static_cast<uint8_t>(dh)).U8(static_cast<uint8_t>(dv));
}

PictBuilder& PictBuilder::ShortLineFrom(int8_t dh, int8_t dv) {
    return Op(0x0023).U8(static_cast<uint8_t>(dh)).U8(static_cast<uint8_t>(dv));
}

// The length is a single byte, so text must not be longer than 255 bytes.
PictBuilder& PictBuilder::LongText(int16_t v, int16_t h, const std::string& text) {
    Op(OP_LONG_TEXT).Point(v, h).U8(static_cast<uint8_t>(text.size()));
    bytes_.Text(text);
    return *this;
}

PictBuilder& PictBuilder::LongComment(uint16_t kind, const std::vector<uint8_t>& data) {
    return Op(OP_LONG_COMMENT).U16(kind).U16(static_cast<uint16_t>(data.size())).Bytes(data);
}

PictBuilder& PictBuilder::BitMap(uint16_t opcode, uint16_t rowBytes, PictRect bounds,
                                 const std::vector<std::vector<uint8_t>>& rows, uint16_t mode) {
    // The same rectangle serves as bounds, source and destination, so the picture is drawn
    // unscaled.
    Op(opcode).U16(rowBytes).Rect(bounds).Rect(bounds).Rect(bounds).U16(mode);
    const bool packed = opcode != OP_BITS_RECT && opcode != OP_BITS_RGN && RowsArePacked(rowBytes);
    return MapRows(packed, rowBytes, rows);
}

PictBuilder& PictBuilder::PixMap(uint16_t opcode, const PixMapSpec& map,
                                 const std::vector<std::vector<uint8_t>>& rows) {
    const bool direct = opcode == OP_DIRECT_BITS_RECT || opcode == OP_DIRECT_BITS_RGN;
    Op(opcode);
    if (direct) U32(kDirectBaseAddr);
    U16(static_cast<uint16_t>(map.rowBytes | kPixMapFlag)).Rect(map.bounds);
    U16(0).U16(map.packType).U32(0).U32(kFixed72Dpi).U32(kFixed72Dpi);
    U16(direct ? kPixelTypeDirect : 0).U16(map.pixelSize).U16(map.cmpCount).U16(map.cmpSize);
    U32(0).U32(0).U32(0);
    if (!direct) {
        // The table states its count less one, so two colours give 1; an indexed map needs at
        // least one colour.
        U32(0).U16(0).U16(static_cast<uint16_t>(map.colours.size() - 1));
        for (size_t i = 0; i < map.colours.size(); ++i) {
            U16(static_cast<uint16_t>(i));
            for (uint16_t c : map.colours[i]) U16(c);
        }
    }
    Rect(map.bounds).Rect(map.bounds).U16(map.mode);
    if (opcode == OP_BITS_RGN || opcode == OP_PACK_BITS_RGN || opcode == OP_DIRECT_BITS_RGN)
        U16(kRectRegionSize).Rect(map.bounds);
    const bool unpacked = opcode == OP_BITS_RECT || opcode == OP_BITS_RGN || !RowsArePacked(map.rowBytes) ||
                          (direct && (map.packType == kPackTypeUnpacked || map.packType == 2));
    // Word packing repeats 16-bit pixels, so its packets count items of two bytes.
    return MapRows(!unpacked, map.rowBytes, rows, direct && map.packType == kPackTypeWords ? 2 : 1);
}

PictBuilder& PictBuilder::MapRows(bool packed, uint16_t rowBytes, const std::vector<std::vector<uint8_t>>& rows,
                                  size_t unit) {
    const size_t start = bytes_.size();
    for (const std::vector<uint8_t>& row : rows) {
        if (!packed) {
            bytes_.Bytes(row);
            continue;
        }
        // Literal packets of at most 128 items: a flag n, then n + 1 items.
        std::vector<uint8_t> packets;
        const size_t items = row.size() / unit;
        // A row of 300 bytes with unit 1 gives packets of 128, 128 and 44 items with flags 127,
        // 127 and 43, 303 bytes in all. With unit 2 it is 150 items, so flags 127 and 21.
        for (size_t at = 0; at < items; at += 128) {
            const size_t n = std::min<size_t>(128, items - at);
            packets.push_back(static_cast<uint8_t>(n - 1));
            packets.insert(packets.end(), row.begin() + at * unit, row.begin() + (at + n) * unit);
        }
        // The width of the count follows from rowBytes, not from the packed size, as a reader
        // knows just rowBytes at this point.
        if (RowCountIsWord(rowBytes)) {
            bytes_.U16(static_cast<uint16_t>(packets.size()));
        } else {
            bytes_.U8(static_cast<uint8_t>(packets.size()));
        }
        bytes_.Bytes(packets);
    }
    if (version_ == 2 && (bytes_.size() - start) % 2 != 0) bytes_.U8(0);
    return *this;
}

// Call it once, last: each call appends another end opcode. The size is patched after that opcode
// so as to include it, and keeps the low 16 bits: 70000 bytes are stored as 4464.
std::vector<uint8_t> PictBuilder::Finish() {
    Op(OP_END_OF_PICTURE);
    bytes_.PatchU16(pictureStart_, static_cast<uint16_t>(bytes_.size() - pictureStart_));
    return bytes_.bytes();
}

}  // namespace kvr::testing
