// Bitmaps: the symbol's fields, the palette, and rows that read back as the
// source's, top row first, whatever the bit count or where the model keeps
// the bits.
#include <gtest/gtest.h>

#include <algorithm>

#include "kvr/drw/data_records.h"
#include "kvr/drw_export/mgx_writer.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/byte_order.h"
#include "mgx_test_support.h"

namespace kvr::mgx {
namespace {

using drw::DrwBox;
using drw::DrwKind;
using testing::MgxFixture;
using testing::ModelBuilder;
using testing::Written;
using namespace drw::symbol;
using Bytes = std::vector<uint8_t>;

// A bitmap file image of varied pixels: rows bottom up.
Bytes FileImage(int32_t width, int32_t height, uint16_t bitCount, const std::vector<uint32_t>& palette = {}) {
    // Rows are padded to four bytes: 37 pixels of 1 bit need 5 bytes and take 8.
    const uint32_t stride = DibRowStride(DibRowSize(width, bitCount, 1));
    const uint32_t colours = static_cast<uint32_t>(palette.size());
    // The two headers take 14 and 40 bytes, and each palette entry 4; 16 colours put the pixels at
    // 118.
    const uint32_t offset = 54 + 4 * colours;
    Bytes image(offset + stride * static_cast<uint32_t>(std::abs(height)));
    BitmapFileHeader file;
    file.type = BITMAP_TYPE_BM;
    file.fileSize = static_cast<uint32_t>(image.size());
    file.dataOffset = offset;
    WriteBitmapFileHeader(file, image.data());
    BitmapInfoHeader info;
    info.headerSize = 40;
    info.width = width;
    info.height = height;
    info.planes = 1;
    info.bitCount = bitCount;
    info.imageSize = static_cast<uint32_t>(image.size()) - offset;
    WriteBitmapInfoHeader(info, image.data() + 14);
    for (uint32_t i = 0; i < colours; ++i) {
        // Colours hold red in the low byte, while the file stores blue first: 0x000000FF becomes
        // the bytes 0, 0, 255, 0. The fourth byte keeps its zero.
        image[54 + 4 * i] = static_cast<uint8_t>(palette[i] >> 16);
        image[55 + 4 * i] = static_cast<uint8_t>(palette[i] >> 8);
        image[56 + 4 * i] = static_cast<uint8_t>(palette[i]);
    }
    // The row number shifts the pattern from row to row, so swapped rows show up. Padding bytes
    // are filled too, which makes a comparison of whole files cover them.
    for (size_t i = offset; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + i / stride);
    return image;
}

// Spreads the greys evenly from black to white: 2 gives 0 and 0xFFFFFF, 16 gives steps of 17. A
// count of 0 yields an empty palette, but 1 would divide by zero.
std::vector<uint32_t> Greys(uint32_t count) {
    std::vector<uint32_t> palette;
    for (uint32_t i = 0; i < count; ++i) palette.push_back((255 * i / (count - 1)) * 0x010101);
    return palette;
}

// The source box is a fixed 10 by 10 whatever the image's size, since the writer copies it to the
// symbol without comparing the two.
BitmapData InMemory(Bytes image, Box16 box) {
    BitmapData bitmap;
    bitmap.storage = BITMAP_IN_MEMORY;
    bitmap.fileImage = std::move(image);
    bitmap.destBox = FixedBoxFromShorts(box);
    bitmap.sourceBox = FixedBoxFromShorts({0, 0, 10, 10});
    return bitmap;
}

// A colours value of 0 means no palette; inFile moves the image from memory to a temporary file.
struct BitmapCase {
    const char* name;
    int32_t width, height;
    uint16_t bitCount;
    uint32_t colours;
    bool inFile;
};

TEST(MgxBitmap, RowsAndPalettesReadBackAsTheSource) {
    // The widths exercise the padding: rows of 5, 7 and 21 bytes grow to 8, 8 and 24, while the
    // 8-bit rows of 100 need none.
    for (const BitmapCase& c :
         {BitmapCase{"1 bit", 37, 9, 1, 2, false}, BitmapCase{"4 bits", 13, 5, 4, 16, false},
          BitmapCase{"8 bits", 100, 100, 8, 256, false}, BitmapCase{"24 bits in a file", 7, 30, 24, 0, true}}) {
        const Bytes image = FileImage(c.width, c.height, c.bitCount, Greys(c.colours));
        ModelBuilder model;
        BitmapData bitmap = InMemory(image, {10, 20, 110, 220});
        MgxFixture fixture;
        if (c.inFile) {
            const std::string path = fixture.scratch.File("KVRbitmap.TMP");
            kvr::testing::WriteFileBytes(path, image);
            bitmap.storage = BITMAP_IN_TEMP_FILE;
            // Emptied so that the rows can only come from the temporary file.
            bitmap.fileImage.clear();
            bitmap.tempFile.Reset(path);
        }
        model.Add(ExportKind::BITMAP, std::move(bitmap));
        const Written written = fixture.Save(model.Take());
        ASSERT_EQ(written.status, STATUS_OK) << c.name;
        ASSERT_EQ(written.read.status, STATUS_OK) << c.name;
        // One node reads back as two symbols, with the bitmap at index 1.
        ASSERT_EQ(written.read.drawing.symbols.size(), 2u) << c.name;
        const drw::DrwSymbol& symbol = *written.read.drawing.symbols[1];
        EXPECT_EQ(symbol.block.kind(), static_cast<uint8_t>(DrwKind::Bitmap));
        EXPECT_EQ(symbol.block.box(), (DrwBox{10, 20, 110, 220})) << c.name;  // the destination as it is
        // The writer takes 1 off the source box's far edges, so 10 is stored as 9; the destination
        // box keeps its far edges.
        EXPECT_EQ(symbol.block.Box(kSource), (DrwBox{0, 0, 9, 9}));
        EXPECT_EQ(symbol.block.U16(kBitmapWidth), c.width);
        // Stops here if the reader built no bitmap, as the comparison below follows the pointer.
        ASSERT_TRUE(symbol.bitmap) << c.name;
        // The reader's file holds the source's palette and rows, bottom up.
        EXPECT_EQ(kvr::testing::ReadFileBytes(symbol.bitmap->file.path()), image) << c.name;
    }
}

// The split follows from kBandRowBytes divided by the 100-byte stride and rounded down to 85, with
// the last band taking the 15 rows left. A change to that constant changes the expected pairs.
TEST(MgxBitmap, OneHundredRowsOfOneHundredBytesMakeBandsOf85And15) {
    ModelBuilder model;
    model.Add(ExportKind::BITMAP, InMemory(FileImage(100, 100, 8, Greys(256)), {0, 0, 100, 100}));
    MgxFixture fixture;
    const Written written = fixture.Save(model.Take());
    ASSERT_EQ(written.status, STATUS_OK);
    // Band heads: 0, first row, 100, rows.
    std::vector<std::pair<uint16_t, uint16_t>> bands;
    for (const auto& record : testing::DecodedRecords(written.bytes)) {
        if (record.type != static_cast<uint8_t>(drw::RecordType::Band)) continue;
        const auto band = drw::DecodeBandHeader(record.body);
        EXPECT_EQ(band.rowBytes, 100);
        // A band's body is an 8-byte head followed by whole rows: 8508 bytes for the first band
        // and 1508 for the second.
        EXPECT_EQ(record.body.size(), 8u + 100 * band.rowCount);
        bands.push_back({band.firstRow, band.rowCount});
    }
    EXPECT_EQ(bands, (std::vector<std::pair<uint16_t, uint16_t>>{{0, 85}, {85, 15}}));
}

// A one-bit bitmap gets no Palette record, so both colours have to survive through the symbol's
// own fields.
TEST(MgxBitmap, OneBitColoursTravelInTheSymbol) {
    ModelBuilder model;
    model.Add(ExportKind::BITMAP, InMemory(FileImage(8, 2, 1, {0x000000FF, 0x0000FF00}), {0, 0, 8, 2}));
    MgxFixture fixture;
    const Written written = fixture.Save(model.Take());
    ASSERT_EQ(written.status, STATUS_OK);
    // The reader turns the colour field into the drawing's raster operation:
    // the colours are checked in the bytes written.
    drw::SymbolBlock block;
    // Keeps the last Symbol record found, which is the bitmap's, as the model has a single node.
    for (const auto& record : testing::DecodedRecords(written.bytes)) {
        if (record.type == static_cast<uint8_t>(drw::RecordType::Symbol))
            block = drw::SymbolBlock::FromBody(record.body);
    }
    // The file's blue-first entries are put back with red in the low byte, so the values equal
    // those given to FileImage.
    EXPECT_EQ(block.color(), 0x000000FFu);
    EXPECT_EQ(block.U32(kAltFillColor), 0x0000FF00u);
    EXPECT_EQ(kvr::testing::ReadFileBytes(written.read.drawing.symbols[1]->bitmap->file.path()),
              FileImage(8, 2, 1, {0x000000FF, 0x0000FF00}));
}

// A bitmap left out must not fail the save: the writer returns STATUS_OK without a symbol, and the
// nodes after it are still written.
TEST(MgxBitmap, BitmapsWithoutBitsOrWithRowsTooLongForABandAreLeftOut) {
    ModelBuilder model;
    // Only the destination is set, so there is no image for the writer to load.
    BitmapData empty;
    empty.destBox = FixedBoxFromShorts({0, 0, 10, 10});
    model.Add(ExportKind::BITMAP, std::move(empty));
    model.Add(ExportKind::BITMAP, InMemory(FileImage(21843, 1, 24), {0, 0, 100, 10}));  // a row of 65532 bytes
    // The two widths lie on either side of kMaxBandRow: 21841 pixels need 65523 bytes, padded to
    // 65524, and 21843 need 65529, padded to 65532.
    model.Add(ExportKind::BITMAP, InMemory(FileImage(21841, 1, 24), {0, 0, 100, 10}));  // 65524: one row a band
    MgxFixture fixture;
    const Written written = fixture.Save(model.Take());
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_EQ(written.read.status, STATUS_OK);
    ASSERT_EQ(written.read.drawing.symbols.size(), 2u);
    // Only one of the three nodes is left, and its width shows that it is the one that fits.
    EXPECT_EQ(written.read.drawing.symbols[1]->block.U16(kBitmapWidth), 21841);
}

// Unlike the bitmaps left out above, a 16-bit one ends the save with an error, which the walk over
// the nodes passes straight up.
TEST(MgxBitmap, BitCountsOutsideTheFormatAreRefused) {
    ModelBuilder model;
    model.Add(ExportKind::BITMAP, InMemory(FileImage(4, 4, 16), {0, 0, 4, 4}));
    MgxFixture fixture;
    EXPECT_EQ(fixture.Save(model.Take()).status, STATUS_BAD_FORMAT);
}

}  // namespace
}  // namespace kvr::mgx
