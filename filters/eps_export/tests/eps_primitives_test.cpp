// Numbers, colours, widths, dashes and the page fitting.
#include <gtest/gtest.h>

#include "eps_test_support.h"
#include "kvr/eps_export/eps_state.h"
#include "kvr/eps_export/eps_writer.h"
#include "kvr/eps_export/ps_primitives.h"
#include "kvr/testing/fixtures.h"

namespace kvr::eps_export {
namespace {

using testing::ShapeListBuilder;

// Decimals past the second are cut, not rounded: 0.999 gives 0.99. A whole value gets one decimal,
// 30.0, and a fraction gets two, so -0.5 becomes -0.50.
TEST(FormatPsNumber, TruncatesToTwoDecimals) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{30.0f, "30.0"},
                 {12.25f, "12.25"},
                 {2.0625f, "2.06"},
                 {-0.5f, "-0.50"},
                 {-1.5f, "-1.50"},
                 {0.999f, "0.99"},
                 {1.0f, "1.0"},
                 {23.3333f, "23.33"},
                 // Integer parts beyond 16 bits are written whole.
                 {40000.5f, "40000.50"}};
    for (const auto& c : cases) EXPECT_EQ(FormatPsNumber(c.value), c.text) << c.value;
}

// Runs a primitive on a fresh writer over a scratch file and returns what it wrote.
template <typename Write>
std::string Written(Write write, int32_t divisor = 1) {
    testing::ScratchDir dir;
    const std::string path = dir.File("p.eps");
    PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
    ResetEpsWriter(output);
    // The divisor is set after the reset, which puts the writer back to its starting state,
    // remembered dash pattern included.
    gEps.scaleDivisor = divisor;
    write();
    ClosePagedFile(output);
    return testing::ReadFileText(path);
}

TEST(PsPrimitives, ColoursAreGreysOrRgbTriples) {
    const struct {
        uint32_t colorRef;
        const char* line;
    } cases[] = {{0xFFFFFF, "1.0 g\r\n"},
                 {0x000000, "0.0 g\r\n"},
                 {0x808080, "0.50 g\r\n"},
                 {0x0000FF, "1.0 0.0 0.0 gc\r\n"},
                 {0xC8C040, "0.25 0.75 0.78 gc\r\n"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Written([&] { WritePsFillColor(c.colorRef); }), c.line);
        EXPECT_EQ(Written([&] { WritePsStrokeColor(c.colorRef); }), c.line);
    }
}

TEST(PsPrimitives, PageMappingAndWidthsUseTheDivisor) {
    EXPECT_EQ(Written([] { WritePsMoveTo({10, 0}); }, 3), "23.33 40.0 m\r\n");
    EXPECT_EQ(Written([] { WritePsLineTo({0, 0}); }), "20.0 40.0 l\r\n");
    EXPECT_EQ(Written([] { WritePsLineWidth(3); }, 2), "2 sw\r\n");
    EXPECT_EQ(Written([] { WritePsLineWidth(0); }), "0 sw\r\n");
    // Curve points are whole numbers; the arc radius has no offset.
    EXPECT_EQ(Written([] { WritePsCurveTo({1, 1}, {2, 2}, {3, 3}); }, 2), "20.0 40.0 21.0 41.0 21.0 41.0 c\r\n");
    EXPECT_EQ(Written([] { WritePsArcTo({0, 0}, {10, 0}, 5); }, 2), "20.0 40.0 25.0 40.0 2.50 arcto\r\n");
}

TEST(PsPrimitives, DashPatternIsWrittenOnlyWhenItChanges) {
    // The calls share one Written because the remembered pattern would not outlive its reset.
    // Eight calls leave five lines: the first solid, the second dash and PEN_NONE write nothing.
    const std::string text = Written([] {
        WritePsDash(PEN_SOLID);  // the setup lines' pattern
        WritePsDash(PEN_DASH);
        WritePsDash(PEN_DASH);
        WritePsDash(PEN_NONE);  // remembered, nothing written
        WritePsDash(PEN_SOLID);
        WritePsDash(PEN_DOT);
        WritePsDash(PEN_DASH_DOT);
        WritePsDash(PEN_DASH_DOT_DOT);
    });
    EXPECT_EQ(text, "[2 2] 0 d\r\n[] 0 d\r\n[1] 0 d\r\n[2 1 1 1] 0 d\r\n[2 1 1 1 1 1] 0 d\r\n");
}

TEST(EpsPrintf, KeepsTheFormatRulesAndTakesTextsAsArguments) {
    // Doubled percent signs in the format are halved, but those in the argument stay, since it is
    // copied and not read as a format.
    EXPECT_EQ(Written([] { EpsPrintf("%%%%Title: %s\r\n", {std::string_view("a%d%s")}); }), "%%Title: a%d%s\r\n");
    EXPECT_EQ(Written([] { EpsPrintf("%/Symbol %d z", {int16_t{-12}}); }), "/Symbol -12 z");
}

// At 1200 by 1700 the height asks for 3; the width alone would fit with 2.
TEST(PageFitting, TheDivisorFitsTheDrawingIntoThePage) {
    const struct {
        FrameBox extents;
        int32_t divisor;
    } cases[] = {
        {{0, 0, 619, 839}, 1},
        {{0, 0, 620, 839}, 2},
        {{0, 0, 1200, 1700}, 3},
        {{619, 839, 0, 0}, 1},                 // extents given right to left and bottom to top
        {{-20000, -20000, 20000, 20000}, 67},  // spread over more than 32767 units
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeScaleDivisor(DrawingBoundsOf(c.extents)), c.divisor)
            << c.extents.x0 << " " << c.extents.y0 << " " << c.extents.x1 << " " << c.extents.y1;
    }
    const MirrorBox ordered = DrawingBoundsOf({100, 50, 0, 0});
    EXPECT_EQ(ordered.minX, 0);
    EXPECT_EQ(ordered.minY, 0);
    EXPECT_EQ(ordered.maxX, 100);
    EXPECT_EQ(ordered.maxY, 50);
}

// The span of 40000 exceeds int16_t. Divided by 67 it is 597.01, and the offsets 20 and 40 make
// 617.01 and 637.01. The pen width 1 / 67 rounds to 0, PostScript's thinnest line.
TEST(PageFitting, WideExtentsFitThePage) {
    auto list = ShapeListBuilder().Line(-20000, -20000, 20000, 20000).Pen(0, 1).Build();
    const WrittenEps written = WriteEps(std::move(list), {-20000, -20000, 20000, 20000});
    ASSERT_EQ(written.status, STATUS_OK);
    // Rounded up, so that it holds the drawing's 617.01 by 637.01.
    EXPECT_EQ(written.lines[3], "%%BoundingBox: 20 40 618 638");
    EXPECT_EQ(written.drawing, (std::vector<std::string>{"0 sw", "n", "20.0 637.01 m", "617.01 40.0 l", "0.0 g", "s"}));
}

}  // namespace
}  // namespace kvr::eps_export
