// The deliverable as a host sees it: its exports, recognition, switches,
// units and progress, whole conversions and what a failed one leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wpg_builder.h"
#include "kvr/wpg/text_codes.h"
#include "wpg_test_support.h"

namespace kvr::wpgtest {
namespace {

using kvr::testing::FilterLibrary;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;
using kvr::testing::WpgBuilder;
using namespace kvr::wpg;

// A drawing with a colour map of its own: red lines, a blue filled polygon.
std::vector<uint8_t> SmallDrawing() {
    // The End record must stay last and the polygon just before it, because other tests damage
    // this drawing by cutting a few bytes off its tail. Colours 1 and 2 come from the map, so a
    // test can tell them from the default palette.
    return WpgBuilder(1200, 600)
        .ColorMap(0, {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}})
        .LineAttributes(1, 1, 10)
        .Line(0, 0, 1200, 600)
        .FillAttributes(1, 2)
        .Polygon({{100, 100}, {500, 100}, {300, 400}})
        .End()
        .Take();
}

TEST(WpgExports, OnlyTheFourEntriesAreVisible) {
    // The whole list is compared, so an entry added to the library fails this test just as a
    // missing one does.
    const std::vector<std::string> names = FilterLibrary::ExportedFunctions("KVRIWPV");
    EXPECT_EQ(names, (std::vector<std::string>{"KVRIMPORTFILTER", "KVRISMYFILE", "KVRLOADWPV", "WEP"}));
}

TEST(WpgExports, RecognitionWantsADrawingRecordAndConversionAWholeFile) {
    // Recognition and conversion are judged apart, since they can disagree both ways: a file with
    // only Start and End converts but is not claimed, and a drawing record with missing data is
    // claimed but does not convert.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int16_t recognised;
        bool converts;  // to a metafile, status 0
    };
    // Returns the builder without an End record, so that each case can add one more record, or
    // leave the End out.
    auto attributesOnly = [] {
        return WpgBuilder().FillAttributes(1, 1).LineAttributes(1, 1, 1).ColorMap(0, {{1, 2, 3}});
    };
    std::vector<uint8_t> badType = SmallDrawing();
    badType[9] = 21;
    std::vector<uint8_t> badSignature = SmallDrawing();
    badSignature[1] = 'X';
    // The record's header is whole and promises 100 bytes, of which 50 remain. That is enough for
    // recognition, which does not need the data to be there.
    std::vector<uint8_t> cutData = WpgBuilder().Record(WPG_POLYLINE, std::vector<uint8_t>(100, 1)).Take();
    cutData.resize(cutData.size() - 50);
    std::vector<uint8_t> tiny = SmallDrawing();
    tiny.resize(19);
    std::vector<uint8_t> cutHeader = WpgBuilder().FillAttributes(1, 1).Take();
    // A length byte of 0xFF announces a longer length field, and only the first byte of it
    // follows.
    cutHeader.insert(cutHeader.end(), {WPG_LINE, 0xFF, 0x10});
    const Case cases[] = {
        // A whole file that draws nothing converts to an empty picture, but
        // is not claimed.
        {"attributes, output attributes and End",
         attributesOnly().Record(WPG_OUTPUT_ATTRIBUTES, std::vector<uint8_t>(10)).End().Take(), 0, true},
        {"Start and End", WpgBuilder().End().Take(), 0, true},
        {"one text attributes record more", attributesOnly().TextAttributes({}).End().Take(), 1, true},
        {"second-form text only", WpgBuilder().Text2({}, {'a'}).End().Take(), 0, true},
        {"a bitmap only", WpgBuilder().Record(WPG_BITMAP2, std::vector<uint8_t>(30)).End().Take(), 1, true},
        {"a drawing", SmallDrawing(), 1, true},
        {"file type 21", badType, 0, false},
        {"bad signature", badSignature, 0, false},
        {"drawing record whose data run past the end", cutData, 1, false},
        {"attributes without an End record", attributesOnly().Take(), 0, false},
        {"header cut off before a drawing record", cutHeader, 0, false},
        {"fewer than 20 bytes", tiny, 0, false},
    };
    // Recognition is called through the library's exported entry, as a host would call it, not
    // through the function inside.
    FilterLibrary filter("KVRIWPV");
    auto isMyFile = filter.Entry<KvrIsMyFileProc>("KVRISMYFILE");
    ASSERT_TRUE(isMyFile);
    ScratchDir scratch;
    for (const Case& c : cases) {
        const std::string path = scratch.File("probe.wpg");
        // Each case overwrites the same probe file, so a case must be checked completely before
        // the next one is written.
        kvr::testing::WriteFileBytes(path, c.bytes);
        EXPECT_EQ(isMyFile(path.c_str()), c.recognised) << c.name;
        // A file the entry refuses and that is no whole WPG is refused by the
        // conversion too (350).
        const Converted converted = ConvertWpgFile(path, scratch.File("probe.wmf"));
        if (c.converts) {
            // A status of 0 is wanted even where the file is not claimed: the loader makes its own
            // test of whether a file can be converted and does not ask the recognition entry.
            EXPECT_EQ(converted.status, STATUS_OK) << c.name;
        } else if (!c.recognised) {
            EXPECT_EQ(converted.status, STATUS_BAD_FORMAT) << c.name;
            EXPECT_FALSE(converted.outputExists) << c.name;
        }
    }
    // A file that cannot be opened and a null path both count as not recognised; neither may end
    // in a crash.
    EXPECT_EQ(isMyFile(scratch.File("missing.wpg").c_str()), 0);
    EXPECT_EQ(isMyFile(nullptr), 0);
}

// Empty pictures the size of their Start record: what the WPG export writes
// for a metafile of bitmaps only (Start, ColorMap, End) among them.
TEST(WpgExports, FilesWithoutDrawingObjectsGiveEmptyValidMetafiles) {
    ScratchDir scratch;
    for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::vector<uint8_t>>>{
             {"text_attributes", WpgBuilder(2400, 1800).TextAttributes({}).End().Take()},
             {"bitmap", WpgBuilder(2400, 1800).Record(WPG_BITMAP2, std::vector<uint8_t>(30)).End().Take()},
             {"colour_map", WpgBuilder(2400, 1800).ColorMap(0, {{1, 2, 3}, {4, 5, 6}}).End().Take()}}) {
        // None of the three files yields a shape, so the frame can only come from the Start
        // record, 2400 by 1800.
        const Converted c = ConvertWpg(scratch, name, bytes);
        ASSERT_EQ(c.status, STATUS_OK) << name;
        EXPECT_TRUE(c.listing.problems.empty()) << c.listing.Dump();
        EXPECT_TRUE(Shapes(c.listing).empty()) << name;
        ASSERT_TRUE(c.listing.placeable.has_value()) << name;
        EXPECT_EQ(c.listing.placeable->right - c.listing.placeable->left, 2400) << name;
        EXPECT_EQ(c.listing.placeable->bottom - c.listing.placeable->top, 1800) << name;
    }
}

// The readers clip to the Start record's page and place the drawing in it: a
// drawing that lies partly off the page, or that fills only part of it,
// keeps the page as its frame.
TEST(WpgExports, TheFrameIsTheStartRecordsPage) {
    ScratchDir scratch;
    // The line runs to x = 3000 on a page 2000 wide. A frame taken from the objects would be wider
    // than the page.
    const Converted c = ConvertWpg(
        scratch, "off_page", WpgBuilder(2000, 1000).LineAttributes(1, 0, 1).Line(500, 200, 3000, 800).End().Take());
    ASSERT_EQ(c.status, STATUS_OK);
    ASSERT_TRUE(c.listing.placeable.has_value());
    EXPECT_EQ(c.listing.placeable->right - c.listing.placeable->left, 2000);
    EXPECT_EQ(c.listing.placeable->bottom - c.listing.placeable->top, 1000);
    const auto org = c.listing.RecordsWith(META_SET_WINDOW_ORG);
    const auto ext = c.listing.RecordsWith(META_SET_WINDOW_EXT);
    ASSERT_EQ(org.size(), 1u);
    ASSERT_EQ(ext.size(), 1u);
    // Window records store y before x, so word 0 is the vertical value and word 1 the horizontal
    // one. Together with the negative height below, the origin at 1000 makes y grow upwards.
    EXPECT_EQ(org[0]->S16(0), 1000);  // y up: the window starts at the page's top
    EXPECT_EQ(org[0]->S16(1), 0);
    EXPECT_EQ(ext[0]->S16(0), -1000);
    EXPECT_EQ(ext[0]->S16(1), 2000);
}

TEST(WpgExports, UnitsPerInchAre1200OnlyWithAProgressCallback) {
    ScratchDir scratch;
    for (const bool withCallback : {true, false}) {
        FilterOptions options{};
        // 96 is neither the format's 1200 nor a default, so it shows whether the loader changed
        // the host's value. The loader writes to the options only when a callback is set, and the
        // metafile's header must agree with what the options hold afterwards.
        options.unitsPerInch = 96;
        if (withCallback) options.progressProc = [](uint16_t) -> int16_t { return 0; };
        const Converted c = ConvertWpg(scratch, withCallback ? "callback" : "plain", SmallDrawing(), &options);
        ASSERT_EQ(c.status, STATUS_OK);
        ASSERT_TRUE(c.listing.placeable.has_value());
        EXPECT_EQ(c.listing.placeable->unitsPerInch, withCallback ? 1200 : 96);
        EXPECT_EQ(options.unitsPerInch, withCallback ? 1200 : 96);
    }
}

// The callback is a plain function pointer and cannot capture anything, so its reports are
// gathered in a global. Each part of the test must clear it first.
std::vector<uint16_t> gReports;
int16_t Record(uint16_t value) {
    gReports.push_back(value);
    // Zero lets the conversion go on; any other value would stop it and become its status.
    return 0;
}

TEST(WpgExports, ProgressGrowsFromTheStartOfItsRangeInEveryConversion) {
    ScratchDir scratch;
    // Enough records for many reports.
    WpgBuilder b;
    b.ColorMap(0, {{0, 0, 0}});
    for (int16_t i = 0; i < 200; ++i) b.Line(0, i, 100, i);
    const std::vector<uint8_t> bytes = b.End().Take();
    for (const char* switches : {"-v", "-V"}) {
        // The second run must report just as the first did. A last report of 100 carried over from
        // the first would make ReportCompletion skip the end of the range.
        for (int run = 0; run < 2; ++run) {
            gReports.clear();
            FilterOptions options{};
            options.switches = switches;
            options.progressProc = Record;
            const Converted c = ConvertWpg(scratch, "progress", bytes, &options);
            ASSERT_EQ(c.status, STATUS_OK);
            // The options are changed by the conversion itself: the switch sets the range to
            // 0..100, which the host can read back.
            EXPECT_EQ(options.progressStart, 0);
            EXPECT_EQ(options.progressEnd, 100);
            ASSERT_FALSE(gReports.empty());
            EXPECT_GT(gReports.front(), 0);
            EXPECT_EQ(gReports.back(), 100);
            // Sorted and without equal neighbours means strictly growing. This also catches a
            // closing report that repeats a 100 already sent.
            EXPECT_TRUE(std::ranges::is_sorted(gReports) && std::ranges::adjacent_find(gReports) == gReports.end());
        }
    }
    // "-" alone: the range stays 0..0 and nothing is reported.
    gReports.clear();
    // With an end of 0 there is no value above the last report, so the callback is never called,
    // although it is set.
    FilterOptions options{};
    options.switches = "-";
    options.progressProc = Record;
    ASSERT_EQ(ConvertWpg(scratch, "dash", bytes, &options).status, STATUS_OK);
    EXPECT_TRUE(gReports.empty());
    // A range above 32,767 is reported too.
    gReports.clear();
    // The switch is still "-", which leaves a range set by the host alone. Read as a signed 16-bit
    // number, 60000 would be -5536 and lie below its start, so values must be compared as
    // unsigned.
    options.progressStart = 40000;
    options.progressEnd = 60000;
    ASSERT_EQ(ConvertWpg(scratch, "high", bytes, &options).status, STATUS_OK);
    ASSERT_FALSE(gReports.empty());
    EXPECT_GT(gReports.front(), 40000);
    EXPECT_EQ(gReports.back(), 60000);
}

TEST(WpgExports, AStoppingCallbackEndsTheConversionWithItsValueAndNoFile) {
    ScratchDir scratch;
    FilterOptions options{};
    // The range is set directly, without a switch. With an end of 0 nothing would be reported and
    // the callback could not stop anything.
    options.progressEnd = 100;
    options.progressProc = [](uint16_t) -> int16_t { return 77; };
    const Converted c = ConvertWpg(scratch, "stopped", SmallDrawing(), &options);
    EXPECT_EQ(c.status, 77);
    EXPECT_FALSE(c.outputExists);
}

TEST(WpgExports, TheDrawingConvertsWithItsFrameAndColours) {
    ScratchDir scratch;
    const Converted c = ConvertWpg(scratch, "small", SmallDrawing());
    ASSERT_EQ(c.status, STATUS_OK);
    EXPECT_TRUE(c.listing.problems.empty()) << c.listing.Dump();
    ASSERT_TRUE(c.listing.placeable.has_value());
    EXPECT_EQ(c.listing.placeable->right, 1200);
    EXPECT_EQ(c.listing.placeable->bottom, 600);
    // No options are passed here, and the header then says 72, not the 1200 that a host with a
    // callback gets.
    EXPECT_EQ(c.listing.placeable->unitsPerInch, 72);
    const auto org = c.listing.RecordsWith(META_SET_WINDOW_ORG);
    const auto ext = c.listing.RecordsWith(META_SET_WINDOW_EXT);
    ASSERT_EQ(org.size(), 1u);
    EXPECT_EQ(org[0]->S16(0), 600);  // y up: the window starts at the top
    EXPECT_EQ(ext[0]->S16(0), -600);
    EXPECT_EQ(ext[0]->S16(1), 1200);
    const auto shapes = Shapes(c.listing);
    ASSERT_EQ(shapes.size(), 2u);
    // The shapes come out in the order of their records, the line first and the polygon after it.
    EXPECT_EQ(shapes[0]->function, META_LINE_TO);
    EXPECT_EQ(shapes[1]->function, META_POLYGON);
    const auto pens = c.listing.RecordsWith(META_CREATE_PEN_INDIRECT);
    ASSERT_EQ(pens.size(), 3u);
    // The pen of the drawing is the last of the three created. Its colour starts at word 3, after
    // the style and the two words of the width. The low three bytes are red, 0x0000FF, and the
    // high byte of 2 is the PALETTERGB mark.
    EXPECT_EQ(pens[2]->U32(3), 0x020000FFu);
    EXPECT_EQ(pens[2]->S16(1), 10);
    const auto brushes = c.listing.RecordsWith(META_CREATE_BRUSH_INDIRECT);
    ASSERT_EQ(brushes.size(), 3u);
    // A brush has its colour at word 1, right after the style. Unlike the pen's, its high byte is
    // 0: plain blue, 0xFF0000.
    EXPECT_EQ(brushes[2]->U32(1), 0x00FF0000u);
}

TEST(WpgExports, ArcsPiesAndChordsStayAboutTheirCentre) {
    ScratchDir scratch;
    WpgBuilder b;
    b.ColorMap(0, {{0, 0, 0}, {255, 0, 0}});
    // The arc without a fill: a filled part without flags is a pie.
    b.FillAttributes(0, 1).Ellipse({1000, 1000, 400, 300, 0, 30, 120, 0});
    b.FillAttributes(1, 1);
    // With a fill set, flag 1 must give a pie and flag 2 a chord, from the same geometry as the
    // arc.
    for (uint16_t flags : {1, 2}) b.Ellipse({1000, 1000, 400, 300, 0, 30, 120, flags});
    const Converted c = ConvertWpg(scratch, "arcs", b.End().Take());
    ASSERT_EQ(c.status, STATUS_OK);
    const auto shapes = Shapes(c.listing);
    ASSERT_EQ(shapes.size(), 3u);
    const uint16_t functions[] = {META_ARC, META_PIE, META_CHORD};
    // These records store their parameters last to first, so the bounds follow the four words of
    // the end points. They must be those of the whole ellipse, 1000 plus and minus 400 and 300,
    // though only 30 to 120 degrees are drawn.
    for (size_t i = 0; i < 3; ++i) {
        const WmfRecord& r = *shapes[i];
        EXPECT_EQ(r.function, functions[i]);
        // bottom, right, top, left
        EXPECT_EQ(r.S16(4), 1300) << r.Name();
        EXPECT_EQ(r.S16(5), 1400) << r.Name();
        EXPECT_EQ(r.S16(6), 700) << r.Name();
        EXPECT_EQ(r.S16(7), 600) << r.Name();
    }
}

TEST(WpgExports, BrokenFilesEndWithAStatusAndLeaveNoFile) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    };
    // The last two bytes are the End record. All the other records are whole, so the failure comes
    // when the next header is read.
    std::vector<uint8_t> noEnd = SmallDrawing();
    noEnd.resize(noEnd.size() - 2);
    // Five bytes take away the End record and the last three bytes of the polygon, whose length
    // then runs past the end of the file.
    std::vector<uint8_t> cutRecord = SmallDrawing();
    cutRecord.resize(cutRecord.size() - 5);
    // The text attributes record makes the file pass the loader's first test even without an End.
    // Without it the cases built on this header would end with STATUS_BAD_FORMAT before a record
    // is converted.
    std::vector<uint8_t> header = WpgBuilder().TextAttributes({}).Take();
    // All 40,000 bytes are present, so the record is refused for its size and not because data are
    // missing.
    std::vector<uint8_t> longRecord = header;
    EncodeWpgRecordHeader(WPG_POLYLINE, 40000, longRecord);
    longRecord.resize(longRecord.size() + 40000);
    std::vector<uint8_t> pastEnd = header;
    EncodeWpgRecordHeader(WPG_LINE, 100, pastEnd);
    pastEnd.resize(pastEnd.size() + 50);
    std::vector<uint8_t> cutHeader = header;
    cutHeader.insert(cutHeader.end(), {WPG_LINE, 0xFF});
    // The count is stored low byte first: 200 points are promised and one follows. The text record
    // after this promises nine characters and has one.
    std::vector<uint8_t> countPastRecord = WpgBuilder().Record(WPG_POLYGON, {200, 0, 1, 0, 1, 0}).End().Take();
    std::vector<uint8_t> textPastRecord = WpgBuilder().Record(WPG_TEXT, {9, 0, 1, 0, 1, 0, 'a'}).End().Take();
    std::vector<uint8_t> shortLine = WpgBuilder().Record(WPG_LINE, {1, 0, 1, 0}).End().Take();
    // A count of 10 with a single colour has a status of its own, STATUS_BAD_COLORMAP, where other
    // short records give STATUS_BAD_RECORD.
    std::vector<uint8_t> shortMap =
        WpgBuilder().TextAttributes({}).Record(WPG_COLOR_MAP, {0, 0, 10, 0, 1, 2, 3}).End().Take();
    // The code group claims a length of 0xFFFF, far more than the text holds.
    std::vector<uint8_t> badText2 = WpgBuilder().TextAttributes({}).Text2({}, {'a', 0xD1, 1, 0xFF, 0xFF}).End().Take();
    const Case cases[] = {
        {"no End record", noEnd, STATUS_READ},
        {"cut in a record", cutRecord, STATUS_BAD_RECORD},
        {"a record of 40,000 bytes", longRecord, STATUS_BAD_RECORD},
        {"a record past the end", pastEnd, STATUS_BAD_RECORD},
        {"a header cut off", cutHeader, STATUS_READ},
        {"a point count past its record", countPastRecord, STATUS_BAD_RECORD},
        {"a text past its record", textPastRecord, STATUS_BAD_RECORD},
        {"a line short of its fields", shortLine, STATUS_BAD_RECORD},
        {"a colour map short of its count", shortMap, STATUS_BAD_COLORMAP},
    };
    for (const Case& c : cases) {
        // A directory for each case, so that the listing below shows what this case alone left
        // behind. Only the input may remain: no output and no temporary file.
        ScratchDir scratch;
        const Converted converted = ConvertWpg(scratch, "broken", c.bytes);
        EXPECT_EQ(converted.status, c.status) << c.name;
        EXPECT_FALSE(converted.outputExists) << c.name;
        EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"broken.wpg"}) << c.name;
    }
    // A text code that runs past the text ends the walk, not the conversion.
    ScratchDir scratch;
    const Converted text = ConvertWpg(scratch, "text2", badText2);
    EXPECT_EQ(text.status, STATUS_OK);
}

TEST(WpgExports, RandomBytesAfterAHeaderNeverCrash) {
    // The fixed seed gives the same 200 files on every run, so a failure can be repeated from its
    // index i.
    std::mt19937 random(25);
    ScratchDir scratch;
    for (int i = 0; i < 200; ++i) {
        std::vector<uint8_t> bytes = WpgBuilder().TextAttributes({}).Take();
        const size_t n = random() % 400;
        for (size_t k = 0; k < n; ++k) bytes.push_back(static_cast<uint8_t>(random()));
        // Every second file ends with an End record, which gives random data a better chance of
        // reaching the end of the conversion.
        if (i % 2) bytes.insert(bytes.end(), {WPG_END, 0});
        const Converted c = ConvertWpg(scratch, "random", bytes);
        // Any status will do. What is checked is that a failure leaves no metafile and that a
        // success leaves a well-formed one.
        if (c.status != STATUS_OK) {
            EXPECT_FALSE(c.outputExists) << i;
        } else {
            EXPECT_TRUE(c.listing.problems.empty()) << i << "\n" << c.listing.Dump();
        }
    }
    // All rounds share one name, so whatever their number only the input and perhaps one output
    // may be left.
    for (const std::string& entry : scratch.Entries())
        EXPECT_TRUE(entry == "random.wpg" || entry == "random.wmf") << entry;
}

TEST(WpgExports, ASecondConversionStartsFromTheDefaultPalette) {
    ScratchDir scratch;
    const std::string withMap = scratch.File("map.wpg");
    kvr::testing::WriteFileBytes(
        withMap, WpgBuilder().ColorMap(1, {{0, 255, 0}}).LineAttributes(1, 1, 1).Line(0, 0, 10, 10).End().Take());
    const std::string withoutMap = scratch.File("plain.wpg");
    kvr::testing::WriteFileBytes(withoutMap, WpgBuilder().LineAttributes(1, 1, 1).Line(0, 0, 10, 10).End().Take());
    // Both conversions go through this one loaded library, because its palette is global. With a
    // fresh library for each, a colour map left over from the first could not show.
    FilterLibrary first("KVRIWPV");
    ASSERT_EQ(first.Convert(withMap, scratch.File("a.wmf")), STATUS_OK);
    // The second conversion starts from the default palette: index 1 is dark blue.
    ASSERT_EQ(first.Convert(withoutMap, scratch.File("b.wmf")), STATUS_OK);
    const kvr::testing::WmfListing listing = kvr::testing::ListWmf(kvr::testing::ReadFileBytes(scratch.File("b.wmf")));
    const auto pens = listing.RecordsWith(META_CREATE_PEN_INDIRECT);
    ASSERT_EQ(pens.size(), 3u);
    // Blue 127, 0x7F0000, is the default colour of index 1; a palette kept from the first file
    // would give green, 0x00FF00. The high byte is again 2.
    EXPECT_EQ(pens[2]->U32(3), 0x027F0000u);
}

}  // namespace
}  // namespace kvr::wpgtest
