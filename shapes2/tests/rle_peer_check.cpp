// Run-length encoded bitmaps drawn by StretchDIBits are decoded into
// temporary bitmap files whose pixels a real bitmap reader (Pillow) finds
// equal to its own decoding of the encoded bitmap: an 8-bit one written by
// ImageMagick (testdata/SOURCES) and 4-bit ones assembled here with
// odd-column runs and early line ends. Pillow 9.4 reads a delta escape's
// bytes twice, takes an odd 4-bit absolute run one pixel short, refuses data
// that ends before the last row, lets runs past a row spill into the next
// and ignores a line end at column 0; the unit tests cover those cases.
#include <gtest/gtest.h>

#include "kvr/testing/peers.h"
#include "reader_test_support.h"
#include "rle_bitmaps.h"

namespace kvr::testing {
namespace {

std::string PixelsOf(const std::string& path) {
    PeerCheck decoded = PillowDecode(path);
    EXPECT_TRUE(decoded.accepted()) << decoded.verdict << ": " << decoded.messages;
    return decoded.output;
}

// Loads the bitmap file wrapped into a metafile and compares the pixels of
// the temporary file with Pillow's of the original.
void ExpectDecodedLikePillow(const std::vector<uint8_t>& bitmapFile) {
    ScratchDir dir;
    ScratchDir aux;
    WriteFileBytes(dir.File("original.bmp"), bitmapFile);
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    ShapeLoad r = LoadShapeBytes(dir, Metafile({StretchDibitsOfFile(bitmapFile)}), &options);
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& bitmap = r.at(0);
    ASSERT_EQ(bitmap.penStyle, shapes2::BITS_IN_TEMP_FILE);
    const std::string expected = PixelsOf(dir.File("original.bmp"));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(PixelsOf(bitmap.dibFile.path()), expected);
}

TEST(RlePeer, ImageMagickRle8DecodesToPillowsPixels) {
    ExpectDecodedLikePillow(ReadFileBytes(std::string(KVR_TEST_SOURCE_DIR) + "/tests/testdata/imagemagick_rle8.bmp"));
}

TEST(RlePeer, BuiltRle4DecodesToPillowsPixels) {
    const std::vector<uint8_t> cases[] = {
        // Runs of alternating nibbles, an absolute run, a row that ends early.
        {0x05, 0x12, 0x02, 0x33, 0x00, 0x00, 0x00, 0x04, 0x45, 0x67, 0x03, 0x78,
         0x00, 0x00, 0x07, 0x9A, 0x00, 0x00, 0x02, 0xBC, 0x00, 0x00, 0x00, 0x01},
        // An absolute run continuing at an odd column, one-pixel runs.
        {0x03, 0x11, 0x00, 0x04, 0xAB, 0xCD, 0x00, 0x00, 0x01, 0xF0, 0x00,
         0x00, 0x01, 0xE0, 0x00, 0x00, 0x02, 0x77, 0x00, 0x00, 0x00, 0x01},
    };
    for (const auto& encoded : cases) ExpectDecodedLikePillow(RleBitmapFile(7, 4, 4, 16, encoded));
}

}  // namespace
}  // namespace kvr::testing
