// The graphics state and the matrix operators: what each leaves in the
// state and on the operand stack.
#include <gtest/gtest.h>

#include <string>

#include "drawing_test_support.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/matrices.h"
#include "kvr/eps_import/real_text.h"

namespace kvr::ps {
namespace {

using testing::Draw;
using Stack = std::vector<std::string>;

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(GraphicsState, ColoursAreClampedIntoTheirChannels) {
    struct Case {
        std::string source;
        uint32_t colour;
    };
    // Red sits in the lowest byte and blue in the third. A channel is cut, not rounded: 0.5 * 255
    // = 127.5 gives 0x7F. In the row with cyan 0.5 and black 0.75 the sum 1.25 is held at 1, so
    // red is 0, while green and blue keep 0.25 * 255 = 63.75, cut to 0x3F.
    const std::vector<Case> cases = {
        {"0 0 1 setrgbcolor", 0xFF0000},
        {"1 0 0 setrgbcolor", 0x0000FF},
        {"0.5 setgray", 0x7F7F7F},
        {"2 setgray", 0xFFFFFF},          // above 1 no longer spills into the next channel
        {"1.5 0 -1 setrgbcolor", 0x0000FF},
        {"0 0 1 setrgbcolor (x) 0 0 setrgbcolor", 0xFF0000},  // a non-number sets nothing
        {"0 1 1 0 setcmykcolor", 0x0000FF},
        {"1 1 0 0 setcmykcolor", 0xFF0000},
        {"0 0 0 0.5 setcmykcolor", 0x7F7F7F},
        {"0.5 0 0 0.75 setcmykcolor", 0x3F3F00},  // an ink and black together take no more than all
        {"0 0 0 0 setcmykcolor 0 0 1 setrgbcolor (x) 0 0 0 setcmykcolor", 0xFF0000},
    };
    for (const Case& c : cases) EXPECT_EQ(Draw(c.source).state.colour, c.colour) << c.source;
    // 0.25 must come back exactly, which the 8-bit channel could not give: 63 / 255 is about
    // 0.247.
    const testing::Drawn drawn = Draw("0.25 0.5 0.75 setrgbcolor currentrgbcolor (x) setgray");
    EXPECT_EQ(drawn.status, PS_ERR_TYPE);
    EXPECT_EQ(drawn.stack, (Stack{"0.25", "0.5", "0.75"}));  // the operand went all the same
}

TEST(GraphicsState, LineParameters) {
    struct Case {
        std::string source;
        Stack stack;
        // Rows that succeed leave the status out and get 0.
        PsStatus status = 0;
    };
    // Stacks are listed from the bottom up. The width comes back multiplied by the scale, 0.25 *
    // 10 = 2.5, while a rotation leaves it alone. Joins are renumbered, 0 to 2, 1 to 0 and 2 to 1,
    // and the caps 0 and 1 change places. setflat drops the fraction of 2.7.
    const std::vector<Case> cases = {
        {"2 setlinewidth currentlinewidth", {"2.0"}},
        {"0.5 setlinewidth currentlinewidth", {"0.5"}},
        {"10 10 scale 0.25 setlinewidth currentlinewidth", {"2.5"}},
        {"90 rotate 2 setlinewidth currentlinewidth", {"2.0"}},
        {"1 setlinejoin currentlinejoin", {"0"}},
        {"0 setlinejoin currentlinejoin 2 setlinejoin currentlinejoin", {"2", "1"}},
        {"1 setlinecap currentlinecap 0 setlinecap currentlinecap", {"0", "1"}},
        {"3 setlinecap", {}, PS_ERR_TYPE},
        {"4 setmiterlimit currentmiterlimit 2.7 setflat currentflat", {"4.0", "2.0"}},
        {"setlinewidth", {}, PS_ERR_STACK_UNDERFLOW},
        {"1 2 3 setscreen currentscreen settransfer currenttransfer", {"0.0", "0"}},
    };
    for (const Case& c : cases) {
        const testing::Drawn drawn = Draw(c.source);
        EXPECT_EQ(drawn.status, c.status) << c.source;
        EXPECT_EQ(drawn.stack, c.stack) << c.source;
    }
}

TEST(GraphicsState, DashesAreKeptAsText) {
    // Each length is written with three decimals and a space after it, which is why a space stands
    // before the closing bracket.
    testing::Drawn drawn = Draw("{ [3 5] } exec 2 setdash currentdash");
    EXPECT_EQ(drawn.stack, (Stack{"[3.000 5.000 ]", "2.0"}));
    // Eleven lengths are kept; the rest of a longer array is ignored.
    drawn = Draw("{ [1 2 3 4 5 6 7 8 9 10 11 12 13] } exec 0 setdash currentdash");
    EXPECT_EQ(drawn.state.dashCount, 11);
    EXPECT_EQ(drawn.stack.front(), "[1.000 2.000 3.000 4.000 5.000 6.000 7.000 8.000 9.000 10.000 11.000 ]");
    drawn = Draw("5 0 setdash");
    EXPECT_EQ(drawn.status, PS_ERR_TYPE);
    // Both operands are gone although setdash refused the 5 as an array.
    EXPECT_TRUE(drawn.stack.empty());
}

TEST(GraphicsState, GsaveNestsThirtyOneDeep) {
    EXPECT_EQ(Draw(Repeat("gsave ", 31)).status, 0);
    EXPECT_EQ(Draw(Repeat("gsave ", 32)).status, PS_ERR_STACK_OVERFLOW);
    EXPECT_EQ(Draw("gsave grestore grestore").status, PS_ERR_STACK_UNDERFLOW);
    // Every field comes back, the matrix, colour and dash included.
    const testing::Drawn drawn =
        Draw("gsave 10 20 translate 1 0 0 setrgbcolor 3 setlinewidth { [4] } exec 0 setdash grestore");
    // Element 4 is the x translation, which was 10 before grestore.
    EXPECT_EQ(drawn.state.ctm[4], 0.0f);
    EXPECT_EQ(drawn.state.colour, 0u);
    EXPECT_EQ(drawn.state.lineWidth, 0.0f);
    EXPECT_EQ(drawn.state.dashCount, 0);
    // The depth is -1 when no state is saved, so one gsave and one grestore end where the run
    // began.
    EXPECT_EQ(drawn.gsaveDepth, -1);
}

TEST(GraphicsState, SaveIsGsaveWithASaveObject) {
    testing::Drawn drawn = Draw("save 1 setlinewidth restore");
    EXPECT_EQ(drawn.status, 0);
    EXPECT_TRUE(drawn.stack.empty());
    EXPECT_EQ(drawn.state.lineWidth, 0.0f);
    // With the save object popped, restore finds a 5 instead. It still brings the state back, then
    // reports the type error and leaves the 5 on the stack, unlike setgray, which takes its bad
    // operand.
    drawn = Draw("save pop 2 setlinewidth 5 restore");
    EXPECT_EQ(drawn.status, PS_ERR_TYPE);
    EXPECT_EQ(drawn.state.lineWidth, 0.0f);  // restored before the type error
    EXPECT_EQ(drawn.stack, Stack{"5"});
}

TEST(Matrices, Operators) {
    struct Case {
        std::string source;
        Stack stack;
        PsStatus status = 0;
    };
    // A matrix may be an array or six loose numbers. itransform takes the loose form only with
    // eight operands, the point and the matrix: 4 6 under a scale of 2 gives 2 3. A text of seven
    // elements is refused and stays on the stack, "5 neg" counting as two. A name in a matrix
    // stands for its value, and the undefined w reads as 1. concatmatrix applies its first matrix
    // first, so the translation of 10 is doubled to 20. translate and scale on a matrix operand
    // rewrite only the two elements they set.
    const std::vector<Case> cases = {
        {"1 2 transform", {"1.0", "2.0"}},
        {"10 20 translate 0 0 transform 0 0 dtransform", {"10.0", "20.0", "0.0", "0.0"}},
        {"2 3 scale 1 1 transform", {"2.0", "3.0"}},
        {"90 rotate 1 0 transform", {"0.0", "1.0"}},  // exact: the quarter turn is snapped
        // 45 degrees, with the interpreter's own value of pi
        {"45.9 rotate 1 0 transform", {"0.7071062", "0.70710737"}},
        {"{ [2 0 0 2 0 0] concat } exec 1 1 transform", {"2.0", "2.0"}},
        {"1 0 0 1 5 7 concat 0 0 transform", {"5.0", "7.0"}},  // a matrix as six loose numbers
        {"{ [1 0 0 1 5 neg 0] setmatrix } exec", {"[1 0 0 1 5 neg 0]"}, PS_ERR_TYPE},  // seven elements
        {"/w 7 def { [1 0 0 1 w 0] setmatrix } exec 0 0 transform", {"7.0", "0.0"}},
        {"{ [1 0 0 1 w 0] setmatrix } exec 0 0 transform", {"1.0", "0.0"}},
        {"1 1 { [1 0 0 0 0 0] } exec itransform", {"1", "1"}, PS_ERR_UNDEFINED_RESULT},
        {"2 4 scale 2 8 itransform 2 8 idtransform", {"1.0", "2.0", "1.0", "2.0"}},
        {"4 6 2 0 0 2 0 0 itransform", {"2.0", "3.0"}},
        {"6 2 0 0 2 0 0 itransform", {"6", "2", "0", "0", "2", "0.0", "0.0"}},  // seven: the current matrix
        {"10 20 translate matrix currentmatrix", {"[1.000 0.000 0.000 1.000 10.000 20.000]"}},
        {"-1 1 scale matrix currentmatrix", {"[-1.000 0.000 0.000 1.000 0.000 0.000]"}},
        {"40000 0 translate matrix currentmatrix", {"[1.000 0.000 0.000 1.000 40000.000 0.000]"}},
        {"{ [1 0 0 1 10 0] [2 0 0 2 0 0] } exec matrix concatmatrix", {"[2.000 0.000 0.000 2.000 20.000 0.000]"}},
        {"3 4 matrix translate 5 6 matrix scale", {"[1 0 0 1 3.000 4.000]", "[5.000 0 0 6.000 0 0]"}},
        // The matrix form snaps only below 0.000001: its cosine stays a little below 0.
        {"90 matrix rotate", {"[-0.000 1.000 -1.000 -0.000 0 0]"}},
        {"9 9 translate matrix defaultmatrix", {"[1.0 0.0 0.0 1.0 0.0 0.0]"}},
        {"5 setmatrix", {"5"}, PS_ERR_TYPE},
        {"1 transform", {"1"}, PS_ERR_STACK_UNDERFLOW},
        {"(a) 1 transform", {"(a)", "1"}, PS_ERR_TYPE},
    };
    for (const Case& c : cases) {
        const testing::Drawn drawn = Draw(c.source);
        EXPECT_EQ(drawn.status, c.status) << c.source;
        // Compared after failures too, since what an operator leaves behind when it fails is part
        // of what the rows fix. The singular matrix, for example, is taken while the point 1 1
        // stays.
        EXPECT_EQ(drawn.stack, c.stack) << c.source;
    }
}

TEST(Matrices, StateSideEffects) {
    // Besides changing the matrix, translate moves the device position, and scale and setmatrix
    // update the separate scale fields; code reading those fields relies on them keeping step.
    testing::Drawn drawn = Draw("10 20 translate");
    EXPECT_EQ(drawn.deviceX, 10.0f);
    EXPECT_EQ(drawn.deviceY, 20.0f);
    drawn = Draw("2 3 scale");
    EXPECT_EQ(drawn.state.xScale, 2.0f);
    EXPECT_EQ(drawn.state.yScale, 3.0f);
    drawn = Draw("{ [2 0 0 2 0 0] setmatrix } exec");
    EXPECT_EQ(drawn.state.xScale, 2.0f);
    EXPECT_EQ(drawn.state.ctm[3], 2.0f);
    // A matrix written by currentmatrix is seen by every holder of the array.
    drawn = Draw("matrix dup 5 6 translate currentmatrix pop");
    // currentmatrix fills the copy on top and pop removes it, so the array left here is the other
    // holder, which was never written to directly.
    EXPECT_EQ(drawn.stack, Stack{"[1.000 0.000 0.000 1.000 5.000 6.000]"});
}

TEST(Matrices, TextsParseAndFormat) {
    // Elements missing from the end are taken as 0.
    EXPECT_EQ(ParseMatrixText("1 0 0 1"), (Matrix{1, 0, 0, 1, 0, 0}));
    // neg changes the sign of the number before it, so this text yields six numbers here, although
    // the setmatrix operator refuses the same text for its seven elements.
    EXPECT_EQ(ParseMatrixText("1 0 0 1 5 neg 0"), (Matrix{1, 0, 0, 1, -5, 0}));
    // A neg with no number before it does nothing, and the 9 after the sixth number is ignored.
    EXPECT_EQ(ParseMatrixText("neg 2 0 0 2 3.5 4 9"), (Matrix{2, 0, 0, 2, 3.5f, 4}));
    struct Case {
        float value;
        const char* text;
    };
    // Three decimals are always written. 1.0625 lies halfway between two of them and must give
    // 1.062, not 1.063, and -0.5 must keep its sign although its whole part is 0.
    for (const Case& c : {Case{2.75f, "2.750"}, Case{-0.5f, "-0.500"}, Case{3.0f, "3.000"}, Case{1.0625f, "1.062"},
                          Case{0.05f, "0.050"}, Case{-123456.5f, "-123456.500"}})
        EXPECT_EQ(RealText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kvr::ps
