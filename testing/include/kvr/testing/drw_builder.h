// Micrografx drawings (DRW) for tests, assembled from readable calls: the
// header records, symbols of every kind with their data records, groups,
// bitmaps in Bitmap or Band records, and the end record. Records are framed
// and coded by the format library's writer; Stored() appends bytes exactly
// as given, for damaged files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kvr/drw/record_format.h"
#include "kvr/drw/symbol_block.h"

namespace kvr::testing {

// A bitmap symbol and its pixel records.
struct DrwBitmapSpec {
    drw::DrwBox box{0, 0, 100, 100};  // where it is drawn
    int16_t width = 0;
    int16_t height = 0;
    uint16_t bitCount = 8;
    uint16_t planes = 1;
    uint16_t rowBytes = 0;  // of a source row (one plane); 0: what width and bit count need
    // Source rows, top row first, each rowBytes x planes bytes (planes one
    // after the other for planar bitmaps).
    std::vector<std::vector<uint8_t>> rows;
    std::vector<uint32_t> palette;  // COLORREF entries of a Palette record; none when empty
    uint32_t colour = 0x000000;     // a one-bit bitmap's entries 0 and 1
    uint32_t altColour = 0xFFFFFF;
    uint16_t rowsPerBand = 0;  // 0: the rows go in Bitmap records, one per row
};

class DrwBuilder {
public:
    // BOF, Version, Resolution, Page (7 x 10 inches with margins, at the
    // resolution given).
    DrwBuilder& Header(uint16_t resolution = 480);
    DrwBuilder& End();  // the EofFile record

    // A record with its body coded; a body of no bytes gives length 0.
    DrwBuilder& Record(drw::RecordType type, const std::vector<uint8_t>& body);
    DrwBuilder& Record(uint8_t type, const std::vector<uint8_t>& body);
    // Bytes appended as they are.
    DrwBuilder& Stored(std::initializer_list<uint8_t> bytes);
    DrwBuilder& Stored(const std::vector<uint8_t>& bytes);

    DrwBuilder& BackgroundColour(uint32_t colour);
    DrwBuilder& Symbol(const drw::SymbolBlock& block);
    DrwBuilder& Points(const std::vector<drw::DrwPoint>& points);  // a Polygon record

    // Shapes, in absolute drawing units: Pos at the box's first corner,
    // the kind data relative to it.
    DrwBuilder& Rectangle(drw::DrwBox box, uint32_t fill, uint32_t pen = 0x000000);
    DrwBuilder& Ellipse(drw::DrwBox box, uint32_t fill, uint32_t pen = 0x000000);
    DrwBuilder& Line(drw::DrwPoint from, drw::DrwPoint to, uint32_t pen = 0x000000);
    // A point kind (polygons, splines, Béziers) with its Polygon record.
    DrwBuilder& Poly(drw::DrwKind kind, const std::vector<drw::DrwPoint>& points, uint32_t pen = 0x000000,
                     uint32_t fill = 0xFFFFFF, uint8_t fillStyle = drw::kHollow);
    // A Composite or path symbol stating count members, around box (readers
    // scale members to it); the next objects are its members.
    DrwBuilder& Group(drw::DrwKind kind, uint16_t count, drw::DrwBox box = {});
    // A Font record and a Label symbol with its Text record.
    DrwBuilder& Label(drw::DrwPoint at, const std::string& text, int16_t height = 120, uint32_t colour = 0x000000,
                      const std::string& face = "Arial");
    DrwBuilder& Bitmap(const DrwBitmapSpec& bitmap);

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Writes the bytes to path; false when the file cannot be written.
    bool Save(const std::string& path) const;

private:
    std::vector<uint8_t> bytes_;
    uint8_t nextFontId_ = 0;
};

// A block of kind with Pos at (box.x1, box.y1), the box, a solid pen of
// width 1 in pen and no fill.
drw::SymbolBlock DrwSymbolBlock(drw::DrwKind kind, drw::DrwBox box, uint32_t pen = 0x000000);

}  // namespace kvr::testing
