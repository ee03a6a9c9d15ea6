/*
 * Writes MET test pictures byte by byte, in two layers. GocaOrders collects drawing orders,
 * encoding their operands with the coordinate size, multiplier size and byte order fixed at
 * construction. MetBuilder wraps payloads in structured fields, which are big-endian throughout,
 * and GraphicsData joins the layers by placing the collected orders in one field. Calls append in
 * the order they are made and return the builder for chaining; nesting is not checked, so the
 * caller must pair begins with ends. Picture shows a complete sequence and takes the descriptor's
 * sizes from the orders themselves.
 */
#include "kvr/testing/met_builder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kvr::testing {

namespace {

// Bits above the low 16 are dropped, so callers that need a range check do it first.
void PutLE16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t value) {
    PutLE16(out, value & 0xFFFF);
    PutLE16(out, value >> 16);
}

void PutBE16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// An 8-byte name, padded with blanks as MO:DCA names are.
std::vector<uint8_t> Name8(std::string_view name) {
    std::vector<uint8_t> out(8, ' ');
    // Names longer than eight characters are cut, and the characters are stored as given with no
    // code page conversion. "OEG" becomes its three letters and five blanks.
    for (size_t i = 0; i < name.size() && i < 8; ++i) out[i] = static_cast<uint8_t>(name[i]);
    return out;
}

// Structured-field codes.
constexpr uint16_t kGraphDataDescriptor = 0xA6BB;
constexpr uint16_t kBeginResourceGroup = 0xA8C6;
constexpr uint16_t kBeginColorTable = 0xA877;
constexpr uint16_t kBeginDocument = 0xA8A8;
constexpr uint16_t kBeginGraphObject = 0xA8BB;
constexpr uint16_t kBeginEnvironmentGroup = 0xA8C7;
// Begin and end codes differ only in the high byte: 0xA8BB opens a graphics object and 0xA9BB
// closes it. The 0xD3 in front of them in the file is added by Field.
constexpr uint16_t kEndColorTable = 0xA977;
constexpr uint16_t kEndDocument = 0xA9A8;
constexpr uint16_t kEndGraphObject = 0xA9BB;
constexpr uint16_t kEndResourceGroup = 0xA9C6;
constexpr uint16_t kEndEnvironmentGroup = 0xA9C7;
constexpr uint16_t kColorTable = 0xB077;
constexpr uint16_t kGraphData = 0xEEBB;
constexpr uint16_t kBeginImageObject = 0xA8FB;
constexpr uint16_t kImageDataDescriptor = 0xA6FB;
constexpr uint16_t kImagePictureData = 0xEEFB;
constexpr uint16_t kEndImageObject = 0xA9FB;

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

GocaOrders::GocaOrders(int coordinateSize, int multiplierSize, OperandOrder order)
    : coordinateSize_(coordinateSize), multiplierSize_(multiplierSize), order_(order) {
    // Everything later treats "not 2" as 4, so other sizes have to be stopped here.
    if (coordinateSize != 2 && coordinateSize != 4) throw std::invalid_argument("coordinate size 2 or 4");
    if (multiplierSize != 2 && multiplierSize != 4) throw std::invalid_argument("multiplier size 2 or 4");
}

// Only operands written through PutWord and PutDword follow the chosen order. Extended order
// lengths, image dimensions, path ids and structured fields stay big-endian whatever order_ says.
void GocaOrders::PutWord(std::vector<uint8_t>& out, uint32_t value) const {
    if (order_ == OperandOrder::BigEndian)
        PutBE16(out, value);
    else
        PutLE16(out, value);
}

void GocaOrders::PutDword(std::vector<uint8_t>& out, uint32_t value) const {
    if (order_ == OperandOrder::BigEndian) {
        PutBE16(out, value >> 16);
        PutBE16(out, value & 0xFFFF);
    } else {
        PutLE32(out, value);
    }
}

// Coordinates are signed and stored in two's complement, so -2 becomes 0xFFFE in two bytes. The
// range check stops a value such as 40000 from wrapping to a negative one. Operands are assembled
// in a local vector before they reach bytes_, so a throw here leaves the collected orders
// unchanged.
void GocaOrders::PutCoordinate(std::vector<uint8_t>& out, int32_t value) const {
    if (coordinateSize_ == 2) {
        if (value < -32768 || value > 32767) throw std::out_of_range("2-byte coordinate");
        PutWord(out, static_cast<uint16_t>(value));
    } else {
        PutDword(out, static_cast<uint32_t>(value));
    }
}

// Whole multipliers: the integer part sits in the high byte of a 2-byte value
// or the high word of a 4-byte one, with a zero fraction.
void GocaOrders::PutMultiplier(std::vector<uint8_t>& out, int multiplier) const {
    if (multiplierSize_ == 2) {
        if (multiplier < 0 || multiplier > 255) throw std::out_of_range("2-byte multiplier");
        // A multiplier of 3 becomes 0x0300 here and 0x00030000 in the four-byte form.
        PutWord(out, static_cast<uint32_t>(multiplier) << 8);
    } else {
        PutDword(out, static_cast<uint32_t>(multiplier) << 16);
    }
}

std::vector<uint8_t> GocaOrders::Coordinates(std::initializer_list<MetPoint> points) const {
    std::vector<uint8_t> out;
    for (const MetPoint& p : points) {
        PutCoordinate(out, p.x);
        PutCoordinate(out, p.y);
    }
    return out;
}

// Appends without any checking or length byte. It serves the fixed-length orders and lets a test
// write malformed data on purpose.
GocaOrders& GocaOrders::Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

GocaOrders& GocaOrders::Raw(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

// Layout is code, one length byte, operand; the length does not count the first two bytes. With
// 2-byte coordinates a point takes 4 bytes, so 63 points fit (252 bytes); with 4-byte coordinates
// 31 fit (248). The size is tested before anything is appended, so a failure leaves no
// half-written order.
GocaOrders& GocaOrders::Long(uint8_t code, const std::vector<uint8_t>& operand) {
    if (operand.size() > 255) throw std::length_error("long order operand above 255 bytes");
    bytes_.push_back(code);
    bytes_.push_back(static_cast<uint8_t>(operand.size()));
    return Raw(operand);
}

// The 0xFE prefix marks the extended form, whose length takes two bytes. An operand of 300 bytes
// is announced as 01 2C.
GocaOrders& GocaOrders::Extended(uint8_t code, const std::vector<uint8_t>& operand) {
    if (operand.size() > 0xFFFF) throw std::length_error("extended order operand above 65535 bytes");
    bytes_.push_back(0xFE);
    bytes_.push_back(code);
    PutBE16(bytes_, static_cast<uint32_t>(operand.size()));
    return Raw(operand);
}

GocaOrders& GocaOrders::Nop() { return Raw({0x00}); }

GocaOrders& GocaOrders::Segment(uint8_t flags) {
    // The operand is always 14 bytes, and only its fifth byte varies. Coordinate size and byte
    // order have no effect on it.
    std::vector<uint8_t> operand = {0, 0, 0, 1, flags, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return Long(0x70, operand);
}

GocaOrders& GocaOrders::Comment(const std::vector<uint8_t>& text) { return Long(0x01, text); }

GocaOrders& GocaOrders::SegChar(int32_t value) {
    // Two zero bytes come before the value, so the operand is 4 or 6 bytes long depending on the
    // coordinate size.
    std::vector<uint8_t> operand = {0, 0};
    PutCoordinate(operand, value);
    return Long(0x04, operand);
}

GocaOrders& GocaOrders::SetColor(uint8_t index) { return Raw({0x0A, index}); }

GocaOrders& GocaOrders::SetExtendedColor(uint16_t index) {
    std::vector<uint8_t> operand;
    PutWord(operand, index);
    return Long(0x26, operand);
}

// The index is 24 bits wide: a word in operand order, then the high byte. In little-endian order
// 0x123456 is written as 56 34 12 after the flags. Bits above 24 are dropped.
GocaOrders& GocaOrders::SetIndexedColor(uint32_t index, uint8_t flags) {
    std::vector<uint8_t> operand = {flags};
    PutWord(operand, index & 0xFFFF);
    operand.push_back(static_cast<uint8_t>(index >> 16));
    return Long(0xA6, operand);
}

GocaOrders& GocaOrders::SetBackgroundIndexedColor(uint32_t index) {
    std::vector<uint8_t> operand = {0};
    PutWord(operand, index & 0xFFFF);
    operand.push_back(static_cast<uint8_t>(index >> 16));
    return Long(0xA7, operand);
}

GocaOrders& GocaOrders::SetLineType(uint8_t type) { return Raw({0x18, type}); }
GocaOrders& GocaOrders::SetLineWidth(uint8_t width) { return Raw({0x19, width}); }

// The integer byte comes first in both byte orders, because the pair is written as two separate
// bytes.
GocaOrders& GocaOrders::SetFractionalLineWidth(uint8_t integer, uint8_t fraction) {
    return Long(0x11, {integer, fraction});
}

GocaOrders& GocaOrders::SetPatternSymbol(uint8_t symbol) { return Raw({0x28, symbol}); }

GocaOrders& GocaOrders::SetCurrentPosition(MetPoint p) { return Long(0x21, Coordinates({p})); }

// Values go out in the order p, q, r, s and are sized like coordinates, not like multipliers.
GocaOrders& GocaOrders::SetArcParams(int32_t p, int32_t q, int32_t r, int32_t s) {
    std::vector<uint8_t> operand;
    for (int32_t value : {p, q, r, s}) PutCoordinate(operand, value);
    return Long(0x22, operand);
}

GocaOrders& GocaOrders::Line(std::initializer_list<MetPoint> points) { return Long(0xC1, Coordinates(points)); }
// The AtCP variants start from the current position, so they leave out the first point of their
// counterpart, and their code is 0x40 lower: 0xC1 against 0x81 here, 0xE3 against 0xA3 for partial
// arcs. The current position must have been set by an earlier order.
GocaOrders& GocaOrders::LineAtCP(std::initializer_list<MetPoint> points) { return Long(0x81, Coordinates(points)); }

// The start point is sized like any coordinate, but each step is a pair of signed bytes relative
// to the point before it. A step of (-1, 5) is stored as FF 05 in both coordinate sizes, and one
// step can move at most 127 forward or 128 back on an axis.
GocaOrders& GocaOrders::RelativeLine(MetPoint start, std::initializer_list<std::pair<int8_t, int8_t>> steps) {
    std::vector<uint8_t> operand = Coordinates({start});
    for (auto [dx, dy] : steps) {
        operand.push_back(static_cast<uint8_t>(dx));
        operand.push_back(static_cast<uint8_t>(dy));
    }
    return Long(0xE1, operand);
}

GocaOrders& GocaOrders::RelativeLineAtCP(std::initializer_list<std::pair<int8_t, int8_t>> steps) {
    std::vector<uint8_t> operand;
    for (auto [dx, dy] : steps) {
        operand.push_back(static_cast<uint8_t>(dx));
        operand.push_back(static_cast<uint8_t>(dy));
    }
    return Long(0xA1, operand);
}

GocaOrders& GocaOrders::Fillet(std::initializer_list<MetPoint> points) { return Long(0xC5, Coordinates(points)); }
GocaOrders& GocaOrders::FilletAtCP(std::initializer_list<MetPoint> points) { return Long(0x85, Coordinates(points)); }
GocaOrders& GocaOrders::Bezier(std::initializer_list<MetPoint> points) { return Long(0xE5, Coordinates(points)); }
GocaOrders& GocaOrders::BezierAtCP(std::initializer_list<MetPoint> points) { return Long(0xA5, Coordinates(points)); }
GocaOrders& GocaOrders::Marker(std::initializer_list<MetPoint> points) { return Long(0xC2, Coordinates(points)); }
GocaOrders& GocaOrders::MarkerAtCP(std::initializer_list<MetPoint> points) { return Long(0x82, Coordinates(points)); }

// A flag byte and a zero byte precede six coordinate-sized values: both corners, then the two axes
// of the corner rounding. That makes 14 bytes with 2-byte coordinates and 26 with 4-byte ones.
GocaOrders& GocaOrders::Box(uint8_t flags, MetPoint corner1, MetPoint corner2, int32_t hAxis, int32_t vAxis) {
    std::vector<uint8_t> operand = {flags, 0};
    for (int32_t value : {corner1.x, corner1.y, corner2.x, corner2.y, hAxis, vAxis}) PutCoordinate(operand, value);
    return Long(0xC0, operand);
}

GocaOrders& GocaOrders::BoxAtCP(uint8_t flags, MetPoint corner2, int32_t hAxis, int32_t vAxis) {
    std::vector<uint8_t> operand = {flags, 0};
    for (int32_t value : {corner2.x, corner2.y, hAxis, vAxis}) PutCoordinate(operand, value);
    return Long(0x80, operand);
}

GocaOrders& GocaOrders::BeginArea(uint8_t flags) { return Raw({0x68, flags}); }
GocaOrders& GocaOrders::EndArea() { return Long(0x60, {}); }
// The last four bytes hold path id 1, and FillPath names the same id, so a picture built this way
// works with a single path. SetClipPath needs pathId 1 to refer to it.
GocaOrders& GocaOrders::BeginPath() { return Long(0xD0, {0, 0, 0, 0, 0, 1}); }
GocaOrders& GocaOrders::EndPath() { return Raw({0x7F, 0x00}); }
GocaOrders& GocaOrders::CloseFigure() { return Raw({0x7D, 0x00}); }
GocaOrders& GocaOrders::FillPath() { return Long(0xD7, {0, 0, 0, 0, 0, 1}); }
GocaOrders& GocaOrders::SetClipPath(uint32_t pathId, uint8_t flags) {
    // The id is split by hand into big-endian bytes, so it matches the layout BeginPath uses even
    // when the operand order is little-endian.
    return Long(0xB4, {flags, 0, static_cast<uint8_t>(pathId >> 24), static_cast<uint8_t>(pathId >> 16),
                       static_cast<uint8_t>(pathId >> 8), static_cast<uint8_t>(pathId)});
}

GocaOrders& GocaOrders::FullArc(MetPoint centre, int multiplier) {
    std::vector<uint8_t> operand = Coordinates({centre});
    PutMultiplier(operand, multiplier);
    return Long(0xC7, operand);
}

GocaOrders& GocaOrders::FullArcAtCP(int multiplier) {
    std::vector<uint8_t> operand;
    PutMultiplier(operand, multiplier);
    return Long(0x87, operand);
}

GocaOrders& GocaOrders::Arc(MetPoint start, MetPoint through, MetPoint end) {
    return Long(0xC6, Coordinates({start, through, end}));
}

GocaOrders& GocaOrders::ArcAtCP(MetPoint through, MetPoint end) { return Long(0x86, Coordinates({through, end})); }

// Only the multiplier follows multiplierSize. Both angles are always four bytes, with whole
// degrees in the high word and a zero fraction: 90 becomes 0x005A0000. The cast to unsigned comes
// before the shift so that negative sweeps work too, -90 giving 0xFFA60000.
GocaOrders& GocaOrders::PartialArc(MetPoint start, MetPoint centre, int multiplier, int startDegrees,
                                   int sweepDegrees) {
    std::vector<uint8_t> operand = Coordinates({start, centre});
    PutMultiplier(operand, multiplier);
    PutDword(operand, static_cast<uint32_t>(startDegrees) << 16);
    PutDword(operand, static_cast<uint32_t>(sweepDegrees) << 16);
    return Long(0xE3, operand);
}

GocaOrders& GocaOrders::PartialArcAtCP(MetPoint centre, int multiplier, int startDegrees, int sweepDegrees) {
    std::vector<uint8_t> operand = Coordinates({centre});
    PutMultiplier(operand, multiplier);
    PutDword(operand, static_cast<uint32_t>(startDegrees) << 16);
    PutDword(operand, static_cast<uint32_t>(sweepDegrees) << 16);
    return Long(0xA3, operand);
}

GocaOrders& GocaOrders::SetCharCell(int32_t width, int32_t height) {
    std::vector<uint8_t> operand;
    PutCoordinate(operand, width);
    PutCoordinate(operand, height);
    return Long(0x33, operand);
}

GocaOrders& GocaOrders::SetCharAngle(int32_t x, int32_t y) {
    std::vector<uint8_t> operand;
    PutCoordinate(operand, x);
    PutCoordinate(operand, y);
    return Long(0x34, operand);
}

GocaOrders& GocaOrders::SetTextAlign(uint8_t horizontal, uint8_t vertical) { return Raw({0x36, horizontal, vertical}); }

GocaOrders& GocaOrders::CharStringAtCP(std::string_view text) { return Long(0x83, Bytes(text)); }
GocaOrders& GocaOrders::CharStringMoveAtCP(std::string_view text) { return Long(0xB1, Bytes(text)); }

// The point and the text share the 255-byte limit, leaving 251 characters with 2-byte coordinates
// and 247 with 4-byte ones. CharStringAtCP has no point and can carry all 255.
GocaOrders& GocaOrders::CharString(MetPoint at, std::string_view text) {
    std::vector<uint8_t> operand = Coordinates({at});
    operand.insert(operand.end(), text.begin(), text.end());
    return Long(0xC3, operand);
}

GocaOrders& GocaOrders::CharStringMove(MetPoint at, std::string_view text) {
    std::vector<uint8_t> operand = Coordinates({at});
    operand.insert(operand.end(), text.begin(), text.end());
    return Long(0xF1, operand);
}

// Two zero points and two zero bytes follow the position, so the text starts after a header of 16
// or 28 bytes. A negative count means the real length, so "abc" is announced as 00 03. Any other
// count is written as given, which lets a test declare a length that differs from the text.
GocaOrders& GocaOrders::CharStringExtended(MetPoint at, std::string_view text, int count) {
    std::vector<uint8_t> operand = Coordinates({at, {0, 0}, {0, 0}});
    operand.insert(operand.end(), {0, 0});
    PutBE16(operand, static_cast<uint32_t>(count < 0 ? text.size() : count));
    operand.insert(operand.end(), text.begin(), text.end());
    return Extended(0xF0, operand);
}

// Six bytes, width before height, shared by both begin-image orders. A 32 by 16 image with one bit
// per pixel gives 01 00 00 20 00 10.
std::vector<uint8_t> GocaOrders::ImageFormat(uint8_t bitCount, uint16_t width, uint16_t height) const {
    std::vector<uint8_t> operand = {bitCount, 0};
    PutBE16(operand, width);
    PutBE16(operand, height);
    return operand;
}

GocaOrders& GocaOrders::BeginImage(MetPoint at, uint8_t bitCount, uint16_t width, uint16_t height) {
    std::vector<uint8_t> operand = Coordinates({at});
    std::vector<uint8_t> format = ImageFormat(bitCount, width, height);
    operand.insert(operand.end(), format.begin(), format.end());
    return Long(0xD1, operand);
}

GocaOrders& GocaOrders::BeginImageAtCP(uint8_t bitCount, uint16_t width, uint16_t height) {
    return Long(0x91, ImageFormat(bitCount, width, height));
}

// One order carries one row, so a row is limited to 255 bytes, or 2040 pixels at one bit each.
// Rows belong between a begin-image order and EndImage.
GocaOrders& GocaOrders::ImageData(const std::vector<uint8_t>& row) { return Long(0x92, row); }
GocaOrders& GocaOrders::EndImage() { return Long(0x93, {}); }

// The target corners follow the coordinate size, but the four source values always take four bytes
// each. The operand is therefore 36 bytes with 2-byte coordinates and 44 with 4-byte ones.
GocaOrders& GocaOrders::Bitblt(const uint8_t (&identifier)[4], MetPoint targetLow, MetPoint targetHigh,
                               const uint32_t (&source)[4], uint16_t rasterOp) {
    std::vector<uint8_t> operand = {0, 0};
    PutWord(operand, rasterOp);
    operand.insert(operand.end(), identifier, identifier + 4);
    operand.insert(operand.end(), {0, 0, 0, 0});
    std::vector<uint8_t> target = Coordinates({targetLow, targetHigh});
    operand.insert(operand.end(), target.begin(), target.end());
    for (uint32_t value : source) PutDword(operand, value);
    return Long(0xD6, operand);
}

MetBuilder& MetBuilder::Field(uint16_t code, const std::vector<uint8_t>& payload) {
    // The length counts the 8-byte introducer as well: two for itself, one for 0xD3, two for the
    // code, one for flags and two for the sequence number. A name field is thus 16 long, and the
    // largest payload is 65527 bytes.
    size_t length = payload.size() + 8;
    if (length > 0xFFFF) throw std::length_error("structured field above 65535 bytes");
    PutBE16(bytes_, static_cast<uint32_t>(length));
    bytes_.push_back(0xD3);
    PutBE16(bytes_, code);
    bytes_.push_back(0);  // flags
    PutBE16(bytes_, 0);   // sequence number
    bytes_.insert(bytes_.end(), payload.begin(), payload.end());
    return *this;
}

MetBuilder& MetBuilder::NamedField(uint16_t code, std::string_view name) { return Field(code, Name8(name)); }

MetBuilder& MetBuilder::BeginDocument(std::string_view name) { return NamedField(kBeginDocument, name); }
// End fields carry a fixed name and nothing remembers which field was opened, so order and nesting
// rest with the caller.
MetBuilder& MetBuilder::EndDocument() { return NamedField(kEndDocument, "KVRTEST"); }
MetBuilder& MetBuilder::BeginResourceGroup() { return NamedField(kBeginResourceGroup, "RESGRP"); }
MetBuilder& MetBuilder::EndResourceGroup() { return NamedField(kEndResourceGroup, "RESGRP"); }
MetBuilder& MetBuilder::BeginGraphicsObject(std::string_view name) { return NamedField(kBeginGraphObject, name); }
MetBuilder& MetBuilder::EndGraphicsObject() { return NamedField(kEndGraphObject, "GRAPHIC"); }
MetBuilder& MetBuilder::BeginObjectEnvironmentGroup() { return NamedField(kBeginEnvironmentGroup, "OEG"); }
MetBuilder& MetBuilder::EndObjectEnvironmentGroup() { return NamedField(kEndEnvironmentGroup, "OEG"); }

MetBuilder& MetBuilder::ColorAttributeTable(uint32_t startIndex, const std::vector<MetColor>& colors) {
    NamedField(kBeginColorTable, "COLORS");
    std::vector<uint8_t> payload = {0, 0, 0};  // not interpreted
    // The 11 fixed bytes are the length byte itself, three constants, the 24-bit start index,
    // three component widths and the entry size. At four bytes a colour, 61 colours fill the byte
    // exactly (11 + 244 = 255) and 62 throw.
    size_t elementLength = 11 + 4 * colors.size();
    if (elementLength > 255) throw std::length_error("colour table element above 255 bytes");
    payload.push_back(static_cast<uint8_t>(elementLength));
    payload.insert(payload.end(), {0x02, 0x00, 0x00});
    payload.insert(payload.end(), {static_cast<uint8_t>(startIndex >> 16), static_cast<uint8_t>(startIndex >> 8),
                                   static_cast<uint8_t>(startIndex)});
    payload.insert(payload.end(), {0x08, 0x08, 0x08});  // bits per component
    payload.push_back(4);                               // four bytes an entry
    // Each entry starts with a zero byte, which brings it to the four bytes declared above.
    for (const MetColor& c : colors) payload.insert(payload.end(), {0, c.red, c.green, c.blue});
    Field(kColorTable, payload);
    return NamedField(kEndColorTable, "COLORS");
}

MetBuilder& MetBuilder::BitmapPalette(uint32_t startIndex, const std::vector<MetColor>& colors) {
    std::vector<uint8_t> payload = {0, 0, 0};  // not interpreted
    // One element per 80 colours keeps each element's length in its byte.
    for (size_t first = 0; first < colors.size(); first += 80) {
        size_t count = std::min<size_t>(80, colors.size() - first);
        // Each element states its own first index. With 100 colours from index 0, the first covers
        // 0 to 79 with length 251 and the second starts at 80 with length 71.
        uint32_t index = startIndex + static_cast<uint32_t>(first);
        payload.push_back(static_cast<uint8_t>(11 + 3 * count));
        payload.insert(payload.end(), {0x02, 0x00, 0x00});
        payload.insert(payload.end(), {static_cast<uint8_t>(index >> 16), static_cast<uint8_t>(index >> 8),
                                       static_cast<uint8_t>(index)});
        payload.insert(payload.end(), {0x08, 0x08, 0x08});
        payload.push_back(3);  // three bytes an entry
        for (size_t i = first; i < first + count; ++i)
            payload.insert(payload.end(), {colors[i].red, colors[i].green, colors[i].blue});
    }
    NamedField(kBeginColorTable, "PALETTE");
    Field(kColorTable, payload);
    return NamedField(kEndColorTable, "PALETTE");
}

// Returns the bare segment without adding a field, so a caller can alter it or spread it over
// several ImagePictureData calls. The rows are copied as they are and not checked against the
// dimensions. pieceSize must be from 1 to 65535, because the loop advances by it and each piece
// length is written in 16 bits.
std::vector<uint8_t> MetBuilder::ImageSegment(uint8_t bitCount, uint16_t width, uint16_t height,
                                              const std::vector<uint8_t>& rows, size_t pieceSize) {
    std::vector<uint8_t> segment = {0x70, 0x00, 0x91, 0x01, 0xFF};
    segment.insert(segment.end(), {0x94, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00});
    // Height comes before width here, the reverse of GocaOrders::ImageFormat. These four bytes
    // complete the nine announced after 0x94.
    PutBE16(segment, height);
    PutBE16(segment, width);
    segment.insert(segment.end(), {0x95, 0x02, 0x03, 0x03, 0x96, 0x01, bitCount});
    for (size_t at = 0; at < rows.size(); at += pieceSize) {
        // The last piece takes what is left: 2500 bytes with a pieceSize of 1000 give pieces of
        // 1000, 1000 and 500. Empty rows give no piece at all.
        size_t count = std::min(pieceSize, rows.size() - at);
        segment.insert(segment.end(), {0xFE, 0x92});
        PutBE16(segment, static_cast<uint32_t>(count));
        segment.insert(segment.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                       rows.begin() + static_cast<std::ptrdiff_t>(at + count));
    }
    segment.insert(segment.end(), {0x93, 0x00, 0x71, 0x00});
    return segment;
}

MetBuilder& MetBuilder::BeginImageObject(std::string_view name) { return NamedField(kBeginImageObject, name); }
MetBuilder& MetBuilder::ImagePictureData(const std::vector<uint8_t>& segment) {
    return Field(kImagePictureData, segment);
}
MetBuilder& MetBuilder::EndImageObject() { return NamedField(kEndImageObject, "IMAGE"); }

MetBuilder& MetBuilder::ImageObject(std::string_view name, uint8_t bitCount, uint16_t width, uint16_t height,
                                    const std::vector<uint8_t>& rows, size_t pieceSize) {
    BeginImageObject(name);
    Field(kImageDataDescriptor, {0x00, 0x00, 0x00, 0x48, 0x00, 0x48});
    // The whole segment goes into one field here, so segment framing and rows together must stay
    // within Field's limit of 65527 bytes, however small the pieces are.
    ImagePictureData(ImageSegment(bitCount, width, height, rows, pieceSize));
    return EndImageObject();
}

// The sizes passed here must match those of the GocaOrders that follow, since a reader depends on
// them to split operands into values. Any size other than 2 is described as the 4-byte format. The
// operand byte order is not recorded.
MetBuilder& MetBuilder::GraphicsDataDescriptor(int coordinateSize, int multiplierSize) {
    const uint8_t format = coordinateSize == 2 ? 0x04 : 0x05;
    std::vector<uint8_t> payload;
    // GVM subset: the last data byte names the coordinate format.
    payload.insert(payload.end(), {0xF7, 0x07, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, format});
    // Current defaults of set 8: the transform and arc-parameter formats.
    const uint8_t multiplierFormat = multiplierSize == 2 ? 0x04 : 0x05;
    // Each of the two parts opens with a code and a length byte of 7, which counts the bytes after
    // it. A value added to either part means changing that length too.
    payload.insert(payload.end(), {0x21, 0x07, 0x08, 0xE0, 0x00, 0x00, 0x00, multiplierFormat, multiplierFormat});
    return Field(kGraphDataDescriptor, payload);
}

// The orders go into a single field, so more than 65527 bytes of them throw. A longer picture has
// to be split over several GraphicsData calls.
MetBuilder& MetBuilder::GraphicsData(const GocaOrders& orders) { return Field(kGraphData, orders.bytes()); }

std::vector<uint8_t> MetBuilder::Picture(const GocaOrders& orders, uint32_t colorStart,
                                         const std::vector<MetColor>& colors) {
    MetBuilder met;
    met.BeginDocument();
    // With no colours the resource group is left out altogether, not written empty. When present
    // it comes before the graphics object that uses its indices.
    if (!colors.empty()) met.BeginResourceGroup().ColorAttributeTable(colorStart, colors).EndResourceGroup();
    met.BeginGraphicsObject()
        .BeginObjectEnvironmentGroup()
        .EndObjectEnvironmentGroup()
        .GraphicsDataDescriptor(orders.coordinateSize(), orders.multiplierSize())
        .GraphicsData(orders)
        .EndGraphicsObject()
        .EndDocument();
    return met.bytes_;
}

}  // namespace kvr::testing
