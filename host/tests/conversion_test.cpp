// Conversions through kvr_host with the test filter loaded by dlopen: the
// options record, the progress range split by the filter's driver and
// shared between two filters, and the temporary files that keep a failed
// conversion from touching OUTPUT.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "host_test_support.h"
#include "kvr/host/conversion.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/stopping_host.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::host;
using namespace kvr::host::test_support;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// The callback stores each reported value for ProgressReports to return. The store is shared, so a
// test that runs a filter twice must call ClearProgress in between.
FilterSettings RecordingSettings(uint16_t start, uint16_t end) {
    FilterSettings settings;
    settings.progress = RecordProgress;
    settings.progressStart = start;
    settings.progressEnd = end;
    return settings;
}

// Problems in the listing fail the test here with a dump, but a missing end record shows in the
// result alone, so callers have to check what is returned.
bool IsSoundMetafile(const std::string& path) {
    WmfListing listing = ListWmf(ReadFileBytes(path));
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    return listing.problems.empty() && listing.HasEof();
}

mode_t ModeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits, so that the result compares with
    // a plain 0640.
    return info.st_mode & 07777;
}

// Sets TMPDIR (unsets it for NULL) for one scope.
class ScopedTmpdir {
public:
    explicit ScopedTmpdir(const char* value) {
        // The old value is copied at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        if (value)
            setenv("TMPDIR", value, 1);
        else
            unsetenv("TMPDIR");
    }
    ~ScopedTmpdir() {
        if (old_)
            setenv("TMPDIR", old_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    // A copy would restore the variable a second time, perhaps after another scope has set it.
    ScopedTmpdir(const ScopedTmpdir&) = delete;
    ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

private:
    // Empty when the variable was not set, which the destructor treats differently from a variable
    // set to an empty text.
    std::optional<std::string> old_;
};

// Points the system's temporary folder at a scratch folder for one test, so
// that the test sees the temporary metafiles of a chain.
class ScopedTempDir {
public:
    const ScratchDir& folder() const { return folder_; }

private:
    // The order of these two members matters. The folder must exist before tmpdir_ takes its path,
    // and on the way out TMPDIR is restored before the folder object is destroyed.
    ScratchDir folder_;
    ScopedTmpdir tmpdir_{folder_.path().c_str()};
};

// A stand-in export filter: records what it was given, copies its input to
// its output and fails with failStatus after writing.
struct FakeExport {
    // Stays empty until the filter runs, which the tests use to tell whether it was called.
    std::string input;
    // Kept as bytes because the metafile between two filters is gone by the time a test can look
    // at it.
    std::string inputBytes;
    uint16_t progressStart = 0, progressEnd = 0;
    FilterStatus failStatus = STATUS_OK;
};
// A filter entry is a plain function without a context argument, so the record has to be global.
// SetUp resets it for each test of the fixture.
FakeExport gFakeExport;

FilterStatus FakeExportFilter(const char* input, const char* output, FilterOptions* options) {
    gFakeExport.input = input;
    gFakeExport.inputBytes = ReadFileText(input);
    gFakeExport.progressStart = options->progressStart;
    gFakeExport.progressEnd = options->progressEnd;
    // Written even when the call is going to fail, so that a test can see whether the partial
    // result is removed.
    WriteFileText(output, gFakeExport.inputBytes);
    return gFakeExport.failStatus;
}

// Gives each test a loaded test filter, its import entry, a valid input in a scratch folder and
// empty progress records.
class TestFilterConversion : public ::testing::Test {
protected:
    void SetUp() override {
        library_ = OpenTestFilter();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use
        // library_ and entry_ without checks.
        ASSERT_TRUE(library_);
        entry_ = library_->ConversionEntry(FilterDirection::Import);
        ASSERT_NE(entry_, nullptr);
        input_ = scratch_.File("drawing.ktf");
        WriteTestInput(input_);
        ClearProgress();
        gFakeExport = {};
    }

    ConversionPlan ImportPlan(const std::string& input, const std::string& output) {
        // The last member is the export stage; without one the import writes the metafile that
        // becomes OUTPUT.
        return {input, output, FilterStage{entry_, RecordingSettings(0, 100)}, std::nullopt};
    }

    // The entry below is a function inside this library, which is therefore held for as long as
    // the fixture lives.
    std::unique_ptr<FilterLibrary> library_;
    FilterEntry entry_ = nullptr;
    ScratchDir scratch_;
    std::string input_;
};

}  // namespace

TEST(FilterOptionsRecord, IsFilledFromTheSettings) {
    FilterSettings settings = RecordingSettings(10, 90);
    settings.switches = "-P";
    settings.flags = 0x80000001u;
    settings.unitsPerInch = 600;
    // The longest path that still leaves room for the terminating zero in the record.
    settings.auxPath = std::string(FILTER_AUX_PATH_SIZE - 1, 'd');
    FilterOptions options = MakeFilterOptions(settings);
    EXPECT_EQ(options.progressProc, RecordProgress);
    EXPECT_EQ(options.progressStart, 10);
    EXPECT_EQ(options.progressEnd, 90);
    EXPECT_EQ(options.flags, 0x80000001u);
    EXPECT_EQ(options.unitsPerInch, 600);
    EXPECT_STREQ(options.auxPath, settings.auxPath.c_str());
    EXPECT_STREQ(options.switches, "-P");
    // The settings name no comment or font callback, so the record must hold null pointers and not
    // leftover values.
    EXPECT_EQ(options.commentProc, nullptr);
    EXPECT_EQ(options.fontProc, nullptr);
    EXPECT_EQ(options.resultFormat[0], 0);
    EXPECT_EQ(options.commentSignature[0], 0);

    // No switch text is a NULL pointer; an aux path that does not fit is refused.
    settings.switches.clear();
    EXPECT_EQ(MakeFilterOptions(settings).switches, nullptr);
    // One byte more fills the field without room for its zero. The path is refused with an
    // exception rather than cut short, since a shortened path would name another folder.
    settings.auxPath += 'd';
    EXPECT_THROW(MakeFilterOptions(settings), std::length_error);
}

TEST(ProgressSharing, TwoFiltersSplitTheRangeAtItsMidpoint) {
    struct Case {
        uint16_t start, end, middle;
    };
    // 40000 + 60000 is 100000, more than 16 bits hold, so the sum must be formed in a wider type
    // to give 50000. An odd sum rounds down: 131069 / 2 is 65534. An empty range leaves both
    // filters with an empty range.
    for (Case c : {Case{0, 100, 50}, Case{40000, 60000, 50000}, Case{65534, 65535, 65534}, Case{7, 7, 7}}) {
        FilterSettings first = RecordingSettings(c.start, c.end), second;
        ShareProgressRange(first, second);
        EXPECT_EQ(first.progressStart, c.start);
        EXPECT_EQ(first.progressEnd, c.middle);
        // The second filter starts at the value where the first one ends, so the bar neither jumps
        // nor goes back between them.
        EXPECT_EQ(second.progressStart, c.middle);
        EXPECT_EQ(second.progressEnd, c.end);
    }
}

TEST_F(TestFilterConversion, TheDriverGivesTheLoadTheLowerHalfAndTheSaveTheUpperHalf) {
    struct Case {
        uint16_t start, end;
    };
    // The second range has a sum above 65535, which shows a driver that adds its limits in 16
    // bits.
    for (Case c : {Case{0, 100}, Case{40000, 60000}}) {
        ClearProgress();
        // The operands are promoted to int before the addition, so 100000 / 2 gives 50000, which
        // fits the type again.
        uint16_t middle = static_cast<uint16_t>((c.start + c.end) / 2);
        ASSERT_EQ(RunFilter(entry_, input_, scratch_.File("out.wmf"), RecordingSettings(c.start, c.end)), STATUS_OK);
        const std::vector<uint16_t>& values = ProgressReports();
        ASSERT_FALSE(values.empty());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << ::testing::PrintToString(values);
        // The load reports per chunk up to the midpoint, the save from the
        // midpoint to the end of the range, which it reports last.
        auto below = std::count_if(values.begin(), values.end(), [&](uint16_t v) { return v < middle; });
        auto above = std::count_if(values.begin(), values.end(), [&](uint16_t v) { return v > middle; });
        // These are lower bounds, so the test does not depend on the exact number of chunks or
        // records.
        EXPECT_GE(below, 4) << ::testing::PrintToString(values);
        EXPECT_GE(above, 2) << ::testing::PrintToString(values);
        EXPECT_NE(std::find(values.begin(), values.end(), middle), values.end());
        EXPECT_GE(values.front(), c.start);
        EXPECT_EQ(values.back(), c.end);
        EXPECT_TRUE(IsSoundMetafile(scratch_.File("out.wmf")));
    }
}

TEST_F(TestFilterConversion, AFailedLoadReportsOnlyInTheLowerHalf) {
    std::string bad = scratch_.File("bad.ktf");
    WriteFileText(bad, std::string(5000, 'x'));
    EXPECT_EQ(RunFilter(entry_, bad, scratch_.File("out.wmf"), RecordingSettings(0, 100)), STATUS_BAD_FORMAT);
    // The midpoint of 0 to 100 is 50; a larger value would mean that the save had begun.
    for (uint16_t value : ProgressReports()) EXPECT_LE(value, 50);
    // The load failed before any save, so not even an empty output may appear.
    EXPECT_FALSE(fs::exists(scratch_.File("out.wmf")));
}

// The frame removes what a stopped save began; the last report comes once
// the file is whole, and a stop there leaves it.
TEST_F(TestFilterConversion, AStoppedSaveLeavesAnOutputOnlyOnceItIsWhole) {
    // Adapts the filter entry, which takes C strings, to the std::string arguments of the stopping
    // helper.
    kvr::testing::ConvertProc convert = [&](const std::string& in, const std::string& out, FilterOptions* options) {
        return entry_(in.c_str(), out.c_str(), options);
    };
    // 60 lies inside the save's half of the range, and 100 is its last report.
    for (uint16_t stopAt : {60, 100}) {
        // Each stop has its own output name, so a file left by one run cannot be mistaken for the
        // result of the other.
        const std::string output = scratch_.File("stopped" + std::to_string(stopAt) + ".wmf");
        kvr::testing::StoppedConversion stopped = kvr::testing::StopConversionAt(convert, input_, output, stopAt);
        EXPECT_EQ(stopped.status, kvr::testing::kHostStopStatus) << stopAt;
        EXPECT_EQ(stopped.outputExists, stopAt == 100) << stopAt;
        if (stopped.outputExists) {
            EXPECT_TRUE(IsSoundMetafile(output));
        }
    }
}

TEST_F(TestFilterConversion, AFailedCloseOfTheOutputIsAWriteFailure) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // /dev/full takes the open and refuses the data when the pages are written back.
    EXPECT_EQ(RunFilter(entry_, input_, "/dev/full", RecordingSettings(0, 100)), STATUS_WRITE);
    // The value 100 would announce a whole file, so it must not be reported when the close fails.
    for (uint16_t value : ProgressReports()) EXPECT_LT(value, 100);
}

TEST_F(TestFilterConversion, RecognitionByName) {
    EXPECT_TRUE(library_->Recognizes(RecognitionForm::NameOnly, input_.c_str()));
    // The extension is the same as that of the valid input, so the answer must come from the
    // contents. A file that is missing is simply not recognised.
    WriteFileText(scratch_.File("other.ktf"), "KVRTES");
    EXPECT_FALSE(library_->Recognizes(RecognitionForm::NameOnly, scratch_.File("other.ktf").c_str()));
    EXPECT_FALSE(library_->Recognizes(RecognitionForm::NameOnly, scratch_.File("missing.ktf").c_str()));
}

TEST_F(TestFilterConversion, SuccessReplacesOutputAndLeavesNoTemporaryFile) {
    std::string output = scratch_.File("out.wmf");
    WriteFileText(output, "old contents");
    // An unusual mode on the old file, so that the check below can tell a mode carried over from
    // one given to a new file.
    ASSERT_EQ(chmod(output.c_str(), 0640), 0);
    ConversionResult result = Convert(ImportPlan(input_, output));
    ASSERT_TRUE(result.ok()) << result.status << " " << result.error;
    EXPECT_TRUE(IsSoundMetafile(output));
    EXPECT_EQ(ModeOf(output), 0640u);
    // Comparing the whole folder listing also catches a temporary file under any name.
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "out.wmf"}));
}

TEST_F(TestFilterConversion, ANewOutputGetsThePermissionsOfANewFile) {
    // The mask applies to the whole process, so it is put back before the assertion below can
    // leave the test. A new file with mode 0666 and the mask 027 ends up as 0640.
    mode_t old = umask(027);
    ConversionResult result = Convert(ImportPlan(input_, scratch_.File("new.wmf")));
    umask(old);
    ASSERT_TRUE(result.ok()) << result.status << " " << result.error;
    EXPECT_EQ(ModeOf(scratch_.File("new.wmf")), 0640u);
}

TEST_F(TestFilterConversion, FailureLeavesAnExistingOutputUntouched) {
    std::string bad = scratch_.File("bad.ktf");
    WriteFileText(bad, "not the test format");
    std::string output = scratch_.File("out.wmf");
    WriteFileText(output, "precious");
    ConversionResult result = Convert(ImportPlan(bad, output));
    EXPECT_EQ(result.status, STATUS_BAD_FORMAT);
    // The old text is still there because the filter did not write to OUTPUT directly.
    EXPECT_EQ(ReadFileText(output), "precious");
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"bad.ktf", "drawing.ktf", "out.wmf"}));
}

TEST_F(TestFilterConversion, AnOutputFolderThatCannotTakeTheTemporaryFileFailsBeforeTheFilterRuns) {
    ConversionResult result = Convert(ImportPlan(input_, scratch_.File("missing/out.wmf")));
    // The status stays STATUS_OK because no filter failed: the host found this error itself and
    // tells it in the error text. A caller cannot judge a conversion by the status alone.
    EXPECT_EQ(result.status, STATUS_OK);
    EXPECT_NE(result.error.find(scratch_.File("missing/out.wmf") + ": cannot be created in its folder " +
                                scratch_.File("missing") + ": "),
              std::string::npos)
        << result.error;
    // The filter reports progress when it runs, so an empty list shows that it was never started.
    EXPECT_TRUE(ProgressReports().empty());
}

TEST_F(TestFilterConversion, AnOutputThatCannotBeReplacedIsAFailure) {
    // A folder occupies OUTPUT's name, so the result cannot take its place. The listing at the end
    // shows that the temporary file is removed in this case too.
    fs::create_directory(scratch_.File("out.wmf"));
    ConversionResult result = Convert(ImportPlan(input_, scratch_.File("out.wmf")));
    EXPECT_NE(result.error.find("cannot replace " + scratch_.File("out.wmf")), std::string::npos) << result.error;
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "out.wmf"}));
}

TEST_F(TestFilterConversion, AChainRunsTheExportOnATemporaryMetafileAndRemovesIt) {
    // Must exist before Convert runs, so that the metafile between the filters lands in this
    // folder.
    ScopedTempDir temp;
    ConversionPlan plan = ImportPlan(input_, scratch_.File("out.xyz"));
    plan.exportStage = FilterStage{FakeExportFilter, RecordingSettings(0, 100)};
    // Leaves 0 to 50 for the import and 50 to 100 for the export.
    ShareProgressRange(plan.importStage->settings, plan.exportStage->settings);
    ConversionResult result = Convert(plan);
    ASSERT_TRUE(result.ok()) << result.status << " " << result.error;

    // The export must read from the temporary folder and not from the folder of OUTPUT.
    EXPECT_EQ(fs::path(gFakeExport.input).parent_path(), temp.folder().path());
    EXPECT_EQ(gFakeExport.progressStart, 50);
    EXPECT_EQ(gFakeExport.progressEnd, 100);
    for (uint16_t value : ProgressReports()) EXPECT_LE(value, 50);
    // The fake export reports nothing, so the last value recorded is the end of the import's half.
    EXPECT_EQ(ProgressReports().back(), 50);
    // The export read the import's metafile, and wrote OUTPUT.
    EXPECT_TRUE(IsSoundMetafile(scratch_.File("out.xyz")));
    // The fake export copies its input, so equal bytes tie OUTPUT to the metafile that the import
    // wrote.
    EXPECT_EQ(ReadFileText(scratch_.File("out.xyz")), gFakeExport.inputBytes);
    EXPECT_TRUE(temp.folder().Entries().empty());
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "out.xyz"}));
}

TEST_F(TestFilterConversion, AChainThatFailsInEitherFilterLeavesNothingBehind) {
    ScopedTempDir temp;
    std::string bad = scratch_.File("bad.ktf");
    WriteFileText(bad, "not the test format");
    struct Case {
        std::string input;
        FilterStatus exportStatus;
        FilterStatus expected;
        bool exportRuns;
    };
    // In the first case the import refuses its input and the export must not run. In the second
    // the export fails after it has written its file, and its status is the one returned.
    for (const Case& c :
         {Case{bad, STATUS_OK, STATUS_BAD_FORMAT, false}, Case{input_, STATUS_WRITE, STATUS_WRITE, true}}) {
        // Reset in each pass, since an input name left by the previous pass would look like a
        // call.
        gFakeExport = {};
        gFakeExport.failStatus = c.exportStatus;
        ConversionPlan plan = ImportPlan(c.input, scratch_.File("out.xyz"));
        plan.exportStage = FilterStage{FakeExportFilter, RecordingSettings(0, 100)};
        EXPECT_EQ(Convert(plan).status, c.expected);
        EXPECT_EQ(gFakeExport.input.empty(), !c.exportRuns);
        EXPECT_TRUE(temp.folder().Entries().empty());
        // There is no out.xyz, although the fake export wrote its bytes before it failed in the
        // second case.
        EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"bad.ktf", "drawing.ktf"}));
    }
}

TEST_F(TestFilterConversion, AnExportAloneReadsInputItself) {
    std::string metafile = scratch_.File("in.wmf");
    // Makes a real metafile for the export to read; empty settings are enough, as no progress is
    // checked here.
    ASSERT_EQ(RunFilter(entry_, input_, metafile, {}), STATUS_OK);
    ConversionPlan plan{metafile, scratch_.File("out.xyz"), std::nullopt,
                        FilterStage{FakeExportFilter, RecordingSettings(0, 100)}};
    ASSERT_TRUE(Convert(plan).ok());
    // With no import before it, the export gets the given path itself and not that of a temporary
    // copy.
    EXPECT_EQ(gFakeExport.input, metafile);
    // A filter that runs alone keeps the whole range, as nothing has split it.
    EXPECT_EQ(gFakeExport.progressStart, 0);
    EXPECT_EQ(gFakeExport.progressEnd, 100);
    EXPECT_EQ(ReadFileText(scratch_.File("out.xyz")), ReadFileText(metafile));
}

TEST(FailureWords, NameWhatTheFailureConcerns) {
    struct Case {
        FilterStatus status;
        const char* auxPath;
        const char* tmpdir;
        std::string text;
    };
    // The output's name is filled in for the failure to create the output, whose text names the
    // output; the other cases name the input.
    const ConversionResult result{0, {}, "out/plan.dxf"};
    // The folder named for a temporary file is the aux path if given, otherwise TMPDIR, otherwise
    // /tmp. A failed open of the input is put down to the temporary file, as the text takes the
    // input to be readable; no plan.met is created here. A wrong format has nothing to do with the
    // folder, so the aux path is left out.
    for (const Case& c : {
             Case{STATUS_CREATE_OUTPUT, "", nullptr,
                  "out/plan.dxf: cannot create the output (status 14, STATUS_CREATE_OUTPUT)"},
             Case{STATUS_TEMP_WRITE, "/scratch", nullptr,
                  "plan.met: cannot write a temporary bitmap file (status 9, STATUS_TEMP_WRITE) in /scratch "
                  "(--aux-path)"},
             Case{STATUS_SEEK_TEMP, "", "/var/tmp/k",
                  "plan.met: cannot seek in a temporary bitmap file (status 21, STATUS_SEEK_TEMP) in /var/tmp/k "
                  "(TMPDIR)"},
             Case{STATUS_TEMP_WRITE, "", nullptr,
                  "plan.met: cannot write a temporary bitmap file (status 9, STATUS_TEMP_WRITE) in /tmp"},
             Case{STATUS_OPEN_INPUT, "/scratch", nullptr,
                  "plan.met: cannot open the input (status 10, STATUS_OPEN_INPUT): the input is readable, so a "
                  "temporary bitmap file could not be created in /scratch (--aux-path)"},
             Case{STATUS_BAD_FORMAT, "/scratch", nullptr,
                  "plan.met: not a file of this format (status 350, STATUS_BAD_FORMAT)"},
         }) {
        // Set anew for each case, with null removing the variable, so a TMPDIR of the test run's
        // own environment has no influence.
        ScopedTmpdir tmpdir(c.tmpdir);
        ConversionResult failed = result;
        failed.status = c.status;
        EXPECT_EQ(ConversionFailureText("plan.met", c.auxPath, failed), c.text);
    }
}

TEST(ReadableFile, SaysWhatIsWrong) {
    ScratchDir scratch;
    WriteFileText(scratch.File("present"), "x");
    // An empty text means that the file can be read.
    EXPECT_EQ(CheckReadableFile(scratch.File("present")), "");
    EXPECT_EQ(CheckReadableFile(scratch.File("absent")), "No such file or directory");
    // On Linux a folder can be opened for reading, so a successful open is not enough to accept a
    // path.
    EXPECT_EQ(CheckReadableFile(scratch.path().string()), "is a folder");
}
