// Bit maps and pixel maps: DIB layouts, palettes, raster operations, every
// row packing, temporary bitmap files and malformed maps.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/pict_reader.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/fixtures.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;
using kvr::testing::ReadLE16;
using kvr::testing::ReadLE32;
using Rows = std::vector<std::vector<uint8_t>>;
using PixMapSpec = PictBuilder::PixMapSpec;

// The reference points at an object that belongs to the read, not at a copy, so a test must be
// done with it before it calls ReadBytes again. A wrong count is reported with EXPECT_EQ, since
// gtest's ASSERT macros need a function that returns void. With no bitmap the caller gets the
// empty static object, and its own checks then fail instead of following a missing pointer.
const shapes2::ShapeObject& OnlyBitmap(const Read& read) {
    const auto bitmaps = read.OfKind(KIND_BITMAP);
    EXPECT_EQ(bitmaps.size(), 1u);
    static const shapes2::ShapeObject none;
    return bitmaps.empty() ? none : *bitmaps[0];
}

// The bytes of a DIB row (stored order: row 0 is the picture's last row).
std::vector<uint8_t> DibRow(const std::vector<uint8_t>& dib, size_t row, size_t stride, size_t bytes) {
    // biBitCount lies at byte 14 of the info header, after three 4-byte fields and the 2-byte
    // plane count.
    const uint16_t bitCount = ReadLE16(dib, 14);
    // Up to 8 bits a pixel the full palette is assumed, 2 entries for 1 bit and 256 for 8; deeper
    // pixels have none.
    const size_t colours = bitCount <= 8 ? size_t(1) << bitCount : 0;
    // The pixels follow the 40-byte header and 4 bytes a colour. Row 49 of a 1-bit DIB with stride
    // 16 starts at 40 + 8 + 784 = 832.
    const size_t at = 40 + 4 * colours + row * stride;
    // The caller must pass a row and a length that lie inside the DIB. A length below the stride
    // leaves the padding out of the comparison.
    return {dib.begin() + at, dib.begin() + at + bytes};
}

TEST(PictBitmaps, PackedBitMapBecomesAOneBitDibInMemory) {
    Rows rows(50, std::vector<uint8_t>(14, 0x00));
    rows[0] = std::vector<uint8_t>(14, 0xFF);  // the top row black
    const Read read = ReadBytes(V2().FgColor(205).BitMap(OP_PACK_BITS_RECT, 14, {0, 0, 50, 100}, rows).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    const shapes2::ShapeObject& bitmap = OnlyBitmap(read);
    EXPECT_EQ(bitmap.penStyle, shapes2::BITS_IN_MEMORY);
    EXPECT_EQ(bitmap.bitCount, 1);
    // DIB rows end on a 4-byte boundary, so the 14 bytes of a source row grow to 16.
    EXPECT_EQ(bitmap.rowBytes, 16);
    EXPECT_EQ(bitmap.colorCount, 2);
    EXPECT_EQ(bitmap.rasterOp, 0x00CC0020u);
    // The picture gives top, left, bottom, right and the box holds left, top, right, bottom, so 50
    // and 100 change places.
    EXPECT_EQ(bitmap.box, (Box16{0, 0, 100, 50}));
    EXPECT_EQ(bitmap.sourceRect, (Box16{0, 0, 100, 50}));
    // The bitmap file would be 862 bytes: 14 + 40 + 8 + 800.
    ASSERT_EQ(bitmap.dib.size(), 862u - 14u);
    // 50 rows of 16 bytes, padding included.
    EXPECT_EQ(ReadLE32(bitmap.dib, 20), 800u);  // biSizeImage
    // White, then the foreground (red) as blue, green, red.
    EXPECT_EQ(std::vector<uint8_t>(bitmap.dib.begin() + 40, bitmap.dib.begin() + 48),
              (std::vector<uint8_t>{255, 255, 255, 0, 0, 0, 255, 0}));
    // The top picture row is the last DIB row.
    EXPECT_EQ(DibRow(bitmap.dib, 49, 16, 14), std::vector<uint8_t>(14, 0xFF));
    // Clear bits stay clear: white comes from palette entry 0, not from inverting the pixels.
    EXPECT_EQ(DibRow(bitmap.dib, 0, 16, 14), std::vector<uint8_t>(14, 0x00));
}

TEST(PictBitmaps, TransferModesGiveRasterOperations) {
    const Rows rows(2, std::vector<uint8_t>(2, 0x55));
    // The last argument is the transfer mode. Mode 1 is tried here on a bit map and below on a
    // pixel map, and the two must give different operations.
    const Read srcOr = ReadBytes(V2().BitMap(OP_BITS_RECT, 2, {0, 0, 2, 16}, rows, 1).Finish());
    EXPECT_EQ(OnlyBitmap(srcOr).rasterOp, 0x008800C6u);
    // In order: row bytes, bounds, packType, bits a pixel, components, bits a component, colours
    // and transfer mode.
    PixMapSpec map{8, {0, 0, 2, 8}, 0, 8, 1, 8, {{0, 0, 0}, {0xFFFF, 0, 0}}, 1};
    const Read pixOr = ReadBytes(V2().PixMap(OP_PACK_BITS_RECT, map, Rows(2, std::vector<uint8_t>(8, 1))).Finish());
    EXPECT_EQ(OnlyBitmap(pixOr).rasterOp, 0x00EE0086u);
    // Nothing but the mode changes, so the new operation can come from nowhere else. Mode 3 on a
    // pixel map gives what mode 1 gives on a bit map.
    map.mode = 3;
    const Read pixBic = ReadBytes(V2().PixMap(OP_PACK_BITS_RECT, map, Rows(2, std::vector<uint8_t>(8, 1))).Finish());
    EXPECT_EQ(OnlyBitmap(pixBic).rasterOp, 0x008800C6u);
}

TEST(PictBitmaps, IndexedPixelMapsBringTheirPalettes) {
    // 4 bits: two pixels a byte; the table's colours, the rest of the 16
    // entries black (no earlier map left any).
    PixMapSpec map{4, {0, 0, 1, 8}, 0, 4, 1, 4, {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0x8000}}, 0};
    // The bytes hold the pixels 0, 1, 2, 2, 1, 0, 0, 0, the left one in the high half of its byte.
    const Read read = ReadBytes(V2().PixMap(OP_BITS_RECT, map, {{0x01, 0x22, 0x10, 0x00}}).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    const shapes2::ShapeObject& bitmap = OnlyBitmap(read);
    EXPECT_EQ(bitmap.bitCount, 4);
    EXPECT_EQ(bitmap.colorCount, 16);
    // Components shrink from 16 bits to 8, 0x8000 becoming 128, and are stored blue, green, red,
    // 0. The fourth entry is the first one the table did not supply.
    EXPECT_EQ(std::vector<uint8_t>(bitmap.dib.begin() + 40, bitmap.dib.begin() + 56),
              (std::vector<uint8_t>{0, 0, 255, 0, 0, 255, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DibRow(bitmap.dib, 0, 4, 4), (std::vector<uint8_t>{0x01, 0x22, 0x10, 0x00}));

    // A table of more than 256 entries is read whole: the map's rows follow it.
    std::vector<std::array<uint16_t, 3>> many(300, {0x1000, 0x2000, 0x3000});
    // 8-bit pixels can reach 256 colours, so 44 of the 300 entries have no place in the DIB.
    PixMapSpec big{8, {0, 0, 1, 8}, 0, 8, 1, 8, many, 0};
    const Read large = ReadBytes(
        V2().PixMap(OP_PACK_BITS_RECT, big, {{1, 2, 3, 4, 5, 6, 7, 8}}).RectOp(OP_PAINT_RECT, {0, 0, 5, 5}).Finish());
    ASSERT_EQ(large.status, STATUS_OK);
    // The rectangle is found only if reading stopped exactly at the end of the map; a miscounted
    // table would shift the opcodes after it.
    EXPECT_EQ(large.OfKind(KIND_RECTANGLE).size(), 1u);
    // DibRow skips 256 entries here, so the match also shows that the DIB's palette stops at 256.
    EXPECT_EQ(DibRow(OnlyBitmap(large).dib, 0, 8, 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(PictBitmaps, DirectPixelsBecomeBlueGreenRed) {
    // packType 4, 32 bits in 3 planes: rowBytes 40 unpacks to 30 bytes.
    std::vector<uint8_t> planes;
    // The planes hold 0 to 9, 100 to 109 and 200 to 209, so a byte's value tells its plane and its
    // pixel.
    for (int plane = 0; plane < 3; ++plane)
        for (int i = 0; i < 10; ++i) planes.push_back(static_cast<uint8_t>(plane * 100 + i));
    PixMapSpec direct{40, {0, 0, 2, 10}, 4, 32, 3, 8, {}, 0};
    const Read read = ReadBytes(V2().PixMap(OP_DIRECT_BITS_RECT, direct, {planes, planes}).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    const shapes2::ShapeObject& bitmap = OnlyBitmap(read);
    EXPECT_EQ(bitmap.bitCount, 24);
    // 10 pixels of 3 bytes make 30, rounded up to 32.
    EXPECT_EQ(bitmap.rowBytes, 32);
    EXPECT_EQ(bitmap.colorCount, 0);
    const std::vector<uint8_t> row = DibRow(bitmap.dib, 0, 32, 6);
    // The first pixel takes byte 0 of the third, second and first plane: 200, 100, 0. Both picture
    // rows are alike, so the row order plays no part.
    EXPECT_EQ(row, (std::vector<uint8_t>{200, 100, 0, 201, 101, 1}));

    // 16 bits (packType 3, packed in 2-byte units): 0x7FFF is F8 F8 F8.
    PixMapSpec words{20, {0, 0, 1, 10}, 3, 16, 3, 5, {}, 0};
    std::vector<uint8_t> pixels;
    // Pixels are big-endian words with 5 bits a component. 31 becomes 31 * 8 = 0xF8, the low three
    // bits staying 0.
    for (int i = 0; i < 10; ++i) pixels.insert(pixels.end(), {0x7F, 0xFF});
    pixels[2] = 0x7C;
    pixels[3] = 0x00;  // pure red
    const Read sixteen = ReadBytes(V2().PixMap(OP_DIRECT_BITS_RECT, words, {pixels}).Finish());
    ASSERT_EQ(sixteen.status, STATUS_OK);
    EXPECT_EQ(DibRow(OnlyBitmap(sixteen).dib, 0, 32, 6), (std::vector<uint8_t>{0xF8, 0xF8, 0xF8, 0, 0, 0xF8}));

    // Unpacked 32-bit rows (packType 1) are xRGB pixels, not DIB rows.
    PixMapSpec unpacked{8, {0, 0, 1, 2}, 1, 32, 3, 8, {}, 0};
    // At 8 row bytes the row is long enough to be packed, so it is packType 1 that keeps it plain.
    const Read raw = ReadBytes(V2().PixMap(OP_DIRECT_BITS_RECT, unpacked, {{0, 1, 2, 3, 0, 4, 5, 6}}).Finish());
    ASSERT_EQ(raw.status, STATUS_OK);
    EXPECT_EQ(DibRow(OnlyBitmap(raw).dib, 0, 8, 6), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));

    // A row under 8 bytes is never packed: xRGB pixels whatever the packType.
    PixMapSpec narrow{4, {0, 0, 1, 1}, 4, 32, 3, 8, {}, 0};
    const Read one = ReadBytes(V2().PixMap(OP_DIRECT_BITS_RECT, narrow, {{0, 7, 8, 9}}).Finish());
    ASSERT_EQ(one.status, STATUS_OK);
    EXPECT_EQ(DibRow(OnlyBitmap(one).dib, 0, 4, 3), (std::vector<uint8_t>{9, 8, 7}));

    // DirectBitsRgn: the same with its mask region, which is passed over.
    const Read masked = ReadBytes(V2().PixMap(OP_DIRECT_BITS_RGN, unpacked, {{0, 1, 2, 3, 0, 4, 5, 6}})
                                      .RectOp(OP_PAINT_RECT, {0, 0, 5, 5})
                                      .Finish());
    ASSERT_EQ(masked.status, STATUS_OK);
    // Finding the rectangle as well shows that the region was skipped to its exact end.
    EXPECT_EQ(masked.OfKind(KIND_BITMAP).size(), 1u);
    EXPECT_EQ(masked.OfKind(KIND_RECTANGLE).size(), 1u);
}

TEST(PictBitmaps, RowCountsAndPads) {
    // rowBytes 251: word counts; version 2 data of odd length is padded.
    for (uint16_t rowBytes : {7, 8, 250, 251}) {
        const Rows rows(3, std::vector<uint8_t>(rowBytes, 0xA5));
        const Read read = ReadBytes(V2().BitMap(OP_PACK_BITS_RECT, rowBytes, {0, 0, 3, int16_t(rowBytes * 8)}, rows)
                                        .RectOp(OP_PAINT_RECT, {0, 0, 5, 5})
                                        .Finish());
        ASSERT_EQ(read.status, STATUS_OK) << rowBytes;
        EXPECT_EQ(read.OfKind(KIND_RECTANGLE).size(), 1u) << rowBytes;
        // Row 1 is the middle of three, the same from top or bottom. The stride rounds up to 4
        // bytes: 7 gives 8, and 250 and 251 give 252.
        EXPECT_EQ(DibRow(OnlyBitmap(read).dib, 1, (rowBytes + 3u) / 4u * 4u, rowBytes), rows[0]) << rowBytes;
    }
}

TEST(PictBitmaps, LargeMapsGoThroughTemporaryFilesThatAreRemoved) {
    kvr::testing::ScratchDir aux;
    FilterOptions options = ZeroOptions();
    // auxPath is a fixed array, so snprintf cuts an overlong path and still ends it with a zero.
    std::snprintf(options.auxPath, sizeof options.auxPath, "%s", aux.path().c_str());
    PixMapSpec map{300, {0, 0, 300, 300}, 0, 8, 1, 8, {{0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}}, 0};
    Rows rows(300, std::vector<uint8_t>(300, 0));
    for (int r = 0; r < 300; ++r) rows[r][r] = 1;  // a white diagonal
    const std::vector<uint8_t> picture = V2({0, 0, 300, 300}).PixMap(OP_PACK_BITS_RECT, map, rows).Finish();
    {
        const Read read = ReadBytes(picture, &options);
        ASSERT_EQ(read.status, STATUS_OK);
        const shapes2::ShapeObject& bitmap = OnlyBitmap(read);
        EXPECT_EQ(bitmap.penStyle, shapes2::BITS_IN_TEMP_FILE);
        const std::filesystem::path path = bitmap.dibFile.path();
        EXPECT_EQ(path.parent_path(), aux.path());
        // The prefix is part of what is tested; changing how the files are named breaks this line.
        EXPECT_EQ(path.filename().string().substr(0, 2), "DD");
        const std::vector<uint8_t> file = kvr::testing::ReadFileBytes(path.string());
        // A bitmap file of 14 + 40 + 1024 + 90000 bytes: more than 0xFFFE.
        ASSERT_EQ(file.size(), 14u + 40u + 1024u + 90000u);
        // The file starts with the letters BM, read as a little-endian word. The file size follows
        // at byte 2 and the offset of the pixels at byte 10.
        EXPECT_EQ(ReadLE16(file, 0), 0x4D42);
        EXPECT_EQ(ReadLE32(file, 2), file.size());
        EXPECT_EQ(ReadLE32(file, 10), 14u + 40u + 1024u);
        // DibRow counts from the info header, so the 14-byte file header has to go first.
        const std::vector<uint8_t> dib(file.begin() + 14, file.end());
        EXPECT_EQ(ReadLE32(dib, 20), 90000u);
        // Picture row r is DIB row 299 - r.
        for (size_t r : {size_t(0), size_t(1), size_t(150), size_t(299)}) {
            std::vector<uint8_t> expected(300, 0);
            // Column r of picture row r is the white pixel; row 150, for example, is looked up as
            // DIB row 149.
            expected[r] = 1;
            EXPECT_EQ(DibRow(dib, 299 - r, 300, 300), expected) << r;
        }
    }
    // The whole conversion leaves nothing behind, however it ends.
    EXPECT_EQ(Convert(picture, &options).status, STATUS_OK);
    // Half the picture ends among the map's rows, so the conversion fails after work on the bitmap
    // has begun. The exact status is left open.
    std::vector<uint8_t> cut(picture.begin(), picture.begin() + static_cast<std::ptrdiff_t>(picture.size() / 2));
    cut.resize(cut.size() + 8, 0xFF);
    EXPECT_NE(Convert(cut, &options).status, STATUS_OK);
    ReadBytes(V2().Finish());  // releases the last read's objects
    EXPECT_TRUE(aux.Entries().empty());
}

TEST(PictBitmaps, RowsWiderThanTheTransferBufferAreWrittenOneByOne) {
    // 32767 is the largest 16-bit signed coordinate, and the padded row of 32768 bytes no longer
    // fits that type.
    PixMapSpec map{32767, {0, 0, 3, 32767}, 0, 8, 1, 8, {{0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}}, 0};
    Rows rows(3, std::vector<uint8_t>(32767, 0));
    // The marks fall in the last three columns, so a row cut short in writing would lose them.
    for (int r = 0; r < 3; ++r) rows[r][32766 - r] = 1;
    const Read read = ReadBytes(V2().PixMap(OP_PACK_BITS_RECT, map, rows).Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    const shapes2::ShapeObject& bitmap = OnlyBitmap(read);
    EXPECT_EQ(bitmap.rowBytes, 32768);
    ASSERT_EQ(bitmap.penStyle, shapes2::BITS_IN_TEMP_FILE);
    const std::vector<uint8_t> file = kvr::testing::ReadFileBytes(bitmap.dibFile.path());
    const std::vector<uint8_t> dib(file.begin() + 14, file.end());
    for (size_t r = 0; r < 3; ++r) {
        // The extra byte at index 32767 is the padding and must be 0.
        std::vector<uint8_t> expected(32768, 0);
        expected[32766 - r] = 1;
        EXPECT_EQ(DibRow(dib, 2 - r, 32768, 32768), expected) << r;
    }
}

TEST(PictBitmaps, MalformedMapsEndWithAStatus) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        FilterStatus status;
    };
    // Four colours fill a 2-bit table, which leaves the depth as the reason for the refusal.
    PixMapSpec twoBit{2, {0, 0, 1, 8}, 0, 2, 1, 2, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, 0};
    // 30000 rows of 30000 bytes would be 900,000,000 bytes. The case supplies no rows, so a bad
    // format instead of a read error shows that the size is refused before they are read.
    PixMapSpec huge{30000, {0, 0, 30000, 30000}, 0, 8, 1, 8, {{0, 0, 0}}, 0};
    PixMapSpec odd{8, {0, 0, 1, 8}, 0, 3, 1, 3, {{0, 0, 0}}, 0};
    // Bad values give STATUS_BAD_FORMAT and data that runs out gives STATUS_READ. The empty bounds
    // have top and bottom both at 5. The missing rows would take 900 * 200 = 180000 bytes. The
    // hand-built colour table announces 0xFFFE and then has 16 bytes, and the short packed row
    // announces 40 bytes and has 3.
    std::vector<Case> cases = {
        {"2-bit pixel map", V2().PixMap(OP_PACK_BITS_RECT, twoBit, {{0, 0}}).Finish(), STATUS_BAD_FORMAT},
        {"3-bit pixel map", V2().PixMap(OP_PACK_BITS_RECT, odd, {std::vector<uint8_t>(8)}).Finish(), STATUS_BAD_FORMAT},
        {"huge bounds", V2().PixMap(OP_PACK_BITS_RECT, huge, {}).Finish(), STATUS_BAD_FORMAT},
        {"empty bounds", V2().BitMap(OP_BITS_RECT, 2, {5, 0, 5, 16}, {}).Finish(), STATUS_BAD_FORMAT},
        {"rows beyond the file", V2().BitMap(OP_BITS_RECT, 200, {0, 0, 900, 1600}, {}).Unfinished(), STATUS_READ},
        {"colour table beyond the file",
         V2().Op(OP_PACK_BITS_RECT)
             .U16(0x8008)
             .Rect({0, 0, 1, 8})
             .Zeros(14)
             .U16(0)
             .U16(8)
             .U32(0)
             .U16(0)
             .U16(0)
             .U16(1)
             .Zeros(12)
             .U32(0)
             .U16(0)
             .U16(0xFFFE)
             .Zeros(16)
             .Unfinished(),
         STATUS_READ},
        {"short packed row", V2().BitMap(OP_PACK_BITS_RECT, 16, {0, 0, 2, 128}, {}).U8(40).Zeros(3).Unfinished(),
         STATUS_READ},
    };
    for (const Case& c : cases) {
        const Converted converted = Convert(c.file);
        EXPECT_EQ(converted.status, c.status) << c.what;
        // A failed conversion must not leave a partial output file.
        EXPECT_FALSE(converted.outputLeft) << c.what;
    }
    // A packed row that unpacks short of its length keeps what it gave.
    const Read shortRow =
        ReadBytes(V2().BitMap(OP_PACK_BITS_RECT, 16, {0, 0, 1, 128}, {}).U8(3).U8(0x01).Bytes({0xAB, 0xCD}).Finish());
    ASSERT_EQ(shortRow.status, STATUS_OK);
    // The count of 3 covers the code 0x01, which means two literal bytes, and those two bytes. The
    // other 14 bytes of the row stay 0, and the status is still good because the announced data
    // was there.
    EXPECT_EQ(DibRow(OnlyBitmap(shortRow).dib, 0, 16, 3), (std::vector<uint8_t>{0xAB, 0xCD, 0}));
}

}  // namespace
}  // namespace kvr::pict_import::testing
