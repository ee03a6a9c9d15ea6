// Labels as character strings, bitmaps as image objects and Bitblt orders.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/drawmodel/groups.h"
#include "kvr/drawmodel/writer_state.h"
#include "kvr/frame/bitmap.h"
#include "kvr/goca/met_codes.h"
#include "kvr/met_export/met_writer.h"
#include "kvr/testing/draw_model_builder.h"
#include "met_test_support.h"

namespace kvr::met_export::testing {
namespace {

using kvr::testing::DrawModelBuilder;
using namespace goca;

// The range must lie within bytes, as nothing here checks it; tests assert the offset or the size
// first where it may vary.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return std::vector<uint8_t>(bytes.begin() + from, bytes.begin() + from + count);
}

// The checks are EXPECTs, so a failed save is reported and the test still goes on with what came
// back.
SavedMet SaveOk(DrawModelBuilder& builder) {
    SavedMet saved = SaveModel(builder.Build());
    EXPECT_EQ(saved.status, STATUS_OK);
    EXPECT_TRUE(saved.walk.ok) << saved.walk.error;
    return saved;
}

TEST(MetLabels, HelloIsTheWorkedExample) {
    DrawModelBuilder builder;
    builder.Page(0, 200, 200, 0).Label("Hello", 40, 100).CharSize(12, 6);
    const SavedMet saved = SaveOk(builder);
    // CharSize takes the height first, but the cell order (0x33) holds the width first: 6, then
    // 12. The string order's length 9 is four bytes of position and five characters. Numbers in
    // orders have their low byte first.
    const std::vector<uint8_t> expected = Join({
        kOpeningOrders,
        {0xA6, 0x04, 0x00, 0x00, 0x00, 0x00},  // black
        {0x38, 0x5A, 0x33, 0x0A, 0x06, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00},
        {0x3A, 0x00, 0x39, 0x02},
        {0xC3, 0x09, 40, 0, 90, 0, 'H', 'e', 'l', 'l', 'o'},  // y - 10
    });
    EXPECT_EQ(saved.orders(), expected);
}

TEST(MetLabels, AlignmentMovesByTheWidthEstimate) {
    struct Case {
        uint8_t alignment;
        int16_t x;
    };
    // The estimate for five characters in cells 6 wide is 24 here, not 5 * 6 = 30. Alignments 2
    // and 6 move the label left by all of it, to 16, and 1 and 9 by half, to 28.
    for (const Case c : {Case{0, 40}, Case{2, 40 - 24}, Case{6, 40 - 24}, Case{1, 40 - 12}, Case{9, 40 - 12}}) {
        DrawModelBuilder builder;
        builder.Page(0, 200, 200, 0).Label("Hello", 40, 100).CharSize(12, 6).Alignment(c.alignment);
        const SavedMet saved = SaveOk(builder);
        const size_t at = FindBytes(saved.orders(), {0xC3, 0x09});
        ASSERT_NE(at, std::string::npos);
        // x follows the order's code and length, low byte first. The shift binds tighter than the
        // or, and the cast restores the sign of a negative x.
        EXPECT_EQ(static_cast<int16_t>(saved.orders()[at + 2] | saved.orders()[at + 3] << 8), c.x) << int(c.alignment);
    }
}

// A quarter turn is written as the angle (0, 32767) and no rotation as (100, 0). B has to set the
// angle back or it would inherit A's; C finds it already level and writes no angle order, which
// the last search checks.
TEST(MetLabels, ARotatedLabelSetsTheAngleAndTheNextSetsItBack) {
    DrawModelBuilder builder;
    builder.Page(0, 0, 200, 200);  // y downward: orientation 0
    builder.Label("A", 40, 100).CharSize(12, 6).Rotation(900);
    builder.Label("B", 40, 150).CharSize(12, 6);
    builder.Label("C", 40, 180).CharSize(12, 6);
    const SavedMet saved = SaveOk(builder);
    const std::vector<uint8_t>& orders = saved.orders();
    const size_t first = FindBytes(orders, {0x34, 0x04, 0x00, 0x00, 0xFF, 0x7F});
    ASSERT_NE(first, std::string::npos);
    const size_t second = FindBytes(orders, {0x34, 0x04, 0x64, 0x00, 0x00, 0x00});
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(FindBytes(orders, {0x34, 0x04}, second + 1), std::string::npos);  // once only
}

TEST(MetLabels, CharAngles) {
    // The angle depends on the global writer state, so the test starts from a fresh one rather
    // than from what an earlier save left. With orientation 1 the sign of y is the reverse of that
    // in the rotated label test: 900 gives -1 here and 32767 there.
    gWriter = WriterState{};
    gWriter.pageOrientation = 1;
    EXPECT_EQ(CharAngleFor(0).x, 100);
    EXPECT_EQ(CharAngleFor(1800).x, -99);
    EXPECT_EQ(CharAngleFor(900).y, -1);
    EXPECT_EQ(CharAngleFor(2700).y, 32767);
}

TEST(MetLabels, CellsOfLabelsWithoutASize) {
    struct Case {
        int16_t height, width;
        std::vector<uint8_t> cell;
        int baseline;  // what is taken off y
    };
    // A label with neither height nor width gets a cell 16 wide and 8 high, and its y drops by 6,
    // to 94. A height of -20 without a width gives a cell of 20 by 20, and y stays at 100.
    for (const Case& c : {Case{0, 0, {16, 0, 8, 0}, 6}, Case{-20, 0, {20, 0, 20, 0}, 0}}) {
        DrawModelBuilder builder;
        builder.Page(0, 200, 200, 0).Label("x", 40, 100).CharSize(c.height, c.width);
        const SavedMet saved = SaveOk(builder);
        const std::vector<uint8_t>& orders = saved.orders();
        const size_t at = FindBytes(orders, {0x33, 0x0A});
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(Slice(orders, at + 2, 4), c.cell);
        // Length 5 is the position and one character. Byte 4 is the low byte of y, which is enough
        // as y stays below 256.
        const size_t text = FindBytes(orders, {0xC3, 0x05});
        ASSERT_NE(text, std::string::npos);
        EXPECT_EQ(orders[text + 4], 100 - c.baseline);
    }
}

// An order's length is a single byte, so the first string holds 251 characters beside its 4 bytes
// of position, 255 in all. The rest follows in orders without a position: 251 more, then 600 - 502
// = 98.
TEST(MetLabels, ALongTextGoesOnAtTheCurrentPosition) {
    const std::string text(600, 'w');
    DrawModelBuilder builder;
    builder.Page(0, 200, 200, 0).Label(text, 10, 100).CharSize(12, 6);
    const SavedMet saved = SaveOk(builder);
    const std::vector<uint8_t>& orders = saved.orders();
    EXPECT_NE(FindBytes(orders, {0xC3, 251 + 4}), std::string::npos);
    const size_t second = FindBytes(orders, {ORDER_CHAR_STR_AT_CP, 251});
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(FindBytes(orders, {ORDER_CHAR_STR_AT_CP, 600 - 502}, second + 1), std::string::npos);
}

// The fields of the first image object.
struct ImageFields {
    // From the begin field to the end field, both included, so fields[0] is the begin field and
    // the last one the end field. Offsets count from the start of the whole file, which is why
    // bytes keeps all of it.
    std::vector<MetField> fields;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> Field(size_t i) const { return Slice(bytes, fields[i].offset, fields[i].length); }
};

// Stops at the first end field, so later images are left out; a document without an image gives no
// fields.
ImageFields ImageObjectOf(const SavedMet& saved) {
    ImageFields image;
    image.bytes = saved.bytes;
    bool inside = false;
    for (const MetField& field : saved.walk.fields) {
        if (field.type == FIELD_BEGIN_IMAGE_OBJECT) inside = true;
        if (inside) image.fields.push_back(field);
        if (field.type == FIELD_END_IMAGE_OBJECT) break;
    }
    return image;
}

// Checks nothing itself, so that tests of refused bitmaps can look at the status.
SavedMet SaveBitmap(std::vector<uint8_t> dib) {
    DrawModelBuilder builder;
    builder.Page(0, 300, 300, 0).Bitmap(std::move(dib), BoxF{10, 20, 50, 60});
    return SaveModel(builder.Build());
}

TEST(MetImages, ColourTablesInElementsOf81) {
    struct Case {
        uint16_t bits, colors;
        std::vector<uint8_t> elementSizes;  // the elements' length bytes
    };
    // An element's length byte counts 11 bytes of its own and 3 for each colour, so 81 colours
    // make 254 and one more would not fit a byte. 256 colours are three full elements and a last
    // one of 13 colours, 11 + 39 = 50.
    for (const Case& c : {Case{1, 0, {11 + 6}}, Case{8, 0, {254, 254, 254, 11 + 39}}, Case{8, 81, {254}}}) {
        const SavedMet saved = SaveBitmap(MakeDib(8, 2, c.bits, c.colors, 0));
        ASSERT_EQ(saved.status, STATUS_OK);
        ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
        const ImageFields image = ImageObjectOf(saved);
        ASSERT_GE(image.fields.size(), 4u);
        EXPECT_EQ(image.fields[1].type, FIELD_BEGIN_RESOURCE_GROUP);
        EXPECT_EQ(image.fields[3].type, FIELD_CLR_ATTR_TABLE);
        const std::vector<uint8_t> table = image.Field(3);
        EXPECT_EQ(table.size(), 11 + 11 * c.elementSizes.size() + 3 * (c.colors ? c.colors : ColorCountForBits(c.bits)));
        // The table's own 11 bytes come first. Each length byte then leads to the next element,
        // and the walk must end exactly at the table's end: 11 + 3 * 254 + 50 = 823 for 256
        // colours.
        size_t at = 11;
        for (uint8_t size : c.elementSizes) {
            ASSERT_LT(at, table.size());
            EXPECT_EQ(table[at], size);
            at += size;
        }
        EXPECT_EQ(at, table.size());
    }
}

TEST(MetImages, ATrueColourBitmapHasNoColourTable) {
    const SavedMet saved = SaveBitmap(MakeDib(3, 2, 24, 0, 0));
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
    const ImageFields image = ImageObjectOf(saved);
    // Without a colour table there is no resource group, so the descriptor directly follows the
    // begin field. Its numbers have their high byte first, unlike those in the orders.
    EXPECT_EQ(image.fields[1].type, FIELD_IMAGE_DATA_DESCRIPTOR);
    EXPECT_EQ(image.fields[2].length, 41);
    // Height first in the descriptor: 2 then 3.
    EXPECT_EQ(Slice(image.Field(1), 16, 4), (std::vector<uint8_t>{0, 2, 0, 3}));
}

// IOCA images have no fourth byte: a 32-bit bitmap is written with 24 bits,
// each pixel's red, green and blue in IOCA's order (the bitmap's blue,
// green, red turned round).
TEST(MetImages, AThirtyTwoBitBitmapBecomesATwentyFourBitImage) {
    std::vector<uint8_t> dib = MakeDib(2, 1, 32, 0, 0);
    const uint8_t pixels[8] = {1, 2, 3, 0xFF, 4, 5, 6, 0xFF};
    // The two pixels fill the only row, 8 bytes without padding, so they are the bitmap's last 8
    // bytes.
    std::copy(pixels, pixels + 8, dib.end() - 8);
    const SavedMet saved = SaveBitmap(dib);
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_TRUE(saved.walk.ok) << saved.walk.error;
    const ImageFields image = ImageObjectOf(saved);
    EXPECT_EQ(image.fields[2].length, 41);  // the parameters of a 24-bit image
    const std::vector<uint8_t> data = image.Field(3);
    // 12 bytes come before the row and 4 closing bytes after it.
    ASSERT_EQ(data.size(), 8u + 4u + 8u + 4u);  // one row of 6 bytes padded to 8
    EXPECT_EQ(Slice(data, 12, 8), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 0, 0}));
}

TEST(MetImages, ImageDataIsCutIntoFieldsOfWholeRows) {
    struct Case {
        const char* name;
        int32_t width;  // 8-bit pixels: the row is the width rounded up to 4
        int32_t height;
        uint32_t imageSize;
        std::vector<uint16_t> fieldLengths;
    };
    const std::vector<Case> cases = {
        {"32750 bytes", 32752, 1, 32750, {32766}},
        {"32751 bytes of 100-byte rows", 100, 328, 32751, {32712, 67}},
        {"size 0: stride times height", 10, 3, 0, {12 * 3 + 16}},
        {"rows longer than 32759 bytes", 40000, 2, 0, {40012, 40016}},
    };
    // Each data field has 12 bytes before its rows, and the last one 4 more to close the image.
    // For 32751 bytes in rows of 100, 327 whole rows fit the first field, 32700 + 12 = 32712, and
    // 51 bytes remain, 51 + 16 = 67. A size given in the header is used as it is, 32750 rather
    // than the stride of 32752. Rows of 40000 bytes get a field each.
    for (const Case& c : cases) {
        const SavedMet saved = SaveBitmap(MakeDib(c.width, c.height, 8, 2, c.imageSize));
        ASSERT_EQ(saved.status, STATUS_OK) << c.name;
        ASSERT_TRUE(saved.walk.ok) << c.name << ": " << saved.walk.error;
        const ImageFields image = ImageObjectOf(saved);
        std::vector<uint16_t> lengths;
        for (size_t i = 0; i < image.fields.size(); ++i) {
            const MetField& field = image.fields[i];
            // Fields of this type also carry the image's parameters; the 0xFE after the first 8
            // bytes marks those with rows.
            const bool data = field.type == FIELD_IMAGE_PIC_DATA && image.bytes[field.offset + 8] == 0xFE;
            if (data) lengths.push_back(field.length);
        }
        EXPECT_EQ(lengths, c.fieldLengths) << c.name;
        // The last data field closes the image content and its segment.
        const MetField& last = image.fields[image.fields.size() - 2];
        // The object's end field is last in the list, so the last data field is the one before it.
        EXPECT_EQ(Slice(image.bytes, last.offset + last.length - 4, 4), (std::vector<uint8_t>{0x93, 0x00, 0x71, 0x00}));
    }
}

TEST(MetImages, BitmapsThisWriterCannotWriteAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> dib;
        FilterStatus status;
    };
    // The header gives size 0, so the size needed comes from the rows, 12 * 10 = 120 bytes, and
    // one byte fewer is already refused.
    std::vector<uint8_t> shortBits = MakeDib(10, 10, 8, 2, 0);
    shortBits.resize(shortBits.size() - 1);
    const std::vector<Case> cases = {
        {"rows longer than 65519 bytes", MakeDib(21850, 1, 24, 0, 0), STATUS_BAD_FORMAT},
        {"16 bits per pixel", MakeDib(4, 4, 16, 0, 0), STATUS_BAD_FORMAT},
        {"bits cut short", shortBits, STATUS_BAD_BITMAP},
        {"no bits at all", {}, STATUS_NO_MEMORY},
        {"a header cut short", std::vector<uint8_t>(20, 0), STATUS_BAD_BITMAP},
    };
    // 21850 pixels of 3 bytes make a row of 65550 bytes, above the limit. An empty bitmap and one
    // too short for its header have different statuses.
    for (const Case& c : cases) EXPECT_EQ(SaveBitmap(c.dib).status, c.status) << c.name;
}

TEST(MetImages, ImageNamesAndIdentifiers) {
    // Each hexadecimal digit is added to '0', so A to F become the characters after '9', ':' to
    // '?'. The colour table's name takes the same bytes from the lowest up: CD, AB, 34, 12.
    EXPECT_EQ(ImageName(0x1234ABCD), "1234:;<=");
    EXPECT_EQ(ColorTableName(0x1234ABCD), "<=:;3412");
    DrawModelBuilder builder;
    builder.Page(0, 300, 300, 0);
    builder.Bitmap(MakeDib(2, 2, 1, 0, 0), BoxF{0, 10, 10, 0});
    // The numbering runs on into a group: the bitmap inside it is image 2.
    builder.Composite([](DrawModelBuilder& group) { group.Bitmap(MakeDib(2, 2, 4, 0, 0), BoxF{20, 30, 30, 20}); });
    const SavedMet saved = SaveOk(builder);
    EXPECT_EQ(saved.walk.imageNames, (std::vector<std::string>{"00000001", "00000002"}));
    EXPECT_EQ(saved.walk.bitblts, 2);  // each names its image (the walker checks)
}

TEST(MetImages, BitbltCornersInAWindowGrowingDown) {
    DrawModelBuilder builder;
    builder.Page(0, 0, 300, 500);  // orientation 0, top of the mirror box 500
    // y is mirrored at 500: the box's 200 becomes 300 and its 100 becomes 400. The order then
    // takes one off the lower y, 299, and adds one to the right edge, 51.
    builder.Bitmap(MakeDib(2, 2, 24, 0, 0), BoxF{10, 100, 50, 200});
    builder.Last().extra().sourceRect = BoxF{0, 0, 2, 2};
    const SavedMet saved = SaveOk(builder);
    const size_t at = FindBytes(saved.orders(), {0xD6, 0x24});
    ASSERT_NE(at, std::string::npos);
    const std::vector<uint8_t> corners = Slice(saved.orders(), at + 14, 8);
    EXPECT_EQ(corners, (std::vector<uint8_t>{10, 0, 0x2B, 0x01, 51, 0, 0x90, 0x01}));  // 10, 299, 51, 400
    // The source's far corner, 2 and 2, as four-byte numbers with the low byte first.
    EXPECT_EQ(Slice(saved.orders(), at + 30, 8), (std::vector<uint8_t>{2, 0, 0, 0, 2, 0, 0, 0}));
}

TEST(MetImages, ABitmapInATemporaryFileIsCopiedAndRemoved) {
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("bitmap.bmp");
    const std::vector<uint8_t> dib = MakeDib(4, 3, 8, 2, 0);
    std::vector<uint8_t> file(BITMAP_FILE_HEADER_SIZE);
    BitmapFileHeader header;
    header.type = BITMAP_TYPE_BM;
    header.fileSize = static_cast<uint32_t>(BITMAP_FILE_HEADER_SIZE + dib.size());
    // The bits start after both headers and the two colours of 4 bytes each.
    header.dataOffset = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE + 8;
    WriteBitmapFileHeader(header, file.data());
    file.insert(file.end(), dib.begin(), dib.end());
    kvr::testing::WriteFileBytes(path, file);
    DrawModelBuilder builder;
    builder.Page(0, 100, 100, 0).BitmapFile(path, BoxF{0, 10, 10, 0});
    const SavedMet saved = SaveOk(builder);
    // The scratch directory still exists here, so it is the save that removed the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    const ImageFields image = ImageObjectOf(saved);
    bool found = false;
    for (const MetField& field : image.fields) {
        if (field.type == FIELD_IMAGE_PIC_DATA && image.bytes[field.offset + 8] == 0xFE) {
            found = true;
            EXPECT_EQ(field.length, 4 * 3 + 16);
            // The first pixel, which has MakeDib's default fill: the rows came from the file.
            EXPECT_EQ(image.bytes[field.offset + 12], 0x5A);
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kvr::met_export::testing
