// The integer shape model: list building, scale factors, arc boxes and
// release of everything an object holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/shape_list_builder.h"

namespace kvr::shapes2 {
namespace {

using testing::ScratchDir;
using testing::ShapeListBuilder;

// Defaults are taken at the moment of appending: the pen style changes between the two calls, so
// the first object keeps PEN_DASH while the second gets PEN_SOLID and the unchanged other values.
TEST(ShapeList, NewObjectsTakeTheReadersPenAndAreLinkedInOrder) {
    ShapeList list;
    list.defaults = {PEN_DASH, 0x00112233, 3, 4, 0x00ABCDEF, 7};
    ShapeObject& first = AppendShapeObject(list);
    first.kind = KIND_RECTANGLE;
    list.defaults.penStyle = PEN_SOLID;
    ShapeObject& second = AppendShapeObject(list);

    EXPECT_EQ(list.first.get(), &first);
    EXPECT_EQ(first.next.get(), &second);
    EXPECT_EQ(list.current, &second);
    EXPECT_EQ(first.penStyle, PEN_DASH);
    EXPECT_EQ(second.penStyle, PEN_SOLID);
    EXPECT_EQ(second.penColor, 0x00112233u);
    EXPECT_EQ(second.penWidthX, 3);
    EXPECT_EQ(second.penWidthY, 4);
    EXPECT_EQ(second.bkColor, 0x00ABCDEFu);
    EXPECT_EQ(second.rop2, 7);
    // The kind is not among the defaults. A new object holds 0 until its caller sets one, as is
    // done for the first object above.
    EXPECT_EQ(second.kind, 0);
    EXPECT_FALSE(second.firstChild);
}

// Each expected factor is extent / (extent + delta): 100 / (100 + 100) = 0.5 and 100 / (100 - 50)
// = 2. With a delta of -100 the divisor would be 0, and the factor is 1 instead. An empty box with
// a delta of 5 gives 0.
TEST(ShapeList, ObjectScaleComesFromTheBoxAndTheDeltas) {
    struct Case {
        int16_t right, delta;
        float scale;
    } cases[] = {{100, 100, 0.5f}, {100, 0, 1.0f}, {100, -100, 1.0f}, {100, -50, 2.0f}, {0, 5, 0.0f}};
    for (const Case& c : cases) {
        ShapeObject o(KIND_COMPOSITE);
        o.box = {0, 0, c.right, c.right};
        o.scaleDeltaX = c.delta;
        o.scaleDeltaY = c.delta;
        const ObjectScaleFactors s = ObjectScale(o);
        EXPECT_FLOAT_EQ(s.x, c.scale) << c.right << " " << c.delta;
        EXPECT_FLOAT_EQ(s.y, c.scale) << c.right << " " << c.delta;
    }
    // A box wider than 16 bits reach does not wrap its width.
    ShapeObject wide(KIND_COMPOSITE);
    // The width is 60000, which a 16-bit subtraction would turn into -5536. With the delta of
    // 30000 the divisor is 90000.
    wide.box = {-30000, 0, 30000, 10};
    wide.scaleDeltaX = 60000 / 2;
    EXPECT_FLOAT_EQ(ObjectScale(wide).x, 60000.0f / 90000.0f);
}

TEST(ShapeList, FreeingRemovesTheTemporaryFilesOfEveryMember) {
    ScratchDir dir;
    // Puts a real file on disk, since the test counts directory entries before and after the
    // release.
    auto file = [&](const char* name) {
        std::string path = dir.File(name);
        std::ofstream(path) << "BM";
        return path;
    };
    const std::string top = file("top.bmp"), inPath = file("path.bmp"), inClip = file("clip.bmp");
    auto list = ShapeListBuilder()
                    .BitmapFile(top, {0, 0, 10, 10})
                    .OpenPath([&](ShapeListBuilder& b) {
                        b.BitmapFile(inPath, {0, 0, 5, 5});
                    })
                    .Group(KIND_CLIP_PATH,
                           [&](ShapeListBuilder& b) {
                               b.BitmapFile(inClip, {0, 0, 5, 5});
                           })
                    .Polygon({{0, 0}, {5, 5}, {0, 5}})
                    .Pattern({1, 2, 3})
                    .Build();
    // All three files must still be there after building, or the empty directory below would prove
    // nothing about the release.
    ASSERT_EQ(dir.Entries().size(), 3u);
    // The owner is passed by reference and is null afterwards. The files sit at the top level, in
    // an open path and in a clip path, so the release has to go down into both kinds of group.
    FreeModelObjects(list);
    EXPECT_FALSE(list);
    EXPECT_TRUE(dir.Entries().empty());
    std::unique_ptr<ShapeObject> empty;
    FreeModelObjects(empty);  // an empty list frees nothing
}

// Long lists and deep nesting are counted, walked and released without
// recursion (a stack overflow would end the test under the sanitizers).
TEST(ShapeList, LongAndDeepListsAreCountedWalkedAndFreed) {
    // The root and its 199,999 nested descendants make 200,000 objects; as many siblings follow
    // the root, hence the 400,000 expected below.
    constexpr int kDepth = 200000;
    auto deep = std::make_unique<ShapeObject>(KIND_COMPOSITE);
    ShapeObject* innermost = deep.get();
    for (int i = 1; i < kDepth; ++i) {
        // The two container kinds alternate, so each is met inside the other on the way down.
        innermost->firstChild = std::make_unique<ShapeObject>(i % 2 ? KIND_OPEN_PATH : KIND_COMPOSITE);
        innermost = innermost->firstChild.get();
    }
    ShapeObject* last = deep.get();
    for (int i = 0; i < kDepth; ++i) {
        last->next = std::make_unique<ShapeObject>(KIND_LINE);
        last = last->next.get();
    }
    // gObjectTotal is global state and is compared with an exact number after the count, so the
    // reset has to come first.
    ResetWalkState();
    EXPECT_EQ(CountObjects(deep.get()), 2u * kDepth);
    EXPECT_EQ(gObjectTotal, 2u * kDepth);
    const WalkVariant nothing{};
    EXPECT_EQ(WriteObjectList(deep.get(), nothing, nullptr), STATUS_OK);
    // With default destructors, chained unique_ptr members nest a call for every link, so the list
    // is handed to FreeModelObjects before it leaves scope.
    FreeModelObjects(deep);
}

}  // namespace
}  // namespace kvr::shapes2
