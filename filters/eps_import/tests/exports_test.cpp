// The deliverable as a host sees it: its exports, recognition, preview
// extraction, whole conversions, progress, and what a failed one leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "kvr/metafile/record_functions.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"
#include "ps_test_support.h"

using namespace kvr::testing;
using kvr::ps::testing::DosEps;
namespace fs = std::filesystem;

namespace {

// Real operators run here while nothing is drawn and the stack ends empty: 5 and 5 make 10, which
// pop removes.
const std::string kEmptyDrawing = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 200 100\n/a 5 def a a add pop\n";

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Write(const ScratchDir& scratch, const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = scratch.File(name);
    WriteFileBytes(path, bytes);
    return path;
}

// The whole list is compared, so an extra export fails the test just as a missing one does.
TEST(EpsExports, OnlyTheFourEntriesAreVisible) {
    EXPECT_EQ(FilterLibrary::ExportedFunctions("KVRIEPS"),
              (std::vector<std::string>{"KVRIMPORTFILTER", "KVRISMYFILE", "KVRLOADEPS", "WEP"}));
}

// Every case goes through a file named "probe", without an extension, so the answer must come from
// the bytes. The head counts in either letter case and with another byte pair in place of its
// first two characters, but not after three line feeds.
TEST(EpsExports, Recognition) {
    FilterLibrary filter("KVRIEPS");
    auto isMyFile = filter.Entry<KvrIsMyFileProc>("KVRISMYFILE");
    ScratchDir scratch;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int16_t claimed;
    };
    const std::vector<Case> cases = {
        {"usual head", Bytes("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n"), 1},
        {"lower-case head", Bytes("%!ps-adobe-3.0 epsf-3.0\n%%boundingbox: 0 0 1 1\n"), 1},
        {"PostScript head", Bytes("%!PS-Adobe-2.0\n%%Creator: someone\n"), 1},
        {"two bytes before the head", Bytes("\x04%PS-Adobe-3.0 EPSF-3.0\nmore text\n"), 1},
        {"DOS EPS header", DosEps(kEmptyDrawing, {}, {}), 1},
        {"19 bytes", Bytes("%!PS-Adobe-3.0 EPS"), 0},
        {"plain PostScript", Bytes("%!\n/Helvetica findfont 12 scalefont\n"), 0},
        {"head later in the file", Bytes("\n\n\n%!PS-Adobe-3.0 EPSF-3.0\n"), 0},
        {"magic cut short", Bytes("\xC5\xD0\xD3"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(isMyFile(Write(scratch, "probe", c.bytes).c_str()), c.claimed) << c.name;
    EXPECT_EQ(isMyFile(scratch.File("missing.eps").c_str()), 0);
    EXPECT_EQ(isMyFile(std::string(300, 'n').c_str()), 0);  // a long name is no fault
}

// What a conversion with OPT_PREVIEW gives.
struct Extracted {
    FilterStatus status;
    std::string format;
    std::optional<std::vector<uint8_t>> output;
};

// Output of an earlier call is removed first, so a file found afterwards was made by this
// conversion. Reading resultFormat stops after four characters even when no zero ends the text.
Extracted Extract(const FilterLibrary& filter, const ScratchDir& scratch, const std::vector<uint8_t>& input) {
    const std::string output = scratch.File("preview.out");
    fs::remove(output);
    FilterOptions options{};
    options.flags = OPT_PREVIEW;
    const FilterStatus status = filter.Convert(Write(scratch, "input.eps", input), output, &options);
    Extracted extracted{status, std::string(options.resultFormat, strnlen(options.resultFormat, 4)), std::nullopt};
    if (fs::exists(output)) extracted.output = ReadFileBytes(output);
    return extracted;
}

TEST(EpsExports, PreviewExtraction) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::vector<uint8_t> tiff = Bytes("II*\0 pretend TIFF bytes");
    const std::vector<uint8_t> wmf = Bytes("\xD7\xCD\xC6\x9A pretend metafile");

    // With both previews present the TIFF is handed out; the metafile is the answer when it stands
    // alone, as the next block checks.
    Extracted both = Extract(filter, scratch, DosEps(kEmptyDrawing, wmf, tiff));
    EXPECT_EQ(both.status, STATUS_OK);
    EXPECT_EQ(both.format, "TIF");
    EXPECT_EQ(both.output, tiff);

    Extracted metafile = Extract(filter, scratch, DosEps(kEmptyDrawing, wmf, {}));
    EXPECT_EQ(metafile.status, STATUS_OK);
    EXPECT_EQ(metafile.format, "WMF");
    EXPECT_EQ(metafile.output, wmf);

    // A preview larger than one transfer buffer is copied whole.
    std::vector<uint8_t> large(100000);
    // Since 7 is odd, the pattern passes through all 256 byte values before it repeats; index 37
    // gives 259, stored as 3. A shifted or shortened copy therefore compares unequal.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(Extract(filter, scratch, DosEps(kEmptyDrawing, {}, large)).output, large);

    struct Failure {
        const char* name;
        std::vector<uint8_t> input;
        FilterStatus status;
    };
    // The bytes are cut off after the file is built, so its header still states the full preview
    // length and the copy runs out of input.
    std::vector<uint8_t> cutOff = DosEps(kEmptyDrawing, {}, tiff);
    cutOff.resize(cutOff.size() - 3);
    const std::vector<Failure> failures = {
        {"text EPS", Bytes(kEmptyDrawing), STATUS_NO_PREVIEW},
        {"DOS EPS without previews", DosEps(kEmptyDrawing, {}, {}), STATUS_NO_PREVIEW},
        {"not EPS", Bytes("just some text that is no EPS at all\n"), STATUS_BAD_FORMAT},
        {"fewer than 20 bytes", Bytes("%!PS-Adobe-3.0"), STATUS_BAD_FORMAT},
        {"empty", {}, STATUS_TRUNCATED},
        {"preview past the end", cutOff, STATUS_READ},
    };
    // An empty file gives STATUS_TRUNCATED when a preview is asked for, but STATUS_READ in a whole
    // conversion, as the test of empty sections below expects.
    for (const Failure& f : failures) {
        const Extracted extracted = Extract(filter, scratch, f.input);
        EXPECT_EQ(extracted.status, f.status) << f.name;
        EXPECT_FALSE(extracted.output.has_value()) << f.name << ": a failed extraction leaves no output";
    }
}

// A metafile with headers and no drawing records.
void ExpectEmptyMetafile(const std::vector<uint8_t>& bytes) {
    const WmfListing listing = ListWmf(bytes);
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    EXPECT_TRUE(listing.HasEof());
    // ASSERT leaves only this helper when it fails; the calling test goes on.
    ASSERT_TRUE(listing.placeable.has_value());
    using namespace kvr;
    // Just the record types that would put something on the page are looked for, so records that
    // set up the mapping or select objects do not count against an empty drawing.
    for (uint16_t drawing :
         {META_LINE_TO, META_POLYGON, META_POLYLINE, META_ELLIPSE, META_RECTANGLE, META_TEXT_OUT, META_POLY_POLYGON,
          META_ROUND_RECT, META_ARC, META_PIE, META_CHORD, META_EXT_TEXT_OUT, META_STRETCH_DIB, META_DIB_STRETCH_BLT})
        EXPECT_TRUE(listing.RecordsWith(drawing).empty()) << listing.Dump();
}

// One FilterLibrary serves all the conversions, so state kept inside it could carry over from one
// to the next. The first result is the reference: after a failed run and a run with another page
// size, the same input must give the same bytes again.
TEST(EpsExports, ASectionThatDrawsNothingConvertsToAnEmptyMetafileAlike) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::string text = Write(scratch, "empty.eps", Bytes(kEmptyDrawing));
    ASSERT_EQ(filter.Convert(text, scratch.File("first.wmf")), STATUS_OK);
    const std::vector<uint8_t> first = ReadFileBytes(scratch.File("first.wmf"));
    ExpectEmptyMetafile(first);
    // Nothing of an earlier conversion, failed or not, changes the next one.
    EXPECT_EQ(filter.Convert(Write(scratch, "bad.eps", Bytes("%!PS-Adobe-3.0\nnosuchname\n")), scratch.File("b.wmf")),
              STATUS_PS_ERROR);
    EXPECT_FALSE(fs::exists(scratch.File("b.wmf")));
    // This box is 612 by 792 where the reference has 200 by 100, so a page size left over from
    // here would show in the comparison below.
    ASSERT_EQ(filter.Convert(Write(scratch, "other.eps", Bytes("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 612 792\n")),
                             scratch.File("other.wmf")),
              STATUS_OK);
    ASSERT_EQ(filter.Convert(text, scratch.File("again.wmf")), STATUS_OK);
    EXPECT_EQ(ReadFileBytes(scratch.File("again.wmf")), first);
    // An empty section, and the section of a DOS EPS file, likewise.
    ASSERT_EQ(filter.Convert(Write(scratch, "none.eps", {}), scratch.File("none.wmf")), STATUS_READ);
    // The metafile preview holds the very name that failed as a program above. Running on past the
    // section would end in STATUS_PS_ERROR instead of the reference bytes.
    ASSERT_EQ(filter.Convert(Write(scratch, "dos.eps", DosEps(kEmptyDrawing, Bytes("nosuchname"), {})),
                             scratch.File("dos.wmf")),
              STATUS_OK);
    EXPECT_EQ(ReadFileBytes(scratch.File("dos.wmf")), first);
    // A section of length zero is a valid program that draws nothing, unlike the file of length
    // zero above, which cannot be read.
    ASSERT_EQ(filter.Convert(Write(scratch, "dos_empty.eps", DosEps("", {}, {})), scratch.File("dos_empty.wmf")),
              STATUS_OK);
    ExpectEmptyMetafile(ReadFileBytes(scratch.File("dos_empty.wmf")));
}

// "1 add" lacks an operand and must fail, which shows that the section is really run. "1 2 add"
// leaves 3 on the stack, and a leftover operand is no error; the junk in the previews must not
// matter either.
TEST(EpsExports, TheSectionOfADosEpsFileIsWhatRuns) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    // The previews around it hold no PostScript; the section's error shows.
    EXPECT_EQ(filter.Convert(Write(scratch, "bad.eps", DosEps("1 add", Bytes("x"), Bytes("y"))), scratch.File("o.wmf")),
              STATUS_PS_ERROR);
    EXPECT_EQ(filter.Convert(Write(scratch, "good.eps", DosEps("1 2 add", Bytes("junk junk"), Bytes("more junk"))),
                             scratch.File("o.wmf")),
              STATUS_OK);
}

TEST(EpsExports, ProgressSplitsBetweenInterpreterAndWriter) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::string source = "%!PS-Adobe-3.0 EPSF-3.0\n";
    // 20000 repeats of six bytes give 120000 bytes of program, enough for the load alone to report
    // more than five times.
    for (int i = 0; i < 20000; ++i) source += "1 pop\n";
    // The callback must be a lambda without captures to convert to a function pointer, so it can
    // only reach a static vector. A static outlives the test body, hence the clear before use.
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    // Both ends lie above 32767, so progress kept in a signed 16-bit value would not survive the
    // checks below.
    options.progressStart = 40000;
    options.progressEnd = 60000;
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        return 0;
    };
    ASSERT_EQ(filter.Convert(Write(scratch, "long.eps", Bytes(source)), scratch.File("long.wmf"), &options), STATUS_OK);
    ASSERT_GT(reported.size(), 10u);
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_GE(reported.front(), 40000);
    EXPECT_EQ(reported.back(), 60000);
    // Values above the midpoint belong to the writer's half. Stepping back one from loadEnd needs
    // an earlier report, which the distance check expects.
    const auto loadEnd = std::ranges::find_if(reported, [](uint16_t v) { return v > 50000; });
    EXPECT_GT(std::distance(reported.begin(), loadEnd), 5);
    EXPECT_LE(*(loadEnd - 1), 50000);  // the load reports up to the midpoint
    // The midpoint is 40000 + (60000 - 40000) / 2 = 50000. The filter writes it into the caller's
    // own options, so a host that reuses the struct must set the range again.
    EXPECT_EQ(options.progressStart, 50000);

    // A callback that stops the run stops it, and its answer is the status.
    FilterOptions stopping{};
    // The range is 0 to 100, so the load reports between 0 and 50 and a stop at 20 or more falls
    // within it, before the writer's turn.
    stopping.progressEnd = 100;
    stopping.progressProc = [](uint16_t value) -> int16_t { return value >= 20 ? 77 : 0; };
    EXPECT_EQ(filter.Convert(Write(scratch, "long.eps", Bytes(source)), scratch.File("stop.wmf"), &stopping), 77);
    EXPECT_FALSE(fs::exists(scratch.File("stop.wmf")));
    EXPECT_EQ(stopping.progressEnd, 50);  // the failed load leaves the midpoint
}

TEST(EpsExports, FailuresLeaveNoOutput) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    EXPECT_EQ(filter.Convert(scratch.File("missing.eps"), scratch.File("missing.wmf")), STATUS_OPEN_INPUT);
    EXPECT_FALSE(fs::exists(scratch.File("missing.wmf")));
    // The input is good here and the folder "nofolder" does not exist, so creating the output is
    // what fails.
    EXPECT_EQ(filter.Convert(Write(scratch, "x.eps", Bytes(kEmptyDrawing)), scratch.File("nofolder/x.wmf")),
              STATUS_CREATE_OUTPUT);
    // Statuses of the run reach the host mapped: no internal code leaks out.
    for (const char* program : {"exit", "{ exit } exec", "(open", "[1 2 3] 2 2 getinterval"}) {
        // The programs fail in different ways: exit with no loop around it, directly and inside
        // exec, a string that never closes, and a range of two elements from index 2 of an array
        // of three, which would need index 3. Either of two public statuses is accepted for each.
        const FilterStatus status = filter.Convert(
            Write(scratch, "p.eps", Bytes(std::string("%!PS-Adobe-3.0\n") + program)), scratch.File("p.wmf"));
        EXPECT_TRUE(status == STATUS_PS_ERROR || status == STATUS_BAD_RECORD) << program << ": " << status;
        EXPECT_FALSE(fs::exists(scratch.File("p.wmf"))) << program;
    }
}

}  // namespace
