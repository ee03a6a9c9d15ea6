// Metafiles built from records that the export filters' peer tests share.
#pragma once

#include <cstdint>
#include <vector>

namespace kvr::testing {

// Arcs, pies, chords, ellipses, rounded rectangles and text as the readers
// take them from metafile records of their own: a placeable 1000 x 750
// drawing in a window of the same size, a red pen and a green brush.
std::vector<uint8_t> CurvedShapesMetafile();

// Arcs, chords and pies, each walked counter-clockwise on the page, in a
// placeable 1000 x 750 drawing whose window's y axis grows down or up (the
// same picture either way): a blue pen 8 wide and a red brush. Every
// coordinate and the pen's width are times scale.
std::vector<uint8_t> ArcsMetafile(bool yUp, int scale = 1);

// A filled ellipse, pie and chord side by side, as a pie chart draws them,
// and an open arc drawn with the same brush: a placeable 2000 x 500 drawing
// in a window of the same size whose y axis grows downward, a blue pen 1
// wide and a solid red brush. Each shape lies in a box 400 across whose
// top is at y 50: the ellipse from x 50, the pie from 550 (three quarters
// of its disc, the top right quarter left out), the chord from 1050 (the
// upper half of its disc) and the arc from 1550 (the upper half of its
// ellipse).
std::vector<uint8_t> FilledArcShapesMetafile();

// A green square with a square hole, one PolyPolygon in the alternate fill
// mode drawn with a black pen 4 wide, in a placeable 1000 x 1000 drawing.
std::vector<uint8_t> SquareWithHoleMetafile();

// One rectangle (10, 10)-(60, 40) with a black pen of width 1 and a grey
// (128, 128, 128) brush, in a window from (0, 0) to (100, 100) whose y axis
// grows downward; no placeable header.
std::vector<uint8_t> GreyRectangleMetafile();
// A red rectangle with a black pen 1 wide filling a window 2 inches wide and
// 1.5 inches high at unitsPerInch, whose y axis grows downward: with a
// placeable header stating that resolution, or with none (the exports then
// take 96 units per inch: pass 96). The physical size checks use it.
std::vector<uint8_t> InchesMetafile(uint16_t unitsPerInch, bool placeable = true);
// The resolutions the size checks convert it at: twips, 0.01 mm, a screen's
// pixels with and without a placeable header, and a thousandth of an inch.
struct InchesSource {
    uint16_t unitsPerInch;
    bool placeable;
};
inline constexpr InchesSource kInchesSources[] = {{1440, true}, {2540, true}, {96, true}, {1000, true}, {96, false}};
// The physical size a metafile states, in inches: its placeable header's box
// over its units per inch; 0 x 0 without a placeable header.
struct Inches {
    double width = 0, height = 0;
};
Inches PlaceableInches(const std::vector<uint8_t>& metafile);

// Three 24-bit bitmaps of 8 x 8 pixels, red, green and blue, side by side
// by StretchDIBits, each 900 units square with 150 between them, and
// nothing else: a placeable 3000 x 1200 drawing at 1440 units per inch.
std::vector<uint8_t> ColourBitmapsMetafile();

// A drawing of `records` records for the benchmarks: a pen, a brush and a
// font selected once, then polylines, polygons, rectangles, ellipses, lines
// and texts in turn over a placeable 14400 x 10800 window.
std::vector<uint8_t> GeneratedMetafile(int records);
// The same drawing, with records until they hold at least `bytes` bytes (the
// large inputs of whole-conversion measurements).
std::vector<uint8_t> GeneratedMetafileOfSize(uint64_t bytes);

// Scenes of a placeable 2000 x 1000 drawing at 360 units per inch, in a
// window of the same size
// whose y axis grows downward, each inside a black border 8 wide just
// inside the drawing's edge (so a rendering cropped to its drawing spans
// the page).
//
// An ExtTextOut whose ETO_OPAQUE rectangle (200, 300)-(1800, 700) is filled
// red under a black string "ab" 150 high at (250, 320), in the transparent
// background mode; then one without a string whose rectangle
// (400, 780)-(1600, 950) is filled green.
std::vector<uint8_t> OpaqueTextMetafile();
// Blue characters that ExtTextOut's widths place: "1 2 3" from (100, 100)
// with widths of 400, so the digits stand at x 100, 900 and 1700, in a font
// 200 high. Then, bottom-aligned at (500, 950), the string "MMMM" turned by
// 90 degrees (upward) in a font 120 high, its characters 150 apart: it runs
// up from y 950 to y 350 with the tops of its characters to the left, in x
// 380 to 500; unturned it would stand in x 500 to 1100, y 830 to 950.
std::vector<uint8_t> PlacedTextMetafile();
// Three red squares with a square hole in a black pen 1 wide, both rings of
// each running the same way unless said otherwise: in the alternate fill
// mode (its hole empty), in the winding mode (its hole filled) and in the
// winding mode with the inner ring reversed (its hole empty). Square k
// spans x from 50 + 650 k to 650 + 650 k and y 200 to 800, its hole 150 in
// from each side.
std::vector<uint8_t> RingsMetafile();

}  // namespace kvr::testing
