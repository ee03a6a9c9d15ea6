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
std::vector<int16_t> SourceRect(const testing::PictWalk& walk) { return {walk.srcRect, walk.srcRect + 4}; }

TEST(PictFrame, EmptyListIsTheFixedRegionAndTheEndWithTheReadersInitialFrame) {
    const WrittenPict plain = WritePlain(nullptr);
    ASSERT_TRUE(plain.walk.ok) << plain.walk.error;
    EXPECT_EQ(plain.status, STATUS_OK);
    EXPECT_EQ(plain.bytes.size(), 56u);
    EXPECT_EQ(plain.walk.picSize, 56);
    // 32767 units at 96 per inch are 24575 points.
    EXPECT_EQ(plain.walk.headerVersion, -2);
    EXPECT_EQ(plain.walk.hRes, 96.0);
    EXPECT_EQ(SourceRect(plain.walk), (std::vector<int16_t>{0, 0, 32767, 32767}));
    EXPECT_EQ(Frame(plain.walk), (std::vector<int16_t>{0, 0, 24575, 24575}));
    EXPECT_EQ(plain.walk.Opcodes(), std::vector<uint16_t>{OP_END_OF_PICTURE});

    // Scaled by 2: coordinates at half the metafile's resolution.
    PictSource fine;
    fine.unitsPerInch = 40000;
    const WrittenPict scaled = WritePlain(nullptr, fine);
    EXPECT_EQ(scaled.walk.hRes, 20000.0);
    EXPECT_EQ(SourceRect(scaled.walk), (std::vector<int16_t>{0, 0, 16383, 16383}));
    EXPECT_EQ(Frame(scaled.walk), (std::vector<int16_t>{0, 0, 59, 59}));
}

TEST(PictFrame, TheFixedRegionHoldsTheExtendedHeaderAndTheFrameAsClip) {
    PictSource source;
    source.frame = {-100, 50, 1340, 770};
    source.unitsPerInch = 1440;
    testing::BigEndianBuilder expected;
    expected.U16(56).U16(3).U16(static_cast<uint16_t>(-5)).U16(39).U16(67);  // picFrame in points
    expected.U16(OP_VERSION).U16(kVersion2Word).U16(OP_HEADER_OP);
    expected.U16(0xFFFE).U16(0).U32(1440u << 16).U32(1440u << 16);                 // version -2, hRes, vRes
    expected.U16(50).U16(static_cast<uint16_t>(-100)).U16(770).U16(1340).U32(0);  // srcRect
    expected.U16(OP_DEF_HILITE).U16(OP_CLIP).U16(kRectRegionSize);
    expected.U16(50).U16(static_cast<uint16_t>(-100)).U16(770).U16(1340).U16(OP_END_OF_PICTURE);
    EXPECT_EQ(WritePlain(nullptr, source).bytes, expected.Take());
}

TEST(PictFrame, ThePictureHasTheMetafilesPhysicalSize) {
    // A drawing 5 x 3.5 inches at each resolution: 360 x 252 points.
    for (uint16_t unitsPerInch : {1440, 2540, 96}) {
        PictSource source;
        source.frame = {0, 0, static_cast<int16_t>(5 * unitsPerInch), static_cast<int16_t>(unitsPerInch * 7 / 2)};
        source.unitsPerInch = unitsPerInch;
        const WrittenPict written = WritePlain(ShapeListBuilder().Rectangle(10, 10, 100, 100).Build(), source);
        ASSERT_TRUE(written.walk.ok) << written.walk.error;
        EXPECT_EQ(Frame(written.walk), (std::vector<int16_t>{0, 0, 252, 360})) << unitsPerInch;
        EXPECT_EQ(written.walk.hRes, unitsPerInch);
        EXPECT_EQ(written.walk.vRes, unitsPerInch);
        EXPECT_EQ(SourceRect(written.walk), (std::vector<int16_t>{0, 0, source.frame.y1, source.frame.x1}));
    }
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
    Box16 frame;
    uint16_t unitsPerInch;
    float scale;
};

const ScaleCase kScaleCases[] = {
    {"a frame within 16 bits", {0, 0, 1440, 720}, 1440, 1},
    {"a frame away from the origin", {-32000, 30000, -100, 32767}, 2540, 1},
    {"a frame wider than 16 bits", {-30000, 0, 30000, 100}, 96, 2},
    {"a frame taller than 16 bits", {0, -32768, 100, 32767}, 96, 3},
    {"a resolution past a Fixed's integer part", {0, 0, 100, 100}, 40000, 2},
};

class PictScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PictScale, KeepsThePrecisionThatFits) {
    const ScaleCase& c = GetParam();
    PictSource source;
    source.frame = c.frame;
    source.unitsPerInch = c.unitsPerInch;
    const PictScales scales = ComputePictScales(source);
    EXPECT_FLOAT_EQ(scales.x, c.scale);
    EXPECT_FLOAT_EQ(scales.y, c.scale);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictScale, ::testing::ValuesIn(kScaleCases), testing::NamedCases(&ScaleCase::what));

TEST(PictFrame, OnlyPensAtTheRightAndBottomEdgesWidenTheFrame) {
    PictSource source;
    source.frame = {0, 0, 1000, 800};
    // Shapes, a comment at the origin, a label and a clip that reach past the
    // frame or lie away from it leave it as it is.
    auto inside = ShapeListBuilder()
                      .Rectangle(100, 100, 200, 200)
                      .Comment({1, 2, 3, 4})
                      .Rectangle(-500, -500, 3000, 3000)
                      .NoPen()
                      .Clip(0, 0, 32767, 32767)
                      .Build();
    const WrittenPict kept = WritePlain(std::move(inside), source);
    ASSERT_TRUE(kept.walk.ok) << kept.walk.error;
    EXPECT_EQ(SourceRect(kept.walk), (std::vector<int16_t>{0, 0, 800, 1000}));
    // QuickDraw's pen hangs right of and below the path: a line on the
    // frame's right and bottom edges widens it by its pen there.
    const WrittenPict edged = WritePlain(ShapeListBuilder().Line(0, 800, 1000, 800).Pen(0, 30).Build(), source);
    ASSERT_TRUE(edged.walk.ok) << edged.walk.error;
    EXPECT_EQ(SourceRect(edged.walk), (std::vector<int16_t>{0, 0, 830, 1030}));
    // A rectangle's pen is drawn inside its box, which is grown by half the
    // pen to centre it as Windows does: the half outside the frame stays out.
    const WrittenPict framed = WritePlain(ShapeListBuilder().Rectangle(0, 0, 1000, 800).Pen(0, 30).Build(), source);
    ASSERT_TRUE(framed.walk.ok) << framed.walk.error;
    EXPECT_EQ(SourceRect(framed.walk), (std::vector<int16_t>{0, 0, 800, 1000}));
}

TEST(PictFrame, ClipsStayWithinTheFrame) {
    PictSource source;
    source.frame = {0, 0, 1000, 800};
    auto list = ShapeListBuilder().Clip(50, 60, 150, 160).Clip(-10, 700, 32767, 32767).Clip(2000, 2000, 3000, 3000).Build();
    const WrittenPict written = WritePlain(std::move(list), source);
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const auto clips = written.walk.All(OP_CLIP);
    ASSERT_EQ(clips.size(), 3u);
    auto rect = [](const testing::PictOpcodeRecord* r) {
        return std::vector<int16_t>{r->Signed(2), r->Signed(4), r->Signed(6), r->Signed(8)};
    };
    EXPECT_EQ(rect(clips[0]), (std::vector<int16_t>{60, 50, 160, 150}));
    EXPECT_EQ(rect(clips[1]), (std::vector<int16_t>{700, 0, 800, 1000}));
    EXPECT_EQ(rect(clips[2]), (std::vector<int16_t>{2000, 2000, 2000, 2000}));  // empty
}

TEST(PictFrame, MirroredWindowReflectsTheFrameLikeTheCoordinates) {
    // A y-up drawing: what lies at the window's top comes out at the frame's top.
    shapes2::gPageOrientation = 1;
    shapes2::gMirrorBox = {0, 0, 1000, 1000};
    const WrittenPict written = WritePlain(ShapeListBuilder().Rectangle(100, 800, 300, 900).Pen(0, 1).Build());
    shapes2::gPageOrientation = 0;
    shapes2::gMirrorBox = {};
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // The frame is the metafile's; the pen widens no edge it does not reach.
    EXPECT_EQ(SourceRect(written.walk), (std::vector<int16_t>{0, 0, 32767, 32767}));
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
