// Labels: font names and numbers, styles, characters and their placement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_text.h"
#include "kvr/testing/case_names.h"
#include "pict_test_support.h"

namespace kvr::pict_export {
namespace {

using namespace pict;
using testing::ShapeListBuilder;

// FontName data holds a length word, the font number at offset 2, a count byte at offset 4 and
// then the name; a pad byte, if there is one, lies beyond the count and is left out.
std::string FontNameOf(const testing::PictOpcodeRecord& record) {
    return std::string(record.data.begin() + 5, record.data.begin() + 5 + record.data[4]);
}

// LongText data has the same offsets for other fields: v at 0, h at 2, the count byte at 4, the
// characters from 5.
std::string TextOf(const testing::PictOpcodeRecord& record) {
    return std::string(record.data.begin() + 5, record.data.begin() + 5 + record.data[4]);
}

// An absent face and an empty one are separate inputs, which is why the face is optional.
struct FaceCase {
    const char* what;
    std::optional<std::string> face;
    std::string macName;
    uint16_t number;
    uint16_t dataLength;  // FontName's data, its length word and pad included
};

// The lengths add the length word (2), the number (2), the count byte (1) and the letters, rounded
// up to even. "Gill" gives 2 + 2 + 1 + 4 = 9 and so one pad byte, 10 in all; "Gills" gives 10 and
// needs none.
const FaceCase kFaceCases[] = {
    {"helv in capitals", "HELV", "helvetica", 21, 2 + 12},
    {"Times New Roman kept", "times new roman", "Times New Roman", 140, 2 + 18},
    {"unknown face keeps its name", "Gill", "Gill", 1, 2 + 7 + 1},
    {"five letters need no pad", "Gills", "Gills", 1, 2 + 8},
    {"no face is the system font", std::nullopt, "system", 0, 2 + 9 + 1},
    {"empty face is the system font", std::string(), "system", 0, 2 + 9 + 1},
};

class PictFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(PictFace, MapsToAMacintoshFont) {
    const FaceCase& c = GetParam();
    auto list = ShapeListBuilder().Label("Hi", 10, 50).Build();
    // Set on the built object, which lets the nullopt case take the face away altogether.
    list->faceName = c.face;
    const WrittenPict written = WritePlain(std::move(list));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const auto names = written.walk.All(OP_FONT_NAME);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(FontNameOf(*names[0]), c.macName);
    EXPECT_EQ(names[0]->Word(2), c.number);
    EXPECT_EQ(names[0]->data.size(), c.dataLength);
    // TxFont has to select the number that FontName has just tied to the name, or the text would
    // be in another font.
    EXPECT_EQ(written.walk.All(OP_TX_FONT)[0]->Word(0), c.number);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictFace, ::testing::ValuesIn(kFaceCases), testing::NamedCases(&FaceCase::what));

TEST(PictText, StyleBitsBecomeQuickDrawFaces) {
    // Bit 0x01 stays, 0x08 becomes 0x04, and 0x04 is dropped: 0x09 turns into 0x01 + 0x04 = 0x05,
    // but 0x05 into 0x01 alone.
    for (auto [style, face] : {std::pair<uint8_t, uint8_t>{0x09, 0x05}, {0x05, 0x01}, {0x02, 0x02}}) {
        auto list = ShapeListBuilder().Label("x", 0, 20).Build();
        list->penStyle = style;
        const WrittenPict written = WritePlain(std::move(list));
        const auto faces = written.walk.All(OP_TX_FACE);
        ASSERT_EQ(faces.size(), 1u);
        // The second byte is the zero that pads the one-byte face to a word.
        EXPECT_EQ(faces[0]->data, (std::vector<uint8_t>{face, 0})) << int(style);
    }
}

TEST(PictText, CharactersAreMappedAndPaddedToAWord) {
    // The literal is split before "c" because c is a hex digit and would otherwise be read as part
    // of the \x0A escape; the expected text below is split for the same reason.
    const WrittenPict five = WritePlain(ShapeListBuilder()
                                            .Label("ab\xE9\x0A"
                                                   "c",
                                                   0, 20)
                                            .Build());
    const auto text = five.walk.All(OP_LONG_TEXT);
    ASSERT_EQ(text.size(), 1u);
    // Point (4), count (1) and five characters make 10, already even; the four-character label
    // below comes to 9 and takes a pad byte.
    EXPECT_EQ(text[0]->data.size(), 4u + 1 + 5);
    EXPECT_EQ(TextOf(*text[0]),
              "ab\x8E\xD2"
              "c");
    const WrittenPict four = WritePlain(ShapeListBuilder().Label("abcd", 0, 20).Build());
    EXPECT_EQ(four.walk.All(OP_LONG_TEXT)[0]->data.size(), 4u + 1 + 4 + 1);
}

// The count is a single byte, so one opcode carries at most 255 characters and 600 need at least
// three, for example 255 + 255 + 90. Joining the pieces shows that no character is lost or
// repeated at a seam.
TEST(PictText, LabelLongerThanOneOpcodeGoesOnInFurtherPieces) {
    const std::string label(600, 'x');
    const WrittenPict written = WritePlain(ShapeListBuilder().Label(label, 10, 40).Build());
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const auto pieces = written.walk.All(OP_LONG_TEXT);
    ASSERT_EQ(pieces.size(), 3u);
    std::string joined;
    for (const auto* piece : pieces) joined += TextOf(*piece);
    EXPECT_EQ(joined, label);
    // Each piece starts to the right of the one before, on the same baseline.
    EXPECT_EQ(pieces[0]->Signed(0), pieces[2]->Signed(0));
    EXPECT_LT(pieces[0]->Signed(2), pieces[1]->Signed(2));
    EXPECT_LT(pieces[1]->Signed(2), pieces[2]->Signed(2));
}

TEST(PictText, AlignmentMovesTheTextPointToTheBaselineStart) {
    // A label 12 high at (200, 50) whose box is 100 wide, right-aligned.
    auto list = ShapeListBuilder().Label("x", 200, 50).Build();
    // In the order left, top, right, bottom: the width 200 - 100 takes h from 200 back to 100, and
    // the height 62 - 50 takes v from 50 down to 62.
    list->box = {100, 50, 200, 62};
    list->alignment = 2;
    const WrittenPict written = WritePlain(std::move(list));
    const auto text = written.walk.All(OP_LONG_TEXT);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->Signed(2), 100);      // h: 100 left of its reference point
    EXPECT_EQ(text[0]->Signed(0), 50 + 12);  // v: on the baseline
}

// The label leaves a pen of zero height and width behind, so the line must bring a PnSize of its
// own (1 by 1, two big-endian words) or it would be drawn with that empty pen.
TEST(PictText, AfterALabelThePenSizeIsZeroSoTheNextOutlineSetsIt) {
    const WrittenPict written = WritePlain(ShapeListBuilder().Label("x", 0, 20).Line(0, 0, 9, 9).Build());
    const auto sizes = written.walk.All(OP_PN_SIZE);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0]->data, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(sizes[1]->data, (std::vector<uint8_t>{0, 1, 0, 1}));
}

// Global because the callback is a plain function with no context argument; the test clears it
// before use.
std::vector<std::string> gFontCalls;

// What data points to depends on the code: text for the two face codes, a 16-bit number or a style
// byte for the codes that are answered here. The text is copied into the log before strcpy
// replaces it, so the log shows what the writer passed in and not the reply.
int16_t RecordFontCall(uint16_t code, uint16_t, void* data) {
    std::string call = std::to_string(code);
    if (code == FONTPROC_FACE_NAME || code == FONTPROC_LABEL_FACE) call += " " + std::string(static_cast<char*>(data));
    if (code == FONTPROC_FACE_NAME) std::strcpy(static_cast<char*>(data), "monaco");
    if (code == FONTPROC_MAC_FONT_NUMBER) *static_cast<uint16_t*>(data) = 4;
    if (code == FONTPROC_MAC_STYLE) *static_cast<uint8_t*>(data) = 0x40;
    gFontCalls.push_back(call);
    return 0;
}

TEST(PictText, FontProcSeesAndMayChangeFaceNumberAndStyle) {
    gFontCalls.clear();
    FilterOptions options = PlainOptions();
    options.fontProc = RecordFontCall;
    auto list = ShapeListBuilder().Label("\xE9", 0, 20).Face("Helv").Label("y", 0, 40).Build();
    // Removes the second label's face, so that one run covers a label with a face and one without.
    list->next->faceName.reset();
    const WrittenPict written = WritePict(std::move(list), {}, &options);
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    // Code 4 only for the label that has a face.
    EXPECT_EQ(gFontCalls, (std::vector<std::string>{"0 helvetica", "2", "1", "4 Helv", "1"}));
    const auto names = written.walk.All(OP_FONT_NAME);
    EXPECT_EQ(FontNameOf(*names[0]), "monaco");
    EXPECT_EQ(names[0]->Word(2), 4);
    EXPECT_EQ(written.walk.All(OP_TX_FACE)[0]->data[0], 0x40);
    // With a FontProc the characters go out as they are.
    EXPECT_EQ(TextOf(*written.walk.All(OP_LONG_TEXT)[0]), "\xE9");
}

// A code that occurred twice would leave another unseen and bring the count below 256, so a full
// count over a 256-entry table means that no two characters share a Macintosh code.
TEST(PictText, AnsiTableIsAPermutation) {
    std::array<bool, 256> seen{};
    for (uint8_t code : gAnsiToMacTable) seen[code] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

}  // namespace
}  // namespace kvr::pict_export
