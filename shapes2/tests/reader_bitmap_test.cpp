// Bitmap records of the second-version reader: boxes and colours, storage in
// memory or in temporary files, run-length decoding and the size cap.
#include <gtest/gtest.h>

#include "kvr/frame/byte_order.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/shapes2/rle_dib.h"
#include "reader_test_support.h"
#include "rle_bitmaps.h"

namespace kvr::testing {
namespace {

using shapes2::BITS_IN_MEMORY;
using shapes2::BITS_IN_TEMP_FILE;

// Runs records through the reader with its temporary files directed to a directory of their own.
// The input metafile goes elsewhere, so tests can look at aux_ alone to see which bitmaps were
// spooled and whether they were removed.
class ReaderBitmaps : public ::testing::Test {
protected:
    ShapeLoad Load(const std::vector<TestRecord>& records) {
        return LoadShapeBytes(input_, Metafile(records), &options_);
    }
    ScratchDir input_;
    ScratchDir aux_;
    // Must stay declared after aux_, whose path its initialiser reads; members are initialised in
    // the order of declaration.
    FilterOptions options_ = OptionsWithAuxPath(aux_.path().string());
};

// StretchDIBits: raster op, usage, source h, w, y, x, destination h, w, y, x.
TestRecord StretchDib(const std::vector<uint8_t>& dib, int16_t destinationHeight = 10, uint16_t ropLow = 0x0020,
                      uint16_t ropHigh = 0x00CC) {
    // By default the destination is 10 x 10 at x 30, y 20, and the source rectangle is 10 x 10
    // whatever the size of the DIB. A negative height goes through as its 16-bit two's complement,
    // -10 becoming 0xFFF6.
    return {META_STRETCH_DIB,
            WithDib({ropLow, ropHigh, 0, 10, 10, 0, 0, static_cast<uint16_t>(destinationHeight), 10, 20, 30}, dib)};
}

TEST_F(ReaderBitmaps, EightBitsStayInMemoryAsAPackedDib) {
    ShapeLoad r = Load({StretchDib(PackedDib(10, 10, 8))});
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& bitmap = r.at(0);
    EXPECT_EQ(bitmap.kind, KIND_BITMAP);
    // For a bitmap object penStyle tells where the bits are kept, not how a pen draws.
    EXPECT_EQ(bitmap.penStyle, BITS_IN_MEMORY);
    EXPECT_EQ(bitmap.dib.size(), 1184u);  // header, 256 colours, 10 rows of 12 bytes
    // Offset 20 of the info header is the image size: 10 rows, each padded from 10 to 12 bytes.
    EXPECT_EQ(GetU32(&bitmap.dib[20]), 120u);
    EXPECT_EQ(bitmap.rowBytes, 12);
    EXPECT_EQ(bitmap.colorCount, 256);
    EXPECT_EQ(bitmap.bitCount, 8);
    EXPECT_EQ(bitmap.pixelWidth, 10);
    // The box includes its last pixel, 30 + 10 - 1 = 39, whereas the source rectangle below ends
    // one past it, at 10.
    EXPECT_EQ(bitmap.box, (Box16{30, 20, 39, 29}));
    EXPECT_EQ(bitmap.sourceRect, (Box16{0, 0, 10, 10}));
    EXPECT_EQ(bitmap.rasterOp, 0x00CC0020u);
    EXPECT_EQ(bitmap.penColor, 0u);
    EXPECT_TRUE(KvrFiles(aux_).empty());
}

TEST_F(ReaderBitmaps, TwentyFourBitsGoToATemporaryFileTheObjectRemoves) {
    ShapeLoad r = Load({StretchDib(PackedDib(3, 2, 24, 0, 0x77))});
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& bitmap = r.at(0);
    EXPECT_EQ(bitmap.penStyle, BITS_IN_TEMP_FILE);
    ASSERT_EQ(KvrFiles(aux_).size(), 1u);
    std::vector<uint8_t> file = ReadFileBytes(bitmap.dibFile.path());
    // 14 bytes of file header and 40 of info header come first; a row of three 24-bit pixels is 9
    // bytes, padded to 12.
    EXPECT_EQ(file.size(), 54u + 2 * 12u);
    EXPECT_EQ(GetU16(file.data()), 0x4D42);
    EXPECT_EQ(file.back(), 0x77);
    // The object owns its file, so the contents have to be read before the list is released.
    r.first.reset();
    EXPECT_TRUE(KvrFiles(aux_).empty());
}

TEST_F(ReaderBitmaps, UpsideDownDestinationTurnsRowsInMemoryOnly) {
    std::vector<uint8_t> dib = PackedDib(4, 3, 8);
    // Rows of 4 pixels at 8 bits need no padding, so the pixels are the last 12 bytes. Each row is
    // filled with its own number to make the order visible.
    const size_t rows = dib.size() - 3 * 4;
    for (size_t row = 0; row < 3; ++row) std::fill_n(dib.begin() + rows + row * 4, 4, static_cast<uint8_t>(row));
    ShapeLoad r = Load({StretchDib(dib, -10)});
    ASSERT_EQ(r.status, STATUS_OK);
    // The far edge is worked out as for an upright bitmap, 20 - 10 - 1 = 9, and then the edges are
    // put in order.
    EXPECT_EQ(r.at(0).box, (Box16{30, 9, 39, 20}));
    EXPECT_EQ(std::vector<uint8_t>(r.at(0).dib.end() - 12, r.at(0).dib.end()),
              (std::vector<uint8_t>{2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0}));

    std::vector<uint8_t> deep = PackedDib(1, 3, 24);
    // Without a colour table the pixels start at byte 40, and a row of one 24-bit pixel is padded
    // to 4 bytes.
    for (size_t row = 0; row < 3; ++row) deep[40 + row * 4] = static_cast<uint8_t>(row);
    ShapeLoad spooled = Load({StretchDib(deep, -10)});
    ASSERT_EQ(spooled.status, STATUS_OK);
    std::vector<uint8_t> file = ReadFileBytes(spooled.at(0).dibFile.path());
    // In the file, rows 0 and 2 start at 54 and 54 + 2 * 4 = 62. They keep their numbers, so the
    // spooled rows stay in record order although the destination is upside down.
    EXPECT_EQ(file[54], 0);
    EXPECT_EQ(file[62], 2);
}

TEST_F(ReaderBitmaps, RecordHeadsGiveBoxesSourcesAndColours) {
    const std::vector<uint8_t> mono = PackedDib(10, 20, 1);
    // DIB BitBlt: raster op, ySrc, xSrc, height, width, yDst, xDst.
    auto bitBlt = [&](uint32_t rop) {
        return TestRecord{
            META_DIB_BIT_BLT,
            WithDib({static_cast<uint16_t>(rop), static_cast<uint16_t>(rop >> 16), 2, 3, 20, 10, 6, 5}, mono)};
    };
    // DIB StretchBlt: raster op, source h, w, y, x, destination h, w, y, x.
    auto stretchBlt = [&](uint32_t rop, const std::vector<uint8_t>& dib) {
        return TestRecord{
            META_DIB_STRETCH_BLT,
            WithDib({static_cast<uint16_t>(rop), static_cast<uint16_t>(rop >> 16), 20, 10, 0, 0, 20, 10, 0, 0}, dib)};
    };
    // The brush is 0xAA and the text colour 0xBB, so penColor shows which of them a record took.
    // For one-bit bitmaps the raster op 0x00B8074A gives the brush colour, and 0x00CC0020 the text
    // colour.
    ShapeLoad r = Load({{META_CREATE_BRUSH_INDIRECT, {0, 0x00AA, 0, 0}},
                        {META_SELECT_OBJECT, {0}},
                        {META_SET_TEXT_COLOR, {0x00BB, 0}},
                        bitBlt(0x00B8074A),
                        bitBlt(0x00CC0020),
                        stretchBlt(0x00B8074A, mono),
                        stretchBlt(0x00B8074A, PackedDib(10, 20, 8)),
                        StretchDib(mono),
                        // SetDIBitsToDevice: usage, scans, start scan, yDib, xDib, h, w, yDst, xDst.
                        {META_SET_DIBITS_TO_DEVICE, WithDib({0, 20, 1, 2, 3, 20, 10, 6, 5}, mono)}});
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).box, (Box16{5, 6, 14, 25}));
    EXPECT_EQ(r.at(0).sourceRect, (Box16{3, 2, 13, 22}));
    EXPECT_EQ(r.at(0).penColor, 0xAAu);
    // The same monochrome bitmap reports no colours through BitBlt but 2 through StretchBlt, at
    // index 2.
    EXPECT_EQ(r.at(0).colorCount, 0);
    EXPECT_EQ(r.at(1).penColor, 0xBBu);
    EXPECT_EQ(r.at(2).penColor, 0xAAu);
    EXPECT_EQ(r.at(2).colorCount, 2);
    EXPECT_EQ(r.at(3).penColor, 0u);  // not one bit per pixel
    // One bit per pixel is not enough: a StretchDIBits record leaves penColor 0 even for a
    // monochrome bitmap.
    EXPECT_EQ(r.at(4).penColor, 0u);
    // SetDIBitsToDevice carries no raster op of its own, yet the object gets this value. Its
    // source top is 3, where the record has yDib 2 and start scan 1.
    EXPECT_EQ(r.at(5).rasterOp, 0x00010000u);
    EXPECT_EQ(r.at(5).sourceRect, (Box16{3, 3, 13, 23}));
    EXPECT_EQ(r.at(5).box, (Box16{5, 6, 14, 25}));
}

// Its device-dependent bitmap cannot be read: the record is left out, never
// handed on as a bitmap without an image.
TEST_F(ReaderBitmaps, OldBitBltIsLeftOutAndReadingGoesOn) {
    // Raster op, ySrc, xSrc, height, width, yDst, xDst, then a bitmap head and bits.
    std::vector<uint16_t> words = {0x0020, 0x00CC, 0, 0, 20, 10, 6, 5, 0, 10, 20, 2, 0x0101, 0, 0};
    // The head describes 20 rows of 2 bytes, which is 20 words of bits, so the record is complete.
    words.insert(words.end(), 20, 0xFFFF);
    ShapeLoad r = Load({{META_BIT_BLT, words}, {META_RECTANGLE, {20, 30, 10, 0}}});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_RECTANGLE}));
}

TEST_F(ReaderBitmaps, RunLengthBitmapsAreDecodedIntoTheirTemporaryFile) {
    // The encoded bytes are three pixels of 5, one of 7, an end of line and an end of bitmap.
    // Uncompressed 8-bit bitmaps stay in memory, but this one is spooled.
    ShapeLoad r = Load({StretchDibitsOfFile(RleBitmapFile(4, 1, 8, 2, {3, 5, 1, 7, 0, 0, 0, 1}))});
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.at(0).penStyle, BITS_IN_TEMP_FILE);
    std::vector<uint8_t> file = ReadFileBytes(r.at(0).dibFile.path());
    // File and info headers, two colours of 4 bytes and one decoded row of 4.
    ASSERT_EQ(file.size(), 54u + 8u + 4u);
    // Past the 14-byte file header, the info header has its compression at offset 16 and its image
    // size at 20. Both must describe the decoded rows, or a program opening the file would take
    // them for runs.
    EXPECT_EQ(GetU32(&file[30]), 0u);  // no compression
    EXPECT_EQ(GetU32(&file[34]), 4u);
    EXPECT_EQ(std::vector<uint8_t>(file.end() - 4, file.end()), (std::vector<uint8_t>{5, 5, 5, 7}));
}

// Joins the rows the decoder hands to its callback, checking that each is exactly one stride long.
// The status is compared here, so callers expecting a failure pass it in and may ignore the image.
std::vector<uint8_t> Decode(const std::vector<uint8_t>& encoded, shapes2::RleFormat format, uint32_t width,
                            uint32_t height, size_t stride, FilterStatus expected = STATUS_OK) {
    std::vector<uint8_t> image;
    FilterStatus status = shapes2::DecodeRleDib(encoded, format, width, height, stride, [&](auto row) {
        EXPECT_EQ(row.size(), stride);
        image.insert(image.end(), row.begin(), row.end());
        return STATUS_OK;
    });
    EXPECT_EQ(status, expected);
    return image;
}

TEST(RleDecoding, EveryImageHasAllItsRows) {
    using shapes2::RleFormat;
    struct Case {
        const char* name;
        RleFormat format;
        // Absolute runs are padded to an even length, which is why five literals are followed by a
        // 0. In the delta case, 9 lands in column 0, the delta moves from column 1 by 2 across and
        // 1 down, and 8 lands in column 3 of the second row.
        std::vector<uint8_t> encoded;
        std::vector<uint8_t> image;  // 3 rows of 4 bytes, width 4 (8-bit) or 8 (4-bit)
    } cases[] = {
        {"delta skips pixels and rows, leaving them 0",
         RleFormat::RLE8,
         {1, 9, 0, 2, 2, 1, 1, 8, 0, 1},
         {9, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0}},
        {"a line end at column 0 ends an empty row",
         RleFormat::RLE8,
         {0, 0, 2, 5, 0, 1},
         {0, 0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0}},
        {"a row that ends early is padded",
         RleFormat::RLE8,
         {2, 4, 0, 0, 1, 6, 0, 1},
         {4, 4, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0}},
        {"runs past the row are clipped",
         RleFormat::RLE8,
         {9, 3, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0},
         {3, 3, 3, 3, 1, 2, 3, 4, 0, 0, 0, 0}},
        {"no end of bitmap: the data's end ends it", RleFormat::RLE8, {4, 1}, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"rows beyond the height are dropped",
         RleFormat::RLE8,
         {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 4, 4},
         {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
        {"4-bit runs alternate nibbles",
         RleFormat::RLE4,
         {5, 0x12, 0, 1},
         {0x12, 0x12, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"4-bit absolute run continues an odd column",
         RleFormat::RLE4,
         {1, 0x70, 0, 3, 0xAB, 0xC0, 0, 1},
         {0x7A, 0xBC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Eight 4-bit pixels take the same 4 bytes as four 8-bit ones, so both formats share a
        // stride of 4.
        const uint32_t width = c.format == RleFormat::RLE8 ? 4 : 8;
        EXPECT_EQ(Decode(c.encoded, c.format, width, 3, 4), c.image) << c.name;
    }
}

TEST(RleDecoding, DataEndingInsideARunIsAReadFailure) {
    using shapes2::RleFormat;
    // In turn: a count without its value, a delta without its second byte, and an absolute run of
    // 5 with only 2 bytes. Data that ends between two codes is accepted instead, as the case
    // without an end of bitmap shows.
    for (const std::vector<uint8_t>& encoded : std::vector<std::vector<uint8_t>>{{3}, {0, 2, 1}, {0, 5, 1, 2}}) {
        Decode(encoded, RleFormat::RLE8, 4, 2, 4, STATUS_READ);
    }
}

TEST(RleDecoding, RowsOfNoBytesDecodeToNothingWhateverTheHeight) {
    // A bitmap without width: its rows hold no bytes, and the height the
    // file claims must not set the work done.
    for (shapes2::RleFormat format : {shapes2::RleFormat::RLE8, shapes2::RleFormat::RLE4}) {
        // Two billion empty rows would also leave the image empty; what would give them away is
        // the time the test takes.
        EXPECT_TRUE(Decode({4, 1, 0, 0, 0, 1}, format, 0, 2080374800u, 0).empty());
    }
}

TEST_F(ReaderBitmaps, BitmapsBeyondTheSizeCapAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::vector<uint8_t> dib;
    } cases[] = {
        {"decoded rows",
         [] {
             // Two encoded bytes claim 20000 x 20000 pixels, 400,000,000 bytes once decoded, so
             // the check must go by the decoded size and not by the length of the data.
             std::vector<uint8_t> rle = RleBitmapFile(20000, 20000, 8, 2, {0, 1});
             // Drops the 14-byte file header, since the record holds a packed DIB.
             return std::vector<uint8_t>(rle.begin() + 14, rle.end());
         }()},
        {"image size",
         [] {
             std::vector<uint8_t> dib = PackedDib(2, 2, 24);
             // The image size field claims far more than the 2 x 2 pixels present.
             PutU32(&dib[20], 0x7FFFFFFF);
             return dib;
         }()},
        {"negative size",
         [] {
             std::vector<uint8_t> dib = PackedDib(2, 2, 24);
             // Offset 4 is the width, a signed field; with only its top bit set it is the lowest
             // 32-bit value.
             PutU32(&dib[4], 0x80000000);
             return dib;
         }()},
    };
    for (const Case& c : cases) {
        ShapeLoad r = Load({StretchDib(c.dib)});
        EXPECT_EQ(r.status, STATUS_BAD_FORMAT) << c.name;
        EXPECT_TRUE(KvrFiles(aux_).empty()) << c.name;
    }
}

TEST_F(ReaderBitmaps, RunsMustFitTheirRows) {
    std::vector<uint8_t> wrongRuns = RleBitmapFile(4, 1, 8, 2, {4, 1, 0, 1});
    // Offset 16 of the info header is the compression, where 2 means 4-bit runs, while the bit
    // count stays 8.
    PutU32(&wrongRuns[14 + 16], 2);  // 4-bit runs in an 8-bit bitmap
    std::vector<uint8_t> noPlanes = RleBitmapFile(4, 100000, 8, 2, {4, 1, 0, 1});
    // Offset 12 is the plane count. With 0 planes a row comes to 0 bytes although the width is 4,
    // and the header claims 100,000 such rows.
    PutU16(&noPlanes[14 + 12], 0);  // rows of 0 bytes
    for (const auto& file : {wrongRuns, noPlanes}) {
        ShapeLoad r = Load({StretchDibitsOfFile(file)});
        EXPECT_EQ(r.status, STATUS_BAD_FORMAT);
        // The list goes first, so that a file still owned by one of its objects is not mistaken
        // for one left behind by the failed load.
        r.first.reset();
        EXPECT_TRUE(KvrFiles(aux_).empty());
    }
}

}  // namespace
}  // namespace kvr::testing
