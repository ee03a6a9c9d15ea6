// The driver of the second-version writer: headers, window, extents,
// progress, nesting and the release of written lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kvr/frame/filter_files.h"
#include "kvr/shapes2/group_stacks.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/testing/shape_list_builder.h"
#include "kvr/writer2/writer.h"
#include "writer2_fixture.h"

namespace kvr::writer2test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::testing::WmfRecord;

// Window origin and extent as written (x, y).
struct Window {
    // The values are signed: an origin can lie below zero, and y up gives a negative height.
    int16_t orgX, orgY, extX, extY;
};
Window WindowOf(const Written& w) {
    // Both window records hold y before x, so parameter 1 is x. A missing record makes at(0)
    // throw, which fails the test instead of reading past the end.
    const WmfRecord* org = w.With(META_SET_WINDOW_ORG).at(0);
    const WmfRecord* ext = w.With(META_SET_WINDOW_EXT).at(0);
    return {org->S16(1), org->S16(0), ext->S16(1), ext->S16(0)};
}

// The pen of width 1 widens the rectangle by 1 on each side, to 9, 19, 111, 71. The header and
// window tests count on these numbers.
std::unique_ptr<ShapeObject> OneRectangle() {
    return ShapeListBuilder().Rectangle(10, 20, 110, 70).Pen(0x0000FF, 1).Fill(FILL_SOLID, 0x00FF00).Build();
}

// Null options and options without the flag are separate cases, as the writer has to cope with
// both.
TEST(Writer2Headers, PlaceableHeaderOnlyWhenTheOptionsAskForIt) {
    struct Case {
        const char* name;
        bool options;
        uint32_t flags;
        uint16_t unitsPerInch;
        bool placeable;
        uint16_t expectedUnits;
    };
    // The second row shows that a unit value alone brings no header, and the third that the flag
    // with 0 units falls back to 1440.
    const Case cases[] = {
        {"null options", false, 0, 0, false, 0},
        {"flag clear", true, OPT_KEEP_COMMENTS, 600, false, 0},
        {"flag set, no units", true, OPT_PLACEABLE_HEADER, 0, true, 1440},
        {"flag set, 600 units", true, OPT_PLACEABLE_HEADER, 600, true, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        FilterOptions options = ZeroOptions();
        options.flags = c.flags;
        options.unitsPerInch = c.unitsPerInch;
        Written w = WriteList(scratch, "header", OneRectangle(), {c.options ? &options : nullptr});
        ASSERT_EQ(w.status, STATUS_OK);
        EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
        ASSERT_EQ(w.listing.placeable.has_value(), c.placeable);
        if (!c.placeable) {
            EXPECT_EQ(w.bytes[0], 1);  // the metafile header's type word comes first
            continue;
        }
        // The box is the walk's extents: the rectangle widened by its pen width.
        const PlaceableHeader& p = *w.listing.placeable;
        EXPECT_EQ(p.unitsPerInch, c.expectedUnits);
        EXPECT_EQ((std::vector<int16_t>{p.left, p.top, p.right, p.bottom}), (std::vector<int16_t>{9, 19, 111, 71}));
    }
}

// A variant's frame and emitters hold for its own run only: the next plain
// run writes the plain writer's header rule and colours again.
TEST(Writer2Variant, EachRunWritesItsOwnFrameAndEmitters) {
    // The policies start as copies of the plain ones, so only the fields changed below can account
    // for a difference in the output.
    writer2::FramePolicy frame = writer2::kSecondVersionFrame;
    frame.placeable = writer2::PlaceableUnlessRefused;
    frame.defaultUnitsPerInch = 72;
    // The two box rules differ on purpose, so that the final header shows which of them wrote it
    // last.
    frame.prologBox = writer2::SizeFromOriginBox;
    frame.finalBox = writer2::BoxAsFound;
    EmitterPolicy emitters = kImportWriterEmitters;
    emitters.dcColor = PaletteRelativeColor;
    const writer2::WriterVariant variant{&writer2::kWriterWalk, &frame, &emitters, nullptr};
    auto label = [] { return ShapeListBuilder().Label("AB", 10, 20).Pen(0x00102030).Build(); };

    ScratchDir scratch;
    Written varied = WriteList(scratch, "varied", label(), {.variant = &variant});
    ASSERT_EQ(varied.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(varied), "");
    ASSERT_TRUE(varied.listing.placeable.has_value());
    const PlaceableHeader& p = *varied.listing.placeable;
    EXPECT_EQ(p.unitsPerInch, 72);
    EXPECT_NE(p.left, 0);  // the finishing box, not the prolog's size from (0, 0)
    // The palette-relative form puts 2 into the top byte and leaves the colour bytes alone:
    // 0x00102030 becomes 0x02102030.
    EXPECT_EQ(varied.With(META_SET_TEXT_COLOR).at(0)->U32(0), 0x02102030u);

    // The same label is written again in the same process without a variant, so a policy left
    // behind in global state would show up here.
    Written plain = WriteList(scratch, "plain", label());
    ASSERT_EQ(plain.status, STATUS_OK);
    EXPECT_FALSE(plain.listing.placeable.has_value());
    EXPECT_EQ(plain.With(META_SET_TEXT_COLOR).at(0)->U32(0), 0x00102030u);
}

TEST(Writer2Headers, WindowFromTheExtentsWithTheYAxisEitherWay) {
    ScratchDir scratch;
    Written down = WriteList(scratch, "down", OneRectangle());
    const Window d = WindowOf(down);
    // The extent is the difference of the edges: 111 - 9 is 102 and 71 - 19 is 52.
    EXPECT_EQ((std::vector<int16_t>{d.orgX, d.orgY, d.extX, d.extY}), (std::vector<int16_t>{9, 19, 102, 52}));
    // y up: the origin at the largest y and a negative height.
    Written up = WriteList(scratch, "up", OneRectangle(), {nullptr, {}, true});
    const Window u = WindowOf(up);
    // Only the y values change: the origin moves from 19 to 71 and the height becomes -52, which
    // covers the same rectangle from the other side.
    EXPECT_EQ((std::vector<int16_t>{u.orgX, u.orgY, u.extX, u.extY}), (std::vector<int16_t>{9, 71, 102, -52}));
    EXPECT_EQ(StructureProblems(up), "");
}

// The loader's box is passed in with the list and must come through unchanged when no object has
// an extent of its own.
TEST(Writer2Extents, AnEmptyDrawingKeepsTheLoadersExtents) {
    ScratchDir scratch;
    FilterOptions options = ZeroOptions();
    options.flags = OPT_PLACEABLE_HEADER;
    // Objects without points take no part either.
    Written w = WriteList(scratch, "empty", ShapeListBuilder().Polyline({}).Polygon({}).Build(),
                          {&options, {10, 20, 300, 400}});
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
    const Window win = WindowOf(w);
    // The window holds sizes, 300 - 10 and 400 - 20, while the placeable header below holds the
    // edges themselves.
    EXPECT_EQ((std::vector<int16_t>{win.orgX, win.orgY, win.extX, win.extY}), (std::vector<int16_t>{10, 20, 290, 380}));
    const PlaceableHeader& p = *w.listing.placeable;
    EXPECT_EQ((std::vector<int16_t>{p.left, p.top, p.right, p.bottom}), (std::vector<int16_t>{10, 20, 300, 400}));
    // The empty polyline writes nothing, the empty polygon a record of no points.
    EXPECT_TRUE(w.With(META_POLYLINE).empty());
    // WritePolyline returns before it writes when there are no points; WritePolygon only empties
    // the box and goes on.
    ASSERT_EQ(w.With(META_POLYGON).size(), 1u);
    EXPECT_EQ(w.With(META_POLYGON)[0]->U16(0), 0);

    // A null list is valid input and must still give a complete metafile with the usual ending.
    Written none = WriteList(scratch, "none", nullptr, {nullptr, {-5, -6, 7, 8}});
    ASSERT_EQ(none.status, STATUS_OK);
    EXPECT_EQ(StructureProblems(none), "");
    EXPECT_EQ(none.DrawingFunctions(), ThenFinish({}));
    // From -5 to 7 is 12, so a negative left edge is subtracted correctly.
    EXPECT_EQ(WindowOf(none).extX, 12);
}

TEST(Writer2Extents, GroupsContributeTheirOwnBoxNotTheirMembers) {
    ScratchDir scratch;
    // The members lie far outside their group's box and have wide pens, so counting even one of
    // them would move the window visibly.
    auto list = ShapeListBuilder()
                    .Composite([](ShapeListBuilder& m) { m.Rectangle(0, 0, 500, 500).Pen(0, 9); })
                    .Box(10, 10, 50, 50)
                    .OpenPath([](ShapeListBuilder& m) { m.Line(-300, -300, 0, 0).Pen(0, 9); })
                    .Box(20, 20, 60, 60)
                    .Line(100, 100, 200, 150)
                    .Pen(0, 2)
                    .Polyline({})  // no points: no part in the extents
                    .Build();
    Written w = WriteList(scratch, "groups", std::move(list), {nullptr, {-1000, -1000, 1000, 1000}});
    ASSERT_EQ(w.status, STATUS_OK);
    const Window win = WindowOf(w);
    // The composite's corner gives the origin 10, 10. The line ends at 200, 150 and its pen of 2
    // widens that to 202, 152, which leaves 192 by 142. The loader's box of 1000 each way has been
    // replaced.
    EXPECT_EQ((std::vector<int16_t>{win.orgX, win.orgY, win.extX, win.extY}), (std::vector<int16_t>{10, 10, 192, 142}));
}

// The callback is a plain function and cannot carry state, so the values are gathered in a global
// that must be cleared before each run.
std::vector<uint16_t> gProgressValues;
int16_t RecordProgress(uint16_t value) {
    gProgressValues.push_back(value);
    return 0;
}
int16_t StopAtFirstCall(uint16_t) { return 77; }

TEST(Writer2Progress, CalledOnlyWhenTheValueChanges) {
    ScratchDir scratch;
    auto fourLines = [] {
        ShapeListBuilder b;
        for (int i = 0; i < 4; ++i) b.Line(0, 0, 10, 10);
        return b.Build();
    };
    FilterOptions options = ZeroOptions();
    options.progressProc = RecordProgress;
    options.progressEnd = 100;
    // The last reported value outlives a run, so it is set here to make the first result
    // independent of tests that ran earlier.
    shapes2::gWalkLastProgress = 0;
    gProgressValues.clear();
    ASSERT_EQ(WriteList(scratch, "a", fourLines(), {&options}).status, STATUS_OK);
    // Four objects give 0, 25, 50 and 75. The 0 equals the value set above and is not reported;
    // 100 is the call at the end.
    EXPECT_EQ(gProgressValues, (std::vector<uint16_t>{25, 50, 75, 100}));
    // Values 0, 0, 1, 1: the last value of the run before was 75.
    options.progressEnd = 2;
    gProgressValues.clear();
    ASSERT_EQ(WriteList(scratch, "b", fourLines(), {&options}).status, STATUS_OK);
    // The first 0 is reported this time because it differs from 75, the repeats are not, and 2
    // closes the run.
    EXPECT_EQ(gProgressValues, (std::vector<uint16_t>{0, 1, 2}));
    // A nonzero answer ends the walk with that status.
    options.progressProc = StopAtFirstCall;
    options.progressEnd = 1000;
    // The first value is 0 again and differs from the last one of the run before, so the callback
    // is reached at once and its 77 comes back unchanged.
    EXPECT_EQ(WriteList(scratch, "c", fourLines(), {&options}).status, 77);
}

TEST(Writer2Walk, NestingIsNotLimitedAndUnknownKindsArePassedOver) {
    ScratchDir scratch;
    // The lambda calls itself by name, which needs a declared type such as std::function; auto
    // would not compile.
    std::function<void(ShapeListBuilder&, int)> nest = [&](ShapeListBuilder& b, int depth) {
        if (depth == 0) {
            b.Rectangle(1, 2, 3, 4).Pen(0, 1);
            return;
        }
        auto members = [&, depth](ShapeListBuilder& m) { nest(m, depth - 1); };
        // Odd depths are composites and even ones open paths, so 40 levels put 20 on each of the
        // two stacks, with the rectangle at the bottom.
        if (depth % 2) {
            b.Composite(members);
        } else {
            b.OpenPath(members);
        }
    };
    ShapeListBuilder b;
    nest(b, 40);
    // The kind table ends at 52, so both numbers lie past its last row and must not be looked up
    // in it.
    b.Object(53).Object(200);
    Written w = WriteList(scratch, "deep", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(w.With(META_RECTANGLE).size(), 1u);
    EXPECT_EQ(StructureProblems(w), "");
    // A depth of -1 means no open level: each of the 40 was closed again on the way out.
    EXPECT_EQ(shapes2::gPathDepth, -1);
    EXPECT_EQ(shapes2::gCompDepth, -1);
}

TEST(Writer2Walk, ClipAndTiledPathsAreNotEnteredAndLeaveNoLevel) {
    ScratchDir scratch;
    auto list = ShapeListBuilder()
                    .ClipPath([](ShapeListBuilder& m) { m.Rectangle(0, 0, 10, 10); })
                    .TiledPath([](ShapeListBuilder& m) { m.Ellipse(0, 0, 10, 10); })
                    .Clip(0, 0, 5, 5)
                    .Rectangle(100, 100, 200, 200)
                    .Build();
    Written w = WriteList(scratch, "clip", std::move(list));
    ASSERT_EQ(w.status, STATUS_OK);
    // Only the last rectangle is drawn, and as a top-level object it widens
    // the extents: no level of the paths was left open.
    EXPECT_EQ(w.With(META_RECTANGLE).size(), 1u);
    // The ellipse exists only inside the tiled path, so its absence shows that the members were
    // passed over.
    EXPECT_TRUE(w.With(META_ELLIPSE).empty());
    const Window win = WindowOf(w);
    EXPECT_EQ((std::vector<int16_t>{win.orgX, win.orgY, win.extX, win.extY}), (std::vector<int16_t>{0, 0, 200, 200}));
}

// The walk does not enter clip or tiled paths, so no bitmap writer gets to release these members;
// freeing the list has to do it, temporary files included.
TEST(Writer2Release, FreeModelObjectsReleasesEverythingTheListHolds) {
    ScratchDir scratch;
    const std::string inClip = scratch.File("KVR_clip.bmp"), inTiled = scratch.File("KVR_tiled.bmp");
    // The files really exist before the run, otherwise their absence afterwards would prove
    // nothing.
    kvr::testing::WriteFileBytes(inClip, {1, 2, 3});
    kvr::testing::WriteFileBytes(inTiled, {1, 2, 3});
    auto list = ShapeListBuilder()
                    .ClipPath([&](ShapeListBuilder& m) {
                        m.BitmapFile(inClip, {0, 0, 9, 9});
                    })
                    .TiledPath([&](ShapeListBuilder& m) {
                        // A bitmap held in memory stands beside the one in a file, so the release
                        // meets both ways of holding the bits.
                        m.BitmapFile(inTiled, {0, 0, 9, 9}).Bitmap(PackedDib(8, 2, 2, 256, 4), {0, 0, 1, 1});
                    })
                    .Build();
    Written w = WriteList(scratch, "release", std::move(list));  // writes, then FreeModelObjects
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_FALSE(std::filesystem::exists(inClip));
    EXPECT_FALSE(std::filesystem::exists(inTiled));
}

TEST(Writer2Finish, EveryFinalWriteIsChecked) {
    ScratchDir scratch;
    ASSERT_EQ(OpenFilterOutput(scratch.File("finish.wmf").c_str()), STATUS_OK);
    ASSERT_EQ(writer2::WriteMetafileProlog(true, 0), STATUS_OK);
    // The open stream is kept aside and put back later, so that CloseFilterFiles still finds the
    // real file.
    PagedFile* open = gOutputStream;
    gOutputStream = nullptr;  // every write from here on fails
    // EXPECT and not ASSERT: a failed ASSERT would leave the function here, with the global stream
    // still null for the tests that follow.
    EXPECT_EQ(writer2::FinishMetafile(true), STATUS_WRITE);
    gOutputStream = open;
    CloseFilterFiles();
}

}  // namespace
}  // namespace kvr::writer2test
