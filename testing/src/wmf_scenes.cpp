#include "kvr/testing/wmf_scenes.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_lister.h"

namespace kvr::testing {

namespace {

// A placeable drawing of width x height at unitsPerInch, in a window
// of the same size whose y axis grows downward, with a solid pen of the
// width and colour selected as object 0 and a solid brush as object 1
// (colours as COLORREFs).
WmfBuilder PenAndBrushDrawing(int width, int height, uint16_t objectCount, int penWidth, uint32_t pen, uint32_t brush,
                              uint16_t unitsPerInch = 1440) {
    const auto low = [](uint32_t colour) { return static_cast<int>(colour & 0xFFFF); };
    const auto high = [](uint32_t colour) { return static_cast<int>(colour >> 16); };
    WmfBuilder wmf;
    wmf.Placeable(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), unitsPerInch).ObjectCount(objectCount);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {height, width});
    wmf.Record("CreatePenIndirect", {0, penWidth, 0, low(pen), high(pen)}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, low(brush), high(brush), 0}).Record("SelectObject", {1});
    return wmf;
}

constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kBlack = 0;

}  // namespace

std::vector<uint8_t> CurvedShapesMetafile() {
    WmfBuilder wmf = PenAndBrushDrawing(1000, 750, 3, 1, kRed, kGreen);
    wmf.Record("Ellipse", {300, 300, 100, 100});
    wmf.Record("Arc", {100, 500, 200, 600, 300, 600, 100, 400});
    wmf.Record("Pie", {100, 800, 200, 900, 300, 900, 100, 700});
    wmf.Record("Chord", {500, 100, 500, 300, 600, 300, 400, 100});
    wmf.Record("RoundRect", {60, 100, 600, 700, 400, 400});
    wmf.Record("Rectangle", {700, 900, 650, 750});
    wmf.Record("CreateFontIndirect", {-40, 0, 0, 0, 700, 0, 0, 0, 0x1000, 'T' | ('i' << 8), 'm' | ('e' << 8), 's'});
    wmf.Record("SelectObject", {2});
    wmf.Record("SetTextColor", {0x00FF, 0});
    wmf.Record("TextOut", {5, 'H' | ('e' << 8), 'l' | ('l' << 8), 'o', 700, 100});
    return wmf.Finish();
}

std::vector<uint8_t> ArcsMetafile(bool yUp, int scale) {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, static_cast<int16_t>(1000 * scale), static_cast<int16_t>(750 * scale), 1440).ObjectCount(2);
    // Parameters y then x.
    if (yUp) {
        wmf.Record("SetWindowOrg", {750 * scale, 0}).Record("SetWindowExt", {-750 * scale, 1000 * scale});
    } else {
        wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {750 * scale, 1000 * scale});
    }
    auto y = [yUp, scale](int value) { return (yUp ? 750 - value : value) * scale; };
    auto x = [scale](int value) { return value * scale; };
    wmf.Record("CreatePenIndirect", {0, 8 * scale, 0, 0x0000, 0x00FF}).Record("SelectObject", {0});  // blue
    wmf.Record("CreateBrushIndirect", {0, 0x00FF, 0x0000, 0}).Record("SelectObject", {1});           // red
    // Arc, Pie, Chord: end y, x, start y, x, then bottom, right, top, left.
    wmf.Record("Arc", {y(50), x(200), y(200), x(350), y(350), x(350), y(50), x(50)});
    wmf.Record("Pie", {y(200), x(500), y(200), x(800), y(350), x(800), y(50), x(500)});
    wmf.Record("Chord", {y(700), x(450), y(550), x(700), y(700), x(700), y(400), x(200)});
    wmf.Record("Pie", {y(575), x(950), y(450), x(850), y(700), x(950), y(450), x(750)});
    return wmf.Finish();
}

std::vector<uint8_t> FilledArcShapesMetafile() {
    WmfBuilder wmf = PenAndBrushDrawing(2000, 500, 2, 1, kBlue, kRed);
    wmf.Record("Ellipse", {450, 450, 50, 50});
    // Pie, Chord and Arc: end y, x, start y, x, then bottom, right, top,
    // left; each runs counter-clockwise on the page from its start to its end.
    wmf.Record("Pie", {250, 950, 50, 750, 450, 950, 50, 550});
    wmf.Record("Chord", {250, 1050, 250, 1450, 450, 1450, 50, 1050});
    wmf.Record("Arc", {250, 1550, 250, 1950, 450, 1950, 50, 1550});
    return wmf.Finish();
}

std::vector<uint8_t> SquareWithHoleMetafile() {
    WmfBuilder wmf = PenAndBrushDrawing(1000, 1000, 2, 4, kBlack, kGreen);
    wmf.Record("SetPolyFillMode", {1});
    wmf.Record("PolyPolygon",
               {2, 4, 4, 100, 100, 900, 100, 900, 900, 100, 900, 350, 350, 650, 350, 650, 650, 350, 650});
    return wmf.Finish();
}

std::vector<uint8_t> GreyRectangleMetafile() {
    WmfBuilder wmf;
    wmf.ObjectCount(2);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {100, 100});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0x8080, 0x0080, 0}).Record("SelectObject", {1});
    wmf.Record("Rectangle", {40, 60, 10, 10});
    return wmf.Finish();
}

std::vector<uint8_t> InchesMetafile(uint16_t unitsPerInch, bool placeable) {
    const int width = 2 * unitsPerInch, height = 3 * unitsPerInch / 2;
    WmfBuilder wmf;
    if (placeable) wmf.Placeable(0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height), unitsPerInch);
    wmf.ObjectCount(2);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {height, width});
    wmf.Record("CreatePenIndirect", {0, 1, 0, 0, 0}).Record("SelectObject", {0});
    wmf.Record("CreateBrushIndirect", {0, 0x00FF, 0x0000, 0}).Record("SelectObject", {1});
    wmf.Record("Rectangle", {height, width, 0, 0});
    return wmf.Finish();
}

Inches PlaceableInches(const std::vector<uint8_t>& metafile) {
    const WmfListing listing = ListWmf(metafile);
    if (!listing.placeable || listing.placeable->unitsPerInch == 0) return {};
    const PlaceableHeader& p = *listing.placeable;
    return {std::abs(static_cast<double>(p.right) - p.left) / p.unitsPerInch,
            std::abs(static_cast<double>(p.bottom) - p.top) / p.unitsPerInch};
}

std::vector<uint8_t> ColourBitmapsMetafile() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 3000, 1200, 1440);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {1200, 3000});
    const uint8_t colours[3][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};  // blue, green, red bytes
    for (int i = 0; i < 3; ++i) {
        LittleEndianBuilder dib;
        dib.U32(40).S32(8).S32(8).U16(1).U16(24).U32(0).U32(8 * 24).S32(0).S32(0).U32(0).U32(0);
        for (int pixel = 0; pixel < 64; ++pixel) dib.U8(colours[i][0]).U8(colours[i][1]).U8(colours[i][2]);
        // rop SRCCOPY, DIB colours, source 8 x 8 from (0, 0), destination 900 square at (150 + 1000 i, 150)
        const std::vector<uint16_t> head = {0x0020, 0x00CC, 0, 8, 8, 0, 0, 900, 900, 150, static_cast<uint16_t>(150 + 1000 * i)};
        wmf.Record(META_STRETCH_DIB, WithDib(head, dib.Take()));
    }
    return wmf.Finish();
}

namespace {

// Bytes of a record of `words` parameter words.
constexpr uint64_t RecordBytes(uint64_t words) { return 6 + 2 * words; }

// `done` is asked before every record with the records and the record bytes
// so far.
std::vector<uint8_t> Generate(const std::function<bool(int64_t records, uint64_t bytes)>& done) {
    WmfBuilder wmf = PenAndBrushDrawing(14400, 10800, 3, 1, kRed, kGreen);
    wmf.Record("CreateFontIndirect", {-240, 0, 0, 0, 400, 0, 0, 0, 0x2000, 'A' | ('r' << 8), 'i' | ('a' << 8), 'l'});
    wmf.Record("SelectObject", {2});
    uint64_t bytes = 0;
    for (int64_t i = 8; !done(i, bytes); ++i) {
        const int x = static_cast<int>((i * 37) % 14000), y = static_cast<int>((i * 53) % 10400);
        switch (i % 6) {
            case 0:
                wmf.Record("Polyline", {4, x, y, x + 200, y + 50, x + 100, y + 300, x + 380, y + 390});
                bytes += RecordBytes(9);
                break;
            case 1:
                wmf.Record("Polygon", {5, x, y, x + 300, y, x + 390, y + 200, x + 150, y + 390, x, y + 200});
                bytes += RecordBytes(11);
                break;
            case 2:
                wmf.Record("Rectangle", {y + 300, x + 350, y, x});
                bytes += RecordBytes(4);
                break;
            case 3:
                wmf.Record("Ellipse", {y + 250, x + 380, y, x});
                bytes += RecordBytes(4);
                break;
            case 4:
                wmf.Record("MoveTo", {y, x}).Record("LineTo", {y + 300, x + 300});
                bytes += 2 * RecordBytes(2);
                ++i;
                break;
            default:
                wmf.Record("TextOut", {4, 'K' | ('V' << 8), 'R' | ('!' << 8), y, x});
                bytes += RecordBytes(5);
                break;
        }
    }
    return wmf.Finish();
}

}  // namespace

std::vector<uint8_t> GeneratedMetafile(int records) {
    return Generate([records](int64_t made, uint64_t) { return made >= records; });
}

std::vector<uint8_t> GeneratedMetafileOfSize(uint64_t bytes) {
    return Generate([bytes](int64_t, uint64_t made) { return made >= bytes; });
}

namespace {

// The words of a string as records hold it: two characters a word, low byte
// first, an odd count padded.
std::vector<uint16_t> StringWords(std::string_view text) {
    std::vector<uint16_t> words;
    for (size_t i = 0; i < text.size(); i += 2) {
        const auto low = static_cast<uint8_t>(text[i]);
        const auto high = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : uint8_t{0};
        words.push_back(static_cast<uint16_t>(low | high << 8));
    }
    return words;
}

std::vector<uint16_t> Words(std::initializer_list<int> values) {
    std::vector<uint16_t> words;
    for (int value : values) words.push_back(static_cast<uint16_t>(value));
    return words;
}

void Append(std::vector<uint16_t>& words, const std::vector<uint16_t>& more) {
    words.insert(words.end(), more.begin(), more.end());
}

// ExtTextOut at (x, y): options, the rectangle when the options take one,
// the string and the widths when given.
void ExtTextOut(WmfBuilder& wmf, int x, int y, uint16_t options, std::initializer_list<int> rectangle,
                std::string_view text, std::initializer_list<int> widths) {
    std::vector<uint16_t> words = Words({y, x, static_cast<int>(text.size()), options});
    Append(words, Words(rectangle));
    Append(words, StringWords(text));
    Append(words, Words(widths));
    wmf.Record(0x0A32, words);
}

// An Arial font `height` high (a character height) turned by escapement
// tenths of a degree.
void ArialFont(WmfBuilder& wmf, int height, int escapement) {
    std::vector<uint16_t> words = Words({-height, 0, escapement, escapement, 400, 0, 0, 0, 0x2000});
    Append(words, StringWords(std::string_view("Arial\0", 6)));
    wmf.Record(0x02FB, words);
}

// The scenes' drawing, its border drawn in a black pen 8 wide just inside
// its edge, with free object slots from 4 on; at 360 units per inch, so that
// a rendering at a screen's resolution shows its details.
WmfBuilder BorderedScene(uint16_t objectCount, uint32_t brush) {
    WmfBuilder wmf = PenAndBrushDrawing(2000, 1000, objectCount, 1, kBlack, brush, 360);
    wmf.Record("CreateBrushIndirect", {1, 0, 0, 0}).Record("SelectObject", {2});  // hollow
    wmf.Record("CreatePenIndirect", {0, 8, 0, 0, 0}).Record("SelectObject", {3});
    wmf.Record("Rectangle", {996, 1996, 4, 4});
    wmf.Record("SelectObject", {0}).Record("SelectObject", {1});
    return wmf;
}

}  // namespace

std::vector<uint8_t> OpaqueTextMetafile() {
    WmfBuilder wmf = BorderedScene(5, kRed);
    ArialFont(wmf, 150, 0);
    wmf.Record("SelectObject", {4});
    wmf.Record("SetBkMode", {1});
    wmf.Record("SetBkColor", {0x00FF, 0});
    ExtTextOut(wmf, 250, 320, 0x0002, {200, 300, 1800, 700}, "ab", {});
    wmf.Record("SetBkColor", {0xFF00, 0});
    ExtTextOut(wmf, 0, 0, 0x0002, {400, 780, 1600, 950}, "", {});
    return wmf.Finish();
}

std::vector<uint8_t> PlacedTextMetafile() {
    WmfBuilder wmf = BorderedScene(6, kRed);
    ArialFont(wmf, 200, 0);
    wmf.Record("SelectObject", {4});
    wmf.Record("SetBkMode", {1});
    wmf.Record("SetTextColor", {0x0000, 0x00FF});  // blue
    ExtTextOut(wmf, 100, 100, 0, {}, "1 2 3", {400, 400, 400, 400, 400});
    ArialFont(wmf, 120, 900);
    wmf.Record("SelectObject", {5});
    wmf.Record("SetTextAlign", {8});  // bottom
    ExtTextOut(wmf, 500, 950, 0, {}, "MMMM", {150, 150, 150, 150});
    return wmf.Finish();
}

std::vector<uint8_t> RingsMetafile() {
    WmfBuilder wmf = BorderedScene(4, kRed);
    // PolyPolygon: the polygon count, the point counts, then x, y pairs.
    const auto square = [&](int left, bool reverseInner) {
        const int l = left, r = left + 600, il = left + 150, ir = left + 450;
        std::vector<uint16_t> words = Words({2, 4, 4, l, 200, r, 200, r, 800, l, 800});
        Append(words, reverseInner ? Words({il, 350, il, 650, ir, 650, ir, 350})
                                   : Words({il, 350, ir, 350, ir, 650, il, 650}));
        wmf.Record(0x0538, words);
    };
    wmf.Record("SetPolyFillMode", {1});
    square(50, false);
    wmf.Record("SetPolyFillMode", {2});
    square(700, false);
    square(1350, true);
    return wmf.Finish();
}

}  // namespace kvr::testing
