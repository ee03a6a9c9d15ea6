// Whole conversions of metafiles: files written by real programs and crafted
// ones with every node kind the reader makes, read back by the walker and
// compared with the model the same metafile loads into; malformed and
// extreme metafiles end with a status and leave no file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "kvr/exportmodel/drawing_units.h"
#include "kvr/exportmodel/fixed_point.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/sdw_export/sdw_writer.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/load_result.h"
#include "kvr/testing/reader_inputs.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "sdw_test_support.h"

namespace kvr::testing {
namespace {

// Binds the generic load result to ExportModel and to FreeExportModel as its release function.
struct LoadResult : LoadedModel<ExportModel, FreeExportModel> {};

// Uses the same CoordToShort as PrepareFrame, so the expected values start from the same 16-bit
// edges as the written ones.
Box16 ShortBox(const FixedBox& box) {
    return Box16{CoordToShort(box.x0), CoordToShort(box.y0), CoordToShort(box.x1), CoordToShort(box.y1)};
}

// The model's values in the file: in 1/1440 inch, from the metafile's own
// units per inch (its files' are 1440 or 2540, so the factor is exact or
// rounds), then moved by the frame's offsets.
class FileUnits {
public:
    // The scale has to be set before Scaled is called, because the offsets are taken from the
    // scaled frame. At 2540 units per inch a left edge of -254 becomes -144, which gives an offset
    // of 144.
    explicit FileUnits(const ExportModel& model) {
        const Box16 frame = ShortBox(model.frame);
        scale_ = sdw::SdwScale(DrawingUnitsPerInch(model), frame);
        const Box16 scaled = Scaled(frame);
        offset_ = {static_cast<int16_t>(scaled.x0 < 0 ? -scaled.x0 : 0),
                   static_cast<int16_t>(scaled.y0 < 0 ? -scaled.y0 : 0)};
    }
    // Scales first and moves second. With the scale 1440 / 2540 and an offset of 144, x = -127
    // becomes -72 and then 72.
    Point16 operator()(Point16 p) const {
        return {static_cast<int16_t>(Value(p.x) + offset_.x), static_cast<int16_t>(Value(p.y) + offset_.y)};
    }
    // Converts the two corners separately and does not sort them, so a box stored with reversed
    // corners is expected reversed in the file.
    Box16 operator()(const Box16& box) const {
        const Point16 a = (*this)(Point16{box.x0, box.y0}), b = (*this)(Point16{box.x1, box.y1});
        return {a.x, a.y, b.x, b.y};
    }
    std::vector<Point16> operator()(const std::vector<Point16>& points) const {
        std::vector<Point16> moved;
        for (const Point16& p : points) moved.push_back((*this)(p));
        return moved;
    }

private:
    // lround takes halves away from zero. 100 units at 2540 per inch are 56.69 and become 57.
    int16_t Value(int16_t v) const { return static_cast<int16_t>(std::lround(v * scale_)); }
    Box16 Scaled(const Box16& b) const { return {Value(b.x0), Value(b.y0), Value(b.x1), Value(b.y1)}; }
    double scale_ = 1;
    Point16 offset_;
};

// The records the walker read against the model's nodes: one record (more
// for a long open point list) of the node's type per node that has one, its
// box and points in the file's units. The reader keeps a frame that runs as
// the file's does, so no other rule applies.
void ExpectFiguresMatchModel(const ExportModel& model, const SdwWalk& walk) {
    const Box16 frame = ShortBox(model.frame);
    ASSERT_TRUE(frame.x0 <= frame.x1 && frame.y0 <= frame.y1);
    const FileUnits file(model);
    EXPECT_EQ(walk.box, file(frame));
    // The position in the walker's list, shared by take and by the check for leftover records at
    // the end.
    size_t next = 0;
    // Hands out the next top-level record and steps over those nested in a group, whose depth is
    // not 0. A wrong type is reported but the record is still returned, so its contents are
    // compared too; null means the records ran out.
    auto take = [&](uint8_t type) -> const SdwFigure* {
        while (next < walk.figures.size() && walk.figures[next].depth != 0) ++next;
        if (next >= walk.figures.size()) {
            ADD_FAILURE() << "no record for a node of type " << int{type};
            return nullptr;
        }
        const SdwFigure* f = &walk.figures[next++];
        EXPECT_EQ(f->type, type) << "record at byte " << f->offset;
        return f;
    };
    for (const ExportNode& node : model.pages.at(0).nodes) {
        // FileUnits knows one scale, the one for nodes in 1/1440 inch. A node in points would be
        // multiplied by 20 instead and could not be compared this way.
        ASSERT_TRUE(node.flags & EXPORT_UNITS_1440);
        if (const auto* line = std::get_if<LineData>(&node.data)) {
            const SdwFigure* f = take(2);
            if (!f) return;
            EXPECT_EQ(f->points, file(std::vector<Point16>{{line->startX, line->startY}, {line->endX, line->endY}}));
        } else if (const auto* list = std::get_if<PolyPointsData>(&node.data)) {
            const bool closed = list->flags & POLY_CLOSED;
            // A nonzero value in the low four bits marks a curve; its record is checked for type
            // but its points are not compared with the list.
            const bool curve = (list->flags & 0xF) != 0;
            std::vector<Point16> written;
            // An open straight list takes records until its points are used up. Closed lists and
            // curves take exactly one.
            do {
                const SdwFigure* f = take(closed ? 5 : 4);
                if (!f) return;
                // A continuation record repeats the previous record's last point as its first.
                // Dropping one copy joins A B C and C D E into A B C D E, the five points of the
                // node.
                if (!written.empty()) written.pop_back();  // the joint of a long list
                written.insert(written.end(), f->points.begin(), f->points.end());
            } while (!closed && !curve && written.size() < list->points.size());
            if (!curve) {
                EXPECT_EQ(written, file(list->points));
            }
        } else if (const auto* rectangle = std::get_if<RectangleData>(&node.data)) {
            const SdwFigure* f = take((rectangle->rounded & 1) ? 8 : 6);
            if (!f) return;
            EXPECT_EQ(f->box, file(rectangle->box));
        } else if (const auto* arc = std::get_if<ArcData>(&node.data)) {
            // Coinciding start and end points mean the whole ellipse, which is a closed figure
            // even though no closure bit is set.
            const bool startIsEnd = arc->startX == arc->endX && arc->startY == arc->endY;
            const SdwFigure* f = take((arc->closure & 3) || startIsEnd ? 5 : 4);
            if (!f) return;
            EXPECT_EQ(f->box, file(arc->box));
        } else if (const auto* text = std::get_if<TextData>(&node.data)) {
            const SdwFigure* f = take(13);
            if (!f) return;
            EXPECT_EQ(f->box, file(ShortBox(text->box)));
            EXPECT_EQ(f->text.characters, text->text);
        } else if (const auto* bitmap = std::get_if<BitmapData>(&node.data)) {
            const SdwFigure* f = take(18);
            if (!f) return;
            EXPECT_EQ(f->box, file(ShortBox(bitmap->destBox)));
            // The image lies either in the node or in a temporary file, depending on its storage.
            // The record's payload must equal those bytes in both cases.
            const std::vector<uint8_t> image = bitmap->storage == BITMAP_IN_MEMORY
                                                   ? bitmap->fileImage
                                                   : ReadFileBytes(bitmap->tempFile.path());
            EXPECT_EQ(f->payload, image);
        }
        // The reader's comments are escapes, not embedded metafiles: no record.
    }
    while (next < walk.figures.size() && walk.figures[next].depth != 0) ++next;
    EXPECT_EQ(next, walk.figures.size()) << "records beyond the model's nodes";
}

// Converts the metafile and compares the file with the model it loads into.
void ConvertAndCompare(const std::vector<uint8_t>& metafile) {
    ScratchDir dir;
    FilterOptions options = OptionsWithAuxPath(dir.path().string());
    const LoadResult loaded = LoadBytes<LoadResult>(LoadWmf, dir, "source.wmf", metafile, &options);
    // Ends the comparison before the model is dereferenced below.
    ASSERT_EQ(loaded.status, STATUS_OK);
    const SdwResult r = ConvertMetafile(metafile, &options);
    ExpectWalks(r);
    ExpectFiguresMatchModel(*loaded.model, r.walk);
}

struct RealFile {
    const char* path;  // from the repository
    // Compared in both directions: a file marked false must have no bitmap record, a file marked
    // true at least one.
    bool hasBitmap;
};

class RealFiles : public ::testing::TestWithParam<RealFile> {};

TEST_P(RealFiles, ConvertToFilesMatchingTheirModel) {
    const std::vector<uint8_t> metafile = ReadFileBytes(SourceDir() + "/" + GetParam().path);
    ConvertAndCompare(metafile);
    const SdwResult r = ConvertMetafile(metafile);
    ExpectWalks(r);
    // Two empty lists would agree in the comparison above, so a real file must also produce at
    // least one record.
    EXPECT_GT(r.walk.count, 0);
    EXPECT_EQ(!r.walk.All(18).empty(), GetParam().hasBitmap);
}

// The test names are made from the file names without directory or extension. Google Test needs
// them unique within the suite, so two entries may not share a stem.
INSTANTIATE_TEST_SUITE_P(
    Programs, RealFiles,
    ::testing::Values(RealFile{"exportmodel/tests/testdata/inkscape_shapes.wmf", false},
                      RealFile{"exportmodel/tests/testdata/inkscape_image.wmf", true},  // 32 bits: in memory
                      RealFile{"exportmodel/tests/testdata/libreoffice_shapes.wmf", false},
                      RealFile{"exportmodel/tests/testdata/libreoffice_image.wmf", true},  // 24 bits: spooled
                      RealFile{"filters/dxf_export/tests/testdata/inkscape_figures.wmf", false},
                      RealFile{"filters/dxf_export/tests/testdata/libreoffice_figures.wmf", false},
                      RealFile{"filters/dxf_export/tests/testdata/libreoffice_concave.wmf", false},
                      RealFile{"filters/dxf_export/tests/testdata/libreoffice_greys.wmf", false},
                      RealFile{"filters/dxf_export/tests/testdata/libreoffice_texts.wmf", false}),
    [](const auto& info) { return CaseName(std::filesystem::path(info.param.path).stem().string()); });

// A placeable drawing of 14400 x 10800 twips in a window of the same size:
// the model's coordinates are the records'.
WmfBuilder TwipsDrawing() {
    WmfBuilder wmf;
    wmf.Placeable(0, 0, 14400, 10800, 1440).ObjectCount(8);
    wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {10800, 14400});
    return wmf;
}

// The words follow the 16-bit LOGFONT: height, width, escapement in tenths of a degree,
// orientation, weight, then byte pairs. In 0x0100 the low byte, italic, is 0 and the high byte,
// underline, is 1. The face may have at most 31 characters, so that its 16 words still end in a
// zero byte.
std::vector<uint16_t> FontWords(int16_t height, uint16_t weight, const char* face) {
    std::vector<uint16_t> words = {static_cast<uint16_t>(height), 0, 900, 0, weight, 0x0100, 0, 0, 0};  // underlined
    std::vector<uint16_t> faceWords(16, 0);
    for (size_t i = 0; face[i]; ++i) faceWords[i / 2] |= static_cast<uint16_t>(face[i] << (8 * (i % 2)));
    words.insert(words.end(), faceWords.begin(), faceWords.end());
    return words;
}

// Stores the length in bytes, the characters two to a word, then y before x. An odd string is
// padded with a zero byte: "abc" gives 3, 0x6261, 0x0063.
std::vector<uint16_t> TextOutWords(const std::string& text, int x, int y) {
    std::vector<uint16_t> words{static_cast<uint16_t>(text.size())};
    for (size_t i = 0; i < text.size(); i += 2) {
        words.push_back(static_cast<uint16_t>(text[i] | (i + 1 < text.size() ? text[i + 1] << 8 : 0)));
    }
    words.push_back(static_cast<uint16_t>(y));
    words.push_back(static_cast<uint16_t>(x));
    return words;
}

// The order of the calls is part of the test, since the list of record types further down follows
// it. Objects get the lowest free slot of the metafile's table: pen 0, brush 1, font 2, pattern
// brush 3, and the select calls rely on those numbers.
TEST(CraftedMetafiles, EveryNodeKindTheReaderMakes) {
    WmfBuilder wmf = TwipsDrawing();
    // No font has been selected at this point, so this text shows the reader's defaults: an empty
    // face and a height of 240.
    wmf.Record(META_TEXT_OUT, TextOutWords("before any font", 100, 100));
    wmf.Record(META_CREATE_PEN_INDIRECT, {2, 30, 0, 0x00FF, 0x0000}).Record(META_SELECT_OBJECT, {0});
    wmf.Record(META_CREATE_BRUSH_INDIRECT, {2, 0xFF00, 0x0000, 3}).Record(META_SELECT_OBJECT, {1});  // hatched
    wmf.Record(META_POLYLINE, {3, 100, 200, 300, 400, 500, 200});
    wmf.Record(META_POLYGON, {4, 1000, 1000, 2000, 1000, 2000, 2000, 1000, 2000});
    // Box records list bottom, right, top, left: this one runs from 3000, 2500 to 4000, 3000. The
    // rounded rectangle puts its corner height and width in front of them.
    wmf.Record(META_RECTANGLE, {3000, 4000, 2500, 3000});
    wmf.Record(META_ROUND_RECT, {200, 300, 3000, 6000, 2500, 5000});
    wmf.Record(META_ELLIPSE, {5000, 2000, 4000, 1000});
    // Arc, pie and chord share a layout: end y and x, start y and x, then the box as bottom,
    // right, top, left.
    wmf.Record(META_ARC, {4500, 3000, 4000, 3500, 5000, 4000, 4000, 3000});
    wmf.Record(META_PIE, {4500, 6000, 4000, 6500, 5000, 7000, 4000, 6000});
    wmf.Record(META_CHORD, {4500, 9000, 4000, 9500, 5000, 10000, 4000, 9000});
    // The move makes no record of its own. It supplies the start, 100, 6000, of the line that ends
    // at 900, 6500.
    wmf.Record(META_MOVE_TO, {6000, 100}).Record(META_LINE_TO, {6500, 900});
    wmf.Record(META_SET_TEXT_COLOR, {0x3322, 0x0011});
    wmf.Record(META_CREATE_FONT_INDIRECT, FontWords(-240, 700, "Arial")).Record(META_SELECT_OBJECT, {2});
    wmf.Record(META_TEXT_OUT, TextOutWords("Ami Pro", 7000, 7000));
    // An escape the reader keeps as a comment node; it adds nothing to the list of record types.
    wmf.Record(META_ESCAPE, {15, 4, 0x4241, 0x4443});
    wmf.Record(META_DIB_CREATE_PATTERN_BRUSH, WithDib({5, 0}, PackedDib(8, 8, 1, 0, 0xA5)));
    wmf.Record(META_SELECT_OBJECT, {3});
    wmf.Record(META_RECTANGLE, {9000, 9000, 8000, 8000});
    // The first two words form the raster operation 0x00CC0020, a plain source copy. After the
    // colour usage come the source height, width, y and x, then the same four for the destination.
    wmf.Record(META_STRETCH_DIB, WithDib({0x0020, 0x00CC, 0, 10, 10, 0, 0, 500, 500, 8000, 1000},
                                        PackedDib(10, 10, 8)));  // in memory
    wmf.Record(META_STRETCH_DIB, WithDib({0x0020, 0x00CC, 0, 3, 4, 0, 0, 300, 400, 9000, 2000},
                                        PackedDib(4, 3, 24)));  // spooled
    const std::vector<uint8_t> metafile = wmf.Finish();
    ConvertAndCompare(metafile);

    // A second directory for spooled files, empty before the conversion, so a file found there
    // afterwards can only come from it.
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    const SdwResult r = ConvertMetafile(metafile, &options);
    ExpectWalks(r);
    EXPECT_TRUE(KvrFiles(aux).empty()) << "the spooled bitmap's file is removed";
    // One entry per drawing call, with nothing for the escape, the move or the object records.
    // Pie, chord and ellipse are 5 like the polygon, and the open arc is 4 like the polyline.
    EXPECT_EQ(r.walk.Types(), (std::vector<uint8_t>{13, 4, 5, 6, 8, 5, 4, 5, 5, 2, 13, 6, 18, 18}));
    const auto texts = r.walk.All(13);
    EXPECT_EQ(texts[0]->text.face, "");
    EXPECT_EQ(texts[0]->text.fontHeight, 240);
    EXPECT_EQ(texts[1]->text.face, "Arial");
    EXPECT_EQ(texts[1]->text.style, 5) << "bold, underlined";
    // The font asks for 900 tenths of a degree counterclockwise; the record holds whole degrees
    // clockwise, so the sign turns.
    EXPECT_EQ(texts[1]->text.escapement, -90);
    EXPECT_EQ(std::vector<uint8_t>(texts[1]->text.color, texts[1]->text.color + 3), (std::vector<uint8_t>{0x11, 0x33, 0x22}));
    const SdwFigure& polyline = r.walk.figures[1];
    EXPECT_EQ(polyline.pen.width, 30);
    EXPECT_EQ(polyline.pen.style, 2);
    EXPECT_EQ(r.walk.figures[2].fill.code, 9) << "hatch 3";
    EXPECT_EQ(r.walk.figures[11].fill.code, 12) << "the pattern brush";
    EXPECT_EQ(r.walk.figures[11].fill.pattern[0], 0xA5);
}

// 20000 points of 4 bytes are 80000 bytes, more than the 16-bit length of a record can state. An
// open line can go on in a second record, while a polygon cut in two would close each part by
// itself, so it ends with STATUS_LIMIT.
TEST(CraftedMetafiles, LongPolylineIsSplitAndLongPolygonRefused) {
    std::vector<uint16_t> polyline{20000};
    for (int i = 0; i < 20000; ++i) {
        // x starts again after 14000 points and y goes up by one, so the points stay inside the
        // 14400-wide window: point 14000 is 0, 101.
        polyline.push_back(static_cast<uint16_t>(i % 14000));
        polyline.push_back(static_cast<uint16_t>(i / 14000 + 100));
    }
    WmfBuilder open = TwipsDrawing();
    open.Record(META_POLYLINE, polyline);
    ConvertAndCompare(open.Finish());
    const SdwResult r = ConvertMetafile(open.Finish());
    ExpectWalks(r);
    EXPECT_EQ(r.walk.Types(), (std::vector<uint8_t>{4, 4}));

    WmfBuilder closed = TwipsDrawing();
    closed.Record(META_POLYGON, polyline);
    const SdwResult refused = ConvertMetafile(closed.Finish());
    EXPECT_EQ(refused.status, STATUS_LIMIT);
    EXPECT_FALSE(refused.outputLeft);
}

TEST(CraftedMetafiles, CurvedShapesScene) { ConvertAndCompare(CurvedShapesMetafile()); }

// Fill and outline kind are checked together: the three closed shapes take the brush, while the
// open arc must carry no fill at all.
TEST(CraftedMetafiles, PiesChordsAndEllipsesAreFilledWithTheBrush) {
    const SdwResult r = ConvertMetafile(FilledArcShapesMetafile());
    ExpectWalks(r);
    // The ellipse, the pie and the chord are polygons, the open arc a polyline.
    ASSERT_EQ(r.walk.Types(), (std::vector<uint8_t>{5, 5, 5, 4}));
    const char* const shapes[] = {"ellipse", "pie", "chord"};
    for (size_t i = 0; i < 3; ++i) {
        const SdwFigure& figure = r.walk.figures[i];
        ASSERT_TRUE(figure.hasFill) << shapes[i];
        EXPECT_EQ(figure.fill.code, 5) << shapes[i] << ": solid";
        EXPECT_EQ(std::vector<uint8_t>(figure.fill.color1, figure.fill.color1 + 3), (std::vector<uint8_t>{0xFF, 0, 0}))
            << shapes[i] << ": red";
    }
    EXPECT_FALSE(r.walk.figures[3].hasFill) << "an open arc";
}

// No program here draws SDW: the scenes the other exports are drawn from,
// checked in the records. The scenes count 360 units to the inch, SDW 1440.
int16_t InSdw(int sceneUnits) { return static_cast<int16_t>(4 * sceneUnits); }

TEST(CraftedMetafiles, RingsWithHolesAreOneSeamedFillAndTheirOutlines) {
    const SdwResult r = ConvertMetafile(RingsMetafile());
    ExpectWalks(r);
    std::vector<const SdwFigure*> fills, outlines;
    // Pen style 5 separates the polygons: the fills carry it and have no outline of their own, and
    // the outlines are drawn with another style.
    for (const SdwFigure* f : r.walk.All(5)) (f->pen.style == 5 ? fills : outlines).push_back(f);
    ASSERT_EQ(fills.size(), 3u);
    ASSERT_EQ(outlines.size(), 6u);
    for (size_t k = 0; k < 3; ++k) {
        // The three squares are 600 wide and 650 apart, starting at 50, 700 and 1350.
        const int x = 50 + 650 * static_cast<int>(k);
        EXPECT_EQ(fills[k]->fill.code, 5) << k << ": solid";
        EXPECT_EQ(std::vector<uint8_t>(fills[k]->fill.color1, fills[k]->fill.color1 + 3),
                  (std::vector<uint8_t>{0xFF, 0, 0}));
        // One outline through the square, the seam and the hole.
        const std::vector<Point16>& points = fills[k]->points;
        // Two opposite corners of the square, then two of the hole, which lies 150 units inside
        // it. Finding all four in one point list shows that both rings are in the same polygon.
        for (const Point16 corner : {Point16{InSdw(x), InSdw(200)}, Point16{InSdw(x + 600), InSdw(800)},
                                     Point16{InSdw(x + 150), InSdw(350)}, Point16{InSdw(x + 450), InSdw(650)}}) {
            EXPECT_NE(std::find(points.begin(), points.end(), corner), points.end()) << k;
        }
        // The hole runs against its square but where the winding mode fills it.
        auto area = [](const std::vector<Point16>& ring) {
            int64_t sum = 0;
            for (size_t i = 0; i < ring.size(); ++i) {
                const Point16& a = ring[i];
                const Point16& b = ring[(i + 1) % ring.size()];
                sum += int64_t{a.x} * b.y - int64_t{b.x} * a.y;
            }
            return sum;
        };
        // Points 0 to 3 are the square and 5 to 8 the hole. Point 4 lies between them on the way
        // along the seam and belongs to neither sum.
        const std::vector<Point16> outer(points.begin(), points.begin() + 4), hole(points.begin() + 5, points.begin() + 9);
        // For the middle drawing both areas must have the same sign, so that a winding fill covers
        // the hole. For the other two the signs must differ.
        EXPECT_EQ(area(outer) > 0, k == 1 ? area(hole) > 0 : area(hole) < 0) << k;
        EXPECT_NE(outlines[2 * k]->pen.style, 5);
    }
}

// Record order is painting order: the red rectangle has to come before the string, or it would
// cover it.
TEST(CraftedMetafiles, OpaqueTextFillsItsRectangleUnderTheString) {
    const SdwResult r = ConvertMetafile(OpaqueTextMetafile());
    ExpectWalks(r);
    // The border, the red rectangle, the string, the green rectangle.
    ASSERT_EQ(r.walk.Types(), (std::vector<uint8_t>{6, 6, 13, 6}));
    const SdwFigure& red = r.walk.figures[1];
    const SdwFigure& green = r.walk.figures[3];
    // In file units this is 800, 1200 to 7200, 2800, four times the scene's values.
    EXPECT_EQ(red.box, (Box16{InSdw(200), InSdw(300), InSdw(1800), InSdw(700)}));
    EXPECT_EQ(std::vector<uint8_t>(red.fill.color1, red.fill.color1 + 3), (std::vector<uint8_t>{0xFF, 0, 0}));
    // The background is a fill without an outline, marked by pen style 5 as in the ring fills.
    EXPECT_EQ(red.pen.style, 5);
    EXPECT_EQ(r.walk.figures[2].text.characters, "ab");
    EXPECT_EQ(green.box, (Box16{InSdw(400), InSdw(780), InSdw(1600), InSdw(950)}));
    EXPECT_EQ(std::vector<uint8_t>(green.fill.color1, green.fill.color1 + 3), (std::vector<uint8_t>{0, 0xFF, 0}));
}

// Characters with given widths become one text record each. The three digits stand 800 scene units
// apart on one line; the four letters share x = 500 and climb by 150 units, following their 90
// degree rotation.
TEST(CraftedMetafiles, CharactersStandWhereTheirWidthsPutThem) {
    const SdwResult r = ConvertMetafile(PlacedTextMetafile());
    ExpectWalks(r);
    const std::vector<const SdwFigure*> texts = r.walk.All(13);
    ASSERT_EQ(texts.size(), 7u);
    const struct {
        const char* characters;
        int16_t x, y;
    } expected[] = {{"1", 100, 100}, {"2", 900, 100}, {"3", 1700, 100}, {"M", 500, 950},
                    {"M", 500, 800}, {"M", 500, 650}, {"M", 500, 500}};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->text.characters, expected[i].characters) << i;
        EXPECT_EQ(texts[i]->text.x, InSdw(expected[i].x)) << i;
        EXPECT_EQ(texts[i]->text.y, InSdw(expected[i].y)) << i;
        EXPECT_EQ(texts[i]->text.escapement, i < 3 ? 0 : -90) << i;  // whole degrees, clockwise
    }
}

// SDW counts 1/1440 inch whatever the metafile's units: a drawing 2 x 1.5
// inches is 2880 x 2160 at every resolution.
TEST(CraftedMetafiles, TheDrawingKeepsItsPhysicalSize) {
    for (const InchesSource& c : kInchesSources) {
        const SdwResult r = ConvertMetafile(InchesMetafile(c.unitsPerInch, c.placeable));
        ExpectWalks(r);
        EXPECT_EQ(r.walk.box, (Box16{0, 0, 2880, 2160})) << c.unitsPerInch;
        const auto rectangles = r.walk.All(6);
        ASSERT_EQ(rectangles.size(), 1u) << c.unitsPerInch;
        EXPECT_EQ(rectangles[0]->box, (Box16{0, 0, 2880, 2160})) << c.unitsPerInch;
    }
    // 1440 / 96 is 15, and 192 x 144 units become 2880 x 2160, the same box as above. At 2540
    // units per inch the factor is a fraction, and 5080 still comes to 2880.
    EXPECT_DOUBLE_EQ(sdw::SdwScale(96, {0, 0, 192, 144}), 15.0);
    EXPECT_DOUBLE_EQ(sdw::SdwScale(2540, {0, 0, 5080, 3810}), 1440.0 / 2540);
}

// A drawing whose size in 1/1440 inch would pass 32767 is scaled down to
// fit, its proportions kept: 3840 x 2880 units without a placeable header,
// 40 x 30 inches at 96 units per inch.
TEST(CraftedMetafiles, ADrawingTooLargeForSixteenBitsIsScaledToFit) {
    // 40 inches would be 57600 units, so the factor falls from 15 to 32767 / 3840, about 8.53. The
    // height follows as 2880 times that, about 24575; the tolerance of 1 covers rounding.
    const SdwResult r = ConvertMetafile(InchesMetafile(1920, false));
    ExpectWalks(r);
    EXPECT_EQ(r.walk.box.x1 - r.walk.box.x0, 32767);
    EXPECT_NEAR(r.walk.box.y1 - r.walk.box.y0, 32767 * 0.75, 1);
    // A frame from a negative corner is moved past 0, so its far corner
    // counts from 0.
    EXPECT_DOUBLE_EQ(sdw::SdwScale(1440, {-20000, 0, 20000, 100}), 32767.0 / 40000);
}

TEST(MalformedMetafiles, EndWithAStatusAndLeaveNoFile) {
    // A valid file from which most cases are made by changing bytes: 22 bytes of placeable header,
    // 18 bytes of metafile header, then the first record at 40.
    const std::vector<uint8_t> good = TwipsDrawing().Record(META_RECTANGLE, {30, 40, 10, 20}).Finish();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"a few bytes", {1, 2, 3, 4, 5}});
    cases.push_back({"placeable header alone", std::vector<uint8_t>(good.begin(), good.begin() + 22)});
    std::vector<uint8_t> headerSize = good;
    // This word counts the header in words and is 9 in a valid file.
    headerSize[22 + 2] = 8;  // a header of 8 words
    cases.push_back({"header size", headerSize});
    // The closing record is 6 bytes, so dropping 10 also takes the last 4 bytes of the rectangle.
    std::vector<uint8_t> cut(good.begin(), good.end() - 10);
    cases.push_back({"cut inside a record", cut});
    std::vector<uint8_t> huge = good;
    // The size is a 32-bit count of words stored low byte first, so these four bytes claim
    // 0x7FFFFFFF words.
    huge[22 + 18] = 0xFF, huge[22 + 19] = 0xFF, huge[22 + 20] = 0xFF, huge[22 + 21] = 0x7F;  // first record's size
    cases.push_back({"record size past the end", huge});
    // The record ends after the height and width, yet the object is still selected afterwards.
    cases.push_back({"font record cut short",
                     TwipsDrawing().Record(META_CREATE_FONT_INDIRECT, {12, 0}).Record(META_SELECT_OBJECT, {0}).Finish()});
    // The packed bitmap consists of its header's size field, 40, with nothing behind it.
    cases.push_back({"pattern brush without its bits",
                     TwipsDrawing().Record(META_DIB_CREATE_PATTERN_BRUSH, {5, 0, 40, 0}).Finish()});
    std::vector<uint8_t> tall = PackedDib(4, 3, 24);
    // The height is at byte 8 of the bitmap header: 0x0BB8 is 3000, while the data holds 3 rows.
    tall[8] = 0xB8, tall[9] = 0x0B;  // 3000 rows
    cases.push_back({"bitmap claiming rows it lacks",
                     TwipsDrawing()
                         .Record(META_STRETCH_DIB, WithDib({0x0020, 0x00CC, 0, 10, 10, 0, 0, 5, 5, 0, 0}, tall))
                         .Finish()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SdwResult r = ConvertMetafile(c.bytes);  // checks: no file on failure, a walkable one on success
        // These three cannot be read as metafiles at all and must fail. For the others either
        // outcome is accepted, as long as the checks inside ConvertMetafile hold.
        if (std::string(c.name) == "empty" || std::string(c.name) == "a few bytes" ||
            std::string(c.name) == "header size") {
            EXPECT_NE(r.status, STATUS_OK);
        }
    }
}

}  // namespace
}  // namespace kvr::testing
