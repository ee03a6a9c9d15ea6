// Bitmaps, palettes, pattern brushes and comments as the writer puts them
// into the metafile, and what becomes of their data and temporary files.
#include <gtest/gtest.h>

#include <filesystem>

#include "kvr/drawmodel/bitmaps.h"
#include "kvr/drawmodel/records.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/options.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/draw_model_builder.h"
#include "scenes.h"
#include "writer_fixture.h"

namespace kvr::drawtest {
namespace {

using kvr::testing::DrawModelBuilder;
using kvr::testing::ReadLE16;
using kvr::testing::ScratchDir;
using kvr::testing::WmfRecord;

// A bitmap model outside the scenes, for faulty bitmaps.
std::unique_ptr<DrawModel> BitmapModel(std::vector<uint8_t> dib, uint16_t bits, int16_t width, int16_t height,
                                       uint16_t rowBytes) {
    DrawModelBuilder builder;
    builder.Page(0, 100, 200, 0).Bitmap(std::move(dib), BoxF{0, 0, 99, 49});
    std::unique_ptr<DrawModel> model = builder.Build();
    DrawObject& bitmap = *model->pages[0].firstObject;
    // These fields are set after Build, independently of the headers inside the dib, so a caller
    // can make the two disagree and see which one the writer goes by.
    bitmap.extra().bitCount = bits;
    bitmap.extra().pixelWidth = width;
    bitmap.extra().pixelHeight = height;
    bitmap.extra().rowBytes = rowBytes;
    bitmap.extra().sourceRect = BoxF{0, 0, static_cast<float>(width), static_cast<float>(height)};
    return model;
}

// Keeps only the function numbers, in record order, so one comparison checks which records were
// written, how many there are and their sequence.
std::vector<uint16_t> Functions(const std::vector<WmfRecord>& records) {
    std::vector<uint16_t> functions;
    for (const WmfRecord& record : records) functions.push_back(record.function);
    return functions;
}

// Returns the first match as a reference into the caller's vector, so the vector has to be a named
// variable that outlives the result. A missing record throws, which ends the running test as a
// failure instead of letting it read an unrelated record.
const WmfRecord& Find(const std::vector<WmfRecord>& records, uint16_t function) {
    for (const WmfRecord& record : records)
        if (record.function == function) return record;
    throw std::out_of_range("no such record");
}

TEST(BitmapWriter, EightBitBitmapGetsItsPaletteAndExactStretchDIBits) {
    ScratchDir scratch;
    auto model = BuildScene("bitmap_8bit");
    WrittenMetafile written = WriteModel(scratch, "bitmap8", model.get());
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_TRUE(written.listing.problems.empty());
    std::vector<WmfRecord> drawing = written.Drawing();
    // The order matters as much as the content. The palette is selected between save and restore,
    // so the restore puts the earlier palette back before the delete removes the new one. Deleting
    // it first would remove an object still in use.
    EXPECT_EQ(Functions(drawing), (std::vector<uint16_t>{META_SAVE_DC, META_CREATE_PALETTE, META_SELECT_PALETTE,
                                                         META_REALIZE_PALETTE, META_SET_STRETCH_BLT_MODE,
                                                         META_STRETCH_DIB, META_RESTORE_DC, META_DELETE_OBJECT}));
    const WmfRecord& palette = Find(drawing, META_CREATE_PALETTE);
    // 3 words of record header, 2 for version and entry count, and 256 entries of 2 words each: 3
    // + 2 + 512 = 517.
    EXPECT_EQ(palette.sizeWords, 517u);
    EXPECT_EQ(palette.U16(0), 0x0300);
    EXPECT_EQ(palette.U16(1), 256);
    // Entry 5 starts after the 4 bytes of version and count. The dib's own table stores blue
    // first, as 5, 10, 15, so the writer has to swap red and blue for the palette.
    EXPECT_EQ(palette.Bytes(4 + 4 * 5, 4), (std::vector<uint8_t>{15, 10, 5, 0}));  // red, green, blue, flags
    EXPECT_EQ(Find(drawing, META_SELECT_PALETTE).U16(0), 6);
    EXPECT_EQ(Find(drawing, META_SET_STRETCH_BLT_MODE).U16(0), 3);
    EXPECT_EQ(Find(drawing, META_RESTORE_DC).S16(0), -1);
    // The slot deleted is the one selected above. Slots are numbered by creation, so a mismatch
    // would delete some other object on playback.
    EXPECT_EQ(Find(drawing, META_DELETE_OBJECT).U16(0), 6);

    const WmfRecord& blt = Find(drawing, META_STRETCH_DIB);
    // 3 words of record header and 11 of fixed parameters, then 40 bytes of bitmap header, 1024 of
    // colour table and 4 rows of 12 bytes. That is 14 words plus 1112 / 2 = 556, which makes 570.
    EXPECT_EQ(blt.sizeWords, 570u);
    EXPECT_EQ(blt.params.size(), 567u);  // exactly what the size counts
    EXPECT_EQ(blt.U32(0), 0x00CC0020u);
    EXPECT_EQ(blt.U16(2), 0);  // colours from the table
    // The record stores height before width and y before x: 4 rows by 10 columns of source at 0,
    // 0, then 50 high by 100 wide of destination at 0, 0. These words follow the two of the raster
    // operation and the one of colour use, hence the index 3 + i.
    const std::vector<int16_t> rects = {4, 10, 0, 0, 50, 100, 0, 0};
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_EQ(blt.S16(3 + i), rects[i]) << i;
    // The fixed parameters take 11 words, so the bitmap header starts at byte 22, with its width 4
    // bytes in.
    EXPECT_EQ(blt.Bytes(22 + 4, 4), (std::vector<uint8_t>{10, 0, 0, 0}));  // the header's width
    // The last table entry, still blue first. Its values are 255, 2 * 255 and 3 * 255 cut to a
    // byte, which gives 255, 254 and 253.
    EXPECT_EQ(blt.Bytes(22 + 40 + 4 * 255, 4), (std::vector<uint8_t>{255, 254, 253, 0}));
    // Ten pixels of 8 bits fill 10 bytes and are padded to 12, so 4 rows take 48 bytes. Each row
    // is filled with its own number, which would expose rows that were dropped, repeated or
    // reordered.
    EXPECT_EQ(blt.Bytes(22 + 40 + 1024, 48), [] {
        std::vector<uint8_t> rows;
        for (uint8_t row = 1; row <= 4; ++row) rows.insert(rows.end(), 12, row);
        return rows;
    }());
    // The first 22 bytes are the placeable header, and the object count lies 10 bytes into the
    // header after it. Slots count from 0, so using slot 6 needs a count of at least 7; a player
    // sizes its handle table from this number.
    EXPECT_GE(ReadLE16(written.bytes, 22 + 10), 7);  // the header's object count covers slot 6
    // The writer empties the model's copy of the bitmap once it is written, so the same model
    // can't be written a second time with its picture.
    EXPECT_TRUE(model->pages[0].firstObject->extra().dib.empty());
}

TEST(BitmapWriter, DepthDecidesPaletteColourUseAndStretchMode) {
    struct Case {
        const char* scene;
        uint16_t bits;
        uint32_t colors, stride;
        bool palette;
        uint16_t usage, mode;
    };
    // Only the 24-bit case has no colour table, and so no palette records. Only the 1-bit case
    // expects a different stretch mode.
    const Case cases[] = {
        {"bitmap_24bit", 24, 0, 16, false, 0, 3},
        {"bitmap_1bit", 1, 2, 4, true, 0, 1},
        {"bitmap_4bit", 4, 16, 4, true, 0, 3},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        auto model = BuildScene(c.scene);
        WrittenMetafile written = WriteModel(scratch, "bitmap", model.get());
        ASSERT_EQ(written.status, STATUS_OK) << c.bits;
        std::vector<WmfRecord> drawing = written.Drawing();
        std::vector<uint16_t> expected = {META_SAVE_DC};
        if (c.palette)
            expected.insert(expected.end(), {META_CREATE_PALETTE, META_SELECT_PALETTE, META_REALIZE_PALETTE});
        expected.insert(expected.end(), {META_SET_STRETCH_BLT_MODE, META_STRETCH_DIB, META_RESTORE_DC});
        // The palette's delete comes last, after the restore has deselected it.
        if (c.palette) expected.push_back(META_DELETE_OBJECT);
        EXPECT_EQ(Functions(drawing), expected) << c.bits;
        EXPECT_EQ(Find(drawing, META_SET_STRETCH_BLT_MODE).U16(0), c.mode) << c.bits;
        const WmfRecord& blt = Find(drawing, META_STRETCH_DIB);
        EXPECT_EQ(blt.U16(2), c.usage) << c.bits;
        // Both rows together take stride * 2 bytes, halved to words, and each colour takes 2
        // words. The 34 is 3 words of record header, 11 of fixed parameters and 20 of bitmap
        // header. For 4 bits: 4 + 32 + 34 = 70.
        EXPECT_EQ(blt.sizeWords, c.stride * 2 / 2 + 2 * c.colors + 34) << c.bits;
        if (!c.palette) {
            // With no palette, slot 6 stays unused and the count ends at 6, one below what the
            // palette case needs.
            EXPECT_EQ(ReadLE16(written.bytes, 22 + 10), 6) << c.bits;
        }
    }
}

TEST(BitmapWriter, StrideComesFromTheBitmapNotFromAStaleRowCount) {
    // rowBytes 0 (a producer that left it unset): the record still counts
    // and carries every row of the bitmap.
    ScratchDir scratch;
    auto model = BitmapModel(MakeDib(8, 10, 4, 256, 12), 8, 10, 4, 0);
    WrittenMetafile written = WriteModel(scratch, "stale", model.get());
    ASSERT_EQ(written.status, STATUS_OK);
    std::vector<WmfRecord> drawing = written.Drawing();
    // The same size as with a correct rowBytes. Had the 0 been used, the 48 bytes of rows would be
    // missing from the count, leaving 570 - 24 = 546 words.
    EXPECT_EQ(Find(drawing, META_STRETCH_DIB).sizeWords, 570u);
}

TEST(BitmapWriter, BrokenBitmapsAreRefusedAndStillReleased) {
    struct Case {
        const char* what;
        std::vector<uint8_t> dib;
    };
    std::vector<uint8_t> shortRows = MakeDib(8, 10, 4, 256, 12);
    // One byte short in the last row is already enough for a refusal, so the length check has to
    // be exact.
    shortRows.resize(shortRows.size() - 1);
    std::vector<uint8_t> shortTable = MakeDib(8, 10, 4, 256, 12);
    // The two headers take 14 + 40 = 54 bytes, and the 100 after them hold only 25 of the 256
    // colours the header stands for.
    shortTable.resize(54 + 100);
    const Case cases[] = {
        {"no headers", std::vector<uint8_t>(20, 0)}, {"rows cut short", shortRows},
        {"colour table cut short", shortTable},      {"more than 256 colours", MakeDib(8, 10, 4, 300, 12, 300)},
        {"zero width", MakeDib(8, 0, 4, 256, 12)},   {"negative height", MakeDib(8, 10, -4, 256, 12)},
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        // The object's fields stay plausible for every case, so the refusal has to come from
        // looking into the dib itself.
        auto model = BitmapModel(c.dib, 8, 10, 4, 12);
        WrittenMetafile written = WriteModel(scratch, "broken", model.get());
        EXPECT_EQ(written.status, STATUS_BAD_BITMAP) << c.what;
        // A refused bitmap is released just like a written one; the error path must not leave the
        // data with the model.
        EXPECT_TRUE(model->pages[0].firstObject->extra().dib.empty()) << c.what;
    }
}

// A bitmap file in the scratch folder, as a reader spools one.
std::string SpoolBitmap(const ScratchDir& scratch, const std::string& name, const std::vector<uint8_t>& dib) {
    std::string path = scratch.File(name);
    kvr::testing::WriteFileBytes(path, dib);
    return path;
}

TEST(BitmapWriter, TemporaryFilesAreWrittenAndGoneAfterEveryConversion) {
    ScratchDir scratch;
    std::vector<uint8_t> dib = MakeDib(8, 10, 4, 256, 12);
    {
        std::string file = SpoolBitmap(scratch, "KVR1.TMP", dib);
        DrawModelBuilder builder;
        builder.Page(0, 100, 200, 0).BitmapFile(file, BoxF{0, 0, 99, 49});
        auto model = builder.Build();
        WrittenMetafile written = WriteModel(scratch, "spooled", model.get());
        ASSERT_EQ(written.status, STATUS_OK);
        std::vector<WmfRecord> drawing = written.Drawing();
        const WmfRecord& blt = Find(drawing, META_STRETCH_DIB);
        EXPECT_EQ(blt.sizeWords, 570u);
        // The fourth row starts after three rows of 12 bytes and is filled with 4, so the end of
        // the file reached the record too.
        EXPECT_EQ(blt.Bytes(22 + 40 + 1024 + 36, 12), std::vector<uint8_t>(12, 4));
        // The file goes during the writing, while the model is still alive.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    {
        // A conversion that fails on its first bitmap: the second one's file
        // goes with the model, the first one's with its writing.
        std::vector<uint8_t> broken(dib.begin(), dib.begin() + 30);
        std::string first = SpoolBitmap(scratch, "KVR2.TMP", broken);
        std::string second = SpoolBitmap(scratch, "KVR3.TMP", dib);
        DrawModelBuilder builder;
        builder.Page(0, 100, 200, 0).BitmapFile(first, BoxF{0, 0, 9, 9}).BitmapFile(second, BoxF{0, 0, 9, 9});
        auto model = builder.Build();
        WrittenMetafile written = WriteModel(scratch, "failed", model.get());
        // The file holds 30 bytes, fewer than the 54 of its two headers, so reading fails before
        // the contents can be judged. The same kind of shortage in a dib held in memory gives
        // STATUS_BAD_BITMAP.
        EXPECT_EQ(written.status, STATUS_READ);
        EXPECT_FALSE(std::filesystem::exists(first));
        // Writing stopped at the first bitmap, so the second object still owns its file and
        // deletes it when it is destroyed.
        model.reset();
        EXPECT_FALSE(std::filesystem::exists(second));
    }
    {
        DrawModelBuilder builder;
        builder.Page(0, 100, 200, 0).BitmapFile(scratch.File("missing.tmp"), BoxF{0, 0, 9, 9});
        auto model = builder.Build();
        WrittenMetafile written = WriteModel(scratch, "missing", model.get());
        EXPECT_EQ(written.status, STATUS_OPEN_PREVIEW);
        // The save is already written when the file fails to open. The restore has to follow all
        // the same, or the metafile would leave a saved state behind.
        EXPECT_EQ(written.DrawingFunctions(), (std::vector<uint16_t>{META_SAVE_DC, META_RESTORE_DC}));
        // The path is cleared even though the file could not be opened, so the object's
        // destruction has no file left to delete.
        EXPECT_TRUE(model->pages[0].firstObject->extra().dibFile.empty());
    }
}

TEST(PatternBrush, RecordCarriesEveryColourItsSizeCounts) {
    // Eight pixels take 1 byte at 1 bit and 4 bytes at 4 bits. Both give a stride of 4, so the
    // rows are 8 * 4 = 32 bytes in either case.
    for (uint32_t colors : {2u, 16u}) {
        std::vector<uint8_t> dib = MakeDib(colors == 2 ? 1 : 4, 8, 8, colors, 4);
        std::vector<uint8_t> pattern(dib.begin() + 14, dib.end());  // no file header
        std::vector<WmfRecord> records =
            CaptureRecords([&] { ASSERT_EQ(EmitCreateDIBPatternBrush(&pattern, 0, SLOT_BRUSH), STATUS_OK); });
        ASSERT_EQ(records.size(), 2u) << colors;  // the brush, then its selection: the record ends where it says
        const WmfRecord& brush = records[0];
        EXPECT_EQ(brush.function, META_DIB_CREATE_PATTERN_BRUSH);
        // Header and table take (colors + 10) * 4 bytes and the rows 32. The 11 is 10 bytes of
        // record header and two parameter words, plus 1 to round up. For 2 colours: (48 + 32 + 11)
        // / 2 = 45 words.
        EXPECT_EQ(brush.sizeWords, ((colors + 10) * 4 + 32 + 11) / 2) << colors;
        EXPECT_EQ(brush.U16(0), 3);
        EXPECT_EQ(brush.U16(1), 0);
        // The last colour is the one a table copied too short would lose. It lies behind 4 bytes
        // of parameters, the 40-byte header and the colours before it; for 16 colours it is 15,
        // 30, 45, 0.
        EXPECT_EQ(brush.Bytes(4 + 40 + 4 * (colors - 1), 4),
                  (std::vector<uint8_t>{static_cast<uint8_t>(colors - 1), static_cast<uint8_t>(2 * (colors - 1)),
                                        static_cast<uint8_t>(3 * (colors - 1)), 0}));
        // The function also selects the brush it has created, so a caller needs no selection of
        // its own.
        EXPECT_EQ(records[1].function, META_SELECT_OBJECT);
        EXPECT_EQ(records[1].U16(0), SLOT_BRUSH);
    }
    // An 8 x 8 monochrome pattern whose block ends inside its rows.
    std::vector<uint8_t> cut(50, 0);
    // Only the header fields that describe the layout are filled in: header size, width, height
    // and bit count. Header and two colours take 48 bytes, which leaves 2 of the 32 row bytes.
    cut[0] = 40;
    cut[4] = cut[8] = 8;
    cut[14] = 1;
    // The check comes before the first byte is emitted, so a refusal leaves no half-written record
    // in the metafile.
    EXPECT_EQ(CaptureBytes([&] { EXPECT_EQ(EmitCreateDIBPatternBrush(&cut, 0, SLOT_BRUSH), STATUS_BAD_BITMAP); }),
              std::vector<uint8_t>{});
}

// ---- comments -------------------------------------------------------------------

std::vector<uint8_t> gSeenComment;
// The callback has no parameter for a caller's context, so it leaves what it saw in these two
// globals.
uint16_t gSeenCount = 0;
// Copies the bytes instead of keeping the pointer, so that they can be compared after WriteModel
// has returned and the model's own data may be gone.
int16_t RecordComment(uint8_t** data, uint16_t* length, uint16_t* kind) {
    gSeenCount = *length;
    gSeenComment.assign(*data, *data + *length);
    EXPECT_NE(kind, nullptr);
    return 1;  // ignored
}

TEST(CommentWriter, EscapeRecordsHoldTheBytesTheCommentHas) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint16_t claimed;
        // 3 words of record header, 2 for the escape's function and byte count, then the data
        // rounded up to whole words. Three bytes give 5 + 2 = 7, no bytes give 5, two bytes give
        // 6.
        uint32_t words;
        std::vector<uint8_t> written;
    };
    const Case cases[] = {
        {{0x61, 0x62, 0x63}, 3, 7, {0x61, 0x62, 0x63, 0}},
        {{}, 0, 5, {}},
        {{0x61, 0x62}, 200, 6, {0x61, 0x62}},  // a count past the bytes held
    };
    for (const Case& c : cases) {
        ScratchDir scratch;
        DrawModelBuilder builder;
        builder.Page(0, 10, 10, 0).Comment(c.bytes);
        auto model = builder.Build();
        // For a comment object, penColor carries the byte count. It is overwritten here so that it
        // can exceed the bytes held; the writer must take the smaller of the two, or it would read
        // past the data.
        model->pages[0].firstObject->penColor = c.claimed;
        WrittenMetafile written = WriteModel(scratch, "comment", model.get());
        ASSERT_EQ(written.status, STATUS_OK);
        std::vector<WmfRecord> drawing = written.Drawing();
        // A comment stands alone, without the save and restore that surround a bitmap.
        ASSERT_EQ(drawing.size(), 1u);
        EXPECT_EQ(drawing[0].function, META_ESCAPE);
        EXPECT_EQ(drawing[0].sizeWords, c.words);
        EXPECT_EQ(drawing[0].U16(0), 15);
        // The count is the true length, 3 for the odd case, although a zero byte is added to fill
        // the last word.
        EXPECT_EQ(drawing[0].U16(1), c.bytes.size());
        EXPECT_EQ(drawing[0].Bytes(4, c.written.size()), c.written);
        EXPECT_TRUE(model->pages[0].firstObject->extra().data.empty());
    }
}

TEST(CommentWriter, CallbackTakesTheCommentInsteadOfTheMetafile) {
    ScratchDir scratch;
    DrawModelBuilder builder;
    builder.Page(0, 10, 10, 0).Comment({1, 2, 3, 4, 5});
    auto model = builder.Build();
    FilterOptions options = NoOptions();
    options.commentProc = RecordComment;
    // The globals outlive a single test, so the count is reset to make the 5 below proof that the
    // callback ran here.
    gSeenCount = 0;
    WrittenMetafile written = WriteModel(scratch, "offered", model.get(), &options);
    ASSERT_EQ(written.status, STATUS_OK);
    // With a callback set, the comment goes there and no escape record is written.
    EXPECT_TRUE(written.Drawing().empty());
    EXPECT_EQ(gSeenCount, 5);
    EXPECT_EQ(gSeenComment, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace kvr::drawtest
