/*
 * Builds a WPG file in memory for tests, one record at a time. The constructor writes the file
 * header and the Start record, and each later call appends one record to the shared bytes_, so the
 * order of calls is the order in the file. Data is encoded into its own buffer first, then handed
 * to Record. Nothing adds the End record by itself: the caller finishes with End().
 */
#include "kvr/testing/wpg_builder.h"

namespace kvr::testing {

using namespace wpg;

namespace {

// Encode appends to the vector it is given, so starting from an empty one yields the layout alone.
// Text, Text2 and ColorMap rely on this to put further bytes behind a head.
template <typename Layout>
std::vector<uint8_t> Encoded(const Layout& layout) {
    std::vector<uint8_t> data;
    Encode(layout, data);
    return data;
}

}  // namespace

WpgBuilder::WpgBuilder(uint16_t width, uint16_t height) {
    EncodeWpgHeader(WpgFileHeader{}, bytes_);
    WpgStart start;
    start.width = width;
    start.height = height;
    Record(WPG_START, Encoded(start));
}

WpgBuilder& WpgBuilder::Record(uint8_t type, const std::vector<uint8_t>& data) {
    AppendWpgRecord(type, data, bytes_);
    return *this;
}

WpgBuilder& WpgBuilder::FillAttributes(uint8_t style, uint8_t colorIndex) {
    return Record(WPG_FILL_ATTRIBUTES, Encoded(WpgFillAttributes{style, colorIndex}));
}

WpgBuilder& WpgBuilder::LineAttributes(uint8_t style, uint8_t colorIndex, uint16_t width) {
    return Record(WPG_LINE_ATTRIBUTES, Encoded(WpgLineAttributes{style, colorIndex, width}));
}

WpgBuilder& WpgBuilder::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return Record(WPG_LINE, Encoded(WpgLine{x1, y1, x2, y2}));
}

WpgBuilder& WpgBuilder::Polyline(const std::vector<WpgPoint>& points) {
    return Record(WPG_POLYLINE, Encoded(WpgPointList{points}));
}

WpgBuilder& WpgBuilder::Polygon(const std::vector<WpgPoint>& points) {
    return Record(WPG_POLYGON, Encoded(WpgPointList{points}));
}

WpgBuilder& WpgBuilder::Rectangle(int16_t x, int16_t y, int16_t width, int16_t height) {
    return Record(WPG_RECTANGLE, Encoded(WpgRectangle{x, y, width, height}));
}

WpgBuilder& WpgBuilder::Ellipse(const WpgEllipse& ellipse) { return Record(WPG_ELLIPSE, Encoded(ellipse)); }

WpgBuilder& WpgBuilder::TextAttributes(const WpgTextAttributes& attributes) {
    return Record(WPG_TEXT_ATTRIBUTES, Encoded(attributes));
}

WpgBuilder& WpgBuilder::Text(int16_t x, int16_t y, const std::string& text) {
    // The count field has 16 bits, so the text may hold at most 65535 bytes; it counts bytes, not
    // characters.
    std::vector<uint8_t> data = Encoded(WpgTextHead{static_cast<uint16_t>(text.size()), x, y});
    data.insert(data.end(), text.begin(), text.end());
    return Record(WPG_TEXT, data);
}

WpgBuilder& WpgBuilder::Text2(WpgText2Head head, const std::vector<uint8_t>& textData) {
    // head is a copy, so whatever byteCount the caller set is replaced by the real size of
    // textData and the caller's own head stays as it was.
    head.byteCount = static_cast<uint16_t>(textData.size());
    std::vector<uint8_t> data = Encoded(head);
    data.insert(data.end(), textData.begin(), textData.end());
    return Record(WPG_TEXT2, data);
}

WpgBuilder& WpgBuilder::ColorMap(uint16_t first, const std::vector<WpgRgb>& colors) {
    // WalkWpg takes only a map with first 0 and 256 colours, as the record right after Start.
    std::vector<uint8_t> data = Encoded(WpgColorMapHead{first, static_cast<uint16_t>(colors.size())});
    for (const WpgRgb& c : colors) Encode(c, data);
    return Record(WPG_COLOR_MAP, data);
}

WpgBuilder& WpgBuilder::End() { return Record(WPG_END, {}); }

}  // namespace kvr::testing
