// The entry protocol: switch texts, progress reporting and the two-stage driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kvr/frame/driver.h"
#include "kvr/frame/options.h"
#include "kvr/frame/progress.h"
#include "kvr/frame/status.h"
#include "kvr/testing/case_names.h"

using namespace kvr;

namespace {

// Global because the callback gets only a value and no context. The contents outlive a test, so a
// test that checks them clears the vector first.
std::vector<uint16_t> gReports;
// Compared with a uint16_t after both widen to int, so -1 equals no value from 0 to 65535 and no
// report is refused. A test that sets this must put -1 back for the tests after it.
int16_t gAbortAt = -1;

int16_t RecordProgress(uint16_t value) {
    gReports.push_back(value);
    return value == gAbortAt ? 77 : 0;
}

FilterOptions MakeOptions(uint16_t start, uint16_t end) {
    FilterOptions options{};
    options.progressProc = RecordProgress;
    options.progressStart = start;
    options.progressEnd = end;
    return options;
}

}  // namespace

// Start, end and flags are the record before parsing, and the expect fields are the same members
// afterwards, so a row can show what parsing keeps as well as what it sets.
struct SwitchCase {
    const char* what;
    const char* text;
    uint16_t start, end;
    uint32_t flags;
    uint16_t expectStart, expectEnd;
    uint32_t expectFlags;
};

class SwitchTextTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTextTest, AppliesOnlyTheCharacterAfterEachIntroducer) {
    const SwitchCase& c = GetParam();
    FilterOptions options{};
    options.switches = c.text;
    options.progressStart = c.start;
    options.progressEnd = c.end;
    options.flags = c.flags;
    EXPECT_EQ(ParseFilterSwitches(&options), 0);
    EXPECT_EQ(options.flags, c.expectFlags) << c.text;
    EXPECT_EQ(options.progressStart, c.expectStart) << c.text;
    EXPECT_EQ(options.progressEnd, c.expectEnd) << c.text;
}

// An introducer uses up the one character after it, whatever that is. In "--p" the first minus
// takes the second, so p has no introducer and flags stay 0; in "-x-w" the unknown x is used up
// and the next minus still lets w set bit 0.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTextTest,
    ::testing::Values(SwitchCase{"leading blanks, other bits kept", "  -p", 0, 0, 0x10, 0, 0, 0x11},
                      SwitchCase{"range made 0..100", "/v", 0, 0, 0, 0, 100, 0},
                      SwitchCase{"a set range stays", "-v", 10, 90, 0, 10, 90, 0},
                      SwitchCase{"lone minus", "-", 0, 0, 0, 0, 0, 0},
                      SwitchCase{"trailing slash", "abc/", 0, 0, 0, 0, 0, 0},
                      SwitchCase{"unknown letter, then W", "-x-w", 0, 0, 0, 0, 0, 1},
                      SwitchCase{"V is no option here", "-PV", 0, 0, 0, 0, 0, 1},
                      SwitchCase{"H does nothing", "-H /W", 0, 0, 0, 0, 0, 1},
                      SwitchCase{"the second minus is the option", "--p", 0, 0, 0, 0, 0, 0},
                      SwitchCase{"no text", "", 0, 0, 0, 0, 0, 0}),
    kvr::testing::NamedCases(&SwitchCase::what));

TEST(Switches, NullOptionsOrTextDoNothing) {
    EXPECT_EQ(ParseFilterSwitches(nullptr), 0);
    FilterOptions options{};
    options.switches = nullptr;
    EXPECT_EQ(ParseFilterSwitches(&options), 0);
    EXPECT_EQ(options.flags, 0u);
}

TEST(Progress, ReportsOnlyChangesAndKeepsTheLastValueAcrossConversions) {
    static ProgressStep step;  // as a step's static would
    gReports.clear();
    FilterOptions options = MakeOptions(0, 100);
    for (uint32_t done = 0; done <= 10; ++done) ASSERT_EQ(ReportProgress(step, &options, done, 10), 0);
    EXPECT_EQ(gReports, (std::vector<uint16_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // The first report of value 0 is not made: the static starts at 0.
    gReports.clear();
    // Of a total of 6, done is 0, 2, 4 and 6, which gives 0, 33, 66 and 100 since fractions are
    // dropped. The 0 is reported this time because it differs from the 100 kept in step.
    for (uint32_t done = 0; done <= 3; ++done) ASSERT_EQ(ReportProgress(step, &options, done * 2, 6), 0);
    // A second conversion starts comparing against the last value, 100.
    EXPECT_EQ(gReports, (std::vector<uint16_t>{0, 33, 66, 100}));
    gReports.clear();
    ASSERT_EQ(ReportProgress(step, &options, 6, 6), 0);
    EXPECT_TRUE(gReports.empty());
}

TEST(Progress, ValueUsesUnsignedSpanAndTruncatesTheSum) {
    // Both ends lie above 32767, so signed 16-bit arithmetic would turn them negative. The span is
    // 20000: half of it gives 50000, and 3000000000 of 4000000000 gives 40000 + 15000 = 55000,
    // though the product needs more than 32 bits.
    FilterOptions options = MakeOptions(40000, 60000);
    EXPECT_EQ(ProgressValue(options, 1, 2), 50000);
    EXPECT_EQ(ProgressValue(options, 3, 3), 60000);
    // A large byte count must not overflow the product.
    EXPECT_EQ(ProgressValue(options, 3000000000u, 4000000000u), 55000);
    // A total of 0 yields the end of the range instead of a division by zero.
    EXPECT_EQ(ProgressValue(options, 5, 0), 60000);
}

TEST(Progress, CallbackResultBecomesTheStatus) {
    ProgressStep step;
    gReports.clear();
    gAbortAt = 50;
    FilterOptions options = MakeOptions(0, 100);
    // 1 of 4 gives 25, which the callback accepts; 2 of 4 gives 50, the value it refuses with 77.
    EXPECT_EQ(ReportProgress(step, &options, 1, 4), 0);
    EXPECT_EQ(ReportProgress(step, &options, 2, 4), 77);
    gAbortAt = -1;
    EXPECT_EQ(ReportProgress(step, nullptr, 1, 1), 0);
    FilterOptions silent{};
    EXPECT_EQ(ReportProgress(step, &silent, 1, 1), 0);
    EXPECT_EQ(ReportProgressEnd(&silent), 0);
}

// A two-stage conversion whose stages record what they saw.
struct FakeModel {
    int objects = 0;
};

// Both script and record for the fake stages: the statuses and loadBuildsModel steer them, the
// other members collect what happened. Assigning {} restores the defaults, a load and save that
// succeed with a model built.
struct DriverLog {
    std::vector<std::pair<uint16_t, uint16_t>> rangesSeen;
    int released = 0;
    FilterStatus loadStatus = 0;
    FilterStatus saveStatus = 0;
    bool loadBuildsModel = true;
};
DriverLog gLog;

FilterStatus FakeLoad(const char*, FakeModel** model, FilterOptions* options) {
    if (options) gLog.rangesSeen.emplace_back(options->progressStart, options->progressEnd);
    // Independent of loadStatus, so a load can fail and still hand back a model that has to be
    // released.
    if (gLog.loadBuildsModel) *model = new FakeModel{3};
    return gLog.loadStatus;
}

FilterStatus FakeSave(const char*, FakeModel* model, FilterOptions* options) {
    EXPECT_NE(model, nullptr);
    if (options) gLog.rangesSeen.emplace_back(options->progressStart, options->progressEnd);
    return gLog.saveStatus;
}

void FakeRelease(FakeModel* model) {
    // Counted so that a test can tell a missed release (0) from a repeated one (2).
    ++gLog.released;
    delete model;
}

// The final false leaves the model with the driver, which releases it once the save stage has
// returned.
constexpr ConversionStages<FakeModel> kImportStages{FakeLoad, FakeSave, FakeRelease, false};

TEST(Driver, SplitsTheRangeAtTheMidpoint) {
    struct Case {
        uint16_t start, end, mid;
    };
    // The midpoint needs a sum wider than 16 bits: 40000 + 60000 wrapped to 16 bits would be 34464
    // and give 17232, not 50000. An odd sum rounds down, so 65534 and 65535 give 65534 and the
    // save stage gets the remaining step.
    for (Case c : {Case{0, 100, 50}, Case{40000, 60000, 50000}, Case{65534, 65535, 65534}}) {
        gLog = {};
        FilterOptions options = MakeOptions(c.start, c.end);
        EXPECT_EQ(RunConversion(kImportStages, "in", "out", &options), 0);
        ASSERT_EQ(gLog.rangesSeen.size(), 2u);
        EXPECT_EQ(gLog.rangesSeen[0], std::make_pair(c.start, c.mid));
        EXPECT_EQ(gLog.rangesSeen[1], std::make_pair(c.mid, c.end));
        EXPECT_EQ(gLog.released, 1);
        // The record is left split.
        EXPECT_EQ(options.progressStart, c.mid);
        EXPECT_EQ(options.progressEnd, c.end);
    }
}

TEST(Driver, FailedLoadReleasesTheModelAndSkipsTheSave) {
    gLog = {};
    gLog.loadStatus = STATUS_BAD_FORMAT;
    FilterOptions options = MakeOptions(0, 100);
    EXPECT_EQ(RunConversion(kImportStages, "in", "out", &options), STATUS_BAD_FORMAT);
    EXPECT_EQ(gLog.rangesSeen.size(), 1u);
    EXPECT_EQ(gLog.released, 1);
    // The range was narrowed to its first half before the load, and a failed load returns before
    // the second half is set.
    EXPECT_EQ(options.progressStart, 0);
    EXPECT_EQ(options.progressEnd, 50);
    // A load that built nothing releases nothing.
    gLog = {};
    gLog.loadStatus = STATUS_READ;
    gLog.loadBuildsModel = false;
    EXPECT_EQ(RunConversion(kImportStages, "in", "out", &options), STATUS_READ);
    EXPECT_EQ(gLog.released, 0);
}

TEST(Driver, SaveStatusIsReturnedAndTheModelReleased) {
    gLog = {};
    gLog.saveStatus = STATUS_WRITE;
    // Null options are accepted: the stages still run, but the fakes have no range to record.
    EXPECT_EQ(RunConversion(kImportStages, "in", "out", nullptr), STATUS_WRITE);
    EXPECT_EQ(gLog.released, 1);
    EXPECT_TRUE(gLog.rangesSeen.empty());
}

TEST(Driver, OptionsWithoutCallbackKeepTheirRange) {
    gLog = {};
    // With no progressProc there is nothing to report to, so both stages see 10 to 20 rather than
    // a split at 15.
    FilterOptions options{};
    options.progressStart = 10;
    options.progressEnd = 20;
    EXPECT_EQ(RunConversion(kImportStages, "in", "out", &options), 0);
    const std::pair<uint16_t, uint16_t> unchanged{10, 20};
    EXPECT_EQ(gLog.rangesSeen[0], unchanged);
    EXPECT_EQ(gLog.rangesSeen[1], unchanged);
}

// With the final flag true, the save stage releases the model itself. A further release by the
// driver would make the count 2 and delete the same object twice.
TEST(Driver, ExportSaveStageOwnsTheModel) {
    gLog = {};
    constexpr ConversionStages<FakeModel> exportStages{FakeLoad,
                                                       [](const char*, FakeModel* m, FilterOptions*) {
                                                           FakeRelease(m);
                                                           return FilterStatus{0};
                                                       },
                                                       FakeRelease, true};
    EXPECT_EQ(RunConversion(exportStages, "in", "out", nullptr), 0);
    EXPECT_EQ(gLog.released, 1);
}

// Literal numbers tie each name to its code. A number without an entry, such as 12345, yields a
// fallback string rather than null.
TEST(Status, NamesAndMessages) {
    EXPECT_STREQ(StatusName(350), "STATUS_BAD_FORMAT");
    EXPECT_STREQ(StatusMessage(350), "not a file of this format");
    EXPECT_STREQ(StatusName(850), "STATUS_POINT_OVERRUN");
    EXPECT_STREQ(StatusName(21), "STATUS_SEEK_TEMP");
    EXPECT_STREQ(StatusName(12345), "STATUS_UNKNOWN");
}
