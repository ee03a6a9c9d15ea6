// Metafiles written by Inkscape and LibreOffice load into shape lists. Each
// file's listing (DumpShapeList) is kept in tests/testdata; set
// KVR_UPDATE_DUMPS=1 to rewrite the listings after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "kvr/testing/case_names.h"
#include "kvr/testing/shape_dump.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

using shapes2::gFrame;

std::string Listing(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/tests/testdata/" + name; }

std::map<int, int> KindCounts(const ShapeLoad& r) {
    std::map<int, int> counts;
    for (int kind : r.kinds()) ++counts[kind];
    return counts;
}

const ShapeObject* FirstOfKind(const ShapeLoad& r, uint8_t kind) {
    for (const ShapeObject* o : r.objects()) {
        if (o->kind == kind) return o;
    }
    return nullptr;
}

struct RealFile {
    const char* name;
    const char* path;  // from the repository
    FrameBox frame;
    std::map<int, int> kinds;
};

class RealFiles : public ::testing::TestWithParam<RealFile> {};

TEST_P(RealFiles, LoadIntoShapeListsListedBesideThem) {
    const RealFile& file = GetParam();
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    ShapeLoad r = LoadShapeFile(SourceDir() + "/" + file.path, &options);
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(gFrame, file.frame);
    EXPECT_EQ(KindCounts(r), file.kinds);

    std::string dump = DumpShapeList(r.first.get());
    std::string listing = Listing(std::string(file.name) + ".dump");
    if (std::getenv("KVR_UPDATE_DUMPS")) WriteFileText(listing, dump);
    EXPECT_EQ(dump, ReadFileText(listing));
    r.first.reset();
    EXPECT_TRUE(KvrFiles(aux).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RealFiles,
    ::testing::Values(
        RealFile{"inkscape_shapes",
                 "exportmodel/tests/testdata/inkscape_shapes.wmf",
                 {0, 0, 2499, 1874},
                 {{KIND_POLYGON, 13}, {KIND_LINE, 2}, {KIND_POLYLINE, 2}}},
        RealFile{"inkscape_image",
                 "exportmodel/tests/testdata/inkscape_image.wmf",
                 {0, 0, 1249, 999},
                 {{KIND_POLYGON, 6}, {KIND_BITMAP, 1}}},
        RealFile{"libreoffice_shapes",
                 "exportmodel/tests/testdata/libreoffice_shapes.wmf",
                 {0, 0, 4940, 3617},
                 {{KIND_POLYGON, 29}, {KIND_LABEL, 1}, {KIND_COMMENT, 2}, {KIND_CLIP, 1}}},
        RealFile{"libreoffice_image",
                 "exportmodel/tests/testdata/libreoffice_image.wmf",
                 {0, 0, 2476, 1947},
                 {{KIND_POLYGON, 10}, {KIND_LABEL, 1}, {KIND_BITMAP, 1}, {KIND_COMMENT, 1}, {KIND_CLIP, 1}}},
        RealFile{"libreoffice_texts_image",
                 "shapes2/tests/testdata/libreoffice_texts_image.wmf",
                 {0, 0, 11170, 8170},
                 {{KIND_POLYGON, 11}, {KIND_LABEL, 3}, {KIND_BITMAP, 1}, {KIND_COMMENT, 1}, {KIND_CLIP, 1}}}),
    NamedCases(&RealFile::name));

TEST(RealFileContents, LibreOfficeTextsKeepFaceStyleColourAndTurn) {
    ShapeLoad r = LoadShapeFile(SourceDir() + "/shapes2/tests/testdata/libreoffice_texts_image.wmf");
    ASSERT_EQ(r.status, STATUS_OK);
    std::vector<const ShapeObject*> labels;
    for (const ShapeObject* o : r.objects()) {
        if (o->kind == KIND_LABEL) labels.push_back(o);
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->text, "Bold KVR");
    EXPECT_EQ(labels[0]->penStyle, 1);  // bold
    EXPECT_EQ(labels[0]->penColor, 0x00804000u);
    EXPECT_EQ(labels[1]->faceName, "DejaVu Serif");
    EXPECT_EQ(labels[1]->penStyle, 2);  // italic
    EXPECT_EQ(labels[2]->text, "Turned");
    EXPECT_NEAR(labels[2]->escapement, 300, 1);
    // The image: 24 bits per pixel, in a temporary file.
    const ShapeObject* bitmap = FirstOfKind(r, KIND_BITMAP);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->penStyle, shapes2::BITS_IN_TEMP_FILE);
    EXPECT_EQ(bitmap->sourceRect, (Box16{0, 0, 6, 5}));
}

}  // namespace
}  // namespace kvr::testing
