// Labels and Text objects: the font records with and without TrueType, the
// font callback, TextOut records and the placement of text-run strings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/text.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/options.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/fixtures.h"
#include "writer_fixture.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::ScratchDir;
using kvr::testing::TrueTypeSetting;
using kvr::testing::WmfRecord;

// Height and width are both 12, which the writer turns into a font width of 0. The origin has
// fractions so that truncation shows: 100.7 must come out as 100.
DrawObject MakeLabel(std::string text, std::optional<std::string> face = std::nullopt) {
    DrawObject label(KIND_LABEL);
    label.text = std::move(text);
    label.faceName = std::move(face);
    label.charHeight = 12;
    label.charWidth = 12;
    label.originX = 100.7f;
    label.originY = 200.2f;
    label.penColor = 0x00123456;
    return label;
}

// Writes with no group open, so the origin is neither moved nor scaled. The label is passed by
// reference because WriteLabel empties its text; a second call with the same label would write
// nothing.
std::vector<WmfRecord> WriteLabelRecords(DrawObject& label) {
    gWriter.groupDepth = -1;
    return CaptureRecords([&] { ASSERT_EQ(WriteLabel(&label), STATUS_OK); });
}

// The reference points into the caller's vector; with a temporary vector it is good only until the
// end of that statement, so the fields have to be copied at once. Throwing stops a test that finds
// no record or two of them, which ASSERT can't do in a function that returns a value.
const WmfRecord& Only(const std::vector<WmfRecord>& records, uint16_t function) {
    const WmfRecord* found = nullptr;
    for (const WmfRecord& record : records) {
        if (record.function != function) continue;
        if (found) throw std::runtime_error("more than one record");
        found = &record;
    }
    if (!found) throw std::out_of_range("no such record");
    return *found;
}

// The font record's LOGFONT fields.
struct Font {
    int16_t height, width, escapement, weight;
    uint8_t italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily;
    std::string face;
    friend bool operator==(const Font&, const Font&) = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// Font's namespace.
void PrintTo(const Font& f, std::ostream* out) {
    *out << "height " << f.height << " width " << f.width << " escapement " << f.escapement << " weight " << f.weight
         << " italic " << int(f.italic) << " underline " << int(f.underline) << " strike-out " << int(f.strikeOut)
         << " charset " << int(f.charSet) << " out " << int(f.outPrecision) << " clip " << int(f.clipPrecision)
         << " quality " << int(f.quality) << " pitch/family " << int(f.pitchAndFamily) << " face " << f.face;
}
Font FontOf(const WmfRecord& record) {
    // Five 16-bit fields and eight single bytes make 18; the face name takes the other 32.
    std::vector<uint8_t> b = record.Bytes(0, 50);
    const char* face = reinterpret_cast<const char*>(&b[18]);
    // Word 3, the orientation, is left out. strnlen stops at 32 because a face that fills its
    // field has no terminating zero.
    return {record.S16(0),
            record.S16(1),
            record.S16(2),
            record.S16(4),
            b[10],
            b[11],
            b[12],
            b[13],
            b[14],
            b[15],
            b[16],
            b[17],
            std::string(face, strnlen(face, 32))};
}

TEST(LabelWriter, TextOutReplacesLineBreaksAndPadsOddCounts) {
    DrawObject label = MakeLabel("AB\r\nC");
    std::vector<WmfRecord> records = WriteLabelRecords(label);
    const std::vector<uint16_t> functions = {META_SELECT_OBJECT, META_DELETE_OBJECT,  META_CREATE_FONT_INDIRECT,
                                             META_SELECT_OBJECT, META_SET_TEXT_COLOR, META_SET_TEXT_ALIGN,
                                             META_TEXT_OUT};
    std::vector<uint16_t> seen;
    for (const WmfRecord& r : records) seen.push_back(r.function);
    EXPECT_EQ(seen, functions);
    EXPECT_EQ(records[0].U16(0), 5);  // the default font of slot 5 frees slot 2
    EXPECT_EQ(records[1].U16(0), 2);
    const WmfRecord& text = Only(records, META_TEXT_OUT);
    EXPECT_EQ(text.sizeWords, 9u);
    EXPECT_EQ(text.U16(0), 5);
    // The count stays 5 although six bytes are written: CR and LF each turn into a blank, and 0xFF
    // fills the last word. The text takes words 1 to 3, which puts y at word 4.
    EXPECT_EQ(text.Bytes(2, 6), (std::vector<uint8_t>{0x41, 0x42, 0x20, 0x20, 0x43, 0xFF}));
    EXPECT_EQ(text.S16(4), 200);  // y, then x: the truncated origin
    EXPECT_EQ(text.S16(5), 100);
    EXPECT_EQ(Only(records, META_SET_TEXT_COLOR).U32(0), 0x00123456u);
    EXPECT_TRUE(label.text.empty());
}

TEST(LabelWriter, EmptyTextWritesNothingAtAll) {
    DrawObject label = MakeLabel("");
    EXPECT_TRUE(WriteLabelRecords(label).empty());
}

TEST(LabelWriter, FontFromCellStyleAndMappedFace) {
    struct Case {
        const char* what;
        int trueType;
        std::optional<std::string> face;
        int16_t width;
        uint8_t style;
        Font expected;
    };
    // A width of 12 equals the height and is written as 0, while 8 is kept. With TrueType the
    // charset is 0 and the output precision 4; without it they are 0xFF and 0, and a missing face
    // becomes system instead of Arial. Style 0x05 gives weight 700 with strike-out, 0x0A gives
    // italic with underline.
    const Case cases[] = {
        {"helv, TrueType", 1, "helv", 12, 0, {12, 0, 0, 400, 0, 0, 0, 0, 4, 0x10, 1, 0x34, "Arial"}},
        {"helv, no TrueType", 0, "helv", 12, 0, {12, 0, 0, 400, 0, 0, 0, 0xFF, 0, 0x10, 1, 0x20, "Helvetica"}},
        {"no face, TrueType", 1, std::nullopt, 8, 0, {12, 8, 0, 400, 0, 0, 0, 0, 4, 0x10, 1, 0x34, "Arial"}},
        {"no face, no TrueType", 0, std::nullopt, 8, 0, {12, 8, 0, 400, 0, 0, 0, 0xFF, 0, 0x10, 1, 0x30, "system"}},
        {"bold strike-out",
         0,
         "Times New Roman",
         12,
         0x05,
         {12, 0, 0, 700, 0, 0, 1, 0xFF, 0, 0x10, 1, 0x10, "Times Roman"}},
        {"italic underline", 1, "courier", 12, 0x0A, {12, 0, 0, 400, 1, 1, 0, 0, 4, 0x10, 1, 0x34, "Courier New"}},
    };
    for (const Case& c : cases) {
        TrueTypeSetting setting(c.trueType);
        DrawObject label = MakeLabel("x", c.face);
        label.charWidth = c.width;
        label.penStyle = c.style;
        Font font = FontOf(Only(WriteLabelRecords(label), META_CREATE_FONT_INDIRECT));
        EXPECT_EQ(font, c.expected) << c.what;
    }
}

TEST(LabelWriter, RotationGoesToTheFontAndKeepsTheGroupOffTheTextPoint) {
    DrawObject group(KIND_COMPOSITE);
    group.originX = 1000;
    group.originY = 2000;
    gWriter.groupStack.clear();
    PushGroupLevel(&group);
    gWriter.groupStack[0].xScale = 2.0f;
    gWriter.groupStack[0].yScale = 0.5f;
    DrawObject level = MakeLabel("A");
    DrawObject rotated = MakeLabel("A");
    rotated.rotation = 900;
    std::vector<WmfRecord> straight, turned;
    straight = CaptureRecords([&] { ASSERT_EQ(WriteLabel(&level), STATUS_OK); });
    turned = CaptureRecords([&] { ASSERT_EQ(WriteLabel(&rotated), STATUS_OK); });
    // The level points to the local group object, so it must not stay open after this test.
    gWriter.groupDepth = -1;
    const WmfRecord& a = Only(straight, META_TEXT_OUT);
    EXPECT_EQ(a.S16(2), 2100);  // 200 x 0.5 + 2000
    // The fraction is cut before the group is applied: 100.7 x 2 + 1000 would end up as 1201.
    EXPECT_EQ(a.S16(3), 1200);  // 100 x 2 + 1000
    const WmfRecord& b = Only(turned, META_TEXT_OUT);
    // A rotated label stays at its own origin, without the group's scale or offset, and its angle
    // goes into the font's escapement in tenths of a degree.
    EXPECT_EQ(b.S16(2), 200);
    EXPECT_EQ(b.S16(3), 100);
    EXPECT_EQ(FontOf(Only(turned, META_CREATE_FONT_INDIRECT)).escapement, 900);
}

std::vector<uint8_t> gCallbackFace;
int gFontCalls = 0;
int16_t RenameFont(uint16_t code, uint16_t zero, void* data) {
    ++gFontCalls;
    EXPECT_EQ(code, FONTPROC_LOGFONT);
    EXPECT_EQ(zero, 0);
    auto* font = static_cast<uint8_t*>(data);
    // The name has to be saved before the next statement overwrites it.
    gCallbackFace.assign(font + 18, font + 18 + 32);
    // Ten bytes include the terminating zero, without which the rest of the old name would follow.
    std::memcpy(font + 18, "Host Face", 10);
    return 1;  // ignored
}

TEST(LabelWriter, FontCallbackSeesAndChangesEachFontBeforeItIsWritten) {
    TrueTypeSetting setting(1);
    FilterOptions options = NoOptions();
    options.fontProc = RenameFont;
    FilterOptions* saved = gOptions;
    gOptions = &options;
    gFontCalls = 0;
    DrawObject first = MakeLabel("A", "helv");
    DrawObject second = MakeLabel("B", "courier");
    std::vector<WmfRecord> one = WriteLabelRecords(first);
    std::vector<WmfRecord> two = WriteLabelRecords(second);
    // options is a local object, so the global pointer must be put back before the test returns.
    gOptions = saved;
    EXPECT_EQ(gFontCalls, 2);
    // The callback gets the mapped name, not the courier the label asked for, so the mapping is
    // done before it runs.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gCallbackFace.data())), "Courier New");
    EXPECT_EQ(FontOf(Only(one, META_CREATE_FONT_INDIRECT)).face, "Host Face");
    EXPECT_EQ(FontOf(Only(two, META_CREATE_FONT_INDIRECT)).face, "Host Face");
}

// ---- Text objects ------------------------------------------------------------------

// A Text object of one run at (0, 0) whose stream sets a colour and holds
// three strings (dx = dy = 0), its block with width 12 and height 100.
DrawObject ThreeStringText(int16_t rotation) {
    DrawObject text(KIND_TEXT);
    text.rotation = rotation;
    text.originX = 100;
    text.originY = 200;
    text.box = {0, 0, 30, 40};
    text.penColor = 0x00ABCDEF;
    text.penStyle = 1;
    // Fields not set below stay zero. They are little-endian, so for values up to 255 the low byte
    // is enough.
    text.runs.block.assign(14 + 31, 0);
    text.runs.block[8] = 12;
    text.runs.block[10] = 100;
    text.runs.block[12] = 1;
    text.runs.block[14 + 23] = 1;
    kvr::testing::LittleEndianBuilder stream;
    // Tag 6, a length of 3 in two bytes, then blue, green and red.
    stream.Bytes({6, 3, 0, 0x10, 0x20, 0x30});
    for (std::string_view s : {"AB", "C", "D"})
        stream.U8(4).U16(0).Zeros(12).U16(static_cast<uint16_t>(s.size())).Text(s);
    // A font, a record of a tag not listed and a skipped one, then the end.
    stream.Bytes({1, 8, 0, 0, 0x01}).U16(7).U16(9).Bytes({9, 2, 0, 0xAA, 0xBB, 3, 9, 0}).Zeros(9).U8(0);
    text.runs.streams.push_back(stream.Take());
    return text;
}

TEST(TextWriter, StringsOfARunAreSteppedByTheRotation) {
    struct Case {
        int16_t rotation;
        std::pair<int16_t, int16_t> third;  // (x, y) of the string k = 2
    };
    // The third string lies two steps of 12 from the first, 24 in all, with the origin at (100,
    // 200). At 900 that gives 100 + 24 and 200 + 40, the box height. At 1800 the box width is
    // added too: 100 + 30 + 24. At 2700 x is 100 + 30 - 24, and at 3000 it is 100 - 24.
    const Case cases[] = {
        {900, {124, 240}}, {0, {100, 200}}, {1800, {154, 240}}, {2700, {106, 200}}, {3000, {76, 200}}};
    for (const Case& c : cases) {
        DrawObject text = ThreeStringText(c.rotation);
        gWriter.groupDepth = -1;
        std::vector<WmfRecord> records = CaptureRecords([&] { ASSERT_EQ(WriteText(&text), STATUS_OK); });
        std::vector<const WmfRecord*> outs;
        for (const WmfRecord& r : records)
            if (r.function == META_TEXT_OUT) outs.push_back(&r);
        ASSERT_EQ(outs.size(), 3u) << c.rotation;
        EXPECT_EQ(outs[2]->S16(2), c.third.second) << c.rotation;  // "D": one word of text, then y, x
        EXPECT_EQ(outs[2]->S16(3), c.third.first) << c.rotation;
        // The write releases the runs, so the object is built again for each rotation.
        EXPECT_TRUE(text.runs.empty());
    }
}

TEST(TextWriter, InitialFontColourAndAlignmentThenRunRecords) {
    DrawObject text = ThreeStringText(0);
    gWriter.groupDepth = -1;
    std::vector<WmfRecord> records = CaptureRecords([&] { ASSERT_EQ(WriteText(&text), STATUS_OK); });
    std::vector<const WmfRecord*> fonts, colors;
    for (const WmfRecord& r : records) {
        if (r.function == META_CREATE_FONT_INDIRECT) fonts.push_back(&r);
        if (r.function == META_SET_TEXT_COLOR) colors.push_back(&r);
    }
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(FontOf(*fonts[0]).height, 75);  // 3/4 of 100
    EXPECT_EQ(FontOf(*fonts[0]).width, 9);
    // The first colour written is already the run's; the object's own 0x00ABCDEF doesn't come
    // before it.
    EXPECT_EQ(colors[0]->U32(0), 0x00102030u);  // the run's colour record: red 0x30, green 0x20, blue 0x10
}

}  // namespace
}  // namespace kvr::drawtest
