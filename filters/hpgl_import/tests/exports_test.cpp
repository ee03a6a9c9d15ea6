// The deliverable as a host sees it: its exports, whole conversions through
// them, what a conversion leaves when it fails, and malformed plot files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "hpgl_test_support.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/stopping_host.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// One run with the pen down, one circle and one label, so a whole conversion yields exactly one
// polyline, one ellipse and one text record. The \x03 ends the label.
const char* kSquare = "IN;SP1;PU100,100;PD900,100,900,900,100,900,100,100;SP2;PU500,500;CI200;LBtext\x03;";

// Returns the path so that a call can stand as an argument. Where the tests take c_str() of the
// result, the temporary string lives until the end of that full expression, long enough for the
// filter call.
std::string Write(const ScratchDir& scratch, const std::string& name, const std::string& text) {
    const std::string path = scratch.File(name);
    WriteFileText(path, text);
    return path;
}

TEST(HpglExports, OnlyTheFourEntriesAreVisible) {
    // The comparison is of ordered vectors: an extra export, a missing one or another order fails
    // it.
    const std::vector<std::string> names = FilterLibrary::ExportedFunctions("KVRIHGL");
    EXPECT_EQ(names, (std::vector<std::string>{"KVRIMPORTFILTER", "KVRISMYFILE", "KVRLOADHPGL", "WEP"}));
}

TEST(HpglExports, RecognitionByNameAndWep) {
    FilterLibrary filter("KVRIHGL");
    auto isMyFile = filter.Entry<KvrIsMyFileProc>("KVRISMYFILE");
    auto wep = filter.Entry<KvrWepProc>("WEP");
    // ASSERT leaves the test here if an entry was not found, before a null function pointer could
    // be called.
    ASSERT_TRUE(isMyFile && wep);
    ScratchDir scratch;
    EXPECT_EQ(isMyFile(Write(scratch, "a.plt", kSquare).c_str()), 1);
    // Numbers alone carry no command, so the .plt name does not make the file a plot. A missing
    // file and a null path also answer 0 rather than failing in some other way.
    EXPECT_EQ(isMyFile(Write(scratch, "b.plt", "12345 67890 12345 67890").c_str()), 0);
    EXPECT_EQ(isMyFile(scratch.File("missing.plt").c_str()), 0);
    EXPECT_EQ(isMyFile(nullptr), 0);
    EXPECT_EQ(wep(0), 1);
}

// Both entries convert; an options record always brings the placeable
// header (its flags become exactly 1), none leaves it out.
TEST(HpglExports, PlaceableHeaderWheneverOptionsArePassed) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    const std::string input = Write(scratch, "square.plt", kSquare);
    for (const char* entry : {"KVRIMPORTFILTER", "KVRLOADHPGL"}) {
        auto convert = filter.Entry<KvrImportFilterProc>(entry);
        ASSERT_TRUE(convert);
        const std::string bare = scratch.File(std::string(entry) + "_bare.wmf");
        // A null record is the case without a header; the listing must still be free of problems,
        // only the placeable part is absent.
        ASSERT_EQ(convert(input.c_str(), bare.c_str(), nullptr), STATUS_OK) << entry;
        WmfListing listing = ListWmf(ReadFileBytes(bare));
        EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
        EXPECT_FALSE(listing.placeable.has_value()) << entry;

        FilterOptions options{};
        // Bit 0 is clear on purpose: the header has to come from the record being passed, not from
        // this value, and the conversion writes the flags back into the caller's record.
        options.flags = 0xFFF0;
        const std::string placed = scratch.File(std::string(entry) + "_placed.wmf");
        ASSERT_EQ(convert(input.c_str(), placed.c_str(), &options), STATUS_OK) << entry;
        EXPECT_EQ(options.flags, OPT_PLACEABLE_HEADER);
        listing = ListWmf(ReadFileBytes(placed));
        EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
        ASSERT_TRUE(listing.placeable.has_value()) << entry;
        // The plot's own unit: 1016 plotter units to the inch.
        EXPECT_EQ(listing.placeable->unitsPerInch, 1016);
        EXPECT_EQ(listing.RecordsWith(kvr::META_POLYLINE).size(), 1u) << listing.Dump();
        EXPECT_EQ(listing.RecordsWith(kvr::META_ELLIPSE).size(), 1u) << listing.Dump();
        EXPECT_EQ(listing.RecordsWith(kvr::META_TEXT_OUT).size(), 1u) << listing.Dump();
    }
}

// The writer and the shape model are compiled into both imports: loaded
// into one process, each keeps its own state.
TEST(HpglExports, ConvertsAlikeBesideTheOtherImport) {
    ScratchDir scratch;
    const std::string input = Write(scratch, "square.plt", kSquare);
    FilterOptions options{};
    std::vector<uint8_t> alone;
    {
        // The block destroys this filter before the pair below is made, so the reference bytes
        // come from a conversion without the other import beside it.
        FilterLibrary hpgl("KVRIHGL");
        ASSERT_EQ(hpgl.Convert(input, scratch.File("alone.wmf"), &options), STATUS_OK);
        alone = ReadFileBytes(scratch.File("alone.wmf"));
    }
    FilterLibrary hpgl("KVRIHGL");
    FilterLibrary met("KVRIMET");
    const std::string sample = SourceDir() + "/examples/sample.met";
    // The second round converts after both filters have already run once, so state left over from
    // either would show as a difference in the bytes.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(met.Convert(sample, scratch.File("sample.wmf")), STATUS_OK);
        // A conversion writes to its options record, so each one gets a fresh record. It must be
        // passed at all because the reference was made with one and therefore has the placeable
        // header.
        FilterOptions again{};
        ASSERT_EQ(hpgl.Convert(input, scratch.File("beside.wmf"), &again), STATUS_OK);
        EXPECT_EQ(ReadFileBytes(scratch.File("beside.wmf")), alone) << round;
    }
}

// The placeable header states plotter units, halved as often as a scaling
// box too wide for 16 bits halved the coordinates; units the host asks for
// stand instead.
TEST(HpglExports, ThePlaceableHeaderGivesThePlotItsSize) {
    ScratchDir scratch;
    struct Case {
        const char* name;
        std::string text;
        std::string arguments;
        uint16_t unitsPerInch;
    };
    // In "halved" the box is 40000 wide, past the 32767 of a signed 16-bit coordinate. One halving
    // gives 20000, and the units follow: 1016 / 2 = 508.
    const std::vector<Case> cases = {
        {"plotter_units", kSquare, "", 1016},
        {"halved", "IN;IP0,0,40000,20000;SC0,100,0,100;PA0,0;PD100,100;", "", 508},
        {"asked", kSquare, "--units-per-inch 1440 ", 1440},
    };
    for (const Case& c : cases) {
        const std::string input = Write(scratch, std::string(c.name) + ".plt", c.text);
        const std::string output = scratch.File(std::string(c.name) + ".wmf");
        // The arguments are joined as they stand, which is why a non-empty option string in the
        // table ends with a space.
        CommandResult run = RunKvrconv(c.arguments + ShellQuote(input) + " " + ShellQuote(output));
        ASSERT_EQ(run.exitCode, 0) << c.name << run.output;
        WmfListing listing = ListWmf(ReadFileBytes(output));
        ASSERT_TRUE(listing.placeable.has_value()) << c.name;
        EXPECT_EQ(listing.placeable->unitsPerInch, c.unitsPerInch) << c.name;
    }
}

TEST(HpglExports, ProgressSplitsBetweenParseAndWriter) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    std::string text = "IN;";
    for (int i = 0; i < 200; ++i) text += "PA" + std::to_string(i * 10) + ",0;CI5;";
    const std::string input = Write(scratch, "many.plt", text);
    // Static because the callback is a plain function pointer: a lambda that captures nothing can
    // still reach a static local. It outlives one run of the test, hence the clear.
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    options.progressEnd = 100;
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        return 0;
    };
    ASSERT_EQ(filter.Convert(input, scratch.File("many.wmf"), &options), STATUS_OK);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), 100);
    // The parse has the range up to 50 and the writer the rest. The first value above 50 must not
    // be the first one reported, so the parse reported something too; the check that the last
    // value is 100 rules out that none was found.
    const auto half = std::ranges::find_if(reported, [](uint16_t v) { return v > 50; });
    EXPECT_NE(half, reported.begin());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));

    // A failing parse leaves the halved end in the caller's record.
    FilterOptions failing{};
    // The end starts at 100 and is halved for the parse; as the parse fails at HX, the 50 is still
    // there afterwards.
    failing.progressEnd = 100;
    failing.progressProc = options.progressProc;
    EXPECT_EQ(filter.Convert(Write(scratch, "bad.plt", "IN;PA0,0;HX;"), scratch.File("bad.wmf"), &failing),
              STATUS_BAD_FORMAT);
    EXPECT_EQ(failing.progressEnd, 50);
}

TEST(HpglExports, AStoppedConversionLeavesAnOutputOnlyOnceItIsWhole) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    std::string text = "IN;";
    for (int i = 0; i < 100; ++i) text += "PU" + std::to_string(i * 10) + ",0;CI5;";
    const std::string input = Write(scratch, "stop.plt", text);
    ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return filter.Convert(in, out, options);
    };
    // 10 falls in the parse and 60 in the writer, and both must end with the host's stop status
    // and no file. At 100 the output is already complete, so the stop comes too late: the file
    // stays and the status is OK.
    for (uint16_t stopAt : {10, 60, 100}) {
        const std::string output = scratch.File("stopped" + std::to_string(stopAt) + ".wmf");
        StoppedConversion stopped = StopConversionAt(convert, input, output, stopAt);
        EXPECT_EQ(stopped.outputExists, stopAt == 100) << stopAt;
        EXPECT_EQ(stopped.status, stopAt == 100 ? STATUS_OK : kHostStopStatus) << stopAt;
    }
}

// A file that draws nothing is no plot: refused, with no output, as is
// prose that holds a command or two.
TEST(HpglExports, AFileThatDrawsNothingIsRefused) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    // The first text has only setup and a pen-up without coordinates; the second has real commands
    // among words, but nothing that draws.
    for (const std::string& text :
         {std::string("IN;SP1;PU;IP0,0,4000,3000;"),
          std::string("Plotting notes\n\nIN; starts a plot and SP1; takes the first pen; BP; begins it.\n")}) {
        FilterOptions options{};
        const std::string output = scratch.File("e.wmf");
        EXPECT_EQ(filter.Convert(Write(scratch, "empty.plt", text), output, &options), STATUS_BAD_FORMAT) << text;
        EXPECT_FALSE(fs::exists(output)) << text;
    }
}

// Malformed plot files end with a status and leave no output behind.
TEST(HpglExports, MalformedPlotsEndWithAStatusAndNoOutput) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    struct Case {
        const char* name;
        std::string text;
        FilterStatus status;
    };
    const std::string huge(100000, '9');
    // Content that is not a known command gives STATUS_BAD_FORMAT; text that ends inside a label,
    // or before the character SM or DT takes, gives STATUS_READ. The leading NUL needs the
    // explicit length of 10, since a string built from a bare literal would stop at it and be
    // empty.
    const std::vector<Case> cases = {
        {"not_hpgl", std::string(64, '\x01'), STATUS_BAD_FORMAT},
        {"leading_nul", std::string("\0IN;PA0,0;", 10), STATUS_BAD_FORMAT},
        {"unknown_command", "IN;PA10,10;HX;", STATUS_BAD_FORMAT},
        {"nan_like_text", "IN;PA NaN,Inf;", STATUS_BAD_FORMAT},
        {"endless_label", "IN;PA0,0;LB" + std::string(20000, 'x'), STATUS_READ},
        {"label_cut_short", "IN;PA0,0;LBshort", STATUS_READ},
        {"truncated_symbol_mode", "IN;SM", STATUS_READ},
        {"truncated_terminator", "IN;PA0,0;DT", STATUS_READ},
    };
    for (const Case& c : cases) {
        const std::string input = Write(scratch, std::string(c.name) + ".plt", c.text);
        const std::string output = scratch.File(std::string(c.name) + ".wmf");
        FilterOptions options{};
        EXPECT_EQ(filter.Convert(input, output, &options), c.status) << c.name;
        EXPECT_FALSE(fs::exists(output)) << c.name;
    }
    // Truncated commands and huge numbers are no fault: what was read draws.
    for (const std::string& text :
         {std::string("IN;PA10,10;PD20,"), "IN;PA" + huge + "," + huge + ";PD-" + huge + ".5e,1;CI" + huge + ";",
          std::string("IN;SC0,0,0,0;IP5,5,5,5;PA1,1;PD2,2;AA1,1,99999999999;WG1e9,1,1;SI99999999,9;LBx\x03")}) {
        const std::string output = scratch.File("drawn.wmf");
        // The message shows only the first 40 characters, because one of the texts holds numbers
        // of 100000 digits.
        ASSERT_EQ(filter.Convert(Write(scratch, "drawn.plt", text), output), STATUS_OK) << text.substr(0, 40);
        EXPECT_TRUE(ListWmf(ReadFileBytes(output)).problems.empty());
    }
    // An input that cannot be opened has a status of its own, apart from those for bad content.
    EXPECT_EQ(filter.Convert(scratch.File("missing.plt"), scratch.File("missing.wmf")), STATUS_OPEN_INPUT);
    EXPECT_FALSE(fs::exists(scratch.File("missing.wmf")));
}

// Random bytes, and plot files with bytes changed, cut or repeated: a status
// every time, no sanitizer report, and no output left after a failure.
TEST(HpglExports, RandomAndMutatedInputs) {
    FilterLibrary filter("KVRIHGL");
    ScratchDir scratch;
    // The fixed seed gives the same sequence on every run, so a failure can be repeated from its
    // round number as long as the plot files are the same.
    std::mt19937 random(1601);
    const std::vector<std::string> plots = kvr::hpgl::testing::PlotFiles();
    // The loop takes a remainder by plots.size(), which must not be zero.
    ASSERT_FALSE(plots.empty());
    const std::string output = scratch.File("out.wmf");
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes;
        // The rounds go in threes: 0 is random bytes behind a plot's opening, 1 a plot file with 1
        // to 20 bytes overwritten, 2 the same and then cut.
        if (round % 3 == 0) {
            bytes.resize(random() % 2048 + 1);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
            bytes[0] = 'I';  // recognised: the reader meets what follows
            if (bytes.size() > 2) bytes[1] = 'N', bytes[2] = ';';
        } else {
            bytes = ReadFileBytes(plots[random() % plots.size()]);
            const size_t changes = random() % 20 + 1;
            for (size_t i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            // The new length lies between 1 and the old one, so the cut never empties the file or
            // makes it longer.
            if (round % 3 == 2) bytes.resize(random() % bytes.size() + 1);
        }
        WriteFileBytes(scratch.File("in.plt"), bytes);
        FilterOptions options{};
        const FilterStatus status = filter.Convert(scratch.File("in.plt"), output, &options);
        if (status == STATUS_OK) {
            EXPECT_TRUE(ListWmf(ReadFileBytes(output)).problems.empty()) << round;
            // The output name is shared by all rounds: a file left by this success would make the
            // next failing round look as if it had written one.
            fs::remove(output);
        } else {
            // Only these two statuses may come from bad content; any other means the failure arose
            // elsewhere, such as in opening the input.
            EXPECT_TRUE(status == STATUS_BAD_FORMAT || status == STATUS_READ) << round << " " << status;
            EXPECT_FALSE(fs::exists(output)) << round;
        }
    }
}

}  // namespace
