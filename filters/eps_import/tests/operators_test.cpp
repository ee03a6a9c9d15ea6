// The operators of the interpreter's language half, as a table of snippets
// and the stacks they leave (operator_cases.cpp); the operation budget in
// loops; and the text formats of numbers.
#include <gtest/gtest.h>

#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/number_format.h"
#include "operator_cases.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

TEST(Operators, LeaveTheStacksOfTheTable) {
    for (const testing::OperatorCase& c : testing::OperatorCases()) {
        const testing::Interpreted run = testing::Interpret(c.snippet);
        EXPECT_EQ(run.status, c.status) << c.snippet;
        EXPECT_EQ(run.stack, c.stack) << c.snippet;
    }
}

TEST(Operators, StoppedKeepsTheBudgetAndTheNestingLimit) {
    // An error absorbed by stopped does not give the program more time.
    EXPECT_EQ(testing::Interpret("{ { { } loop } stopped pop } loop").status, PS_ERR_LIMIT);
    EXPECT_EQ(testing::Interpret("{ { dup exec } dup exec } stopped").stack.back(), "true");
    // Running out of memory is not absorbed.
    EXPECT_EQ(testing::Interpret("{ { 32767 dict pop } loop } stopped").status, STATUS_NO_MEMORY);
}

// A dictionary element read back must name a dictionary of the run: the
// same bytes written in a program, or spoilt, are an ordinary name, so
// running one is an undefined name and getting one gives no dictionary.
TEST(Operators, ADictionaryElementNamesOnlyADictionaryOfTheRun) {
    const std::vector<std::string> tokens = {"\x01",        "\x01" "0",  "\x01" "-1",  "\x01" "999",
                                             "\x01" "99999999999", "\x01" "1x", "\x01" "1:", "\x01" "1:4",
                                             "\x01" "1:zz", "\x01" "1;41"};
    for (size_t i = 0; i < tokens.size(); ++i) {
        const testing::Interpreted run = testing::Interpret("{" + tokens[i] + "} dup 0 get type exch exec");
        EXPECT_EQ(run.status, PS_ERR_UNDEFINED) << "token " << i;
        EXPECT_EQ(run.stack, (std::vector<std::string>{"/arraytype"})) << "token " << i;
    }
}

TEST(Operators, ReadhexstringConsumesItsData) {
    // The data after the procedure is read, not run; the line after it runs.
    const testing::Interpreted run = testing::Interpret(
        "/s (xxxx) def\n/rd { currentfile s readhexstring pop } def\nrd\ndeadbeef\n9 rd\n0102\n0304\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, (std::vector<std::string>{"-hexdata:deadbeef-", "9", "-hexdata:01020304-"}));
}

TEST(Operators, EexecSkipsAnEmbeddedFontsEncryptedPartAndDefinesTheFont) {
    // The encrypted bytes (here with the word's pieces, "clearto mark",
    // which do not end them) are skipped to the cleartomark after the
    // zeros; the font dictionary the clear part left is defined under its
    // name.
    const std::string font =
        "4 dict begin /FontName /Fx def /FontType 1 def /Encoding StandardEncoding def currentdict end\n"
        "currentfile eexec\nf983ef0097ece636 clearto mark cc\n" + std::string(512, '0') + "\ncleartomark\n";
    testing::Interpreted run = testing::Interpret(font + "FontDirectory /Fx known 7");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, (std::vector<std::string>{"true", "7"}));
    run = testing::Interpret(font + "/Fx findfont 10 scalefont setfont 5 5 moveto (a) show");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.labels.size(), 1u);
    // Without a font dictionary on the stack nothing is defined; without
    // currentfile, eexec of a string is not held.
    run = testing::Interpret("1 currentfile eexec\n00ff\ncleartomark 2");
    EXPECT_EQ(run.stack, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(testing::Interpret("(abc) eexec").mapped, STATUS_BAD_FORMAT);
    // An encrypted part without its end ends the section.
    run = testing::Interpret("1 currentfile eexec\nf983ef0097 2 3");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, (std::vector<std::string>{"1"}));
}

TEST(NumberFormat, RealsHaveThreeTruncatedDecimals) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{2.75f, "2.750"}, Case{-0.5f, "-0.500"}, Case{3.0f, "3.000"}, Case{1.0625f, "1.062"},
                          Case{0.001f, "0.001"}, Case{40000.25f, "40000.250"}, Case{-70000.5f, "-70000.500"},
                          Case{1.0e20f, "100000002004087734272.000"}})
        EXPECT_EQ(FormatReal(c.value), c.text) << c.value;
    EXPECT_EQ(FormatReal(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FormatInteger(40000), "40000");
    EXPECT_EQ(FormatInteger(-2147483647 - 1), "-2147483648");
}

}  // namespace
}  // namespace kvr::ps
