// Bitmap records: boxes, storage in memory or in temporary files, and the
// sizes a record's DIB may claim.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/frame/byte_order.h"
#include "reader_test_support.h"
#include "record_names.h"

namespace kvr::testing {
namespace {

// StretchDIBits: raster op, usage, source h, w, y, x, destination h, w, y, x.
TestRecord StretchDib(const std::vector<uint8_t>& dib) {
    // The operation's low word comes first, giving 0x00CC0020. The boxes are fixed whatever the
    // DIB's own size: 100 x 50 at (2, 3) in the source, 200 x 100 at (10, 20) in the destination.
    return {META_STRETCH_DIB, WithDib({0x0020, 0x00CC, 0, 50, 100, 3, 2, 100, 200, 20, 10}, dib)};
}

// Keeps the metafiles written for a test apart from the folder where the reader puts its temporary
// bitmaps, so a count of the files in aux_ sees only the latter.
class ReaderBitmaps : public ::testing::Test {
protected:
    ScratchDir input_;
    ScratchDir aux_;
    // Must stay below aux_: members are initialised in the order they are declared, and this one
    // reads aux_'s path.
    FilterOptions options_ = OptionsWithAuxPath(aux_.path().string());
};

TEST_F(ReaderBitmaps, EightBitsStayInMemoryAsABitmapFile) {
    auto dib = PackedDib(10, 10, 8);
    LoadResult r = LoadMetafileBytes(
        input_, Metafile({{META_SET_DIBITS_TO_DEVICE, WithDib({0, 10, 0, 0, 0, 10, 10, 6, 5}, dib)}}), &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    const auto& bitmap = std::get<BitmapData>(r.nodes().at(0).data);
    EXPECT_EQ(bitmap.storage, BITMAP_IN_MEMORY);
    // The 1024 bytes are 256 colours of four bytes each, and a row of 10 one-byte pixels is padded
    // to 12.
    ASSERT_EQ(bitmap.fileImage.size(), 1198u);  // 14 + 40 + 1024 + 12 x 10
    EXPECT_EQ(GetU16(&bitmap.fileImage[0]), 0x4D42);
    EXPECT_EQ(GetU32(&bitmap.fileImage[2]), 1198u);
    // The pixels start after both headers and the colour table: 14 + 40 + 1024 = 1078.
    EXPECT_EQ(GetU32(&bitmap.fileImage[10]), 1078u);
    EXPECT_EQ(GetU32(&bitmap.fileImage[14 + 20]), 120u);  // the image size filled in
    EXPECT_EQ(bitmap.fileImage[1078], 0x5A);
    // The destination's far edge is its last pixel, 5 + 10 - 1 = 14 and 6 + 10 - 1 = 15, while the
    // source box below ends one past it, at 10.
    EXPECT_EQ(bitmap.destBox, FixedBoxFromShorts(Box16{5, 6, 14, 15}));
    EXPECT_EQ(bitmap.sourceBox, FixedBoxFromShorts(Box16{0, 0, 10, 10}));
    EXPECT_TRUE(r.nodes()[0].attributes.empty());
    EXPECT_TRUE(KvrFiles(aux_).empty());
}

TEST_F(ReaderBitmaps, TwentyFourBitsGoToATemporaryFileRemovedOnRelease) {
    auto dib = PackedDib(3, 2, 24);
    LoadResult r = LoadMetafileBytes(input_, Metafile({StretchDib(dib)}), &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    const auto& bitmap = std::get<BitmapData>(r.nodes().at(0).data);
    EXPECT_EQ(bitmap.storage, BITMAP_IN_TEMP_FILE);
    EXPECT_EQ(bitmap.rasterOp, 0x00CC0020u);
    // As with SetDIBitsToDevice, the destination ends on its last pixel, 10 + 200 - 1 = 209 and 20
    // + 100 - 1 = 119; the source ends at 2 + 100 = 102 and 3 + 50 = 53.
    EXPECT_EQ(bitmap.destBox, FixedBoxFromShorts(Box16{10, 20, 209, 119}));
    EXPECT_EQ(bitmap.sourceBox, FixedBoxFromShorts(Box16{2, 3, 102, 53}));
    ASSERT_EQ(KvrFiles(aux_).size(), 1u);
    EXPECT_EQ(std::filesystem::path(bitmap.tempFile.path()).parent_path(), aux_.path());
    // Read while the model is alive, since the file goes with it.
    auto bytes = ReadFileBytes(bitmap.tempFile.path());
    ASSERT_EQ(bytes.size(), 54u + 24u);  // two rows of 9 bytes padded to 12
    EXPECT_EQ(GetU16(&bytes[0]), 0x4D42);
    EXPECT_EQ(GetU32(&bytes[10]), 54u);
    // Releases the node that owns the file; the bitmap reference above must not be used after
    // this.
    r.model.reset();
    EXPECT_TRUE(KvrFiles(aux_).empty());
}

TEST_F(ReaderBitmaps, WithoutAnAuxPathTheSystemTemporaryFolderIsUsed) {
    ScratchDir tmp;
    // Copied into a string because the pointer from getenv may not survive the setenv that
    // follows.
    std::string saved = getenv("TMPDIR") ? getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp.path().c_str(), 1);
    LoadResult r = LoadMetafileBytes(input_, Metafile({StretchDib(PackedDib(1, 1, 24))}));
    if (saved.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", saved.c_str(), 1);
    // The checks wait until TMPDIR is restored: a failed ASSERT leaves the test at once and would
    // otherwise pass the changed variable on to later tests in the process.
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(KvrFiles(tmp).size(), 1u);
    r.model.reset();
    EXPECT_TRUE(KvrFiles(tmp).empty());
}

TEST_F(ReaderBitmaps, DestinationBoxesOfTheBitmapRecords) {
    auto dib = PackedDib(10, 20, 4);
    LoadResult r =
        LoadMetafileBytes(input_,
                          Metafile({
                              {META_SET_WINDOW_EXT, {1000, 1000}},
                              {META_SET_WINDOW_EXT, {1000, 1000}},  // mapping on, scale 1
                              {META_DIB_BIT_BLT, WithDib({0x0020, 0x00CC, 0, 0, 20, 10, 6, 5}, dib)},
                              {META_SET_DIBITS_TO_DEVICE, WithDib({0, 20, 0, 0, 0, 20, 10, 6, 5}, dib)},
                              {META_DIB_STRETCH_BLT, WithDib({0x0020, 0x00CC, 20, 10, 0, 0, 40, 30, 6, 5}, dib)},
                              StretchDib(dib),  // follows a DIB BitBlt: its head is read as usual
                          }),
                          &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.nodes().size(), 4u);
    auto bitmap = [&](size_t i) -> const BitmapData& { return std::get<BitmapData>(r.nodes()[i].data); };
    // A DIB BitBlt's box ends one past its last pixel, 5 + 10 = 15 and 6 + 20 = 26. The other two
    // end on it: 5 + 10 - 1 = 14 for SetDIBitsToDevice and 5 + 30 - 1 = 34 for the StretchBlt.
    EXPECT_EQ(bitmap(0).destBox, FixedBoxFromShorts(Box16{5, 6, 15, 26}));
    // The record does carry an operation, 0x00CC0020, but the node of a DIB BitBlt leaves the
    // field at zero, unlike the two stretching records.
    EXPECT_EQ(bitmap(0).rasterOp, 0u);
    EXPECT_EQ(bitmap(1).destBox, FixedBoxFromShorts(Box16{5, 6, 14, 25}));
    EXPECT_EQ(bitmap(2).destBox, FixedBoxFromShorts(Box16{5, 6, 34, 45}));
    EXPECT_EQ(bitmap(2).rasterOp, 0x00CC0020u);
    EXPECT_EQ(bitmap(3).rasterOp, 0x00CC0020u);
    // The 64 bytes are 16 colours of four bytes; ten pixels at four bits take 5 bytes, padded to
    // 8, for each of 20 rows.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bitmap(i).fileImage.size(), 14u + 40u + 64u + 20u * 8u);
}

TEST_F(ReaderBitmaps, ACoreHeaderIsConverted) {
    LittleEndianBuilder dib;
    // The short header holds its width and height as 16-bit words, which the kept image has to
    // widen to the 32-bit fields of a 40-byte header.
    dib.U32(12).U16(2).U16(2).U16(1).U16(1);          // 2 x 2 at one bit
    dib.Bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0x60});  // two three-byte colours
    dib.Bytes({0x80, 0, 0, 0, 0x40, 0, 0, 0});
    LoadResult r = LoadMetafileBytes(input_, Metafile({StretchDib(dib.bytes())}), &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    const auto& image = std::get<BitmapData>(r.nodes().at(0).data).fileImage;
    // File header, new info header, two colours grown to four bytes each, and two rows of one byte
    // padded to four. The pixels therefore begin at 14 + 40 + 8 = 62.
    ASSERT_EQ(image.size(), 14u + 40u + 8u + 8u);
    EXPECT_EQ(GetU32(&image[14]), 40u);
    EXPECT_EQ(GetU32(&image[14 + 4]), 2u);
    EXPECT_EQ(GetU16(&image[14 + 14]), 1);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 54, image.begin() + 62),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0}));
    EXPECT_EQ(image[62], 0x80);
}

TEST_F(ReaderBitmaps, ARecordLongerThanItsBitmapDoesNotDesynchronise) {
    auto dib = PackedDib(2, 2, 8);
    // The next record has to be found from this record's own length. Going on from the end of the
    // bitmap would take these bytes for a record header and lose the line that follows.
    dib.resize(dib.size() + 30, 0xEE);  // trailing bytes the bitmap does not claim
    LoadResult r = LoadMetafileBytes(
        input_, Metafile({StretchDib(dib), {META_MOVE_TO, {1, 2}}, {META_LINE_TO, {3, 4}}}), &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.nodes().size(), 2u);
    const auto& line = std::get<LineData>(r.nodes()[1].data);
    // The records give y before x, so MoveTo {1, 2} starts the line at (2, 1) and LineTo {3, 4}
    // ends it at (4, 3).
    EXPECT_EQ((Box16{line.startX, line.startY, line.endX, line.endY}), (Box16{2, 1, 4, 3}));
}

TEST_F(ReaderBitmaps, BitmapsBeyondTheirRecordAreLeftOutAndFaultyOnesRefused) {
    // A bitmap whose sizes run past its record is left out and reading goes
    // on; one whose header makes no sense fails the load. Neither leaves a
    // node or a temporary file.
    struct Case {
        const char* what;
        std::vector<uint8_t> dib;
        FilterStatus status;
    };
    // Takes the DIB by value, so each case spoils a copy of its own. The offsets used below are
    // those of the info header: 0 its size, 4 the width, 8 the height, 20 the image size, 32 the
    // number of colours.
    auto claims = [](std::vector<uint8_t> dib, size_t offset, uint32_t value) {
        PutU32(&dib[offset], value);
        return dib;
    };
    auto dib24 = PackedDib(4, 4, 24);
    auto dib8 = PackedDib(4, 4, 8);
    const Case cases[] = {
        {"image size past the record", claims(dib24, 20, 100000), STATUS_OK},
        {"height past the record", claims(dib24, 8, 5000), STATUS_OK},
        {"colour count past the record", claims(dib8, 32, 0x40000000), STATUS_OK},
        {"header size past the record", claims(dib24, 0, 0x7FFFFFFF), STATUS_OK},
        {"no DIB at all", {}, STATUS_OK},
        {"negative width", claims(dib24, 4, 0xFFFFFFF0), STATUS_BAD_FORMAT},
        {"unknown header size", claims(dib24, 0, 20), STATUS_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        LoadResult r = LoadMetafileBytes(input_, Metafile({StretchDib(c.dib), {META_LINE_TO, {5, 6}}}), &options_);
        EXPECT_EQ(r.status, c.status) << c.what;
        // A refused load still hands back a model, only one without nodes, so callers must go by
        // the status and not by the pointer.
        ASSERT_TRUE(r.model) << c.what;
        // The one node is the LineTo after the bitmap, which shows that reading went on; after a
        // refusal that record is not reached.
        EXPECT_EQ(r.nodes().size(), c.status == STATUS_OK ? 1u : 0u) << c.what;
        for (const ExportNode& node : r.nodes()) EXPECT_EQ(node.kind, ExportKind::LINE) << c.what;
        // Released before the folder is checked, so a file still found there would be one that no
        // node owned.
        r.model.reset();
        EXPECT_TRUE(KvrFiles(aux_).empty()) << c.what;
    }
}

TEST_F(ReaderBitmaps, BlitsWithoutASourceBitmapFillTheirDestinationAsPatBlt) {
    // BitBlt: raster operation, ySrc, xSrc, a reserved word, height, width,
    // y, x; StretchBlt has the source's height and width first.
    const std::vector<uint16_t> bitBlt = {0x0062, 0x00F0, 0, 0, 0, 6, 5, 20, 10};
    // The two 99s are the source's height and width; with no bitmap to read they must have no
    // effect on the box.
    const std::vector<uint16_t> stretchBlt = {0x0062, 0x00F0, 99, 99, 0, 0, 0, 60, 50, 200, 100};
    const auto dib = PackedDib(2, 2, 8);
    LoadResult r = LoadMetafileBytes(input_,
                                     Metafile({
                                         {META_CREATE_BRUSH_INDIRECT, {0, 0x3344, 0x0022, 0}},
                                         {META_SELECT_OBJECT, {0}},
                                         {META_DIB_BIT_BLT, bitBlt},
                                         {META_DIB_STRETCH_BLT, stretchBlt},
                                         {META_PAT_BLT, {0x0062, 0x00F0, 6, 5, 20, 10}},
                                         StretchDib(dib),  // read as usual after them
                                     }),
                                     &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.nodes().size(), 4u);
    auto boxOf = [&](size_t i) { return std::get<RectangleData>(r.nodes()[i].data).box; };
    // A PatBlt box reaches one unit beyond position plus size: 10 + 5 + 1 = 16 and 20 + 6 + 1 =
    // 27. The stretched one follows suit with 100 + 50 + 1 = 151 and 200 + 60 + 1 = 261.
    EXPECT_EQ(boxOf(0), (Box16{10, 20, 16, 27}));
    EXPECT_EQ(boxOf(1), (Box16{100, 200, 151, 261}));
    EXPECT_EQ(boxOf(2), boxOf(0));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.nodes()[i].kind, ExportKind::RECTANGLE);
        // Comparing row indexes is enough here, because equal pens and brushes share a row of the
        // attribute table.
        EXPECT_EQ(r.nodes()[i].attributes, r.nodes()[2].attributes);
        // Row 0 of a filled shape is its pen and row 1 its brush. The colour joins the record's
        // words 0x3344 and 0x0022, low word first.
        EXPECT_EQ(r.attribute<BrushAttribute>(r.nodes()[i], 1).color, 0x223344u);
    }
    EXPECT_EQ(r.nodes()[3].kind, ExportKind::BITMAP);
}

// Its device-dependent bitmap cannot be read: the record is left out.
TEST_F(ReaderBitmaps, TheOldBitBltIsLeftOutAndReadingGoesOn) {
    LoadResult r = LoadMetafileBytes(input_, Metafile({{META_MOVE_TO, {0, 0}},
                                                       {META_LINE_TO, {3, 4}},
                                                       {META_BIT_BLT, std::vector<uint16_t>(13, 0)},
                                                       {META_LINE_TO, {5, 6}}}));
    EXPECT_EQ(r.status, STATUS_OK);
    ASSERT_TRUE(r.model);
    // The lines before and after the skipped record.
    ASSERT_EQ(r.nodes().size(), 2u);
    EXPECT_EQ(r.nodes()[1].kind, ExportKind::LINE);
}

TEST_F(ReaderBitmaps, PatternBrushesCarryTheirPattern) {
    auto dib = PackedDib(8, 8, 1, 0, 0xA5);
    // Created objects take the slots in order, so the DIB brush is object 0 and the device
    // bitmap's brush object 1, and each rectangle is drawn with the brush selected just before it.
    LoadResult r = LoadMetafileBytes(input_,
                                     Metafile({
                                         {META_SET_TEXT_COLOR, {0x2211, 0x0033}},
                                         {META_DIB_CREATE_PATTERN_BRUSH, WithDib({5, 0}, dib)},
                                         {META_SELECT_OBJECT, {0}},
                                         {META_RECTANGLE, {4, 3, 2, 1}},
                                         {0x01F9 /* CreatePatternBrush */, std::vector<uint16_t>(7 + 16, 0x0F0F)},
                                         {META_SELECT_OBJECT, {1}},
                                         {META_RECTANGLE, {4, 3, 2, 1}},
                                     }),
                                     &options_);
    ASSERT_EQ(r.status, STATUS_OK);
    const auto& brush = r.attribute<BrushAttribute>(r.nodes().at(0), 1);
    EXPECT_EQ(brush.styleCode, BRUSH_CODE_PATTERN);
    ASSERT_TRUE(brush.pattern);
    EXPECT_EQ(brush.pattern->width, 8u);
    // A DIB keeps its own colours (the grey table's first two entries).
    EXPECT_EQ(brush.pattern->color0, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(brush.pattern->color1, (std::array<uint8_t, 4>{1, 1, 1, 0}));
    EXPECT_EQ(brush.pattern->patternBits[0], 0xA5);
    // A monochrome device bitmap takes the text colour and the background
    // colour (a device context's default, white).
    const auto& mono = r.attribute<BrushAttribute>(r.nodes().at(1), 1);
    ASSERT_TRUE(mono.pattern);
    // Pattern colours are kept blue first, as in a DIB colour table: the text colour 0x332211 has
    // blue 0x33, green 0x22 and red 0x11.
    EXPECT_EQ(mono.pattern->color0, (std::array<uint8_t, 4>{0x33, 0x22, 0x11, 0}));
    EXPECT_EQ(mono.pattern->color1, (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(mono.pattern->patternBits[31], 0x0F);
}

}  // namespace
}  // namespace kvr::testing
