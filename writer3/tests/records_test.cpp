// The third-version writer's records: colours, text alignment, pattern
// brushes, and the pen and brush caches.
#include <gtest/gtest.h>

#include <vector>

#include "kvr/testing/shape_list_builder.h"
#include "writer3_fixture.h"

namespace kvr::writer3test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::testing::WmfRecord;
using kvr::writer2test::PackedDib;
using kvr::writer2test::StructureProblems;

// The records of the drawing after the prolog, the finishing ones left out.
std::vector<WmfRecord> DrawnRecords(const Written& w) {
    std::vector<WmfRecord> records = w.Drawing();
    // A completed drawing ends with seven finishing records. Use this only on such a drawing: with
    // fewer than seven records the unsigned subtraction would wrap to a huge size.
    records.resize(records.size() - 7);
    return records;
}

TEST(Writer3Records, PenAndDcColoursArePaletteRelativeBrushesUnchangedAndTheGuardZeroes) {
    // One input colour and the values expected for it in the pen, brush and text colour records.
    struct Case {
        uint32_t color;
        uint32_t pen;
        uint32_t brush;
        uint32_t text;
    };
    // An ordinary colour gets high byte 2 in pen and text and stays as it is in the brush. For
    // 0x01000000 the three part ways: the pen has 2 alone, the brush is zero, and in the text
    // colour the 2 joins the 1 to make 3.
    const Case cases[] = {
        {0x00FF00FF, 0x02FF00FF, 0x00FF00FF, 0x02FF00FF},  // magenta
        {0x01000000, 0x02000000, 0x00000000, 0x03000000},  // high word 256
        {0x00123456, 0x02123456, 0x00123456, 0x02123456},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        ShapeListBuilder b;
        b.Rectangle(0, 0, 10, 10).Pen(c.color).Fill(FILL_SOLID, c.color);
        b.Label("a", 0, 0).Pen(c.color);
        Written w = WriteObjects(scratch, "colours", b.Build());
        ASSERT_EQ(w.status, STATUS_OK);
        const auto pens = w.listing.RecordsWith(META_CREATE_PEN_INDIRECT);
        const auto brushes = w.listing.RecordsWith(META_CREATE_BRUSH_INDIRECT);
        const auto texts = w.listing.RecordsWith(META_SET_TEXT_COLOR);
        // Two of each from the prolog (slots 0 to 5), then the rectangle's.
        ASSERT_EQ(pens.size(), 3u);
        ASSERT_EQ(brushes.size(), 3u);
        ASSERT_EQ(texts.size(), 1u);
        // The prolog's pen is black, palette-relative like every pen.
        EXPECT_EQ(pens[0]->U32(3), 0x02000000u);
        // In a pen record one word of style and two of width precede the colour, so it starts at
        // word 3. In a brush record only the style precedes it, so it starts at word 1.
        EXPECT_EQ(pens[2]->U32(3), c.pen) << std::hex << c.color;
        EXPECT_EQ(brushes[2]->U32(1), c.brush) << std::hex << c.color;
        EXPECT_EQ(texts[0]->U32(0), c.text) << std::hex << c.color;
    }
}

TEST(Writer3Records, TextAlignmentCodesAreMapped) {
    // With low bits 0, 1 or 2 the 4 is dropped, the 8 is kept and 1 becomes 6: 5 gives 6, and 9 =
    // 8 + 1 gives 8 + 6 = 14. With low bits 3 the code passes through whole, so 7 stays 7.
    const std::pair<uint8_t, uint16_t> cases[] = {{0, 0}, {4, 0},  {1, 6},   {5, 6}, {2, 2}, {6, 2},
                                                  {8, 8}, {9, 14}, {10, 10}, {3, 3}, {7, 7}, {11, 11}};
    for (const auto& [code, written] : cases) {
        ScratchDir scratch;
        ShapeListBuilder b;
        b.Label("x", 0, 0);
        b.Last().alignment = code;
        Written w = WriteObjects(scratch, "align", b.Build());
        ASSERT_EQ(w.status, STATUS_OK);
        const auto align = w.listing.RecordsWith(META_SET_TEXT_ALIGN);
        // A single record also shows that the prolog sets no text alignment of its own.
        ASSERT_EQ(align.size(), 1u);
        EXPECT_EQ(align[0]->U16(0), written) << int{code};
    }
}

TEST(Writer3Records, PatternBrushesCarryTheirWholeColourTable) {
    const std::pair<uint16_t, uint32_t> cases[] = {{1, 2}, {4, 16}};
    for (const auto& [bits, colors] : cases) {
        ScratchDir scratch;
        ShapeListBuilder b;
        b.Rectangle(0, 0, 50, 50).Fill(FILL_PATTERN, 0xFF).Pattern(PackedDib(bits, 8, 8, colors, 4));
        b.Last().bkColor = 0x00808080;
        Written w = WriteObjects(scratch, "pattern", b.Build());
        ASSERT_EQ(w.status, STATUS_OK);
        EXPECT_EQ(StructureProblems(w), "") << w.listing.Dump();
        const auto brush = w.listing.RecordsWith(META_DIB_CREATE_PATTERN_BRUSH);
        ASSERT_EQ(brush.size(), 1u);
        // Eight pixels take 1 byte at one bit and 4 bytes at four bits. Rows are padded to 4
        // bytes, so both images are 4 x 8 = 32 bytes.
        const uint32_t image = 4 * 8;
        // The 10 is 6 bytes of record header and two parameter words, the 40 is the bitmap header,
        // and the 1 rounds up to whole words. One bit gives 91 / 2 = 45 words, four bits 147 / 2 =
        // 73.
        EXPECT_EQ(brush[0]->sizeWords, (image + 4 * colors + 40 + 10 + 1) / 2) << bits;
        EXPECT_EQ(brush[0]->U16(0), 3);
        EXPECT_EQ(brush[0]->U16(1), 0);
        // The pattern's background and foreground: the fill colour and the object's background.
        const auto bk = w.listing.RecordsWith(META_SET_BK_COLOR);
        const auto fg = w.listing.RecordsWith(META_SET_TEXT_COLOR);
        ASSERT_EQ(bk.size(), 1u);
        ASSERT_EQ(fg.size(), 1u);
        EXPECT_EQ(bk[0]->U32(0), 0x020000FFu);
        EXPECT_EQ(fg[0]->U32(0), 0x02808080u);
    }
}

TEST(Writer3Records, FillCodesGiveTheirBrushes) {
    struct Case {
        uint8_t code;
        uint16_t style;
        uint32_t color;
        uint16_t hatch;
    };
    // After a hatched brush (hatch 3) the solid, hollow and shaded brushes
    // keep that hatch; a shaded code takes the fill colour unshaded.
    const Case cases[] = {
        {0x85, 0, 0x00336699, 3}, {0x40, 0, 0x00336699, 3}, {0x00, 1, 0x00336699, 3},
        {0xC5, 2, 0x00336699, 5}, {0x20, 2, 0x00336699, 3},  // no rule: the cached style and hatch
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        ShapeListBuilder b;
        b.Rectangle(0, 0, 10, 10).Fill(0xC3, 0x00112233);
        // The colour must differ from the first rectangle's. Code 0x20 keeps the cached style and
        // hatch, so with an equal colour the brush would match the cache and no fourth record
        // would be written.
        b.Rectangle(0, 0, 20, 20).Fill(c.code, 0x00336699);
        Written w = WriteObjects(scratch, "fills", b.Build());
        ASSERT_EQ(w.status, STATUS_OK);
        const auto brushes = w.listing.RecordsWith(META_CREATE_BRUSH_INDIRECT);
        // Two brushes from the prolog and one for each rectangle. Index 3 is therefore the brush
        // of the code under test.
        ASSERT_EQ(brushes.size(), 4u) << std::hex << int{c.code};
        EXPECT_EQ(brushes[3]->U16(0), c.style) << std::hex << int{c.code};
        EXPECT_EQ(brushes[3]->U32(1), c.color) << std::hex << int{c.code};
        EXPECT_EQ(brushes[3]->U16(3), c.hatch) << std::hex << int{c.code};
    }
}

TEST(Writer3Records, TheSamePenAndBrushAreNotWrittenAgain) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Rectangle(0, 0, 10, 10).Pen(0xFF, 2).Fill(FILL_SOLID, 0xFF00);
    // Only the kind and place of the shape differ from the rectangle; pen and brush are equal in
    // every value given here.
    b.Ellipse(20, 0, 40, 10).Pen(0xFF, 2).Fill(FILL_SOLID, 0xFF00);
    Written w = WriteObjects(scratch, "caches", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    std::vector<uint16_t> functions;
    for (const WmfRecord& r : DrawnRecords(w)) functions.push_back(r.function);
    // Each slot is recycled in four steps: select another object, delete the old one, create the
    // new one, select it. The first select matters because a selected object must not be deleted.
    // The ellipse follows the rectangle directly, with no object records between them.
    const std::vector<uint16_t> expected{
        META_SELECT_OBJECT, META_DELETE_OBJECT, META_CREATE_PEN_INDIRECT,   META_SELECT_OBJECT,
        META_SELECT_OBJECT, META_DELETE_OBJECT, META_CREATE_BRUSH_INDIRECT, META_SELECT_OBJECT,
        META_RECTANGLE,     META_ELLIPSE,
    };
    EXPECT_EQ(functions, expected) << w.listing.Dump();
}

}  // namespace
}  // namespace kvr::writer3test
