// Shown text placed by the current point and matrix of the path operators,
// in the current font that gsave and grestore keep with the graphics state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvr/eps_import/error_codes.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

// Runs short PostScript programs through InterpretAtPointScale and checks the labels they show,
// the status they end with and the operands left on the stack. Many programs start with this font
// prefix, whose closing space keeps setfont apart from the token appended to it. Each run's status
// or label count is asserted before a label is indexed, so a program that shows too little ends
// the test there.
constexpr const char* kBold12 = "/Helvetica-Bold findfont 12 scalefont setfont ";

TEST(TextWithGraphicsState, ShowStandsAtTheCurrentPoint) {
    const testing::Interpreted run = testing::InterpretAtPointScale(std::string(kBold12) + "100 200 moveto (Hi) show currentpoint");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 1u);
    const testing::ShownLabel& label = run.labels[0];
    // The bold of the font name is reported as style 1, not as part of the face.
    EXPECT_EQ(label.face, "HELVETICA");
    EXPECT_EQ(label.style, 1);
    EXPECT_EQ(label.height, 12);
    EXPECT_EQ(label.width, 6);
    EXPECT_EQ(label.rotation, 0);
    EXPECT_FLOAT_EQ(label.x, 100.0f);
    // The label's y is not the baseline: it lies 0.8 of the height above it, 200 + 0.8 * 12 =
    // 209.6.
    EXPECT_FLOAT_EQ(label.y, 209.6f);
    // The current point moved on by the text: 6 for H, 2 for i.
    EXPECT_EQ(run.stack, (std::vector<std::string>{"108.0", "200.0"}));
}

TEST(TextWithGraphicsState, TheMatrixScalesAndTurnsText) {
    testing::Interpreted run = testing::InterpretAtPointScale(std::string(kBold12) + "10 10 scale 10 20 moveto (Hi) show");
    ASSERT_EQ(run.labels.size(), 1u);
    // The matrix multiplies both sizes by ten: height 12 becomes 120 and width 6 becomes 60.
    EXPECT_EQ(run.labels[0].height, 120);
    EXPECT_EQ(run.labels[0].width, 60);
    EXPECT_EQ(run.labels[0].rotation, 0);

    run = testing::InterpretAtPointScale(std::string(kBold12) + "[0 1 -1 0 0 0] setmatrix 10 20 moveto (Hi) show");
    ASSERT_EQ(run.labels.size(), 1u);
    // The matrix sends the x axis to (0, 1), a quarter turn counter-clockwise. Rotation is in
    // tenths of a degree and counts the other way, so 90 degrees reads as 3600 - 900 = 2700.
    EXPECT_EQ(run.labels[0].rotation, 2700);
    EXPECT_EQ(run.labels[0].height, 12);
    EXPECT_EQ(run.labels[0].width, 6);
}

TEST(TextWithGraphicsState, AMirroringMatrixShowsAtTheCurrentPoint) {
    // Drawings in a y-down space set their text upright this way (fig2dev).
    const testing::Interpreted run =
        testing::InterpretAtPointScale(std::string(kBold12) + "100 200 moveto gsave 1 -1 scale (Hi) show grestore currentpoint");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 1u);
    EXPECT_FLOAT_EQ(run.labels[0].x, 100.0f);
    // The point was set before the flip, so it stays at 200. The label still rises 9.6 above it
    // and its height stays positive, just as without the mirroring.
    EXPECT_FLOAT_EQ(run.labels[0].y, 209.6f);
    EXPECT_EQ(run.labels[0].height, 12);
    // The show moved the point on only inside gsave, so grestore brings back 100 rather than
    // leaving 108.
    EXPECT_EQ(run.stack, (std::vector<std::string>{"100.0", "200.0"}));
}

TEST(TextWithGraphicsState, SelectfontSetsTheFontFindfontWouldMake) {
    // The size may be a number or a six-element matrix; both forms must give the same label.
    for (const char* select : {"/Helvetica-Bold 12 selectfont ", "/Helvetica-Bold [12 0 0 12 0 0] selectfont "}) {
        const testing::Interpreted run = testing::InterpretAtPointScale(std::string(select) + "100 200 moveto (Hi) show");
        ASSERT_EQ(run.status, 0) << select;
        ASSERT_EQ(run.labels.size(), 1u) << select;
        EXPECT_EQ(run.labels[0].face, "HELVETICA") << select;
        EXPECT_EQ(run.labels[0].style, 1) << select;
        EXPECT_EQ(run.labels[0].height, 12) << select;
        EXPECT_EQ(run.labels[0].width, 6) << select;
    }
    EXPECT_EQ(testing::InterpretAtPointScale("/Helvetica (big) selectfont").status, PS_ERR_TYPE);
    // The font key has to be a name, so a number in its place is a type error even with a valid
    // size.
    EXPECT_EQ(testing::InterpretAtPointScale("12 12 selectfont").status, PS_ERR_TYPE);
    EXPECT_EQ(testing::InterpretAtPointScale("12 selectfont").status, PS_ERR_STACK_UNDERFLOW);
}

TEST(TextWithGraphicsState, GlyphshowShowsTheGlyphsCharacterAndMovesOn) {
    const testing::Interpreted run = testing::InterpretAtPointScale(
        std::string(kBold12) +
        "0 0 moveto /H glyphshow /i glyphshow /parenleft glyphshow /minus glyphshow /eacute glyphshow "
        "/zero glyphshow /asciitilde glyphshow /uni2192 glyphshow");
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> texts;
    for (const testing::ShownLabel& label : run.labels) texts.push_back(label.text);
    // A glyph the character set lacks shows nothing.
    EXPECT_EQ(texts, (std::vector<std::string>{"H", "i", "(", "-", "\xE9", "0", "~"}));
    ASSERT_EQ(run.labels.size(), 7u);
    EXPECT_FLOAT_EQ(run.labels[1].x, 6.0f);
    // Each glyph starts where the last one ended: 6 for H, then 2 more for i, gives 8.
    EXPECT_FLOAT_EQ(run.labels[2].x, 8.0f);
    EXPECT_EQ(testing::InterpretAtPointScale("5 glyphshow").status, PS_ERR_TYPE);
    EXPECT_EQ(testing::InterpretAtPointScale("glyphshow").status, PS_ERR_STACK_UNDERFLOW);
}

TEST(TextWithGraphicsState, ConsecutiveShowsFollowEachOther) {
    const testing::Interpreted run =
        testing::InterpretAtPointScale(std::string(kBold12) + "0 0 moveto (abc) show (def) show 10 10 scale 0 0 moveto (a) show (b) show");
    ASSERT_EQ(run.labels.size(), 4u);
    EXPECT_FLOAT_EQ(run.labels[0].x, 0.0f);
    EXPECT_FLOAT_EQ(run.labels[1].x, 18.0f);  // three characters of width 6
    EXPECT_FLOAT_EQ(run.labels[1].y, run.labels[0].y);
    // Scaled text advances by its scaled width.
    EXPECT_FLOAT_EQ(run.labels[3].x - run.labels[2].x, 60.0f);
}

TEST(TextWithGraphicsState, GrestoreBringsBackTheFont) {
    const testing::Interpreted run = testing::InterpretAtPointScale(
        std::string(kBold12) +
        "0 0 moveto gsave /Times-Roman findfont 20 scalefont setfont (a) show grestore (b) show "
        "save /Courier findfont 30 scalefont setfont restore (c) show");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 3u);
    EXPECT_EQ(run.labels[0].face, "TIMES-ROMAN");
    EXPECT_EQ(run.labels[0].height, 20);
    // Label 1 follows grestore and label 2 follows restore; both must be back in the bold 12 font,
    // not in Times or Courier.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(run.labels[i].face, "HELVETICA") << i;
        EXPECT_EQ(run.labels[i].style, 1) << i;
        EXPECT_EQ(run.labels[i].height, 12) << i;
    }
}

// Text shown while a path is built is no part of the path: a clip that
// follows (LibreOffice clips each group of its drawing) leaves it.
TEST(TextWithGraphicsState, AClipKeepsTheTextShownBeforeIt) {
    // The first program clips after Hello and shows World straight after newpath, with no moveto
    // between. The second shows World in the middle of the path that clip then takes. Neither sets
    // a font, and both must end with status 0 and keep both labels in order.
    for (const char* program :
         {"1 1 moveto (Hello) show 0 0 moveto 10 0 lineto 10 10 lineto eoclip newpath (World) show",
          "0 0 moveto 5 5 lineto stroke 1 1 moveto (Hello) show 0 0 moveto (World) show 10 0 lineto clip newpath"}) {
        const testing::Interpreted run = testing::InterpretAtPointScale(program);
        ASSERT_EQ(run.status, 0) << program;
        ASSERT_EQ(run.labels.size(), 2u) << program;
        EXPECT_EQ(run.labels[0].text, "Hello") << program;
        EXPECT_EQ(run.labels[1].text, "World") << program;
    }
}

}  // namespace
}  // namespace kvr::ps
