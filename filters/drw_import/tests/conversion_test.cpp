// Whole conversions through KVRIDRW: the frame of the metafile, the
// options, progress, background colours and bitmaps.
#include <gtest/gtest.h>

#include <filesystem>

#include "drw_import_support.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/wpg_builder.h"

namespace kvr::drwtest {
namespace {

using drw::DrwKind;
using kvr::testing::DrwBitmapSpec;
using kvr::testing::DrwBuilder;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;
using Names = std::vector<std::string>;

// The baseline of the tests below: what its conversion writes is the frame every output carries,
// and its bytes also serve as the valid file for the recognition test.
const std::vector<uint8_t> kEmpty = Drawing([](DrwBuilder&) {});

TEST(DrwConversion, AnEmptyDrawingWithAPlaceableHeaderIsTheWorkedExample) {
    ScratchDir scratch;
    FilterOptions options = PlainOptions();
    const Converted c = ConvertDrw(scratch, "empty", kEmpty, &options);
    ExpectSound(c);
    // A 22-byte placeable header and 175 words of metafile: 22 + 350 = 372. The header's own size
    // field, checked below, leaves the placeable part out.
    EXPECT_EQ(c.bytes.size(), 372u);
    EXPECT_EQ(options.flags, uint32_t{OPT_PLACEABLE_HEADER});
    ASSERT_TRUE(c.listing.placeable);
    const auto& p = *c.listing.placeable;
    // Nothing drawn: the picture box stays empty and comes out in order.
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, 0);
    EXPECT_EQ(p.right, 32767);
    EXPECT_EQ(p.bottom, 32767);
    EXPECT_EQ(p.unitsPerInch, 480);  // the drawing's Resolution
    EXPECT_EQ(p.checksum, kvr::testing::PlaceableChecksum(c.bytes));
    EXPECT_EQ(c.listing.header.fileSizeWords, 175u);
    EXPECT_EQ(c.listing.header.objectCount, 6);
    // The largest record is a font: 3 words of record header and 25 words for the 50 bytes of its
    // LOGFONT.
    EXPECT_EQ(c.listing.header.largestRecordWords, 28u);
    const auto org = c.listing.RecordsWith(META_SET_WINDOW_ORG);
    const auto ext = c.listing.RecordsWith(META_SET_WINDOW_EXT);
    ASSERT_EQ(org.size(), 1u);
    ASSERT_EQ(ext.size(), 1u);
    // The window keeps the inverted box that nothing has widened: it starts at 32767 and extends
    // by -32767 to 0, where the placeable header has the same edges sorted.
    EXPECT_EQ(org[0]->S16(0), 32767);
    EXPECT_EQ(org[0]->S16(1), 32767);
    EXPECT_EQ(ext[0]->S16(0), -32767);
    EXPECT_EQ(ext[0]->S16(1), -32767);
    // The prolog's font: 8 x 8, weight 400, no face.
    const auto fonts = c.listing.RecordsWith(META_CREATE_FONT_INDIRECT);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0]->S16(0), 8);
    EXPECT_EQ(fonts[0]->S16(1), 8);
    // Indexes count 16-bit words: height, width, escapement and orientation come before the weight
    // at 4, and the face starts at 9, after 18 bytes.
    EXPECT_EQ(fonts[0]->S16(4), 400);
    EXPECT_EQ(fonts[0]->U16(9), 0);  // the face's first bytes
    EXPECT_EQ(c.DrawingNames(), Names{"SetBkMode"});
}

TEST(DrwConversion, OnlyFlagsOfExactlyOneGiveAPlaceableHeader) {
    ScratchDir scratch;
    FilterOptions options = PlainOptions();
    // The value is 3, whose lowest bit is set as well, so this tells a comparison with 1 from a
    // test of that bit.
    options.flags = OPT_NO_PLACEABLE_HEADER;
    const Converted c = ConvertDrw(scratch, "flags3", kEmpty, &options);
    ExpectSound(c);
    EXPECT_EQ(options.flags, 3u);
    EXPECT_FALSE(c.listing.placeable);
    // Only the 22 bytes of the placeable header go; the 350 bytes of metafile stay the same size.
    EXPECT_EQ(c.bytes.size(), 372u - 22u);
    // Without any options there is no flag to ask for the header, so the plain form is expected.
    const Converted bare = ConvertDrw(scratch, "none", kEmpty, nullptr);
    ExpectSound(bare);
    EXPECT_FALSE(bare.listing.placeable);
}

TEST(DrwConversion, ThePictureBoxAndUnitsReachTheHeaderAndWindow) {
    ScratchDir scratch;
    FilterOptions options = PlainOptions();
    const auto drawing = Drawing([](DrwBuilder& b) {
        b.Rectangle({100, 200, 300, 400}, 0x0000FF);
        b.Ellipse({-50, 250, 150, 600}, 0x00FF00);
    });
    const Converted c = ConvertDrw(scratch, "box", drawing, &options);
    ExpectSound(c);
    const auto& p = *c.listing.placeable;
    // The union of both shapes: the ellipse gives the left edge -50 and the bottom 600, the
    // rectangle the top 200 and the right 300.
    EXPECT_EQ(std::vector<int>({p.left, p.top, p.right, p.bottom}), std::vector<int>({-50, 200, 300, 600}));
    EXPECT_EQ(p.checksum, kvr::testing::PlaceableChecksum(c.bytes));
    const auto org = c.listing.RecordsWith(META_SET_WINDOW_ORG);
    const auto ext = c.listing.RecordsWith(META_SET_WINDOW_EXT);
    EXPECT_EQ(org[0]->S16(0), 200);  // y, then x
    EXPECT_EQ(org[0]->S16(1), -50);
    // Height before width, like the origin: 600 - 200 = 400 and 300 - (-50) = 350.
    EXPECT_EQ(ext[0]->S16(0), 400);
    EXPECT_EQ(ext[0]->S16(1), 350);
    // A host's own units stand when the drawing states none; a Resolution
    // of 0 gives 1440.
    DrwBuilder unstated;
    // The opening records are put in by hand, so that no Resolution is among them and the host's
    // 300 has nothing to replace it.
    unstated.Record(drw::RecordType::BOF, {2}).Record(drw::RecordType::Version, {2, 0, 2, 2});
    unstated.Rectangle({0, 0, 10, 10}, 0).End();
    FilterOptions host = PlainOptions();
    host.unitsPerInch = 300;
    const Converted hosts = ConvertDrw(scratch, "host", unstated.bytes(), &host);
    ExpectSound(hosts);
    EXPECT_EQ(hosts.listing.placeable->unitsPerInch, 300);
    DrwBuilder zero;
    // Here a Resolution is present but 0, a different case from the missing one above.
    zero.Header(0).Rectangle({0, 0, 10, 10}, 0).End();
    FilterOptions fresh = PlainOptions();
    const Converted zeros = ConvertDrw(scratch, "zero", zero.bytes(), &fresh);
    ExpectSound(zeros);
    EXPECT_EQ(zeros.listing.placeable->unitsPerInch, 1440);
}

TEST(DrwConversion, BackgroundColoursFollowThePrologAndANonWhiteOneFillsThePage) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) { b.BackgroundColour(0x00336699); });
    const Converted c = ConvertDrw(scratch, "background", drawing);
    ExpectSound(c);
    const auto records = c.Drawing();
    // Stops the test before the indexing below can run past the records.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].Name(), "SetBkColor");
    EXPECT_EQ(records[0].U32(0), 0x00336699u);
    // The page rectangle is drawn, with no pen, in the background colour.
    const auto rectangles = c.listing.RecordsWith(META_RECTANGLE);
    ASSERT_EQ(rectangles.size(), 1u);
    const auto brushes = c.listing.RecordsWith(META_CREATE_BRUSH_INDIRECT);
    // The last brush is the page's. Its style takes word 0, so the colour starts at word 1.
    EXPECT_EQ(brushes.back()->U32(1), 0x00336699u);
    const auto pens = c.listing.RecordsWith(META_CREATE_PEN_INDIRECT);
    EXPECT_EQ(pens.back()->U16(0), 5);
}

TEST(DrwConversion, ProgressReportsReadingInTheFirstHalfAndWritingInTheSecond) {
    // Static because the callback is a plain function pointer: its lambda can capture nothing and
    // reaches only variables of static duration. It outlives the test body, hence the clear.
    static std::vector<uint16_t> reports;
    reports.clear();
    ScratchDir scratch;
    FilterOptions options = PlainOptions();
    options.progressStart = 0;
    options.progressEnd = 100;
    options.progressProc = [](uint16_t value) -> int16_t {
        reports.push_back(value);
        // 0 lets the conversion go on; the test of a stopping callback returns something else.
        return 0;
    };
    const auto drawing = Drawing([](DrwBuilder& b) {
        for (int i = 0; i < 20; ++i) b.Rectangle({int16_t(i * 10), 0, int16_t(i * 10 + 5), 5}, 0x0000FF);
    });
    const Converted c = ConvertDrw(scratch, "progress", drawing, &options);
    ExpectSound(c);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 100);
    bool writing = false;
    // The last report is left out, having been checked as exactly 100. Once a value passes 50 the
    // flag stays set, so any later fall below 50 fails; 50 itself is allowed in both halves.
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        if (reports[i] > 50) writing = true;
        EXPECT_LE(reports[i], writing ? 100 : 50);
        if (writing) {
            EXPECT_GE(reports[i], 50);
        }
    }
    EXPECT_TRUE(writing);
    // The conversion moves the start in the caller's options to the middle of the range, so a host
    // that reuses them has to set it again.
    EXPECT_EQ(options.progressStart, 50);
    EXPECT_EQ(options.progressEnd, 100);
    // A range near the top of 16 bits splits without wrapping.
    FilterOptions high = PlainOptions();
    // The sum of the ends, 125000, does not fit 16 bits: wrapped it would be 59464, with a middle
    // of 29732 instead of 62500.
    high.progressStart = 60000;
    high.progressEnd = 65000;
    high.progressProc = options.progressProc;
    // Both conversions report into the same vector, and the smaller values of the first would fail
    // the check on the second.
    reports.clear();
    ExpectSound(ConvertDrw(scratch, "high", drawing, &high));
    EXPECT_EQ(high.progressStart, 62500);
    // A wrapped middle would show up here as a report below the start of the range.
    for (uint16_t r : reports) EXPECT_GE(r, 60000);
}

TEST(DrwConversion, AProgressCallbackThatStopsLeavesNoFile) {
    ScratchDir scratch;
    FilterOptions options = PlainOptions();
    options.progressEnd = 100;
    // Holds back until past the middle, the half in which writing reports, so the stop comes when
    // output is under way.
    options.progressProc = [](uint16_t value) -> int16_t { return value > 50 ? 77 : 0; };
    const auto drawing = Drawing([](DrwBuilder& b) {
        for (int i = 0; i < 20; ++i) b.Rectangle({0, 0, 5, 5}, 0x0000FF);
    });
    const Converted c = ConvertDrw(scratch, "stopped", drawing, &options);
    // The callback's own value comes back unchanged as the status.
    EXPECT_EQ(c.status, 77);
    EXPECT_FALSE(c.outputExists);
}

DrwBitmapSpec SixteenColours() {
    DrwBitmapSpec spec;
    // The edges are inclusive: 199 - 100 + 1 = 100 wide and 149 - 100 + 1 = 50 high, the
    // destination size the bitmap test expects.
    spec.box = {100, 100, 199, 149};
    spec.width = 4;
    spec.height = 2;
    spec.bitCount = 4;
    // Two pixels to a byte at 4 bits, so a row of 4 pixels takes 2 bytes. The indexes run from 0
    // to 7.
    spec.rows = {{0x01, 0x23}, {0x45, 0x67}};
    for (uint32_t i = 0; i < 16; ++i) spec.palette.push_back(i * 0x00101010);
    return spec;
}

TEST(DrwConversion, ASixteenColourBitmapIsDrawnWithItsPaletteAndItsFileRemoved) {
    ScratchDir scratch;
    FilterOptions options = PlainOptions();
    const std::string aux = scratch.File("aux");
    // The directory is made for this test alone, so whatever is found in it afterwards was left by
    // the conversion.
    std::filesystem::create_directory(aux);
    snprintf(options.auxPath, sizeof options.auxPath, "%s", aux.c_str());
    const auto drawing = Drawing([](DrwBuilder& b) { b.Bitmap(SixteenColours()); });
    const Converted c = ConvertDrw(scratch, "bitmap16", drawing, &options);
    ExpectSound(c);
    EXPECT_TRUE(std::filesystem::is_empty(aux));
    // The palette is selected between SaveDC and RestoreDC and deleted only after the restore,
    // because GDI does not delete a palette that is still selected.
    EXPECT_EQ(c.DrawingNames(), (Names{"SetBkMode", "SaveDC", "CreatePalette", "SelectPalette", "RealizePalette",
                                       "SetStretchBltMode", "StretchDIBits", "RestoreDC", "DeleteObject"}));
    const auto records = c.Drawing();
    EXPECT_EQ(records[2].U16(1), 16);  // palette entries
    // The palette takes index 6, the first after the six objects of the frame (0 to 5). That makes
    // the object count 7, and the same index is deleted at the end.
    EXPECT_EQ(records[3].U16(0), 6);
    EXPECT_EQ(records[5].U16(0), 3);
    const WmfRecord& bits = records[6];
    EXPECT_EQ(bits.U32(0), 0x00CC0020u);
    EXPECT_EQ(bits.U16(2), 0);  // usage: DIB_RGB_COLORS, the table holds RGB quads
    EXPECT_EQ(bits.S16(3), 2);  // source height, width
    EXPECT_EQ(bits.S16(4), 4);
    EXPECT_EQ(bits.S16(7), 50);  // destination height, width, y, x
    EXPECT_EQ(bits.S16(8), 100);
    EXPECT_EQ(bits.S16(9), 100);
    EXPECT_EQ(bits.S16(10), 100);
    // -1 restores the state saved last, which is the one from the SaveDC above.
    EXPECT_EQ(records[7].S16(0), -1);
    EXPECT_EQ(records[8].U16(0), 6);
    EXPECT_EQ(c.listing.header.objectCount, 7);
    EXPECT_GE(c.listing.header.largestRecordWords, bits.sizeWords);
}

TEST(DrwConversion, ATrueColourBitmapHasNoPalette) {
    ScratchDir scratch;
    DrwBitmapSpec spec;
    spec.box = {0, 0, 9, 9};
    spec.width = 2;
    spec.height = 2;
    spec.bitCount = 24;
    // Two pixels of three bytes each make a row of 6 bytes.
    spec.rows = {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}};
    const auto drawing = Drawing([&](DrwBuilder& b) { b.Bitmap(spec); });
    const Converted c = ConvertDrw(scratch, "bitmap24", drawing);
    ExpectSound(c);
    EXPECT_EQ(c.DrawingNames(),
              (Names{"SetBkMode", "SaveDC", "SetStretchBltMode", "StretchDIBits", "RestoreDC"}));
    // The StretchDIBits record is at 3 here instead of 6, as the three palette records are absent.
    EXPECT_EQ(c.Drawing()[3].U16(2), 0);  // DIB_RGB_COLORS
    EXPECT_EQ(c.listing.header.objectCount, 6);
}

TEST(DrwConversion, EachConversionWritesItsOwnLargestRecordAndPrologFont) {
    ScratchDir scratch;
    const auto big = Drawing([](DrwBuilder& b) {
        // The order of the two conversions matters: this one has a large record and a named face,
        // and neither may show in the empty drawing converted after it.
        b.Bitmap(SixteenColours());
        b.Label({10, 10}, "face", 120, 0, "Courier");
    });
    const Converted first = ConvertDrw(scratch, "big", big);
    ExpectSound(first);
    EXPECT_GT(first.listing.header.largestRecordWords, 28u);
    const Converted second = ConvertDrw(scratch, "small", kEmpty);
    ExpectSound(second);
    EXPECT_EQ(second.listing.header.largestRecordWords, 28u);
    // Word 9 is where the face name starts, so 0 shows that "Courier" did not carry over into the
    // first font.
    EXPECT_EQ(second.listing.RecordsWith(META_CREATE_FONT_INDIRECT)[0]->U16(9), 0);
}

TEST(DrwConversion, EveryOutputIsReadByLibwmf) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        b.Rectangle({0, 0, 100, 100}, 0x0000FF);
        b.Bitmap(SixteenColours());
        b.Label({10, 200}, "libwmf", 120, 0x00FF0000);
    });
    const Converted c = ConvertDrw(scratch, "libwmf", drawing);
    ExpectSound(c);
    const auto check = kvr::testing::WmfReaderCheck(c.output);
    EXPECT_TRUE(check.accepted()) << check.messages;
    const Converted empty = ConvertDrw(scratch, "empty", kEmpty);
    // The empty drawing has a check of its own, since there is no picture for the reader to find
    // in it.
    const auto emptyCheck = kvr::testing::WmfEmptyPictureCheck(empty.output);
    EXPECT_TRUE(emptyCheck.accepted()) << emptyCheck.messages;
}

TEST(DrwExports, OnlyTheFourEntriesAreVisibleAndRecognitionWantsTheSignature) {
    using kvr::testing::FilterLibrary;
    // Compared as a whole list, so an additional export fails the test just as a missing one does.
    EXPECT_EQ(FilterLibrary::ExportedFunctions("KVRIDRW"),
              (std::vector<std::string>{"KVRIMPORTFILTER", "KVRISMYFILE", "KVRLOADDRW", "WEP"}));
    ScratchDir scratch;
    FilterLibrary filter("KVRIDRW");
    const auto isMine = filter.Entry<int16_t (*)(const char*)>("KVRISMYFILE");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int16_t mine;
    };
    // The beginning of a valid drawing, cut short: the right first bytes alone are not enough to
    // be recognised.
    std::vector<uint8_t> nineteen(kEmpty.begin(), kEmpty.begin() + 19);
    const Case cases[] = {{"a drawing", kEmpty, 1}, {"19 signed bytes", nineteen, 0}, {"empty", {}, 0}};
    for (const Case& k : cases) {
        const std::string path = scratch.File("probe.drw");
        kvr::testing::WriteFileBytes(path, k.bytes);
        EXPECT_EQ(isMine(path.c_str()), k.mine) << k.name;
    }
    // A file that cannot be opened is answered with 0, like a foreign one.
    EXPECT_EQ(isMine(scratch.File("missing.drw").c_str()), 0);
}

// Both imports write through the shared emitters and frame, each under its
// own policies: loaded side by side, neither changes what the other writes.
TEST(DrwExports, TheWpgImportLoadedBesideItKeepsItsOwnState) {
    ScratchDir scratch;
    const auto drawing = Drawing([](DrwBuilder& b) {
        b.Rectangle({0, 0, 100, 100}, 0x0000FF, 0x00FF0000);
        b.Label({10, 200}, "beside", 120, 0x00FF0000);
    });
    kvr::testing::WriteFileBytes(scratch.File("in.drw"), drawing);
    kvr::testing::WpgBuilder wpg(1200, 1200);
    wpg.ColorMap(0, {{0, 0, 0}, {255, 0, 0}}).LineAttributes(1, 1, 10).Rectangle(100, 100, 300, 200);
    kvr::testing::WriteFileBytes(scratch.File("in.wpg"), wpg.End().Take());
    std::vector<uint8_t> drwAlone, wpgAlone;
    {
        // The block ends this library's lifetime before the other one is loaded, so each reference
        // output comes from a filter on its own.
        kvr::testing::FilterLibrary alone("KVRIDRW");
        ASSERT_EQ(alone.Convert(scratch.File("in.drw"), scratch.File("alone.wmf")), STATUS_OK);
        drwAlone = kvr::testing::ReadFileBytes(scratch.File("alone.wmf"));
    }
    {
        kvr::testing::FilterLibrary alone("KVRIWPV");
        ASSERT_EQ(alone.Convert(scratch.File("in.wpg"), scratch.File("alone.wmf")), STATUS_OK);
        wpgAlone = kvr::testing::ReadFileBytes(scratch.File("alone.wmf"));
    }
    kvr::testing::FilterLibrary drw("KVRIDRW"), wpgFilter("KVRIWPV");
    // Two rounds, because in the first the DRW import still runs before the WPG import has written
    // anything; only the second shows it unaffected by the other.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(drw.Convert(scratch.File("in.drw"), scratch.File("drw.wmf")), STATUS_OK);
        ASSERT_EQ(wpgFilter.Convert(scratch.File("in.wpg"), scratch.File("wpg.wmf")), STATUS_OK);
        // Byte for byte against the output made alone, so any change in the records or the header
        // counts.
        EXPECT_EQ(kvr::testing::ReadFileBytes(scratch.File("drw.wmf")), drwAlone) << round;
        EXPECT_EQ(kvr::testing::ReadFileBytes(scratch.File("wpg.wmf")), wpgAlone) << round;
    }
}

}  // namespace
}  // namespace kvr::drwtest
