// The fixed region, the frame, picSize and the scales.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/frame/paged_file.h"
#include "kvr/pict/pict_format.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/pict_builder.h"
#include "pict_test_support.h"

namespace kvr::pict_export {
namespace {

using namespace pict;
using testing::ShapeListBuilder;

std::vector<int16_t> Frame(const testing::PictWalk& walk) { return {walk.frame, walk.frame + 4}; }

TEST(PictFrame, EmptyListIsTheFixedRegionAndTheEndWithTheInitialFrame) {
    const WrittenPict plain = WritePlain(nullptr);
    ASSERT_TRUE(plain.walk.ok) << plain.walk.error;
    EXPECT_EQ(plain.status, STATUS_OK);
    EXPECT_EQ(plain.bytes.size(), 56u);
    EXPECT_EQ(plain.walk.picSize, 56);
    // 32766 gets no margin below: it is not under 32765.
    EXPECT_EQ(Frame(plain.walk), (std::vector<int16_t>{0, 0, 32767, 32767}));
    EXPECT_EQ(plain.walk.Opcodes(), std::vector<uint16_t>{OP_END_OF_PICTURE});

    // Scaled by 2: trunc(32766 / 2) + 1.
    PictSource wide;
    wide.windowBox = {0, 0, 1440, 720};
    const WrittenPict scaled = WritePlain(nullptr, wide);
    EXPECT_EQ(Frame(scaled.walk), (std::vector<int16_t>{0, 0, 16384, 16384}));
}

TEST(PictFrame, EmptyPictureIsTheBuildersVersion2PictureWithItsClip) {
    // The fixed region: header, Version, HeaderOp with the frame, DefHilite
    // and the frame as the clip; then the end opcode.
    const testing::PictRect frame{0, 0, 32767, 32767};
    const std::vector<uint8_t> expected =
        testing::PictBuilder(2, frame, testing::PictBuilder::Prefix::NONE).DefHilite().Clip(frame).Finish();
    EXPECT_EQ(WritePlain(nullptr).bytes, expected);
    const std::vector<uint8_t> withHeader =
        testing::PictBuilder(2, frame, testing::PictBuilder::Prefix::MAC_HEADER).DefHilite().Clip(frame).Finish();
    EXPECT_EQ(WritePict(nullptr).bytes, withHeader);
}

TEST(PictFrame, MacHeaderPrecedesThePictureAndPicSizeLeavesItOut) {
    const WrittenPict withHeader = WritePict(ShapeListBuilder().Rectangle(0, 0, 10, 10).Build());
    const WrittenPict without = WritePlain(ShapeListBuilder().Rectangle(0, 0, 10, 10).Build());
    ASSERT_TRUE(withHeader.walk.ok) << withHeader.walk.error;
    ASSERT_TRUE(without.walk.ok) << without.walk.error;
    EXPECT_EQ(withHeader.bytes.size(), without.bytes.size() + kMacHeaderSize);
    EXPECT_EQ(withHeader.walk.picSize, without.walk.picSize);
    EXPECT_EQ(without.walk.picSize, without.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(withHeader.bytes.begin(), withHeader.bytes.begin() + kMacHeaderSize),
              std::vector<uint8_t>(kMacHeaderSize, 0));
}

struct ScaleCase {
    const char* what;
    bool placeable;
    Box16 placeableBox, windowBox;
    float x, y;
};

const ScaleCase kScaleCases[] = {
    {"window 1440 by 720 fitted", false, {}, {0, 0, 1440, 720}, 2, 2},
    {"window 721 by 100 fitted", false, {}, {0, 0, 721, 100}, 2, 2},
    {"window 720 by 504 not scaled", false, {}, {0, 0, 720, 504}, 1, 1},
    {"tall window scales both axes", false, {}, {0, 0, 100, 1009}, 3, 3},
    {"mirrored window not scaled", false, {}, {0, 1000, 700, 0}, 1, 1},
    {"placeable of zero width", true, {0, 0, 0, 300}, {0, 0, 5000, 600}, 1, 2},
    {"placeable axes differ", true, {0, 0, 100, 400}, {0, 0, 300, 200}, 3, 0.5f},
    // The window's width and height, not its right and bottom edges.
    {"placeable window away from the origin", true, {0, 0, 500, 250}, {1000, 1000, 2000, 1500}, 2, 2},
    {"placeable window mirrored", true, {0, 0, 500, 250}, {0, 500, 1000, 0}, 2, 2},
    {"placeable empty window", true, {0, 0, 500, 250}, {0, 0, 0, 0}, 1, 1},
};

class PictScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PictScale, FitsTheDrawing) {
    const ScaleCase& c = GetParam();
    PictSource source;
    source.placeable = c.placeable;
    source.placeableBox = c.placeableBox;
    source.windowBox = c.windowBox;
    const PictScales scales = ComputePictScales(source);
    EXPECT_FLOAT_EQ(scales.x, c.x);
    EXPECT_FLOAT_EQ(scales.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictScale, ::testing::ValuesIn(kScaleCases), testing::NamedCases(&ScaleCase::what));

TEST(PictFrame, FrameBottomGetsAMarginBelow32765) {
    const WrittenPict below = WritePlain(ShapeListBuilder().Rectangle(10, 20, 100, 32764).NoPen().Build());
    const WrittenPict at = WritePlain(ShapeListBuilder().Rectangle(10, 20, 100, 32765).NoPen().Build());
    EXPECT_EQ(Frame(below.walk), (std::vector<int16_t>{20, 10, 32767, 101}));
    EXPECT_EQ(Frame(at.walk), (std::vector<int16_t>{20, 10, 32766, 101}));
}

TEST(PictFrame, AfterAClipOnlyClipsWidenTheFrame) {
    auto list =
        ShapeListBuilder().Rectangle(100, 100, 200, 200).Clip(50, 60, 150, 160).Rectangle(0, 0, 1000, 1000).Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    EXPECT_EQ(Frame(written.walk), (std::vector<int16_t>{60, 50, 203, 201}));
}

TEST(PictFrame, GroupsWidenTheFrameByTheirOwnBox) {
    auto list = ShapeListBuilder()
                    .Composite([](ShapeListBuilder& members) { members.Rectangle(10, 10, 20, 20); })
                    .Box(0, 0, 300, 400)
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    EXPECT_EQ(Frame(written.walk), (std::vector<int16_t>{0, 0, 403, 301}));
}

TEST(PictFrame, MirroredWindowReflectsTheFrameLikeTheCoordinates) {
    // A y-up drawing: what lies at the window's top comes out at the frame's top.
    shapes2::gPageOrientation = 1;
    shapes2::gMirrorBox = {0, 0, 1000, 1000};
    const WrittenPict written = WritePlain(ShapeListBuilder().Rectangle(100, 800, 300, 900).Pen(0, 1).Build());
    shapes2::gPageOrientation = 0;
    shapes2::gMirrorBox = {};
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    EXPECT_EQ(Frame(written.walk), (std::vector<int16_t>{100, 100, 203, 301}));
    const auto rects = written.walk.All(OP_FRAME_RECT);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->Signed(0), 100);  // top
    EXPECT_EQ(rects[0]->Signed(4), 200);  // bottom
}

TEST(PictFrame, AFailedWriteAnywhereIsAWriteFailure) {
    // A memory file that cannot grow past its cap fails its writes midway.
    NameDescriptor descriptor{};
    descriptor.marker = 0;
    descriptor.form = NAME_FORM_MEMORY;
    const uint32_t cap = gMemoryCap;
    PagedFile* output = OpenPagedFile(&descriptor, "wbm+");
    ASSERT_NE(output, nullptr);
    gMemoryCap = 40000;
    ShapeListBuilder builder;
    for (int i = 0; i < 3000; ++i) builder.Rectangle(0, 0, 10, static_cast<int16_t>(10 + i)).Pen(uint32_t(i) * 997);
    auto list = builder.Build();
    FilterOptions options = PlainOptions();
    EXPECT_EQ(WritePictFile(output, list.get(), {}, &options), STATUS_WRITE);
    ClosePagedFile(output);
    gMemoryCap = cap;
    std::free(descriptor.u.memory.memData);
    shapes2::FreeModelObjects(list);

    EXPECT_EQ(WritePictFile(nullptr, nullptr, {}, &options), STATUS_WRITE);
}

}  // namespace
}  // namespace kvr::pict_export
