// Assembles OS/2 metafiles for tests from readable calls: MO:DCA structured
// fields (big-endian introducers) around GOCA drawing orders (little-endian
// operands). Faulty files are made by patching the result, by Raw orders or
// by Field with a payload of one's own. The orders also make PIF streams
// (pif_builder.h), whose operands are big-endian.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace kvr::testing {

struct MetPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// The byte order of multi-byte order operands.
enum class OperandOrder { LittleEndian, BigEndian };

// The orders of one GraphData field. Coordinates take coordinateSize bytes
// (2 or 4), as the file's descriptor announces; arc multipliers and the
// model-transform elements take multiplierSize bytes (2 or 4).
class GocaOrders {
public:
    explicit GocaOrders(int coordinateSize = 2, int multiplierSize = 4,
                        OperandOrder order = OperandOrder::LittleEndian);

    // Framing.
    GocaOrders& Raw(std::initializer_list<uint8_t> bytes);
    GocaOrders& Raw(const std::vector<uint8_t>& bytes);
    GocaOrders& Long(uint8_t code, const std::vector<uint8_t>& operand);      // code, L, operand
    GocaOrders& Extended(uint8_t code, const std::vector<uint8_t>& operand);  // 0xFE, code, L (2, high first)
    GocaOrders& Nop();
    GocaOrders& Segment(uint8_t flags = 0);  // the Begin Segment order, 14 operand bytes
    GocaOrders& Comment(const std::vector<uint8_t>& text);
    GocaOrders& SegChar(int32_t value);

    // Attributes.
    GocaOrders& SetColor(uint8_t index);
    GocaOrders& SetExtendedColor(uint16_t index);
    GocaOrders& SetIndexedColor(uint32_t index, uint8_t flags = 0);  // 3-byte value
    GocaOrders& SetBackgroundIndexedColor(uint32_t index);
    GocaOrders& SetLineType(uint8_t type);
    GocaOrders& SetLineWidth(uint8_t width);
    GocaOrders& SetFractionalLineWidth(uint8_t integer, uint8_t fraction);
    GocaOrders& SetPatternSymbol(uint8_t symbol);  // SetPatPos
    GocaOrders& SetCurrentPosition(MetPoint p);
    GocaOrders& SetArcParams(int32_t p, int32_t q, int32_t r, int32_t s);

    // Lines, boxes, markers, curves.
    GocaOrders& Line(std::initializer_list<MetPoint> points);
    GocaOrders& LineAtCP(std::initializer_list<MetPoint> points);
    GocaOrders& RelativeLine(MetPoint start, std::initializer_list<std::pair<int8_t, int8_t>> steps);
    GocaOrders& RelativeLineAtCP(std::initializer_list<std::pair<int8_t, int8_t>> steps);
    GocaOrders& Fillet(std::initializer_list<MetPoint> points);
    GocaOrders& FilletAtCP(std::initializer_list<MetPoint> points);
    GocaOrders& Bezier(std::initializer_list<MetPoint> points);
    GocaOrders& BezierAtCP(std::initializer_list<MetPoint> points);
    GocaOrders& Marker(std::initializer_list<MetPoint> points);
    GocaOrders& MarkerAtCP(std::initializer_list<MetPoint> points);
    // flags: 0x20 outline, 0x40 fill.
    GocaOrders& Box(uint8_t flags, MetPoint corner1, MetPoint corner2, int32_t hAxis = 0, int32_t vAxis = 0);
    GocaOrders& BoxAtCP(uint8_t flags, MetPoint corner2, int32_t hAxis = 0, int32_t vAxis = 0);

    // Areas and paths.
    GocaOrders& BeginArea(uint8_t flags);  // 0x40: draw the boundary
    GocaOrders& EndArea();
    GocaOrders& BeginPath();
    GocaOrders& EndPath();
    GocaOrders& CloseFigure();
    GocaOrders& FillPath();
    // flags (as the GPI options), a reserved byte, the 4-byte path
    // identifier, high byte first; identifier 0 resets the clip.
    GocaOrders& SetClipPath(uint32_t pathId = 1, uint8_t flags = 0x04);

    // Arcs. Multipliers are whole numbers; angles whole degrees.
    GocaOrders& FullArc(MetPoint centre, int multiplier);
    GocaOrders& FullArcAtCP(int multiplier);
    GocaOrders& Arc(MetPoint start, MetPoint through, MetPoint end);
    GocaOrders& ArcAtCP(MetPoint through, MetPoint end);
    GocaOrders& PartialArc(MetPoint start, MetPoint centre, int multiplier, int startDegrees, int sweepDegrees);
    GocaOrders& PartialArcAtCP(MetPoint centre, int multiplier, int startDegrees, int sweepDegrees);

    // Text. Strings are bytes as they stand; angles a vector (x, y).
    GocaOrders& SetCharCell(int32_t width, int32_t height);
    GocaOrders& SetCharAngle(int32_t x, int32_t y);
    GocaOrders& SetTextAlign(uint8_t horizontal, uint8_t vertical);  // the two alignment bytes
    GocaOrders& CharStringAtCP(std::string_view text);
    GocaOrders& CharStringMoveAtCP(std::string_view text);
    GocaOrders& CharString(MetPoint at, std::string_view text);
    GocaOrders& CharStringMove(MetPoint at, std::string_view text);
    // The extended string; count, when given, replaces the string's length.
    GocaOrders& CharStringExtended(MetPoint at, std::string_view text, int count = -1);

    // Inline images: BeginImage (or at the current position), one ImageData
    // order per row, EndImage. Bitblt draws an image object by its 4-byte
    // identifier into the target box, from the source rectangle.
    GocaOrders& BeginImage(MetPoint at, uint8_t bitCount, uint16_t width, uint16_t height);
    GocaOrders& BeginImageAtCP(uint8_t bitCount, uint16_t width, uint16_t height);
    GocaOrders& ImageData(const std::vector<uint8_t>& row);
    GocaOrders& EndImage();
    GocaOrders& Bitblt(const uint8_t (&identifier)[4], MetPoint targetLow, MetPoint targetHigh,
                       const uint32_t (&source)[4], uint16_t rasterOp = 0x00CC);

    int coordinateSize() const { return coordinateSize_; }
    int multiplierSize() const { return multiplierSize_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Operand pieces in the orders' byte order, for orders of one's own.
    std::vector<uint8_t> Coordinates(std::initializer_list<MetPoint> points) const;
    void PutWord(std::vector<uint8_t>& out, uint32_t value) const;
    void PutDword(std::vector<uint8_t>& out, uint32_t value) const;

private:
    void PutCoordinate(std::vector<uint8_t>& out, int32_t value) const;
    void PutMultiplier(std::vector<uint8_t>& out, int multiplier) const;
    std::vector<uint8_t> ImageFormat(uint8_t bitCount, uint16_t width, uint16_t height) const;

    int coordinateSize_;
    int multiplierSize_;
    OperandOrder order_;
    std::vector<uint8_t> bytes_;
};

// One RGB entry of a colour attribute table.
struct MetColor {
    uint8_t red = 0, green = 0, blue = 0;
};

// A MO:DCA document, field by field.
class MetBuilder {
public:
    MetBuilder& Field(uint16_t code, const std::vector<uint8_t>& payload);  // class 0xD3, flags 0, sequence 0
    MetBuilder& NamedField(uint16_t code, std::string_view name);           // 8-byte name payload

    MetBuilder& BeginDocument(std::string_view name = "KVRTEST");
    MetBuilder& EndDocument();
    MetBuilder& BeginResourceGroup();
    MetBuilder& EndResourceGroup();
    // A table with one 4-byte-per-entry element from startIndex on,
    // between its begin and end fields.
    MetBuilder& ColorAttributeTable(uint32_t startIndex, const std::vector<MetColor>& colors);
    // A table of 3-byte entries, which readers take as the bitmap palette.
    MetBuilder& BitmapPalette(uint32_t startIndex, const std::vector<MetColor>& colors);
    MetBuilder& BeginGraphicsObject(std::string_view name = "GRAPHIC");
    MetBuilder& BeginObjectEnvironmentGroup();
    MetBuilder& EndObjectEnvironmentGroup();
    // The descriptor: the GVM subset naming the coordinate size and the
    // current defaults of set 8 naming the multiplier size. Readers take the
    // picture's extent from what it draws.
    MetBuilder& GraphicsDataDescriptor(int coordinateSize, int multiplierSize = 4);
    MetBuilder& GraphicsData(const GocaOrders& orders);
    MetBuilder& EndGraphicsObject();

    // An image object: its begin field under name (8 bytes, blank-padded),
    // the data descriptor, the IOCA segment (size, bit count, the rows split
    // into pieces of at most pieceSize bytes) in one picture data field, the
    // end field. Bitblt names it by the nibbles of its identifier: the name
    // of identifier {0x12, 0x34, 0x56, 0x78} is "12345678".
    MetBuilder& ImageObject(std::string_view name, uint8_t bitCount, uint16_t width, uint16_t height,
                            const std::vector<uint8_t>& rows, size_t pieceSize = 4096);
    // The IOCA segment of such an object, for faulty variants.
    static std::vector<uint8_t> ImageSegment(uint8_t bitCount, uint16_t width, uint16_t height,
                                             const std::vector<uint8_t>& rows, size_t pieceSize = 4096);
    MetBuilder& BeginImageObject(std::string_view name);
    MetBuilder& ImagePictureData(const std::vector<uint8_t>& segment);
    MetBuilder& EndImageObject();

    // A whole picture: document, descriptor, one graphics object holding the
    // orders; a colour table first when colors is not empty.
    static std::vector<uint8_t> Picture(const GocaOrders& orders, uint32_t colorStart = 0,
                                        const std::vector<MetColor>& colors = {});

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kvr::testing
