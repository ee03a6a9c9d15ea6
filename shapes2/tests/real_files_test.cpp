// Metafiles written by Inkscape and LibreOffice load into shape lists. Each
// file's listing (DumpShapeList) is kept in tests/testdata; set
// KVR_UPDATE_DUMPS=1 to rewrite the listings after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "kvr/testing/case_names.h"
#include "kvr/testing/draw_model_dump.h"
#include "kvr/testing/shape_dump.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

using shapes2::gFrame;

// The path leads into the source folder, so an update run rewrites the kept listings themselves.
std::string Listing(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/tests/testdata/" + name; }

// A kind that does not occur gets no entry, so comparing whole maps fails on an unexpected kind as
// well as on a wrong count. The order of the objects is lost here; the listing covers it.
std::map<int, int> KindCounts(const ShapeLoad& r) {
    std::map<int, int> counts;
    for (int kind : r.kinds()) ++counts[kind];
    return counts;
}

// Null when no object has the kind, so callers check before use. The object still belongs to r and
// must not outlive it.
const ShapeObject* FirstOfKind(const ShapeLoad& r, uint8_t kind) {
    for (const ShapeObject* o : r.objects()) {
        if (o->kind == kind) return o;
    }
    return nullptr;
}

// One case of the suite: name is also the base name of the listing, and kinds must name every kind
// in the file with its exact count.
struct RealFile {
    const char* name;
    const char* path;  // from the repository
    FrameBox frame;
    std::map<int, int> kinds;
};

class RealFiles : public ::testing::TestWithParam<RealFile> {};

TEST_P(RealFiles, LoadIntoShapeListsListedBesideThem) {
    const RealFile& file = GetParam();
    // A new folder for each case, so a file left in it at the end can only come from this load.
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    ShapeLoad r = LoadShapeFile(SourceDir() + "/" + file.path, &options);
    ASSERT_EQ(r.status, STATUS_OK);
    // The frame is shared state outside r, so it is compared before another load could replace it.
    EXPECT_EQ(gFrame, file.frame);
    EXPECT_EQ(KindCounts(r), file.kinds);

    std::string dump = DumpShapeList(r.first.get());
    std::string listing = Listing(std::string(file.name) + ".dump");
    // Only the variable's presence counts: even the value 0 rewrites the listing. The write comes
    // before the read, so in an update run the comparison below sees the new text.
    if (std::getenv("KVR_UPDATE_DUMPS")) WriteFileText(listing, dump);
    EXPECT_EQ(dump, ReadFileText(listing));
    // The bitmaps' temporary files belong to the list's objects, and r lives to the end of the
    // test. Without this reset the folder would be checked while those files may still be in use.
    r.first.reset();
    EXPECT_TRUE(KvrFiles(aux).empty());
}

// The counts of a row add up to the length of its list: 13 + 2 + 2 = 17 objects for
// inkscape_shapes. Where groups occur, begins and ends are equal in number.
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
                 {{KIND_POLYGON, 29},
                  {KIND_LABEL, 1},
                  {KIND_COMMENT, 2},
                  {KIND_CLIP, 1},
                  {shapes2::KIND_BEGIN_GROUP, 2},
                  {shapes2::KIND_END_GROUP, 2}}},
        RealFile{"libreoffice_image",
                 "exportmodel/tests/testdata/libreoffice_image.wmf",
                 {0, 0, 2476, 1947},
                 {{KIND_POLYGON, 10},
                  {KIND_LABEL, 1},
                  {KIND_BITMAP, 1},
                  {KIND_COMMENT, 1},
                  {KIND_CLIP, 1},
                  {shapes2::KIND_BEGIN_GROUP, 1},
                  {shapes2::KIND_END_GROUP, 1}}},
        RealFile{"libreoffice_texts_image",
                 "shapes2/tests/testdata/libreoffice_texts_image.wmf",
                 {0, 0, 11170, 8170},
                 {{KIND_POLYGON, 11},
                  {KIND_LABEL, 3},
                  {KIND_BITMAP, 1},
                  {KIND_COMMENT, 1},
                  {KIND_CLIP, 1},
                  {shapes2::KIND_BEGIN_GROUP, 2},
                  {shapes2::KIND_END_GROUP, 2}}}),
    NamedCases(&RealFile::name));

TEST(RealFileContents, LibreOfficeTextsKeepFaceStyleColourAndTurn) {
    ShapeLoad r = LoadShapeFile(SourceDir() + "/shapes2/tests/testdata/libreoffice_texts_image.wmf");
    ASSERT_EQ(r.status, STATUS_OK);
    std::vector<const ShapeObject*> labels;
    for (const ShapeObject* o : r.objects()) {
        if (o->kind == KIND_LABEL) labels.push_back(o);
    }
    // An assertion that stops the test, since the lines below index labels 0 to 2. The labels
    // stand in list order, so the indexes depend on the order in which the reader appends them.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->text, "Bold KVR");
    EXPECT_EQ(labels[0]->penStyle, 1);  // bold
    EXPECT_EQ(labels[0]->penColor, 0x00804000u);
    EXPECT_EQ(labels[1]->faceName, "DejaVu Serif");
    EXPECT_EQ(labels[1]->penStyle, 2);  // italic
    EXPECT_EQ(labels[2]->text, "Turned");
    // Tenths of a degree: 300 is a turn of 30 degrees, and 299 to 301 pass.
    EXPECT_NEAR(labels[2]->escapement, 300, 1);
    // The image: 24 bits per pixel, in a temporary file.
    const ShapeObject* bitmap = FirstOfKind(r, KIND_BITMAP);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->penStyle, shapes2::BITS_IN_TEMP_FILE);
    EXPECT_EQ(bitmap->sourceRect, (Box16{0, 0, 6, 5}));
}

// Every export's reader policy reads the real files; each policy's listing
// is kept beside the file's (NAME.POLICY.dump).
struct PolicyListing {
    // The middle part of the listing's name, as in inkscape_image.hpgl.dump.
    const char* name;
    const shapes2::ReaderPolicy* policy;  // null: the float model's reader
};
// The null entry sends the test through LoadDrawModelFile and the draw model's own dump. Six files
// under three readers make 18 listings; a new row here needs a listing for each file.
constexpr PolicyListing kPolicyListings[] = {
    {"hpgl", &shapes2::kHpglReaderPolicy}, {"eps", &shapes2::kEpsReaderPolicy}, {"drawmodel", nullptr}};

const char* const kRealFilePaths[][2] = {
    {"inkscape_shapes", "exportmodel/tests/testdata/inkscape_shapes.wmf"},
    {"inkscape_image", "exportmodel/tests/testdata/inkscape_image.wmf"},
    {"libreoffice_shapes", "exportmodel/tests/testdata/libreoffice_shapes.wmf"},
    {"libreoffice_image", "exportmodel/tests/testdata/libreoffice_image.wmf"},
    {"libreoffice_texts_image", "shapes2/tests/testdata/libreoffice_texts_image.wmf"},
    {"libreoffice_polypolygon_text", "shapes2/tests/testdata/libreoffice_polypolygon_text.wmf"},
};

// A mismatch is reported with the listing's name but does not stop the caller, so one run shows
// all the listings that differ.
void ExpectListing(const std::string& dump, const std::string& name) {
    const std::string listing = Listing(name + ".dump");
    if (std::getenv("KVR_UPDATE_DUMPS")) WriteFileText(listing, dump);
    EXPECT_EQ(dump, ReadFileText(listing)) << name;
}

TEST(RealFilesUnderEveryPolicy, LoadAndMatchTheirListings) {
    for (const auto& [name, path] : kRealFilePaths) {
        for (const PolicyListing& policy : kPolicyListings) {
            ScratchDir aux;
            FilterOptions options = OptionsWithAuxPath(aux.path().string());
            const std::string listing = std::string(name) + "." + policy.name;
            if (policy.policy) {
                ShapeLoad r = LoadShapeFile(SourceDir() + "/" + path, &options, *policy.policy);
                // A failed load ends the whole test, and the remaining files and policies are not
                // tried.
                ASSERT_EQ(r.status, STATUS_OK) << listing;
                ExpectListing(DumpShapeList(r.first.get()), listing);
            } else {
                DrawModelLoad r = LoadDrawModelFile(SourceDir() + "/" + path, &options);
                ASSERT_EQ(r.status, STATUS_OK) << listing;
                ExpectListing(DumpDrawObjects(r.first()), listing);
            }
            // Both results are local to their branch and already destroyed here, so no explicit
            // reset is needed before looking for leftover files.
            EXPECT_TRUE(KvrFiles(aux).empty()) << listing;
        }
    }
}

// Where the policies read alike, they agree: every polygon and polyline of
// these files has the same points under the PICT, HP-GL and EPS policies and
// (in floats) in the float model, whose points are relative to its origin.
TEST(RealFilesUnderEveryPolicy, PoliciesAgreeOnThePointsTheyReadAlike) {
    for (const auto& [name, path] : kRealFilePaths) {
        const std::string file = SourceDir() + "/" + path;
        // Keeps one list per object, so a comparison also covers how the points are divided among
        // objects and in which order these come.
        auto pointLists = [](const ShapeLoad& r) {
            std::vector<std::vector<Point16>> lists;
            for (const ShapeObject* o : r.objects()) {
                if (o->kind == KIND_POLYGON || o->kind == KIND_POLYLINE) lists.push_back(o->points);
            }
            return lists;
        };
        // Loaded with the default policy, the reference for the other three readers.
        ShapeLoad second = LoadShapeFile(file);
        ShapeLoad hpgl = LoadShapeFile(file, nullptr, shapes2::kHpglReaderPolicy);
        ASSERT_EQ(second.status, STATUS_OK) << name;
        ASSERT_EQ(hpgl.status, STATUS_OK) << name;
        const auto lists = pointLists(second);
        EXPECT_EQ(pointLists(hpgl), lists) << name;

        DrawModelLoad model = LoadDrawModelFile(file);
        ASSERT_EQ(model.status, STATUS_OK) << name;
        std::vector<std::vector<Point16>> modelLists;
        for (const DrawObject* o : model.objects()) {
            if (o->kind != KIND_POLYGON && o->kind != KIND_POLYLINE) continue;
            // The reference stays valid because modelLists does not grow again until the next
            // object.
            std::vector<Point16>& points = modelLists.emplace_back();
            for (const PointF& p : o->points) {
                // The origin is added before the cast, which drops any fraction: a sum of 99.9
                // would become 99 and differ from the 16-bit lists. The match therefore needs sums
                // that land on whole numbers.
                points.push_back(
                    Point16{static_cast<int16_t>(o->originX + p.x), static_cast<int16_t>(o->originY + p.y)});
            }
        }
        EXPECT_EQ(modelLists, lists) << name;

        // EPS reads each PolyPolygon record as one polygon of all its points.
        ShapeLoad eps = LoadShapeFile(file, nullptr, shapes2::kEpsReaderPolicy);
        ASSERT_EQ(eps.status, STATUS_OK) << name;
        // Joining the lists removes the borders between objects: polygons of 4 and 3 points and a
        // single one of 7 give the same sequence. The points and their order must still agree.
        std::vector<Point16> all, epsAll;
        for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
        for (const auto& list : pointLists(eps)) epsAll.insert(epsAll.end(), list.begin(), list.end());
        EXPECT_EQ(epsAll, all) << name;
    }
}

}  // namespace
}  // namespace kvr::testing
