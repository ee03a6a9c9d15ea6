// The deliverable as a host sees it: its exports, the progress protocol,
// and malformed streams, which end with a status and leave no output.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/pif_builder.h"
#include "kvr/testing/stopping_host.h"
#include "kvr/testing/wmf_lister.h"
#include "pif_scenes.h"

using namespace kvr::testing;

namespace {

// The callback is a plain function with no context argument, so the value it last saw has to live
// at namespace scope. It keeps that value after a conversion ends.
uint16_t gLastProgress = 0;
// The answer 0 lets the conversion go on. Only a report of exactly 100 gets 5, so a range that
// ended elsewhere would never draw that answer.
int16_t AnswerFiveAtTheEnd(uint16_t value) {
    gLastProgress = value;
    return value == 100 ? 5 : 0;
}

}  // namespace

// The comparison is with the exact list, so one more exported function fails the test just as a
// missing one does.
TEST(PifExports, OnlyTheFilterEntriesAreVisible) {
    CommandResult nm = RunCommand("nm -D --defined-only " + ShellQuote(FilterLibrary::Path("KVRIPIF")));
    ASSERT_EQ(nm.exitCode, 0) << nm.output;
    std::vector<std::string> names;
    std::istringstream lines(nm.output);
    for (std::string line; std::getline(lines, line);) {
        // Only global code symbols count; data and weak symbols carry other letters and are passed
        // over. The name is what follows the last space: "0000000000001130 T WEP" gives "WEP".
        if (line.find(" T ") != std::string::npos) names.push_back(line.substr(line.rfind(' ') + 1));
    }
    // The expected list is in byte order, so sorting the names here keeps the comparison
    // independent of the order nm prints in.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KVRIMPORTFILTER", "KVRISMYFILE", "KVRLOADPIF", "WEP"}));
}

// Even a name ending in .pif gets the answer 0, and a null name must be accepted with the same
// answer.
TEST(PifExports, RecognitionMakesNoTest) {
    FilterLibrary filter("KVRIPIF");
    auto isMyFile = filter.Entry<KvrIsMyFile256Proc>("KVRISMYFILE");
    KvrBlock256 block{};
    block.bytes[0] = 0x70;
    EXPECT_EQ(isMyFile(block, "drawing.pif"), 0);
    EXPECT_EQ(isMyFile(block, nullptr), 0);
}

// Both entries convert alike, into a metafile the lister reads whole.
TEST(PifExports, BothEntriesConvertAlike) {
    FilterLibrary filter("KVRIPIF");
    ScratchDir scratch;
    WriteFileBytes(scratch.File("in.pif"), SamplePif());
    auto load = filter.Entry<KvrImportFilterProc>("KVRLOADPIF");
    auto import = filter.Entry<KvrImportFilterProc>("KVRIMPORTFILTER");
    ASSERT_EQ(load(scratch.File("in.pif").c_str(), scratch.File("a.wmf").c_str(), nullptr), STATUS_OK);
    ASSERT_EQ(import(scratch.File("in.pif").c_str(), scratch.File("b.wmf").c_str(), nullptr), STATUS_OK);
    const std::vector<uint8_t> a = ReadFileBytes(scratch.File("a.wmf"));
    // The two outputs must agree byte for byte, so listing the first one below speaks for both.
    EXPECT_EQ(a, ReadFileBytes(scratch.File("b.wmf")));
    WmfListing listing = ListWmf(a);
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    EXPECT_TRUE(listing.placeable.has_value());
    EXPECT_TRUE(listing.HasEof());
}

TEST(PifExports, TheProgressRangeIsLeftAloneWithoutACallback) {
    FilterLibrary filter("KVRIPIF");
    ScratchDir scratch;
    WriteFileBytes(scratch.File("in.pif"), SamplePif());
    // Value initialisation leaves progressProc null, which is the condition under test. The range
    // is set to 10 and 90, not 0, so that a reset to zero would show as well.
    FilterOptions options{};
    options.progressStart = 10;
    options.progressEnd = 90;
    ASSERT_EQ(filter.Convert(scratch.File("in.pif"), scratch.File("out.wmf"), &options), STATUS_OK);
    EXPECT_EQ(options.progressStart, 10);
    EXPECT_EQ(options.progressEnd, 90);
}

// The last report comes once the metafile is whole: the host's answer there
// is the status, and the metafile stays.
TEST(PifExports, AnAnswerToTheLastReportIsTheStatusAndTheMetafileStays) {
    FilterLibrary filter("KVRIPIF");
    ScratchDir scratch;
    WriteFileBytes(scratch.File("in.pif"), SamplePif());
    FilterOptions options{};
    options.progressProc = AnswerFiveAtTheEnd;
    // progressStart stays 0, so the range runs from 0 to 100 and its last report is the value that
    // AnswerFiveAtTheEnd answers with 5.
    options.progressEnd = 100;
    EXPECT_EQ(filter.Convert(scratch.File("in.pif"), scratch.File("out.wmf"), &options), 5);
    EXPECT_EQ(gLastProgress, 100);
    ASSERT_TRUE(std::filesystem::exists(scratch.File("out.wmf")));
    EXPECT_TRUE(ListWmf(ReadFileBytes(scratch.File("out.wmf"))).HasEof());

    ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* o) {
        return filter.Convert(in, out, o);
    };
    // Stops at 10 and 60 come before the last report, so here, unlike at 100, no output may
    // remain.
    for (uint16_t stopAt : {10, 60}) {
        // Each stop writes to a name of its own; the finished out.wmf from above would otherwise
        // be taken for output of the stopped run.
        const std::string output = scratch.File("stopped" + std::to_string(stopAt) + ".wmf");
        StoppedConversion stopped = StopConversionAt(convert, scratch.File("in.pif"), output, stopAt);
        EXPECT_EQ(stopped.status, kHostStopStatus) << stopAt;
        EXPECT_FALSE(stopped.outputExists) << stopAt;
    }
}

// KVRIPIF and KVRIMET carry the GOCA interpreter each, with its state: the
// PIF's big-endian operands and order table do not reach the metafile
// import loaded beside it, nor the other way round.
TEST(PifExports, TheOs2MetafileImportLoadedBesideItKeepsItsOwnState) {
    ScratchDir scratch;
    // The same scene in both encodings.
    const PifScene scene = PifScenes().at(0);
    WriteFileBytes(scratch.File("in.pif"), scene.pif);
    WriteFileBytes(scratch.File("in.met"), scene.met);
    // The reference results come from each filter loaded in a scope of its own, before the two are
    // held together. Both use alone.wmf, so the first result is read into memory before the second
    // conversion replaces it.
    std::vector<uint8_t> pifAlone, metAlone;
    {
        FilterLibrary pif("KVRIPIF");
        ASSERT_EQ(pif.Convert(scratch.File("in.pif"), scratch.File("alone.wmf")), STATUS_OK);
        pifAlone = ReadFileBytes(scratch.File("alone.wmf"));
    }
    {
        FilterLibrary met("KVRIMET");
        ASSERT_EQ(met.Convert(scratch.File("in.met"), scratch.File("alone.wmf")), STATUS_OK);
        metAlone = ReadFileBytes(scratch.File("alone.wmf"));
    }
    FilterLibrary pif("KVRIPIF");
    FilterLibrary met("KVRIMET");
    // Round 0 runs the metafile import after the PIF import; only in round 1 does the PIF import
    // run after the metafile import. Both rounds are needed to see state leaking in either
    // direction.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(pif.Convert(scratch.File("in.pif"), scratch.File("pif.wmf")), STATUS_OK);
        ASSERT_EQ(met.Convert(scratch.File("in.met"), scratch.File("met.wmf")), STATUS_OK);
        EXPECT_EQ(ReadFileBytes(scratch.File("pif.wmf")), pifAlone) << round;
        EXPECT_EQ(ReadFileBytes(scratch.File("met.wmf")), metAlone) << round;
    }
}

// Malformed streams end with a status, and the output is not created.
TEST(PifExports, MalformedStreamsEndWithAStatusAndNoOutput) {
    GocaOrders line = PifOrders();
    line.Line({{0, 0}, {10, 10}});
    std::vector<uint8_t> truncatedBody = PifBuilder().Segment(line).bytes();
    // Only the tail is cut: lengths written earlier in the stream still count the two missing
    // bytes.
    truncatedBody.resize(truncatedBody.size() - 2);
    GocaOrders images = PifOrders();
    // Each image declares 4000 x 5592 pixels of 24 bits, that is 12,000 x 5,592 = 67,104,000
    // bytes, just under 64 MiB. Forty of them ask for about 2.7 GB, although the stream holds no
    // image data.
    for (int i = 0; i < 40; ++i) images.BeginImage({0, 0}, 24, 4000, 5592).EndImage();
    // The status column separates malformed input from input that asks for too much. In "length
    // past the end" the order claims 40 bytes and only 4 follow.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    } cases[] = {
        {"empty file", {}, STATUS_BAD_FORMAT},
        {"a single NOP", {0x00}, STATUS_BAD_FORMAT},
        {"no drawing order", {0x3E, 0x01, 1, 'x', 0x20}, STATUS_BAD_FORMAT},
        {"length past the end", {0xC1, 40, 0, 0, 0, 0}, STATUS_BAD_FORMAT},
        {"a line cut in its body", truncatedBody, STATUS_BAD_FORMAT},
        {"an order code 0xFE", {0xFE, 1, 0}, STATUS_BAD_FORMAT},
        {"stray segment ends", {0x71, 0x71, 0x60, 0, 0x20}, STATUS_BAD_FORMAT},
        {"huge images", PifBuilder::Picture(images), STATUS_LIMIT},
    };
    // One loaded filter serves all the cases, so each case after the first also runs on whatever
    // state a failed load left behind.
    FilterLibrary filter("KVRIPIF");
    for (const Case& c : cases) {
        ScratchDir scratch;
        WriteFileBytes(scratch.File("in.pif"), c.bytes);
        EXPECT_EQ(filter.Convert(scratch.File("in.pif"), scratch.File("out.wmf")), c.status) << c.name;
        // Comparing the whole directory also catches a temporary file left under another name;
        // looking for out.wmf alone would miss it.
        EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"in.pif"}) << c.name;
    }
}

// Areas nest without a bound: a deep nest converts, and is read back whole.
TEST(PifExports, DeeplyNestedAreasConvert) {
    GocaOrders orders = PifOrders();
    constexpr int kDepth = 3000;
    // No area is closed in this loop, so each one opens inside the one before, and the next loop
    // closes all 3000. Code that recursed once per level would need that many stack frames. The
    // remainder keeps x between 0 and 99.
    for (int i = 0; i < kDepth; ++i) orders.BeginArea(0x40).Line({{i % 100, 0}, {100, 100}, {0, 100}});
    for (int i = 0; i < kDepth; ++i) orders.EndArea();
    FilterLibrary filter("KVRIPIF");
    ScratchDir scratch;
    WriteFileBytes(scratch.File("nest.pif"), PifBuilder().Orders(orders).bytes());
    ASSERT_EQ(filter.Convert(scratch.File("nest.pif"), scratch.File("nest.wmf")), STATUS_OK);
    WmfListing listing = ListWmf(ReadFileBytes(scratch.File("nest.wmf")));
    EXPECT_TRUE(listing.problems.empty());
    EXPECT_TRUE(listing.HasEof());
}

// Random bytes, and the sample with bytes changed at random: whatever the
// status, a failed conversion leaves nothing and a finished one a metafile
// the lister reads whole.
TEST(PifExports, RandomBytesConvertOrFailCleanly) {
    FilterLibrary filter("KVRIPIF");
    // The seed is fixed and mt19937 is fully specified, so a failing round number stands for the
    // same bytes on every run.
    std::mt19937 random(17);
    const std::vector<uint8_t> sample = SamplePif();
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            // The length runs from 0 to 399, so an empty file can occur.
            bytes.resize(random() % 400);
            for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        } else {
            bytes = sample;
            // Positions may repeat and a new value may equal the old one, so between 0 and 4 bytes
            // really differ from the sample.
            for (int change = 0; change < 4; ++change) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        }
        ScratchDir scratch;
        WriteFileBytes(scratch.File("in.pif"), bytes);
        const FilterStatus status = filter.Convert(scratch.File("in.pif"), scratch.File("out.wmf"));
        // No particular status is expected; what is checked is that the status and the files left
        // behind agree.
        if (status != STATUS_OK) {
            EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"in.pif"}) << round;
        } else {
            WmfListing listing = ListWmf(ReadFileBytes(scratch.File("out.wmf")));
            EXPECT_TRUE(listing.problems.empty()) << round << "\n" << listing.Dump();
        }
    }
}

TEST(PifExports, KvrconvTakesAPifFileByItsExtension) {
    ScratchDir scratch;
    WriteFileBytes(scratch.File("drawing.pif"), SamplePif());
    CommandResult run = RunKvrconv(ShellQuote(scratch.File("drawing.pif")) + " " + ShellQuote(scratch.File("out.wmf")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(ListWmf(ReadFileBytes(scratch.File("out.wmf"))).HasEof());
    // This is the empty input of the malformed cases again, now followed through to the program's
    // exit code and message.
    WriteFileBytes(scratch.File("empty.pif"), {});
    CommandResult failed =
        RunKvrconv(ShellQuote(scratch.File("empty.pif")) + " " + ShellQuote(scratch.File("empty.wmf")));
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("350"), std::string::npos) << failed.output;
    EXPECT_FALSE(std::filesystem::exists(scratch.File("empty.wmf")));
}

// The kept pictures are the builder's, byte for byte: the example file and
// the scenes in testdata/ (the fuzz target's seeds). With KVR_UPDATE_EXAMPLES
// set the test writes them afresh. Each converts to a metafile read whole.
TEST(PifExports, TheKeptPicturesAreTheBuilders) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> kept = {
        {SourceDir() + "/examples/sample.pif", SamplePif()}};
    for (const PifScene& scene : PifScenes())
        kept.emplace_back(SourceDir() + "/filters/pif_import/tests/testdata/" + scene.name + ".pif", scene.pif);
    FilterLibrary filter("KVRIPIF");
    ScratchDir scratch;
    for (const auto& [path, bytes] : kept) {
        // The write comes before the comparison, so with the variable set the bytes match by
        // construction and only the conversion is still tested. It changes files in the source
        // tree.
        if (std::getenv("KVR_UPDATE_EXAMPLES")) WriteFileBytes(path, bytes);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(ReadFileBytes(path), bytes) << path;
        // The kept file itself is converted, not the bytes in memory. All pictures share out.wmf,
        // so the test stops on a failure here before a previous picture's output could be listed
        // as this one's.
        ASSERT_EQ(filter.Convert(path, scratch.File("out.wmf")), STATUS_OK) << path;
        WmfListing listing = ListWmf(ReadFileBytes(scratch.File("out.wmf")));
        EXPECT_TRUE(listing.problems.empty()) << path << "\n" << listing.Dump();
    }
}
