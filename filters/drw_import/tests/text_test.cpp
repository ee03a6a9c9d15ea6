// Labels and formatted text: fonts, alignment and where each TextOut goes.
#include <gtest/gtest.h>

#include "drw_import_support.h"
#include "kvr/drw/data_records.h"
#include "kvr/metafile/record_functions.h"

namespace kvr::drwtest {
namespace {

using drw::DrwBox;
using drw::DrwKind;
using drw::RecordType;
using drw::SymbolBlock;
using kvr::testing::DrwBuilder;
using kvr::testing::DrwSymbolBlock;
using kvr::testing::ScratchDir;
using kvr::testing::TrueTypeSetting;
using kvr::testing::WmfRecord;
using Names = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;
namespace symbol = drw::symbol;

// The body is the face name with its closing zero. The labels refer to this record as font id 0,
// so a drawing that leaves it out has an unknown font.
void FontName(DrwBuilder& b, const std::string& face) {
    Bytes body(face.begin(), face.end());
    body.push_back(0);
    b.Record(RecordType::FontName, body);
}

// The count is passed apart from the text so that a test can make the two disagree; the Text
// record holds the characters without a closing zero.
void Label(DrwBuilder& b, DrwBox box, const std::string& text, uint8_t align, uint16_t count) {
    SymbolBlock block = DrwSymbolBlock(DrwKind::Label, box, 0x00112233);
    block.SetU8(symbol::kPenStyle, 0x01);  // bold
    block.SetU8(symbol::kFontId, 0);
    block.SetU16(symbol::kCount, count);
    block.SetS16(symbol::kHeight, 120);
    block.SetS16(symbol::kWidth, 60);
    block.SetU8(symbol::kAlign, align);
    b.Symbol(block);
    b.Record(RecordType::Text, Bytes(text.begin(), text.end()));
}

std::vector<int> TextOutPoint(const WmfRecord& r) {
    // A TextOut record holds the character count, the characters padded to a whole word, then y
    // and x. Six characters fill three words, so y is at word 4 and x at word 5; three characters
    // fill two, so y is at word 3.
    const size_t at = 1 + (r.U16(0) + 1) / 2;
    return {r.S16(at + 1), r.S16(at)};  // x, y
}

std::string Face(const WmfRecord& font) {
    // The face follows five 16-bit fields and eight single bytes, hence offset 18. The string ends
    // at the first zero, so the face must be terminated within its 32 bytes.
    const Bytes bytes = font.Bytes(18, 32);
    return std::string(reinterpret_cast<const char*>(bytes.data()));
}

TEST(DrwText, ALabelIsPlacedByItsAlignmentInItsFace) {
    // Set before the conversion because the output precision checked at the end depends on it.
    TrueTypeSetting trueType(1);
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        FontName(b, "Arial");
        Label(b, {100, 200, 400, 320}, "Centre", 9, 6);
    });
    const Converted c = ConvertDrw(scratch, "label", drawing);
    ExpectSound(c);
    // The font slot is changed in a fixed order: a select and a delete come before the create, and
    // the new font is selected before TextOut draws with it.
    EXPECT_EQ(c.DrawingNames(), (Names{"SetBkMode", "SetTextColor", "SetTextAlign", "SelectObject", "DeleteObject",
                                       "CreateFontIndirect", "SelectObject", "TextOut"}));
    EXPECT_EQ(c.listing.RecordsWith(META_SET_TEXT_COLOR)[0]->U32(0), 0x00112233u);
    // 14 is TA_CENTER (6) with TA_BOTTOM (8), so the text point is the middle of the box's y2
    // edge: x is (100 + 400) / 2 = 250 and y is 320.
    EXPECT_EQ(c.listing.RecordsWith(META_SET_TEXT_ALIGN)[0]->U16(0), 14);
    const WmfRecord& text = *c.listing.RecordsWith(META_TEXT_OUT)[0];
    EXPECT_EQ(TextOutPoint(text), (std::vector<int>{250, 320}));
    const WmfRecord& font = *c.listing.RecordsWith(META_CREATE_FONT_INDIRECT).back();
    EXPECT_EQ(font.S16(0), 120);
    // The width follows from the box and the character count; the kWidth of 60 that Label sets
    // does not show up here.
    EXPECT_EQ(font.S16(1), 51);  // (400 + 6 - 100) / 6
    // 700 is FW_BOLD and comes from the 0x01 that Label puts in the pen style.
    EXPECT_EQ(font.S16(4), 700);
    EXPECT_EQ(Face(font), "Arial");
    EXPECT_EQ(font.U16(7) & 0xFF, 4);  // output precision under TrueType
}

TEST(DrwText, ALabelInACompositeMovesWithItButKeepsItsHeight) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        FontName(b, "Arial");
        SymbolBlock group = DrwSymbolBlock(DrwKind::Composite, {1000, 2000, 1100, 2100});
        group.SetU16(symbol::kCompositeCount, 1);
        // The scale is the extent over the extent plus this value: 100 / (100 + 100) = 0.5. The
        // label's corner (10, 20) becomes (5, 10) and, moved by the group's position, (1005,
        // 2010). The font height stays at 120 rather than 60.
        group.SetPoint(symbol::kScale, {100, 100});  // half size
        b.Symbol(group);
        Label(b, {10, 20, 70, 140}, "Inside", 0, 6);
    });
    const Converted c = ConvertDrw(scratch, "composite_label", drawing);
    ExpectSound(c);
    EXPECT_EQ(TextOutPoint(*c.listing.RecordsWith(META_TEXT_OUT)[0]), (std::vector<int>{1005, 2010}));
    EXPECT_EQ(c.listing.RecordsWith(META_CREATE_FONT_INDIRECT).back()->S16(0), 120);
}

TEST(DrwText, LabelCountsAreHeldToTheirCharacters) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        FontName(b, "Arial");
        // Of the two labels just one TextOut is expected: a count of 0 draws nothing, and 40 is
        // held to the three characters present.
        Label(b, {0, 0, 100, 100}, "abc", 0, 0);
        Label(b, {0, 0, 100, 100}, "abc", 0, 40);
    });
    const Converted c = ConvertDrw(scratch, "counts", drawing);
    ExpectSound(c);
    const auto texts = c.listing.RecordsWith(META_TEXT_OUT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->U16(0), 3);
    // An unknown font id gives the system face.
    const auto unknown = Drawing([](DrwBuilder& b) { Label(b, {0, 0, 100, 100}, "abc", 0, 3); });
    // Has to stand before the second conversion, whose character set of 255 (OEM_CHARSET) depends
    // on it.
    TrueTypeSetting off(0);
    const Converted u = ConvertDrw(scratch, "unknown", unknown);
    ExpectSound(u);
    const WmfRecord& font = *u.listing.RecordsWith(META_CREATE_FONT_INDIRECT).back();
    EXPECT_EQ(Face(font), "system");
    EXPECT_EQ(font.U16(6) >> 8, 255);  // character set without TrueType
}

// A text symbol with one paragraph of items.
struct TextSpec {
    DrwBox box{100, 100, 300, 200};
    int16_t angle = 0;
    uint8_t align = 1;
    int16_t xOffset = 5;
    int16_t yOffset = 7;
    // The raw body of the paragraph record: tagged items back to back, which lets a test pass
    // damaged ones.
    Bytes items;
};

// An item is the tag 4, a little-endian length, twelve zero bytes, the character count and the
// characters. The length leaves out the tag and itself: "abc" gives 12 + 2 + 3 = 17 in an item of
// 20 bytes, with the count at offset 15.
Bytes LineItem(const std::string& text) {
    Bytes item{4};
    const uint16_t length = static_cast<uint16_t>(14 + text.size());
    item.push_back(static_cast<uint8_t>(length));
    item.push_back(static_cast<uint8_t>(length >> 8));
    item.insert(item.end(), 12, 0);
    item.push_back(static_cast<uint8_t>(text.size()));
    item.push_back(static_cast<uint8_t>(text.size() >> 8));
    item.insert(item.end(), text.begin(), text.end());
    return item;
}

// The length 6 covers the bytes after it. The last word is the font height, 90, which replaces the
// header's height for the lines that follow.
Bytes FontItem(uint8_t id, uint8_t style) { return {1, 6, 0, id, style, 20, 0, 90, 0}; }

std::vector<uint8_t> TextDrawing(const TextSpec& spec) {
    return Drawing([&](DrwBuilder& b) {
        FontName(b, "Arial");
        SymbolBlock block = DrwSymbolBlock(DrwKind::Text, spec.box, 0x00445566);
        block.SetS16(symbol::kAngle, spec.angle);
        b.Symbol(block);
        drw::TextHeader header;
        header.bytes[1] = spec.align;
        header.bytes[6] = 0;
        header.bytes[10] = 100;  // height
        drw::ParagraphEntry entry;
        // Just the low byte of each offset is written, so a spec has to stay within 0 to 255; 300
        // would arrive as 44.
        entry.bytes[15] = static_cast<uint8_t>(spec.xOffset);
        entry.bytes[17] = static_cast<uint8_t>(spec.yOffset);
        header.paragraphs.push_back(entry);
        b.Record(RecordType::TextHdr, drw::EncodeTextHeader(header));
        b.Record(RecordType::TextPara, spec.items);
    });
}

TEST(DrwText, ATextLineGoesToItsOffsetFromThePosition) {
    ScratchDir scratch;
    TextSpec spec;
    spec.items = LineItem("line");
    const Converted c = ConvertDrw(scratch, "text", TextDrawing(spec));
    ExpectSound(c);
    // 6 is TA_CENTER. The point below is x = 100 + 200 / 2 + 5 = 205 and y = 100 + 7 = 107.
    EXPECT_EQ(c.listing.RecordsWith(META_SET_TEXT_ALIGN)[0]->U16(0), 6);
    // Centred: half the box's width, then the offsets.
    EXPECT_EQ(TextOutPoint(*c.listing.RecordsWith(META_TEXT_OUT)[0]), (std::vector<int>{205, 107}));
    EXPECT_EQ(c.listing.RecordsWith(META_CREATE_FONT_INDIRECT).back()->S16(0), 100);

    spec.angle = 900;
    const Converted turned = ConvertDrw(scratch, "turned", TextDrawing(spec));
    ExpectSound(turned);
    EXPECT_EQ(turned.listing.RecordsWith(META_SET_TEXT_ALIGN)[0]->U16(0), 0);  // code 1 & 0xFC
    EXPECT_EQ(TextOutPoint(*turned.listing.RecordsWith(META_TEXT_OUT)[0]), (std::vector<int>{107, 200}));
    // The third word is the escapement in tenths of a degree, the unit of the symbol's angle, so
    // 900 passes through unchanged.
    EXPECT_EQ(turned.listing.RecordsWith(META_CREATE_FONT_INDIRECT).back()->S16(2), 900);
}

TEST(DrwText, ALineWithoutCharactersWritesItsFontButNoText) {
    ScratchDir scratch;
    TextSpec spec;
    spec.items = LineItem("");
    const Converted c = ConvertDrw(scratch, "empty_line", TextDrawing(spec));
    ExpectSound(c);
    // The sequence is that of a drawn label up to the select of the new font; just the TextOut is
    // absent.
    EXPECT_EQ(c.DrawingNames(), (Names{"SetBkMode", "SetTextColor", "SetTextAlign", "SelectObject", "DeleteObject",
                                       "CreateFontIndirect", "SelectObject"}));
}

TEST(DrwText, AFontChangeWithoutItsFontRecordKeepsTheFaceAndAddsBold) {
    ScratchDir scratch;
    TextSpec spec;
    // No FontName record has id 9, so the face stays as it was while the bold style and the height
    // of 90 still apply. The font item has to precede the line that it affects.
    spec.items = FontItem(9, 1);
    const Bytes line = LineItem("bold");
    spec.items.insert(spec.items.end(), line.begin(), line.end());
    const Converted c = ConvertDrw(scratch, "font_change", TextDrawing(spec));
    ExpectSound(c);
    const WmfRecord& font = *c.listing.RecordsWith(META_CREATE_FONT_INDIRECT).back();
    EXPECT_EQ(font.S16(4), 700);
    EXPECT_EQ(font.S16(0), 90);
    EXPECT_EQ(Face(font), "Arial");
}

TEST(DrwText, ItemsThatRunPastTheirParagraphEndIt) {
    ScratchDir scratch;
    struct Case {
        const char* name;
        Bytes items;
    };
    Bytes overCount = LineItem("abc");
    // Offset 15 is the low byte of the character count, so the item claims 200 characters while
    // its length of 17 leaves room for three.
    overCount[15] = 200;  // more characters than the item holds
    Bytes cut = LineItem("abcdef");
    // The whole item takes 23 bytes and its length word says 20. After the cut 17 bytes follow
    // that word, so the last three characters are absent, and no part of the text may be drawn.
    cut.resize(cut.size() - 3);
    const Case cases[] = {
        {"count past its item", overCount},
        {"item past its block", cut},
        {"length word cut", {4, 9}},
        {"tag 7 cut", {7, 1}},
    };
    for (const Case& k : cases) {
        TextSpec spec;
        spec.items = k.items;
        const Converted c = ConvertDrw(scratch, "cut", TextDrawing(spec));
        ExpectSound(c);
        EXPECT_TRUE(c.listing.RecordsWith(META_TEXT_OUT).empty()) << k.name;
    }
}

}  // namespace
}  // namespace kvr::drwtest
