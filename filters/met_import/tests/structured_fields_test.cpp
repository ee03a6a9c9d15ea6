// The structured-field loop: framing, the end of the document, lengths that
// do not fit, the descriptor, the colour table, and state between loads.
#include <gtest/gtest.h>

#include <random>

#include "kvr/goca/goca_state.h"
#include "kvr/met_import/met_loader.h"
#include "met_fixtures.h"
#include "met_test_support.h"

using namespace kvr;
using namespace kvr::testing;

namespace {

// One object with known bounds, x 10 to 30 and y 20 to 40, which the tests compare against.
GocaOrders OneLine(int coordinateSize = 2) {
    GocaOrders orders(coordinateSize);
    orders.Line({{10, 20}, {30, 40}});
    return orders;
}

}  // namespace

TEST(MetFields, EndDocumentEndsTheLoopEvenWithBytesAfterIt) {
    std::vector<uint8_t> bytes = MetBuilder::Picture(OneLine());
    // Read as another field, these bytes would give the length 0xDEAD, far past the end, and the
    // load would fail.
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x01});
    LoadResult result = LoadMetBytes(bytes);
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_EQ(result.Objects().size(), 1u);
    // The page takes the bounds of the line, with y pointing up: top is the larger value.
    EXPECT_EQ(result.Page().left, 10.0f);
    EXPECT_EQ(result.Page().top, 40.0f);
    EXPECT_EQ(result.Page().right, 30.0f);
    EXPECT_EQ(result.Page().bottom, 20.0f);
}

TEST(MetFields, FileWithoutEndDocumentEndsWhenTheFieldsAddUp) {
    MetBuilder met;
    // No EndDocument follows, so the loop has to stop because the last field ends exactly at the
    // end of the file.
    met.BeginDocument().GraphicsDataDescriptor(2).GraphicsData(OneLine());
    LoadResult result = LoadMetBytes(met.bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.Objects().size(), 1u);
}

TEST(MetFields, BrokenFramingEndsWithAStatusAndNoObjects) {
    // Most cases spoil one thing in this valid picture, so the status can be traced to that
    // change.
    std::vector<uint8_t> good = MetBuilder::Picture(OneLine());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    };
    std::vector<uint8_t> shortLength = good;
    // A field starts with its length, high byte first, so these two bytes make 7.
    shortLength[0] = 0x00;
    shortLength[1] = 0x07;  // below the 8-byte introducer
    std::vector<uint8_t> pastEnd = good;
    pastEnd[0] = 0x7F;                                       // far beyond the bytes left
    // A field is at least its 8-byte introducer long, so removing five bytes cannot reach the
    // field before it.
    std::vector<uint8_t> cut(good.begin(), good.end() - 5);  // ends inside the last field
    std::vector<uint8_t> oneByteLeft = MetBuilder().BeginDocument().bytes();
    oneByteLeft.push_back(0x00);  // a length that cannot be read whole
    // The framing is right here; only the code is unknown.
    std::vector<uint8_t> unknownField = MetBuilder().BeginDocument().Field(0xA1B2, {}).bytes();
    std::vector<Case> cases = {
        {"field length below 8", shortLength, STATUS_BAD_FORMAT},
        {"field length past the end", pastEnd, STATUS_BAD_FORMAT},
        {"file cut inside a field", cut, STATUS_BAD_FORMAT},
        {"one byte after the last field", oneByteLeft, STATUS_READ},
        {"unknown field code", unknownField, STATUS_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        LoadResult result = LoadMetBytes(c.bytes);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_TRUE(result.Objects().empty()) << c.what;
    }
}

TEST(MetFields, FailedLoadReleasesTheObjectsItMade) {
    GocaOrders orders;
    // The bad order arrives with one line finished and an area still open, so the load has objects
    // to release both on the page and on the area stack.
    orders.Line({{0, 0}, {5, 5}}).BeginArea(0x40).Line({{1, 1}, {2, 2}}).Raw({0x0F});  // 0x0F is no order
    LoadResult result = LoadOrders(orders);
    EXPECT_EQ(result.status, STATUS_BAD_FORMAT);
    // A file that was opened but is malformed still yields a model, with an empty page; a missing
    // file yields none.
    ASSERT_TRUE(result.model);
    EXPECT_EQ(result.Page().firstObject, nullptr);
    // gGoca is global and outlives the load, so anything left in it could reach the next one.
    EXPECT_TRUE(gGoca.firstObject == nullptr);
    EXPECT_TRUE(gGoca.areaStack.empty());
}

TEST(MetFields, MissingInputGivesTheOpenStatusAndNoModel) {
    // The pointer starts as a non-null dummy, so finding null afterwards proves that the loader
    // set it. It must not be dereferenced.
    DrawModel* model = reinterpret_cast<DrawModel*>(1);
    FilterStatus status = LoadMetafile("/nonexistent/folder/plan.met", &model, nullptr);
    EXPECT_EQ(status, STATUS_OPEN_INPUT);
    EXPECT_EQ(model, nullptr);
}

TEST(MetFields, DescriptorSetsTheCoordinateSize) {
    // 4-byte coordinates read as 4 bytes; 2-byte coordinates as 2.
    LoadResult four = LoadOrders(OneLine(4));
    ASSERT_EQ(four.status, STATUS_OK);
    ASSERT_EQ(four.Objects().size(), 1u);
    // Read as 2-byte numbers, each 4-byte coordinate would fall into two, one of them 0, and the
    // points would differ.
    EXPECT_EQ(four.Objects()[0]->points, (PointList{{10, 20}, {30, 40}}));

    LoadResult two = LoadOrders(OneLine(2));
    ASSERT_EQ(two.status, STATUS_OK);
    EXPECT_EQ(two.Objects()[0]->points, (PointList{{10, 20}, {30, 40}}));
}

TEST(MetFields, WithoutDescriptorCoordinatesAreTwoBytesEvenAfterAFourByteLoad) {
    // This load leaves the size at 4. If it carried over, the next load would join pairs of 2-byte
    // numbers into one.
    ASSERT_EQ(LoadOrders(OneLine(4)).status, STATUS_OK);
    MetBuilder met;
    met.BeginDocument().GraphicsData(OneLine(2)).EndDocument();
    LoadResult result = LoadMetBytes(met.bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_EQ(result.Objects().size(), 1u);
    EXPECT_EQ(result.Objects()[0]->points, (PointList{{10, 20}, {30, 40}}));
}

TEST(MetFields, EveryLoadStartsFromTheSameState) {
    GocaOrders first;
    // Changes colour, line type and width and never sets them back, so a later load would show
    // whatever was kept.
    first.SetColor(2).SetLineType(8).SetFractionalLineWidth(3, 0).SegChar(100).Line({{0, 0}, {1, 1}});
    ASSERT_EQ(LoadOrders(first).status, STATUS_OK);
    GocaOrders second;
    // The box sets no attributes of its own and therefore shows the starting values.
    second.Nop().Box(0x60, {0, 0}, {4, 4});
    LoadResult result = LoadOrders(second);
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_EQ(result.Objects().size(), 1u);  // the NOP did not end the field
    const DrawObject& box = *result.Objects()[0];
    EXPECT_EQ(box.penColor, 0u);
    EXPECT_EQ(box.fillColor, 0u);
    EXPECT_EQ(box.penStyle, PEN_SOLID);
    EXPECT_EQ(box.penWidth, 0u);
}

TEST(MetFields, TheLoadKeepsTheCountOfEveryObjectItMade) {
    // The writer takes this count as its progress total instead of walking
    // the model: it must be the count of that walk, members included.
    std::vector<MetFixture> fixtures = ShapeFixtures();
    // The loop keeps the temporary vector alive until it ends, so its elements can be moved out.
    for (MetFixture& fixture : TextAndImageFixtures()) fixtures.push_back(std::move(fixture));
    GocaOrders nested;  // an area inside an area, and one left open
    nested.BeginArea(0x40).Line({{0, 0}, {5, 5}}).BeginArea(0).Box(0x40, {1, 1}, {2, 2}).EndArea().EndArea();
    // This area is never closed; the load must still succeed and count it correctly.
    nested.BeginArea(0).Line({{0, 0}, {1, 1}});
    fixtures.push_back({"nested areas", MetBuilder::Picture(nested)});
    GocaOrders clipped;  // a clip path taken out of an area's members, with its own members
    clipped.BeginArea(0x40).Line({{0, 0}, {9, 9}}).BeginPath().SetCurrentPosition({0, 0});
    clipped.LineAtCP({{8, 0}, {8, 8}, {0, 0}}).EndPath().SetClipPath().Box(0x40, {1, 1}, {2, 2}).EndArea();
    fixtures.push_back({"clip path in an area", MetBuilder::Picture(clipped)});
    for (const MetFixture& fixture : fixtures) {
        LoadResult loaded = LoadMetBytes(fixture.bytes);
        ASSERT_EQ(loaded.status, STATUS_OK) << fixture.name;
        const DrawPage& page = loaded.Page();
        EXPECT_EQ(page.objectCount, CountObjects(page.firstObject.get())) << fixture.name;
        // Two zeros would agree as well, so the comparison above proves something only if objects
        // were made.
        EXPECT_GT(page.objectCount, 0u) << fixture.name;
    }
}

TEST(MetFields, ColorTableEntriesFeedIndexedColors) {
    GocaOrders orders;
    orders.SetIndexedColor(254).Line({{0, 0}, {1, 1}}).SetIndexedColor(255).Line({{0, 0}, {1, 1}});
    // The index is stored low byte first: 0x2C, 0x01 is 0x012C, or 300.
    orders.Long(0xE6, {0, 0x2C, 0x01, 0}).Line({{0, 0}, {1, 1}});  // PSIndexedColor 300
    // Three entries from 254: the third has no index and is dropped.
    LoadResult result = LoadOrders(orders, 254, {{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}, {0x77, 0x88, 0x99}});
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_EQ(result.Objects().size(), 3u);
    // Colours are packed with red in the lowest byte, so {0x11, 0x22, 0x33} becomes 0x00332211.
    EXPECT_EQ(result.Objects()[0]->penColor, 0x00332211u);
    EXPECT_EQ(result.Objects()[1]->penColor, 0x00665544u);
    EXPECT_EQ(result.Objects()[2]->penColor, 0x00665544u);  // an index above 255 takes entry 255
}

TEST(MetFields, ColorTableWhoseFirstElementByteIs0x0AChangesNothing) {
    MetBuilder met;
    GocaOrders orders;
    // An entry above 20 has a known starting value, so a table that took effect would show as a
    // different colour.
    orders.SetIndexedColor(30).Line({{0, 0}, {1, 1}});
    std::vector<uint8_t> table = {0, 0, 0, 0x0A, 2, 0, 0, 0, 0, 30, 8, 8, 8, 4, 0, 0x12, 0x34, 0x56};
    met.BeginDocument().Field(0xB077, table).GraphicsDataDescriptor(2).GraphicsData(orders).EndDocument();
    LoadResult result = LoadMetBytes(met.bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.Objects()[0]->penColor, 0x00FFFFFFu);  // entries above 20 start as 0xFF bytes
}

TEST(MetFields, ProgressIsReportedByBytesAndNeverTwiceInARow) {
    // The callback is a plain function pointer and its lambda can capture nothing, so the list has
    // to be static. It is cleared because it would survive a repeated run of the test.
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    options.progressStart = 0;
    options.progressEnd = 50;
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        return 0;
    };
    GocaOrders orders;
    for (int i = 0; i < 40; ++i) orders.Line({{0, 0}, {i, i}});
    LoadResult result = LoadMetBytes(MetBuilder::Picture(orders), &options);
    ASSERT_EQ(result.status, STATUS_OK);
    ASSERT_FALSE(reported.empty());
    // The last report has to reach progressEnd exactly, not merely come near it.
    EXPECT_EQ(reported.back(), 50);
    for (size_t i = 1; i < reported.size(); ++i) {
        EXPECT_NE(reported[i], reported[i - 1]);
        EXPECT_GT(reported[i], reported[i - 1]);
    }
}

TEST(MetFields, ProgressCallbackCanStopTheLoad) {
    FilterOptions options{};
    options.progressEnd = 100;
    // A nonzero return stops the load, and the value itself becomes the status: 77 comes back as
    // 77.
    options.progressProc = [](uint16_t) -> int16_t { return 77; };
    LoadResult result = LoadMetBytes(MetBuilder::Picture(OneLine()), &options);
    EXPECT_EQ(result.status, 77);
    EXPECT_TRUE(result.Objects().empty());
}

// Random and mutated inputs end with a status; the sanitizers watch the rest.
TEST(MetFields, RandomAndMutatedInputsEndWithAStatus) {
    // The orders mix arcs, an area, markers, a path and a fillet, so that changed bytes fall into
    // many kinds of order.
    GocaOrders orders;
    orders.SetArcParams(3, 2, 1, 0)
        .Line({{0, 0}, {10, 10}})
        .BeginArea(0x40)
        .FullArc({5, 5}, 2)
        .Arc({0, 0}, {5, 5}, {10, 0});
    orders.PartialArc({0, 0}, {20, 20}, 3, 10, 90).Marker({{1, 1}}).Box(0x60, {0, 0}, {9, 9}, 2, 2).EndArea();
    orders.BeginPath().RelativeLine({3, 3}, {{1, 2}, {-3, 4}}).EndPath().FillPath().Fillet({{0, 0}, {5, 9}, {9, 0}});
    const std::vector<uint8_t> good = MetBuilder::Picture(orders);
    // The fixed seed makes each run use the same inputs, so a failing round can be repeated.
    std::mt19937 random(4);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = good;
        // Every fourth round is pure noise of 0 to 299 bytes, the empty file included.
        if (round % 4 == 0) {
            bytes.resize(random() % 300);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        } else {
            // Overwrites one to five bytes: round 7 gives 1 + 7 % 5 = 3. Positions may repeat, and
            // a new value may equal the old.
            for (int flips = 1 + round % 5; flips > 0; --flips)
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            // The remainder is below the current size, so the cut removes at least one byte and
            // may leave none.
            if (round % 3 == 0) bytes.resize(random() % bytes.size());
        }
        LoadResult result = LoadMetBytes(bytes);
        // Success is allowed too, since a change may hit only a coordinate; what is required is
        // that a failed load keeps no objects.
        if (result.status != STATUS_OK) {
            EXPECT_TRUE(result.Objects().empty());
        }
    }
}
