#include "kvr/testing/drw_builder.h"

#include <algorithm>
#include <fstream>

#include "kvr/drw/data_records.h"
#include "kvr/drw/record_codec.h"
#include "kvr/frame/byte_order.h"

namespace kvr::testing {

using drw::DrwBox;
using drw::DrwKind;
using drw::DrwPoint;
using drw::RecordType;
using drw::SymbolBlock;
namespace symbol = drw::symbol;

namespace {

std::vector<uint8_t> Words(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes;
    for (uint16_t word : words)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)});
    return bytes;
}

std::vector<uint8_t> ColourBytes(uint32_t colour) {
    return {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16), 0};
}

}  // namespace

SymbolBlock DrwSymbolBlock(DrwKind kind, DrwBox box, uint32_t pen) {
    SymbolBlock block;
    block.SetU8(symbol::kKind, static_cast<uint8_t>(kind));
    block.SetPoint(symbol::kPos, {box.x1, box.y1});
    block.SetBox(symbol::kBox, box);
    block.SetU32(symbol::kColor, pen);
    block.SetU16(symbol::kPenWidth, 1);
    block.SetU16(symbol::kPenWidthY, 1);
    return block;
}

DrwBuilder& DrwBuilder::Record(uint8_t type, const std::vector<uint8_t>& body) {
    return Record(static_cast<RecordType>(type), body);
}

DrwBuilder& DrwBuilder::Record(RecordType type, const std::vector<uint8_t>& body) {
    drw::AppendRecord(bytes_, type, body);
    return *this;
}

DrwBuilder& DrwBuilder::Stored(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
}

DrwBuilder& DrwBuilder::Stored(const std::vector<uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

DrwBuilder& DrwBuilder::Header(uint16_t resolution) {
    // The page: 7 x 10 inches, margins of 3/4 and 1/2 inch.
    const auto at = [resolution](uint32_t units480) { return static_cast<uint16_t>(units480 * resolution / 480); };
    Record(RecordType::BOF, {2});
    Record(RecordType::Version, {2, 0, 2, 2});
    Record(RecordType::Resolution, Words({resolution}));
    return Record(RecordType::Page, Words({at(3360), at(4800), at(360), at(240), at(360), at(240)}));
}

DrwBuilder& DrwBuilder::End() { return Record(RecordType::EofFile, {}); }

DrwBuilder& DrwBuilder::BackgroundColour(uint32_t colour) {
    return Record(RecordType::BackGroundCol, ColourBytes(colour));
}

DrwBuilder& DrwBuilder::Symbol(const SymbolBlock& block) {
    const auto bytes = block.bytes();
    return Record(RecordType::Symbol, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

DrwBuilder& DrwBuilder::Points(const std::vector<DrwPoint>& points) {
    std::vector<uint8_t> body;
    for (const DrwPoint& p : points) {
        const auto xy = Words({static_cast<uint16_t>(p.x), static_cast<uint16_t>(p.y)});
        body.insert(body.end(), xy.begin(), xy.end());
    }
    return Record(RecordType::Polygon, body);
}

namespace {

// A filled box kind: the frame is the box relative to Pos.
SymbolBlock FilledBoxBlock(DrwKind kind, DrwBox box, uint32_t fill, uint32_t pen) {
    SymbolBlock block = DrwSymbolBlock(kind, box, pen);
    block.SetU8(symbol::kFillStyle, drw::kSolid);
    block.SetU32(symbol::kFcolor, fill);
    block.SetBox(symbol::kBoxFrame,
                 {0, 0, static_cast<int16_t>(box.x2 - box.x1), static_cast<int16_t>(box.y2 - box.y1)});
    return block;
}

}  // namespace

DrwBuilder& DrwBuilder::Rectangle(DrwBox box, uint32_t fill, uint32_t pen) {
    return Symbol(FilledBoxBlock(DrwKind::Rectangle, box, fill, pen));
}

DrwBuilder& DrwBuilder::Ellipse(DrwBox box, uint32_t fill, uint32_t pen) {
    return Symbol(FilledBoxBlock(DrwKind::Ellipse, box, fill, pen));
}

DrwBuilder& DrwBuilder::Line(DrwPoint from, DrwPoint to, uint32_t pen) {
    const DrwBox box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
    SymbolBlock block = DrwSymbolBlock(DrwKind::Line, box, pen);
    block.SetPoint(symbol::kLineStart, {static_cast<int16_t>(from.x - box.x1), static_cast<int16_t>(from.y - box.y1)});
    block.SetPoint(symbol::kLineEnd, {static_cast<int16_t>(to.x - box.x1), static_cast<int16_t>(to.y - box.y1)});
    return Symbol(block);
}

DrwBuilder& DrwBuilder::Poly(DrwKind kind, const std::vector<DrwPoint>& points, uint32_t pen, uint32_t fill,
                             uint8_t fillStyle) {
    DrwBox box{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
    for (const DrwPoint& p : points) {
        box = {std::min(box.x1, p.x), std::min(box.y1, p.y), std::max(box.x2, p.x), std::max(box.y2, p.y)};
    }
    if (points.empty()) box = {};
    SymbolBlock block = DrwSymbolBlock(kind, box, pen);
    block.SetU8(symbol::kFillStyle, fillStyle);
    block.SetU32(symbol::kFcolor, fill);
    block.SetU16(symbol::kNpoints, static_cast<uint16_t>(points.size()));
    std::vector<DrwPoint> relative;
    for (const DrwPoint& p : points)
        relative.push_back({static_cast<int16_t>(p.x - box.x1), static_cast<int16_t>(p.y - box.y1)});
    Symbol(block);
    return Points(relative);
}

DrwBuilder& DrwBuilder::Group(DrwKind kind, uint16_t count, DrwBox box) {
    SymbolBlock block = DrwSymbolBlock(kind, box);
    block.SetU8(symbol::kPenStyle, drw::kNoPen);
    if (kind == DrwKind::Composite) {
        block.SetU16(symbol::kCompositeCount, count);
        // The box again, relative to Pos, after the count.
        block.SetBox(41, {0, 0, static_cast<int16_t>(box.x2 - box.x1), static_cast<int16_t>(box.y2 - box.y1)});
    } else {
        block.SetU16(symbol::kPathCount, count);
    }
    return Symbol(block);
}

DrwBuilder& DrwBuilder::Label(DrwPoint at, const std::string& text, int16_t height, uint32_t colour,
                              const std::string& face) {
    drw::FontRecord font;
    font.id = nextFontId_++;
    font.font.height = height;
    font.font.weight = 400;
    font.font.pitchAndFamily = 0x22;
    font.font.SetFaceName(face);
    const auto fontBytes = drw::EncodeFontRecord(font);
    Record(RecordType::Font, std::vector<uint8_t>(fontBytes.begin(), fontBytes.end()));
    const int16_t width = static_cast<int16_t>(height * text.size() / 2);
    SymbolBlock block = DrwSymbolBlock(
        DrwKind::Label, {at.x, at.y, static_cast<int16_t>(at.x + width), static_cast<int16_t>(at.y + height)}, colour);
    block.SetU8(symbol::kPenStyle, 0);
    block.SetU8(symbol::kFontId, font.id);
    block.SetU16(symbol::kCount, static_cast<uint16_t>(text.size()));
    block.SetS16(symbol::kHeight, height);
    block.SetS16(symbol::kWidth, static_cast<int16_t>(height / 2));
    Symbol(block);
    return Record(RecordType::Text, std::vector<uint8_t>(text.begin(), text.end()));
}

DrwBuilder& DrwBuilder::Bitmap(const DrwBitmapSpec& bitmap) {
    SymbolBlock block = DrwSymbolBlock(DrwKind::Bitmap, bitmap.box, bitmap.colour);
    const uint16_t rowBytes =
        bitmap.rowBytes ? bitmap.rowBytes : static_cast<uint16_t>((bitmap.width * bitmap.bitCount + 7) / 8);
    block.SetBox(symbol::kSource, {0, 0, bitmap.width, bitmap.height});
    block.SetU16(symbol::kBitCount, bitmap.bitCount);
    block.SetU16(symbol::kRowBytes, rowBytes);
    block.SetU16(symbol::kPlanes, bitmap.planes);
    block.SetS16(symbol::kBitmapHeight, bitmap.height);
    block.SetS16(symbol::kBitmapWidth, bitmap.width);
    block.SetU32(symbol::kAltFillColor, bitmap.altColour);
    Symbol(block);
    if (!bitmap.palette.empty()) {
        std::vector<uint8_t> body;
        for (uint32_t colour : bitmap.palette) {
            const auto entry = ColourBytes(colour);
            body.insert(body.end(), entry.begin(), entry.end());
        }
        Record(RecordType::Palette, body);
    }
    if (bitmap.rowsPerBand == 0) {
        for (const auto& row : bitmap.rows) Record(RecordType::Bitmap, row);
        return *this;
    }
    for (size_t first = 0; first < bitmap.rows.size(); first += bitmap.rowsPerBand) {
        const size_t count = std::min<size_t>(bitmap.rowsPerBand, bitmap.rows.size() - first);
        const size_t sourceRow = bitmap.rows[first].size();
        const auto head = drw::EncodeBandHeader(
            {0, static_cast<uint16_t>(first), static_cast<uint16_t>(sourceRow), static_cast<uint16_t>(count)});
        std::vector<uint8_t> body(head.begin(), head.end());
        for (size_t r = first; r < first + count; ++r)
            body.insert(body.end(), bitmap.rows[r].begin(), bitmap.rows[r].end());
        Record(RecordType::Band, body);
    }
    return *this;
}

bool DrwBuilder::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace kvr::testing
