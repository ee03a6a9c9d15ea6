// Metafiles written by real programs through KVROMET and back through
// KVRIMET: the export models of the source and of the result agree in
// shapes, colours and boxes within one unit, labels in text and place, and
// bitmaps in pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kvr/exportmodel/model_dump.h"
#include "kvr/exportmodel/wmf_reader.h"
#include "kvr/frame/bitmap.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr::testing {
namespace {

std::unique_ptr<ExportModel> Load(const std::string& path) {
    ExportModel* model = nullptr;
    EXPECT_EQ(LoadWmf(path.c_str(), &model, nullptr), STATUS_OK) << path;
    return std::unique_ptr<ExportModel>(model);
}

// The drawn nodes, comments left out.
std::vector<const ExportNode*> Drawn(const ExportModel& model) {
    std::vector<const ExportNode*> nodes;
    for (const ExportNode& node : model.pages.at(0).nodes) {
        if (node.kind != ExportKind::COMMENT) nodes.push_back(&node);
    }
    return nodes;
}

template <typename Attribute>
const Attribute* AttributeOf(const ExportModel& model, const ExportNode& node) {
    for (uint16_t row : node.attributes) {
        if (const auto* a = std::get_if<Attribute>(&model.pages[0].attributeTable.at(row).data)) return a;
    }
    return nullptr;
}

// The pixels of a bitmap file image as 0xRRGGBB, bottom row first.
std::vector<uint32_t> Pixels(const std::vector<uint8_t>& file) {
    BitmapInfoHeader info;
    ReadBitmapInfoHeader(info, file.data() + BITMAP_FILE_HEADER_SIZE);
    const uint8_t* table = file.data() + BITMAP_FILE_HEADER_SIZE + info.headerSize;
    BitmapFileHeader header;
    ReadBitmapFileHeader(header, file.data());
    const uint8_t* rows = file.data() + header.dataOffset;
    const uint32_t stride = DibRowStride(DibRowSize(info.width, info.bitCount, 1));
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < std::abs(info.height); ++y) {
        const uint8_t* row = rows + uint64_t{stride} * y;
        for (int32_t x = 0; x < info.width; ++x) {
            uint32_t index = 0;
            if (info.bitCount >= 24) {
                const uint8_t* p = row + x * (info.bitCount / 8);
                pixels.push_back(uint32_t{p[2]} << 16 | p[1] << 8 | p[0]);
                continue;
            }
            const uint32_t bit = x * info.bitCount;
            index = (row[bit / 8] >> (8 - info.bitCount - bit % 8)) & ((1u << info.bitCount) - 1);
            const uint8_t* entry = table + 4 * index;
            pixels.push_back(uint32_t{entry[2]} << 16 | entry[1] << 8 | entry[0]);
        }
    }
    return pixels;
}

// A point of the result where the source has it: the document's window runs
// upward, so the result's y is the source's turned over its frame.
struct Frame {
    int32_t flip = 0;
    int16_t Y(int16_t y) const { return static_cast<int16_t>(flip - y); }
};

void ExpectNear(const Box16& source, const Box16& result, const Frame& frame, const std::string& what) {
    EXPECT_NEAR(source.x0, result.x0, 1) << what;
    EXPECT_NEAR(source.x1, result.x1, 1) << what;
    EXPECT_NEAR(std::min(source.y0, source.y1), std::min(frame.Y(result.y0), frame.Y(result.y1)), 1) << what;
    EXPECT_NEAR(std::max(source.y0, source.y1), std::max(frame.Y(result.y0), frame.Y(result.y1)), 1) << what;
}

// Shapes are compared by family: the document draws every line, rectangle
// and arc as a polyline or area, which the import reads back as points.
enum class Family { OUTLINE, TEXT, BITMAP, GROUP };
Family FamilyOf(ExportKind kind) {
    switch (kind) {
        case ExportKind::TEXT: return Family::TEXT;
        case ExportKind::BITMAP: return Family::BITMAP;
        case ExportKind::GROUP: return Family::GROUP;
        default: return Family::OUTLINE;
    }
}

Box16 OutlineBox(const ExportNode& node) {
    if (const auto* p = std::get_if<PolyPointsData>(&node.data)) return p->box;
    if (const auto* l = std::get_if<LineData>(&node.data)) {
        return Box16{std::min(l->startX, l->endX), std::min(l->startY, l->endY), std::max(l->startX, l->endX),
                     std::max(l->startY, l->endY)};
    }
    if (const auto* r = std::get_if<RectangleData>(&node.data)) return r->box;
    if (const auto* a = std::get_if<ArcData>(&node.data)) return a->box;
    return Box16{};
}

std::vector<uint8_t> BitmapBytes(const BitmapData& bitmap) {
    if (!bitmap.fileImage.empty()) return bitmap.fileImage;
    return bitmap.tempFile.empty() ? std::vector<uint8_t>{} : ReadFileBytes(bitmap.tempFile.path());
}

void CompareNodes(const ExportModel& source, const ExportModel& result, const std::string& name) {
    const std::vector<const ExportNode*> a = Drawn(source);
    const std::vector<const ExportNode*> b = Drawn(result);
    ASSERT_EQ(a.size(), b.size()) << name << "\n" << DumpExportModel(source) << "\n" << DumpExportModel(result);
    const Frame frame{CoordToShort(source.frame.y0) + CoordToShort(source.frame.y1)};
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string what = name + " node " + std::to_string(i);
        ASSERT_EQ(FamilyOf(a[i]->kind), FamilyOf(b[i]->kind)) << what;
        if (FamilyOf(a[i]->kind) == Family::OUTLINE) {
            ExpectNear(OutlineBox(*a[i]), OutlineBox(*b[i]), frame, what);
            const BrushAttribute* sb = AttributeOf<BrushAttribute>(source, *a[i]);
            const BrushAttribute* rb = AttributeOf<BrushAttribute>(result, *b[i]);
            // A fill colour counts where the source fills: closed outlines.
            const auto* points = std::get_if<PolyPointsData>(&a[i]->data);
            const bool filled = !points || (points->flags & POLY_CLOSED);
            // The export's reader fills the inner rings of a PolyPolygon in
            // white, so that they show as holes.
            if (filled && sb && rb && sb->styleCode == BRUSH_CODE_SOLID && rb->color != 0xFFFFFF) {
                EXPECT_EQ(sb->color, rb->color) << what;
            }
            const PenAttribute* sp = AttributeOf<PenAttribute>(source, *a[i]);
            const PenAttribute* rp = AttributeOf<PenAttribute>(result, *b[i]);
            if (sp && rp && sp->style != 5) EXPECT_EQ(sp->color, rp->color) << what;
        } else if (const auto* s = std::get_if<TextData>(&a[i]->data)) {
            const auto& r = std::get<TextData>(b[i]->data);
            EXPECT_EQ(s->text, r.text) << what;
            // The place: the same left edge, and a box over the same lines.
            EXPECT_NEAR(CoordToShort(s->box.x0), CoordToShort(r.box.x0), 1) << what;
            const int sourceTop = std::min(CoordToShort(s->box.y0), CoordToShort(s->box.y1));
            const int sourceBottom = std::max(CoordToShort(s->box.y0), CoordToShort(s->box.y1));
            const int resultMiddle = frame.Y(static_cast<int16_t>((CoordToShort(r.box.y0) + CoordToShort(r.box.y1)) / 2));
            EXPECT_GE(resultMiddle, sourceTop - (sourceBottom - sourceTop)) << what;
            EXPECT_LE(resultMiddle, sourceBottom) << what;
        } else if (const auto* s = std::get_if<BitmapData>(&a[i]->data)) {
            const auto& r = std::get<BitmapData>(b[i]->data);
            const std::vector<uint8_t> sourceBits = BitmapBytes(*s);
            const std::vector<uint8_t> resultBits = BitmapBytes(r);
            ASSERT_GT(sourceBits.size(), 54u) << what;
            ASSERT_GT(resultBits.size(), 54u) << what;
            EXPECT_EQ(Pixels(sourceBits), Pixels(resultBits)) << what;
            EXPECT_NEAR(CoordToShort(s->destBox.x0), CoordToShort(r.destBox.x0), 1) << what;
            EXPECT_NEAR(CoordToShort(s->destBox.x1), CoordToShort(r.destBox.x1), 1) << what;
        }
    }
}

TEST(MetExportRoundTrip, RealMetafilesComeBackAsTheyWere) {
    FilterLibrary met("KVROMET");
    FilterLibrary imet("KVRIMET");
    ASSERT_TRUE(met.loaded() && imet.loaded());
    ScratchDir dir;
    const std::string root = SourceDir();
    for (const char* file : {"/exportmodel/tests/testdata/libreoffice_shapes.wmf", "/exportmodel/tests/testdata/inkscape_shapes.wmf",
                             "/exportmodel/tests/testdata/libreoffice_image.wmf", "/exportmodel/tests/testdata/inkscape_image.wmf",
                             "/filters/dxf_export/tests/testdata/libreoffice_texts.wmf",
                             "/shapes2/tests/testdata/libreoffice_polypolygon_text.wmf"}) {
        const std::string source = root + file;
        const std::string name = std::filesystem::path(source).stem().string();
        ASSERT_EQ(met.Convert(source, dir.File(name + ".met")), STATUS_OK) << name;
        ASSERT_EQ(imet.Convert(dir.File(name + ".met"), dir.File(name + ".wmf")), STATUS_OK) << name;
        const auto a = Load(source);
        const auto b = Load(dir.File(name + ".wmf"));
        ASSERT_TRUE(a && b) << name;
        CompareNodes(*a, *b, name);
    }
}

// A drawing 2 x 1.5 inches comes back that size, whatever its metafile's
// resolution: the MET's window states the units, and the import's placeable
// header states them again.
TEST(MetExportRoundTrip, TheRoundTripKeepsThePhysicalSize) {
    FilterLibrary met("KVROMET");
    FilterLibrary imet("KVRIMET");
    ASSERT_TRUE(met.loaded() && imet.loaded());
    ScratchDir dir;
    for (const InchesSource& c : kInchesSources) {
        const std::string name = "inches_" + std::to_string(c.unitsPerInch) + (c.placeable ? "" : "_plain");
        const std::string source = dir.File(name + ".wmf");
        WriteFileBytes(source, InchesMetafile(c.unitsPerInch, c.placeable));
        ASSERT_EQ(met.Convert(source, dir.File(name + ".met")), STATUS_OK) << name;
        ASSERT_EQ(imet.Convert(dir.File(name + ".met"), dir.File(name + "_back.wmf")), STATUS_OK) << name;
        const Inches size = PlaceableInches(ReadFileBytes(dir.File(name + "_back.wmf")));
        EXPECT_NEAR(size.width, 2.0, 0.02) << name;
        EXPECT_NEAR(size.height, 1.5, 0.015) << name;
    }
}

}  // namespace
}  // namespace kvr::testing
