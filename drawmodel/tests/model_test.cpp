// the model, counting and release; the fixture builder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "kvr/drawmodel/model.h"
#include "kvr/drawmodel/object_pool.h"
#include "kvr/platform/temp_file.h"
#include "kvr/testing/draw_model_builder.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::DrawModelBuilder;

TEST(CountObjects, CountsMembersOfCompositesAndPaths) {
    auto model = DrawModelBuilder()
                     .Composite([](DrawModelBuilder& g) {
                         g.Line(0, 0, 1, 1);
                         g.Line(0, 0, 1, 1);
                         g.Line(0, 0, 1, 1);
                     })
                     .Build();
    const DrawObject* first = model->pages[0].firstObject.get();
    // The composite itself counts along with its three lines.
    EXPECT_EQ(CountObjects(first), 4u);
    EXPECT_EQ(CountObjects(first), 4u);  // each call counts from zero

    auto nested = DrawModelBuilder()
                      .OpenPath([](DrawModelBuilder& p) {
                          p.Composite([](DrawModelBuilder& g) {
                              g.Line(0, 0, 1, 1);
                              g.Line(0, 0, 1, 1);
                          });
                      })
                      .Line(0, 0, 1, 1)
                      .Build();
    // The path, the composite inside it, that composite's two lines and the line after the path: 1
    // + 1 + 2 + 1 = 5.
    EXPECT_EQ(CountObjects(nested->pages[0].firstObject.get()), 5u);
    // The builder stores the same total in the page, nested members included.
    EXPECT_EQ(nested->pages[0].objectCount, 5u);
    EXPECT_EQ(CountObjects(nullptr), 0u);
}

TEST(CountObjects, OnlyGroupKindsHaveMembers) {
    DrawObject line(KIND_LINE);
    line.firstChild = std::make_unique<DrawObject>(KIND_LINE);  // not a member of a Line
    // The object's kind decides whether its children are visited, not the mere presence of
    // firstChild.
    EXPECT_EQ(CountObjects(&line), 1u);
}

TEST(FreeDrawModel, DeletesTheTemporaryBitmapFileOfAPartlyLoadedModel) {
    // A real file is needed here because its deletion is what gets checked. The descriptor is
    // closed at once, as only the path goes into the model.
    platform::TempFile temp = platform::CreateTempFile(nullptr, "KVR");
    ASSERT_GE(temp.fd, 0);
    ::close(temp.fd);
    ASSERT_TRUE(std::filesystem::exists(temp.path));
    auto model = DrawModelBuilder()
                     .Line(0, 0, 1, 1)
                     .Composite([&](DrawModelBuilder& g) {
                         // The bitmap sits inside a composite, so the release has to reach members
                         // as well as the page's top-level list.
                         g.BitmapFile(temp.path, {0, 10, 10, 0});
                     })
                     .Build();
    // FreeDrawModel takes ownership of a raw pointer. Passing get() instead would have the
    // unique_ptr delete the model a second time.
    FreeDrawModel(model.release());
    EXPECT_FALSE(std::filesystem::exists(temp.path));
}

TEST(FreeDrawModel, AcceptsNullAndAModelWithoutPages) {
    FreeDrawModel(nullptr);
    auto* model = new DrawModel;
    FreeDrawModel(model);
}

TEST(FreeObjectList, ReleasesTheListAndLeavesItEmpty) {
    auto model = DrawModelBuilder().Line(0, 0, 1, 1).Polygon({{0, 0}, {1, 1}, {2, 0}}).Build();
    // The head is passed by reference, and the call leaves it null instead of pointing at released
    // objects.
    FreeObjectList(model->pages[0].firstObject);
    EXPECT_EQ(model->pages[0].firstObject, nullptr);
}

TEST(FreeObjectList, LongListsAndDeepNestingAreReleasedWithoutRecursion) {
    auto head = std::make_unique<DrawObject>(KIND_LINE);
    DrawObject* tail = head.get();
    for (int i = 0; i < 500000; ++i) {
        // Each object owns its successor, so the default destruction of unique_ptr would nest one
        // call per object and exhaust the stack at this length.
        tail->next = std::make_unique<DrawObject>(KIND_LINE);
        tail = tail->next.get();
    }
    DrawObject* group = tail;
    // The last object of the list becomes a group, so that the chain of children below it is
    // counted; under a line it would be ignored.
    group->kind = KIND_COMPOSITE;
    for (int i = 0; i < 200000; ++i) {
        group->firstChild = std::make_unique<DrawObject>(KIND_COMPOSITE);
        group = group->firstChild.get();
    }
    // The head, 500000 more in the list and 200000 nested levels. Counting must cope with this
    // depth as well as releasing.
    EXPECT_EQ(CountObjects(head.get()), 700001u);
    FreeObjectList(head);
    EXPECT_EQ(head, nullptr);
}

TEST(ObjectPool, ObjectsShareChunksThatGoWithTheLastObject) {
    const size_t before = LiveObjectBlocks();
    // The counters cover the whole process, so the exact numbers below hold only if nothing is
    // alive at the start.
    ASSERT_EQ(before, 0u) << "an earlier test left objects alive";
    {
        auto model = DrawModelBuilder().Line(0, 0, 1, 1).Label("AB", 0, 0).Bitmap(std::vector<uint8_t>(100, 1), BoxF{0, 0, 9, 9}).Build();
        std::unique_ptr<DrawObject> head;
        DrawObject* tail = nullptr;
        for (int i = 0; i < 20000; ++i) AppendObject(head, tail, std::make_unique<DrawObject>(KIND_LINE));
        // Three objects in the model and 20000 in the list.
        EXPECT_EQ(LiveObjectBlocks(), 20003u);
        // Many objects to a chunk, not a chunk each.
        EXPECT_LT(ObjectPoolChunks(), 20003u * sizeof(DrawObject) / (128 * 1024));
        // A block given back is the next one handed out.
        DrawObject* second = head->next.get();
        // The successor is moved out before the old second object is deleted, which keeps the rest
        // of the list alive. From here on, second serves only as an address to compare.
        head->next = std::move(second->next);
        auto again = std::make_unique<DrawObject>(KIND_ELLIPSE);
        EXPECT_EQ(static_cast<void*>(again.get()), static_cast<void*>(second));
    }
    // Model, list and the extra object have all gone out of scope, and no empty chunk is kept back
    // for later.
    EXPECT_EQ(LiveObjectBlocks(), 0u);
    EXPECT_EQ(ObjectPoolChunks(), 0u);
}

// Ownership runs forward through head and next, while previous, tail and the returned pointers
// only refer to objects. The tail is updated on each call, so appending needs no walk through the
// list.
TEST(AppendObject, LinksNextAndPrevious) {
    std::unique_ptr<DrawObject> head;
    DrawObject* tail = nullptr;
    DrawObject* a = AppendObject(head, tail, std::make_unique<DrawObject>(KIND_LINE));
    DrawObject* b = AppendObject(head, tail, std::make_unique<DrawObject>(KIND_ELLIPSE));
    EXPECT_EQ(head.get(), a);
    EXPECT_EQ(a->next.get(), b);
    EXPECT_EQ(b->previous, a);
    EXPECT_EQ(a->previous, nullptr);
    EXPECT_EQ(tail, b);
}

TEST(DrawModelBuilder, SetsBoxesOriginsAndThePage) {
    auto model = DrawModelBuilder()
                     .Line(0, 10, 20, 0)
                     .Pen(0x00FF, 3, PEN_DOT)
                     .Origin(5, 5)
                     .Rectangle(0, 0, 10, 10)
                     .Fill(FILL_SOLID, 0xFF00)
                     .Rotation(450, 5, 5)
                     .ClosedPath([](DrawModelBuilder& p) { p.Ellipse(-10, -10, 0, 0); })
                     .Build();
    const DrawPage& page = model->pages[0];
    EXPECT_EQ(page.pageFlag, 1);
    // The page box encloses the boxes of all objects, with y growing upwards: the line gives top
    // 15 and right 25, the path left -10 and bottom -10.
    EXPECT_EQ(page.left, -10.0f);
    EXPECT_EQ(page.top, 15.0f);
    EXPECT_EQ(page.right, 25.0f);
    EXPECT_EQ(page.bottom, -10.0f);
    const DrawObject* line = page.firstObject.get();
    // Pen and Origin act on the object added just before them. The line's 0, 10, 20, 0 is shifted
    // by 5 in both directions, while the path added later is not.
    EXPECT_EQ(line->box, (BoxF{5, 15, 25, 5}));
    EXPECT_EQ(line->penColor, 0x00FFu);
    EXPECT_EQ(line->penWidth, 3);
    EXPECT_EQ(line->penStyle, PEN_DOT);
    const DrawObject* rect = line->next.get();
    EXPECT_EQ(rect->rotation, 450);
    EXPECT_EQ(rect->centreX, 5.0f);
    EXPECT_EQ(rect->previous, line);
    const DrawObject* path = rect->next.get();
    EXPECT_EQ(path->kind, KIND_CLOSED_PATH);
    EXPECT_EQ(path->childCount, 1);
    // A path takes its box from its members. The ellipse was given with its smaller y first, and
    // the box puts the larger one on top.
    EXPECT_EQ(path->box, (BoxF{-10, 0, 0, -10}));
    EXPECT_EQ(path->firstChild->kind, KIND_ELLIPSE);
}

TEST(DrawModelBuilder, NormalizesAsTheLoadersDo) {
    auto model = DrawModelBuilder().Rectangle(10, 20, 30, 40).Box(10, 20, 30, 40).Normalize().Build();
    const DrawObject* rect = model->pages[0].firstObject.get();
    // Normalizing moves the position into the origin and leaves the corners relative to it: 30 -
    // 10 and 40 - 20 both give 20.
    EXPECT_EQ(rect->corners, (BoxF{0, 0, 20, 20}));
    EXPECT_EQ(rect->originX, 10.0f);
}

}  // namespace
}  // namespace kvr::drawtest
