// Builds WordPerfect graphics (level 1) files for tests from readable calls,
// with the WPG codec's encoders:
//
//   std::vector<uint8_t> file = WpgBuilder()
//                                   .ColorMap(0, {{0, 0, 0}, {255, 0, 0}})
//                                   .LineAttributes(1, 1, 10)
//                                   .Line(0, 0, 1200, 600)
//                                   .End()
//                                   .Take();
//
// The builder starts with the 16-byte header and the Start record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/wpg/wpg_format.h"

namespace kvr::testing {

class WpgBuilder {
public:
    explicit WpgBuilder(uint16_t width = 1200, uint16_t height = 1200);

    // Any record: its type and data, with the shortest length form.
    WpgBuilder& Record(uint8_t type, const std::vector<uint8_t>& data);
    WpgBuilder& FillAttributes(uint8_t style, uint8_t colorIndex);
    WpgBuilder& LineAttributes(uint8_t style, uint8_t colorIndex, uint16_t width);
    WpgBuilder& Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
    WpgBuilder& Polyline(const std::vector<wpg::WpgPoint>& points);
    WpgBuilder& Polygon(const std::vector<wpg::WpgPoint>& points);
    WpgBuilder& Rectangle(int16_t x, int16_t y, int16_t width, int16_t height);
    WpgBuilder& Ellipse(const wpg::WpgEllipse& ellipse);
    WpgBuilder& TextAttributes(const wpg::WpgTextAttributes& attributes);
    WpgBuilder& Text(int16_t x, int16_t y, const std::string& text);
    // The second text form: the head (its byte count set here) and the text data.
    WpgBuilder& Text2(wpg::WpgText2Head head, const std::vector<uint8_t>& textData);
    WpgBuilder& ColorMap(uint16_t first, const std::vector<wpg::WpgRgb>& colors);
    WpgBuilder& End();

    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kvr::testing
