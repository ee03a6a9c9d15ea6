// Comments and the arc, pie and chord writers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_shapes.h"
#include "pict_test_support.h"

namespace kvr::pict_export {
namespace {

using namespace pict;
using testing::ShapeListBuilder;

// Writes comments, arcs, pies and chords and checks the records found in the finished picture. The
// comment tests set a callback in the options and show how its result, and the data, length and
// kind it changes, decide what is written. The arc tests check angles first, then when a shape
// keeps its arc opcodes and when it is turned into polygon points. SameData takes its result from
// gCommentResult, so that variable has to be set before each write that uses it.
const std::vector<uint8_t> kFiveBytes = {1, 2, 3, 4, 5};

TEST(PictComment, DefaultIsAnApplicationCommentWithTheSignature) {
    const WrittenPict written = WritePlain(ShapeListBuilder().Comment(kFiveBytes).Build());
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const auto comments = written.walk.All(OP_LONG_COMMENT);
    ASSERT_EQ(comments.size(), 1u);
    // Kind 100, then a length of 12: 4 signature bytes, 2 zero bytes and the 5 data bytes make 11,
    // and the pad byte is counted too.
    EXPECT_EQ(comments[0]->data, (std::vector<uint8_t>{0, 100, 0, 12, 'K', 'V', 'R', ' ', 0, 0, 1, 2, 3, 4, 5, 0}));

    FilterOptions options = PlainOptions();
    // The signature is four bytes without a terminator. It follows the kind and length words, so
    // it is read back from offsets 4 to 7.
    std::memcpy(options.commentSignature, "ABCD", 4);
    const WrittenPict signed_ = WritePict(ShapeListBuilder().Comment(kFiveBytes).Build(), {}, &options);
    EXPECT_EQ(std::string(signed_.walk.All(OP_LONG_COMMENT)[0]->data.begin() + 4,
                          signed_.walk.All(OP_LONG_COMMENT)[0]->data.begin() + 8),
              "ABCD");
}

// What SameData returns. The callback is a plain function that cannot capture, so the test passes
// the value through here.
int16_t gCommentResult = 0;

// A result of 1 drops the comment altogether.
int16_t Suppress(uint8_t**, uint16_t*, uint16_t*) { return 1; }

int16_t OwnComment(uint8_t** data, uint16_t* length, uint16_t* kind) {
    // The block handed back must come from malloc(): the filter frees it.
    auto* block = static_cast<uint8_t*>(std::malloc(3));
    // The block holds three characters and no terminating zero; its extent is known only from the
    // length set below.
    std::memcpy(block, "xyz", 3);
    *data = block;
    *length = 3;
    *kind = 150;
    // A result of 2 has the callback's data, length and kind written in place of the standard
    // comment.
    return 2;
}

// Changes the length and kind but leaves the data pointer alone, so the bytes are still those of
// the comment object.
int16_t SameData(uint8_t**, uint16_t* length, uint16_t* kind) {
    *length = 2;
    *kind = 7;
    return gCommentResult;
}

TEST(PictComment, CallbackResultDecidesWhatIsWritten) {
    FilterOptions options = PlainOptions();
    options.commentProc = Suppress;
    EXPECT_TRUE(
        WritePict(ShapeListBuilder().Comment(kFiveBytes).Build(), {}, &options).walk.All(OP_LONG_COMMENT).empty());

    options.commentProc = OwnComment;
    const WrittenPict ownWritten = WritePict(ShapeListBuilder().Comment(kFiveBytes).Build(), {}, &options);
    const auto own = ownWritten.walk.All(OP_LONG_COMMENT);
    ASSERT_EQ(own.size(), 1u);
    // The callback's comment carries no signature. Its 3 bytes are padded to 4, and the length
    // word says 4.
    EXPECT_EQ(own[0]->data, (std::vector<uint8_t>{0, 150, 0, 4, 'x', 'y', 'z', 0}));

    // Its own data handed back stays the object's (released once, with it).
    options.commentProc = SameData;
    gCommentResult = 2;
    const WrittenPict sameWritten = WritePict(ShapeListBuilder().Comment(kFiveBytes).Build(), {}, &options);
    const auto same = sameWritten.walk.All(OP_LONG_COMMENT);
    ASSERT_EQ(same.size(), 1u);
    // The new length of 2 cuts the five bytes to the first two; it is even, so no pad byte
    // follows.
    EXPECT_EQ(same[0]->data, (std::vector<uint8_t>{0, 7, 0, 2, 1, 2}));
    gCommentResult = 0;
    const WrittenPict standardWritten = WritePict(ShapeListBuilder().Comment(kFiveBytes).Build(), {}, &options);
    const auto standard = standardWritten.walk.All(OP_LONG_COMMENT);
    ASSERT_EQ(standard.size(), 1u);
    // With a result of 0 the kind of 7 set by the callback is ignored and the standard kind 100 is
    // written.
    EXPECT_EQ(standard[0]->Word(0), 100);
}

// ---- Arcs

TEST(PictArc, AnglesSweepClockwiseFromTheWindowsEndPoint) {
    // From 3 o'clock to 12 o'clock, counter-clockwise in Windows.
    auto arc = ShapeListBuilder().Arc({0, 0, 100, 100}, {100, 50}, {50, 0}).Build();
    const WrittenPict arcWritten = WritePlain(std::move(arc));
    const auto arcs = arcWritten.walk.All(OP_FRAME_ARC);
    ASSERT_EQ(arcs.size(), 1u);
    // The record starts with an 8-byte rectangle, then the start angle at 8 and the sweep at 10.
    // QuickDraw measures clockwise from 12 o'clock, so the quarter that Windows draws from 3 back
    // to 12 is written as start 0, sweep 90.
    EXPECT_EQ(arcs[0]->Signed(8), 0);
    EXPECT_EQ(arcs[0]->Signed(10), 90);

    auto clockwise = ShapeListBuilder().ClockwiseArc({0, 0, 100, 100}, {100, 50}, {50, 0}).Build();
    const WrittenPict cwWritten = WritePlain(std::move(clockwise));
    const auto cw = cwWritten.walk.All(OP_FRAME_ARC);
    ASSERT_EQ(cw.size(), 1u);
    // Drawn clockwise the arc starts at 3 o'clock, 90 degrees, and takes the other three quarters
    // round to 12.
    EXPECT_EQ(cw[0]->Signed(8), 90);
    EXPECT_EQ(cw[0]->Signed(10), 270);
}

TEST(PictArc, AngleOfPointsAroundTheEllipse) {
    // The centre itself has no direction and yields 0. In the calls below y grows downwards, so
    // (0, -10) is 12 o'clock.
    EXPECT_EQ(PictArcAngle(0, 0, 10, 10), 0);
    EXPECT_EQ(PictArcAngle(0, -10, 10, 10), 0);
    EXPECT_EQ(PictArcAngle(10, 0, 10, 10), 90);
    EXPECT_EQ(PictArcAngle(0, 10, 10, 10), 180);
    EXPECT_EQ(PictArcAngle(-10, 0, 10, 10), 270);
    EXPECT_EQ(PictArcAngle(10, -10, 10, 10), 45);
    // With radii 20 and 10 the height is stretched by 2 before the angle is taken: (20, -10)
    // becomes (20, -20), which is 45 degrees.
    EXPECT_EQ(PictArcAngle(20, -10, 20, 10), 45);  // onto the larger circle first
}

TEST(PictArc, SolidPieIsPaintedFramedAndGetsItsRadii) {
    auto pie =
        ShapeListBuilder().Pie({0, 0, 100, 100}, {100, 50}, {50, 0}).Fill(FILL_SOLID, 0xFF).Pen(0xFF0000, 1).Build();
    const WrittenPict written = WritePlain(std::move(pie));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    EXPECT_EQ(DrawingOpcodes(written.walk),
              (std::vector<uint16_t>{OP_RGB_FG_COLOR, OP_RGB_BK_COLOR, OP_PN_PAT, OP_PAINT_ARC, OP_PN_PAT,
                                     OP_FRAME_SAME_ARC, OP_LINE, OP_LINE, OP_END_OF_PICTURE}));
    const auto paint = written.walk.All(OP_PAINT_ARC)[0];
    const auto frame = written.walk.All(OP_FRAME_SAME_ARC)[0];
    // The "same arc" record reuses the painted rectangle and holds just the two angles, so its
    // offsets 0 and 2 match 8 and 10 of the full record.
    EXPECT_EQ(frame->Signed(0), paint->Signed(8));
    EXPECT_EQ(frame->Signed(2), paint->Signed(10));
    // Zero bits of a QuickDraw pattern take the background colour, so an all-zero pattern paints
    // the fill in it while the pen keeps the foreground.
    EXPECT_EQ(written.walk.All(OP_PN_PAT)[0]->data, std::vector<uint8_t>(8, 0));
    // End point to the centre, the centre to the start point (v, h).
    const auto lines = written.walk.All(OP_LINE);
    // Each end is a vertical word, then a horizontal one: the first line runs from (50, 0) to (50,
    // 50) in x, y terms.
    EXPECT_EQ(lines[0]->data, (std::vector<uint8_t>{0, 0, 0, 50, 0, 50, 0, 50}));
    EXPECT_EQ(lines[1]->data, (std::vector<uint8_t>{0, 50, 0, 50, 0, 50, 0, 100}));
}

TEST(PictArc, HollowPieKeepsItsPenAndDrawsNothingWithoutOne) {
    PictSource source;
    source.unitsPerInch = 40000;  // scale 2
    const WrittenPict outlined =
        WritePlain(ShapeListBuilder().Pie({0, 0, 100, 100}, {100, 50}, {50, 0}).Pen(0, 8).Build(), source);
    // Nothing was painted before, so the outline needs the full arc record with its rectangle.
    EXPECT_EQ(DrawingOpcodes(outlined.walk),
              (std::vector<uint16_t>{OP_PN_SIZE, OP_PN_PAT, OP_FRAME_ARC, OP_LINE, OP_LINE, OP_END_OF_PICTURE}));
    // The pen is scaled once: 8 / 2.
    EXPECT_EQ(outlined.walk.All(OP_PN_SIZE)[0]->Word(0), 4);

    // With neither fill nor pen the radii are left out too, not just the arc.
    const WrittenPict none = WritePlain(ShapeListBuilder().Pie({0, 0, 100, 100}, {100, 50}, {50, 0}).NoPen().Build());
    EXPECT_EQ(DrawingOpcodes(none.walk), std::vector<uint16_t>{OP_END_OF_PICTURE});
}

TEST(PictArc, ChordIsAlwaysAPolygon) {
    auto filled = ShapeListBuilder().Chord({0, 0, 100, 100}, {100, 50}, {0, 50}).Fill(FILL_SOLID, 0xFF).Build();
    const WrittenPict painted = WritePlain(std::move(filled));
    ASSERT_TRUE(painted.walk.ok) << painted.walk.error;
    // QuickDraw's arc painting fills a wedge to the centre, which is not the area a chord cuts
    // off, so the shape goes out as points.
    EXPECT_EQ(painted.walk.All(OP_PAINT_POLY).size(), 1u);
    EXPECT_EQ(painted.walk.All(OP_FRAME_POLY).size(), 1u);
    EXPECT_TRUE(painted.walk.All(OP_PAINT_ARC).empty());
    const WrittenPict outline = WritePlain(ShapeListBuilder().Chord({0, 0, 100, 100}, {100, 50}, {0, 50}).Build());
    EXPECT_EQ(outline.walk.All(OP_FRAME_POLY).size(), 1u);
    EXPECT_TRUE(outline.walk.All(OP_PAINT_POLY).empty());
}

TEST(PictArc, ArcsEndingAtTheCentreAreDrawn) {
    // The end is taken on the radial along the x axis: a whole turn.
    auto list = ShapeListBuilder()
                    .Chord({0, 0, 100, 100}, {100, 50}, {50, 50})
                    .Arc({0, 0, 100, 100}, {100, 50}, {50, 50})
                    .Rotation(450, 50, 50)
                    .Pie({0, 0, 100, 100}, {100, 50}, {50, 50})
                    .Rotation(450, 50, 50)
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    EXPECT_EQ(written.status, STATUS_OK);
    // One outline for each of the three objects. The arc and the pie are here as polygons because
    // they are rotated.
    EXPECT_EQ(written.walk.All(OP_FRAME_POLY).size(), 3u);
}

TEST(PictArc, DegenerateArcsDrawNothingAndEndTheirWalk) {
    auto list = ShapeListBuilder()
                    .Arc({10, 10, 10, 90}, {10, 10}, {10, 90})  // no width
                    .Pie({10, 10, 90, 11}, {10, 10}, {90, 10})
                    .Fill(FILL_SOLID, 0)
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // A box without width, or one unit high, is no error: the status stays OK and even the solid
    // fill of the pie leaves no opcode.
    EXPECT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(DrawingOpcodes(written.walk), std::vector<uint16_t>{OP_END_OF_PICTURE});
}

TEST(PictArc, RotatedPieAndArcBecomePoints) {
    auto list = ShapeListBuilder()
                    .Pie({0, 0, 100, 100}, {100, 50}, {50, 0})
                    .Fill(FILL_SOLID, 0xFF)
                    .Rotation(450, 50, 50)
                    .Arc({0, 0, 100, 100}, {100, 50}, {50, 0})
                    .Rotation(450, 50, 50)
                    .Build();
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // The filled pie gives one painted and one framed polygon, and the open arc adds a second
    // frame. Arc records hold an upright rectangle and cannot express the turn.
    EXPECT_EQ(written.walk.All(OP_PAINT_POLY).size(), 1u);
    EXPECT_EQ(written.walk.All(OP_FRAME_POLY).size(), 2u);
    EXPECT_TRUE(written.walk.All(OP_FRAME_ARC).empty());
}

}  // namespace
}  // namespace kvr::pict_export
