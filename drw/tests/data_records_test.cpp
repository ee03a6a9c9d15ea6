// The fixed layouts: the Symbol block's fields at their offsets, the Font
// record, the text header and the band header, both ways.
#include <gtest/gtest.h>

#include "kvr/drw/data_records.h"
#include "kvr/drw/symbol_block.h"

namespace kvr::drw {
namespace {

using Bytes = std::vector<uint8_t>;

// Values go in through the setters and are checked as raw bytes, so a setter and getter that
// shared a wrong offset would still fail here.
TEST(DrwSymbolBlock, FieldsSitAtTheirOffsetsLowByteFirst) {
    SymbolBlock block;
    block.SetU8(symbol::kKind, 10);
    block.SetPoint(symbol::kPos, {-2, 3});
    block.SetBox(symbol::kBox, {1, 2, 300, -4});
    block.SetU32(symbol::kColor, 0x00112233);
    block.SetU8(symbol::kFillStyle, kSolid);
    block.SetU32(symbol::kFcolor, 0x00445566);
    block.SetU16(symbol::kPenWidth, 0x0102);
    const auto b = block.bytes();
    // The asserted size also guards the indexing below, which goes up to byte 61.
    ASSERT_EQ(b.size(), 83u);
    EXPECT_EQ(b[0], 10);
    // -2 is 0xFFFE as a signed word, stored as FE FF from offset 2.
    EXPECT_EQ((Bytes{b[2], b[3], b[4], b[5]}), (Bytes{0xFE, 0xFF, 0x03, 0x00}));
    // These are the third and fourth words of a box that starts at offset 6: 300 is 0x012C, stored
    // 2C 01, and -4 is 0xFFFC, stored FC FF.
    EXPECT_EQ((Bytes{b[10], b[11], b[12], b[13]}), (Bytes{0x2C, 0x01, 0xFC, 0xFF}));
    EXPECT_EQ((Bytes{b[20], b[21], b[22], b[23]}), (Bytes{0x33, 0x22, 0x11, 0x00}));
    EXPECT_EQ(b[34], 0x40);
    EXPECT_EQ((Bytes{b[35], b[36], b[37], b[38]}), (Bytes{0x66, 0x55, 0x44, 0x00}));
    EXPECT_EQ((Bytes{b[60], b[61]}), (Bytes{0x02, 0x01}));
    EXPECT_EQ(block.box(), (DrwBox{1, 2, 300, -4}));
    EXPECT_EQ(block.pos(), (DrwPoint{-2, 3}));
}

TEST(DrwSymbolBlock, ABodyGivesItsFirst73BytesAndZeroWhereItIsShorter) {
    // Filled with a non-zero byte, so a zero read back can only mean that the byte was not taken
    // from the body.
    Bytes body(83, 0xAB);
    const SymbolBlock full = SymbolBlock::FromBody(body);
    EXPECT_EQ(full.U8(72), 0xAB);
    EXPECT_EQ(full.U8(73), 0);  // the writer's last ten bytes are not read
    EXPECT_EQ(full.U8(82), 0);
    const SymbolBlock shorter = SymbolBlock::FromBody(Bytes{10, 5, 0x20});
    EXPECT_EQ(shorter.kind(), 10);
    // Bytes 1 and 2 are 05 and 20, so the low-first word is 0x2005. The offset is odd: fields need
    // no alignment.
    EXPECT_EQ(shorter.U16(1), 0x2005);
    EXPECT_EQ(shorter.U32(35), 0u);
}

TEST(DrwSymbolBlock, GroupsStateTheirMembersWhereTheirKindKeepsThem) {
    SymbolBlock composite;
    composite.SetU8(symbol::kKind, 2);
    composite.SetU16(symbol::kCompositeCount, 3);
    // The two counts differ on purpose: had memberCount() read the wrong field for a kind, it
    // would give 9 for 3 or the reverse.
    composite.SetU16(symbol::kPathCount, 9);
    EXPECT_EQ(composite.memberCount(), 3);
    SymbolBlock path = composite;
    path.SetU8(symbol::kKind, 17);
    EXPECT_EQ(path.memberCount(), 9);
    // Kind 10 is no group, so both counts are ignored although they are still in the block.
    path.SetU8(symbol::kKind, 10);
    EXPECT_EQ(path.memberCount(), 0);
}

TEST(DrwFontRecord, AnIdThenTheFontAsALogfont) {
    FontRecord record;
    record.id = 3;
    record.font.height = -16;
    record.font.width = 8;
    record.font.escapement = 900;
    record.font.weight = 700;
    record.font.italic = 1;
    record.font.charSet = 2;
    record.font.pitchAndFamily = 0x22;
    record.font.SetFaceName("Times New Roman");
    const auto bytes = EncodeFontRecord(record);
    EXPECT_EQ(bytes[0], 3);
    // -16 is 0xFFF0 and 900 is 0x0384, each low byte first. The id takes one byte, so the words of
    // the font start at odd offsets.
    EXPECT_EQ((Bytes{bytes[1], bytes[2], bytes[5], bytes[6]}), (Bytes{0xF0, 0xFF, 0x84, 0x03}));
    EXPECT_EQ((Bytes{bytes[9], bytes[10], bytes[11], bytes[14], bytes[18]}), (Bytes{0xBC, 0x02, 1, 2, 0x22}));
    EXPECT_EQ(bytes[19], 'T');
    // The face name field runs from byte 19 to byte 50, the last of the record, and is zero after
    // the name.
    EXPECT_EQ(bytes[50], 0);
    const FontRecord back = DecodeFontRecord(bytes);
    EXPECT_EQ(back.id, 3);
    EXPECT_EQ(back.font.height, -16);
    EXPECT_EQ(back.font.escapement, 900);
    EXPECT_EQ(back.font.pitchAndFamily, 0x22);
    EXPECT_STREQ(back.font.faceName, "Times New Roman");
}

TEST(DrwFontRecord, ShortBodiesReadZeroAndNamesStopWithinTheirField) {
    EXPECT_EQ(DecodeFontRecord(Bytes{7}).id, 7);
    EXPECT_STREQ(DecodeFontRecord(Bytes{7}).font.faceName, "");
    // The body has more letters than the 32-byte name field. One byte is kept for the terminator,
    // which leaves 31 letters.
    EXPECT_EQ(DecodeFontRecord(Bytes(60, 'A')).font.faceName, std::string(31, 'A'));
}

TEST(DrwTextHeader, EntriesFollowThe14ByteHeader) {
    Bytes body(14 + 2 * 31, 0);
    body[1] = 2;    // alignment
    body[6] = 4;    // font id
    body[7] = 1;    // bold
    body[8] = 100;  // width
    body[10] = 50;  // height
    body[12] = 2;   // paragraphs
    // Offsets from here on are in the second 31-byte entry, so a wrong entry size would move them.
    body[14 + 31 + 6] = 8;
    // F6 FF is 0xFFF6, which is -10 as a signed word.
    body[14 + 31 + 15] = 0xF6;
    body[14 + 31 + 16] = 0xFF;
    body[14 + 31 + 17] = 20;
    const TextHeader header = DecodeTextHeader(body);
    EXPECT_EQ(header.alignment(), 2);
    EXPECT_EQ(header.fontId(), 4);
    EXPECT_EQ(header.style(), 1);
    EXPECT_EQ(header.width(), 100);
    EXPECT_EQ(header.height(), 50);
    ASSERT_EQ(header.paragraphs.size(), 2u);
    EXPECT_EQ(header.paragraphs[1].alignment(), 8);
    EXPECT_EQ(header.paragraphs[1].xOffset(), -10);
    EXPECT_EQ(header.paragraphs[1].yOffset(), 20);
    // The whole body must come back, so bytes without a getter have to survive the round trip too.
    EXPECT_EQ(EncodeTextHeader(header), body);
}

TEST(DrwTextHeader, ACountTheBodyDoesNotHoldCostsNoEntries) {
    // Room for one whole entry and five bytes of a second, under a count of 65535.
    Bytes body(14 + 31 + 5, 0);
    body[12] = 0xFF;
    body[13] = 0xFF;
    body[14 + 31 + 1] = 9;
    const TextHeader header = DecodeTextHeader(body);
    EXPECT_EQ(header.paragraphCount(), 65535);
    // The number of entries follows the bytes at hand, while paragraphCount() keeps the count as
    // stated.
    ASSERT_EQ(header.paragraphs.size(), 2u);  // the second one cut short, zero-filled
    EXPECT_EQ(header.paragraphs[1].bytes[1], 9);
    EXPECT_EQ(header.paragraphs[1].bytes[30], 0);
}

TEST(DrwBandHeader, FourWords) {
    const BandHeader band{0, 99, 12, 85};
    const auto bytes = EncodeBandHeader(band);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), (Bytes{0, 0, 99, 0, 12, 0, 85, 0}));
    EXPECT_EQ(DecodeBandHeader(bytes), band);
    // Three bytes hold the first word and the low byte of the second: the missing high byte counts
    // as zero, giving 5, and so do the last two words.
    EXPECT_EQ(DecodeBandHeader(Bytes{0, 0, 5}), (BandHeader{0, 5, 0, 0}));
}

}  // namespace
}  // namespace kvr::drw
