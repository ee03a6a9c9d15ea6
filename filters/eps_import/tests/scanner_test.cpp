// The lexical layer: tokens, numbers, top-level strings and procedures,
// nested items, hexadecimal literals, comments and the chunks of the source.
#include <gtest/gtest.h>

#include <string>

#include "kvr/eps_import/bracketed_text.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/hex_literal.h"
#include "kvr/eps_import/tokens.h"
#include "kvr/frame/bitmap.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

using testing::Interpret;

TEST(TokenLength, EndsAtDelimitersButNotAtClosingBrackets) {
    struct Case {
        std::string_view source;
        size_t length;
    };
    for (const Case& c : {Case{"moveto 1", 6}, Case{"a/b", 1}, Case{"a(b", 1}, Case{"a{b", 1}, Case{"a[b", 1},
                          Case{"a]b", 1}, Case{"a%b", 1}, Case{"a}b)c>d<e x", 9}, Case{"/name x", 5}, Case{"(x", 2},
                          Case{"a\x80", 1}, Case{"a\x1a", 1}, Case{"", 0}})
        EXPECT_EQ(TokenLength(c.source), c.length) << c.source;
}

TEST(ClassifyNumber, IntegersRealsAndNames) {
    struct Case {
        std::string_view token;
        NumberToken::Kind kind;
        double value;
    };
    using enum NumberToken::Kind;
    for (const Case& c :
         {Case{"42", Integer, 42}, Case{"-17", Integer, -17}, Case{"+5", Integer, 5}, Case{"40000", Integer, 40000},
          Case{"-2147483648", Integer, -2147483648.0}, Case{"2147483648", Real, 2147483648.0},
          Case{"16#ff", Integer, 255}, Case{"16#FF", Integer, 255}, Case{"8#17", Integer, 15},
          Case{"16#FFFFFFFF", Integer, -1}, Case{"2#101", None, 0}, Case{"16.#1", None, 0},
          Case{"x16#1", None, 0}, Case{"16#", Integer, 0}, Case{"-", Integer, 0}, Case{"+-", Integer, 0},
          Case{"1.5", Real, 1.5}, Case{"-.5", Real, -0.5}, Case{"3.", Real, 3.0}, Case{"1.5e3", None, 0},
          Case{"moveto", None, 0}, Case{"123456789012345678901234567890", Real, 1.2345679e29}}) {
        const NumberToken number = ClassifyNumber(c.token);
        ASSERT_EQ(number.kind, c.kind) << c.token;
        if (c.kind == Integer) {
            EXPECT_EQ(number.integer, static_cast<int32_t>(c.value)) << c.token;
        } else if (c.kind == Real) {
            EXPECT_FLOAT_EQ(number.real, static_cast<float>(c.value)) << c.token;
        }
    }
}

TEST(ScanBracketedText, Procedures) {
    struct Case {
        std::string_view source;
        std::string_view body;
        uint16_t elements;
    };
    for (const Case& c :
         {Case{"{1 2 add}", "1 2 add", 3}, Case{"{ 1 2 add }", " 1 2 add", 3}, Case{"{ 1  2 }", " 1  2", 2},
          Case{"{1\r\n2}", "1 2", 2}, Case{"{1\n2\r3}", "1 2 3", 3}, Case{"{\n1}", "1", 1}, Case{"{\r1}", "1", 1},
          Case{"{1\t\t2}", "1 2", 2}, Case{"{1/a}", "1 /a", 2}, Case{"{/a 1 def}", "/a 1 def", 3},
          Case{"{1 % note\n2}", "1 2", 2},
          // A string inside keeps its characters, written as their literal.
          Case{"{a (b ) c}", "a (b ) c", 3}, Case{"{(a\\)b) x}", "(a\\)b) x", 2},
          Case{"{(x\ny)}", "(x\\012y)", 1}, Case{"{(50% off) {(})} }", "(50% off) {(})}", 2}}) {
        const BracketedText text = ScanBracketedText(c.source, 0);
        ASSERT_TRUE(text.closed) << c.source;
        EXPECT_EQ(text.body, c.body) << c.source;
        EXPECT_EQ(text.elements, c.elements) << c.source;
    }
    // length counts a procedure's elements however the program spaced them,
    // so that procedures join by their lengths.
    for (const char* program : {"{1 2} length", "{ 1 2 } length", "{\n  1\t2\n} length"})
        EXPECT_EQ(Interpret(program).stack, std::vector<std::string>{"2"}) << program;
    EXPECT_FALSE(ScanBracketedText("{1 2 (", 0).closed);
    EXPECT_FALSE(ScanBracketedText("{1 % comment to the end", 0).closed);
}

TEST(CopyNestedItem, CountsItsOwnLevelAndNotesTheClosingBracket) {
    NestedItem item = CopyNestedItem("[1 {2 3} (4 5)] tail");
    EXPECT_EQ(item.text, "1 {2 3} (4 5)");
    EXPECT_EQ(item.elements, 3);
    EXPECT_EQ(item.closing, ']');
    EXPECT_EQ(item.consumed, 15u);
    item = CopyNestedItem("()");
    EXPECT_EQ(item.elements, 0);
    item = CopyNestedItem("[1 2");  // runs out: nothing read past the text
    EXPECT_EQ(item.closing, '\0');
    EXPECT_EQ(item.consumed, 4u);
}

TEST(ScanHexString, CollapsesWhiteSpaceAndCountsItems) {
    HexLiteral literal = ScanHexString("<  1F\r\n 20   >", 0);
    ASSERT_TRUE(literal.closed);
    EXPECT_EQ(literal.text, "1F 20 ");
    EXPECT_EQ(literal.items, 2);
    literal = ScanHexString("<1F>", 0);
    EXPECT_EQ(literal.items, 1);
    EXPECT_FALSE(ScanHexString("<1F 20", 0).closed);
}

TEST(DecodeHexColour, ItemsOfSixOrEightDigitsFillThePalette) {
    DecodeHexColour("FF8000 0000FF80");
    EXPECT_EQ(gCurrentDib.colorTable[0][2], 0xFF);  // red
    EXPECT_EQ(gCurrentDib.colorTable[0][1], 0x80);  // green
    EXPECT_EQ(gCurrentDib.colorTable[0][0], 0x00);  // blue
    EXPECT_EQ(gCurrentDib.colorTable[1][0], 0xFF);
    EXPECT_EQ(gCurrentDib.colorTable[1][3], 0x80);
    gCurrentDib.colorTable[2][2] = 7;
    DecodeHexColour("1F 20 30");  // not a colour table
    EXPECT_EQ(gCurrentDib.colorTable[2][2], 7);
}

TEST(TopLevelLiterals, AsTheStackShowsThem) {
    struct Case {
        std::string source;
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases = {
        {"<1F>", {"31"}},
        {"<1F 20>", {"<1F 20>"}},
        {"16#ff 8#17 40000", {"255", "15", "40000"}},
        {"1.5 -3.", {"1.5", "-3.0"}},
        {"(a\\)b) /name", {"(a)b)", "/name"}},
        {"{1 2 add} {}", {"{1 2 add}", "{}"}},
        {"\x1a\x04 7\t\f\v8", {"7", "8"}},
    };
    for (const Case& c : cases) {
        const testing::Interpreted run = Interpret(c.source);
        EXPECT_EQ(run.status, 0) << c.source;
        EXPECT_EQ(run.stack, c.stack) << c.source;
    }
    EXPECT_EQ(Interpret("1.5e3").status, PS_ERR_UNDEFINED);  // no exponent form: a name
    EXPECT_EQ(Interpret("1e40 0 moveto").status, PS_ERR_UNDEFINED);
    // An integer too large for 32 bits is a real; a literal beyond the real
    // range stops the program, never reaching the drawing as an infinity.
    EXPECT_EQ(Interpret("2147483648").stack, std::vector<std::string>{"2147483648.0"});
    const std::string beyond = "1" + std::string(40, '0');
    for (const std::string& literal : {beyond, "-" + beyond, beyond + ".5"}) {
        const testing::Interpreted run = Interpret("0 0 moveto " + literal + " 0 lineto stroke");
        EXPECT_EQ(run.status, PS_ERR_RANGE) << literal;
        EXPECT_TRUE(run.labels.empty());
    }
}

TEST(SourceReader, TokensOfALongLineStayWhole) {
    // One line of 40,000 bytes: the reader's chunk of 32,766 ends inside
    // it, in the middle of a number or a name unless it ends after a token.
    std::string line;
    while (line.size() < 40000) line += "12345 pop ";
    for (const std::string& program : {line + "7", "  " + line + "7", " " + line + " 7\n"}) {
        const testing::Interpreted run = Interpret(program);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.stack, std::vector<std::string>{"7"});
    }
}

TEST(DscComments, BoundingBoxSetsTheBoxAndTheDrawingScale) {
    // The scale puts the box's farthest corner at half the 16-bit range,
    // in whole units per inch (72 times the scale) of at most 32767; a box
    // without area, or none, leaves the scale of the default 640 by 400.
    struct Case {
        std::string source;
        float box[4];
        uint16_t unitsPerInch;
    };
    const std::vector<Case> cases = {
        {"%%BoundingBox: 0 0 200 100\n", {0, 0, 200, 100}, 5897},
        {"%%BoundingBox: 0 0 612 792\n", {0, 0, 612, 792}, 1489},
        {"%%BoundingBox: (atend)\n", {0, 0, 100, 100}, 1843},
        {"%%BoundingBox: (atend)\n%%Trailer\n%%BoundingBox: 0 0 612 792\n", {0, 0, 612, 792}, 1489},
        {"%%boundingbox: -10 -10 50 50\n", {-10, -10, 50, 50}, 23591},
        {"%%BoundingBox: 0 0 10 10\n", {0, 0, 10, 10}, 32767},
        {"%%BoundingBox: 0 0 0 0\n", {0, 0, 0, 0}, 1843},
        {"%%BoundingBox: 1.5 2 101.5 52\r\n", {1.5, 2, 101.5, 52}, 11621},
        {"%%BoundingBox: 0 0 40000 40000\n", {0, 0, 40000, 40000}, 29},
        // An embedded file's box, after the file's own, changes no scale.
        {"%%BoundingBox: 0 0 612 792\n%%BoundingBox: 0 0 10 10\n", {0, 0, 10, 10}, 1489},
        // Values are read on the comment's own line only.
        {"%%BoundingBox:\n10 20\n", {0, 0, 640, 400}, 1843},
        {"%%BoundingBox: 0 0 200\n100\n", {0, 0, 640, 400}, 1843},
        {"% %BoundingBox: 0 0 200 100\n", {0, 0, 640, 400}, 1843},
    };
    for (const Case& c : cases) {
        const testing::Interpreted run = Interpret(c.source);
        EXPECT_EQ(run.status, 0) << c.source;
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(run.boundingBox[i], c.box[i]) << c.source << " value " << i;
        EXPECT_EQ(run.unitsPerInch, c.unitsPerInch) << c.source;
        EXPECT_FLOAT_EQ(run.drawingScale, c.unitsPerInch / 72.0f) << c.source;
    }
    // Once a point is drawn the scale holds: a trailer's box gives the
    // drawing its size, not new units.
    EXPECT_EQ(Interpret("%%BoundingBox: (atend)\n0 0 moveto\n%%BoundingBox: 0 0 10 10\n").unitsPerInch, 1843);
    // The values are consumed with the comment: nothing of the line is run.
    EXPECT_TRUE(Interpret("%%BoundingBox:\n10 20\n").stack == std::vector<std::string>({"10", "20"}));
}

TEST(DscComments, LongCommentLinesAreConsumed) {
    const std::string line257 = "%" + std::string(256, 'x') + "\n36";
    testing::Interpreted run = Interpret(line257);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, std::vector<std::string>{"36"});
    // A comment longer than a chunk goes on into the next ones.
    run = Interpret("% " + std::string(100000, 'y') + "\n7");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, std::vector<std::string>{"7"});
}

// A section of filler lines of 9 bytes each ("1 pop ..." style), its
// 32,000th byte inside a line, then a tail.
std::string FillerTo(size_t bytes, const std::string& lineEnd) {
    std::string text;
    while (text.size() + 8 + lineEnd.size() <= bytes) text += "0 pop   " + lineEnd;
    return text;
}

TEST(Chunks, EndAtLineEndsSoNoTokenIsCut) {
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        // The line that holds byte 32,000 is a long number: cut, it would
        // read as two.
        std::string source = FillerTo(31990, lineEnd);
        source += "123456789012345678" + lineEnd + "1 2" + lineEnd;
        ASSERT_LT(source.find("123456789012345678"), 32000u);
        ASSERT_GT(source.find("123456789012345678") + 18, 32000u);
        const testing::Interpreted run = Interpret(source);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.stack, std::vector<std::string>({"1.2345679e+17", "1", "2"})) << "line end " << lineEnd.size();
    }
}

TEST(Chunks, AnItemAcrossTheChunkEndIsReadWhole) {
    std::string source = FillerTo(31990, "\n") + "{1 2\n3 4} (five\nsix) <7\n8>";
    testing::Interpreted run = Interpret(source);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, std::vector<std::string>({"{1 2 3 4}", "(five\nsix)", "<7 8>"}));
    // Longer than a chunk: read in chunks as long as what is kept.
    const std::string big = "{(" + std::string(200000, '1') + ") pop}";
    run = Interpret(big + " exec 5");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, std::vector<std::string>({"5"}));
}

TEST(Chunks, AnItemThatNeverClosesEndsTheRun) {
    for (const std::string& source :
         std::vector<std::string>{"(abc", "{1 2", "<1F", "{ (a) { b", "(" + std::string(100000, 'z')}) {
        const testing::Interpreted run = Interpret(source);
        EXPECT_EQ(run.status, PS_ERR_SYNTAX) << source.substr(0, 20);
        EXPECT_EQ(run.mapped, STATUS_BAD_RECORD);
    }
}

}  // namespace
}  // namespace kvr::ps
