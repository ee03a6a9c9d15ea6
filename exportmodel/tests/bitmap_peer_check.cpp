// A real bitmap reader (Python's PIL) decodes the bitmap file images the
// reader keeps, in memory and in temporary files, to the pixels of the PNG
// that Inkscape and LibreOffice embedded (see testdata/SOURCES).
#include <gtest/gtest.h>

#include "kvr/testing/peers.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

// The pixels Pillow decodes, as "r,g,b" per pixel, rows top to bottom, one
// line per row.
std::string PixelsOf(const std::string& bitmapPath) {
    PeerCheck decoded = PillowDecode(bitmapPath);
    EXPECT_TRUE(decoded.accepted()) << decoded.verdict << ": " << decoded.messages;
    return decoded.output;
}

// The embedded PNG: red x * 60, green y * 100, blue 128.
const char* kExpected =
    "0,0,128 60,0,128 120,0,128 180,0,128\n"
    "0,100,128 60,100,128 120,100,128 180,100,128\n"
    "0,200,128 60,200,128 120,200,128 180,200,128\n";

const BitmapData& BitmapOf(const LoadResult& r) {
    for (const auto& node : r.nodes()) {
        if (node.kind == ExportKind::BITMAP) return std::get<BitmapData>(node.data);
    }
    throw std::runtime_error("no bitmap node");
}

TEST(BitmapPeer, KeptBitmapsDecodeToTheirPixels) {
    ScratchDir dir;
    FilterOptions options = OptionsWithAuxPath(dir.path().string());
    std::string source = std::string(KVR_TEST_SOURCE_DIR) + "/testdata/";

    LoadResult inMemory = LoadMetafileFile(source + "inkscape_image.wmf", &options);
    ASSERT_EQ(inMemory.status, STATUS_OK);
    ASSERT_EQ(BitmapOf(inMemory).storage, BITMAP_IN_MEMORY);
    WriteFileBytes(dir.File("memory.bmp"), BitmapOf(inMemory).fileImage);
    EXPECT_EQ(PixelsOf(dir.File("memory.bmp")), kExpected);

    LoadResult spooled = LoadMetafileFile(source + "libreoffice_image.wmf", &options);
    ASSERT_EQ(spooled.status, STATUS_OK);
    ASSERT_EQ(BitmapOf(spooled).storage, BITMAP_IN_TEMP_FILE);
    EXPECT_EQ(PixelsOf(BitmapOf(spooled).tempFile.path()), kExpected);
}

}  // namespace
}  // namespace kvr::testing
