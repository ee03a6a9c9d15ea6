// The object-list walker and counter, with test doubles for a writer's kind
// table and hooks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/testing/shape_list_builder.h"

namespace kvr::shapes2 {
namespace {

using testing::ShapeListBuilder;

// What the doubles saw, in order.
std::vector<std::string> gCalls;
FilterStatus gFailAtKind = STATUS_OK;  // a writer of this kind (when nonzero) returns 13
uint8_t gFailingKind = 0;

std::string Tag(const char* what, const ShapeObject& o) { return std::string(what) + std::to_string(o.kind); }

FilterStatus RecordingWriter(ShapeObject& o, const WalkVariant&) {
    gCalls.push_back(Tag("write", o));
    if (gFailAtKind != STATUS_OK && o.kind == gFailingKind) return gFailAtKind;
    return STATUS_OK;
}
FilterStatus PathWriter(ShapeObject& o, const WalkVariant& w) {
    PushPathLevel(o);
    // This writer collects a closed path's rings for one fill.
    if (o.kind == KIND_CLOSED_PATH) gClosedPathPending = true;
    return RecordingWriter(o, w);
}
FilterStatus CompositeWriter(ShapeObject& o, const WalkVariant& w) {
    PushCompositeLevel(o);
    return RecordingWriter(o, w);
}
FilterStatus ClipWriter(ShapeObject& o, const WalkVariant& w) {
    gClipSeen = true;
    return RecordingWriter(o, w);
}
FilterStatus BeforeObject(const ShapeObject& o) {
    gCalls.push_back("rop" + std::to_string(o.rop2));
    return STATUS_OK;
}
FilterStatus AfterObject(const ShapeObject& o, ExtentsPlace place) {
    gCalls.push_back(Tag(place == ExtentsPlace::OBJECT ? "extents" : "group-extents", o));
    return WidenExtentsWithClipRule(o, place);
}
FilterStatus ClosedPathHook(ShapeObject& o, const WalkVariant&) {
    gCalls.push_back(Tag("flush", o));
    return STATUS_OK;
}

constexpr std::array<KindEntry, 53> MakeTable() {
    std::array<KindEntry, 53> table{};
    for (uint8_t k = 0; k < 53; ++k) table[k] = {"kind", k, RecordingWriter};
    table[KIND_COMPOSITE].writer = CompositeWriter;
    table[KIND_OPEN_PATH].writer = PathWriter;
    table[KIND_CLOSED_PATH].writer = PathWriter;
    table[KIND_CLIP].writer = ClipWriter;
    table[KIND_TEXT].writer = nullptr;  // a row without a writer
    return table;
}
constexpr std::array<KindEntry, 53> kTable = MakeTable();
const WalkVariant kWalk{kTable, BeforeObject, AfterObject, ClosedPathHook, nullptr, nullptr};

class Walker : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWalkState();
        gCalls.clear();
        gFailAtKind = STATUS_OK;
        gProgress.clear();
        gStopAt = 0xFFFF;  // no value stops the walk
    }

    static std::vector<uint16_t> gProgress;
    static uint16_t gStopAt;
    static int16_t Progress(uint16_t value) {
        gProgress.push_back(value);
        return value == gStopAt ? 1 : 0;
    }
    static FilterOptions Options(uint16_t start, uint16_t end) {
        FilterOptions options{};
        options.progressProc = Progress;
        options.progressStart = start;
        options.progressEnd = end;
        return options;
    }
};
std::vector<uint16_t> Walker::gProgress;
uint16_t Walker::gStopAt = 0;

TEST_F(Walker, CountsMembersOfCompositesAndPathsOnly) {
    struct Case {
        const char* name;
        std::unique_ptr<ShapeObject> list;
        uint32_t count;
    };
    Case cases[] = {
        {"empty", nullptr, 0},
        {"composite of two lines",
         ShapeListBuilder().Composite([](ShapeListBuilder& b) { b.Line(0, 0, 1, 1).Line(1, 1, 2, 2); }).Build(), 3},
        {"open path holding a composite holding a line",
         ShapeListBuilder()
             .OpenPath([](ShapeListBuilder& b) { b.Composite([](ShapeListBuilder& c) { c.Line(0, 0, 1, 1); }); })
             .Build(),
         3},
        {"clip and tiled paths without their members",
         ShapeListBuilder()
             .Group(KIND_CLIP_PATH, [](ShapeListBuilder& b) { b.Line(0, 0, 1, 1); })
             .Group(KIND_TILED_PATH, [](ShapeListBuilder& b) { b.Line(0, 0, 1, 1); })
             .Build(),
         2},
    };
    for (Case& c : cases) {
        gObjectTotal = 5;
        EXPECT_EQ(CountObjects(c.list.get()), c.count) << c.name;
        EXPECT_EQ(gObjectTotal, 5 + c.count) << c.name;
    }
}

TEST_F(Walker, ReportsProgressBeforeEachObjectAndOnlyOnChange) {
    auto four = ShapeListBuilder().Line(0, 0, 1, 1).Line(0, 0, 1, 1).Line(0, 0, 1, 1).Line(0, 0, 1, 1).Build();
    gWalkLastProgress = 0;
    CountObjects(four.get());
    FilterOptions options = Options(50, 100);
    EXPECT_EQ(WriteObjectList(four.get(), kWalk, &options), STATUS_OK);
    EXPECT_EQ(gProgress, (std::vector<uint16_t>{50, 62, 75, 87}));

    // 3 objects over a range of 2: 0, 0, 1 -> the callback sees 0 (changed from 87) and 1.
    auto three = ShapeListBuilder().Line(0, 0, 1, 1).Line(0, 0, 1, 1).Line(0, 0, 1, 1).Build();
    ResetWalkState();
    gProgress.clear();
    CountObjects(three.get());
    options = Options(0, 2);
    EXPECT_EQ(WriteObjectList(three.get(), kWalk, &options), STATUS_OK);
    EXPECT_EQ(gProgress, (std::vector<uint16_t>{0, 1}));

    // Without a count there is nothing to report against (no division by 0).
    ResetWalkState();
    gProgress.clear();
    EXPECT_EQ(WriteObjectList(three.get(), kWalk, &options), STATUS_OK);
    EXPECT_TRUE(gProgress.empty());
}

TEST_F(Walker, TheFirstNonzeroStatusEndsTheWalk) {
    auto list = ShapeListBuilder().Line(0, 0, 1, 1).Rectangle(0, 0, 5, 5).Line(0, 0, 1, 1).Build();
    gFailAtKind = STATUS_WRITE;
    gFailingKind = KIND_RECTANGLE;
    EXPECT_EQ(WriteObjectList(list.get(), kWalk, nullptr), STATUS_WRITE);
    EXPECT_EQ(gWalkStatus, STATUS_WRITE);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"rop0", "write6", "extents6", "rop0", "write10"}));

    // A progress callback that asks to stop.
    ResetWalkState();
    gFailAtKind = STATUS_OK;
    CountObjects(list.get());
    gWalkLastProgress = 99;
    gStopAt = 33;
    FilterOptions options = Options(0, 100);
    EXPECT_EQ(WriteObjectList(list.get(), kWalk, &options), 1);
    EXPECT_EQ(gProgress, (std::vector<uint16_t>{0, 33}));
}

// The call sequence over groups and paths: hooks around every object's
// writer, the outermost group's extents before its members, the closed
// path's fill after them, and members that never widen the extents.
TEST_F(Walker, CallsTheHooksAndWritersInOrderOverGroupsAndPaths) {
    auto list = ShapeListBuilder()
                    .Line(0, 0, 10, 10)
                    .Rop2(13)
                    .Composite([](ShapeListBuilder& b) {
                        b.Rectangle(-50, 0, 5, 5);
                        b.ClosedPath([](ShapeListBuilder& p) { p.Line(0, 0, 200, 1); });
                    })
                    .Box(-5, -5, 20, 20)
                    .ClosedPath([](ShapeListBuilder& p) {
                        p.Polygon({{0, 0}, {1, 0}, {1, 1}});
                        p.OpenPath([](ShapeListBuilder& q) { q.Line(0, 0, 300, 300); });
                    })
                    .Box(0, 0, 30, 2)
                    .Object(KIND_TEXT)
                    .Object(60)  // beyond the table
                    .Build();
    EXPECT_EQ(WriteObjectList(list.get(), kWalk, nullptr), STATUS_OK);
    // clang-format off
    const std::vector<std::string> expected = {
        "rop13", "write6",  "extents6",                                      // top-level line
        "rop0",  "write2",  "group-extents2",                                // outermost composite
        "rop0",  "write10",                                                  //   member: no extents
        "rop0",  "write17", "rop0", "write6",                                //   closed path inside it
        "flush17",                                                           //   its fill
        "rop0",  "write17", "group-extents17",                               // outermost closed path
        "rop0",  "write1",  "rop0", "write20", "rop0", "write6", "flush17",  //   members, then the fill
        "rop0",  "extents25",                                                // a row without a writer
        "rop0",  "extents60",                                                // a kind beyond the table
    };
    // clang-format on
    EXPECT_EQ(gCalls, expected);
    EXPECT_EQ(gDrawingExtents, (Box16{-5, -5, 30, 20}));
    EXPECT_EQ(gPathDepth, -1);
    EXPECT_EQ(gCompDepth, -1);
    EXPECT_EQ(gClosedPathObject, nullptr);
    EXPECT_FALSE(gClosedPathPending);
}

TEST_F(Walker, AfterAClipOnlyClipsAndOutermostGroupsWidenTheExtents) {
    auto list = ShapeListBuilder()
                    .Rectangle(10, 10, 20, 20)
                    .Clip(0, 0, 50, 50)
                    .Rectangle(-100, -100, 100, 100)  // no longer counts
                    .Clip(-10, 0, 60, 40)             // a second larger Clip does
                    .Composite([](ShapeListBuilder& b) { b.Line(0, 0, 1000, 1000); })
                    .Box(0, 0, 70, 10)  // a group's own box counts after a Clip too
                    .Build();
    EXPECT_EQ(WriteObjectList(list.get(), kWalk, nullptr), STATUS_OK);
    EXPECT_TRUE(gExtentsValid);
    EXPECT_EQ(gDrawingExtents, (Box16{-10, 0, 70, 50}));
}

// The second-version metafile writer's extents: every object outside the
// groups widens them by its box grown by its pen width, an outermost group
// by its own box, and a Clip has no special place.
FilterStatus WidenByPen(const ShapeObject& o, ExtentsPlace place) {
    const int16_t w = place == ExtentsPlace::OBJECT ? o.penWidthX : 0;
    WidenDrawingExtents({static_cast<int16_t>(o.box.x0 - w), static_cast<int16_t>(o.box.y0 - w),
                         static_cast<int16_t>(o.box.x1 + w), static_cast<int16_t>(o.box.y1 + w)});
    return STATUS_OK;
}

TEST_F(Walker, EachWriterBringsItsOwnExtentsRule) {
    const WalkVariant penWidened{kTable, nullptr, WidenByPen, nullptr, nullptr, nullptr};
    auto list = ShapeListBuilder()
                    .Clip(0, 0, 10, 10)
                    .Rectangle(20, 20, 30, 30)
                    .Pen(0, 4)
                    .Composite([](ShapeListBuilder& b) { b.Line(0, 0, 500, 500).Pen(0, 50); })
                    .Box(-40, 0, 10, 10)
                    .Build();
    EXPECT_EQ(WriteObjectList(list.get(), penWidened, nullptr), STATUS_OK);
    EXPECT_EQ(gDrawingExtents, (Box16{-40, 0, 34, 34}));
    // The writers alone: this variant has no before-object hook.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"write52", "write10", "write2", "write6"}));
}

TEST_F(Walker, AnEmptyListWritesNothing) {
    EXPECT_EQ(WriteObjectList(nullptr, kWalk, nullptr), STATUS_OK);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(gExtentsValid);
    ShapeObject o;
    EXPECT_EQ(IgnoreObject(o, kWalk), STATUS_OK);
}

}  // namespace
}  // namespace kvr::shapes2
