// The deliverable as a host sees it: its exports, and conversions through
// them that a metafile lister reads cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/met_builder.h"
#include "kvr/testing/stopping_host.h"
#include "kvr/testing/wmf_lister.h"
#include "met_fixtures.h"

using namespace kvr::testing;

TEST(MetExports, OnlyTheFourEntriesAreVisible) {
    const std::vector<std::string> names = FilterLibrary::ExportedFunctions("KVRIMET");
    EXPECT_EQ(names, (std::vector<std::string>{"KVRIMPORTFILTER", "KVRISMYFILE", "KVRLOADMET", "WEP"}));
}

TEST(MetExports, RecognitionMakesNoTestAndWepSucceeds) {
    FilterLibrary filter("KVRIMET");
    auto isMyFile = filter.Entry<KvrIsMyFile512Proc>("KVRISMYFILE");
    auto wep = filter.Entry<KvrWepProc>("WEP");
    ASSERT_TRUE(isMyFile && wep);
    KvrBlock512 block{};
    EXPECT_EQ(isMyFile(block, "anything.met"), 0);
    EXPECT_EQ(isMyFile(block, nullptr), 0);
    EXPECT_EQ(wep(0), 1);
}

TEST(MetExports, EveryShapeFixtureConvertsToAWellFormedMetafile) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    for (const MetFixture& fixture : ShapeFixtures()) {
        std::string input = scratch.File(fixture.name + ".met");
        std::string output = scratch.File(fixture.name + ".wmf");
        WriteFileBytes(input, fixture.bytes);
        ASSERT_EQ(filter.Convert(input, output), STATUS_OK) << fixture.name;
        WmfListing listing = ListWmf(ReadFileBytes(output));
        EXPECT_TRUE(listing.problems.empty()) << fixture.name << "\n" << listing.Dump();
        EXPECT_TRUE(listing.placeable.has_value()) << fixture.name;
        EXPECT_TRUE(listing.HasEof()) << fixture.name;
    }
}

TEST(MetExports, BadInputEndsWithAStatusAndNoOutput) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    std::vector<uint8_t> bytes = SampleMetafile();
    bytes[0] = 0x00;
    bytes[1] = 0x03;
    WriteFileBytes(scratch.File("bad.met"), bytes);
    FilterOptions options{};
    EXPECT_EQ(filter.Convert(scratch.File("bad.met"), scratch.File("bad.wmf"), &options), STATUS_BAD_FORMAT);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("bad.wmf")));
    EXPECT_EQ(filter.Convert(scratch.File("missing.met"), scratch.File("x.wmf")), STATUS_OPEN_INPUT);
}

TEST(MetExports, ManyLargeInlineImagesEndWithTheLimitStatusAndNoOutput) {
    // Forty inline images of about 64 MiB each in a file of some hundred
    // bytes: the conversion stops once their pixels would pass the budget.
    GocaOrders orders;
    for (int i = 0; i < 40; ++i) orders.BeginImage({0, 0}, 24, 4000, 5592).EndImage();
    std::vector<uint8_t> bytes = MetBuilder::Picture(orders);
    ASSERT_LT(bytes.size(), 1000u);
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    WriteFileBytes(scratch.File("images.met"), bytes);
    EXPECT_EQ(filter.Convert(scratch.File("images.met"), scratch.File("images.wmf")), STATUS_LIMIT);
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"images.met"});
}

// One image object of a mebibyte that a few bytes describe, drawn by
// Bitblts again and again: each draw is a bitmap record with its own copy
// of the bits, so the copies would make a metafile many times the size of
// anything the file holds. The output's images together stay within their
// budget; past it the conversion ends with the limit status and no output.
TEST(MetExports, AnImageCopiedWithoutEndStopsAtTheOutputBudget) {
    auto picture = [](int copies) {
        MetBuilder met;
        met.BeginDocument().ImageObject("12345678", 8, 1024, 1024, {1, 2, 3, 4});
        GocaOrders orders;
        const uint8_t image[4] = {0x12, 0x34, 0x56, 0x78};
        const uint32_t whole[4] = {0, 0, 1024, 1024};
        for (int i = 0; i < copies; ++i) orders.Bitblt(image, {i, 0}, {i + 100, 100}, whole);
        met.BeginGraphicsObject().GraphicsDataDescriptor(2).GraphicsData(orders).EndGraphicsObject().EndDocument();
        return met.bytes();
    };
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    // A few copies are drawn, each with the whole image.
    WriteFileBytes(scratch.File("few.met"), picture(3));
    ASSERT_EQ(filter.Convert(scratch.File("few.met"), scratch.File("few.wmf")), STATUS_OK);
    const WmfListing few = ListWmf(ReadFileBytes(scratch.File("few.wmf")));
    EXPECT_EQ(few.RecordsWith(kvr::META_STRETCH_DIB).size(), 3u) << few.Dump();

    const std::vector<uint8_t> bytes = picture(1000);
    ASSERT_LT(bytes.size(), 40000u);
    WriteFileBytes(scratch.File("copies.met"), bytes);
    EXPECT_EQ(filter.Convert(scratch.File("copies.met"), scratch.File("copies.wmf")), STATUS_LIMIT);
    EXPECT_FALSE(std::filesystem::exists(scratch.File("copies.wmf")));
}

// The host stops the conversion in the load, in the save, and at the last
// report, which comes once the metafile is whole.
TEST(MetExports, AStoppedConversionLeavesAnOutputOnlyOnceItIsWhole) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    const std::string input = scratch.File("sample.met");
    WriteFileBytes(input, SampleMetafile());
    ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return filter.Convert(in, out, options);
    };
    for (uint16_t stopAt : {10, 60, 100}) {
        const std::string output = scratch.File("stopped" + std::to_string(stopAt) + ".wmf");
        StoppedConversion stopped = StopConversionAt(convert, input, output, stopAt);
        EXPECT_EQ(stopped.status, kHostStopStatus) << stopAt;
        EXPECT_EQ(stopped.outputExists, stopAt == 100) << stopAt;
        if (stopped.outputExists) {
            EXPECT_TRUE(ListWmf(ReadFileBytes(output)).HasEof());
        }
    }
}

// A document without graphics converts to a metafile that draws nothing.
TEST(MetExports, AnEmptyPictureConvertsToAnEmptyMetafile) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    for (const ConvertedFixture& fixture : ConvertFixtures(filter, scratch, EmptyFixtures())) {
        ASSERT_EQ(fixture.status, STATUS_OK) << fixture.name;
        WmfListing listing = ListWmf(ReadFileBytes(fixture.wmfFile));
        EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
        EXPECT_TRUE(listing.HasEof()) << fixture.name;
        // The set-up every metafile starts with, and nothing drawn.
        for (const WmfRecord& record : listing.records) {
            EXPECT_TRUE(std::set<uint16_t>({kvr::META_SET_WINDOW_ORG, kvr::META_SET_WINDOW_EXT, kvr::META_SAVE_DC,
                                            kvr::META_CREATE_PEN_INDIRECT, kvr::META_CREATE_BRUSH_INDIRECT,
                                            kvr::META_CREATE_FONT_INDIRECT, kvr::META_SELECT_OBJECT,
                                            kvr::META_SET_BK_MODE, kvr::META_SET_ROP2, kvr::META_EOF})
                            .contains(record.function))
                << fixture.name << "\n"
                << listing.Dump();
        }
    }
}

// The example file is the builder's sample picture, byte for byte; with
// KVR_UPDATE_EXAMPLES set the test writes it afresh.
TEST(MetExports, ExampleFileIsTheBuildersSample) {
    std::string path = SourceDir() + "/examples/sample.met";
    if (std::getenv("KVR_UPDATE_EXAMPLES")) WriteFileBytes(path, SampleMetafile());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFileBytes(path), SampleMetafile());
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    ASSERT_EQ(filter.Convert(path, scratch.File("sample.wmf")), STATUS_OK);
}

// The host's --verbose report of the font callback: one call per font, its
// face mapped with TrueType on and off.
TEST(MetExports, KvrconvShowsEachFontCallWithAndWithoutTrueType) {
    ScratchDir scratch;
    std::string input = scratch.File("text.met");
    WriteFileBytes(input, TextAndImageFixtures().at(0).bytes);
    WriteFileText(scratch.File("nott.ini"), "[TrueType]\nTTEnable=0\n");
    WriteFileText(scratch.File("tt.ini"), "[TrueType]\nTTEnable=1\n");
    for (auto [profile, face] : {std::pair{"tt.ini", "Arial"}, {"nott.ini", "Helvetica"}}) {
        CommandResult run =
            RunKvrconv("--verbose --import KVRIMET " + ShellQuote(input) + " " + ShellQuote(scratch.File("text.wmf")),
                       "KVR_PROFILE=" + ShellQuote(scratch.File(profile)));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(CountOccurrences(run.output, std::string("font: code 2, face \"") + face + "\""), 6u)
            << profile << "\n"
            << run.output;
        EXPECT_EQ(CountOccurrences(run.output, "font: "), 6u) << run.output;
    }
}
