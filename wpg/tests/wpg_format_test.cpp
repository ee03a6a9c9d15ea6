// The WPG codec: length forms both ways, the header, field layouts that
// round-trip and refuse data shorter than they are, and the walk of the
// second text form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvr/frame/filter_files.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/fixtures.h"
#include "kvr/wpg/record_walker.h"
#include "kvr/wpg/text_codes.h"
#include "kvr/wpg/wpg_format.h"

namespace kvr::wpg {
namespace {

// Checks the codec in memory and the record walker on a scratch file. Framing tests compare exact
// bytes in both directions, and layout tests encode, decode and encode again, then cut the data
// short. The text tests turn the visitor's calls into one string, so that order and content are
// compared together. The walker test builds its file with the same encoders the other tests check,
// so a failure there may begin in the framing.
std::vector<uint8_t> HeaderBytes(uint8_t type, uint32_t length) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(EncodeWpgRecordHeader(type, length, out));
    return out;
}

TEST(WpgFraming, WritersTakeTheShortestLengthForm) {
    struct Case {
        uint32_t length;
        std::vector<uint8_t> bytes;
    };
    // The lengths sit on both sides of each change of form: 254 and 255, then 32,767 and 32,768.
    // The sample (5 << 16) | 16 has different high and low words, so swapping them would show.
    const Case cases[] = {
        {0, {0x05, 0x00}},
        {254, {0x05, 0xFE}},
        {255, {0x05, 0xFF, 0xFF, 0x00}},
        {32767, {0x05, 0xFF, 0xFF, 0x7F}},
        {32768, {0x05, 0xFF, 0x00, 0x80, 0x00, 0x80}},
        {(5u << 16) | 16, {0x05, 0xFF, 0x05, 0x80, 0x10, 0x00}},
        {0x7FFFFFFF, {0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeaderBytes(0x05, c.length), c.bytes) << c.length;
        WpgRecordHeader header;
        ASSERT_TRUE(DecodeWpgRecordHeader(c.bytes, header)) << c.length;
        EXPECT_EQ(header.type, 0x05);
        EXPECT_EQ(header.length, c.length);
        EXPECT_EQ(header.headerSize, c.bytes.size());
        // Every shorter piece of the header is incomplete.
        for (size_t n = 0; n < c.bytes.size(); ++n) {
            EXPECT_FALSE(DecodeWpgRecordHeader(std::span(c.bytes).first(n), header)) << c.length << " " << n;
        }
    }
    std::vector<uint8_t> none;
    // One above the largest length the long form can hold; the refusal must leave the output
    // empty.
    EXPECT_FALSE(EncodeWpgRecordHeader(5, 0x80000000u, none));
    EXPECT_TRUE(none.empty());
    // An End record.
    std::vector<uint8_t> end;
    // An empty record is its header alone: the type 16 and a length of 0.
    ASSERT_TRUE(AppendWpgRecord(WPG_END, {}, end));
    EXPECT_EQ(end, (std::vector<uint8_t>{0x10, 0x00}));
}

TEST(WpgFraming, TheHeaderCarriesSignatureAndFileType) {
    std::vector<uint8_t> header;
    EncodeWpgHeader(WpgFileHeader{}, header);
    ASSERT_EQ(header.size(), WPG_HEADER_SIZE);
    EXPECT_EQ(header, (std::vector<uint8_t>{0xFF, 'W', 'P', 'C', 16, 0, 0, 0, 1, 22, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(IsWpgHeader(header));
    std::vector<uint8_t> other = header;
    // Byte 9 holds the file type, so this header differs from a valid one in that byte only.
    other[9] = 21;
    EXPECT_FALSE(IsWpgHeader(other));
    other = header;
    other[3] = 'D';
    EXPECT_FALSE(IsWpgHeader(other));
    EXPECT_FALSE(IsWpgHeader(std::span(header).first(15)));
}

// The layouts have no comparison of their own, so the encoded bytes are compared instead. A field
// that Decode drops shows up as a difference in the second encoding, provided the sample gives it
// a value other than its default. The last check takes one byte away and expects a refusal.
template <typename Layout>
void ExpectRoundTrip(const Layout& layout, size_t size, const char* name) {
    std::vector<uint8_t> data;
    Encode(layout, data);
    ASSERT_EQ(data.size(), size) << name;
    Layout back;
    ASSERT_TRUE(Decode(data, back)) << name;
    std::vector<uint8_t> again;
    Encode(back, again);
    EXPECT_EQ(again, data) << name;
    EXPECT_FALSE(Decode(std::span(data).first(size - 1), back)) << name;
}

TEST(WpgLayouts, FixedLayoutsRoundTripAndRefuseShortData) {
    ExpectRoundTrip(WpgFillAttributes{3, 7}, 2, "fill");
    ExpectRoundTrip(WpgLineAttributes{2, 9, 300}, 4, "line attributes");
    ExpectRoundTrip(WpgLine{-1, 2, -3, 4}, 8, "line");
    ExpectRoundTrip(WpgRectangle{10, 20, 300, -40}, 8, "rectangle");
    ExpectRoundTrip(WpgEllipse{1000, 1000, 400, 300, 45, 10, 350, 3}, 16, "ellipse");
    ExpectRoundTrip(WpgTextAttributes{60, 120, WPG_FONT_TIMES, 1, 2, 3, 90}, 22, "text attributes");
    ExpectRoundTrip(WpgStart{1, 0, 9600, 7200}, 6, "start");
    ExpectRoundTrip(WpgOutputAttributes{4, 5}, 10, "output attributes");
    ExpectRoundTrip(WpgText2Head{30, 0, 1, 2, 3, 4, 50}, WPG_TEXT2_HEAD_SIZE, "text2");

    // The fields lie where the format has them.
    std::vector<uint8_t> attributes;
    // A round trip would still pass if Encode and Decode shared the same wrong offset, so these
    // checks pin the positions themselves. The two bytes of each word differ, which also shows
    // that the low byte comes first: 0x0506 puts 0x06 at offset 14.
    Encode(WpgTextAttributes{0x0102, 0x0304, 0x0506, 7, 8, 9, 0x0A0B}, attributes);
    EXPECT_EQ(attributes[14], 0x06);
    EXPECT_EQ(attributes[17], 7);
    EXPECT_EQ(attributes[18], 8);
    EXPECT_EQ(attributes[19], 9);
    EXPECT_EQ(attributes[20], 0x0B);
}

TEST(WpgLayouts, CountsMustFitTheirRecord) {
    std::vector<uint8_t> polyline;
    Encode(WpgPointList{{{1, 2}, {3, 4}, {5, 6}}}, polyline);
    WpgPointList points;
    ASSERT_TRUE(Decode(polyline, points));
    EXPECT_EQ(points.points.size(), 3u);
    EXPECT_EQ(points.points[2].y, 6);
    // With 13 of the 14 bytes, 11 are left behind the count where three points need 12.
    EXPECT_FALSE(Decode(std::span(polyline).first(polyline.size() - 1), points));
    // The low byte of the count becomes 255, which would need 1,020 bytes of points where only 12
    // follow.
    polyline[0] = 0xFF;  // 255 points claimed
    EXPECT_FALSE(Decode(polyline, points));

    std::vector<uint8_t> text;
    Encode(WpgTextHead{3, 10, 20}, text);
    // The head claims three characters and two follow, so decoding fails until the third is added.
    text.insert(text.end(), {'a', 'b'});
    WpgTextHead head;
    EXPECT_FALSE(Decode(text, head));
    text.push_back('c');
    EXPECT_TRUE(Decode(text, head));

    std::vector<uint8_t> map;
    // Two colours are claimed, and the map is refused while only the first triple is present.
    Encode(WpgColorMapHead{250, 2}, map);
    Encode(WpgRgb{1, 2, 3}, map);
    WpgColorMapHead colors;
    EXPECT_FALSE(Decode(map, colors));
    Encode(WpgRgb{4, 5, 6}, map);
    EXPECT_TRUE(Decode(map, colors));
    EXPECT_EQ(colors.first, 250);
}

// What the text walk saw, as text.
class Recorder : public WpgTextVisitor {
public:
    // Each call adds its own bracketed piece, so a run split in two would read differently from
    // one whole run.
    std::string seen;
    void AttributeOn(uint8_t a) override { seen += "[on " + std::to_string(a) + "]"; }
    void FontChange(uint8_t f) override { seen += "[font " + std::to_string(f) + "]"; }
    void ColorChange(uint8_t c) override { seen += "[colour " + std::to_string(c) + "]"; }
    void Characters(std::span<const uint8_t> run) override { seen += "<" + std::string(run.begin(), run.end()) + ">"; }
};

std::string Walked(const std::vector<uint8_t>& text) {
    Recorder r;
    WalkWpgText(text, r);
    return r.seen;
}

// Builds a complete font change: the length word 32 plus the 4 leading bytes makes 36, just enough
// to hold the font number at offset 32.
std::vector<uint8_t> FontCode(uint8_t font) {
    std::vector<uint8_t> code{0xD1, 1, 32, 0};
    code.resize(36, 0);
    code[32] = font;
    return code;
}

TEST(WpgText2, TheWalkFollowsTheCodesAndStopsAtTheData) {
    struct Case {
        const char* name;
        std::vector<uint8_t> text;
        std::string seen;
    };
    std::vector<uint8_t> font = FontCode(7);
    std::vector<uint8_t> fontThenText = font;
    fontThenText.insert(fontThenText.end(), {'H', 'i'});
    const Case cases[] = {
        {"runs and controls", {'a', 'b', 0x0D, 'c', 0x0A, 0x0B, 'd', 0x80, 0x01}, "<ab\rc\n><d>"},
        {"attributes", {0xC3, 12, 0xC3, 'x', 0xC4, 12, 0xC4, 0xC3, 8, 0xC3}, "[on 12]<x>[on 8]"},
        {"fixed functions", {0xC0, 1, 2, 3, 'a', 0xC6, 0, 0, 0, 0, 0, 'b'}, "<a><b>"},
        {"font change", fontThenText, "[font 7]<Hi>"},
        {"colour change", {0xD1, 2, 4, 0, 0xAA, 9, 0, 0, 'z'}, "[colour 9]<z>"},
        // The colour byte is outside this code: nothing is taken.
        {"short colour code", {0xD1, 2, 0, 0, 'z'}, "<z>"},
        // A code that runs past the data ends the walk.
        {"code past the end", {'a', 0xC1, 1, 2}, "<a>"},
        {"variable code past the end", {'a', 0xD1, 1, 40, 0, 1, 2}, "<a>"},
        {"cut variable code", {'a', 0xD1, 1}, "<a>"},
        {"font code short of its byte", {0xD1, 1, 4, 0, 1, 2, 3, 4, 'q'}, "<q>"},
    };
    // In the first case 0x0D and 0x0A stay inside the run, while 0x0B ends it and is stepped over
    // as a one-byte code. The bytes 0x80 and 0x01 are stepped over in the same way and leave no
    // trace. In the attribute case 0xC4 is passed over silently, since the visitor has no call for
    // switching an attribute off.
    for (const Case& c : cases) EXPECT_EQ(Walked(c.text), c.seen) << c.name;
}

TEST(WpgWalker, HeadersAreWalkedWithoutReadingTheData) {
    kvr::testing::ScratchDir scratch;
    // Zeros will do for the first 24 bytes, because the walker starts behind them and does not
    // look at them. The line record then takes bytes 24 to 33, the 300-byte record 34 to 337, and
    // the last header 338 to 343.
    std::vector<uint8_t> file(24, 0);
    AppendWpgRecord(WPG_LINE, std::vector<uint8_t>(8, 1), file);
    AppendWpgRecord(200, std::vector<uint8_t>(300, 2), file);
    EncodeWpgRecordHeader(WPG_POLYLINE, 40000, file);  // runs past the end
    const std::string path = scratch.File("walk.wpg");
    kvr::testing::WriteFileBytes(path, file);
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    WpgRecordWalker walker(stream);
    ASSERT_EQ(walker.Start(), STATUS_OK);
    WpgRecordHeader header;
    ASSERT_EQ(walker.NextHeader(header), WpgRecordWalker::Step::RECORD);
    EXPECT_EQ(header.type, WPG_LINE);
    std::vector<uint8_t> data;
    // NextHeader read 6 bytes for a 2-byte header, so getting all eight data bytes back shows that
    // it returned to the start of the data.
    ASSERT_EQ(walker.ReadData(header.length, data), STATUS_OK);
    EXPECT_EQ(data, std::vector<uint8_t>(8, 1));
    ASSERT_EQ(walker.NextHeader(header), WpgRecordWalker::Step::RECORD);
    EXPECT_EQ(header.type, 200);
    EXPECT_EQ(header.length, 300u);
    // Type 200 is not in the list of record types; the walk needs only its length to step over it.
    EXPECT_TRUE(walker.SkipData(header.length));
    ASSERT_EQ(walker.NextHeader(header), WpgRecordWalker::Step::RECORD);
    EXPECT_EQ(header.type, WPG_POLYLINE);
    EXPECT_EQ(header.length, 40000u);
    // The file ends right behind the last header, so its 40,000 bytes of data are missing
    // entirely.
    EXPECT_EQ(walker.Remaining(), 0u);
    // A failed read leaves the position where it was, so the same record can still be given to
    // SkipData, which ends the walk.
    EXPECT_EQ(walker.ReadData(header.length, data), STATUS_READ);
    EXPECT_FALSE(walker.SkipData(header.length));
    EXPECT_EQ(walker.NextHeader(header), WpgRecordWalker::Step::END_OF_FILE);
    ClosePagedFile(stream);

    // A header the file ends inside.
    file.resize(24);
    // The 0xFF announces a length word of which only one byte exists: three bytes are there and
    // four are needed.
    file.insert(file.end(), {WPG_LINE, 0xFF, 0x00});
    kvr::testing::WriteFileBytes(path, file);
    stream = OpenPagedFile(path.c_str(), "rb");
    WpgRecordWalker cut(stream);
    ASSERT_EQ(cut.Start(), STATUS_OK);
    EXPECT_EQ(cut.NextHeader(header), WpgRecordWalker::Step::HEADER_CUT_OFF);
    ClosePagedFile(stream);
}

}  // namespace
}  // namespace kvr::wpg
