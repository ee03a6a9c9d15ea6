// Metafiles through the Micrografx export and back through the DRW import:
// where a metafile record becomes one DRW symbol and comes back as one
// record, the two metafiles are compared record by record (geometry,
// colours, text, bitmap rows, the placeable box); real programs' metafiles
// and the crafted scenes are also rendered both ways and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_lister.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr {
namespace {

using testing::FilterLibrary;
using testing::ScratchDir;
using testing::WmfBuilder;
using testing::WmfListing;
using testing::WmfRecord;
using Bytes = std::vector<uint8_t>;

// A placeable drawing 1000 x 750 units at 1000 units per inch, in a window
// of the same size whose y axis grows down.
WmfBuilder Page(uint16_t objects) {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 1000, 750, 1000).ObjectCount(objects);
    wmf.Record(META_SET_WINDOW_ORG, {0, 0}).Record(META_SET_WINDOW_EXT, {750, 1000});
    return wmf;
}

// Objects are created into free slots and selected by slot; every scene
// deletes what it no longer needs, so slots stay 0 and 1.
void Pen(WmfBuilder& wmf, int style, int width, uint32_t colour) {
    wmf.Record(META_CREATE_PEN_INDIRECT, {style, width, 0, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16)});
}
void Brush(WmfBuilder& wmf, int style, uint32_t colour, int hatch = 0) {
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {style, static_cast<int>(colour & 0xFFFF), static_cast<int>(colour >> 16), hatch});
}
void Select(WmfBuilder& wmf, int slot) { wmf.Record(META_SELECT_OBJECT, {slot}); }
void Delete(WmfBuilder& wmf, int slot) { wmf.Record(META_DELETE_OBJECT, {slot}); }

// Filled and outlined shapes of every kind in several colours, pens and
// hatches.
Bytes ShapesScene() {
    WmfBuilder wmf = Page(2);
    Pen(wmf, 0, 6, 0xFF0000);  // blue, 6 wide
    Select(wmf, 0);
    Brush(wmf, 0, 0x0000FF);  // solid red
    Select(wmf, 1);
    wmf.Record(META_RECTANGLE, {200, 300, 50, 50});
    Delete(wmf, 1);
    Brush(wmf, 2, 0x00A000, 3);  // green cross hatch
    Select(wmf, 1);
    wmf.Record(META_ELLIPSE, {400, 650, 60, 350});
    Delete(wmf, 1);
    Brush(wmf, 0, 0x00FFFF);  // yellow
    Select(wmf, 1);
    wmf.Record(META_POLYGON, {4, 700, 50, 950, 150, 900, 350, 680, 300});
    wmf.Record(META_ROUND_RECT, {80, 80, 700, 950, 450, 700});
    wmf.Record(META_PIE, {450, 600, 450, 350, 700, 300, 500, 50});
    wmf.Record(META_CHORD, {450, 350, 450, 100, 700, 600, 500, 350});
    Delete(wmf, 0);
    Pen(wmf, 2, 1, 0x000000);  // dotted black
    Select(wmf, 0);
    wmf.Record(META_POLYLINE, {5, 50, 700, 200, 600, 350, 720, 500, 600, 650, 700});
    wmf.Record(META_ARC, {730, 1000, 720, 700, 720, 1000, 730, 700});
    wmf.Record(META_MOVE_TO, {740, 50});
    wmf.Record(META_LINE_TO, {740, 950});
    return wmf.Finish();
}

// Texts in three alignments and three rotations, in red and blue.
Bytes TextsScene() {
    WmfBuilder wmf = Page(1);
    struct Label {
        int escapement, align, x, y;
        uint32_t colour;
    };
    const Label labels[] = {{0, 0, 100, 100, 0x0000FF},     {0, 6, 500, 250, 0xFF0000},
                            {0, 2 | 24, 900, 400, 0x000000}, {900, 0, 150, 700, 0xFF0000},
                            {450, 0, 500, 650, 0x0000FF},    {-450, 0, 700, 500, 0x000000}};
    for (const Label& l : labels) {
        // Height 60, the escapement, weight 700, "Arial".
        wmf.Record(META_CREATE_FONT_INDIRECT, {-60, 0, l.escapement, l.escapement, 700, 0, 0, 0, 'A' | 'r' << 8,
                                               'i' | 'a' << 8, 'l', 0});
        Select(wmf, 0);
        wmf.Record(META_SET_TEXT_ALIGN, {l.align});
        wmf.Record(META_SET_TEXT_COLOR, {static_cast<int>(l.colour & 0xFFFF), static_cast<int>(l.colour >> 16)});
        wmf.Record(META_TEXT_OUT, {6, 'R' | 'o' << 8, 't' | 'a' << 8, 't' | 'e' << 8, l.y, l.x});
        Delete(wmf, 0);
    }
    return wmf.Finish();
}

// A DIB of 16 x 12 pixels: the top four rows red, the bottom four blue and
// the middle green, at bitCount bits with a palette that holds those colours
// (black and white for one bit: the top rows white, the rest black).
Bytes StripedDib(uint16_t bitCount) {
    const int width = 16, height = 12;
    const uint32_t colours[] = {0x0000FF, 0x00FF00, 0xFF0000};  // BGR in memory: blue, green, red
    const int paletteSize = bitCount == 24 ? 0 : bitCount == 1 ? 2 : bitCount == 4 ? 16 : 256;
    const int stride = (width * bitCount + 31) / 32 * 4;
    testing::LittleEndianBuilder dib;
    dib.U32(40).U32(width).U32(height).U16(1).U16(bitCount).U32(0).U32(stride * height).U32(0).U32(0).U32(0).U32(0);
    for (int i = 0; i < paletteSize; ++i) {
        uint32_t entry = i < 3 ? colours[i] : 0x808080;
        if (bitCount == 1) entry = i == 0 ? 0x000000 : 0xFFFFFF;
        dib.U32(entry);
    }
    for (int row = 0; row < height; ++row) {  // bottom row first
        const int band = row < 4 ? 0 : row < 8 ? 1 : 2;  // blue, green, red
        Bytes bytes(stride, 0);
        for (int x = 0; x < width; ++x) {
            switch (bitCount) {
                case 1: if (band == 2) bytes[x / 8] |= 0x80 >> (x % 8); break;
                case 4: bytes[x / 2] |= band << (x % 2 ? 0 : 4); break;
                case 8: bytes[x] = band; break;
                default:
                    for (int c = 0; c < 3; ++c) bytes[x * 3 + c] = (colours[band] >> (8 * c)) & 0xFF;
            }
        }
        for (uint8_t b : bytes) dib.U8(b);
    }
    return dib.Take();
}

Bytes BitmapScene(uint16_t bitCount) {
    WmfBuilder wmf = Page(0);
    const Bytes dib = StripedDib(bitCount);
    std::vector<uint16_t> words = {0x0020, 0x00CC, 0, 12, 16, 0, 0, 600, 800, 100, 100};  // SRCCOPY
    for (size_t i = 0; i < dib.size(); i += 2) words.push_back(dib[i] | (i + 1 < dib.size() ? dib[i + 1] << 8 : 0));
    wmf.Record(META_STRETCH_DIB, words);
    return wmf.Finish();
}

// A zigzag polyline and a polygon of `count` points each.
Bytes LongFiguresScene(int count) {
    WmfBuilder wmf = Page(1);
    Pen(wmf, 0, 1, 0x0000FF);
    Select(wmf, 0);
    std::vector<uint16_t> line = {static_cast<uint16_t>(count)};
    std::vector<uint16_t> ring = {static_cast<uint16_t>(count)};
    for (int i = 0; i < count; ++i) {
        line.push_back(static_cast<uint16_t>(50 + i * 900 / count));
        line.push_back(static_cast<uint16_t>(i % 2 ? 100 : 300));
        // Around a circle of radius 250 at (500, 500).
        const double a = 2 * 3.14159265358979 * i / count;
        ring.push_back(static_cast<uint16_t>(500 + std::lround(250 * std::cos(a))));
        ring.push_back(static_cast<uint16_t>(480 + std::lround(250 * std::sin(a))));
    }
    wmf.Record(META_POLYLINE, line);
    wmf.Record(META_POLYGON, ring);
    return wmf.Finish();
}

class WmfDrwWmf : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mgx_.loaded()) << "cannot load " << FilterLibrary::Path("KVROMGX");
        ASSERT_TRUE(drw_.loaded()) << "cannot load " << FilterLibrary::Path("KVRIDRW");
    }
    // The source written under name, then through both filters; the path of
    // the metafile that comes back.
    std::string RoundTrip(const Bytes& source, const std::string& name) {
        const std::string input = dir_.File(name + ".wmf");
        testing::WriteFileBytes(input, source);
        return RoundTripFile(input, name);
    }
    std::string RoundTripFile(const std::string& input, const std::string& name) {
        const std::string drawing = dir_.File(name + ".drw");
        const std::string back = dir_.File(name + ".back.wmf");
        EXPECT_EQ(mgx_.Convert(input, drawing), STATUS_OK) << name;
        FilterOptions options{};
        options.flags = OPT_PLACEABLE_HEADER;
        EXPECT_EQ(drw_.Convert(drawing, back, &options), STATUS_OK) << name;
        return back;
    }
    WmfListing Listed(const std::string& path) {
        WmfListing listing = testing::ListWmf(testing::ReadFileBytes(path));
        EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
        return listing;
    }
    FilterLibrary mgx_{"KVROMGX"};
    FilterLibrary drw_{"KVRIDRW"};
    ScratchDir dir_;
};

// A metafile's drawing records with the pen, brush and font selected when
// each was drawn, from the object table as a player keeps it.
struct Drawn {
    const WmfRecord* record;
    std::vector<uint16_t> pen, brush, font;
};
std::vector<Drawn> DrawnRecords(const WmfListing& listing) {
    std::vector<const WmfRecord*> slots;
    const WmfRecord *pen = nullptr, *brush = nullptr, *font = nullptr;
    std::vector<Drawn> drawn;
    for (const WmfRecord& r : listing.records) {
        switch (r.function) {
            case META_CREATE_PEN_INDIRECT:
            case META_CREATE_BRUSH_INDIRECT:
            case META_CREATE_FONT_INDIRECT: {
                auto free = std::find(slots.begin(), slots.end(), nullptr);
                if (free == slots.end()) free = slots.insert(slots.end(), nullptr);
                *free = &r;
                break;
            }
            case META_DELETE_OBJECT:
                if (r.U16(0) < slots.size()) slots[r.U16(0)] = nullptr;
                break;
            case META_SELECT_OBJECT: {
                const WmfRecord* object = r.U16(0) < slots.size() ? slots[r.U16(0)] : nullptr;
                if (!object) break;
                if (object->function == META_CREATE_PEN_INDIRECT) pen = object;
                if (object->function == META_CREATE_BRUSH_INDIRECT) brush = object;
                if (object->function == META_CREATE_FONT_INDIRECT) font = object;
                break;
            }
            case META_RECTANGLE: case META_ELLIPSE: case META_POLYGON: case META_POLYLINE: case META_ROUND_RECT:
            case META_PIE: case META_CHORD: case META_ARC: case META_LINE_TO: case META_TEXT_OUT:
            case META_STRETCH_DIB:
                drawn.push_back({&r, pen ? pen->params : std::vector<uint16_t>{},
                                 brush ? brush->params : std::vector<uint16_t>{},
                                 font ? font->params : std::vector<uint16_t>{}});
                break;
            default: break;
        }
    }
    return drawn;
}

// Words from..to of a record's parameters or an object's, as far as it has them.
std::vector<uint16_t> Words(const std::vector<uint16_t>& w, size_t from, size_t to) {
    to = std::min(to, w.size());
    return {w.begin() + static_cast<long>(std::min(from, to)), w.begin() + static_cast<long>(to)};
}
std::vector<uint16_t> Words(const WmfRecord& r, size_t from, size_t to) { return Words(r.params, from, to); }

TEST_F(WmfDrwWmf, ShapesComeBackRecordByRecordInTheirPensAndBrushes) {
    const WmfListing source = testing::ListWmf(ShapesScene());
    const WmfListing back = Listed(RoundTrip(ShapesScene(), "shapes"));
    const std::vector<Drawn> was = DrawnRecords(source), is = DrawnRecords(back);
    ASSERT_EQ(was.size(), is.size()) << back.Dump();
    for (size_t i = 0; i < was.size(); ++i) {
        const WmfRecord &a = *was[i].record, &b = *is[i].record;
        SCOPED_TRACE(a.Name());
        if (a.function == META_ELLIPSE) {
            // An ellipse is a chord that starts and ends at one point.
            ASSERT_EQ(b.function, META_CHORD);
            EXPECT_EQ(Words(b, 0, 2), Words(b, 2, 4));
            EXPECT_EQ(Words(b, 4, 8), a.params);
        } else if (a.function == META_ARC) {
            // The ellipse's box comes back in order.
            ASSERT_EQ(b.function, META_ARC);
            EXPECT_EQ(Words(b, 0, 4), Words(a, 0, 4));
            EXPECT_EQ(std::min(b.S16(4), b.S16(6)), std::min(a.S16(4), a.S16(6)));
            EXPECT_EQ(std::max(b.S16(4), b.S16(6)), std::max(a.S16(4), a.S16(6)));
            EXPECT_EQ(Words(b, 5, 6), Words(a, 5, 6));
            EXPECT_EQ(Words(b, 7, 8), Words(a, 7, 8));
        } else {
            ASSERT_EQ(b.function, a.function);
            EXPECT_EQ(b.params, a.params);
        }
        // Pen style, width and colour; brush style, colour and a hatch's kind.
        EXPECT_EQ(Words(is[i].pen, 0, 2), Words(was[i].pen, 0, 2));
        EXPECT_EQ(Words(is[i].pen, 3, 5), Words(was[i].pen, 3, 5));
        // Lines fill nothing: their brushes are not compared.
        if (a.function == META_POLYLINE || a.function == META_ARC || a.function == META_LINE_TO) continue;
        EXPECT_EQ(Words(is[i].brush, 0, 3), Words(was[i].brush, 0, 3));
        if (was[i].brush.at(0) == 2) {
            EXPECT_EQ(is[i].brush.at(3), was[i].brush.at(3));
        }
    }
}

TEST_F(WmfDrwWmf, TextsKeepTheirCharactersColoursAndRotations) {
    const WmfListing source = testing::ListWmf(TextsScene());
    const WmfListing back = Listed(RoundTrip(TextsScene(), "texts"));
    const std::vector<Drawn> was = DrawnRecords(source), is = DrawnRecords(back);
    ASSERT_EQ(was.size(), is.size()) << back.Dump();
    const auto colours = [](const WmfListing& l) {
        std::vector<uint32_t> c;
        for (const WmfRecord* r : l.RecordsWith(META_SET_TEXT_COLOR)) c.push_back(r->U32(0));
        return c;
    };
    EXPECT_EQ(colours(back), colours(source));
    // Labels have no baseline: a text on it comes back on its bottom.
    std::vector<uint16_t> aligns;
    for (const WmfRecord* r : source.RecordsWith(META_SET_TEXT_ALIGN)) {
        aligns.push_back(r->U16(0) & 24 ? static_cast<uint16_t>((r->U16(0) & 6) | 8) : r->U16(0));
    }
    std::vector<uint16_t> backAligns;
    for (const WmfRecord* r : back.RecordsWith(META_SET_TEXT_ALIGN)) backAligns.push_back(r->U16(0));
    EXPECT_EQ(backAligns, aligns);
    for (size_t i = 0; i < was.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(is[i].record->function, META_TEXT_OUT);
        // Count, characters and the reference point.
        EXPECT_EQ(is[i].record->params, was[i].record->params);
        // The height's size, escapement, orientation, weight and face.
        EXPECT_EQ(std::abs(static_cast<int16_t>(is[i].font.at(0))), std::abs(static_cast<int16_t>(was[i].font.at(0))));
        EXPECT_EQ(Words(is[i].font, 2, 5), Words(was[i].font, 2, 5));
        EXPECT_EQ(Words(is[i].font, 9, 12), Words(was[i].font, 9, 12));
    }
}

// The colour of a DIB's pixel, rows counted from the top of the picture.
uint32_t DibColour(const std::vector<uint8_t>& dib, int x, int rowFromTop) {
    const uint32_t width = testing::ReadLE32(dib, 4), height = testing::ReadLE32(dib, 8);
    const uint16_t bits = testing::ReadLE16(dib, 14);
    const uint32_t used = testing::ReadLE32(dib, 32);
    const uint32_t palette = bits > 8 ? 0 : used ? used : 1u << bits;
    const uint32_t stride = (width * bits + 31) / 32 * 4;
    const size_t row = 40 + 4 * palette + stride * (height - 1 - static_cast<uint32_t>(rowFromTop));
    if (bits == 24) return testing::ReadLE16(dib, row + 3 * x) | uint32_t{dib.at(row + 3 * x + 2)} << 16;
    const size_t bit = static_cast<size_t>(x) * bits;
    const uint8_t index = static_cast<uint8_t>((dib.at(row + bit / 8) >> (8 - bits - bit % 8)) & ((1 << bits) - 1));
    return testing::ReadLE32(dib, 40 + 4 * index) & 0xFFFFFF;
}

TEST_F(WmfDrwWmf, BitmapsComeBackUprightInTheirColoursAndPlaces) {
    for (uint16_t bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const WmfListing source = testing::ListWmf(BitmapScene(bits));
        const WmfListing back = Listed(RoundTrip(BitmapScene(bits), "bitmap" + std::to_string(bits)));
        const auto was = source.RecordsWith(META_STRETCH_DIB), is = back.RecordsWith(META_STRETCH_DIB);
        ASSERT_EQ(is.size(), 1u) << back.Dump();
        EXPECT_EQ(Words(*is[0], 3, 11), Words(*was[0], 3, 11));  // source and destination boxes
        const std::vector<uint8_t> a = was[0]->Bytes(22, was[0]->params.size() * 2 - 22);
        const std::vector<uint8_t> b = is[0]->Bytes(22, is[0]->params.size() * 2 - 22);
        for (int row : {0, 5, 11}) {
            for (int x : {0, 15}) EXPECT_EQ(DibColour(b, x, row), DibColour(a, x, row)) << "row " << row;
        }
    }
}

TEST_F(WmfDrwWmf, FiguresOfMoreThan16383PointsComeBackWhole) {
    const int count = 20000;
    const WmfListing source = testing::ListWmf(LongFiguresScene(count));
    const WmfListing back = Listed(RoundTrip(LongFiguresScene(count), "long"));
    const auto points = [](const WmfRecord& r) {
        std::vector<std::pair<int16_t, int16_t>> p;
        for (size_t i = 0; i < r.U16(0); ++i) p.emplace_back(r.S16(1 + 2 * i), r.S16(2 + 2 * i));
        return p;
    };
    // The open figure: consecutive pieces sharing their joints.
    std::vector<std::pair<int16_t, int16_t>> line;
    for (const WmfRecord* r : back.RecordsWith(META_POLYLINE)) {
        auto piece = points(*r);
        ASSERT_FALSE(piece.empty());
        if (!line.empty()) {
            EXPECT_EQ(piece.front(), line.back());
            piece.erase(piece.begin());
        }
        line.insert(line.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(line, points(*source.RecordsWith(META_POLYLINE).at(0)));
    // The closed figure: one ring through every source point in order.
    const auto rings = back.RecordsWith(META_POLYGON);
    ASSERT_EQ(rings.size(), 1u);
    const auto ring = points(*rings[0]), wanted = points(*source.RecordsWith(META_POLYGON).at(0));
    size_t found = 0;
    for (const auto& p : ring) {
        if (found < wanted.size() && p == wanted[found]) ++found;
    }
    EXPECT_EQ(found, wanted.size());
    EXPECT_LE(ring.size(), wanted.size() + 4);
    // Both figures are drawn in the source's pen, though no brush was chosen.
    for (const Drawn& d : DrawnRecords(back)) EXPECT_EQ(Words(d.pen, 0, 5), Words(DrawnRecords(source)[0].pen, 0, 5));
}

TEST_F(WmfDrwWmf, ThePlaceableBoxKeepsItsUnitsAndHoldsTheDrawing) {
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
             {"shapes", ShapesScene()}, {"texts", TextsScene()}, {"bitmap", BitmapScene(8)}}) {
        SCOPED_TRACE(name);
        const WmfListing source = testing::ListWmf(bytes);
        const WmfListing back = Listed(RoundTrip(bytes, "box_" + name));
        ASSERT_TRUE(back.placeable);
        EXPECT_EQ(back.placeable->unitsPerInch, source.placeable->unitsPerInch);
        EXPECT_GE(back.placeable->left, source.placeable->left);
        EXPECT_GE(back.placeable->top, source.placeable->top);
        // Labels' boxes are estimated and unturned: they may reach past the page.
        EXPECT_LE(back.placeable->right, source.placeable->right + 100);
        EXPECT_LE(back.placeable->bottom, source.placeable->bottom + 100);
    }
}

// A drawing 2 x 1.5 inches comes back that size, whatever its metafile's
// resolution (96 per inch without a placeable header).
TEST_F(WmfDrwWmf, TheRoundTripKeepsThePhysicalSize) {
    for (const testing::InchesSource& c : testing::kInchesSources) {
        const std::string name = "inches_" + std::to_string(c.unitsPerInch) + (c.placeable ? "" : "_plain");
        const std::string back = RoundTrip(testing::InchesMetafile(c.unitsPerInch, c.placeable), name);
        const testing::Inches size = testing::PlaceableInches(testing::ReadFileBytes(back));
        EXPECT_NEAR(size.width, 2.0, 0.02) << name;
        EXPECT_NEAR(size.height, 1.5, 0.015) << name;
    }
}

// Real programs' metafiles and the crafted scenes, rendered by LibreOffice
// as they were and as they come back.
TEST_F(WmfDrwWmf, EveryRoundTripRendersLikeItsSource) {
    struct Scene {
        std::string name;
        std::string input;
        double least;
    };
    std::vector<Scene> scenes;
    const auto crafted = [&](const std::string& name, const Bytes& bytes, double least) {
        const std::string path = dir_.File("scene_" + name + ".wmf");
        testing::WriteFileBytes(path, bytes);
        scenes.push_back({name, path, least});
    };
    for (const char* folder : {"/filters/dxf_export/tests/testdata", "/exportmodel/tests/testdata",
                               "/shapes2/tests/testdata"}) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(std::string(KVR_SOURCE_DIR) + folder)) {
            if (entry.path().extension() == ".wmf") files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
        for (const std::string& f : files) {
            const std::string stem = std::filesystem::path(f).stem().string();
            // Labels come back in a cell height and their own weight, and
            // a page of texts alone shows that most.
            scenes.push_back({stem, f, stem == "libreoffice_texts" ? 0.5 : 0.8});
        }
    }
    crafted("shapes", ShapesScene(), 0.8);
    crafted("texts", TextsScene(), 0.55);
    crafted("curved", testing::CurvedShapesMetafile(), 0.7);
    for (int bits : {1, 4, 8, 24}) crafted("bitmap" + std::to_string(bits), BitmapScene(static_cast<uint16_t>(bits)), 0.95);
    crafted("long", LongFiguresScene(20000), 0.85);
    std::vector<std::string> sources, backs;
    for (const Scene& s : scenes) {
        sources.push_back(s.input);
        backs.push_back(RoundTripFile(s.input, "render_" + s.name));
    }
    const auto sourcePictures = testing::Renderings(sources, dir_.File("source_png"));
    const auto backPictures = testing::Renderings(backs, dir_.File("back_png"));
    ASSERT_EQ(sourcePictures.size(), scenes.size());
    ASSERT_EQ(backPictures.size(), scenes.size());
    std::vector<testing::AlikeCheck> checks;
    for (size_t i = 0; i < scenes.size(); ++i)
        checks.push_back(
            {{sourcePictures[i], backPictures[i]}, std::string(scenes[i].name) + " round trip", scenes[i].least});
    testing::ExpectRenderingsAlike(checks);
}

}  // namespace
}  // namespace kvr
