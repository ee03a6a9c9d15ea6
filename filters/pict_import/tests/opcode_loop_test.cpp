// The opcode loop: versions, opcode widths, the reserved opcodes' data
// lengths, pads, the line chain and the end of the picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/opcode_table.h"
#include "kvr/testing/case_names.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;

// Square and on the diagonal, so the four numbers are the same whether a rectangle is stored rows
// first or columns first. Comparisons with Box16 {10, 10, 50, 50} therefore say nothing about a
// swap of the axes.
constexpr PictRect kR{10, 10, 50, 50};

TEST(PictOpcodeLoop, MinimalVersion1PictureIsOneSolidBlackRectangle) {
    const std::vector<uint8_t> file = V1().RectOp(OP_PAINT_RECT, kR).Finish();
    // The worked example, byte for byte.
    const std::vector<uint8_t> expected = {0x00, 0x16, 0, 0,    0, 0,    0, 0x64, 0, 0x64, 0x11,
                                           0x01, 0x31, 0, 0x0A, 0, 0x0A, 0, 0x32, 0, 0x32, 0xFF};
    // The file header is left out of the comparison. The picture's first word, 0x16, is its own
    // size: 2 bytes of size, 8 of frame, 2 of version, 9 for PaintRect with its rectangle and 1
    // end opcode make 22.
    ASSERT_EQ(std::vector<uint8_t>(file.begin() + kMacHeaderSize, file.end()), expected);
    const Read read = ReadBytes(file);
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.objects.size(), 1u);
    const shapes2::ShapeObject& rect = read[0];
    EXPECT_EQ(rect.kind, KIND_RECTANGLE);
    EXPECT_EQ(rect.box, (Box16{10, 10, 50, 50}));
    EXPECT_EQ(rect.corners, rect.box);
    EXPECT_EQ(rect.fillStyle, FILL_SOLID);
    EXPECT_EQ(rect.fillColor, 0u);
    EXPECT_EQ(rect.penStyle, PEN_NONE);
}

TEST(PictOpcodeLoop, Version2SwitchesToWordOpcodesAfterTheVersionBytes) {
    // 00 is a one-byte NOP, 11 02 FF the Version opcode; HeaderOp follows
    // as the word at offset 14 of the picture.
    PictBuilder pict = V2();
    const std::vector<uint8_t> file = pict.RectOp(OP_PAINT_RECT, kR).Finish();
    // Offset 14 is the 2-byte size, the 8-byte frame and the four bytes 00 11 02 FF. From there on
    // each opcode takes two bytes.
    EXPECT_EQ(kvr::testing::ReadBE16(file, pict.pictureStart() + 14), OP_HEADER_OP);
    const Read read = ReadBytes(file);
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].box, (Box16{10, 10, 50, 50}));
}

// A reserved opcode and its data, then a PaintRect: data passed over by a
// wrong length is read as opcodes (0xFF bytes end the picture or ask for
// more than the file holds), and the rectangle is lost.
struct ReservedCase {
    const char* what;
    int version;
    uint16_t opcode;
    // Everything after the opcode, including a length field where the opcode has one.
    std::vector<uint8_t> data;
};

std::vector<uint8_t> Junk(size_t n) { return std::vector<uint8_t>(n, 0xFF); }
// The big-endian length counts the junk alone, not its own two bytes: WordLength(3) gives 00 03 FF
// FF FF. No pad is added here, even for an odd n.
std::vector<uint8_t> WordLength(uint16_t n) {
    std::vector<uint8_t> data{static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    const std::vector<uint8_t> junk = Junk(n);
    data.insert(data.end(), junk.begin(), junk.end());
    return data;
}
std::vector<uint8_t> LongLength(uint32_t n) {
    std::vector<uint8_t> data{static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                              static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
    const std::vector<uint8_t> junk = Junk(n);
    data.insert(data.end(), junk.begin(), junk.end());
    return data;
}

// Three ways to find the length meet here: fixed by the opcode, stored in front of the data, or
// implied by a layout. In version 2 an odd stored length costs one pad byte, so length 3 skips 4
// and length 5 skips 6; version 1 has no pads. The region's 14 counts itself: 2 bytes of size, 8
// of box, 4 of data. The type 2 pattern is 2 bytes of type, 8 of pattern and 6 of colour.
const ReservedCase kReservedCases[] = {
    {"v2 0x0123 carries 2 bytes", 2, 0x0123, Junk(2)},
    {"v2 0x0A00 carries 20 bytes", 2, 0x0A00, Junk(20)},
    {"v2 0x0BFF carries 22 bytes", 2, 0x0BFF, Junk(22)},
    {"v2 0x0C01 carries 24 bytes", 2, 0x0C01, Junk(24)},
    {"v2 0x2000 carries 32 bytes", 2, 0x2000, Junk(32)},
    {"v2 0x7F00 carries 254 bytes", 2, 0x7F00, Junk(254)},
    {"v2 0x8000 carries nothing", 2, 0x8000, {}},
    {"v2 0x00B0 carries nothing", 2, 0x00B0, {}},
    {"v2 0x00A5 has a word length", 2, 0x00A5, WordLength(6)},
    {"v2 0x00D3 has a long length", 2, 0x00D3, LongLength(6)},
    {"v2 0x8100 has a long length", 2, 0x8100, LongLength(8)},
    {"v2 0xFFFF has a long length", 2, 0xFFFF, LongLength(2)},
    {"v2 0x0024 has a word length", 2, 0x0024, WordLength(4)},
    {"v2 word length 3 skips 4", 2, 0x009C, WordLength(3)},
    {"v2 odd long length skips one more", 2, 0x00D0, LongLength(5)},
    {"v1 0xA5 has a word length", 1, 0x00A5, WordLength(6)},
    {"v1 0xD3 has a long length", 1, 0x00D3, LongLength(7)},
    {"v1 odd word length is not padded", 1, 0x00A2, WordLength(3)},
    {"v1 0x02 carries 8 bytes", 1, 0x0002, Junk(8)},
    {"v1 0x65 carries 12 bytes", 1, 0x0065, Junk(12)},
    {"v2 HeaderOp carries 24 bytes", 2, OP_HEADER_OP, Junk(24)},
    {"v2 eraseRgn passes its region over", 2, 0x0082, {0, 14, 0, 0, 0, 0, 0, 5, 0, 5, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"v2 pixel pattern of type 2", 2, 0x0012, {0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 5, 6}},
};

class ReservedOpcodes : public ::testing::TestWithParam<ReservedCase> {};

TEST_P(ReservedOpcodes, DataIsPassedOverByItsLength) {
    const ReservedCase& c = GetParam();
    PictBuilder pict(c.version, {0, 0, 100, 100});
    // The rectangle comes directly after the tested data, so it is found only if the skip ends
    // exactly on its opcode.
    const Read read = ReadBytes(pict.Op(c.opcode).Bytes(c.data).RectOp(OP_PAINT_RECT, kR).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.objects.size(), 1u);
    EXPECT_EQ(read[0].box, (Box16{10, 10, 50, 50}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReservedOpcodes, ::testing::ValuesIn(kReservedCases),
                         kvr::testing::NamedCases(&ReservedCase::what));

TEST(PictOpcodeLoop, RangesMapToTheirRows) {
    // Pairs of an opcode and the opcode stored in the row that must serve it. Several sit at the
    // edge of a range: 0x80FF still belongs to 0x8000, while 0x8100 starts the next row, which
    // also takes 0xFFFF.
    const std::pair<uint16_t, uint16_t> cases[] = {
        {0x00A5, 0x00A2}, {0x00D3, 0x00D0}, {0x00B7, 0x00B0}, {0x0100, 0x0100}, {0x0A00, 0x0200},
        {0x0BFF, 0x0BFF}, {0x0C00, 0x0C00}, {0x0C01, 0x0C01}, {0x2000, 0x1000}, {0x7FFF, 0x7F00},
        {0x80FF, 0x8000}, {0x8100, 0x8100}, {0xFFFF, 0x8100}, {0x00FF, 0x00FF},
    };
    for (auto [opcode, range] : cases) {
        const int row = MapPictOpcodeRange(opcode);
        // 162 is 0xA2, the first opcode that no longer has a row at its own index. The assertion
        // also stops a negative row before the cast to size_t turns it into a huge index.
        ASSERT_GE(row, 162) << std::hex << opcode;
        EXPECT_EQ(PictOpcodeTable[size_t(row)].opcode, range) << std::hex << opcode;
    }
    // Below 0xA2 the table is indexed by the opcode itself, so inserting or removing a row there
    // would shift the ones after it.
    for (uint16_t opcode = 0; opcode < 0xA2; ++opcode) {
        ASSERT_EQ(MapPictOpcodeRange(opcode), opcode);
        EXPECT_EQ(PictOpcodeTable[opcode].opcode, opcode);
    }
    EXPECT_EQ(PictOpcodeTable.back().handler, nullptr);
}

TEST(PictOpcodeLoop, LineChainSurvivesReservedOpcodesOnly) {
    // HeaderOp with its 24 bytes draws nothing and changes no pen, so the second line joins the
    // first: (10, 10), (10, 20) and (20, 20) become one object of three points.
    const Read across = ReadBytes(V2().Line(10, 10, 10, 20).Op(OP_HEADER_OP).Zeros(24).LineFrom(20, 20).Finish());
    ASSERT_EQ(across.status, STATUS_OK);
    ASSERT_EQ(across.objects.size(), 1u);
    EXPECT_EQ(across[0].points.size(), 3u);

    // A pen size opcode closes the chain, and the second line starts a new object that repeats the
    // shared point: two objects of two points each.
    const Read broken = ReadBytes(V2().Line(10, 10, 10, 20).PnSize(1, 1).LineFrom(20, 20).Finish());
    ASSERT_EQ(broken.status, STATUS_OK);
    ASSERT_EQ(broken.objects.size(), 2u);
    EXPECT_EQ(broken[0].points.size(), 2u);
    EXPECT_EQ(broken[1].points.size(), 2u);
}

TEST(PictOpcodeLoop, PictureEndsWithItsFile) {
    // No end opcode: what was read stands.
    const Read noEnd = ReadBytes(V2().RectOp(OP_PAINT_RECT, kR).Unfinished());
    EXPECT_EQ(noEnd.status, STATUS_OK);
    EXPECT_EQ(noEnd.objects.size(), 1u);

    // A single byte of a two-byte opcode is an opcode by itself (0x00, NOP).
    std::vector<uint8_t> fragment = V2().RectOp(OP_PAINT_RECT, kR).Unfinished();
    fragment.push_back(0x00);
    const Read read = ReadBytes(fragment);
    EXPECT_EQ(read.status, STATUS_OK);
    EXPECT_EQ(read.objects.size(), 1u);

    // A skip past the end of the file ends the picture there.
    const Read longSkip = ReadBytes(V2().RectOp(OP_PAINT_RECT, kR).Op(0x8100).U32(1000000).Zeros(8).Unfinished());
    EXPECT_EQ(longSkip.status, STATUS_OK);
    EXPECT_EQ(longSkip.objects.size(), 1u);

    // Nothing after the end opcode is read.
    std::vector<uint8_t> trailing = V2().RectOp(OP_PAINT_RECT, kR).Finish();
    const std::vector<uint8_t> more = V2().RectOp(OP_PAINT_RECT, kR).Finish();
    // The second picture is added without its file header, so its bytes follow the first one's end
    // opcode directly. Reading on would give a second rectangle.
    trailing.insert(trailing.end(), more.begin() + kMacHeaderSize, more.end());
    EXPECT_EQ(ReadBytes(trailing).objects.size(), 1u);
}

TEST(PictOpcodeLoop, BitMapRowsArePassedOverByTheirCounts) {
    // rowBytes 7: unpacked rows; 8: a byte count before each; 251: a word count.
    for (uint16_t rowBytes : {7, 8, 251}) {
        for (int version : {1, 2}) {
            // Rows of 0xFF again, so a row passed over by a wrong count leaves bytes that read as
            // opcodes.
            const std::vector<std::vector<uint8_t>> rows(3, std::vector<uint8_t>(rowBytes, 0xFF));
            PictBuilder pict(version, {0, 0, 100, 100});
            pict.BitMap(OP_PACK_BITS_RECT, rowBytes, {0, 0, 3, int16_t(rowBytes * 8)}, rows);
            const Read read = ReadBytes(pict.RectOp(OP_PAINT_RECT, kR).Finish());
            ASSERT_EQ(read.status, STATUS_OK) << rowBytes;
            // Counts rectangles alone, because the bitmap may become an object of its own.
            ASSERT_EQ(read.OfKind(KIND_RECTANGLE).size(), 1u) << rowBytes << " in version " << version;
        }
    }
}

TEST(PictOpcodeLoop, ProgressRisesThroughTheFirstHalf) {
    // Static, so that the lambda below can reach it without a capture. It outlives the test, hence
    // the clear before use when tests are repeated in one process.
    static std::vector<uint16_t> values;
    values.clear();
    FilterOptions options = ZeroOptions();
    options.progressProc = [](uint16_t value) -> int16_t {
        values.push_back(value);
        return 0;
    };
    options.progressEnd = 100;
    PictBuilder pict = V2();
    for (int i = 0; i < 50; ++i) pict.RectOp(OP_PAINT_RECT, kR);
    ASSERT_EQ(Convert(pict.Finish(), &options).status, STATUS_OK);
    ASSERT_GE(values.size(), 3u);
    EXPECT_EQ(values.back(), 100);
    // Each stage reports a value only when it changes; the writer's last
    // report and the load entry's final one are both the end.
    EXPECT_TRUE(std::ranges::is_sorted(values));
    // 50 is the boundary between reading and writing, so each of the two stages may report it
    // once.
    EXPECT_LE(std::ranges::count(values, 50), 2);
    // Shows that the reading stage reports by itself; the final 100 alone would satisfy the checks
    // on the last value and the order.
    EXPECT_TRUE(std::ranges::any_of(values, [](uint16_t v) { return v > 0 && v <= 50; }));

    // A nonzero answer stops the read with that status.
    options.progressProc = [](uint16_t) -> int16_t { return 77; };
    // The range is set again because the first conversion received the options through a pointer
    // it can write to.
    options.progressStart = 0;
    options.progressEnd = 100;
    const Converted stopped = Convert(pict.Unfinished(), &options);
    EXPECT_EQ(stopped.status, 77);
    // A stopped conversion must not leave a partial metafile behind.
    EXPECT_FALSE(stopped.outputLeft);
}

TEST(PictOpcodeLoop, VersionOtherThanOneOrTwoIsRefused) {
    PictBuilder pict = V1();
    // The picture opens as version 1, and a second Version opcode then asks for version 3. That
    // fails the read instead of being passed over like a reserved opcode.
    const Read read = ReadBytes(pict.Op(OP_VERSION).U8(3).RectOp(OP_PAINT_RECT, kR).Finish());
    EXPECT_EQ(read.status, STATUS_BAD_FORMAT);
}

TEST(PictOpcodeLoop, PixelPatternOfAnotherTypeIsRefused) {
    // Type 2 is passed over in the reserved cases; type 1 is not. The 64 zero bytes leave plenty
    // to read, so the refusal comes from the type and not from the end of the file.
    const Read read = ReadBytes(V2().Op(0x0013).U16(1).Zeros(64).Finish());
    EXPECT_EQ(read.status, STATUS_BAD_FORMAT);
}

TEST(PictOpcodeLoop, TextAndCommentsArePassedOverByTheirLayout) {
    // Version 2 pads LongText with an even count, DHText with an odd one.
    PictBuilder pict = V2();
    // The point, the count and two letters take 4 + 1 + 2 = 7 bytes; the offset, the count and
    // three letters take 1 + 1 + 3 = 5. Both are odd and need a pad before the next word opcode.
    pict.LongText(20, 10, "ab").Op(OP_DH_TEXT).U8(5).U8(3).Bytes({'a', 'b', 'c'});
    // The length 7 covers the 2-byte font number, the name's count byte and four letters. With the
    // length word itself that is 9 bytes, so a pad follows here too.
    pict.Op(OP_FONT_NAME).U16(7).U16(3).U8(4).Bytes({'a', 'b', 'c', 'd'});
    pict.ShortComment(150).LongComment(100, {1, 2, 3});
    const Read read = ReadBytes(pict.RectOp(OP_PAINT_RECT, kR).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    ASSERT_EQ(read.OfKind(KIND_RECTANGLE).size(), 1u);
}

}  // namespace
}  // namespace kvr::pict_import::testing
