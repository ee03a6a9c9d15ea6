// Picture comments: text rotation and centre, the stretches that switch
// drawing off, and Comment objects for the host.
#include <gtest/gtest.h>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/pict_reader.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;

// Equal on both axes, so the rectangle reads the same in picture order and in box order.
constexpr PictRect kR{10, 10, 50, 50};

TEST(PictComments, TextAngleIsTurnedCounterClockwise) {
    // The angle is the second big-endian word, signed, and the result is its negative brought into
    // 0 to 359. 90 gives 270, -90 gives 90, and 450 is first reduced to 90. 0 must stay 0, not
    // become 360. The empty comment comes after a case of 270, so its 0 cannot be a leftover.
    const std::pair<std::vector<uint8_t>, int16_t> cases[] = {
        {{0, 0, 0x00, 0x5A}, 270}, {{0, 0, 0xFF, 0xA6}, 90}, {{0, 0, 0, 0}, 0}, {{0, 0, 0x01, 0xC2}, 270}, {{}, 0}};
    for (const auto& [data, angle] : cases) {
        ASSERT_EQ(ReadBytes(V2().LongComment(150, data).Finish()).status, STATUS_OK);
        EXPECT_EQ(gPict.textAngle, angle) << data.size();
    }
}

TEST(PictComments, TextCentreTakesItsRoundingBytes) {
    // Vertical comes first. The byte 0x80 leaves 10 as it is while 0x40 lifts 5 to 6, so this is
    // not rounding to the nearest.
    ASSERT_EQ(ReadBytes(V2().LongComment(154, {0x00, 0x0A, 0x80, 0x00, 0x00, 0x05, 0x40, 0x00}).Finish()).status,
              STATUS_OK);
    EXPECT_EQ(gPict.textCentreV, 10);
    EXPECT_EQ(gPict.textCentreH, 6);
    // While this flag is set, TextOpcode reads past a string whose angle is not 0, draws nothing
    // and sets the angle back to 0.
    EXPECT_TRUE(gPict.skipRotatedText);
    // Bytes beyond a short comment count as 0.
    ASSERT_EQ(ReadBytes(V2().LongComment(154, {0x00, 0x03}).Finish()).status, STATUS_OK);
    EXPECT_EQ(gPict.textCentreV, 3);
    // The read before left 6 here, so the 0 comes from the missing bytes.
    EXPECT_EQ(gPict.textCentreH, 0);
}

TEST(PictComments, RotatedStretchesDrawNothingButKeepTheirShapes) {
    // Comment 200 switches drawing off and 201 switches it on again. The rectangle between them
    // gives no object but is still remembered, and the same-rectangle opcode after 201 draws it.
    // The oval after the long comment 217 must not appear either.
    const Read read = ReadBytes(V2().LongComment(200, {})
                                    .RectOp(OP_PAINT_RECT, kR)
                                    .Line(0, 0, 10, 10)
                                    .ShortComment(201)
                                    .Op(OP_PAINT_SAME_RECT)
                                    .LongComment(217, {1, 2})
                                    .RectOp(OP_FRAME_OVAL, kR)
                                    .ShortComment(217)
                                    .Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].kind, KIND_RECTANGLE);
    // The same-rectangle opcode carries no coordinates, so this box can only come from the
    // rectangle that was not drawn.
    EXPECT_EQ(read[0].box, (Box16{10, 10, 50, 50}));
}

TEST(PictComments, CommentObjectsOnlyWhenTheHostAsks) {
    FilterOptions keep = ZeroOptions();
    keep.flags = OPT_KEEP_COMMENTS;
    const Read kept = ReadBytes(V2().ShortComment(160).LongComment(100, {1, 2, 3}).Finish(), &keep);
    ASSERT_EQ(kept.status, STATUS_OK);
    ASSERT_EQ(kept.objects.size(), 2u);
    EXPECT_EQ(kept[0].kind, KIND_COMMENT);
    // A short comment has no data, so its object holds the comment's number, 160, as a
    // little-endian word.
    EXPECT_EQ(kept[0].comment, (std::vector<uint8_t>{0xA0, 0x00}));
    // Version 2 rounds the size up: four bytes.
    EXPECT_EQ(kept[1].comment, (std::vector<uint8_t>{1, 2, 3, 0}));

    FilterOptions callback = ZeroOptions();
    // A callback is enough to ask for the objects, even with the keep flag clear. The lambda
    // captures nothing, which lets it convert to a plain function pointer.
    callback.commentProc = [](uint8_t**, uint16_t*, uint16_t*) -> int16_t { return 0; };
    EXPECT_EQ(ReadBytes(V2().ShortComment(160).Finish(), &callback).objects.size(), 1u);

    FilterOptions plain = ZeroOptions();
    EXPECT_TRUE(ReadBytes(V2().ShortComment(160).Finish(), &plain).objects.empty());
    // Null options must behave like zeroed ones.
    EXPECT_TRUE(ReadBytes(V2().ShortComment(160).Finish(), nullptr).objects.empty());
}

TEST(PictComments, KeptCommentsReachTheMetafile) {
    FilterOptions keep = ZeroOptions();
    keep.flags = OPT_KEEP_COMMENTS;
    const Converted converted =
        Convert(V2().LongComment(100, {'a', 'b', 'c', 'd'}).RectOp(OP_PAINT_RECT, kR).Finish(), &keep);
    ASSERT_EQ(converted.status, STATUS_OK);
    const auto escapes = converted.wmf.listing.RecordsWith("Escape");
    // The painted rectangle adds no Escape record, so the single one belongs to the comment.
    ASSERT_EQ(escapes.size(), 1u) << converted.wmf.listing.Dump();
}

TEST(PictComments, ShortCommentDataIsAnError) {
    EXPECT_EQ(ReadBytes(EndsInsideData(OP_SHORT_COMMENT)).status, STATUS_READ);
    // The comment announces 40 bytes and 4 follow.
    EXPECT_EQ(ReadBytes(V2().Op(OP_LONG_COMMENT).U16(100).U16(40).Zeros(4).Unfinished()).status, STATUS_READ);
}

}  // namespace
}  // namespace kvr::pict_import::testing
