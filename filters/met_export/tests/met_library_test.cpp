// KVROMET loaded as a host loads it: its entries, real metafiles through
// both stages, progress split between them, broken and corrupted metafiles,
// a conversion its host stops, and two copies in one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "kvr/testing/case_names.h"
#include "kvr/testing/export_checks.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/stopping_host.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_scenes.h"
#include "met_walker.h"

namespace kvr::met_export::testing {
namespace {

using kvr::testing::FilterLibrary;
using kvr::testing::ScratchDir;

// Loads the filter library by name and drives it through its exported entries, so both stages run
// as they would under a host. The fixture MetLibraryTest holds the loaded library and a scratch
// folder; its tests write or pick a metafile, convert it into that folder and check the status,
// the bytes or what WalkMet reads back. Broken input, random corruption, stopped conversions and
// progress go through shared helpers that are handed the library or a function calling it.
std::vector<std::string> RealMetafiles() {
    const std::string root = kvr::testing::SourceDir();
    return {root + "/exportmodel/tests/testdata/libreoffice_shapes.wmf",
            root + "/exportmodel/tests/testdata/inkscape_shapes.wmf",
            root + "/exportmodel/tests/testdata/libreoffice_image.wmf",
            root + "/exportmodel/tests/testdata/inkscape_image.wmf",
            root + "/filters/dxf_export/tests/testdata/libreoffice_texts.wmf",
            root + "/shapes2/tests/testdata/libreoffice_texts_image.wmf",
            root + "/shapes2/tests/testdata/libreoffice_polypolygon_text.wmf"};
}

// GoogleTest builds a new fixture for each test, so files from one test cannot satisfy a check in
// another.
class MetLibraryTest : public ::testing::Test {
protected:
    FilterLibrary met_{"KVROMET"};
    ScratchDir dir_;
    // Writes the same bytes to the same path at each call, so a test may call it again for a
    // second conversion.
    std::string Scene() {
        const std::string path = dir_.File("curves.wmf");
        kvr::testing::WriteFileBytes(path, kvr::testing::CurvedShapesMetafile());
        return path;
    }
};

TEST_F(MetLibraryTest, ExportsItsEntriesOnly) {
    ASSERT_TRUE(met_.loaded());
    for (const char* entry : {"KVREXPORTFILTER", "KVRSAVEMET", "WEP"}) EXPECT_NE(met_.Symbol(entry), nullptr) << entry;
    // The two mangled names are the variables gMet and gOutputStream. Were they visible, a dynamic
    // linker could bind two loaded libraries to one variable, and their conversions would mix.
    for (const char* hidden : {"KVRIMPORTFILTER", "_ZN3kvr10met_export4gMetE", "_ZN3kvr13gOutputStreamE"}) {
        EXPECT_EQ(met_.Symbol(hidden), nullptr) << hidden;
    }
}

TEST_F(MetLibraryTest, RealMetafilesConvertToDocumentsTheWalkerReads) {
    ASSERT_TRUE(met_.loaded());
    for (const std::string& input : RealMetafiles()) {
        const std::string output = dir_.File(std::filesystem::path(input).stem().string() + ".met");
        ASSERT_EQ(met_.Convert(input, output), STATUS_OK) << input;
        const MetWalk walk = WalkMet(output);
        EXPECT_TRUE(walk.ok) << input << ": " << walk.error;
        // A file can be well formed and nearly empty; asking for more than three different order
        // codes makes sure that something was drawn.
        EXPECT_GT(walk.orderCounts.size(), 3u) << input;
        // A second conversion writes the same bytes.
        ASSERT_EQ(met_.Convert(input, output + "2"), STATUS_OK);
        EXPECT_EQ(kvr::testing::ReadFileBytes(output), kvr::testing::ReadFileBytes(output + "2")) << input;
    }
}

// A metafile that selects a Shift-JIS font gets code page 932 and the font
// escape; the next conversion, without one, gets code page 850 again.
TEST_F(MetLibraryTest, AShiftJisFontOfTheMetafileChoosesTheCodePage) {
    ASSERT_TRUE(met_.loaded());
    auto metafile = [](int charSetWord) {
        kvr::testing::WmfBuilder wmf;
        // Metafile records hold their parameters last one first, so this extent is 100 high and
        // 200 wide, and the text below stands at y 50, x 10.
        wmf.Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {100, 200});
        // Text is packed two characters to a word, the first in the low byte. The face name is
        // thus "MS", ended by the zero word after it.
        wmf.Record("CreateFontIndirect", {-20, 0, 0, 0, 400, 0, charSetWord, 0, 0, 'M' | ('S' << 8), 0});
        wmf.Record("SelectObject", {0});
        wmf.Record("TextOut", {2, 'h' | ('i' << 8), 50, 10});
        return wmf.Finish();
    };
    const std::vector<uint8_t> codePage932 = {0x06, 0x20, 0x02, 0xB9, 0x03, 0xA4};
    // The return to 128 shows that the setting can come back after a conversion without it, all in
    // one loaded library.
    for (const int charSet : {128, 0, 128}) {
        const std::string input = dir_.File("font.wmf");
        // The character set is the high byte of its word, so 128 becomes 0x8000; the low byte,
        // strikeout, stays 0.
        kvr::testing::WriteFileBytes(input, metafile(charSet << 8));
        const std::string output = dir_.File("font" + std::to_string(charSet) + ".met");
        ASSERT_EQ(met_.Convert(input, output), STATUS_OK);
        const MetWalk walk = WalkMet(output);
        ASSERT_TRUE(walk.ok) << walk.error;
        const std::vector<uint8_t> bytes = kvr::testing::ReadFileBytes(output);
        const bool found = std::search(bytes.begin(), bytes.end(), codePage932.begin(), codePage932.end()) != bytes.end();
        EXPECT_EQ(found, charSet == 128);
        EXPECT_EQ(walk.orderCounts.count(0xFE), charSet == 128 ? 1u : 0u);
    }
}

TEST_F(MetLibraryTest, ASaveOfNoModelIsRefusedWithoutAFile) {
    ASSERT_TRUE(met_.loaded());
    using SaveProc = FilterStatus (*)(const char*, void*, FilterOptions*);
    auto save = reinterpret_cast<SaveProc>(met_.Symbol("KVRSAVEMET"));
    EXPECT_EQ(save(dir_.File("none.met").c_str(), nullptr, nullptr), STATUS_NO_MEMORY);
    // SaveMet tests the model before it opens the output, so the refusal leaves nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("none.met")));
}

// The callback is a plain function with no context argument, so it collects its values in a
// global, which must be cleared before each run that reads it.
std::vector<uint16_t> gReports;
int16_t RecordReport(uint16_t value) {
    gReports.push_back(value);
    // Zero lets the conversion go on; another value would stop it.
    return 0;
}

TEST_F(MetLibraryTest, ProgressSplitsTheRangeAtItsMidpoint) {
    ASSERT_TRUE(met_.loaded());
    const kvr::testing::ProgressRun run = kvr::testing::ConvertReportingProgress(met_, Scene(), dir_.File("p.met"), 10, 90);
    ASSERT_EQ(run.status, STATUS_OK);
    kvr::testing::ExpectProgressOverTheRange(run, 10, 90);

    // 60000 to 65000: the load runs up to 62500, computed without overflow.
    gReports.clear();
    FilterOptions options{};
    options.progressProc = RecordReport;
    // Both ends fit 16 bits but their sum, 125000, does not. A midpoint taken from a 16-bit sum
    // would be wrong, while 60000 + 5000 / 2 gives 62500.
    options.progressStart = 60000;
    options.progressEnd = 65000;
    ASSERT_EQ(met_.Convert(Scene(), dir_.File("q.met"), &options), STATUS_OK);
    // The conversion moves the start in the caller's own structure, so a host that uses the
    // options again must set the start anew.
    EXPECT_EQ(options.progressStart, 62500);
    EXPECT_EQ(options.progressEnd, 65000);
    ASSERT_FALSE(gReports.empty());
    EXPECT_NE(std::find(gReports.begin(), gReports.end(), 62500), gReports.end());
    EXPECT_EQ(gReports.back(), 65000);
}

TEST_F(MetLibraryTest, UnusableNamesAreRefused) {
    ASSERT_TRUE(met_.loaded());
    const std::string input = Scene();
    const std::string output = dir_.File("out.met");
    // A name whose first byte is 0 is a descriptor; this one is of no known form.
    const std::string badDescriptor("\0x\0\0", 4);
    // The string was built with an explicit length of 4; without it the constructor would stop at
    // the leading zero byte and give an empty name.
    EXPECT_EQ(met_.Convert(badDescriptor, output), STATUS_NO_INPUT);
    EXPECT_EQ(met_.Convert(dir_.File("missing.wmf"), output), STATUS_OPEN_INPUT);
    EXPECT_EQ(met_.Convert(input, dir_.File("no/such/folder/out.met")), STATUS_CREATE_OUTPUT);
    // Two of the failed conversions above named this output, and neither may leave a file there.
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(MetLibraryTest, AStoppedConversionLeavesNoOutput) {
    ASSERT_TRUE(met_.loaded());
    // The shared helper takes a function, not a library, so the call to Convert is wrapped.
    kvr::testing::ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return met_.Convert(in, out, options);
    };
    for (uint16_t stopAt : {10, 60, 99}) {
        const std::string output = dir_.File("stopped" + std::to_string(stopAt) + ".met");
        const kvr::testing::StoppedConversion stopped = kvr::testing::StopConversionAt(convert, Scene(), output, stopAt);
        // The value the host's callback returns must come back unchanged as the status of the
        // conversion.
        EXPECT_EQ(stopped.status, kvr::testing::kHostStopStatus) << stopAt;
        EXPECT_FALSE(stopped.outputExists) << stopAt;
    }
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one from MetLibraryTest.
class MetBrokenInput : public MetLibraryTest, public ::testing::WithParamInterface<kvr::testing::BrokenMetafile> {};

TEST_P(MetBrokenInput, EndsWithAStatusAndLeavesNoFile) {
    ASSERT_TRUE(met_.loaded());
    kvr::testing::ExpectBrokenMetafileFails(met_, GetParam(), ".met");
}

INSTANTIATE_TEST_SUITE_P(Cases, MetBrokenInput, ::testing::ValuesIn(kvr::testing::BrokenMetafiles()),
                         kvr::testing::NamedCases(&kvr::testing::BrokenMetafile::what));

TEST_F(MetLibraryTest, RandomCorruptionsEndWithAStatusOrADocumentTheWalkerReads) {
    ASSERT_TRUE(met_.loaded());
    // A damaged metafile may still convert, so the helper also gets a function that walks an
    // output file and returns the walker's error text.
    kvr::testing::ExpectCorruptionsFailCleanly(met_, kvr::testing::CurvedShapesMetafile(), 150, ".met",
                                               [](const std::string& output) { return WalkMet(output).error; });
    // Index 2 is libreoffice_image.wmf; a change in the order of RealMetafiles would change which
    // file is corrupted here.
    const std::vector<uint8_t> image = kvr::testing::ReadFileBytes(RealMetafiles()[2]);
    kvr::testing::ExpectCorruptionsFailCleanly(met_, image, 100, ".met",
                                               [](const std::string& output) { return WalkMet(output).error; });
}

// Does without the fixture: the helper gets the library's name, not a library that is already
// loaded.
TEST(MetLibraries, TwoCopiesKeepTheirOwnState) {
    kvr::testing::ExpectCopiesKeepTheirOwnState("KVROMET", ".met");
}

}  // namespace
}  // namespace kvr::met_export::testing
