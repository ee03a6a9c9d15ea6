// The HEADER's computed extents, the TABLES and the frame of the file.
#include <gtest/gtest.h>

#include "dxf_test_support.h"
#include "kvr/dxf_export/dxf_tables.h"
#include "kvr/dxf_export/dxf_writer.h"
#include "kvr/testing/fixtures.h"

namespace kvr {
namespace {

using testing::ModelBuilder;
using testing::SaveModel;

FixedBox Frame(int16_t x0, int16_t y0, int16_t x1, int16_t y1) { return FixedBoxFromShorts({x0, y0, x1, y1}); }

TEST(DxfHeaderTest, WideAndTallFrames) {
    const DxfExtents wide = ComputeDxfExtents(Frame(0, 0, 14400, 10800));  // 4:3 is wide by equality
    EXPECT_TRUE(wide.wide);
    EXPECT_FLOAT_EQ(wide.divisor, static_cast<float>((14400 + 10.8) / 10.8));

    const DxfExtents tall = ComputeDxfExtents(Frame(0, 0, 7200, 14400));
    EXPECT_FALSE(tall.wide);
    EXPECT_FLOAT_EQ(tall.divisor, static_cast<float>((14400 + 8.1) / 8.1));
}

// The $EXTMIN and $EXTMAX groups of a saved drawing with the frame.
std::string SavedExtents(Box16 frame) {
    ModelBuilder b(frame);
    const auto saved = SaveModel(b.Release());
    EXPECT_EQ(saved.status, STATUS_OK);
    const size_t from = saved.text.find("  9\r\n$EXTMIN");
    const size_t to = saved.text.find("  9\r\n$LIMMIN");
    if (from == std::string::npos || to == std::string::npos) return "";
    return saved.text.substr(from, to - from);
}

TEST(DxfHeaderTest, ExtentsAreTheFramesCornersPlacedAsTheEntities) {
    // Every case has the divisor 101 (a frame 1080 wide from 0, or with
    // offsets), so the corners read back as whole numbers.
    struct Case {
        Box16 frame;
        const char* extents;
    };
    const Case cases[] = {
        {{0, 0, 1080, 810}, "0.00000 0.00000 10.6930 8.0198"},
        // A frame away from the origin: its corners, not the span from 0.
        {{505, 202, 1080, 810}, "5.00000 2.00000 10.6930 8.0198"},
        // Negative corners are moved to 0 by the offsets.
        {{-101, -202, 979, 608}, "0.00000 0.00000 10.6930 8.0198"},
        {{0, 0, 0, 0}, "0.00000 0.00000 0.00000 0.00000"},
    };
    for (const Case& c : cases) {
        const std::string text = SavedExtents(c.frame);
        std::vector<std::string> values;
        for (const auto& [code, value] : testing::ParseGroups(text)) {
            if (code == 10 || code == 20) values.push_back(value);
        }
        std::string joined;
        for (const std::string& v : values) joined += (joined.empty() ? "" : " ") + v;
        EXPECT_EQ(joined, c.extents) << c.frame.x0 << "," << c.frame.y0;
        EXPECT_NE(text.find("$EXTMAX"), std::string::npos);
    }
}

TEST(DxfHeaderTest, NegativeFramesGiveOffsets) {
    const DxfExtents e = ComputeDxfExtents(Frame(-500, -300, 500, 300));
    EXPECT_EQ(e.width, 1000.0f);
    EXPECT_EQ(e.height, 600.0f);
    EXPECT_EQ(e.offsetX, 500.0f);
    EXPECT_EQ(e.offsetY, 300.0f);
    // A frame wholly at or above 0 spans from 0 to its far edge.
    const DxfExtents positive = ComputeDxfExtents(Frame(1000, 2000, 3000, 2500));
    EXPECT_EQ(positive.width, 3000.0f);
    EXPECT_EQ(positive.height, 2500.0f);
    EXPECT_EQ(positive.offsetX, 0.0f);
    // Only one negative corner.
    const DxfExtents mixed = ComputeDxfExtents(Frame(-100, 0, 900, 400));
    EXPECT_EQ(mixed.width, 1000.0f);
    EXPECT_EQ(mixed.offsetX, 100.0f);
    EXPECT_EQ(mixed.offsetY, 0.0f);
}

TEST(DxfHeaderTest, DrawingWithoutExtentHasTheLeastDivisor) {
    EXPECT_EQ(ComputeDxfExtents(Frame(0, 0, 0, 0)).divisor, 1.0f);
}

TEST(DxfHeaderTest, EmptyDrawingIsACompleteFileWithEmptyEntities) {
    ModelBuilder b;
    const auto saved = SaveModel(b.Release());
    ASSERT_EQ(saved.status, STATUS_OK);
    const DxfFixedTexts& f = GetDxfFixedTexts();
    EXPECT_TRUE(saved.text.starts_with(f.headerOpening +
                                       "  9\r\n$EXTMIN\r\n 10\r\n0.00000\r\n 20\r\n0.00000\r\n 30\r\n0.0\r\n"
                                       "  9\r\n$EXTMAX\r\n 10\r\n10.7919\r\n 20\r\n8.0939\r\n 30\r\n0.0\r\n" +
                                       f.headerVariables + f.headerClosing + f.tablesHead + f.linetypeTable));
    EXPECT_TRUE(saved.text.ends_with(f.blocksSection + f.entitiesHead + f.trailer));
    // One layer "0" and the STANDARD style alone.
    EXPECT_NE(
        saved.text.find("  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n     1\r\n  0\r\nLAYER\r\n  2\r\n0\r\n 70\r\n     0"
                        "\r\n 62\r\n     7\r\n  6\r\nCONTINUOUS\r\n  0\r\nENDTAB\r\n"),
        std::string::npos);
    EXPECT_NE(
        saved.text.find("  0\r\nTABLE\r\n  2\r\nSTYLE\r\n 70\r\n     1\r\n  0\r\nSTYLE\r\n  2\r\nSTANDARD\r\n"
                        " 70\r\n     0\r\n 40\r\n0.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n 71\r\n     0\r\n 42\r\n0.0\r\n"
                        "  3\r\ntxt\r\n  4\r\n\r\n  0\r\nENDTAB\r\n"),
        std::string::npos);
    EXPECT_TRUE(testing::EntitiesOf(saved.text).empty());
    testing::ParseGroups(saved.text);  // the whole file is well-formed groups
}

TEST(DxfHeaderTest, StyleTableListsTheStylesUsedInOrder) {
    ModelBuilder b;
    b.Font(100, 0, 0, 0x10, FONT_ITALIC);
    b.Font(120, 0, 0, 0x40, 0);
    b.Font(140, 0, 0, 0x10, FONT_ITALIC | FONT_BOLD);
    const auto saved = SaveModel(b.Release());
    ASSERT_EQ(saved.status, STATUS_OK);
    const auto groups = testing::ParseGroups(saved.text);
    std::vector<std::string> styles;
    std::string count;
    for (size_t i = 0; i + 2 < groups.size(); ++i) {
        if (groups[i] == testing::Group{2, "STYLE"}) count = groups[i + 1].second;
        if (groups[i] == testing::Group{0, "STYLE"}) styles.push_back(groups[i + 1].second);
    }
    EXPECT_EQ(count, "     3");
    EXPECT_EQ(styles, (std::vector<std::string>{"STANDARD", "ITALICC", "SCRIPTS"}));
}

TEST(DxfHeaderTest, NamedPagesAreLayers) {
    ModelBuilder b;
    b.page().name = "Plan";
    b.page().flags = 3;
    b.model().pages.emplace_back().name = "";
    const auto saved = SaveModel(b.Release());
    ASSERT_EQ(saved.status, STATUS_OK);
    EXPECT_NE(saved.text.find("LAYER\r\n 70\r\n     2\r\n  0\r\nLAYER\r\n  2\r\nPlan\r\n 70\r\n     4\r\n"),
              std::string::npos);
    EXPECT_NE(saved.text.find("  0\r\nLAYER\r\n  2\r\n0\r\n 70\r\n     0\r\n"), std::string::npos);
}

TEST(DxfHeaderTest, SecondConversionWritesTheSameHeader) {
    auto headerOf = [](Box16 frame) {
        ModelBuilder b(frame);
        b.Line({0, 0, 100, 100});
        const auto saved = SaveModel(b.Release());
        EXPECT_EQ(saved.status, STATUS_OK);
        return saved.text.substr(0, saved.text.find("  0\r\nENDSEC\r\n"));
    };
    const std::string first = headerOf({-500, -300, 500, 300});
    headerOf({0, 0, 7200, 14400});  // a conversion in between with other extents
    EXPECT_EQ(headerOf({-500, -300, 500, 300}), first);
    EXPECT_EQ(gDxfWriter.precision, 4);
}

TEST(DxfHeaderTest, OutputThatCannotBeCreatedReleasesTheModel) {
    testing::ScratchDir dir;
    ModelBuilder b;
    const std::string path = dir.File("missing/folder/out.dxf");
    EXPECT_EQ(SaveDxf(path.c_str(), b.Release(), nullptr), STATUS_CREATE_OUTPUT);  // ASan sees no leak
    EXPECT_EQ(SaveDxf(nullptr, nullptr, nullptr), STATUS_BAD_FORMAT);
}

TEST(DxfHeaderTest, FailedFinalWriteGivesWriteStatus) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ModelBuilder b;
    EXPECT_EQ(SaveDxf("/dev/full", b.Release(), nullptr), STATUS_WRITE);
}

// A file many times the output buffer: every entity once, in order, and
// the trailer; a stream that fails part way gives STATUS_WRITE.
TEST(DxfHeaderTest, OutputPastTheBufferKeepsEveryEntity) {
    constexpr int kLines = 30000;  // about 3.6 MB of DXF
    auto lines = [] {
        ModelBuilder b(testing::kDivisor101Frame);
        for (int i = 0; i < kLines; ++i) {
            b.Line({static_cast<int16_t>(i % 1000), 0, static_cast<int16_t>(i % 1000), static_cast<int16_t>(i % 810)});
        }
        return b.Release();
    };
    const auto saved = SaveModel(lines());
    ASSERT_EQ(saved.status, STATUS_OK);
    ASSERT_GT(saved.text.size(), 3 * kDxfOutputBufferSize);
    const auto entities = testing::EntitiesOf(saved.text);
    ASSERT_EQ(entities.size(), static_cast<size_t>(kLines));
    // The x of each line, in the order the model holds them.
    for (int i = 0; i < kLines; i += 997) {
        EXPECT_EQ(entities[static_cast<size_t>(i)].Value(10),
                  FormatDxfReal(static_cast<float>(i % 1000) / 101.0f, DXF_ENTITY_PRECISION))
            << i;
    }
    EXPECT_TRUE(saved.text.ends_with("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));

    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Pages go to the device while the entities are written, not at the close.
    gPageBudget = 4 * PAGE_SIZE_DEFAULT;
    EXPECT_EQ(SaveDxf("/dev/full", lines(), nullptr), STATUS_WRITE);
    gPageBudget = PAGE_BUDGET_DEFAULT;
}

struct ProgressLog {
    static inline std::vector<uint16_t> values;
    static inline int stopAfter = -1;
    static int16_t Record(uint16_t value) {
        values.push_back(value);
        return stopAfter >= 0 && static_cast<int>(values.size()) > stopAfter ? 77 : 0;
    }
};

TEST(DxfHeaderTest, ProgressAndAbort) {
    FilterOptions options{};
    options.progressProc = ProgressLog::Record;
    options.progressStart = 50;
    options.progressEnd = 100;
    {
        ModelBuilder b;
        for (int i = 0; i < 4; ++i) b.Line({0, 0, 10, 10});
        ProgressLog::values.clear();
        ProgressLog::stopAfter = -1;
        ASSERT_EQ(SaveModel(b.Release(), &options).status, STATUS_OK);
        EXPECT_EQ(ProgressLog::values, (std::vector<uint16_t>{50, 62, 75, 87, 100, 100}));
    }
    {
        // The host stops it after the first object: its value is the status,
        // the file has no trailer.
        ModelBuilder b;
        for (int i = 0; i < 4; ++i) b.Line({0, 0, 10, 10});
        ProgressLog::values.clear();
        ProgressLog::stopAfter = 1;
        options.progressStart = 0;
        const auto saved = SaveModel(b.Release(), &options);
        EXPECT_EQ(saved.status, 77);
        EXPECT_EQ(testing::EntitiesOf(saved.text).size(), 1u);
        EXPECT_FALSE(saved.text.ends_with("EOF\r\n"));
        EXPECT_EQ(ProgressLog::values.size(), 2u);  // no final report after a failure
    }
}

}  // namespace
}  // namespace kvr

namespace kvr {
namespace {

struct RangeCheck {
    static inline uint16_t highest = 0;
    static int16_t Record(uint16_t value) {
        highest = std::max(highest, value);
        return 0;
    }
};

TEST(DxfHeaderTest, DrawingOfMoreThan65535NodesIsWrittenWhole) {
    // 65,536 nodes: a 16-bit count would be 0 and skip the object loop.
    testing::ModelBuilder b;
    for (int i = 0; i < 65535; ++i) b.Add(ExportKind::COMMENT, CommentData{});
    b.Line({0, 0, 100, 100});
    FilterOptions options{};
    options.progressProc = RangeCheck::Record;
    options.progressEnd = 100;
    const auto saved = testing::SaveModel(b.Release(), &options);
    ASSERT_EQ(saved.status, STATUS_OK);
    const auto entities = testing::EntitiesOf(saved.text);
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].type, "LINE");
    EXPECT_TRUE(saved.text.ends_with("EOF\r\n"));
    EXPECT_EQ(RangeCheck::highest, 100);  // progress stays inside its range
}

}  // namespace
}  // namespace kvr
