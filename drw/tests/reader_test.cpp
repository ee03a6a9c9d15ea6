// The record loop: the tree the member counts build, the records that
// change the background rectangle, the data records that attach to the
// current symbol, the font list, and what the loop does with types it does
// not know.
#include <gtest/gtest.h>

#include "kvr/drw/record_codec.h"
#include "kvr/testing/drw_builder.h"
#include "kvr/testing/drw_reading.h"

namespace kvr::drw {
namespace {

using kvr::testing::DrwBuilder;
using kvr::testing::DrwReadFixture;
using kvr::testing::DrwSymbolBlock;
using kvr::testing::Kinds;
using kvr::testing::ReadResult;
using Bytes = std::vector<uint8_t>;

// A block holds its kind as a plain byte, so the enum has to be cast before the two can be
// compared.
constexpr uint8_t K(DrwKind kind) { return static_cast<uint8_t>(kind); }

// The common beginning of most tests. It adds no end record: a caller that wants a sound file must
// finish with End().
DrwBuilder Started() {
    DrwBuilder drawing;
    drawing.Header();
    return drawing;
}

TEST(DrwReader, BofAndEofFileGiveTheBackgroundRectangleAlone) {
    DrwReadFixture fixture;
    // The shortest file that reads: no header records beyond BOF, so what follows are the reader's
    // own defaults.
    ReadResult result = fixture.Read(DrwBuilder().Record(RecordType::BOF, {2}).End().bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    // The reader makes the background rectangle itself and puts it at index 0, so in all these
    // tests the file's first top-level symbol is symbols[1].
    ASSERT_EQ(result.drawing.symbols.size(), 1u);
    const SymbolBlock& background = result.drawing.symbols[0]->block;
    EXPECT_EQ(background.kind(), K(DrwKind::Rectangle));
    EXPECT_EQ(background.penStyle(), kNoPen);
    EXPECT_EQ(background.fillStyle(), kHollow);
    EXPECT_EQ(background.fcolor(), kWhite);
    // symbolCount counts symbols read from the file, which leaves out the background although it
    // is in the list.
    EXPECT_EQ(result.drawing.symbolCount, 0u);
    EXPECT_TRUE(result.drawing.backgroundColours.empty());
}

TEST(DrwReader, AFileWithoutEofFileIsCutShort) {
    DrwReadFixture fixture;
    // The rectangle itself is complete, but without End() the loop runs out of bytes looking for
    // another record.
    EXPECT_EQ(fixture.Read(Started().Rectangle({0, 0, 10, 10}, 0xFF).bytes()).status, STATUS_READ);
}

TEST(DrwReader, ACompositeOfNoMembersTakesOneAndTheNextFollowsIt) {
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(
        Started().Group(DrwKind::Composite, 0).Rectangle({0, 0, 1, 1}, 0).Ellipse({0, 0, 2, 2}, 0).End().bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const DrwSymbolList& top = result.drawing.symbols;
    // The stated count of 0 acts as 1: the composite takes the rectangle and is then full, so the
    // ellipse goes to the top level.
    EXPECT_EQ(Kinds(top), (Bytes{K(DrwKind::Rectangle), K(DrwKind::Composite), K(DrwKind::Ellipse)}));
    EXPECT_EQ(Kinds(top[1]->members), (Bytes{K(DrwKind::Rectangle)}));
    // Members count as well as top-level symbols: composite, rectangle and ellipse make 3.
    EXPECT_EQ(result.drawing.symbolCount, 3u);
}

TEST(DrwReader, AnObjectAfterNestedCompleteGroupsReturnsToTheTopLevel) {
    DrwReadFixture fixture;
    // The ellipse fills the inner group, and the inner group was already the second and last
    // member of the outer one. The line therefore has to climb two levels, not one.
    ReadResult result = fixture.Read(Started()
                                         .Group(DrwKind::Composite, 2)
                                         .Rectangle({0, 0, 1, 1}, 0)
                                         .Group(DrwKind::Composite, 1)
                                         .Ellipse({0, 0, 2, 2}, 0)
                                         .Line({0, 0}, {5, 5})
                                         .End()
                                         .bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const DrwSymbolList& top = result.drawing.symbols;
    ASSERT_EQ(Kinds(top), (Bytes{K(DrwKind::Rectangle), K(DrwKind::Composite), K(DrwKind::Line)}));
    const DrwSymbolList& outer = top[1]->members;
    ASSERT_EQ(Kinds(outer), (Bytes{K(DrwKind::Rectangle), K(DrwKind::Composite)}));
    EXPECT_EQ(Kinds(outer[1]->members), (Bytes{K(DrwKind::Ellipse)}));
}

TEST(DrwReader, AnObjectAfterAnInnerGroupStaysInTheOuterOneWhileItIsOpen) {
    DrwReadFixture fixture;
    // The line fills the path, but the composite has only one of its three members by then. The
    // ellipse and the rectangle complete it, and the second line is the first symbol outside.
    ReadResult result = fixture.Read(Started()
                                         .Group(DrwKind::Composite, 3)
                                         .Group(DrwKind::OpenPath, 1)
                                         .Line({0, 0}, {1, 1})
                                         .Ellipse({0, 0, 2, 2}, 0)
                                         .Rectangle({0, 0, 1, 1}, 0)
                                         .Line({0, 0}, {5, 5})
                                         .End()
                                         .bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const DrwSymbolList& top = result.drawing.symbols;
    ASSERT_EQ(Kinds(top), (Bytes{K(DrwKind::Rectangle), K(DrwKind::Composite), K(DrwKind::Line)}));
    EXPECT_EQ(Kinds(top[1]->members), (Bytes{K(DrwKind::OpenPath), K(DrwKind::Ellipse), K(DrwKind::Rectangle)}));
}

TEST(DrwReader, AClipPathOwnsOneMemberMoreThanItStates) {
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(Started()
                                         .Group(DrwKind::ClipPath, 1)
                                         .Rectangle({0, 0, 1, 1}, 0)
                                         .Ellipse({0, 0, 2, 2}, 0)
                                         .Line({0, 0}, {5, 5})
                                         .End()
                                         .bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const DrwSymbolList& top = result.drawing.symbols;
    ASSERT_EQ(Kinds(top), (Bytes{K(DrwKind::Rectangle), K(DrwKind::ClipPath), K(DrwKind::Line)}));
    // The extra member shows in the block too: the stated 1 has become 2 after reading, so code
    // that goes by memberCount() agrees with the member list.
    EXPECT_EQ(top[1]->block.memberCount(), 2);
    EXPECT_EQ(top[1]->members.size(), 2u);
}

TEST(DrwReader, ACompositeInAClipPathTakesTheClipPathsExtents) {
    SymbolBlock clip = DrwSymbolBlock(DrwKind::ClipPath, {10, 10, 110, 60});
    // A clip path takes one member more than it states, so 0 is enough to make the composite its
    // member.
    clip.SetU16(symbol::kPathCount, 0);
    SymbolBlock composite = DrwSymbolBlock(DrwKind::Composite, {20, 20, 220, 120});
    composite.SetU16(symbol::kCompositeCount, 1);
    // A non-zero scale shows that the reader adds to what is there and does not overwrite it.
    composite.SetPoint(symbol::kScale, {5, 6});
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(Started().Symbol(clip).Symbol(composite).Rectangle({0, 0, 1, 1}, 0).End().bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const SymbolBlock& read = result.drawing.symbols[1]->members[0]->block;
    // The composite keeps its corner at (20, 20) but takes the clip path's size of 100 x 50, so
    // its far corner moves from (220, 120) to (120, 70).
    EXPECT_EQ(read.box(), (DrwBox{20, 20, 120, 70}));
    // The scale grows by the size that was lost: 200 - 100 in x and 100 - 50 in y, which gives
    // (105, 56).
    EXPECT_EQ(read.scale(), (DrwPoint{5 + 200 - 100, 6 + 100 - 50}));
}

TEST(DrwReader, BoxKindsWithoutACornerSizeGetTheDefault) {
    for (DrwKind kind : {DrwKind::Rectangle, DrwKind::Ellipse, DrwKind::RoundRect}) {
        SymbolBlock zero = DrwSymbolBlock(kind, {0, 0, 10, 10});
        // Two copies that differ only in the corner size, so one read shows both the default and a
        // value that is left alone.
        SymbolBlock seven = zero;
        seven.SetS16(symbol::kBound, 7);
        DrwReadFixture fixture;
        ReadResult result = fixture.Read(Started().Symbol(zero).Symbol(seven).End().bytes());
        ASSERT_EQ(result.status, STATUS_OK);
        // Only zero is replaced by 25. The kind is printed as an int because gtest would stream a
        // uint8_t as a character.
        EXPECT_EQ(result.drawing.symbols[1]->block.S16(symbol::kBound), 25) << int(K(kind));
        EXPECT_EQ(result.drawing.symbols[2]->block.S16(symbol::kBound), 7) << int(K(kind));
    }
}

TEST(DrwReader, KindsWithoutDrawingAreReadAndKindsPast29EndTheRead) {
    DrwReadFixture fixture;
    // Kind 4 adds a symbol to the tree like the others.
    ReadResult quiet = fixture.Read(Started().Symbol(DrwSymbolBlock(DrwKind::Null4, {})).End().bytes());
    ASSERT_EQ(quiet.status, STATUS_OK);
    EXPECT_EQ(Kinds(quiet.drawing.symbols), (Bytes{K(DrwKind::Rectangle), 4}));
    SymbolBlock bad;
    // The first value past the known range. It is an error for the whole read and not a record to
    // skip.
    bad.SetU8(symbol::kKind, 30);
    EXPECT_EQ(fixture.Read(Started().Symbol(bad).End().bytes()).status, STATUS_BAD_FORMAT);
}

TEST(DrwReader, BackgroundColoursComeBackInOrderAndOnlyANonWhiteOneFillsThePage) {
    // Adds a page record of six low-first words: 0x0D20 and 0x12C0 are a size of 3360 x 4800, then
    // 0x0168 and 0x00F0, 360 and 240, come twice as margins. Callers add it after the background
    // colours.
    const auto page = [](DrwBuilder& drawing) -> DrwBuilder& {
        return drawing.Record(RecordType::Page,
                              {0x20, 0x0D, 0xC0, 0x12, 0x68, 0x01, 0xF0, 0x00, 0x68, 0x01, 0xF0, 0x00});
    };
    DrwReadFixture fixture;
    DrwBuilder white;
    // BOF is written directly and not through Header(), so that the test alone decides which
    // colours and page the file has.
    white.Record(RecordType::BOF, {2}).BackgroundColour(kWhite);
    ReadResult plain = fixture.Read(page(white).End().bytes());
    ASSERT_EQ(plain.status, STATUS_OK);
    EXPECT_EQ(plain.drawing.backgroundColours, (std::vector<uint32_t>{kWhite}));
    EXPECT_EQ(plain.drawing.symbols[0]->block.fillStyle(), kHollow);
    // With white the page record leaves no trace on the background: it stays hollow and its box
    // stays empty.
    EXPECT_EQ(plain.drawing.symbols[0]->block.box(), DrwBox{});

    DrwBuilder blue;
    // White comes after blue to show that it does not undo the fill: both colours are listed, but
    // the rectangle stays blue.
    blue.Record(RecordType::BOF, {2}).BackgroundColour(0x00FF0000).BackgroundColour(kWhite);
    ReadResult filled = fixture.Read(page(blue).End().bytes());
    ASSERT_EQ(filled.status, STATUS_OK);
    EXPECT_EQ(filled.drawing.backgroundColours, (std::vector<uint32_t>{0x00FF0000, kWhite}));
    const SymbolBlock& background = filled.drawing.symbols[0]->block;
    EXPECT_EQ(background.fillStyle(), kSolid);
    EXPECT_EQ(background.fcolor(), 0x00FF0000u);
    // The box starts at the margins (360, 240) and adds the page size, so it ends at (3720, 5040).
    // The frame box must be set to the same values.
    EXPECT_EQ(background.box(), (DrwBox{360, 240, 360 + 3360, 240 + 4800}));
    EXPECT_EQ(background.Box(symbol::kBoxFrame), (DrwBox{360, 240, 360 + 3360, 240 + 4800}));
}

TEST(DrwReader, DataRecordsAttachToTheCurrentSymbol) {
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(DrwBuilder()
                                         .Header()
                                         .Points({{1, 2}, {3, 4}})  // before any Symbol: the background's
                                         .Poly(DrwKind::OpenPolygon, {{10, 10}, {20, 30}, {-5, 7}})
                                         .Label({100, 200}, "Hello")
                                         .Symbol(DrwSymbolBlock(DrwKind::Label, {0, 0, 5, 5}))  // no Text record
                                         .Symbol(DrwSymbolBlock(DrwKind::ClosedSpline, {}))
                                         .Record(RecordType::Band, {1, 0, 2, 0, 0xFF, 0xFF, 5, 0, 9, 9})
                                         .End()
                                         .bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const DrwSymbolList& top = result.drawing.symbols;
    // The background and the four symbols; data records add no symbols of their own.
    ASSERT_EQ(top.size(), 5u);
    EXPECT_EQ(top[0]->points, (std::vector<DrwPoint>{{1, 2}, {3, 4}}));
    // The points come back measured from their smallest x and y, here -5 and 7: (10, 10) is (15,
    // 3), and (-5, 7) is (0, 0).
    EXPECT_EQ(top[1]->points, (std::vector<DrwPoint>{{15, 3}, {25, 23}, {0, 0}}));
    EXPECT_EQ(top[2]->text, "Hello");
    // A label without a Text record has no text at all, which is not the same as an empty text. It
    // also shows that "Hello" did not carry over to the next label.
    EXPECT_FALSE(top[3]->text.has_value());
    EXPECT_TRUE(top[3]->points.empty());
    // On a spline a Band record is a list of points, not bitmap rows. FF FF is -1, so the second
    // point is (-1, 5).
    EXPECT_EQ(top[4]->points, (std::vector<DrwPoint>{{1, 2}, {-1, 5}}));  // the Band's last 2 bytes make no point
}

TEST(DrwReader, APolygonOfPartPointsIsDamaged) {
    DrwReadFixture fixture;
    // Five bytes are one point and a byte over. A Polygon record must hold whole points, unlike
    // the Band record on a spline, whose spare bytes are dropped.
    ReadResult result = fixture.Read(Started()
                                         .Symbol(DrwSymbolBlock(DrwKind::OpenPolygon, {}))
                                         .Record(RecordType::Polygon, {1, 0, 2, 0, 3})
                                         .End()
                                         .bytes());
    EXPECT_EQ(result.status, STATUS_BAD_FORMAT);
}

TEST(DrwReader, TextHeadersTakeOneParagraphPerTextParaUpToTheirCount) {
    // A 14-byte header and one 31-byte paragraph entry; byte 12 is the low byte of the paragraph
    // count.
    Bytes header(14 + 31, 0);
    header[12] = 1;
    // Builds a Text symbol whose header always states one paragraph, followed by as many TextPara
    // records as asked for, with the texts a0, a1 and so on.
    const auto drawing = [&](int paragraphs) {
        DrwBuilder builder = Started();
        builder.Symbol(DrwSymbolBlock(DrwKind::Text, {})).Record(RecordType::TextHdr, header);
        for (int i = 0; i < paragraphs; ++i) builder.Record(RecordType::TextPara, {'a', static_cast<uint8_t>('0' + i)});
        return builder.End().bytes();
    };
    DrwReadFixture fixture;
    ReadResult one = fixture.Read(drawing(1));
    ASSERT_EQ(one.status, STATUS_OK);
    // Fatal, because the next line goes through the header.
    ASSERT_TRUE(one.drawing.symbols[1]->textHeader);
    EXPECT_EQ(one.drawing.symbols[1]->textHeader->paragraphs.at(0).text, "a0");
    // The second TextPara finds the one stated place taken, and the read ends with an error: the
    // extra text is not dropped quietly.
    EXPECT_EQ(fixture.Read(drawing(2)).status, STATUS_BAD_FORMAT);
    // No header at all: no paragraph has a place.
    EXPECT_EQ(fixture.Read(Started().Record(RecordType::TextPara, {'x'}).End().bytes()).status, STATUS_BAD_FORMAT);
}

TEST(DrwReader, FontRecordsAndNamesMakeTheFontList) {
    // One Font record: the id in byte 0, pitch and family in byte 18 and the 32-byte face name
    // from byte 19.
    Bytes font(51, 0);
    font[0] = 7;
    font[18] = 0x22;
    // Two bytes that are no part of the name stand before it, and the list entry is expected
    // without them.
    const std::string face = "\xA9\xFFSwiss";
    std::copy(face.begin(), face.end(), font.begin() + 19);
    DrwReadFixture fixture;
    // A Font record stands between two names, so the ids show where each comes from. The first
    // name also has a byte after its zero, and the last is longer than a face name can be.
    ReadResult result = fixture.Read(Started()
                                         .Record(RecordType::FontName, {'R', 'o', 'm', 'a', 'n', 0, 'x'})
                                         .Record(RecordType::Font, font)
                                         .Record(RecordType::FontName, Bytes(40, 'L'))
                                         .End()
                                         .bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const auto& fonts = result.drawing.fontList;
    ASSERT_EQ(fonts.size(), 3u);
    // A FontName record has no id, so its entry takes its place in the list: 0 here and 2 for the
    // last one. The Font record between them brings its own id, 7.
    EXPECT_EQ(fonts[0].id, 0);
    // A name alone says nothing about pitch or family, so the entry gets 48, the same value as the
    // list's end entry.
    EXPECT_EQ(fonts[0].pitchAndFamily, 48);
    EXPECT_EQ(fonts[0].face, "Roman");
    EXPECT_EQ(fonts[1].id, 7);
    // Only the family, the high four bits, is kept: 0x22 becomes 0x20.
    EXPECT_EQ(fonts[1].pitchAndFamily, 0x20);
    EXPECT_EQ(fonts[1].face, "Swiss");
    EXPECT_EQ(fonts[2].id, 2);
    EXPECT_EQ(fonts[2].face, std::string(31, 'L'));
    // Font records are also kept whole in a list of their own, where names alone do not appear.
    ASSERT_EQ(result.drawing.fontRecords.size(), 1u);
    EXPECT_EQ(result.drawing.fontRecords[0].id, 7);
    // An id that is not in the list gives a reference to the shared end entry, never a null. The
    // addresses are compared because an entry with equal contents would not prove that.
    EXPECT_EQ(&FindDrwFont(fonts, 9), &kDrwFontListEnd);
    EXPECT_EQ(FindDrwFont(fonts, 9).pitchAndFamily, 48);
}

TEST(DrwReader, TheResolutionBecomesTheOptionsUnitsPerInch) {
    DrwReadFixture fixture;
    // Cleared first, so that 1200 afterwards can only have come from the file.
    fixture.options.unitsPerInch = 0;
    ReadResult result = fixture.Read(DrwBuilder().Header(1200).End().bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.drawing.resolution, 1200);
    EXPECT_EQ(fixture.options.unitsPerInch, 1200);
}

TEST(DrwReader, UnknownTypesAreSkippedStoredOrDecodedByTheirRange) {
    DrwReadFixture fixture;
    // Type 100 carries 10 bytes as they are, FF among them.
    const Bytes raw = {0xFF, 1, 2, 3, 0xFF, 0xFF, 6, 7, 8, 9};
    // Taken as coded bytes, FF FF 06 would be a run of 255 sixes and overrun the length of 10, so
    // STATUS_OK shows that the body was skipped as stored.
    EXPECT_EQ(fixture.Read(Started().Stored({10, 100}).Stored(raw).End().bytes()).status, STATUS_OK);
    // Type 50 carries a coded body: 3 stored bytes for 10.
    EXPECT_EQ(fixture.Read(Started().Stored({10, 50, 0xFF, 10, 0x41}).End().bytes()).status, STATUS_OK);
    // A coded body under type 96 is taken for 10 stored bytes: the end
    // record is swallowed and the file ends inside the skip.
    EXPECT_EQ(fixture.Read(Started().Stored({10, 96, 0xFF, 10, 0x41}).End().bytes()).status, STATUS_READ);
    // The same bytes as for type 96, read without error: 95 is the last type whose body is
    // decoded, and the limit lies between the two.
    EXPECT_EQ(fixture.Read(Started().Stored({10, 95, 0xFF, 10, 0x41}).End().bytes()).status, STATUS_OK);
}

// The progress procedures are free functions without a context argument, so what they receive is
// kept here. A test must clear it before it reads.
std::vector<uint16_t> gReported;
int16_t RecordProgress(uint16_t value) {
    gReported.push_back(value);
    // Zero lets the read go on.
    return 0;
}
// Any other answer ends the read and becomes its status; 77 is a number that no other outcome in
// these tests gives.
int16_t StopAtOnce(uint16_t) { return 77; }

// A file of exactly 1000 bytes whose second record ends at byte 500.
Bytes ThousandBytes() {
    // The two values alternate, so no byte equals its neighbour and neither is the escape FF.
    // Nothing is packed into runs, and the body takes exactly its own length in the file.
    const auto comment = [](size_t length) {
        Bytes body(length);
        for (size_t i = 0; i < length; ++i) body[i] = i % 2 ? 0x41 : 0x42;
        return body;
    };
    DrwBuilder drawing;
    // BOF takes 3 bytes: length, type and one of body. A body of 493 needs the long length form,
    // FF and two bytes, then the type: 4 + 493 = 497, which ends at 500.
    drawing.Record(RecordType::BOF, {2}).Record(RecordType::Comment, comment(493));
    EXPECT_EQ(drawing.bytes().size(), 500u);
    // 4 + 494 = 498 bytes and an end record of 2 bring the file to 1000.
    drawing.Record(RecordType::Comment, comment(494)).End();
    EXPECT_EQ(drawing.bytes().size(), 1000u);
    return drawing.bytes();
}

TEST(DrwReader, ProgressFollowsThePositionInTheFileAndAnAnswerStopsTheRead) {
    DrwReadFixture fixture;
    fixture.options.progressProc = RecordProgress;
    fixture.options.progressStart = 0;
    fixture.options.progressEnd = 50;
    gReported.clear();
    ASSERT_EQ(fixture.Read(ThousandBytes()).status, STATUS_OK);
    ASSERT_FALSE(gReported.empty());
    // Byte 500 of 1000 is half way, and half of the range from 0 to 50 is 25.
    EXPECT_NE(std::find(gReported.begin(), gReported.end(), 25), gReported.end());
    EXPECT_EQ(gReported.back(), 50);
    // A value is passed on only when it has changed, so small records do not call the procedure
    // again and again with the same number.
    for (size_t i = 1; i < gReported.size(); ++i) EXPECT_NE(gReported[i], gReported[i - 1]);

    fixture.options.progressProc = StopAtOnce;
    fixture.options.progressStart = 100;  // a value not reported last
    fixture.options.progressEnd = 200;
    // The procedure's answer comes back unchanged as the status of the read.
    EXPECT_EQ(fixture.Read(ThousandBytes()).status, 77);
}

TEST(DrwReader, DeeplyNestedGroupsReadAndFreeWithoutRecursion) {
    DrwBuilder drawing = Started();
    // Each group is the one member of the group before it, so the tree is 100000 levels deep. The
    // innermost group never gets its member, and the file still reads.
    for (int i = 0; i < 100000; ++i) drawing.Group(DrwKind::Composite, 1);
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(drawing.End().bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    EXPECT_EQ(result.drawing.symbolCount, 100000u);
    // Released here by name, so that freeing the deep tree is part of the test: one call per level
    // could use up the stack.
    result.drawing.Release();
    EXPECT_TRUE(result.drawing.symbols.empty());
}

}  // namespace
}  // namespace kvr::drw

namespace kvr::drw {
namespace {

TEST(DrwReaderFixtures, TheKeptDrawingsReadWhole) {
    struct Case {
        const char* file;
        // Counts members of groups and leaves out the background. For shapes.drw, 9 symbols with 7
        // at the top level mean 6 of its own there and 3 inside groups.
        uint32_t symbols;
        size_t topLevel;  // the background rectangle included
    };
    for (const Case& c :
         {Case{"shapes.drw", 9, 7}, Case{"bitmaps.drw", 4, 5}, Case{"text_and_unknown_records.drw", 1, 2}}) {
        // A new fixture for each drawing, so files left by one cannot be counted against the next.
        kvr::testing::DrwReadFixture fixture;
        kvr::testing::ReadResult result =
            fixture.Read(kvr::testing::ReadFileBytes(std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + c.file));
        ASSERT_EQ(result.status, STATUS_OK) << c.file;
        EXPECT_EQ(result.drawing.symbolCount, c.symbols) << c.file;
        EXPECT_EQ(result.drawing.symbols.size(), c.topLevel) << c.file;
        // Temporary files belong to the drawing until it is released, so the directory can be
        // checked only after this.
        result.drawing.Release();
        EXPECT_TRUE(fixture.TempFiles().empty()) << c.file;
    }
}

}  // namespace
}  // namespace kvr::drw
