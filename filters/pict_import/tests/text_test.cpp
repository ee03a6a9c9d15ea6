// Text: labels at the top of QuickDraw's baseline, fonts by number and by
// name, styles, text modes and Macintosh characters.
#include <gtest/gtest.h>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/pict_reader.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;

// Builds pictures with text opcodes and checks the labels that come out: place, face, style,
// characters, colour and rotation. Font, size, face, mode and the rotation comments are state that
// acts on later text, so chains set them before the text they are meant for. QuickDraw gives a
// point on the baseline while a label stands at its top, so the expected y is the baseline less a
// height taken from the text size.
PictBuilder& FontName(PictBuilder& pict, uint16_t number, const std::string& name) {
    // The data length counts 2 bytes of font number, 1 of name length and the name: 10 for
    // "Chicago". The name length is one byte, so names must stay within 255 characters. The
    // builder is changed in place and returned for chaining.
    pict.Op(OP_FONT_NAME).U16(static_cast<uint16_t>(3 + name.size())).U16(number).U8(uint8_t(name.size()));
    return pict.Bytes({name.begin(), name.end()});
}

TEST(PictText, LabelsStandAtTheTopOfTheirText) {
    // The offset 200 would be negative as a signed byte; the label at x 220 shows that it is read
    // unsigned.
    const Read read = ReadBytes(
        V2().Op(OP_TX_SIZE).U16(12).LongText(100, 20, "abcd").Op(OP_DH_TEXT).U8(200).U8(2).Bytes({'e', 'f'}).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    const auto labels = read.OfKind(KIND_LABEL);
    ASSERT_EQ(labels.size(), 2u);
    // 100 - 0.9 * 12 = 89.2, truncated.
    EXPECT_EQ(labels[0]->originX, 20);
    EXPECT_EQ(labels[0]->originY, 89);
    EXPECT_EQ(labels[0]->box, (Box16{20, 89, 20, 101}));
    EXPECT_EQ(labels[0]->text, "abcd");
    EXPECT_EQ(labels[0]->charHeight, 12);
    EXPECT_EQ(labels[0]->charWidth, 0);
    // DHText moves along the baseline: 20 + 200, 100 - 12.
    EXPECT_EQ(labels[1]->originX, 220);
    // Moved text loses the whole size, 100 - 12, not nine tenths of it, so it lands at 88 beside
    // the 89 of the first label.
    EXPECT_EQ(labels[1]->originY, 88);
    EXPECT_EQ(labels[1]->text, "ef");

    const Read moved = ReadBytes(V1().Op(OP_TX_SIZE)
                                     .U16(10)
                                     .Origin(5, 5)
                                     .LongText(50, 10, "x")
                                     .Op(OP_DHDV_TEXT)
                                     .U8(4)
                                     .U8(6)
                                     .U8(1)
                                     .Bytes({'y'})
                                     .Op(OP_DV_TEXT)
                                     .U8(10)
                                     .U8(1)
                                     .Bytes({'z'})
                                     .Finish());
    const auto more = moved.OfKind(KIND_LABEL);
    ASSERT_EQ(more.size(), 3u);
    EXPECT_EQ(more[0]->originX, 5);
    EXPECT_EQ(more[0]->originY, 36);  // trunc(50 - 9) - 5
    // 10 + 4 - 5: the running position stays in picture coordinates and the origin is taken off
    // once for each label.
    EXPECT_EQ(more[1]->originX, 9);
    EXPECT_EQ(more[1]->originY, 41);  // 56 - 10 - 5
    // The baseline has reached 50 + 6 + 10 = 66, and 66 - 10 - 5 = 51.
    EXPECT_EQ(more[2]->originY, 51);
}

TEST(PictText, FontsByNumberAndByName) {
    PictBuilder pict = V2();
    pict.Op(OP_TX_FONT).U16(3).LongText(50, 10, "a");      // geneva
    pict.Op(OP_TX_FONT).U16(10).LongText(50, 10, "b");     // no font 10: geneva stays
    FontName(pict, 300, "Chicago").LongText(50, 10, "c");  // named and current
    pict.Op(OP_TX_FONT).U16(21).Op(OP_TX_FONT).U16(300).LongText(50, 10, "d");
    FontName(pict, 300, "Other").LongText(50, 10, "e");  // current, the table keeps Chicago
    // The current face was Other, so Chicago here must come from the table entry made by the first
    // FontName call.
    pict.Op(OP_TX_FONT).U16(22).Op(OP_TX_FONT).U16(300).LongText(50, 10, "f");
    const Read read = ReadBytes(pict.Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    const auto labels = read.OfKind(KIND_LABEL);
    ASSERT_EQ(labels.size(), 6u);
    const char* faces[] = {"geneva", "geneva", "Chicago", "Chicago", "Other", "Chicago"};
    for (size_t i = 0; i < labels.size(); ++i) {
        ASSERT_TRUE(labels[i]->faceName) << i;
        EXPECT_EQ(*labels[i]->faceName, faces[i]) << i;
    }
    // Before any font there is no face.
    const Read plain = ReadBytes(V2().LongText(50, 10, "a").Finish());
    EXPECT_FALSE(plain[0].faceName);
}

TEST(PictText, StylesCharactersAndPads) {
    const Read read = ReadBytes(V2().Op(OP_TX_FACE)
                                    .U8(0x07)
                                    .LongText(50, 10, "\x8E\xA5\xD2")
                                    .Op(OP_TX_FACE)
                                    .U8(0x08)
                                    .LongText(60, 10, "ab")
                                    .Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.objects.size(), 2u);
    // Bold 1 and italic 2 keep their bits while underline moves from 4 to 8, giving 0x0B from
    // 0x07.
    EXPECT_EQ(read[0].penStyle, 0x0B);  // bold, italic, underline
    // Macintosh 0x8E and Windows 0xE9 are the same letter, e with an acute accent; each character
    // stays one byte.
    EXPECT_EQ(read[0].text, "\xE9\x04\x0A");
    EXPECT_EQ(read[1].penStyle, 0);  // outline has no Windows style
    EXPECT_EQ(read[1].text, "ab");
    // Version 2: the TxFace pad byte joins the face.
    const Read padded = ReadBytes(V2().Op(OP_TX_FACE).U8(0x01).U8(0x02).LongText(50, 10, "a").Finish());
    EXPECT_EQ(padded[0].penStyle, LABEL_BOLD | LABEL_ITALIC);
}

TEST(PictText, InvertingTextModePaintsItsRectangleFirst) {
    const Read read = ReadBytes(V2().FgColor(205)
                                    .BkColor(409)
                                    .RectOp(OP_ERASE_RECT, {10, 10, 40, 90})
                                    .Op(OP_TX_MODE)
                                    .U16(4)
                                    .LongText(30, 20, "hi")
                                    .Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    // The erased rectangle makes no object of its own, but the inverting mode 4 paints it before
    // the label, so its fill lies under the text.
    ASSERT_EQ(read.objects.size(), 2u);
    EXPECT_EQ(read[0].kind, KIND_RECTANGLE);
    EXPECT_EQ(read[0].box, (Box16{10, 10, 90, 40}));
    EXPECT_EQ(read[0].fillColor, 0x000000FFu);  // the foreground
    EXPECT_EQ(read[1].kind, KIND_LABEL);
    EXPECT_EQ(read[1].penColor, 0x00FF0000u);  // the background

    const Read srcOr = ReadBytes(V2().FgColor(205).Op(OP_TX_MODE).U16(1).LongText(30, 20, "hi").Finish());
    ASSERT_EQ(srcOr.objects.size(), 1u);
    EXPECT_EQ(srcOr[0].penColor, 0x000000FFu);
}

TEST(PictText, RotatedTextTurnsAboutItsCentre) {
    const Read read = ReadBytes(V2().Op(OP_TX_SIZE)
                                    .U16(10)
                                    .LongComment(150, {0, 0, 0, 90})
                                    .LongText(100, 50, "up")
                                    .ShortComment(151)
                                    .LongText(100, 50, "flat")
                                    .Finish());
    const auto labels = read.OfKind(KIND_LABEL);
    ASSERT_EQ(labels.size(), 2u);
    // The comment turns the text 90 degrees clockwise; a label counts tenths of a degree
    // counterclockwise, so (360 - 90) * 10 = 2700.
    EXPECT_EQ(labels[0]->rotation, 2700);
    EXPECT_EQ(labels[1]->rotation, 0);

    // The centre 154 gives (v 10, h 6): the point (50, 91) turns by 270
    // degrees about (56, 101): x = 56 - trunc(cos 270 * 6) - trunc(sin 270 * 10).
    PictBuilder centred = V2();
    centred.Op(OP_TX_SIZE).U16(10).LongComment(150, {0, 0, 0, 90});
    centred.LongComment(154, {0x00, 0x0A, 0x80, 0x00, 0x00, 0x05, 0x40, 0x00}).ShortComment(153);
    const Read turned = ReadBytes(centred.LongText(100, 50, "up").Finish());
    ASSERT_EQ(turned.OfKind(KIND_LABEL).size(), 1u);
    const shapes2::ShapeObject& label = *turned.OfKind(KIND_LABEL)[0];
    // cos 270 is 0 and sin 270 is -1, so x becomes 56 + 10 = 66; the horizontal offset of 6 turns
    // into height, 101 - 6 = 95.
    EXPECT_EQ(label.originX, 66);
    EXPECT_EQ(label.originY, 95);

    // Between a string-begin comment and its end, rotated text comes again
    // unrotated for readers that cannot turn it: the rotated one is dropped.
    const Read dropped = ReadBytes(V2().LongComment(150, {0, 0, 0, 90})
                                       .ShortComment(152)
                                       .LongText(100, 50, "r")
                                       .LongText(100, 50, "plain")
                                       .Finish());
    const auto kept = dropped.OfKind(KIND_LABEL);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->text, "plain");
    // No comment 151 was sent, yet the second string is unrotated: the plain copy ignores the
    // angle still in force.
    EXPECT_EQ(kept[0]->rotation, 0);
}

TEST(PictText, ShortTextStateIsAnError) {
    EXPECT_EQ(ReadBytes(EndsInsideData(OP_TX_FONT)).status, STATUS_READ);
    EXPECT_EQ(ReadBytes(EndsInsideData(OP_TX_SIZE)).status, STATUS_READ);
    EXPECT_EQ(ReadBytes(EndsInsideData(OP_TX_MODE)).status, STATUS_TRUNCATED);
    // The count promises 9 characters and 1 follows, which is reported as a failed read rather
    // than as a shorter label.
    EXPECT_EQ(ReadBytes(V2().Op(OP_LONG_TEXT).Point(1, 1).U8(9).Bytes({'a'}).Unfinished()).status, STATUS_READ);
}

}  // namespace
}  // namespace kvr::pict_import::testing
