// Labels: pen, anchor, slant, direction, size and the characters.
#include <gtest/gtest.h>

#include "hpgl_test_support.h"

namespace kvr::testing {
namespace {

// Numbers are checked directly through FormatHpglNumber, labels by plotting a one-object list in a
// 720 x 570 frame unless a test gives another. A few tests compare the whole body, while the
// table-driven ones search for the one fragment their case changes. Expected sizes and directions
// rely on the truncation that the number test pins down.
TEST(HpglNumbers, TruncatedToTwoDecimals) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.3639, "0.36"}, {-0.5, "-0.50"},       {0.0, "0.00"},     {5.5555, "5.55"},  {1.0, "1.00"},
        {0.7, "0.70"},    {-0.0000039, "-0.00"}, {12.999, "12.99"}, {100.0, "100.00"},
    };
    // 5.5555 stays 5.55 because nothing is rounded, and -0.0000039 keeps its sign although its
    // digits are all zero.
    for (const Case& c : cases) EXPECT_EQ(hpgl_export::FormatHpglNumber(c.value), c.text) << c.value;
}

std::string LabelBody(ShapeListBuilder& b, HpglFrame frame = {0, 0, 720, 570}) {
    return Body(PlotOfList(b.Build(), frame));
}

TEST(HpglLabels, PlainLabelOfFiveCharacters) {
    ShapeListBuilder b;
    b.Label("Hello", 100, 200).Box(100, 200, 400, 250);
    // SR is in percent of the frame: 300 / 5 characters = 60 of 720 is 8.33, two thirds of it
    // 5.55; the height 50 of 570 is 8.77, two thirds 5.84.
    EXPECT_EQ(LabelBody(b), "SP1;PA100,200;\r\nSL;DI;SR5.55,5.84;LBHello\x03\r\n");
}

TEST(HpglLabels, SlantDirectionAndSize) {
    struct Case {
        const char* name;
        int16_t rotation;
        uint8_t style;
        int16_t width;
        const char* expected;
    } cases[] = {
        {"italic", 0, 0x02, 6, "SL0.36;DI;SR"},
        {"turned 90 degrees", 900, 0, 6, "SL;DI0.00,1.00;SR"},
        {"turned 180 degrees", 1800, 0, 6, "SL;DI-1.00,0.00;SR"},
        {"turned 45 degrees", 450, 0, 6, "SL;DI0.70,0.70;SR"},
        {"turned 270 degrees", 2700, 0, 6, "SL;DI-0.00,-1.00;SR"},
        // A font of the default width takes the width its height implies
        // (half the height a character: 25 of 720, two thirds of it).
        {"no width", 0, 0, 0, "SL;DI;SR2.31,5.84;LB"},
    };
    for (const Case& c : cases) {
        ShapeListBuilder b;
        b.Label("Hello", 100, 200).Box(100, 200, 400, 250).CharSize(12, c.width);
        // Rotation is in tenths of a degree, and DI takes its cosine and sine. At 270 degrees the
        // cosine comes out a tiny negative number, hence "-0.00".
        b.Last().rotation = c.rotation;
        b.Last().penStyle = c.style;
        EXPECT_NE(LabelBody(b).find(c.expected), std::string::npos) << c.name << ": " << LabelBody(b);
    }
}

TEST(HpglLabels, AScaleWindowWithoutWidthKeepsTheDefaultSize) {
    ShapeListBuilder b;
    b.Label("Hello", 100, 200).Box(100, 200, 400, 250);
    // A percentage of a zero width cannot be formed, so SI without parameters replaces SR.
    EXPECT_NE(LabelBody(b, {0, 0, 0, 570}).find("SL;DI;SI;LB"), std::string::npos);
}

TEST(HpglLabels, AnchoredByTheAlignment) {
    struct Case {
        uint8_t alignment;
        const char* anchor;
    } cases[] = {
        {0, "PA100,200;"}, {1, "PA250,200;"}, {2, "PA401,200;"}, {4, "PA100,175;"},
        {5, "PA250,175;"}, {6, "PA401,175;"}, {9, "PA250,200;"}, {8, "PA100,200;"},
    };
    for (const Case& c : cases) {
        ShapeListBuilder b;
        b.Label("Hello", 100, 200).Box(100, 200, 401, 250);
        b.Last().alignment = c.alignment;
        // The low two bits choose left, centre or right: (100 + 401) / 2 gives 250 after
        // truncation. Bit 4 takes half the box height off y, 200 - 25 = 175, while 8 leaves y
        // alone.
        EXPECT_NE(LabelBody(b).find(c.anchor), std::string::npos) << int{c.alignment};
    }
}

TEST(HpglLabels, TheTerminatorCannotEndALabelEarlyAndNoCharactersWriteNothing) {
    ShapeListBuilder b;
    b.Label(std::string("a\x03"
                        "PG;b"),
            0, 0)
        .Box(0, 0, 30, 10);
    // The plotter ends a label at the 0x03 character, so one inside the text is dropped; otherwise
    // "PG;b" would be read as commands.
    EXPECT_NE(LabelBody(b).find("LBaPG;b\x03\r\n"), std::string::npos);
    ShapeListBuilder empty;
    empty.Label("", 0, 0);
    // Not even the pen selection or the move is written.
    EXPECT_EQ(LabelBody(empty), "");
}

TEST(HpglText, ATextObjectWithoutItsRunBlockIsRefused) {
    ShapeListBuilder b;
    b.Object(KIND_TEXT);
    EXPECT_EQ(PlotOfList(b.Build()), "(status 64)");
}

}  // namespace
}  // namespace kvr::testing
