// The reader's frame: headers, record framing, malformed input, progress and
// the two-stage export entry.
#include <gtest/gtest.h>

#include <random>

#include "kvr/frame/byte_order.h"
#include "kvr/testing/wmf_builder.h"
#include "reader_test_support.h"
#include "record_names.h"

namespace kvr::testing {
namespace {

// Record parameters stand in file order, y before x, so this is a line from (0, 0) to x 4, y 3.
// The move alone makes no node, which is why readers of these bytes expect one node.
std::vector<uint8_t> OneLine() { return Metafile({{META_MOVE_TO, {0, 0}}, {META_LINE_TO, {3, 4}}}); }

TEST(ReaderFrame, ReadsWithAndWithoutAPlaceableHeader) {
    ScratchDir dir;
    WmfBuilder placeable;
    placeable.Placeable(0, 0, 100, 100, 1440).Record(META_MOVE_TO, {0, 0}).Record(META_LINE_TO, {3, 4});
    // Both byte vectors hold the same drawing, so the placeable header in front of the second must
    // change neither the status nor the node count.
    for (const auto& bytes : {OneLine(), placeable.Finish()}) {
        LoadResult r = LoadMetafileBytes(dir, bytes);
        EXPECT_EQ(r.status, STATUS_OK);
        EXPECT_EQ(r.nodes().size(), 1u);
    }
}

// The header test every metafile reader makes: type 1 or 2, header size 9,
// version 0x0100, 0x0300 or 0x030A; anything else is no metafile (12).
TEST(ReaderFrame, TheHeaderIsTestedAsEveryReaderTestsIt) {
    ScratchDir dir;
    auto bytes = OneLine();
    // The fields are patched in place: type at byte 0, header size at byte 2, version at byte 4.
    PutU16(&bytes[0], 2);
    PutU16(&bytes[4], 0x0100);
    EXPECT_EQ(LoadMetafileBytes(dir, bytes).status, STATUS_OK);
    PutU16(&bytes[4], 0x1234);
    EXPECT_EQ(LoadMetafileBytes(dir, bytes).status, STATUS_NOT_METAFILE);
    // The version is made valid again first, so the header size of 8 is the only thing left to
    // refuse.
    PutU16(&bytes[4], 0x0300);
    PutU16(&bytes[2], 8);
    LoadResult r = LoadMetafileBytes(dir, bytes);
    EXPECT_EQ(r.status, STATUS_NOT_METAFILE);
    // A refused header still hands back a model. Its page has no nodes but already holds the two
    // attribute rows every page here starts with, so callers can look at the model whatever the
    // status.
    ASSERT_TRUE(r.model);
    EXPECT_TRUE(r.nodes().empty());
    EXPECT_EQ(r.page().attributeTable.size(), 2u);
}

TEST(ReaderFrame, AnEmptyDrawingHasAPageWithoutNodes) {
    ScratchDir dir;
    LoadResult r = LoadMetafileBytes(dir, Metafile({}));
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(CountExportObjects(r.model.get()), 0);
    EXPECT_EQ(r.page().attributeTable.size(), 2u);
    // White, although no record ever set a brush.
    EXPECT_EQ(r.page().defaultBrush.color, 0x00FFFFFFu);
    EXPECT_TRUE(r.page().name.empty());
}

TEST(ReaderFrame, ScaleWindowExtIsSkippedAndUnknownFunctionsRefused) {
    ScratchDir dir;
    EXPECT_EQ(LoadMetafileBytes(dir, Metafile({{META_SCALE_WINDOW_EXT, {1, 2, 1, 2}}})).status, STATUS_OK);
    // 0x0400 is well framed and has the same parameters as the record above; only its function
    // number makes the reader give up.
    EXPECT_EQ(LoadMetafileBytes(dir, Metafile({{0x0400, {1, 2, 1, 2}}})).status, STATUS_BAD_FORMAT);
}

TEST(ReaderFrame, MalformedMetafilesEndWithAStatus) {
    auto header = [] {
        auto bytes = Metafile({});
        bytes.resize(18);  // the header without the end record
        return bytes;
    };
    // The size goes in as given and is not checked against the words, which lets a case lie about
    // it. A truthful size is 3 words of head (a 32-bit size and a 16-bit function) plus the
    // parameters: LineTo with two parameters would be 5. An end record follows, so a refusal comes
    // from the record itself and not from the file running out.
    auto withRecord = [&](uint32_t sizeWords, uint16_t function, std::vector<uint16_t> words) {
        LittleEndianBuilder b;
        b.Bytes(header()).U32(sizeWords).U16(function);
        for (uint16_t w : words) b.U16(w);
        b.U32(3).U16(0);
        return b.Take();
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    };
    // Bytes that run out where a record head should begin give STATUS_READ; a record whose size or
    // counts cannot be true gives STATUS_BAD_FORMAT. The "parameters missing" size of 4 is
    // truthful (3 + 1), but LineTo needs two words. The huge size, doubled into bytes, no longer
    // fits in 32 bits, so a check made after a 32-bit multiplication would see a wrong number.
    const Case cases[] = {
        {"empty file", {}, STATUS_READ},
        {"short header", std::vector<uint8_t>(10, 1), STATUS_NOT_METAFILE},
        {"no end record", header(), STATUS_READ},
        {"record head cut short",
         [&] {
             // One byte of the four that make up the size.
             auto b = header();
             b.push_back(5);
             return b;
         }(),
         STATUS_READ},
        {"size below three words", withRecord(2, META_LINE_TO, {1, 2}), STATUS_BAD_FORMAT},
        {"size zero", withRecord(0, META_LINE_TO, {1, 2}), STATUS_BAD_FORMAT},
        {"huge size", withRecord(0xFFFFFFFF, META_LINE_TO, {1, 2}), STATUS_BAD_FORMAT},
        {"size past the end", withRecord(100, META_LINE_TO, {1, 2}), STATUS_BAD_FORMAT},
        {"parameters missing", withRecord(4, META_LINE_TO, {1}), STATUS_BAD_FORMAT},
        {"escape count past the record", withRecord(6, META_ESCAPE, {15, 200, 0}), STATUS_BAD_FORMAT},
        {"palette count past the record", withRecord(6, META_CREATE_PALETTE, {0x300, 50, 0}), STATUS_BAD_FORMAT},
    };
    ScratchDir dir;
    // Kept apart from the directory of the input files, so anything found in it was put there by
    // the reader.
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    for (const Case& c : cases) {
        LoadResult r = LoadMetafileBytes(dir, c.bytes, &options);
        EXPECT_EQ(r.status, c.status) << c.what;
    }
    // Each result went out of scope with its pass of the loop, so this sees what is left after the
    // models are gone.
    EXPECT_TRUE(aux.Entries().empty());
}

TEST(ReaderFrame, DrawingRecordsThatDoNotFitAreLeftOutStateRecordsRefused) {
    // Each record between two lines; a drawing record whose counts run past
    // it is left out and the second line is still read.
    struct Case {
        const char* what;
        TestRecord record;
        FilterStatus status;
    };
    // The counts against what is there: the polyline claims 1000 points and has 2, the polygon 3
    // points and has 1, the text 40 characters and has at most 4. The ExtTextOut with flag 4
    // promises a rectangle of four words and brings one. The 11 words of the bitmap without its
    // DIB are exactly the head of a StretchDIB record. Escapes, objects, selections and window
    // records change what later records mean, so they are refused instead of left out.
    const Case cases[] = {
        {"polyline count", {META_POLYLINE, {1000, 1, 2, 3, 4}}, STATUS_OK},
        {"polygon count", {META_POLYGON, {3, 1, 2}}, STATUS_OK},
        {"polypolygon counts", {META_POLY_POLYGON, {9, 1, 2, 3}}, STATUS_OK},
        {"polypolygon points", {META_POLY_POLYGON, {1, 30000, 1, 2, 3}}, STATUS_OK},
        {"text count", {META_TEXT_OUT, {40, 0x4141, 0}}, STATUS_OK},
        {"text without its point", {META_TEXT_OUT, {2, 0x4141}}, STATUS_OK},
        // As a real file had it: 65,027 characters claimed in a 12-word record.
        {"exttextout count",
         {META_EXT_TEXT_OUT, {10, 10, 65027, 0, 0x4141, 0x4141, 0x4141, 0x4141, 0x4141}},
         STATUS_OK},
        {"exttextout rectangle", {META_EXT_TEXT_OUT, {10, 10, 0, 4, 1}}, STATUS_OK},
        {"drawtext count", {META_DRAW_TEXT, {0, 90, 0, 0, 10, 10, 0x4141}}, STATUS_OK},
        {"bitmap shorter than its head", {META_STRETCH_DIB, {1, 2, 3}}, STATUS_OK},
        {"bitmap without its DIB", {META_STRETCH_DIB, std::vector<uint16_t>(11, 0)}, STATUS_OK},
        {"escape count", {META_ESCAPE, {15, 200, 0}}, STATUS_BAD_FORMAT},
        {"palette count", {META_CREATE_PALETTE, {0x300, 50, 0}}, STATUS_BAD_FORMAT},
        {"pattern brush DIB", {META_DIB_CREATE_PATTERN_BRUSH, {5, 0, 40, 0}}, STATUS_BAD_FORMAT},
        {"font without its fields", {META_CREATE_FONT_INDIRECT, {12, 0}}, STATUS_BAD_FORMAT},
        {"window extent without y", {META_SET_WINDOW_EXT, {}}, STATUS_BAD_FORMAT},
        {"selection without its index", {META_SELECT_OBJECT, {}}, STATUS_BAD_FORMAT},
    };
    ScratchDir dir;
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    for (const Case& c : cases) {
        LoadResult r = LoadMetafileBytes(
            dir, Metafile({{META_MOVE_TO, {0, 0}}, {META_LINE_TO, {3, 4}}, c.record, {META_LINE_TO, {5, 6}}}),
            &options);
        EXPECT_EQ(r.status, c.status) << c.what;
        // The model is there after a refusal too, with what was read before it.
        ASSERT_TRUE(r.model) << c.what;
        // Nothing of the record left out stays in the drawing.
        EXPECT_EQ(r.nodes().size(), c.status == STATUS_OK ? 2u : 1u) << c.what;
        for (const ExportNode& node : r.nodes()) EXPECT_EQ(node.kind, ExportKind::LINE) << c.what;
    }
    EXPECT_TRUE(aux.Entries().empty());
}

TEST(ReaderFrame, WithoutAWindowThePlaceableBoxOrTheDrawingMakesTheFrame) {
    // The builder is taken by value, so each case draws on its own copy. Each edge of the bounds
    // comes from a definite shape: left 10 from the line, top 5 and bottom 90 from the rectangle,
    // right 116 from the text. Leaving one kind of shape out of the bounds would therefore show.
    auto drawing = [](WmfBuilder wmf) {
        wmf.Record(META_MOVE_TO, {20, 10}).Record(META_LINE_TO, {40, 30});
        wmf.Record(META_RECTANGLE, {90, 80, 5, 50});                         // left 50, top 5, right 80, bottom 90
        wmf.Record(META_TEXT_OUT, Join({{2}, TextWords("AB"), {60, 100}}));  // (100, 60)-(116, 76)
        return wmf;
    };
    struct Case {
        const char* what;
        WmfBuilder wmf;
        Box16 frame;
    };
    // The order of precedence is a window extent, then a placeable box with an area, then the
    // bounds of what was drawn. The window {50, 60} is y before x, hence a frame 60 wide and 50
    // high. An origin alone neither makes a frame nor shifts the bounds.
    const Case cases[] = {
        {"the drawing's bounds", drawing(WmfBuilder()), {10, 5, 116, 90}},
        {"the placeable box", drawing(WmfBuilder().Placeable(-10, -20, 300, 200, 1440)), {-10, -20, 300, 200}},
        {"an empty placeable box", drawing(WmfBuilder().Placeable(0, 0, 0, 0, 96)), {10, 5, 116, 90}},
        {"a window",
         drawing(WmfBuilder().Placeable(-10, -20, 300, 200, 1440).Record(META_SET_WINDOW_EXT, {50, 60})),
         {0, 0, 60, 50}},
        {"an origin without an extent", drawing(WmfBuilder().Record(META_SET_WINDOW_ORG, {7, 7})), {10, 5, 116, 90}},
        {"nothing drawn", WmfBuilder(), {0, 0, 0, 0}},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        LoadResult r = LoadMetafileBytes(dir, c.wmf.Finish());
        ASSERT_EQ(r.status, STATUS_OK) << c.what;
        EXPECT_EQ(r.model->frame, FixedBoxFromShorts(c.frame)) << c.what;
        // The frame is held twice, in the model and in its page, and the two must agree.
        EXPECT_EQ(r.page().frame, r.model->frame) << c.what;
    }
}

TEST(ReaderFrame, TheModelAlwaysHoldsTheFramesUnitsPerInch) {
    auto drawing = [](WmfBuilder wmf) { return wmf.Record(META_RECTANGLE, {90, 80, 5, 50}).Finish(); };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint16_t unitsPerInch;
    };
    // The placeable header outranks the map mode: MM_HIMETRIC would mean 2540 units per inch, yet
    // 1440 stays. A window laid over the box rescales the value, 1440 x 30 / 300 = 144. Without a
    // header the map mode decides if it has a physical unit, and 96 is the fallback, for
    // MM_ANISOTROPIC as well.
    const Case cases[] = {
        {"placeable", drawing(WmfBuilder().Placeable(0, 0, 300, 200, 1440)), 1440},
        {"placeable and MM_HIMETRIC", drawing(WmfBuilder().Placeable(0, 0, 300, 200, 1440).Record(META_SET_MAP_MODE, {3})),
         1440},
        {"a window 30 units wide over a box of 300",
         drawing(WmfBuilder().Placeable(0, 0, 300, 200, 1440).Record(META_SET_WINDOW_EXT, {20, 30})), 144},
        {"MM_TWIPS", drawing(WmfBuilder().Record(META_SET_MAP_MODE, {6})), 1440},
        {"MM_LOENGLISH", drawing(WmfBuilder().Record(META_SET_MAP_MODE, {4})), 100},
        {"MM_ANISOTROPIC", drawing(WmfBuilder().Record(META_SET_MAP_MODE, {8})), 96},
        {"nothing said", drawing(WmfBuilder()), 96},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        LoadResult r = LoadMetafileBytes(dir, c.bytes);
        ASSERT_EQ(r.status, STATUS_OK) << c.what;
        EXPECT_EQ(r.model->unitsPerInch, c.unitsPerInch) << c.what;
    }
}

TEST(ReaderFrame, RandomBytesNeverCrashOrLeaveFiles) {
    ScratchDir dir;
    ScratchDir aux;
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    // The fixed seed makes every run produce the same bytes, so the round number in a failure
    // message is enough to find the input again.
    std::mt19937 random(12345);
    // Real record functions make the loader go deeper than noise would.
    const uint16_t functions[] = {META_POLYLINE,
                                  META_POLY_POLYGON,
                                  META_EXT_TEXT_OUT,
                                  META_STRETCH_DIB,
                                  META_SET_DIBITS_TO_DEVICE,
                                  META_DIB_CREATE_PATTERN_BRUSH,
                                  META_CREATE_FONT_INDIRECT,
                                  META_SELECT_OBJECT,
                                  META_SET_WINDOW_EXT,
                                  META_ESCAPE};
    // Even rounds are plain noise of up to 599 bytes, which seldom gets past the header test. Odd
    // rounds put six records behind a valid header. No status is expected of any round, only that
    // the load returns and leaves no files.
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 600);
            for (auto& b : bytes) b = static_cast<uint8_t>(random());
        } else {
            LittleEndianBuilder b;
            auto head = Metafile({});
            head.resize(18);
            b.Bytes(head);
            for (int record = 0; record < 6; ++record) {
                uint16_t words = static_cast<uint16_t>(random() % 80);
                // The size is truthful, so the framing holds and the reader goes on to the
                // parameters, where the random counts are.
                b.U32(3u + words).U16(functions[random() % std::size(functions)]);
                for (uint16_t w = 0; w < words; ++w) {
                    b.U16(static_cast<uint16_t>(random() % 5 ? random() % 64 : random()));  // mostly small values
                }
            }
            b.U32(3).U16(0);
            bytes = b.Take();
            // Of the odd rounds every third one (3, 9, 15 and so on) is also cut at a random
            // length. The header and records are already in it, so the modulus is never zero.
            if (round % 3 == 0) bytes.resize(random() % bytes.size());
        }
        LoadResult r = LoadMetafileBytes(dir, bytes, &options);
        // Files spooled for a bitmap may exist as long as the model does, so it is released before
        // the directory is checked.
        r.model.reset();
        ASSERT_TRUE(aux.Entries().empty()) << "round " << round;
    }
}

TEST(ReaderFrame, TheInputCannotBeOpened) {
    // A pointer that is neither null nor valid shows that the loader writes the result even when
    // it fails; left at null, the check below would prove nothing. It is never dereferenced.
    ExportModel* model = reinterpret_cast<ExportModel*>(1);
    EXPECT_EQ(LoadWmf("/nonexistent/input.wmf", &model, nullptr), STATUS_OPEN_INPUT);
    EXPECT_EQ(model, nullptr);
}

// Global because the progress callback receives only the value and no context pointer. Tests that
// read it must clear it first.
std::vector<uint16_t> gProgress;
int16_t RecordProgress(uint16_t value) {
    gProgress.push_back(value);
    return 0;
}
// Any result other than 0 stops the load.
int16_t AbortProgress(uint16_t) { return 99; }

TEST(ReaderFrame, ProgressRisesWithoutRepeatsAndEndsAtTheRangeEnd) {
    ScratchDir dir;
    std::vector<TestRecord> records;
    for (int i = 0; i < 300; ++i) records.push_back({META_LINE_TO, {static_cast<uint16_t>(i), 1}});
    FilterOptions options{};
    options.progressProc = RecordProgress;
    options.progressStart = 0;
    options.progressEnd = 100;
    gProgress.clear();
    LoadResult r = LoadMetafileBytes(dir, Metafile(records), &options);
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_GE(gProgress.size(), 10u);
    // The last pair is left out of the comparison, because the closing report of 100 may follow a
    // 100 already given. The value before the last is only held to the range.
    for (size_t i = 1; i + 1 < gProgress.size(); ++i) EXPECT_LT(gProgress[i - 1], gProgress[i]);
    EXPECT_LE(gProgress[gProgress.size() - 2], 100);
    EXPECT_EQ(gProgress.back(), 100);

    options.progressProc = AbortProgress;
    options.progressEnd = 200;  // a new range: the first value differs from the last report
    // The callback's own value comes back as the status, not one of the reader's codes.
    EXPECT_EQ(LoadMetafileBytes(dir, Metafile(records), &options).status, 99);
}

struct SaveCall {
    int calls = 0;
    size_t nodes = 0;
    uint16_t start = 0, end = 0;
};
SaveCall gSave;
// Takes the place of the save stage and notes what it was handed. Everything needed is copied
// before the model is freed, as the pointer is dead afterwards.
FilterStatus RecordingSave(const char*, ExportModel* model, FilterOptions* options) {
    ++gSave.calls;
    gSave.nodes = model->pages.at(0).nodes.size();
    gSave.start = options->progressStart;
    gSave.end = options->progressEnd;
    FreeExportModel(model);  // a save stage releases the model
    return 0;
}

TEST(ReaderFrame, TheExportEntryRunsLoadThenSave) {
    ScratchDir dir;
    std::string input = dir.File("in.wmf");
    WriteFileBytes(input, OneLine());
    FilterOptions options{};
    options.progressProc = RecordProgress;
    options.progressStart = 0;
    options.progressEnd = 100;
    gSave = {};
    EXPECT_EQ(RunExportFilter(input.c_str(), dir.File("out").c_str(), &options, RecordingSave), STATUS_OK);
    EXPECT_EQ(gSave.calls, 1);
    EXPECT_EQ(gSave.nodes, 1u);
    // The save stage gets the upper half of the caller's range: 0 to 100 arrives as 50 to 100.
    EXPECT_EQ(gSave.start, 50);
    EXPECT_EQ(gSave.end, 100);
}

TEST(ReaderFrame, TheExportEntryReleasesTheModelWhenTheLoadFails) {
    ScratchDir dir;
    ScratchDir aux;
    // A spooled bitmap, then a record the reader refuses.
    auto dib = PackedDib(2, 2, 24);
    // The 11 words before the DIB: raster operation 0x00CC0020 with its low word first, colour
    // usage, source height, width, y and x, then destination height, width, y and x.
    std::vector<uint16_t> words = {0x0020, 0x00CC, 0, 2, 2, 0, 0, 2, 2, 0, 0};
    auto dibWords = Words(dib);
    words.insert(words.end(), dibWords.begin(), dibWords.end());
    std::string input = dir.File("in.wmf");
    WriteFileBytes(input, Metafile({{META_STRETCH_DIB, words}, {0x0400, {}}}));
    FilterOptions options = OptionsWithAuxPath(aux.path().string());
    gSave = {};
    EXPECT_EQ(RunExportFilter(input.c_str(), dir.File("out").c_str(), &options, RecordingSave), STATUS_BAD_FORMAT);
    // The save stage normally frees the model, but it is not reached here, so the entry has to do
    // it. The empty directory below shows that the bitmap's file went too.
    EXPECT_EQ(gSave.calls, 0);
    EXPECT_TRUE(aux.Entries().empty());
}

}  // namespace
}  // namespace kvr::testing
