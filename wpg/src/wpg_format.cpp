// WordPerfect graphics level 1: header, record framing and field layouts.
#include "kvr/wpg/wpg_format.h"

#include <algorithm>

#include "kvr/frame/byte_order.h"

namespace kvr::wpg {

namespace {

// Reads fields one after another from data the caller has measured.
class Fields {
public:
    // None of the readers checks a bound. Each Decode has to compare data.size() with its whole
    // layout first, because indexing a span past its end is undefined.
    explicit Fields(std::span<const uint8_t> data) : data_(data) {}
    uint8_t U8() { return data_[at_++]; }
    uint16_t U16() {
        const uint16_t value = GetU16(&data_[at_]);
        at_ += 2;
        return value;
    }
    // The cast keeps the bits, so 0xFFFF reads as -1; PutS16 does the reverse.
    int16_t S16() { return static_cast<int16_t>(U16()); }
    void Skip(size_t count) { at_ += count; }

private:
    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

void Put8(std::vector<uint8_t>& out, uint8_t value) { out.push_back(value); }
// Low byte first: 300 is 0x012C and goes out as 0x2C, 0x01.
void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutS16(std::vector<uint8_t>& out, int16_t value) { Put16(out, static_cast<uint16_t>(value)); }
void PutZeros(std::vector<uint8_t>& out, size_t count) { out.insert(out.end(), count, 0); }

// In the length byte this value announces a word, so a length of 255 cannot use the short form.
constexpr uint8_t kLengthMarker = 0xFF;
constexpr uint16_t kLongForm = 0x8000;

}  // namespace

bool IsWpgHeader(std::span<const uint8_t> bytes) {
    // The size test comes first and guards both the signature comparison and the read of byte 9.
    return bytes.size() >= WPG_HEADER_SIZE &&
           std::equal(std::begin(WPG_SIGNATURE), std::end(WPG_SIGNATURE), bytes.begin()) && bytes[9] == WPG_FILE_TYPE;
}

void EncodeWpgHeader(const WpgFileHeader& header, std::vector<uint8_t>& out) {
    out.insert(out.end(), std::begin(WPG_SIGNATURE), std::end(WPG_SIGNATURE));
    // The 32-bit offset is written as two words, low word first, so 16 becomes the bytes 16, 0, 0,
    // 0. With the signature it fills bytes 0 to 7, which puts fileType at byte 9, where
    // IsWpgHeader looks for it.
    Put16(out, static_cast<uint16_t>(header.firstRecord));
    Put16(out, static_cast<uint16_t>(header.firstRecord >> 16));
    Put8(out, header.productType);
    Put8(out, header.fileType);
    Put8(out, header.majorVersion);
    Put8(out, header.minorVersion);
    Put16(out, header.encryptionKey);
    Put16(out, 0);
}

bool DecodeWpgRecordHeader(std::span<const uint8_t> bytes, WpgRecordHeader& header) {
    if (bytes.size() < 2) return false;
    // Stored before the length is known to be complete: after a false return the header may be
    // partly filled and must not be used.
    header.type = bytes[0];
    if (bytes[1] != kLengthMarker) {
        header.length = bytes[1];
        header.headerSize = 2;
        return true;
    }
    if (bytes.size() < 4) return false;
    const uint16_t first = GetU16(&bytes[2]);
    if (!(first & kLongForm)) {
        header.length = first;
        header.headerSize = 4;
        return true;
    }
    if (bytes.size() < 6) return false;
    // For the bytes 05 80 10 00 first is 0x8005; without the marker bit it is 5, and (5 << 16) |
    // 16 gives 327,696.
    header.length = (uint32_t{first & 0x7FFFu} << 16) | GetU16(&bytes[4]);
    header.headerSize = 6;
    return true;
}

bool EncodeWpgRecordHeader(uint8_t type, uint32_t length, std::vector<uint8_t>& out) {
    // The long form has 31 bits for the length. Testing this before the first Put8 keeps out
    // unchanged on failure.
    if (length > 0x7FFFFFFFu) return false;
    Put8(out, type);
    // The bounds are exclusive: 254 is the last short length, 255 the first word length, 32,767
    // the last word length and 32,768 the first long one.
    if (length < kLengthMarker) {
        Put8(out, static_cast<uint8_t>(length));
    } else if (length < kLongForm) {
        Put8(out, kLengthMarker);
        Put16(out, static_cast<uint16_t>(length));
    } else {
        Put8(out, kLengthMarker);
        Put16(out, static_cast<uint16_t>(kLongForm | (length >> 16)));
        Put16(out, static_cast<uint16_t>(length));
    }
    return true;
}

bool AppendWpgRecord(uint8_t type, std::span<const uint8_t> data, std::vector<uint8_t>& out) {
    // The size is compared before it is narrowed to 32 bits, since a larger one could wrap to a
    // small length that does not match the data appended below.
    if (data.size() > 0x7FFFFFFFu || !EncodeWpgRecordHeader(type, static_cast<uint32_t>(data.size()), out))
        return false;
    out.insert(out.end(), data.begin(), data.end());
    return true;
}

// ---- Decoding

bool Decode(std::span<const uint8_t> data, WpgFillAttributes& out) {
    if (data.size() < 2) return false;
    out = {data[0], data[1]};
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgLineAttributes& out) {
    if (data.size() < 4) return false;
    Fields f(data);
    out.style = f.U8();
    out.colorIndex = f.U8();
    out.width = f.U16();
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgLine& out) {
    if (data.size() < 8) return false;
    Fields f(data);
    // Initializers in braces are evaluated left to right, so the four reads follow the order of
    // the fields. Arguments of an ordinary function call would not promise that order.
    out = {f.S16(), f.S16(), f.S16(), f.S16()};
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgRectangle& out) {
    if (data.size() < 8) return false;
    Fields f(data);
    out = {f.S16(), f.S16(), f.S16(), f.S16()};
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgPointList& out) {
    if (data.size() < 2) return false;
    Fields f(data);
    const uint16_t count = f.U16();
    // Four bytes a point: a count of 3 needs 12 bytes behind the count word, 14 in all. Bytes
    // beyond that are accepted and ignored.
    if (size_t{count} * 4 > data.size() - 2) return false;
    // Sized only once the count is known to fit the data. Points from an earlier decode are
    // overwritten or dropped, and a count of 0 leaves the list empty.
    out.points.resize(count);
    for (WpgPoint& p : out.points) p = {f.S16(), f.S16()};
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgEllipse& out) {
    if (data.size() < 16) return false;
    Fields f(data);
    out.centreX = f.S16();
    out.centreY = f.S16();
    out.radiusX = f.S16();
    out.radiusY = f.S16();
    out.rotation = f.S16();
    out.startAngle = f.S16();
    out.endAngle = f.S16();
    out.flags = f.U16();
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgTextHead& out) {
    if (data.size() < WPG_TEXT_HEAD_SIZE) return false;
    Fields f(data);
    out = {f.U16(), f.S16(), f.S16()};
    // The head is already in out when the count turns out too large, so a caller must go by the
    // result and not by the fields.
    return size_t{out.count} <= data.size() - WPG_TEXT_HEAD_SIZE;
}

bool Decode(std::span<const uint8_t> data, WpgTextAttributes& out) {
    if (data.size() < 22) return false;
    Fields f(data);
    out.charWidth = f.U16();
    out.charHeight = f.U16();
    // Bytes 4 to 13 are passed over, which brings the font code to offset 14. Byte 16 is passed
    // over as well, so the alignments and the colour lie at 17, 18 and 19 and the angle at 20.
    f.Skip(10);
    out.fontCode = f.U16();
    f.Skip(1);
    out.hAlign = f.U8();
    out.vAlign = f.U8();
    out.colorIndex = f.U8();
    out.angle = f.S16();
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgColorMapHead& out) {
    if (data.size() < WPG_COLOR_MAP_HEAD_SIZE) return false;
    Fields f(data);
    out = {f.U16(), f.U16()};
    // Two colours need 6 bytes behind the 4-byte head. The first index takes no part in this
    // check.
    return size_t{out.count} * 3 <= data.size() - WPG_COLOR_MAP_HEAD_SIZE;
}

bool Decode(std::span<const uint8_t> data, WpgStart& out) {
    if (data.size() < 6) return false;
    Fields f(data);
    out.version = f.U8();
    out.flags = f.U8();
    out.width = f.U16();
    out.height = f.U16();
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgOutputAttributes& out) {
    // Only the first two bytes are used, yet a record shorter than the full 10 bytes is refused.
    if (data.size() < 10) return false;
    out = {data[0], data[1]};
    return true;
}

bool Decode(std::span<const uint8_t> data, WpgText2Head& out) {
    if (data.size() < WPG_TEXT2_HEAD_SIZE) return false;
    Fields f(data);
    // Passing over bytes 0 to 3 puts the angle at 4, the byte count at 6 and the corners at 8 to
    // 15. Bytes 16 and 17 are passed over too, so the height is at 18; byte 20 is not read.
    f.Skip(4);
    out.angle = f.S16();
    out.byteCount = f.U16();
    out.x1 = f.S16();
    out.y1 = f.S16();
    out.x2 = f.S16();
    out.y2 = f.S16();
    f.Skip(2);
    out.charHeight = f.U16();
    return true;
}

// ---- Encoding

void Encode(const WpgFillAttributes& in, std::vector<uint8_t>& out) {
    Put8(out, in.style);
    Put8(out, in.colorIndex);
}

void Encode(const WpgLineAttributes& in, std::vector<uint8_t>& out) {
    Put8(out, in.style);
    Put8(out, in.colorIndex);
    Put16(out, in.width);
}

void Encode(const WpgLine& in, std::vector<uint8_t>& out) {
    for (int16_t v : {in.x1, in.y1, in.x2, in.y2}) PutS16(out, v);
}

void Encode(const WpgRectangle& in, std::vector<uint8_t>& out) {
    for (int16_t v : {in.x, in.y, in.width, in.height}) PutS16(out, v);
}

void Encode(const WpgPointList& in, std::vector<uint8_t>& out) {
    Put16(out, static_cast<uint16_t>(in.points.size()));
    for (const WpgPoint& p : in.points) {
        PutS16(out, p.x);
        PutS16(out, p.y);
    }
}

void Encode(const WpgEllipse& in, std::vector<uint8_t>& out) {
    // The order of this list is the layout and has to match the reads in Decode.
    for (int16_t v : {in.centreX, in.centreY, in.radiusX, in.radiusY, in.rotation, in.startAngle, in.endAngle})
        PutS16(out, v);
    Put16(out, in.flags);
}

void Encode(const WpgTextHead& in, std::vector<uint8_t>& out) {
    Put16(out, in.count);
    PutS16(out, in.x);
    PutS16(out, in.y);
}

void Encode(const WpgTextAttributes& in, std::vector<uint8_t>& out) {
    Put16(out, in.charWidth);
    Put16(out, in.charHeight);
    // Fills the bytes that Decode passes over; a different number here would shift each later
    // field.
    PutZeros(out, 10);
    Put16(out, in.fontCode);
    PutZeros(out, 1);
    Put8(out, in.hAlign);
    Put8(out, in.vAlign);
    Put8(out, in.colorIndex);
    PutS16(out, in.angle);
}

void Encode(const WpgColorMapHead& in, std::vector<uint8_t>& out) {
    Put16(out, in.first);
    Put16(out, in.count);
}

void Encode(const WpgRgb& in, std::vector<uint8_t>& out) {
    Put8(out, in.red);
    Put8(out, in.green);
    Put8(out, in.blue);
}

void Encode(const WpgStart& in, std::vector<uint8_t>& out) {
    Put8(out, in.version);
    Put8(out, in.flags);
    Put16(out, in.width);
    Put16(out, in.height);
}

void Encode(const WpgOutputAttributes& in, std::vector<uint8_t>& out) {
    Put8(out, in.colorIndex);
    Put8(out, in.lineColorIndex);
    PutZeros(out, 8);
}

void Encode(const WpgText2Head& in, std::vector<uint8_t>& out) {
    PutZeros(out, 4);
    PutS16(out, in.angle);
    Put16(out, in.byteCount);
    for (int16_t v : {in.x1, in.y1, in.x2, in.y2}) PutS16(out, v);
    Put16(out, 0);
    Put16(out, in.charHeight);
    // Brings the head to its 21 bytes, so that text appended next starts at WPG_TEXT2_HEAD_SIZE.
    PutZeros(out, 1);
}

}  // namespace kvr::wpg
