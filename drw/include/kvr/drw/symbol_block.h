// The block of a Symbol record: one drawing object. The writer stores 83
// bytes; a reader takes the first 73 (the object head) and leaves the rest.
//
// The block is kept as its bytes with typed access at the fields' offsets:
// the kind data overlays the fill fields differently for every kind, and
// fields nobody names travel unchanged. Nothing in it is a handle: what the
// data records attach to an object lives beside the block (reader.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kvr::drw {

constexpr uint16_t kSymbolBlockSize = 83;
constexpr uint16_t kSymbolHeadSize = 73;

// Field offsets common to every kind.
namespace symbol {
constexpr uint16_t kKind = 0;
constexpr uint16_t kPenStyle = 1;  // pen style, or a Label's font style bits
constexpr uint16_t kPos = 2;
constexpr uint16_t kBox = 6;
constexpr uint16_t kAngle = 14;
constexpr uint16_t kScale = 16;
constexpr uint16_t kColor = 20;
constexpr uint16_t kFillStyle = 34;
constexpr uint16_t kFcolor = 35;
constexpr uint16_t kKindData = 39;
constexpr uint16_t kPenWidth = 60;
constexpr uint16_t kPenOption = 62;
constexpr uint16_t kHalfPenWidth = 63;
constexpr uint16_t kRotationPoint = 64;
constexpr uint16_t kPenWidthY = 68;
constexpr uint16_t kOption = 72;

// Arc, Pie, Chord, Clockwise_arc.
constexpr uint16_t kArcStart = 39;
constexpr uint16_t kArcEnd = 43;
constexpr uint16_t kArcFrame = 47;
// Ellipse, Rectangle, Round Rect.
constexpr uint16_t kBoxFrame = 39;
constexpr uint16_t kBound = 47;
constexpr int16_t kDefaultBound = 25;
// Line.
constexpr uint16_t kLineEnd = 34;
constexpr uint16_t kLineStart = 38;
// Point kinds.
constexpr uint16_t kNpoints = 41;
// Parabolas.
constexpr uint16_t kParabolaStart = 39;
constexpr uint16_t kParabolaMid = 43;
constexpr uint16_t kParabolaEnd = 47;
// Label.
constexpr uint16_t kFontId = 36;
constexpr uint16_t kCount = 37;
constexpr uint16_t kHeight = 39;
constexpr uint16_t kWidth = 41;
constexpr uint16_t kEscapement = 43;
constexpr uint16_t kTextPoint = 45;
constexpr uint16_t kAlign = 51;
// Text.
constexpr uint16_t kTextEscapement = 36;
constexpr uint16_t kTextPosition = 38;
// Composite.
constexpr uint16_t kCompositeCount = 38;
// The path kinds.
constexpr uint16_t kPathCount = 43;
// Bitmap, Vbm.
constexpr uint16_t kSource = 36;
constexpr uint16_t kBitCount = 44;
constexpr uint16_t kRowBytes = 46;
constexpr uint16_t kPlanes = 48;
constexpr uint16_t kBitmapHeight = 50;
constexpr uint16_t kBitmapWidth = 52;
constexpr uint16_t kAltFillColor = 56;
}  // namespace symbol

// Pen style of no pen; the low 4 bits of penStyle hold the style.
constexpr uint8_t kNoPen = 5;
// Fill styles.
constexpr uint8_t kHollow = 0x00;
constexpr uint8_t kSolid = 0x40;

struct DrwPoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const DrwPoint&) const = default;
};

struct DrwBox {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const DrwBox&) const = default;
};

class SymbolBlock {
public:
    SymbolBlock() = default;
    // A block from the decoded body of a Symbol record: its first 73 bytes,
    // zero where the body is shorter.
    static SymbolBlock FromBody(std::span<const uint8_t> body);

    // The 83 bytes a writer stores.
    std::span<const uint8_t> bytes() const { return bytes_; }

    uint8_t U8(uint16_t offset) const { return bytes_[offset]; }
    uint16_t U16(uint16_t offset) const;
    int16_t S16(uint16_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(uint16_t offset) const;
    DrwPoint Point(uint16_t offset) const { return {S16(offset), S16(offset + 2)}; }
    DrwBox Box(uint16_t offset) const { return {S16(offset), S16(offset + 2), S16(offset + 4), S16(offset + 6)}; }

    void SetU8(uint16_t offset, uint8_t value) { bytes_[offset] = value; }
    void SetU16(uint16_t offset, uint16_t value);
    void SetS16(uint16_t offset, int16_t value) { SetU16(offset, static_cast<uint16_t>(value)); }
    void SetU32(uint16_t offset, uint32_t value);
    void SetPoint(uint16_t offset, DrwPoint point);
    void SetBox(uint16_t offset, DrwBox box);

    // The fields every kind has.
    uint8_t kind() const { return U8(symbol::kKind); }
    uint8_t penStyle() const { return U8(symbol::kPenStyle); }
    DrwPoint pos() const { return Point(symbol::kPos); }
    DrwBox box() const { return Box(symbol::kBox); }
    int16_t angle() const { return S16(symbol::kAngle); }
    DrwPoint scale() const { return Point(symbol::kScale); }
    uint32_t color() const { return U32(symbol::kColor); }
    uint8_t fillStyle() const { return U8(symbol::kFillStyle); }
    uint32_t fcolor() const { return U32(symbol::kFcolor); }
    uint16_t penWidth() const { return U16(symbol::kPenWidth); }
    DrwPoint rotationPoint() const { return Point(symbol::kRotationPoint); }
    // The member count a group takes: Composite at 38, the paths at 43.
    uint16_t memberCount() const;

private:
    uint8_t* Field(uint16_t offset, uint16_t size);
    const uint8_t* Field(uint16_t offset, uint16_t size) const;

    std::array<uint8_t, kSymbolBlockSize> bytes_{};
};

}  // namespace kvr::drw
