// Scenes of what a metafile's drawing state gives the shapes it draws, each
// through every export that a real program draws and rendered back: arcs
// whose points say little of their box, a window that moves the clip, the
// stock pen and brush of a device context, blits after a second window
// extent, bitmaps of every row order and coding, and an old-form BitBlt
// among shapes. Each shape must come out present, in place and in its
// colour, as LibreOffice draws the source.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export_renderings.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"

namespace kvr::testing {
namespace {

// Eight inches by four, large enough for a rendering to show thin lines.
constexpr int kWidth = 2880, kHeight = 1440, kUnitsPerInch = 360;
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

int Low(uint32_t colour) { return static_cast<int>(colour & 0xFFFF); }
int High(uint32_t colour) { return static_cast<int>(colour >> 16); }

// A placeable drawing of the scene's page size.
WmfBuilder Page(uint16_t objects) {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, kWidth, kHeight, kUnitsPerInch).ObjectCount(objects);
    return wmf;
}

WmfBuilder& Window(WmfBuilder& wmf, int x, int y, int width, int height) {
    return wmf.Record("SetWindowOrg", {y, x}).Record("SetWindowExt", {height, width});
}

WmfBuilder& Pen(WmfBuilder& wmf, int width, uint32_t colour) {
    return wmf.Record("CreatePenIndirect", {0, width, 0, Low(colour), High(colour)});
}

WmfBuilder& Brush(WmfBuilder& wmf, uint32_t colour) {
    return wmf.Record("CreateBrushIndirect", {0, Low(colour), High(colour), 0});
}

// A filled upper half disc and a whole-circle Arc (its start and end one
// point), with a blue pen 40 wide and a red brush.
std::vector<uint8_t> ArcsScene() {
    WmfBuilder wmf = Page(2);
    Window(wmf, 0, 0, kWidth, kHeight);
    Pen(wmf, 40, kBlue).Record("SelectObject", {0});
    Brush(wmf, kRed).Record("SelectObject", {1});
    // End y, x, start y, x, then bottom, right, top, left.
    wmf.Record("Pie", {700, 100, 700, 1300, 1300, 1300, 100, 100});
    wmf.Record("Arc", {700, 2800, 700, 2800, 1300, 2800, 100, 1600});
    return wmf.Finish();
}

// A window whose origin is not 0: a red square drawn under a clip of its
// own, then, once RestoreDC has put back the window's clip, a blue square
// beside it.
std::vector<uint8_t> WindowClipScene() {
    constexpr int origin = 1000;
    WmfBuilder wmf = Page(2);
    Window(wmf, origin, origin, kWidth, kHeight);
    Pen(wmf, 1, kRed).Record("SelectObject", {0});
    wmf.Record("SaveDC", {});
    wmf.Record("IntersectClipRect", {origin + 1350, origin + 1350, origin + 50, origin + 50});
    Brush(wmf, kRed).Record("SelectObject", {1});
    wmf.Record("Rectangle", {origin + 1300, origin + 1300, origin + 100, origin + 100});
    wmf.Record("RestoreDC", {-1});
    wmf.Record("DeleteObject", {1});
    Brush(wmf, kBlue).Record("SelectObject", {1});
    wmf.Record("Rectangle", {origin + 1300, origin + 2800, origin + 100, origin + 1600});
    return wmf.Finish();
}

// Lines and a rectangle drawn with no pen or brush selected, and a line
// drawn after a RestoreDC to that first state took back a red pen 40 wide:
// all in the stock pen, black and thin; the rectangle white inside. Green
// squares in two corners hold the lines off the drawing's edges.
std::vector<uint8_t> StockPenScene() {
    WmfBuilder wmf = Page(2);
    Window(wmf, 0, 0, kWidth, kHeight);
    wmf.Record("MoveTo", {300, 1900}).Record("LineTo", {300, 2600});
    wmf.Record("Polyline", {3, 300, 1200, 1440, 700, 2600, 1200});
    wmf.Record("Rectangle", {1100, 1700, 300, 1100});
    wmf.Record("SaveDC", {});
    Pen(wmf, 40, kRed).Record("SelectObject", {0});
    wmf.Record("RestoreDC", {-1});
    wmf.Record("MoveTo", {300, 300}).Record("LineTo", {1100, 300});
    wmf.Record("DeleteObject", {0});
    Pen(wmf, 1, kGreen).Record("SelectObject", {0});
    Brush(wmf, kGreen).Record("SelectObject", {1});
    wmf.Record("Rectangle", {200, 200, 100, 100}).Record("Rectangle", {1300, 2800, 1200, 2700});
    return wmf.Finish();
}

// A second window extent twice the first halves what follows: a green
// rectangle and a red PatBlt block beside it, the same size on the page.
std::vector<uint8_t> PatBltScene() {
    WmfBuilder wmf = Page(2);
    Window(wmf, 0, 0, kWidth, kHeight);
    wmf.Record("SetWindowExt", {2 * kHeight, 2 * kWidth});
    Pen(wmf, 1, kGreen).Record("SelectObject", {0});
    Brush(wmf, kGreen).Record("SelectObject", {1});
    wmf.Record("Rectangle", {2600, 2600, 200, 200});
    wmf.Record("DeleteObject", {1});
    Brush(wmf, kRed).Record("SelectObject", {1});
    // PATCOPY; height, width, y, x.
    wmf.Record(0x061D, {0x0021, 0x00F0, 2400, 2400, 200, 3200});
    return wmf.Finish();
}

// An information header and the colour table of a bitmap whose upper half
// is red and lower half blue (index 0 red, 1 blue).
LittleEndianBuilder BitmapHead(int width, int height, uint16_t bitCount, uint32_t compression, uint32_t imageSize) {
    LittleEndianBuilder dib;
    dib.U32(40).S32(width).S32(height).U16(1).U16(bitCount).U32(compression).U32(imageSize);
    dib.S32(0).S32(0).U32(bitCount == 24 ? 0 : 2).U32(0);
    if (bitCount != 24) dib.U8(0x00).U8(0x00).U8(0xFF).U8(0).U8(0xFF).U8(0x00).U8(0x00).U8(0);
    return dib;
}

constexpr int kBitmapSide = 16;

// Rows bottom-up (the usual order) or top-down (a negative height).
std::vector<uint8_t> TwoBandDib(uint16_t bitCount, bool topDown) {
    const int stride = ((kBitmapSide * bitCount + 31) / 32) * 4;
    LittleEndianBuilder dib = BitmapHead(kBitmapSide, topDown ? -kBitmapSide : kBitmapSide, bitCount, 0,
                                         static_cast<uint32_t>(stride * kBitmapSide));
    for (int stored = 0; stored < kBitmapSide; ++stored) {
        const int fromTop = topDown ? stored : kBitmapSide - 1 - stored;
        const bool red = fromTop < kBitmapSide / 2;
        for (int x = 0; x < kBitmapSide; ++x) {
            if (bitCount == 24) {
                dib.U8(red ? 0x00 : 0xFF).U8(0x00).U8(red ? 0xFF : 0x00);
            } else {
                dib.U8(red ? 0 : 1);  // 8 bits
            }
        }
        for (int pad = bitCount == 24 ? 3 * kBitmapSide : kBitmapSide; pad < stride; ++pad) dib.U8(0);
    }
    return dib.Take();
}

// The same picture run-length coded (8 bits, bottom-up): one run a row.
std::vector<uint8_t> TwoBandRle8Dib() {
    LittleEndianBuilder rows;
    for (int stored = 0; stored < kBitmapSide; ++stored) {
        const bool red = kBitmapSide - 1 - stored < kBitmapSide / 2;
        rows.U8(kBitmapSide).U8(red ? 0 : 1).U8(0).U8(0);  // the run, end of line
    }
    rows.U8(0).U8(1);  // end of bitmap
    const std::vector<uint8_t> coded = rows.Take();
    LittleEndianBuilder dib = BitmapHead(kBitmapSide, kBitmapSide, 8, 1 /* BI_RLE8 */, coded.size());
    dib.Bytes(coded);
    return dib.Take();
}

WmfBuilder& StretchDibits(WmfBuilder& wmf, const std::vector<uint8_t>& dib, int x, int y, int side) {
    std::vector<uint16_t> words{0x0020, 0x00CC, 0, kBitmapSide, kBitmapSide, 0, 0,
                                static_cast<uint16_t>(side), static_cast<uint16_t>(side), static_cast<uint16_t>(y),
                                static_cast<uint16_t>(x)};
    for (size_t i = 0; i < dib.size(); i += 2) {
        words.push_back(static_cast<uint16_t>(dib[i] | (i + 1 < dib.size() ? dib[i + 1] << 8 : 0)));
    }
    return wmf.Record(0x0F43, words);
}

// Four bitmaps, each red above and blue below: 24 bits bottom-up, 8 bits
// top-down, 8 bits run-length coded and 8 bits bottom-up, side by side,
// and a small green square in the bottom right corner.
std::vector<uint8_t> BitmapsScene() {
    WmfBuilder wmf = Page(2);
    Window(wmf, 0, 0, kWidth, kHeight);
    // Something every export draws, bitmaps or not.
    Pen(wmf, 1, kGreen).Record("SelectObject", {0});
    Brush(wmf, kGreen).Record("SelectObject", {1});
    wmf.Record("Rectangle", {1100, 2800, 1050, 2750});
    StretchDibits(wmf, TwoBandDib(24, false), 100, 300, 600);
    StretchDibits(wmf, TwoBandDib(8, true), 800, 300, 600);
    StretchDibits(wmf, TwoBandRle8Dib(), 1500, 300, 600);
    StretchDibits(wmf, TwoBandDib(8, false), 2200, 300, 600);
    return wmf.Finish();
}

// A green square, then an old-form BitBlt (its device-dependent bitmap
// unreadable), then a blue square.
std::vector<uint8_t> OldBitBltScene() {
    WmfBuilder wmf = Page(3);
    Window(wmf, 0, 0, kWidth, kHeight);
    Pen(wmf, 1, kGreen).Record("SelectObject", {0});
    Brush(wmf, kGreen).Record("SelectObject", {1});
    wmf.Record("Rectangle", {1300, 1300, 100, 100});
    // Raster operation, ySrc, xSrc, height, width, yDst, xDst, a bitmap head, bits.
    std::vector<uint16_t> bitBlt{0x0020, 0x00CC, 0, 0, 100, 100, 150, 150, 0, 16, 16, 2, 0x0101, 0, 0};
    bitBlt.insert(bitBlt.end(), 16, 0xAAAA);
    wmf.Record(0x0922, bitBlt);
    Brush(wmf, kBlue).Record("SelectObject", {2});
    wmf.Record("Rectangle", {1300, 2800, 100, 1600});
    return wmf.Finish();
}

// A red square with a square hole, one PolyPolygon and no SetPolyFillMode:
// a device context fills in alternate mode, so the hole stays empty.
std::vector<uint8_t> AlternateHoleScene() {
    WmfBuilder wmf = Page(2);
    Window(wmf, 0, 0, kWidth, kHeight);
    Pen(wmf, 1, kRed).Record("SelectObject", {0});
    Brush(wmf, kRed).Record("SelectObject", {1});
    wmf.Record("PolyPolygon", {2, 4, 4, 100, 100, 1300, 100, 1300, 1300, 100, 1300,  // outer ring
                               500, 500, 900, 500, 900, 900, 500, 900});            // the hole
    return wmf.Finish();
}

// A part of the page: x0, y0, x1, y1 in page units, and what it holds.
enum class Holds { RED, GREEN, BLUE, BLUE_LINE, LINE, EMPTY };
struct Probe {
    const char* what;
    double x0, y0, x1, y1;
    Holds holds;
    // The exports held to it besides the source; empty: the scene's.
    std::vector<std::string> only = {};
};

struct Scene {
    const char* name;
    std::vector<uint8_t> (*bytes)();
    // The page box of everything drawn, to place the probes in renderings
    // cropped to their drawing.
    double left, top, right, bottom;
    std::vector<Probe> probes;
    // The exports that draw bitmaps; empty: every export.
    std::vector<std::string> only = {};
};

bool HeldTo(const std::vector<std::string>& only, const std::string& name) {
    if (only.empty() || name == "the source metafile") return true;
    for (const std::string& kept : only)
        if (kept == name) return true;
    return false;
}

void ExpectProbe(const Probe& probe, const RegionColours& c, const std::string& who) {
    const std::string at = who + ": " + probe.what;
    switch (probe.holds) {
        case Holds::RED: EXPECT_GT(c.red, 0.8) << at << " is red"; break;
        case Holds::GREEN: EXPECT_GT(c.green, 0.8) << at << " is green"; break;
        case Holds::BLUE: EXPECT_GT(c.blue, 0.8) << at << " is blue"; break;
        // Thin lines: the DXF export keeps no pen widths, and renderers
        // draw a cosmetic pen as a hairline, black or grey.
        case Holds::BLUE_LINE: EXPECT_GT(c.blue, 0.02) << at << " holds a blue line"; break;
        case Holds::LINE:
            EXPECT_GT(c.inked, 0.01) << at << " holds a line";
            EXPECT_LT(c.red + c.green + c.blue, 0.02) << at << " holds no colour";
            break;
        case Holds::EMPTY: EXPECT_GT(c.light, 0.97) << at << " is empty"; break;
    }
}

class ReaderStateScenes : public ::testing::TestWithParam<Scene> {};

TEST_P(ReaderStateScenes, EveryExportDrawsEachShapeInPlaceAndInColour) {
    const Scene& scene = GetParam();
    ScratchDir dir;
    const std::string source = dir.File(std::string(scene.name) + ".wmf");
    WriteFileBytes(source, scene.bytes());
    const std::vector<Rendering> drawn = RenderThroughExports(source, dir, scene.name);
    ASSERT_EQ(drawn.size(), RenderedExports().size() + 1);
    ASSERT_EQ(drawn.front().name, "the source metafile");

    std::vector<Region> regions;
    const double width = scene.right - scene.left, height = scene.bottom - scene.top;
    for (const Probe& p : scene.probes) {
        regions.push_back({(p.x0 - scene.left) / width, (p.y0 - scene.top) / height, (p.x1 - scene.left) / width,
                           (p.y1 - scene.top) / height});
    }
    const DrawnExtent reference = MeasureDrawn(drawn.front().png);
    ASSERT_TRUE(reference.check.accepted()) << reference.check.messages;
    ASSERT_FALSE(reference.empty);
    const double referenceShape = static_cast<double>(reference.width()) / reference.height();
    for (const Rendering& d : drawn) {
        if (!HeldTo(scene.only, d.name)) continue;
        // In place: the drawing has the source's proportions.
        const DrawnExtent extent = MeasureDrawn(d.png);
        ASSERT_TRUE(extent.check.accepted()) << d.name << ": " << extent.check.messages;
        ASSERT_FALSE(extent.empty) << d.name << " draws nothing";
        const double shape = static_cast<double>(extent.width()) / extent.height();
        EXPECT_NEAR(shape / referenceShape, 1.0, 0.02) << d.name << ": drawn " << extent.width() << " x "
                                                       << extent.height() << ", the source " << reference.width()
                                                       << " x " << reference.height();
        const std::vector<RegionColours> colours = ColoursIn(d.png, regions);
        ASSERT_EQ(colours.size(), regions.size()) << d.name;
        for (size_t k = 0; k < regions.size(); ++k) {
            if (HeldTo(scene.probes[k].only, d.name)) ExpectProbe(scene.probes[k], colours[k], d.name);
        }
    }
}

// The exports whose files hold the bitmaps' pixels. The OS/2 metafile
// export keeps the 24-bit rows in an order LibreOffice draws upside down.
const std::vector<std::string> kBitmapExports{"KVROPICT", "KVROMET"};
const std::vector<std::string> kTrueColourExports{"KVROPICT"};
// The exports whose files hold a hole; the others fill each ring by itself.
const std::vector<std::string> kHoleExports{"KVROEPS", "KVROMET"};

INSTANTIATE_TEST_SUITE_P(
    Scenes, ReaderStateScenes,
    ::testing::Values(
        Scene{"arcs",
              ArcsScene,
              80,
              80,
              2820,
              1320,
              {{"the half disc", 500, 400, 900, 600, Holds::RED},
               {"below the half disc", 400, 850, 1000, 1250, Holds::EMPTY},
               {"the circle's left side", 1540, 600, 1660, 800, Holds::BLUE_LINE},
               {"the circle's top", 2100, 80, 2300, 160, Holds::BLUE_LINE},
               {"inside the circle", 1900, 400, 2500, 1000, Holds::EMPTY}}},
        Scene{"window_clip",
              WindowClipScene,
              100,
              100,
              2800,
              1300,
              {{"the clipped square", 300, 300, 1100, 1100, Holds::RED},
               {"the square after RestoreDC", 1800, 300, 2600, 1100, Holds::BLUE},
               {"between them", 1350, 300, 1550, 1100, Holds::EMPTY}}},
        Scene{"stock_pen",
              StockPenScene,
              100,
              100,
              2800,
              1300,
              {{"the first line", 2000, 260, 2500, 340, Holds::LINE},
               {"the line after RestoreDC", 260, 500, 340, 900, Holds::LINE},
               {"the polyline's first stroke", 760, 940, 840, 1020, Holds::LINE},
               {"the rectangle's left side", 1060, 500, 1140, 900, Holds::LINE},
               {"inside the rectangle", 1200, 400, 1600, 1000, Holds::EMPTY},
               {"the green corner", 120, 120, 180, 180, Holds::GREEN}}},
        Scene{"patblt",
              PatBltScene,
              100,
              100,
              2800,
              1300,
              {{"the rectangle", 300, 300, 1100, 1100, Holds::GREEN},
               {"the block", 1800, 300, 2600, 1100, Holds::RED},
               {"between them", 1350, 300, 1550, 1100, Holds::EMPTY}}},
        Scene{"bitmaps",
              BitmapsScene,
              100,
              300,
              2800,
              1100,
              {{"the 24-bit bitmap's top", 150, 350, 650, 550, Holds::RED, kTrueColourExports},
               {"the 24-bit bitmap's bottom", 150, 650, 650, 850, Holds::BLUE, kTrueColourExports},
               {"the top-down bitmap's top", 850, 350, 1350, 550, Holds::RED},
               {"the top-down bitmap's bottom", 850, 650, 1350, 850, Holds::BLUE},
               {"the run-length bitmap's top", 1550, 350, 2050, 550, Holds::RED},
               {"the run-length bitmap's bottom", 1550, 650, 2050, 850, Holds::BLUE},
               {"the bottom-up bitmap's top", 2250, 350, 2750, 550, Holds::RED},
               {"the bottom-up bitmap's bottom", 2250, 650, 2750, 850, Holds::BLUE}},
              kBitmapExports},
        Scene{"old_bitblt",
              OldBitBltScene,
              100,
              100,
              2800,
              1300,
              {{"the square before it", 300, 300, 1100, 1100, Holds::GREEN},
               {"the square after it", 1800, 300, 2600, 1100, Holds::BLUE}}},
        Scene{"alternate_hole",
              AlternateHoleScene,
              100,
              100,
              1300,
              1300,
              {{"the ring", 150, 150, 450, 1250, Holds::RED},
               {"the hole", 600, 600, 800, 800, Holds::EMPTY, kHoleExports}}}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// Every export converts the metafile with the old-form BitBlt, the SDW
// export too, whose files no program here draws.
TEST(ReaderStateScenes, EveryExportConvertsAMetafileWithAnOldBitBlt) {
    ScratchDir dir;
    const std::string source = dir.File("old_bitblt.wmf");
    WriteFileBytes(source, OldBitBltScene());
    std::vector<ExportCase> all = RenderedExports();
    all.push_back({"KVROSDW", ".sdw", Renderer::LIBREOFFICE});
    for (const ExportCase& c : all) {
        FilterLibrary library(c.library);
        ASSERT_TRUE(library.loaded()) << c.library;
        EXPECT_EQ(library.Convert(source, dir.File(std::string("out_") + c.library + c.extension)), STATUS_OK)
            << c.library;
    }
}

}  // namespace
}  // namespace kvr::testing
