// The standard fonts and their dictionaries, the font operators, the
// layout of shown text, and show with the stand-in graphics state (the
// identity matrix, the current point at the origin).
#include <gtest/gtest.h>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/font_tables.h"
#include "kvr/eps_import/string_literal.h"
#include "kvr/eps_import/text_layout.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

using testing::Interpret;

TEST(StandardFonts, DictionariesAnswerWhatPrologsProbe) {
    struct Case {
        const char* program;
        std::vector<std::string> stack;
    };
    // FontType serves here to tell the fonts apart: Helvetica answers 4 and Courier 8. So the
    // unknown name Foo falls back to Helvetica, the string (//Courier) finds Courier with its
    // slashes ignored, and MyFont, defined from Courier, answers as Courier does. Expected stacks
    // are written in the order the values were pushed.
    for (const Case& c : {
             Case{"/Helvetica findfont /FontType get", {"4"}},
             Case{"/Courier-BoldOblique findfont /FontType get", {"11"}},
             Case{"FontDirectory length FontDirectory maxlength", {"15", "7"}},
             Case{"FontDirectory /Symbol known FontDirectory /Palatino known", {"true", "false"}},
             Case{"/Times-Roman findfont /CharStrings get dup /eacute known exch /zcaron known", {"true", "false"}},
             Case{"/Times-Roman findfont /FontBBox get length", {"4"}},
             // idraw sets its text lines by the glyph box's bottom, carried
             // through the font matrix.
             Case{"/Helvetica findfont 18 scalefont begin 0 /FontBBox load 1 get FontMatrix end transform",
                  {"0.0", "-0.2"}},
             Case{"StandardEncoding length StandardEncoding 0 get StandardEncoding 255 get",
                  {"256", "{NULL}", "{NULL}"}},
             // Each use gives an array of its own.
             Case{"StandardEncoding dup 65 /A put 65 get StandardEncoding 65 get", {"(A)", "{NULL}"}},
             Case{"/Times-Roman findfont maxlength", {"3"}},
             Case{"/Foo findfont /FontType get /Helvetica findfont /FontType get", {"4", "4"}},
             Case{"(//Courier) findfont /FontType get", {"8"}},
             Case{"/MyFont /Courier findfont definefont /FontType get /MyFont findfont /FontType get", {"8", "8"}},
             Case{"FontDirectory /MyFont known /MyFont /Symbol findfont definefont pop FontDirectory /MyFont known",
                  {"false", "true"}},
         }) {
        // Each case is a run of its own and leaves nothing behind: one case defines MyFont, and
        // the next still expects FontDirectory not to know it at first.
        const testing::Interpreted run = Interpret(c.program);
        EXPECT_EQ(run.status, 0) << c.program;
        EXPECT_EQ(run.stack, c.stack) << c.program;
    }
}

TEST(StandardFonts, GlyphNamesGiveWindowsCodes) {
    struct Case {
        const char* name;
        uint8_t code;
    };
    // Names are matched by exact letter case: Atilde gives 195 while ATILDE gives 32, the space,
    // which is also what names without a code here, such as fi and zcaron, come to.
    for (const Case& c : {Case{"Atilde", 195}, Case{"Uacute", 218}, Case{"iacute", 237}, Case{"sterling", 163},
                          Case{"mu", 181}, Case{"divide", 247}, Case{"grave", 96}, Case{"acute", 180},
                          Case{"ydieresis", 255}, Case{"fi", 32}, Case{"zcaron", 32}, Case{"ATILDE", 32}})
        EXPECT_EQ(GlyphNameToCode(c.name), c.code) << c.name;
}

TEST(FontOperators, EachFontKeepsItsOwnNameAndSize) {
    struct Case {
        const char* program;
        std::vector<std::string> stack;
    };
    // stringwidth: three quarters of the current font's size per character
    // (a space a quarter of that, I, i and l a third, j a half).
    for (const Case& c : {
             // Sizes are cut to whole units at each step. At size 12 a character takes 9: seven
             // ordinary letters make 63, three l's at 3 make 9, and the space adds 9 / 4 = 2,
             // together 74. At size 8 the unit is 6, giving 42 + 6 + 1 = 49. Size 11.6 must count
             // as 12, since 11 would give 8 for the H, not 9. Font scales multiply, so 2 scalefont
             // followed by a matrix of 6 is size 12 again.
             Case{"/Helvetica findfont 12 scalefont setfont (Hello World) stringwidth", {"74.0", "0.0"}},
             Case{"(Hello World) stringwidth", {"49.0", "0.0"}},  // size 8 before any setfont
             Case{"/F1 /Times-Roman findfont 10 scalefont def /F2 /Courier findfont 8 scalefont def F1 setfont "
                  "currentfont /FontType get (Hi) stringwidth pop",
                  {"0", "9.0"}},
             Case{"/F1 /Times-Roman findfont 10 scalefont def /F2 /Courier findfont 8 scalefont def F2 setfont "
                  "currentfont /FontType get (Hi) stringwidth pop",
                  {"8", "8.0"}},
             Case{"/Times-Bold findfont [12 0 0 12 0 0] makefont setfont (H) stringwidth pop", {"9.0"}},
             Case{"/Times-Bold findfont 2 scalefont [6 0 0 6 0 0] makefont setfont (H) stringwidth pop", {"9.0"}},
             Case{"/Times-Bold findfont 11.6 scalefont setfont (H) stringwidth pop", {"9.0"}},
             Case{"/Times-Bold findfont 0 scalefont setfont (H) stringwidth pop", {"0.0"}},
             Case{"/Big /Courier findfont 16 scalefont definefont pop /Big findfont setfont (H) stringwidth pop",
                  {"12.0"}},
             Case{"/Courier findfont 16 scalefont setfont currentfont setfont (H) stringwidth pop", {"12.0"}},
             // A font kept in an array stays the font it was, size and all.
             Case{"/fonts [/Helvetica findfont 12 scalefont /Courier findfont 16 scalefont] def "
                  "fonts 1 get setfont (H) stringwidth pop fonts 0 get setfont (H) stringwidth pop",
                  {"12.0", "9.0"}},
             Case{"(\\101) stringwidth pop", {"6.0"}},  // one character
         }) {
        // In the F1 and F2 cases both fonts are found before either is set. A setfont that took
        // the font found last, not the one in its operand, would answer 8 for F1 too.
        const testing::Interpreted run = Interpret(c.program);
        EXPECT_EQ(run.status, 0) << c.program;
        EXPECT_EQ(run.stack, c.stack) << c.program;
    }
}

TEST(FontOperators, RefuseWhatIsNoFont) {
    struct Case {
        const char* program;
        PsStatus status;
    };
    // The operand count is checked before the types: "5 makefont" has one operand of two and "(a)
    // (b) ashow" two of three, so both underflow although their operands are also of the wrong
    // type. definefont tells its operands apart: a bad font is PS_ERR_INVALID_FONT, a key that is
    // no name PS_ERR_TYPE.
    for (const Case& c : {Case{"findfont", PS_ERR_STACK_UNDERFLOW}, Case{"5 findfont", PS_ERR_TYPE},
                          Case{"5 12 scalefont", PS_ERR_TYPE}, Case{"/Courier findfont (x) scalefont", PS_ERR_TYPE},
                          Case{"5 setfont", PS_ERR_TYPE}, Case{"/X 5 definefont", PS_ERR_INVALID_FONT},
                          Case{"5 /Courier findfont definefont", PS_ERR_TYPE}, Case{"5 makefont", PS_ERR_STACK_UNDERFLOW},
                          Case{"5 stringwidth", PS_ERR_TYPE}, Case{"5 show", PS_ERR_TYPE},
                          Case{"1 (x) (y) ashow", PS_ERR_TYPE}, Case{"(a) (b) ashow", PS_ERR_STACK_UNDERFLOW}})
        EXPECT_EQ(Interpret(c.program).status, c.status) << c.program;
}

TEST(TextLayout, TheMatrixGivesRotationAndScale) {
    struct Case {
        float a, b, c, d;
        int16_t rotation;
        float sx, sy;
    };
    // Rotation is in tenths of a degree and clockwise, so the matrix 0 1 -1 0, a quarter turn
    // counterclockwise in PostScript, gives 2700. A half turn leaves both scales positive, but
    // each quarter turn makes one of them negative, so callers cannot take a scale as a plain
    // size.
    for (const Case& c : {Case{1, 0, 0, 1, 0, 1, 1}, Case{10, 0, 0, 10, 0, 10, 10}, Case{-2, 0, 0, -3, 1800, 2, 3},
                          Case{0, 1, -1, 0, 2700, 1, -1}, Case{0, -1, 1, 0, 900, -1, 1}}) {
        const TextMatrix m = DecomposeTextMatrix(c.a, c.b, c.c, c.d);
        EXPECT_EQ(m.rotation, c.rotation) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_FLOAT_EQ(m.sx, c.sx);
        EXPECT_FLOAT_EQ(m.sy, c.sy);
    }
    // A turn of 30 degrees, clockwise in the model; the interpreter's pi
    // makes it a tenth of a degree less.
    const TextMatrix turned = DecomposeTextMatrix(0.8660254f, 0.5f, -0.5f, 0.8660254f);
    // An exact turn would be 360 - 30 = 330 degrees, or 3300.
    EXPECT_EQ(turned.rotation, 3301);
    EXPECT_NEAR(turned.sx, 1.0f, 1e-5f);
}

TEST(TextLayout, SizeOriginAndAdvance) {
    const TextMatrix identity = DecomposeTextMatrix(1, 0, 0, 1);
    // Under SizeRule::Show the width is half the height, 12 and 6, and the matrix scale multiplies
    // both, so a scale of 10 gives 120 and 60.
    const TextSize twelve = ComputeTextSize(SizeRule::Show, 12, identity, 1.0f, 1);
    EXPECT_EQ(twelve.height, 12);
    EXPECT_EQ(twelve.width, 6);
    const TextSize scaled = ComputeTextSize(SizeRule::Show, 12, DecomposeTextMatrix(10, 0, 0, 10), 1.0f, 1);
    EXPECT_EQ(scaled.height, 120);
    EXPECT_EQ(scaled.width, 60);
    // This matrix has a y scale of -1, yet the size must come out positive, the same as for
    // upright text.
    const TextSize turned = ComputeTextSize(SizeRule::Show, 12, DecomposeTextMatrix(0, 1, -1, 0), 1.0f, 1);
    EXPECT_EQ(turned.height, 12);
    EXPECT_EQ(turned.width, 6);
    // SizeRule::Ashow changes the width alone: 12 * 2 / 5 is 4.8, cut to 4.
    const TextSize ashow = ComputeTextSize(SizeRule::Ashow, 12, identity, 1.0f, 1);
    EXPECT_EQ(ashow.height, 12);
    EXPECT_EQ(ashow.width, 4);  // two fifths of the size
    // No height from the font: the y scale stands in.
    const TextSize fallback = ComputeTextSize(SizeRule::Show, 0, identity, 3.0f, 2);
    EXPECT_EQ(fallback.height, 6);
    EXPECT_EQ(fallback.width, 3);

    TextPlacement at;
    at.deviceX = 100;
    at.deviceY = 200;
    // Unrotated text moves up from the current point by four fifths of its height: 200 + 0.8 * 12
    // = 209.6. At a rotation of 900 the shift goes along x instead and takes the full height, 100
    // + 12 = 112.
    const PointF origin = TextOrigin(at, 1, 12, 0);
    EXPECT_FLOAT_EQ(origin.x, 100.0f);
    EXPECT_FLOAT_EQ(origin.y, 209.6f);
    const PointF upright = TextOrigin(at, 1, 12, 900);
    EXPECT_NEAR(upright.x, 112.0f, 1e-3f);
    EXPECT_NEAR(upright.y, 200.0f, 1e-3f);

    // The second argument is the advance of an ordinary character, and fractions of it are taken
    // in whole numbers: H is 6 and i is 6 / 3 = 2, so "Hi" takes 8.
    EXPECT_EQ(AdvanceByText("Hi", 6), 8);
    EXPECT_EQ(AdvanceByText("Hello World", 9), 74);
    EXPECT_EQ(AdvanceByText("j l", 12), 6 + 3 + 4);
}

TEST(TextLayout, FaceNamesGiveStyleBits) {
    struct Case {
        const char* face;
        const char* result;
        uint8_t style;
    };
    // Bold is 1 and italic or oblique is 2, so BoldOblique gives 3, and underline with strike
    // gives 12. Only style words are taken off the name: Roman and Book stay part of the face. The
    // result is in capitals, and a leading underscore is dropped.
    for (const Case& c : {Case{"Helvetica-BoldOblique", "HELVETICA", 3}, Case{"Times-BoldItalic", "TIMES", 3},
                          Case{"Times-Roman", "TIMES-ROMAN", 0}, Case{"AvantGarde-Book", "AVANTGARDE-BOOK", 0},
                          Case{"_Courier-Bold", "COURIER", 1}, Case{"Arial-Underline-Strike", "ARIAL", 12}}) {
        // Cleared for each case, so bits from the face before cannot count here.
        uint8_t style = 0;
        EXPECT_EQ(StyleFromFaceName(c.face, style), c.result) << c.face;
        EXPECT_EQ(style, c.style) << c.face;
    }
}

TEST(StringLiterals, EscapesAreDecodedAsTheyAreScanned) {
    struct Case {
        std::string literal;
        std::string characters;
    };
    // An octal escape takes at most three digits and ends early at any other character: \1234 is
    // \123, the letter S, followed by a 4. A value above 255 keeps its low eight bits, so \777,
    // which is 511, becomes 255. The expected text "a\xE9" "b" is split because C++ would
    // otherwise read the b as a further hex digit.
    for (const Case& c : {Case{"(\\101BC)", "ABC"}, Case{"(\\101\\n\\1)", "A\n\x01"}, Case{"(\\12)", "\n"},
                          Case{"(\\1234)", "S4"}, Case{"(a\\351b)", "a\xE9" "b"}, Case{"(\\777)", "\xFF"},
                          Case{"(\\n\\r\\t\\b\\f)", "\n\r\t\b\f"}, Case{"(\\q)", "q"}, Case{"(x\\4yz)", "x\x04yz"},
                          // A backslash before a line end goes with it; a line end is one LF.
                          Case{"(a\\\nb)", "ab"}, Case{"(a\\\r\nb)", "ab"}, Case{"(a\\\rb)", "ab"},
                          Case{"(a\r\nb)", "a\nb"}, Case{"(a\rb)", "a\nb"}, Case{"(a\nb)", "a\nb"},
                          Case{"(a\n\nb)", "a\n\nb"},
                          // Parentheses balance or are escaped; backslashes escaped.
                          Case{"(f\\(x\\))", "f(x)"}, Case{"(a(b)c)", "a(b)c"}, Case{"(a\\\\b)", "a\\b"},
                          Case{"(\\\\101)", "\\101"}, Case{"()", ""}}) {
        // The text after the literal shows that the scan stops at the closing parenthesis and does
        // not run to the end of its input.
        const StringLiteral scanned = ScanStringLiteral(c.literal + " rest");
        ASSERT_TRUE(scanned.closed) << c.literal;
        EXPECT_EQ(scanned.characters, c.characters) << c.literal;
        // consumed counts characters of the source, not of the result: (\101BC) uses up 8 and
        // yields 3.
        EXPECT_EQ(scanned.consumed, c.literal.size()) << c.literal;
        // Written back into an array's or procedure's text, it reads alike.
        EXPECT_EQ(ScanStringLiteral(StringLiteralText(c.characters)).characters, c.characters) << c.literal;
    }
    // The cases end inside the string, after a nested pair that closed only itself, on a lone
    // backslash, and on a parenthesis that is escaped and so closes nothing.
    for (const char* unclosed : {"(abc", "(a(b)", "(ab\\", "(ab\\)"}) EXPECT_FALSE(ScanStringLiteral(unclosed).closed);

    // Shown, control characters are spaces; an encoding names the glyphs
    // of the other codes.
    EXPECT_EQ(ShownText("A\n\x01" "b\xE9"), "A  b\xE9");
    // Each entry of the placeholder text takes five characters, so entry 193 starts at 965, and
    // four of them give way to a glyph name. Code 193 is 0xC1, also the Windows code of Aacute, so
    // it comes out unchanged; x has no name in the array and stays itself, and the control
    // character becomes a space.
    std::string encoding(PlaceholderArray(256).text());
    encoding.replace(193 * 5, 4, "(Aacute)");
    EXPECT_EQ(ShownTextWithEncoding("\xC1x\x01", encoding), "\xC1x ");
}

TEST(StringLiterals, ShownEscapesAreTheirCharacters) {
    // pyxplot's labels: escapes of one to three digits become characters.
    const testing::Interpreted shown = testing::InterpretAtPointScale("0 0 moveto (\\1D 5 \\32) show (x\\(1\\)) show");
    ASSERT_EQ(shown.status, 0);
    ASSERT_EQ(shown.labels.size(), 2u);
    // \1 ends at the D, which is no octal digit, and \32 is 26. Both are control characters and
    // show as spaces, so the label begins with one space and ends with two.
    EXPECT_EQ(shown.labels[0].text, " D 5  ");
    EXPECT_EQ(shown.labels[1].text, "x(1)");
}

TEST(TextOperators, ShowMakesOneLabelInTheCurrentFont) {
    // Before any setfont: HELVETICA at size 8.
    testing::Interpreted run = testing::InterpretAtPointScale("(Hi) show");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 1u);
    EXPECT_EQ(run.labels[0].face, "HELVETICA");
    EXPECT_EQ(run.labels[0].height, 8);
    EXPECT_EQ(run.labels[0].width, 4);

    run = testing::InterpretAtPointScale("/Helvetica-Bold findfont 12 scalefont setfont (Hi) show (\\101BC) show () show");
    ASSERT_EQ(run.status, 0);
    // Three strings are shown but the empty one makes no label.
    ASSERT_EQ(run.labels.size(), 2u);
    // hi refers into run.labels, so it must not be used once run is assigned again below.
    const testing::ShownLabel& hi = run.labels[0];
    EXPECT_EQ(hi.text, "Hi");
    EXPECT_EQ(hi.face, "HELVETICA");
    EXPECT_EQ(hi.style, 1);
    EXPECT_EQ(hi.height, 12);
    EXPECT_EQ(hi.width, 6);
    EXPECT_EQ(hi.rotation, 0);
    // The current point is the origin, so the label's top lies at 0.8 * 12 = 9.6 and its box
    // reaches the full 12 down from there.
    EXPECT_FLOAT_EQ(hi.y, 9.6f);
    EXPECT_FLOAT_EQ(hi.boxTop, 9.6f);
    EXPECT_FLOAT_EQ(hi.boxBottom, 9.6f - 12.0f);
    // The next show begins where the first one's text ends.
    EXPECT_EQ(run.labels[1].text, "ABC");
    // show advances by the label's width of 6, so "Hi" takes 6 + 2 = 8. stringwidth works from
    // three quarters of the size and would give 9 + 3 = 12 for the same text.
    EXPECT_FLOAT_EQ(run.labels[1].x, 8.0f);
    EXPECT_TRUE(run.stack.empty());

    // The F1/F2 pattern: the font set is the one named.
    run = testing::InterpretAtPointScale("/F1 /Times-Roman findfont 10 scalefont def /F2 /Courier findfont 8 scalefont def "
                    "F1 setfont (a) show F2 setfont (b) show");
    ASSERT_EQ(run.labels.size(), 2u);
    EXPECT_EQ(run.labels[0].face, "TIMES-ROMAN");
    EXPECT_EQ(run.labels[0].height, 10);
    EXPECT_EQ(run.labels[1].face, "COURIER");
    EXPECT_EQ(run.labels[1].height, 8);

    // A prolog's re-encoded copy of a font shows in the font it copies.
    run = testing::InterpretAtPointScale("/Times-Bold findfont dup length dict begin { 1 index /FID ne { def } { pop pop } ifelse } forall "
                    "/Encoding ISOLatin1Encoding def currentdict end /NFont exch definefont pop "
                    "/NFont findfont 10 scalefont setfont (\\351t\\351) show");
    // The program copies every entry but FID into a new dictionary, changes the encoding and
    // defines it as NFont. The label must still name TIMES with the bold bit, not NFont, and \351
    // is 0xE9, which the ISO Latin encoding leaves at the same code.
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 1u);
    EXPECT_EQ(run.labels[0].face, "TIMES");
    EXPECT_EQ(run.labels[0].style, 1);
    EXPECT_EQ(run.labels[0].height, 10);
    EXPECT_EQ(run.labels[0].text, "\xE9t\xE9");

    run = testing::InterpretAtPointScale("/Times-Italic findfont 20 scalefont setfont 1 2 (ab) ashow 1 2 3 4 5 (cd) awidthshow");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.labels.size(), 2u);
    EXPECT_EQ(run.labels[0].style, 2);
    EXPECT_EQ(run.labels[0].width, 8);  // two fifths of the size
    // awidthshow follows the rule of show, half of 20, and not that of ashow.
    EXPECT_EQ(run.labels[1].width, 10);
    // ashow takes three operands and awidthshow six, so an empty stack shows that both removed all
    // of theirs.
    EXPECT_TRUE(run.stack.empty());
}

}  // namespace
}  // namespace kvr::ps
