// Labels of the third-version writer: fonts, faces with and without
// TrueType, the TextOut record and the reference point.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kvr/testing/shape_list_builder.h"
#include "writer3_fixture.h"

namespace kvr::writer3test {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::ShapeListBuilder;
using kvr::testing::TrueTypeSetting;
using kvr::testing::WmfRecord;

// After the face, the fields follow the order of the record. LabelFont fills them by position, so
// a field moved here must move there too.
struct WrittenFont {
    std::string face;
    int16_t height, width, escapement, orientation, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
};

// The label's font: the last CreateFontIndirect of the file.
WrittenFont LabelFont(const Written& w) {
    const auto fonts = w.listing.RecordsWith(META_CREATE_FONT_INDIRECT);
    // The prolog writes two fonts of its own, so the label's is the last one. For a drawing
    // without a written label this would return a prolog font, not fail.
    const WmfRecord& r = *fonts.back();
    // Five 16-bit values fill bytes 0 to 9, eight single-byte fields follow from byte 10, and the
    // face name starts at byte 18.
    const std::vector<uint8_t> b = r.Bytes(10, 8);
    const std::vector<uint8_t> face = r.Bytes(18, 32);
    // The string ends at the first zero byte, so whatever fills the rest of the 32 bytes is not
    // compared.
    return {std::string(reinterpret_cast<const char*>(face.data())),
            r.S16(0),
            r.S16(1),
            r.S16(2),
            r.S16(3),
            r.S16(4),
            b[0],
            b[1],
            b[2],
            b[3],
            b[4],
            b[5],
            b[6],
            b[7]};
}

Written WriteLabel(const ScratchDir& scratch, std::optional<std::string> face, uint32_t flags = 0) {
    ShapeListBuilder b;
    b.Label("abc", 100, 200).CharSize(30, 12);
    // Without a value the label has no face at all, which is a case of its own in the table below
    // and not the same as an empty name.
    b.Last().faceName = std::move(face);
    FilterOptions options = kvr::writer2test::ZeroOptions();
    options.flags = flags;
    return WriteObjects(scratch, "label", b.Build(), {&options});
}

TEST(Writer3Text, FacesAreMappedByTheTableTheTrueTypeSettingChooses) {
    struct Case {
        int trueType;
        uint32_t flags;
        std::optional<std::string> face;
        const char* written;
        uint8_t charSet, outPrecision, pitchAndFamily;
    };
    // The setting picks the table: an unknown Garamond keeps its name under 0 and becomes Arial
    // under 1. OPT_TRUETYPE_TEXT with setting 0 still gives Tms rmn and changes only the character
    // set, precision and pitch, for example 0x10 to 0x14.
    const Case cases[] = {
        {0, 0, "Helv", "Helvetica", 255, 0, 0x30},  // "helvetica" matches first, over four letters
        {0, 0, "helv", "Helvetica", 255, 0, 0x30},      {0, 0, "Times", "Tms rmn", 255, 0, 0x10},
        {0, 0, "Symbol", "Symbol", 255, 0, 0x30},       {0, 0, "Garamond", "Garamond", 255, 0, 0x30},
        {0, 0, std::nullopt, "system", 255, 0, 0x30},   {0, OPT_TRUETYPE_TEXT, "Times", "Tms rmn", 0, 4, 0x14},
        {1, 0, "Times", "Times New Roman", 0, 4, 0x14}, {1, 0, "Helv", "Arial", 0, 4, 0x34},
        {1, 0, "Garamond", "Arial", 0, 4, 0x34},        {1, 0, "symbol", "Symbol", 0, 4, 0x14},
        {1, 0, std::nullopt, "Arial", 0, 4, 0x34},
    };
    for (const Case& c : cases) {
        // This needs a name: an unnamed temporary would be destroyed before the label is written.
        TrueTypeSetting trueType(c.trueType);
        ScratchDir scratch;
        Written w = WriteLabel(scratch, c.face, c.flags);
        ASSERT_EQ(w.status, STATUS_OK);
        const WrittenFont f = LabelFont(w);
        const std::string name = c.face.value_or("(none)") + " TrueType " + std::to_string(c.trueType);
        EXPECT_EQ(f.face, c.written) << name;
        EXPECT_EQ(f.charSet, c.charSet) << name;
        EXPECT_EQ(f.outPrecision, c.outPrecision) << name;
        EXPECT_EQ(f.pitchAndFamily, c.pitchAndFamily) << name;
    }
}

TEST(Writer3Text, TheFontTakesSizeStyleAndRotation) {
    TrueTypeSetting trueType(1);
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Label("abc", 100, 200).CharSize(30, 12).Rotation(450, 5, 5);
    // A label carries its bold, italic and underline bits in penStyle, the field that holds the
    // line style of other shapes.
    b.Last().penStyle = LABEL_BOLD | LABEL_ITALIC | LABEL_UNDERLINE;
    Written w = WriteObjects(scratch, "style", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    const WrittenFont f = LabelFont(w);
    EXPECT_EQ(f.height, 30);
    EXPECT_EQ(f.width, 12);
    EXPECT_EQ(f.escapement, 450);
    // Escapement and orientation both get the label's angle in tenths of a degree, so the line of
    // text and its characters turn together.
    EXPECT_EQ(f.orientation, 450);
    EXPECT_EQ(f.weight, 700);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.underline, 1);
    EXPECT_EQ(f.strikeOut, 0);
    EXPECT_EQ(f.clipPrecision, 16);
    EXPECT_EQ(f.quality, 1);
}

TEST(Writer3Text, TextOutPadsOddTextWith0xFFAndEndsWithThePoint) {
    ScratchDir scratch;
    Written w = WriteLabel(scratch, "Arial");
    ASSERT_EQ(w.status, STATUS_OK);
    const auto texts = w.listing.RecordsWith(META_TEXT_OUT);
    ASSERT_EQ(texts.size(), 1u);
    // Three words of header, one for the count, two for the padded text and two for the point make
    // 8.
    EXPECT_EQ(texts[0]->sizeWords, 8u);
    // The count leaves out the 0xFF pad. The text fills words 1 and 2, so the point follows at
    // words 3 and 4, y before x.
    EXPECT_EQ(texts[0]->U16(0), 3);
    EXPECT_EQ(texts[0]->Bytes(2, 4), (std::vector<uint8_t>{0x61, 0x62, 0x63, 0xFF}));
    EXPECT_EQ(texts[0]->S16(3), 200);
    EXPECT_EQ(texts[0]->S16(4), 100);
    // SetTextColor, SetTextAlign, the font slot recycled, the font, TextOut.
    const std::vector<uint16_t> expected{META_SET_TEXT_COLOR, META_SET_TEXT_ALIGN,       META_SELECT_OBJECT,
                                         META_DELETE_OBJECT,  META_CREATE_FONT_INDIRECT, META_SELECT_OBJECT,
                                         META_TEXT_OUT};
    std::vector<uint16_t> drawn = w.DrawingFunctions();
    // This cuts off the finishing records. If fewer had been drawn, the added zeros would make the
    // comparison fail.
    drawn.resize(expected.size());
    EXPECT_EQ(drawn, expected);
}

TEST(Writer3Text, EveryLabelWritesItsOwnRecordsAndAnEmptyOneNone) {
    ScratchDir scratch;
    ShapeListBuilder b;
    b.Label("a", 0, 0);
    b.Label("", 0, 0);
    b.Label("a", 0, 0);
    Written w = WriteObjects(scratch, "labels", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    EXPECT_EQ(w.listing.RecordsWith(META_TEXT_OUT).size(), 2u);
    EXPECT_EQ(w.listing.RecordsWith(META_SET_TEXT_COLOR).size(), 2u);
    // Two fonts come from the prolog and one from each label with text. Unlike pens and brushes,
    // an equal font is written again.
    EXPECT_EQ(w.listing.RecordsWith(META_CREATE_FONT_INDIRECT).size(), 2u + 2u);
}

TEST(Writer3Text, OnlyUnrotatedLabelsTakeTheOpenLevelsScaleAndOrigin) {
    ScratchDir scratch;
    ShapeListBuilder b;
    // A composite level that moves by (1000, 2000) and halves x.
    b.Composite([](ShapeListBuilder& m) { m.Rectangle(0, 0, 100, 100); }).Origin(1000, 2000).ScaleDelta(100, 0);
    // The composite's level is still open for the objects after it: y is 200 + 2000 = 2200 and x
    // is 100 / 2 + 1000 = 1050. The turned label below keeps its own (100, 200).
    b.Label("a", 100, 200);
    b.Label("b", 100, 200).Rotation(450, 0, 0);
    Written w = WriteObjects(scratch, "levels", b.Build());
    ASSERT_EQ(w.status, STATUS_OK);
    const auto texts = w.listing.RecordsWith(META_TEXT_OUT);
    ASSERT_EQ(texts.size(), 2u);
    // n, one word of text, y, x.
    EXPECT_EQ(texts[0]->S16(2), 2200);
    EXPECT_EQ(texts[0]->S16(3), 1050);
    EXPECT_EQ(texts[1]->S16(2), 200);
    EXPECT_EQ(texts[1]->S16(3), 100);
}

TEST(Writer3Text, TheFontCallbackSeesTheFaceBeforeTheFontIsWritten) {
    // The callback is a lambda without captures, so it can reach only a variable with static
    // storage. The variable outlives the test, which is why it is cleared before use.
    static std::string seen;
    seen.clear();
    ScratchDir scratch;
    FilterOptions options = kvr::writer2test::ZeroOptions();
    options.fontProc = [](uint16_t code, uint16_t, void* face) -> int16_t {
        // The pointer is read as a face name for code 0 alone; calls with another code are
        // answered without touching it.
        if (code == 0) seen = static_cast<const char*>(face);
        return 0;
    };
    TrueTypeSetting trueType(1);
    ShapeListBuilder b;
    b.Label("a", 0, 0).Face("Times");
    Written w = WriteObjects(scratch, "callback", b.Build(), {&options});
    ASSERT_EQ(w.status, STATUS_OK);
    // The label asked for Times. Seeing the mapped name proves that the table is applied before
    // the callback is called.
    EXPECT_EQ(seen, "Times New Roman");
}

}  // namespace
}  // namespace kvr::writer3test
