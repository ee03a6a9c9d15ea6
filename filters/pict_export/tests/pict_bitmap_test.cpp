// Bitmaps: the three opcodes, pixel maps, colour tables, rows and storage.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_export/pict_images.h"
#include "kvr/platform/palette.h"
#include "kvr/testing/fixtures.h"
#include "pict_test_support.h"

namespace kvr::pict_export {
namespace {

using namespace pict;
using testing::ShapeListBuilder;

// Writes small bitmaps through the PICT writer and checks the opcodes, pixel maps, colours and
// status that come back. The image bytes are computed from row and column, so a test can work out
// each expected byte instead of storing a reference picture. BitmapList pairs a DIB with an object
// that describes it, a test may then change that object, and WritePlain takes the list over, so
// every write needs a list of its own. Source rows count from the first stored row while the map's
// rows come out top first, which is why expectations turn the row index round.
uint8_t Ramp(int32_t row, int32_t index) { return static_cast<uint8_t>(row * 16 + index); }
// The same value fills the whole row, so any one byte of an output row tells which stored row it
// came from.
uint8_t RowNumber(int32_t row, int32_t) { return static_cast<uint8_t>(row); }

// colors is the number of colour table entries in the DIB, 0 for 24-bit images. The object's box
// has inclusive corners, hence width - 1 and height - 1.
std::unique_ptr<shapes2::ShapeObject> BitmapList(uint16_t bitCount, int32_t width, int32_t height, uint32_t colors,
                                                 uint8_t (*rowByte)(int32_t, int32_t) = Ramp) {
    auto list = ShapeListBuilder()
                    .Bitmap(MakeDib(bitCount, width, height, colors, rowByte),
                            {0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)})
                    .Build();
    // The object carries its own description of the image beside the DIB bytes. Both get the same
    // arguments here so that they agree; tests that need a mismatch change one side afterwards.
    DescribeBitmap(*list, bitCount, width, height, colors);
    return list;
}

// One image shape and the result expected for it: bitCount and width go in, opcode and rowBytes
// are what the writer must choose.
struct BitmapForm {
    uint16_t bitCount;
    int32_t width;
    uint16_t opcode;
    uint16_t rowBytes;
};

// The cases lie on both sides of the 8-byte row size at which rows become packed. Row sizes are
// even: 40 one-bit pixels fill 5 bytes and give 6, and 3 four-bit pixels give 2.
TEST(PictBitmap, OpcodeAndRowFormFollowTheRowSize) {
    const BitmapForm forms[] = {
        {1, 40, OP_BITS_RECT, 6},          // unpacked rows of 6 bytes
        {1, 64, OP_PACK_BITS_RECT, 8},     // packed, byte counts
        {8, 300, OP_PACK_BITS_RECT, 300},  // packed, word counts
        {24, 5, OP_DIRECT_BITS_RECT, 20},  // 4 bytes a pixel of the bounds' width
        {4, 3, OP_BITS_RECT, 2},
    };
    for (const BitmapForm& f : forms) {
        // Indexed depths get a full colour table, 2, 16 or 256 entries.
        const WrittenPict written =
            WritePlain(BitmapList(f.bitCount, f.width, 4, f.bitCount <= 8 ? 1u << f.bitCount : 0));
        ASSERT_TRUE(written.walk.ok) << f.bitCount << "/" << f.width << ": " << written.walk.error;
        ASSERT_EQ(written.walk.pixMaps.size(), 1u);
        const testing::PictPixMap& map = written.walk.pixMaps[0];
        EXPECT_EQ(written.walk.All(f.opcode).size(), 1u) << f.width;
        EXPECT_EQ(map.rowBytes, f.rowBytes);
        ASSERT_EQ(map.rows.size(), 4u);
        const uint16_t stride = DibStride(f.bitCount, f.width);
        // Direct rows are regrouped into planes, so only indexed rows can be compared byte for
        // byte. Output row 0, byte 5 must be Ramp(3, 5) = 53. The 1-bit, 40-pixel case also
        // compares byte 5, which lies past the 5 bytes its pixels fill.
        if (f.bitCount != 24) {
            // Top row first: the last stored row.
            for (int r = 0; r < 4; ++r)
                for (size_t i = 0; i < map.rowBytes; ++i) ASSERT_EQ(map.rows[r][i], Ramp(3 - r, int32_t(i)));
        }
        (void)stride;
    }
}

TEST(PictBitmap, DirectRowsAreRedGreenBluePlanes) {
    const WrittenPict written = WritePlain(BitmapList(24, 5, 2, 0));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const testing::PictPixMap& map = written.walk.pixMaps[0];
    EXPECT_EQ(map.packType, kPackTypePlanes);
    // The map declares 32 bits a pixel, which gives rowBytes of 20 for 5 pixels, yet an unpacked
    // row holds just three 8-bit planes, 15 bytes.
    EXPECT_EQ(map.pixelSize, 32);
    EXPECT_TRUE(map.colors.empty());
    // Three planes of exactly the bounds' 5 pixels, no padding pixel.
    ASSERT_EQ(map.rows[0].size(), 15u);
    // Top row = stored row 1; pixel i is bytes 3i (blue), 3i+1, 3i+2 (red).
    for (int i = 0; i < 5; ++i) {
        // For pixel 2 of stored row 1, red is source byte 8, value 24, and lands at 2; green is 23
        // at 7 and blue is 22 at 12.
        EXPECT_EQ(map.rows[0][i], Ramp(1, 3 * i + 2));
        EXPECT_EQ(map.rows[0][5 + i], Ramp(1, 3 * i + 1));
        EXPECT_EQ(map.rows[0][10 + i], Ramp(1, 3 * i));
    }
    EXPECT_EQ(map.mode, MODE_SRC_COPY);
}

TEST(PictBitmap, ColourTableTakesTheImageEntriesThenTheScreenPalette) {
    // The image supplies 3 of the 16 entries a 4-bit map can index, so entry 2 is the last of its
    // own and 3 to 15 are filled from the screen palette.
    const WrittenPict written = WritePlain(BitmapList(4, 8, 2, 3));
    ASSERT_TRUE(written.walk.ok) << written.walk.error;
    const std::vector<uint16_t>& colors = written.walk.pixMaps[0].colors;
    ASSERT_EQ(colors.size(), 16u * 3);
    // Multiplying by 257 repeats the byte in both halves of the word, so 60 becomes 0x3C3C and 255
    // would become 0xFFFF.
    EXPECT_EQ(colors[3 * 2], 60 * 257);      // entry 2 red from the image
    EXPECT_EQ(colors[3 * 2 + 2], 20 * 257);  // its blue
    const auto& screen = platform::GetScreenPalette();
    EXPECT_EQ(colors[3 * 3], screen[3].red * 257);
    EXPECT_EQ(colors[3 * 15 + 1], screen[15].green * 257);
}

TEST(PictBitmap, RasterOperationsChooseTheTransferMode) {
    // Only the first pair spells out its type: the list's element type is deduced from it, and the
    // bare braces after it convert.
    for (auto [rop, mode] : {std::pair<uint32_t, uint16_t>{0x00EE0086, MODE_SRC_OR},
                             {0x008800C6, MODE_SRC_OR},
                             {0x00B8074A, MODE_SRC_OR},
                             {0x00CC0020, MODE_SRC_COPY},
                             {0x00660046, MODE_SRC_COPY}}) {
        auto list = BitmapList(8, 16, 2, 256);
        list->rasterOp = rop;
        EXPECT_EQ(WritePlain(std::move(list)).walk.pixMaps.at(0).mode, mode) << std::hex << rop;
    }
}

TEST(PictBitmap, PartialSourceBoundsAgreeWithTheRowsInBothForms) {
    testing::ScratchDir folder;
    // Stored rows 2 to 4 of 6 (counted from the first stored row, as DIBs are).
    const std::vector<uint8_t> dib = MakeDib(8, 16, 6, 256, RowNumber);
    auto fromMemory = BitmapList(8, 16, 6, 256, RowNumber);
    // The right and bottom edges are exclusive: columns 2 to 11 and stored rows 2, 3 and 4.
    fromMemory->sourceRect = {2, 2, 12, 5};
    std::vector<uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The offset to the pixels in the file header, low byte first: 14 for this header, 40 for the
    // DIB header and 256 * 4 for the colours make 1078, or 0x0436.
    file[10] = static_cast<uint8_t>(14 + 40 + 1024);
    file[11] = static_cast<uint8_t>((14 + 40 + 1024) >> 8);
    file.insert(file.end(), dib.begin(), dib.end());
    const std::string path = folder.File("KVR0001.TMP");
    testing::WriteFileBytes(path, file);
    auto fromFile = ShapeListBuilder().BitmapFile(path, {0, 0, 9, 2}).Build();
    DescribeBitmap(*fromFile, 8, 16, 6, 256);
    fromFile->sourceRect = {2, 2, 12, 5};

    std::vector<std::vector<uint8_t>> rows[2];
    int form = 0;
    for (auto* list : {&fromMemory, &fromFile}) {
        const WrittenPict written = WritePlain(std::move(*list));
        ASSERT_TRUE(written.walk.ok) << written.walk.error;
        const testing::PictPixMap& map = written.walk.pixMaps.at(0);
        // Bounds are top, left, bottom, right. The map keeps the full 16-pixel width but just the
        // 3 rows used, so the source below has its rows rebased to 0 while its columns stay at 2
        // to 12.
        EXPECT_EQ(std::vector<int16_t>(map.bounds, map.bounds + 4), (std::vector<int16_t>{0, 0, 3, 16}));
        EXPECT_EQ(std::vector<int16_t>(map.source, map.source + 4), (std::vector<int16_t>{0, 2, 3, 12}));
        ASSERT_EQ(map.rows.size(), 3u);
        EXPECT_EQ(map.rows[0][0], 4);  // top row first
        EXPECT_EQ(map.rows[2][0], 2);
        rows[form++] = map.rows;
    }
    EXPECT_EQ(rows[0], rows[1]);
    // The writer used the temporary file up.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PictBitmap, RowsTooWideForTheRowSizeWordAreRefused) {
    // pmRowBytes would reach 0x8000: 8-bit 32767 wide, 24-bit 8192 wide.
    EXPECT_EQ(PictRowBytes(8, 32767), 32768u);
    EXPECT_EQ(PictRowBytes(24, 8192), 32768u);
    // One pixel less than the refused width: 8191 * 4 = 32764 still stays under 0x8000.
    EXPECT_EQ(PictRowBytes(24, 8191), 32764u);
    for (auto [bitCount, width] : {std::pair<uint16_t, int32_t>{8, 32767}, {24, 8192}}) {
        // The block is empty, so STATUS_LIMIT has to come from the described width and not from
        // reading rows.
        auto list = ShapeListBuilder().Bitmap({}, {0, 0, 10, 10}).Build();
        DescribeBitmap(*list, bitCount, width, 1, 0);
        EXPECT_EQ(WritePlain(std::move(list)).status, STATUS_LIMIT) << bitCount;
    }
}

TEST(PictBitmap, BlocksThatDoNotHoldTheirRowsEndWithAStatus) {
    struct Fault {
        const char* what;
        // Spoils one property of a list that could otherwise be written. The lambdas capture
        // nothing, so they convert to a plain function pointer.
        void (*spoil)(shapes2::ShapeObject&);
    };
    const Fault faults[] = {
        {"rows cut short", [](shapes2::ShapeObject& b) { b.dib.resize(b.dib.size() - 1); }},
        {"header cut short", [](shapes2::ShapeObject& b) { b.dib.resize(20); }},
        {"source below the image", [](shapes2::ShapeObject& b) { b.sourceRect.y1 = 9; }},
        {"negative source top", [](shapes2::ShapeObject& b) { b.sourceRect.y0 = -1; }},
        {"stride too small", [](shapes2::ShapeObject& b) { b.rowBytes = 4; }},
        {"unknown bit count", [](shapes2::ShapeObject& b) { b.bitCount = 7; }},
        {"missing temporary file",
         [](shapes2::ShapeObject& b) {
             // For a bitmap object penStyle tells where the bits are stored; with this value they
             // are read from dibFile.
             b.penStyle = shapes2::BITS_IN_TEMP_FILE;
             b.dibFile = platform::OwnedTempFile("/nonexistent/KVR0002.TMP");
         }},
    };
    for (const Fault& f : faults) {
        // The image is 16 by 4 at 8 bits, so a source bottom of 9 lies past its rows and a stride
        // of 4 cannot hold 16 bytes.
        auto list = BitmapList(8, 16, 4, 256);
        f.spoil(*list);
        const WrittenPict written = WritePlain(std::move(list));
        EXPECT_NE(written.status, STATUS_OK) << f.what;
    }
    // An empty source draws nothing.
    auto empty = BitmapList(8, 16, 4, 256);
    empty->sourceRect.y1 = empty->sourceRect.y0;
    EXPECT_TRUE(WritePlain(std::move(empty)).walk.pixMaps.empty());
}

TEST(PictBitmap, OneBitImagesTakeTheReadersColours) {
    auto list = BitmapList(1, 16, 2, 2);
    list->penColor = 0x0000FF;
    list->bkColor = 0x00FF00;
    const WrittenPict written = WritePlain(std::move(list));
    // Word takes a byte offset: 0 is red and 2 is green. Red is the low byte of penColor, so
    // 0x0000FF gives a red word of 0xFFFF.
    EXPECT_EQ(written.walk.All(OP_RGB_FG_COLOR).at(0)->Word(0), 0xFFFF);
    EXPECT_EQ(written.walk.All(OP_RGB_BK_COLOR).at(0)->Word(2), 0xFFFF);
    // Others black on white: the black is the cached default, the white differs in its high byte.
    const WrittenPict plain = WritePlain(BitmapList(8, 16, 2, 256));
    EXPECT_TRUE(plain.walk.All(OP_RGB_FG_COLOR).empty());
    EXPECT_EQ(plain.walk.All(OP_RGB_BK_COLOR).size(), 1u);
}

}  // namespace
}  // namespace kvr::pict_export
