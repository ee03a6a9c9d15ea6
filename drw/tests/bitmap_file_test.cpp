// Bitmap symbols spooled to temporary bitmap files: the layout by bit count
// and planes, the palette, where Bitmap and Band rows land, plane merging,
// the limits, and that the files go with the drawing.
#include <gtest/gtest.h>

#include <cstring>

#include "kvr/drw/bitmap_file.h"
#include "kvr/drw/reader_state.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "kvr/testing/drw_builder.h"
#include "kvr/testing/drw_reading.h"

namespace kvr::drw {
namespace {

using kvr::testing::DrwBitmapSpec;
using kvr::testing::DrwBuilder;
using kvr::testing::DrwReadFixture;
using kvr::testing::DrwSymbolBlock;
using kvr::testing::ReadFileBytes;
using kvr::testing::ReadResult;
using Bytes = std::vector<uint8_t>;

// The row bytes are rounded up to whole bytes and count a single plane: width 10 gives 2 bytes at
// 1 bit and 5 bytes at 4 bits.
SymbolBlock BitmapBlock(int16_t width, int16_t height, uint16_t bitCount, uint16_t planes = 1) {
    SymbolBlock block = DrwSymbolBlock(DrwKind::Bitmap, {0, 0, width, height});
    block.SetU16(symbol::kBitCount, bitCount);
    block.SetU16(symbol::kPlanes, planes);
    block.SetU16(symbol::kRowBytes, static_cast<uint16_t>((width * bitCount + 7) / 8));
    block.SetS16(symbol::kBitmapWidth, width);
    block.SetS16(symbol::kBitmapHeight, height);
    return block;
}

// Reads a drawing of one bitmap and returns its file's bytes.
struct ReadBitmap {
    // Owns the drawing and so keeps the temporary file in place; the bytes in file are a separate
    // copy.
    ReadResult result;
    Bytes file;
};
// The background rectangle is symbols[0], so the only bitmap is symbols[1]. If the read fails,
// file stays empty, so tests check the status before they index into it.
ReadBitmap ReadOneBitmap(DrwReadFixture& fixture, const DrwBitmapSpec& spec) {
    ReadBitmap read;
    read.result = fixture.Read(DrwBuilder().Header().Bitmap(spec).End().bytes());
    if (read.result.status == STATUS_OK && read.result.drawing.symbols.size() == 2 &&
        read.result.drawing.symbols[1]->bitmap)
        read.file = ReadFileBytes(read.result.drawing.symbols[1]->bitmap->file.path());
    return read;
}

// The rows of a bitmap file, top row first, each rowBytes long.
std::vector<Bytes> TopDownRows(const Bytes& file, uint32_t rowBytes) {
    // In a BMP file the offset of the pixels is stored at byte 10 and the height at byte 22.
    const uint32_t offset = GetU32(&file[10]);
    const int32_t height = static_cast<int32_t>(GetU32(&file[22]));
    // Rows are padded to four bytes, so 6 becomes 8. The caller's rowBytes must round up to the
    // stride the file really has.
    const uint32_t stride = (rowBytes + 3) & ~3u;
    std::vector<Bytes> rows;
    // The file holds the bottom row first, so walking from the last stored row to the first gives
    // them top down.
    for (int32_t r = height - 1; r >= 0; --r) {
        const auto start = file.begin() + offset + r * stride;
        rows.emplace_back(start, start + rowBytes);
    }
    return rows;
}

TEST(DrwBitmapLayout, RowsAreStoredAtStridesOfWholeWords) {
    struct Case {
        uint16_t bitCount, planes;
        uint16_t fileBits, colours;
        uint32_t stride;
    };
    // At 10 pixels a row, 8 bits need 10 bytes and a stride of 12, and 24 bits need 30 and 32.
    // Four planes of one bit become 4-bit pixels: 5 bytes, stride 8.
    for (const Case& c : {Case{8, 1, 8, 256, 12}, Case{24, 1, 24, 0, 32}, Case{4, 1, 4, 16, 8}, Case{1, 1, 1, 2, 4},
                          Case{1, 4, 4, 16, 8}, Case{1, 8, 8, 256, 12}}) {
        BitmapLayout layout;
        ASSERT_EQ(PlanBitmapFile(BitmapBlock(10, 3, c.bitCount, c.planes), layout), STATUS_OK);
        EXPECT_EQ(layout.fileBits, c.fileBits) << c.bitCount << "/" << c.planes;
        EXPECT_EQ(layout.filePlanes, 1);
        EXPECT_EQ(layout.colours, c.colours);
        EXPECT_EQ(layout.stride, c.stride);
        EXPECT_EQ(layout.imageSize, 3 * c.stride);
        // The two headers take 14 + 40 bytes and each colour takes 4, so 256 colours put the
        // pixels at 1078.
        EXPECT_EQ(layout.bitsOffset, 54u + 4 * c.colours);
    }
}

TEST(DrwBitmapLayout, FormsTheFormatLacksAndHugeImagesAreRefused) {
    BitmapLayout layout;
    // Refused in turn: 2 bits per pixel, 32 bits per pixel, and three planes of one bit.
    EXPECT_EQ(PlanBitmapFile(BitmapBlock(10, 3, 2), layout), STATUS_BAD_FORMAT);
    EXPECT_EQ(PlanBitmapFile(BitmapBlock(10, 3, 32), layout), STATUS_BAD_FORMAT);
    EXPECT_EQ(PlanBitmapFile(BitmapBlock(10, 3, 1, 3), layout), STATUS_BAD_FORMAT);
    // 32767 x 32767 at 24 bits is 3 GB.
    EXPECT_EQ(PlanBitmapFile(BitmapBlock(32767, 32767, 24), layout), STATUS_BAD_FORMAT);
    EXPECT_EQ(PlanBitmapFile(BitmapBlock(4096, 4096, 24), layout), STATUS_OK);  // 48 MiB fits
}

TEST(DrwBitmapFile, AOneBitBitmapTakesItsTwoColoursFromTheSymbol) {
    DrwReadFixture fixture;
    DrwBitmapSpec spec;
    spec.width = 8;
    spec.height = 2;
    spec.bitCount = 1;
    spec.colour = 0x000000FF;
    spec.altColour = 0x00FFFFFF;
    spec.rows = {{0xF0}, {0x0F}};
    const ReadBitmap read = ReadOneBitmap(fixture, spec);
    ASSERT_EQ(read.result.status, STATUS_OK);
    // Headers, two palette entries of 4 bytes, and two rows of one byte padded to 4.
    ASSERT_EQ(read.file.size(), 54u + 8 + 2 * 4);
    // Palette entries are stored as blue, green, red, 0, while the symbol's colours have red in
    // the low byte. So 0x000000FF turns into 0, 0, 0xFF, 0.
    EXPECT_EQ(Bytes(read.file.begin() + 54, read.file.begin() + 62), (Bytes{0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(read.file[0], 'B');
    EXPECT_EQ(read.file[1], 'M');
    EXPECT_EQ(GetU32(&read.file[2]), read.file.size());
    EXPECT_EQ(GetU32(&read.file[10]), 62u);
    const SymbolBlock& block = read.result.drawing.symbols[1]->block;
    EXPECT_EQ(block.penStyle(), BITMAP_IN_TEMP_FILE);
    EXPECT_EQ(block.color(), 0x00CC0020u);  // drawn by source copy
    EXPECT_EQ(TopDownRows(read.file, 1), (std::vector<Bytes>{{0xF0}, {0x0F}}));
}

TEST(DrwBitmapFile, BitmapRecordsPlaceEachRowAtItsStrideWhateverTheRowBytes) {
    DrwReadFixture fixture;
    DrwBitmapSpec spec;
    spec.width = 5;
    spec.height = 3;
    spec.bitCount = 8;
    spec.rowBytes = 6;  // one byte more than the pixels, stride 8
    spec.rows = {{1, 2, 3, 4, 5, 0xEE}, {6, 7, 8, 9, 10, 0xEE}, {11, 12, 13, 14, 15, 0xEE}};
    ReadBitmap read = ReadOneBitmap(fixture, spec);
    ASSERT_EQ(read.result.status, STATUS_OK);
    // The sixth byte of each row is kept, because it still lies inside the stride of 8.
    EXPECT_EQ(TopDownRows(read.file, 6), spec.rows);

    // Rows split across records, and more rows than the bitmap has.
    DrwBuilder drawing;
    drawing.Header().Symbol(BitmapBlock(5, 2, 8));
    // Rows are 5 bytes long and the records split them as 3 and 7: the second record must finish
    // row 0 with 4 and 5 before it fills row 1.
    drawing.Record(RecordType::Bitmap, {1, 2, 3}).Record(RecordType::Bitmap, {4, 5, 6, 7, 8, 9, 10});
    // A third row for a bitmap of two: it is dropped without an error, and the file size checked
    // below stays at two rows.
    drawing.Record(RecordType::Bitmap, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA}).End();
    ReadResult split = fixture.Read(drawing.bytes());
    ASSERT_EQ(split.status, STATUS_OK);
    const Bytes file = ReadFileBytes(split.drawing.symbols[1]->bitmap->file.path());
    ASSERT_EQ(file.size(), 54u + 1024 + 2 * 8);
    // Reading the full stride shows that the three padding bytes of each row are zero.
    EXPECT_EQ(TopDownRows(file, 8), (std::vector<Bytes>{{1, 2, 3, 4, 5, 0, 0, 0}, {6, 7, 8, 9, 10, 0, 0, 0}}));
}

TEST(DrwBitmapFile, BandRowsCountFromTheTopAndStayInsideTheImage) {
    DrwReadFixture fixture;
    DrwBuilder drawing;
    drawing.Header().Symbol(BitmapBlock(10, 100, 8));
    // Four words, low byte first, stand before the pixels. The second is the first row, the third
    // matches the bytes per row and the fourth is the number of rows.
    Bytes band = {0, 0, 0, 0, 10, 0, 2, 0};  // rows 0 and 1
    for (uint8_t v : {0x11, 0x22}) band.insert(band.end(), 10, v);
    drawing.Record(RecordType::Band, band);
    Bytes last = {0, 0, 99, 0, 10, 0, 5, 0};  // row 99, then four rows past the bitmap
    for (int r = 0; r < 5; ++r) last.insert(last.end(), 10, 0x99);
    drawing.Record(RecordType::Band, last);
    // Starts at row 100, the first one outside, so it must neither fail nor write.
    drawing.Record(RecordType::Band, {0, 0, 100, 0, 10, 0, 1, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});  // below it
    ReadResult result = fixture.Read(drawing.End().bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const Bytes file = ReadFileBytes(result.drawing.symbols[1]->bitmap->file.path());
    const uint32_t bits = 54 + 1024;
    ASSERT_EQ(file.size(), bits + 100 * 12);
    // Row 0 is the last in the file, behind 99 rows of 12 bytes: ten pixels and two bytes of
    // padding.
    EXPECT_EQ(Bytes(file.begin() + bits + 99 * 12, file.end()),
              (Bytes{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0, 0}));
    EXPECT_EQ(file[bits + 98 * 12], 0x22);
    // Row 99 is stored first, directly after the palette.
    EXPECT_EQ(Bytes(file.begin() + bits, file.begin() + bits + 12),
              (Bytes{0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0, 0}));
    // This is row 98, which no band sent. It must still be zero, so the rows past the bitmap did
    // not land on it.
    EXPECT_EQ(file[bits + 12], 0);
}

TEST(DrwBitmapFile, UnmergedBandRowsLongerThanTheStrideAreCut) {
    DrwReadFixture fixture;
    SymbolBlock block = BitmapBlock(2, 1, 8);
    // Two pixels at 8 bits give a stride of 4, but the band brings 6 bytes for the row. The last
    // two must go, as they would run past the end of the image.
    block.SetU16(symbol::kRowBytes, 6);  // stride 4
    ReadResult result = fixture.Read(DrwBuilder()
                                         .Header()
                                         .Symbol(block)
                                         .Record(RecordType::Band, {0, 0, 0, 0, 6, 0, 1, 0, 1, 2, 3, 4, 5, 6})
                                         .End()
                                         .bytes());
    ASSERT_EQ(result.status, STATUS_OK);
    const Bytes file = ReadFileBytes(result.drawing.symbols[1]->bitmap->file.path());
    EXPECT_EQ(Bytes(file.begin() + 54 + 1024, file.end()), (Bytes{1, 2, 3, 4}));
}

TEST(DrwBitmapPlanes, FourPlanesMergeIntoNibblesWithPlaneZeroHighest) {
    Bytes merged(4);
    // One byte from each of four planes makes eight 4-bit pixels. Plane 0 gives the top bit of
    // each, so with only that plane set every pixel is 8 and every byte 0x88.
    const uint8_t first[] = {0xFF, 0x00, 0x00, 0x00};
    MergeBitPlanes(first, 4, 1, merged.data());
    EXPECT_EQ(merged, (Bytes{0x88, 0x88, 0x88, 0x88}));
    const uint8_t last[] = {0x00, 0x00, 0x00, 0xFF};
    MergeBitPlanes(last, 4, 1, merged.data());
    EXPECT_EQ(merged, (Bytes{0x11, 0x11, 0x11, 0x11}));
    const uint8_t mixed[] = {0x80, 0x40, 0x20, 0x10};  // pixel 0 = 8, 1 = 4, 2 = 2, 3 = 1
    MergeBitPlanes(mixed, 4, 1, merged.data());
    // Two pixels share a byte, the earlier one in the high half: 8 and 4 give 0x84, 2 and 1 give
    // 0x21.
    EXPECT_EQ(merged, (Bytes{0x84, 0x21, 0x00, 0x00}));
}

// Eight planes of a one-bit bitmap make 8-bit pixels, plane 0 the most
// significant bit: a choice of ours, the format leaves it open.
TEST(DrwBitmapPlanes, EightPlanesMergeIntoBytesWithPlaneZeroHighest) {
    Bytes merged(8);
    // Plane 0 sets 0x80 in all eight pixels. Plane 7 sets the lowest bit in pixel 0 alone, which
    // makes that one 0x81.
    const uint8_t planes[] = {0xFF, 0, 0, 0, 0, 0, 0, 0x80};
    MergeBitPlanes(planes, 8, 1, merged.data());
    EXPECT_EQ(merged, (Bytes{0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
}

TEST(DrwBitmapPlanes, PlanarBandsOfAOneBitBitmapLandMerged) {
    DrwReadFixture fixture;
    DrwBitmapSpec spec;
    spec.width = 8;
    spec.height = 2;
    spec.bitCount = 1;
    spec.planes = 4;
    spec.rowsPerBand = 2;
    // Each row holds its four planes one after another, one byte per plane for 8 pixels.
    spec.rows = {{0xFF, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0xFF}};
    const ReadBitmap read = ReadOneBitmap(fixture, spec);
    ASSERT_EQ(read.result.status, STATUS_OK);
    EXPECT_EQ(GetU16(&read.file[28]), 4);  // bits per pixel
    // Merged, a row is 8 pixels of 4 bits, or 4 bytes: plane 0 alone gives 0x88 and plane 3 alone
    // 0x11, as in the direct merge test.
    EXPECT_EQ(TopDownRows(read.file, 4), (std::vector<Bytes>{{0x88, 0x88, 0x88, 0x88}, {0x11, 0x11, 0x11, 0x11}}));
}

TEST(DrwBitmapPalette, OnlyARecordLongerThanTwoEntriesReplacesThePalette) {
    DrwReadFixture fixture;
    DrwBitmapSpec oneBit;
    oneBit.width = 8;
    oneBit.height = 1;
    oneBit.bitCount = 1;
    oneBit.colour = 0x00000080;
    oneBit.palette = {0x000000FF, 0x0000FF00};  // 8 bytes: left alone
    oneBit.rows = {{0xAA}};
    ReadBitmap kept = ReadOneBitmap(fixture, oneBit);
    ASSERT_EQ(kept.result.status, STATUS_OK);
    // The first entry is still the symbol's own 0x80 red, not the 0xFF red that the palette record
    // offered.
    EXPECT_EQ(Bytes(kept.file.begin() + 54, kept.file.begin() + 62), (Bytes{0, 0, 0x80, 0, 0xFF, 0xFF, 0xFF, 0}));

    DrwBitmapSpec fourBit;
    fourBit.width = 2;
    fourBit.height = 1;
    fourBit.bitCount = 4;
    fourBit.rows = {{0x01}};
    for (uint32_t i = 0; i < 16; ++i) fourBit.palette.push_back(0x00010203 * i);  // 64 bytes
    ReadBitmap replaced = ReadOneBitmap(fixture, fourBit);
    ASSERT_EQ(replaced.result.status, STATUS_OK);
    // Entry 1 is 0x00010203 with red 3 in the low byte, so the file has blue 1, green 2, red 3.
    EXPECT_EQ(Bytes(replaced.file.begin() + 54 + 4, replaced.file.begin() + 62), (Bytes{1, 2, 3, 0}));
    // Entry 15 begins 60 bytes into the palette and holds 15 times 1, 2 and 3.
    EXPECT_EQ(Bytes(replaced.file.begin() + 54 + 60, replaced.file.begin() + 118), (Bytes{15, 30, 45, 0}));

    // Without a replacement the 16-colour default stands: entry 1 dark red.
    fourBit.palette.clear();
    ReadBitmap standard = ReadOneBitmap(fixture, fourBit);
    EXPECT_EQ(Bytes(standard.file.begin() + 58, standard.file.begin() + 62), (Bytes{0, 0, 128, 0}));
    // Twenty entries for sixteen colours: the four extra stay out of the rows.
    for (uint32_t i = 0; i < 20; ++i) fourBit.palette.push_back(0x00FFFFFF);
    ReadBitmap longer = ReadOneBitmap(fixture, fourBit);
    ASSERT_EQ(longer.result.status, STATUS_OK);
    EXPECT_EQ(longer.file.size(), 54u + 64 + 4);
    // The pixels start right after sixteen entries. Had a seventeenth been written, this byte
    // would be 0xFF.
    EXPECT_EQ(longer.file[54 + 64], 0x01);
}

TEST(DrwBitmapPalette, TheDefault256ColoursAreACubeThenTheFullColours) {
    const auto palette = DefaultPalette256();
    ASSERT_EQ(palette.size(), 1024u);
    // Cuts out the four bytes of entry i, in the order blue, green, red, 0.
    const auto entry = [&](int i) { return Bytes(palette.begin() + 4 * i, palette.begin() + 4 * i + 4); };
    EXPECT_EQ(entry(0), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(entry(1), (Bytes{0, 0, 85, 0}));         // red varies fastest
    EXPECT_EQ(entry(6), (Bytes{0, 43, 0, 0}));         // then green
    EXPECT_EQ(entry(42), (Bytes{85, 0, 0, 0}));        // then blue
    // The index is r + 6g + 42b, here 2 + 36 + 210 = 248. The cube breaks off at this entry, which
    // leaves 249 to 255 for the full colours.
    EXPECT_EQ(entry(248), (Bytes{255, 255, 128, 0}));  // r 2, g 6, b 5
    EXPECT_EQ(entry(249), (Bytes{0, 0, 255, 0}));      // red
    EXPECT_EQ(entry(255), (Bytes{255, 255, 255, 0}));  // white
    // Byte 32 is where entry 8 of the 16-colour palette starts, a light grey.
    EXPECT_EQ(Bytes(DefaultPalette16().begin() + 32, DefaultPalette16().begin() + 36), (Bytes{192, 192, 192, 0}));
}

// The current symbol is a rectangle, so both records are decoded to keep the input in step and
// then dropped.
TEST(DrwBitmapPalette, APaletteForAnotherKindWritesNothing) {
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(DrwBuilder()
                                         .Header()
                                         .Rectangle({0, 0, 5, 5}, 0)
                                         .Record(RecordType::Palette, Bytes(64, 0x10))
                                         .Record(RecordType::Bitmap, Bytes(10, 0x10))
                                         .End()
                                         .bytes());
    EXPECT_EQ(result.status, STATUS_OK);
    EXPECT_TRUE(fixture.TempFiles().empty());
}

TEST(DrwBitmapLimits, TheBitmapsOfOneReadStayWithinTheBudget) {
    DrwReadFixture fixture;
    const uint64_t saved = gDrwImageBudget;
    // Each image takes a stride of 12 times 100 rows, 1200 bytes, so the fourth bitmap finds no
    // room left.
    gDrwImageBudget = 3 * 12 * 100;  // three 10 x 100 bitmaps at 8 bits
    DrwBuilder drawing;
    drawing.Header();
    for (int i = 0; i < 4; ++i) drawing.Symbol(BitmapBlock(10, 100, 8));
    ReadResult result = fixture.Read(drawing.End().bytes());
    // The budget is global. It is put back straight after the read, so the tests that follow see
    // the usual limit.
    gDrwImageBudget = saved;
    EXPECT_EQ(result.status, STATUS_LIMIT);
    EXPECT_EQ(fixture.TempFiles().size(), 3u);  // held by the symbols until the drawing goes
    result.drawing.Release();
    EXPECT_TRUE(fixture.TempFiles().empty());
}

// The layout is planned before the budget is checked and the file created, which is why this gives
// STATUS_BAD_FORMAT rather than STATUS_LIMIT.
TEST(DrwBitmapLimits, AHugeBitmapIsRefusedBeforeItsFileExists) {
    DrwReadFixture fixture;
    ReadResult result = fixture.Read(DrwBuilder().Header().Symbol(BitmapBlock(32767, 32767, 24)).End().bytes());
    EXPECT_EQ(result.status, STATUS_BAD_FORMAT);
    EXPECT_TRUE(fixture.TempFiles().empty());
}

TEST(DrwBitmapFile, EachSymbolOwnsItsFileAndReleasingTheDrawingRemovesThem) {
    DrwReadFixture fixture;
    DrwBuilder drawing;
    drawing.Header().Group(DrwKind::Composite, 2).Symbol(BitmapBlock(4, 4, 8)).Symbol(BitmapBlock(4, 4, 24));
    // Both bitmaps are already linked into the composite when the input runs out, so the failed
    // read still returns a drawing that owns two files.
    ReadResult result = fixture.Read(drawing.bytes());  // no end: the read fails
    EXPECT_EQ(result.status, STATUS_READ);
    const auto files = fixture.TempFiles();
    ASSERT_EQ(files.size(), 2u);
    for (const std::string& name : files) EXPECT_EQ(name.rfind("KVR", 0), 0u) << name;
    EXPECT_NE(result.drawing.symbols[1]->members[0]->bitmap->file.path(),
              result.drawing.symbols[1]->members[1]->bitmap->file.path());
    result.drawing.Release();
    EXPECT_TRUE(fixture.TempFiles().empty());
}

TEST(DrwBitmapFile, AFolderThatTakesNoFileGivesOpenInput) {
    DrwReadFixture fixture;
    FilterOptions options{};
    // The options start zeroed and the copy stops one byte short of the array, so the path always
    // ends in a zero.
    std::strncpy(options.auxPath, "/nonexistent/kvr-drw", sizeof options.auxPath - 1);
    ReadResult result = fixture.Read(DrwBuilder().Header().Symbol(BitmapBlock(4, 4, 8)).End().bytes(), options);
    EXPECT_EQ(result.status, STATUS_OPEN_INPUT);
}

}  // namespace
}  // namespace kvr::drw
