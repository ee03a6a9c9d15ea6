// The third-version writer's frame: headers, window, object count, largest
// record, and what the options and the driver's state change in them.
#include <gtest/gtest.h>

#include <vector>

#include "kvr/frame/filter_files.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvr/writer3/writer.h"
#include "writer3_fixture.h"

namespace kvr::writer3test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::writer2test::PackedDib;
using kvr::writer2test::StructureProblems;
using kvr::writer2test::ZeroOptions;

// Both ends must lie inside the buffer: from + count may not exceed bytes.size(), since nothing
// here checks it.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return {bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(from + count)};
}

// With no objects in the list, everything in the file comes from the prolog and the finish, so
// header, window and sizes can be checked against fixed values.
TEST(Writer3Frame, EmptyDrawingAt1200UnitsGivesTheWorkedPlaceableHeaderAndTurnedWindow) {
    ScratchDir scratch;
    FilterOptions options = ZeroOptions();
    options.unitsPerInch = 1200;
    Written w = WriteObjects(scratch, "empty", nullptr, {&options});
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
    const std::vector<uint8_t> placeable{0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE8,
                                         0x03, 0x20, 0x03, 0xB0, 0x04, 0x00, 0x00, 0x00, 0x00, 0x69, 0x53};
    // Compared as raw bytes, so this header is checked without relying on how the lister reads it.
    EXPECT_EQ(Slice(w.bytes, 0, 22), placeable);
    const std::vector<uint8_t> headStart{0x01, 0x00, 0x09, 0x00, 0x00, 0x03};
    EXPECT_EQ(Slice(w.bytes, 22, 6), headStart);
    // The metafile counts its size in 16-bit words from its own header on, so the 22 placeable
    // bytes are left out.
    EXPECT_EQ(w.listing.header.fileSizeWords, (w.bytes.size() - 22) / 2);
    EXPECT_EQ(w.listing.header.objectCount, 6);
    // 28 words are 3 for the record's size and function plus 25 for the 50-byte font structure.
    EXPECT_EQ(w.listing.header.parameterCount, 0);
    // The prolog's largest record is the font.
    EXPECT_EQ(w.listing.header.largestRecordWords, 28u);
    const auto org = w.listing.RecordsWith(META_SET_WINDOW_ORG);
    const auto ext = w.listing.RecordsWith(META_SET_WINDOW_EXT);
    ASSERT_EQ(org.size(), 1u);
    ASSERT_EQ(ext.size(), 1u);
    // Window records store y before x, so S16(1) is x and S16(0) is y. Turned over, the origin
    // sits at the bottom edge, 800, and the height is negative.
    EXPECT_EQ(org[0]->S16(1), 0);
    EXPECT_EQ(org[0]->S16(0), 800);
    EXPECT_EQ(ext[0]->S16(1), 1000);
    EXPECT_EQ(ext[0]->S16(0), -800);
    // Nothing is drawn: the prolog, the finishing records and EOF.
    EXPECT_EQ(w.DrawingFunctions(), kvr::writer2test::ThenFinish({}));
}

TEST(Writer3Frame, OptionsAndStateChangeHeaderBoxUnitsAndWindow) {
    struct Case {
        const char* name;
        bool withOptions;
        uint32_t flags;
        Box16 bounds;
        int16_t orientation;
        bool withWindow;
        bool placeable;
        PlaceableHeader box;  // left, top, right, bottom, units
        int16_t orgX, orgY, extX, extY;
    };
    // The two zeros that open each box are members the loop does not compare. In the negative maxY
    // row the placeable bottom becomes |-100| = 100, while the window keeps the signed value:
    // origin y -100 and extent -(-100 - -300) = -200. With y down the origin is (minX, minY)
    // instead, so (5, 6) with extent 100 by 50.
    const Case cases[] = {
        {"no options: 72 units", false, 0, {0, 0, 100, 50}, 1, true, true, {0, 0, 0, 0, 100, 50, 72}, 0, 50, 100, -50},
        {"no placeable header", true, OPT_NO_PLACEABLE_HEADER, {0, 0, 100, 50}, 1, true, false, {}, 0, 50, 100, -50},
        {"negative maxY",
         true,
         0,
         {-10, -300, 90, -100},
         1,
         true,
         true,
         {0, 0, -10, -300, 90, 100, 72},
         -10,
         -100,
         100,
         -200},
        {"y down", true, 0, {5, 6, 105, 56}, 0, true, true, {0, 0, 5, 6, 105, 56, 72}, 5, 6, 100, 50},
        {"any nonzero orientation turns the window",
         true,
         0,
         {0, 0, 40, 30},
         3,
         true,
         true,
         {0, 0, 0, 0, 40, 30, 72},
         0,
         30,
         40,
         -30},
        {"no window records", true, 0, {0, 0, 40, 30}, 1, false, true, {0, 0, 0, 0, 40, 30, 72}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh directory per case lets each run use the same file name without meeting an
        // earlier result.
        ScratchDir scratch;
        FilterOptions options = ZeroOptions();
        options.flags = c.flags;
        DriverSetup setup;
        // A null pointer and options with unitsPerInch 0 are different inputs, yet both must end
        // at 72 units.
        setup.options = c.withOptions ? &options : nullptr;
        setup.bounds = c.bounds;
        setup.sourceOrientation = c.orientation;
        setup.withWindow = c.withWindow;
        Written w = WriteObjects(scratch, "frame", ShapeListBuilder().Rectangle(1, 1, 20, 20).Build(), setup);
        ASSERT_EQ(w.status, STATUS_OK) << c.name;
        EXPECT_EQ(StructureProblems(w), "") << c.name << "\n" << w.listing.Dump();
        ASSERT_EQ(w.listing.placeable.has_value(), c.placeable) << c.name;
        // File size is measured from the metafile header, which moves to offset 0 when the
        // placeable header is refused.
        const size_t headerAt = c.placeable ? 22 : 0;
        EXPECT_EQ(w.listing.header.fileSizeWords, (w.bytes.size() - headerAt) / 2) << c.name;
        if (c.placeable) {
            const PlaceableHeader& p = *w.listing.placeable;
            EXPECT_EQ(p.left, c.box.left) << c.name;
            EXPECT_EQ(p.top, c.box.top) << c.name;
            EXPECT_EQ(p.right, c.box.right) << c.name;
            EXPECT_EQ(p.bottom, c.box.bottom) << c.name;
            EXPECT_EQ(p.unitsPerInch, c.box.unitsPerInch) << c.name;
        } else {
            EXPECT_EQ(w.bytes[0], 1) << c.name;  // the metafile header's type word
        }
        const auto org = w.listing.RecordsWith(META_SET_WINDOW_ORG);
        const auto ext = w.listing.RecordsWith(META_SET_WINDOW_EXT);
        // Without window records there is nothing to compare, so that row's origin and extent are
        // never read. FinishMetafile is told the same through withWindow, as it must not patch
        // records that were not written.
        if (!c.withWindow) {
            EXPECT_TRUE(org.empty() && ext.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(org.size(), 1u) << c.name;
        ASSERT_EQ(ext.size(), 1u) << c.name;
        EXPECT_EQ(org[0]->S16(1), c.orgX) << c.name;
        EXPECT_EQ(org[0]->S16(0), c.orgY) << c.name;
        EXPECT_EQ(ext[0]->S16(1), c.extX) << c.name;
        EXPECT_EQ(ext[0]->S16(0), c.extY) << c.name;
    }
}

TEST(Writer3Frame, APaletteRaisesTheObjectCountAndAPolygonTheLargestRecord) {
    ScratchDir scratch;
    ShapeListBuilder b;
    std::vector<Point16> twenty;
    for (int16_t i = 0; i < 20; ++i) twenty.push_back({static_cast<int16_t>(i * 10), static_cast<int16_t>(i % 2)});
    b.Polygon(twenty).Fill(FILL_SOLID, 0xFF);
    Written polygon = WriteObjects(scratch, "polygon", b.Build());
    ASSERT_EQ(polygon.status, STATUS_OK);
    // 3 words of record header, 1 for the count and 2 for each of 20 points make 44, which beats
    // the 28 of the prolog's font record.
    EXPECT_EQ(polygon.listing.header.largestRecordWords, 44u);
    EXPECT_EQ(polygon.listing.header.objectCount, 6);

    // Eight pixels at one bit need one byte per row; the stride of 4 is that byte padded to a
    // 32-bit boundary, as bitmap rows require.
    b.Bitmap(PackedDib(1, 8, 8, 2, 4), {0, 0, 99, 99});
    b.Last().bitCount = 1;
    b.Last().sourceRect = {0, 0, 8, 8};
    b.Last().rasterOp = 0x00CC0020;
    Written bitmap = WriteObjects(scratch, "bitmap", b.Build());
    ASSERT_EQ(bitmap.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(bitmap), "") << bitmap.listing.Dump();
    // The bitmap's palette takes one slot beyond the six of the prolog, so the count patched in at
    // the end is 7.
    EXPECT_EQ(bitmap.listing.header.objectCount, 7);
}

// Each of the three calls is checked by itself: dispatch and finish must report the write failure
// on their own, whatever status the prolog gave before them.
TEST(Writer3Frame, FailedWritesGiveThirteen) {
    // No output stream: the first record of the prolog fails.
    writer3::BeginConversion(nullptr, nullptr);
    EXPECT_EQ(writer3::WriteMetafileProlog(true, 0), STATUS_WRITE);
    shapes2::ShapeObject line(KIND_LINE);
    EXPECT_EQ(writer3::DispatchShapeObject(line), STATUS_WRITE);
    EXPECT_EQ(writer3::FinishMetafile(true), STATUS_WRITE);
}

TEST(Writer3Frame, APatchWhoseSeekFailsGivesEleven) {
    ScratchDir scratch;
    const std::string path = scratch.File("seek.wmf");
    ASSERT_EQ(OpenFilterOutput(path.c_str()), STATUS_OK);
    writer3::BeginConversion(gOutputStream, nullptr);
    ASSERT_EQ(writer3::WriteMetafileProlog(true, 0), STATUS_OK);
    // A window record said to lie past any offset a seek can reach.
    writer3::gWindowExtPos = 0xFFFFFFF0u;
    EXPECT_EQ(writer3::FinishMetafile(true), STATUS_SEEK_OUTPUT);
    // The test opened the output itself, so it closes it before the scratch directory goes out of
    // scope.
    CloseFilterFiles();
}

// The table has 53 rows, 0 to 52, so 53 is the first kind outside it. Dispatch returns before the
// beforeObject step as well, which is why not even an attribute record may appear.
TEST(Writer3Frame, KindsAboveTheTableAreIgnored) {
    ScratchDir scratch;
    Written w = WriteObjects(scratch, "kinds", ShapeListBuilder().Object(53).Object(200).Build());
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(w.DrawingFunctions(), kvr::writer2test::ThenFinish({}));
}

TEST(Writer3Frame, CountObjectsCountsMembersOfCompositesAndOpenAndClosedPathsOnly) {
    ShapeListBuilder b;
    b.Rectangle(0, 0, 1, 1);
    b.Composite([](ShapeListBuilder& m) { m.Rectangle(0, 0, 1, 1).Ellipse(0, 0, 1, 1); });
    b.ClosedPath([](ShapeListBuilder& m) { m.Polyline({{0, 0}, {1, 1}}); });
    // A composite inside an open path checks that counting goes down more than one level: the
    // composite and its line both add one.
    b.OpenPath([](ShapeListBuilder& m) { m.Composite([](ShapeListBuilder& n) { n.Line(0, 0, 1, 1); }); });
    b.ClipPath([](ShapeListBuilder& m) { m.Rectangle(0, 0, 1, 1); });
    b.TiledPath([](ShapeListBuilder& m) { m.Rectangle(0, 0, 1, 1); });
    std::unique_ptr<shapes2::ShapeObject> list = b.Build();
    // CountObjects adds to the running total, so the caller has to clear it first; an empty list
    // later leaves the 11 as it is. Counting the members of the clip and tiled paths would have
    // given 13.
    writer3::gObjectsCounted = 0;
    writer3::CountObjects(list.get());
    // 6 top-level objects, 2 + 1 + 2 members.
    EXPECT_EQ(writer3::gObjectsCounted, 11);
    writer3::CountObjects(nullptr);
    EXPECT_EQ(writer3::gObjectsCounted, 11);
    shapes2::FreeModelObjects(list);
}

}  // namespace
}  // namespace kvr::writer3test
