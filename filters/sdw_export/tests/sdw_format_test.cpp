// The file frame: the header, its box and offsets, the units rule, the
// counts and length patched at the end, progress, and failures that leave
// no file. The walker's own refusals are checked here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "kvr/frame/paged_file.h"
#include "kvr/sdw_export/sdw_writer.h"
#include "kvr/testing/fixtures.h"
#include "sdw_test_support.h"

namespace kvr::testing {
namespace {

using sdw::SdwCoordinate;
using sdw::SdwPenWidth;
using sdw::SdwSize;

// A host that records every progress value and answers stopStatus from the
// report with stopAt on.
struct ProgressLog {
    std::vector<uint16_t> values;
    // Counts reports from 1. The default of 65535 is far beyond what the small saves here report,
    // so they run through.
    uint16_t stopAt = 0xFFFF;
    int16_t stopStatus = 0;
};
ProgressLog gLog;

int16_t RecordProgress(uint16_t value) {
    // The value is stored before the comparison: with stopAt 3 the third report is the first to
    // return stopStatus, and later ones would return it too.
    gLog.values.push_back(value);
    return gLog.values.size() >= gLog.stopAt ? gLog.stopStatus : 0;
}

FilterOptions ProgressOptions(uint16_t stopAt = 0xFFFF, int16_t stopStatus = 0) {
    // Replaces the whole global log. Call this just before the save it belongs to, since reports
    // left from an earlier save would count toward stopAt.
    gLog = ProgressLog{{}, stopAt, stopStatus};
    FilterOptions options{};
    options.progressProc = RecordProgress;
    options.progressStart = 0;
    options.progressEnd = 100;
    return options;
}

TEST(SdwHeader, ModelWithoutNodesIsTheBareHeader) {
    // 500 is 0x01F4 and 350 is 0x015E, each stored low byte first, which gives the last four
    // expected bytes.
    ModelBuilder builder({0, 0, 500, 350});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    // Signature, version, 4 zeros, count 0, a zero word, box 0 0 500 350.
    const std::vector<uint8_t> expected = {'S', 'M', 0x02, 0x01, 0, 0, 0, 0,    0,    0,
                                           0,   0,   0,    0,    0, 0, 0xF4, 0x01, 0x5E, 0x01};
    // The assertion comes first because the range of 20 bytes and the word at 20 are read without
    // another size check.
    ASSERT_EQ(r.bytes.size(), 22u);
    EXPECT_EQ(std::vector<uint8_t>(r.bytes.begin(), r.bytes.begin() + 20), expected);
    EXPECT_EQ(Word(r.bytes, 20), 0) << "no nodes: the length stays 0";
}

// The corner at -100, -50 gives offsets 100 and 50. The line's end 0, 10 becomes 100, 60, and the
// header box keeps its size of 500 x 350 while starting at 0.
TEST(SdwHeader, NegativeFrameMovesEveryCoordinate) {
    ModelBuilder builder({-100, -50, 400, 300});
    builder.Line({-100, -50, 0, 10});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    EXPECT_EQ(r.walk.box, (Box16{0, 0, 500, 350}));
    const SdwFigure& line = r.walk.figures.at(0);
    EXPECT_EQ(line.box, (Box16{0, 0, 100, 60}));
    EXPECT_EQ(line.points, (std::vector<Point16>{{0, 0}, {100, 60}}));
}

// Offsets exist for negative corners alone. A frame that starts at 100, 50 keeps that margin, and
// the line's points are written unchanged.
TEST(SdwHeader, PositiveFrameIsNotMoved) {
    ModelBuilder builder({100, 50, 400, 300});
    builder.Line({150, 60, 200, 70});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    EXPECT_EQ(r.walk.box, (Box16{100, 50, 400, 300}));
    EXPECT_EQ(r.walk.figures.at(0).points, (std::vector<Point16>{{150, 60}, {200, 70}}));
}

TEST(SdwUnits, PointsBecomeTwips) {
    // Coordinates: the 16-bit product plus a half, truncated; sizes: the
    // product; pen widths: the low byte of the product.
    EXPECT_EQ(SdwCoordinate(0, 100), 2000);
    // -3 * 20 is -60; adding a half gives -59.5, and truncation toward zero leaves -59.
    EXPECT_EQ(SdwCoordinate(0, -3), -59);
    // 40000 wraps to -25536 in 16 bits, which the half moves toward zero.
    EXPECT_EQ(SdwCoordinate(0, 2000), -25535);
    // A size gets no half, so the same -3 gives -60 here and -59 as a coordinate.
    EXPECT_EQ(SdwSize(0, -3), -60);
    // 260 does not fit the byte a pen width has: its low byte, 4, is what remains.
    EXPECT_EQ(SdwPenWidth(0, 13), static_cast<uint8_t>(260));
    // With EXPORT_UNITS_1440 set the value is already in file units and passes through without the
    // factor 20 or the half.
    EXPECT_EQ(SdwCoordinate(EXPORT_UNITS_1440, -3), -3);
    EXPECT_EQ(SdwSize(EXPORT_UNITS_1440, -3), -3);
    EXPECT_EQ(SdwPenWidth(EXPORT_UNITS_1440, 13), 13);
}

TEST(SdwUnits, ModelAndNodesInPoints) {
    ModelBuilder builder({-3, 0, 100, 50});
    // The model and its nodes carry separate unit flags. The frame is scaled by the model's, the
    // line by its own, which is the last argument of Add; both are cleared so that the two agree.
    builder.model().flags = 0;
    builder.Add(ExportKind::LINE, LineData{-3, 0, 10, 5}, {builder.Pen(0, 0, 2)}, 0);
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    // -3 -> -59, so everything moves by 59.
    EXPECT_EQ(r.walk.box, (Box16{0, 0, 2059, 1000}));
    const SdwFigure& line = r.walk.figures.at(0);
    // The end point is 10 * 20 + 59 = 259 across and 5 * 20 = 100 down, with no vertical offset.
    // The pen width is 2 * 20 = 40 and takes no offset.
    EXPECT_EQ(line.points, (std::vector<Point16>{{0, 0}, {259, 100}}));
    EXPECT_EQ(line.box, (Box16{0, 0, 259, 100}));
    EXPECT_EQ(line.pen.width, 40);
}

// Of the four top-level nodes the line and the group are written, so the count is 2. Of the
// group's three members the line alone is, so the nested count is 1. CountExportObjects only
// supplies the provisional value.
TEST(SdwCounts, SkippedNodesAreNotCountedAtAnyLevel) {
    ModelBuilder builder;
    builder.Line({0, 0, 10, 10});
    builder.Add(ExportKind::POINTS, PolyPointsData{0, {}, {{5, 5}}});
    builder.Add(ExportKind::COMMENT, CommentData{{1, 2, 3}, {}, "NOTE"});
    GroupData group;
    group.members.push_back(ExportNode{ExportKind::LINE, EXPORT_UNITS_1440, LineData{1, 1, 2, 2}, {}});
    group.members.push_back(ExportNode{ExportKind::COMMENT, EXPORT_UNITS_1440, CommentData{{1}, {}, "WM"}, {}});
    group.members.push_back(ExportNode{ExportKind::POINTS, EXPORT_UNITS_1440, PolyPointsData{}, {}});
    builder.Add(ExportKind::GROUP, std::move(group));
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);  // the walker checks both counts against the records
    EXPECT_EQ(r.walk.count, 2);
    EXPECT_EQ(r.walk.All(sdw::SDW_GROUP).at(0)->nestedCount, 1);
}

// Each line takes 31 bytes, so the file has 22 + 93000 = 93022 bytes and the length word holds
// 93022 - 65536 = 27486. The record count still fits its word and stays exact.
TEST(SdwCounts, LengthKeepsItsLow16BitsPastTheWord) {
    ModelBuilder builder;
    for (int i = 0; i < 3000; ++i) builder.Line({0, 0, static_cast<int16_t>(i), 10});
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    ASSERT_EQ(r.bytes.size(), 22u + 3000u * 31u);
    EXPECT_EQ(r.walk.length, static_cast<uint16_t>(r.bytes.size()));
    EXPECT_EQ(r.walk.count, 3000);
}

TEST(SdwCounts, UnknownKindEndsWithLimitAndNoFile) {
    ModelBuilder builder;
    builder.Line({0, 0, 10, 10});
    // WriteSdwNode refuses a kind at or beyond EXPORT_KIND_COUNT before it looks for a table row;
    // a kind inside the range without a row would be skipped with STATUS_OK.
    builder.Add(static_cast<ExportKind>(9), std::monostate{});
    SaveBuilt(builder, STATUS_LIMIT);
    ModelBuilder nested;
    GroupData group;
    // The same refusal has to come out of a group's members and end the whole save.
    group.members.push_back(ExportNode{static_cast<ExportKind>(12), EXPORT_UNITS_1440, std::monostate{}, {}});
    nested.Add(ExportKind::GROUP, std::move(group));
    SaveBuilt(nested, STATUS_LIMIT);
}

// The kind selects the writer while the data is a variant set independently of it, so a writer can
// be handed the wrong alternative and has to answer with a status.
TEST(SdwCounts, KindAndDataThatDisagreeAreRefused) {
    ModelBuilder builder;
    builder.Add(ExportKind::LINE, RectangleData{});
    SaveBuilt(builder, STATUS_BAD_FORMAT);
}

TEST(SdwProgress, ReportsRiseToTheEndAndAStopRemovesTheFile) {
    {
        ModelBuilder builder;
        for (int i = 0; i < 10; ++i) builder.Line({0, 0, 10, 10});
        FilterOptions options = ProgressOptions();
        const SdwResult r = SaveModel(builder.Release(), &options);
        ExpectWalks(r);
        ASSERT_FALSE(gLog.values.empty());
        EXPECT_EQ(gLog.values.front(), 0);
        EXPECT_EQ(gLog.values.back(), 100);
        // Equal neighbours are accepted: progress may repeat a value but may not fall.
        EXPECT_TRUE(std::is_sorted(gLog.values.begin(), gLog.values.end()));
    }
    {
        ModelBuilder builder;
        for (int i = 0; i < 10; ++i) builder.Line({0, 0, 10, 10});
        FilterOptions options = ProgressOptions(3, 77);  // the third report answers 77
        const SdwResult r = SaveModel(builder.Release(), &options);
        EXPECT_EQ(r.status, 77);
        EXPECT_FALSE(r.outputLeft);
    }
}

TEST(SdwFailures, AFailedWriteAnywhereIsAWriteFailure) {
    // A memory file that cannot grow past its cap fails its writes midway,
    // inside a group's nested drawing.
    ModelBuilder builder;
    // 3000 lines of 31 bytes come to 93000 bytes, well past the cap of 40000, so the failure falls
    // among the group's members.
    GroupData group;
    for (int i = 0; i < 3000; ++i) {
        group.members.push_back(ExportNode{ExportKind::LINE, EXPORT_UNITS_1440, LineData{0, 0, 1, 1}, {}});
    }
    builder.Add(ExportKind::GROUP, std::move(group));
    NameDescriptor descriptor{};
    descriptor.form = NAME_FORM_MEMORY;
    // The cap is a global of the process. It is put back right after the save, before the checks,
    // so that later tests find it unchanged.
    const uint32_t cap = gMemoryCap;
    // Opening a stream sets the cap: it is lowered at the first report,
    // which comes once the output is open.
    FilterOptions options{};
    // The lambda captures nothing because it has to convert to a plain function pointer; it
    // reaches the cap through the global.
    options.progressProc = [](uint16_t) -> int16_t {
        gMemoryCap = 40000;
        return 0;
    };
    // For a memory target the name argument is the descriptor's address, not text. The block it
    // receives is freed by this test after the save.
    const FilterStatus status = sdw::SaveSdw(reinterpret_cast<const char*>(&descriptor), builder.Release(), &options);
    gMemoryCap = cap;
    std::free(descriptor.u.memory.memData);
    EXPECT_EQ(status, STATUS_WRITE);

    ScratchDir dir;
    ModelBuilder unopened;
    // The directory "missing" does not exist, so the output cannot be created.
    EXPECT_EQ(sdw::SaveSdw(dir.File("missing/out.sdw").c_str(), unopened.Release(), nullptr), STATUS_CREATE_OUTPUT);
    EXPECT_EQ(sdw::SaveSdw(nullptr, nullptr, nullptr), STATUS_BAD_FORMAT);
}

TEST(SdwWalker, RefusesBrokenFiles) {
    ModelBuilder builder;
    builder.Line({0, 0, 10, 10});
    GroupData group;
    group.members.push_back(ExportNode{ExportKind::LINE, EXPORT_UNITS_1440, LineData{1, 1, 2, 2}, {}});
    builder.Add(ExportKind::GROUP, std::move(group));
    const SdwResult r = SaveBuilt(builder);
    ExpectWalks(r);
    struct Case {
        const char* name;
        size_t at;
        uint8_t value;
    };
    // The offsets add up from the 22-byte header, the 31-byte line record and 18 bytes of the
    // group record before its nested header. Within either header the count is at 8 and the length
    // at 20.
    const Case cases[] = {
        {"signature", 0, 'X'},
        {"top-level count", 8, 3},
        {"top-level length", 20, 0},
        {"line length", 22 + 2, 32},
        {"record type", 22, 3},
        {"nested count", 22 + 31 + 18 + 8, 2},
        {"nested length", 22 + 31 + 18 + 20, 50},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so one wrong byte is the sole cause of the refusal.
        std::vector<uint8_t> broken = r.bytes;
        broken[c.at] = c.value;
        EXPECT_FALSE(WalkSdw(broken).ok) << c.name;
    }
    // One byte less and one byte more are both refused: the records have to end exactly where the
    // file does.
    std::vector<uint8_t> shorter(r.bytes.begin(), r.bytes.end() - 1);
    EXPECT_FALSE(WalkSdw(shorter).ok) << "truncated";
    std::vector<uint8_t> longer = r.bytes;
    longer.push_back(0);
    EXPECT_FALSE(WalkSdw(longer).ok) << "trailing byte";
}

}  // namespace
}  // namespace kvr::testing
