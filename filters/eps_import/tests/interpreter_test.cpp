// The interpreter loop: names, procedures, the operator table, the stacks,
// dictionaries and text blocks, the limits that end every program, and the
// statuses a run ends with.
#include <gtest/gtest.h>

#include <string>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operator_table.h"
#include "kvr/eps_import/run_state.h"
#include "ps_test_support.h"

namespace kvr::ps {
namespace {

using testing::Interpret;
using Stack = std::vector<std::string>;

TEST(Interpreter, RunsTheWorkedExamples) {
    struct Case {
        std::string source;
        Stack stack;
    };
    const std::vector<Case> cases = {
        {"/a 5 def a a add", {"10"}},
        {"/a (x) def a a", {"(x)", "(x)"}},
        {"/p { 1 2 add } def p p", {"3", "3"}},
        {"{ [1 2 3] } exec", {"[1 2 3]"}},
        {"{ [] (s) {q} /n 7 } exec", {"[]", "(s)", "{q}", "/n", "7"}},
        {"{ [1 2} exec", {"-mark-", "1", "2"}},  // an array not closed here: a mark, then the text runs
        {"{ [ 1 2 ] [ /a } exec", {"[ 1 2 ]", "-mark-", "/a"}},
        {"5 exec", {"5"}},
        {"/abcdX 1 def /abcdY 2 def abcdY abcdX", {"2", "1"}},
        {"(key) 9 def key", {"9"}},
        {"/x 1 def /x 2 def x", {"2"}},
        {"/pi 3.14 def /alias /pi def alias", {"/pi"}},
        {"/FontType 1 def", {}},
        {"/k /FontBBox def k", {}},  // a font key's name runs the key
        {"FontMatrix", {}},
        {"{ 1 } 3 repeat", {"{ 1}", "3"}},  // wrong order: 1020 before anything runs
        {"3 { 1 } repeat", {"1", "1", "1"}},
        {"0 { 1 } repeat -5 { 1 } repeat", {}},
        {"{ exit } loop 4", {"4"}},
        {"3 dict dup pop pop", {}},
    };
    for (const Case& c : cases) {
        const testing::Interpreted run = Interpret(c.source);
        EXPECT_EQ(run.stack, c.stack) << c.source;
    }
    EXPECT_EQ(Interpret("{ 1 } 3 repeat").status, PS_ERR_TYPE);
    EXPECT_EQ(Interpret("{ [1 2} exec").status, 0);
}

TEST(Interpreter, ARedefinitionRunsTheOperatorItRedefines) {
    testing::Interpreted run = Interpret("/showpage { showpage } def showpage showpage 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, Stack{"1"});
    EXPECT_EQ(run.namesRunning, 0u);
    // A procedure that calls itself finds no definition the second time.
    run = Interpret("/self { self } def self");
    EXPECT_EQ(run.status, PS_ERR_UNDEFINED);
    EXPECT_EQ(run.namesRunning, 0u);
}

// An operator that has run once is found again without a search of the
// dictionary stack until a definition or the stack changes: each case
// changes what the name means after it ran.
TEST(Interpreter, ADefinitionOfAnOperatorsNameTakesEffectAtOnce) {
    struct Case {
        std::string source;
        Stack stack;
    };
    const std::vector<Case> cases = {
        // Defined in the loop that ran it.
        {"3 { 2 3 add /add { mul } def } repeat", {"5", "6", "6"}},
        {"/d 1 dict def 2 { 2 3 add d begin /add { mul } def end } repeat", {"5", "5"}},
        // Put into a dictionary on the stack, the top one or one below it.
        {"2 3 add currentdict /add { mul } put 2 3 add", {"5", "6"}},
        {"/d 1 dict def d begin 2 3 add userdict /add { mul } put 2 3 add end", {"5", "6"}},
        // A dictionary that defines the name comes onto the stack, and goes.
        {"/d 1 dict def d /add { mul } put 2 3 add d begin 2 3 add end 2 3 add", {"5", "6", "5"}},
        {"/d 1 dict def d /add { mul } put 2 3 add d begin 2 3 add d end 2 3 add exch begin 2 3 add end",
         {"5", "6", "5", "6"}},
        // load follows the definition, and a definition of the name runs it.
        {"2 3 add pop /add load /add { mul } def /add load 2 3 add", {"{add}", "{ mul}", "6"}},
    };
    for (const Case& c : cases) {
        const testing::Interpreted run = Interpret(c.source);
        EXPECT_EQ(run.status, 0) << c.source;
        EXPECT_EQ(run.stack, c.stack) << c.source;
    }
}

// A procedure is scanned once and its names looked up once; each case
// changes, between two runs of one procedure, what one of its names means or
// what its text or an item it pushes holds, and the second run must see it.
TEST(Interpreter, AProcedureThatRanBeforeSeesEveryChangeSinceThen) {
    struct Case {
        std::string source;
        Stack stack;
    };
    const std::vector<Case> cases = {
        // A name the procedure calls takes a new value, is defined in a
        // dictionary begun over it, or in one below the top.
        {"/h { 1 } def /g { h } def g /h { 2 } def g", {"1", "2"}},
        {"/h 5 def /g { h } def g /h { 6 } def g", {"5", "6"}},
        {"/h { 1 } def /g { h } def g /d 1 dict def d begin /h { 3 } def g end g", {"1", "3", "1"}},
        {"/d 1 dict def d begin /g { h } def userdict /h { 1 } put g userdict /h { 2 } put g end", {"1", "2"}},
        {"/v { 1 } def 3 { v /v { 2 } def } repeat", {"1", "2", "2"}},
        // The procedure's own text changes.
        {"/p { 1 2 add } def p /p load 0 10 put p", {"3", "12"}},
        // What a run pushes is its own: a change to it is not in the next run.
        {"/f { { 1 } } def f dup 0 5 put exec f exec", {"5", "1"}},
        {"/s { (ab) } def s dup 0 65 put s", {"(Ab)", "(ab)"}},
        {"/a { [ 1 2 ] } def a dup 0 7 put a", {"[7 2 ]", "[ 1 2 ]"}},
    };
    for (const Case& c : cases) {
        const testing::Interpreted run = Interpret(c.source);
        EXPECT_EQ(run.status, 0) << c.source;
        EXPECT_EQ(run.stack, c.stack) << c.source;
    }
}

// n1 calls n2, ... nN pushes 1.
std::string NestedNames(int depth) {
    std::string source;
    for (int i = 1; i < depth; ++i) source += "/n" + std::to_string(i) + " { n" + std::to_string(i + 1) + " } def\n";
    source += "/n" + std::to_string(depth) + " { 1 } def\nn1\n";
    return source;
}

TEST(Interpreter, NestingIsLimited) {
    testing::Interpreted run = Interpret(NestedNames(250));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack, Stack{"1"});
    run = Interpret(NestedNames(251));
    EXPECT_EQ(run.status, PS_ERR_EXECSTACK_OVERFLOW);
    EXPECT_EQ(run.mapped, STATUS_PS_ERROR_1004);
    run = Interpret("{ dup exec } dup exec");
    EXPECT_EQ(run.status, PS_ERR_EXECSTACK_OVERFLOW);
    EXPECT_EQ(run.mapped, STATUS_PS_ERROR_1004);
    std::string deep = "1";
    for (int i = 0; i < 300; ++i) deep = "{" + deep + "} exec";
    EXPECT_EQ(Interpret(deep).mapped, STATUS_PS_ERROR_1004);
}

TEST(Interpreter, OperandStackHoldsFiveHundred) {
    std::string source;
    for (int i = 0; i < 500; ++i) source += "1 ";
    testing::Interpreted run = Interpret(source);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stack.size(), 500u);
    run = Interpret(source + "(one more)");
    EXPECT_EQ(run.status, PS_ERR_STACK_OVERFLOW);
    EXPECT_EQ(run.mapped, STATUS_BAD_RECORD);
    EXPECT_EQ(run.stack.size(), 500u);  // the push that fails changes nothing
}

TEST(Interpreter, StatusesAsTheRunMapsThem) {
    struct Case {
        std::string source;
        PsStatus status;
        FilterStatus mapped;
    };
    const std::vector<Case> cases = {
        {"undefinedword", PS_ERR_UNDEFINED, STATUS_PS_ERROR},
        {"}", PS_ERR_UNDEFINED, STATUS_PS_ERROR},
        {"(x) /LZWDecode filter", PS_ERR_UNDEFINED, STATUS_PS_ERROR},  // a filter not held
        {"image", PS_ERR_UNDEFINED, STATUS_PS_ERROR},       // no row at all
        {"exit", SIGNAL_EXIT, STATUS_PS_ERROR},             // outside any loop
        {"1 add", PS_ERR_STACK_UNDERFLOW, STATUS_PS_ERROR},
        {"(a) 1 add", PS_ERR_TYPE, STATUS_PS_ERROR},
        {"-1 dict", PS_ERR_RANGE, STATUS_BAD_RECORD},
        {"5 def", PS_ERR_STACK_UNDERFLOW, STATUS_PS_ERROR},
        {"1 2 def", PS_ERR_TYPE, STATUS_PS_ERROR},
        {"", STATUS_READ, STATUS_READ},  // no byte to read
    };
    for (const Case& c : cases) {
        const testing::Interpreted run = Interpret(c.source);
        EXPECT_EQ(run.status, c.status) << c.source;
        EXPECT_EQ(run.mapped, c.mapped) << c.source;
    }
}

TEST(Interpreter, MemoryOfARunIsBounded) {
    // Dictionaries live to the end of the run: made without end, they fail
    // once the run holds its budget.
    EXPECT_EQ(Interpret("{ 32767 dict pop } loop").mapped, STATUS_NO_MEMORY);
    EXPECT_EQ(MemoryHeld(), 0u);
}

TEST(OperatorTable, HoldsEveryRowOnce) {
    EXPECT_EQ(kOperatorTable.size(), 181u);
    EXPECT_EQ(FindOperator("closepath"), 24);
    EXPECT_EQ(FindOperator("["), 0);
    EXPECT_EQ(FindOperator("image"), -1);
    EXPECT_EQ(FindOperator("jobname"), 169);
    for (size_t row = 0; row < kOperatorTable.size(); ++row) {
        // A row of a name that an earlier row holds could never be found.
        EXPECT_EQ(FindOperator(kOperatorTable[row].name), static_cast<int>(row)) << kOperatorTable[row].name;
        EXPECT_EQ(kOperatorTable[row].hash, HashName(kOperatorTable[row].name, 100));
        EXPECT_NE(kOperatorTable[row].handler, nullptr) << kOperatorTable[row].name;
    }
    EXPECT_EQ(FindFontKey("Private"), 11);
    EXPECT_EQ(FindFontKey("Priv"), -1);
}

TEST(HashName, FirstFourBytesAsSignedBytes) {
    EXPECT_EQ(HashName("", 100), 0u);
    EXPECT_EQ(HashName("a", 100), 97u);
    EXPECT_EQ(HashName("ab", 1000), (97u * 256 + 98) % 1000);
    EXPECT_EQ(HashName("abcdX", 11), HashName("abcdY", 11));
    // A byte of 128 or more is sign-extended: it fills the bits above it.
    EXPECT_EQ(HashName("\xff", 0xFFFFFFFF), 0xFFFFFFFFu % 0xFFFFFFFF);
    EXPECT_EQ(HashName("a\xff", 7), 0xFFFFFFFFu % 7);
}

// Dictionaries and blocks of one run, built directly.
class RunObjects : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMemoryBudget();
        ASSERT_EQ(StartInterpreter(), 0);
    }
    void TearDown() override {
        ReleaseInterpreter();
        EXPECT_EQ(MemoryHeld(), 0u) << "a block outlived its run";
    }
};

TEST_F(RunObjects, KeysSharingABucketAreToldApart) {
    PsDictionary& dictionary = *FindDictionary(NewDictionary(11));
    DictInsert(dictionary, "abcdX", PsObject::Integer(1));
    DictInsert(dictionary, "abcdY", PsObject::Integer(2));
    DictInsert(dictionary, "", PsObject::Integer(3));
    ASSERT_NE(FindInDict("abcdY", dictionary), nullptr);
    EXPECT_EQ(FindInDict("abcdY", dictionary)->value.value, 2);
    EXPECT_EQ(FindInDict("abcdX", dictionary)->value.value, 1);
    EXPECT_EQ(FindInDict("abcd", dictionary), nullptr);
    EXPECT_EQ(FindInDict("", dictionary), nullptr);  // an empty key is never found
    EXPECT_EQ(dictionary.buckets[HashName("abcdX", 11)].size(), 2u);
}

TEST_F(RunObjects, ZeroBucketsMakeOne) {
    EXPECT_EQ(FindDictionary(NewDictionary(0))->buckets.size(), 1u);
    EXPECT_EQ(FindDictionary(0), nullptr);
    EXPECT_EQ(FindDictionary(100000), nullptr);
}

TEST_F(RunObjects, DupSharesTheBlockAndPopsFreeItOnce) {
    Push(PsObject::Text(PS_STRING, 3, MakeBlock("abc")));
    const size_t held = MemoryHeld();
    ASSERT_EQ(kOperatorTable[FindOperator("dup")].handler(), 0);
    EXPECT_EQ(MemoryHeld(), held);  // one block, two holders
    EXPECT_EQ(Operand(0).block, Operand(1).block);
    Operand(0).block->Overwrite(0, "x");  // a change through one holder shows in both
    EXPECT_EQ(Operand(1).text(), "xbc");
    ASSERT_EQ(kOperatorTable[FindOperator("pop")].handler(), 0);
    EXPECT_EQ(MemoryHeld(), held);
    ASSERT_EQ(kOperatorTable[FindOperator("pop")].handler(), 0);
    EXPECT_LT(MemoryHeld(), held);                                // gone with its last holder
    ASSERT_EQ(kOperatorTable[FindOperator("pop")].handler(), 0);  // an empty stack: nothing to do
}

TEST_F(RunObjects, StackChecks) {
    EXPECT_EQ(RequireOperands(1), PS_ERR_STACK_UNDERFLOW);
    EXPECT_EQ(CheckPushRoom(500), 0);
    EXPECT_EQ(CheckPushRoom(501), PS_ERR_STACK_OVERFLOW);
    Push(PsObject::Integer(1));
    EXPECT_EQ(RequireOperands(1), 0);
    EXPECT_EQ(CheckPushRoom(500), PS_ERR_STACK_OVERFLOW);
}

TEST_F(RunObjects, DuplicateOperandMakesABlockOfItsOwn) {
    const PsObject original = PsObject::Text(PS_ARRAY, 2, MakeBlock("1 2"));
    const PsObject copy = DuplicateOperand(original);
    EXPECT_NE(copy.block, original.block);
    EXPECT_EQ(copy.text(), "1 2");
    EXPECT_EQ(copy.attribute, 2);
}

TEST_F(RunObjects, StartUpDictionaries) {
    ASSERT_EQ(gDictStack.size(), 1u);
    EXPECT_EQ(gDictStack[0].handle, gRun.userdict);
    const DictEntry* adjust = LookupName("setstrokeadjust");
    ASSERT_NE(adjust, nullptr);
    EXPECT_EQ(adjust->value.type, PS_PROCEDURE);
    EXPECT_EQ(adjust->value.text(), "pop");
    const DictEntry* product = FindInDict("product", *FindDictionary(gRun.statusdict));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->value.text(), "product");
    EXPECT_EQ(FindDictionary(gRun.errordict)->buckets.size(), 10u);
    EXPECT_EQ(gRun.systemdict, 0);  // made on first use
}

TEST_F(RunObjects, NamesOfNestedDictionariesAreFound) {
    const DictHandle nested = NewDictionary(5);
    DictInsert(*FindDictionary(nested), "deep", PsObject::Integer(8));
    ASSERT_EQ(DefineInTopDictionary(PsObject::Name("holder"), DictionaryObject(nested)), 0);
    EXPECT_EQ(LookupName("deep"), nullptr);
    ASSERT_NE(LookupInNestedDicts("deep"), nullptr);
    EXPECT_EQ(LookupInNestedDicts("deep")->value.value, 8);
    EXPECT_EQ(ExecuteName("deep"), 0);
    EXPECT_EQ(Operand().value, 8);
}

TEST_F(RunObjects, TheBudgetCountsEveryOperation) {
    gRun.operations = kOperationBudget - 2;
    EXPECT_EQ(ExecuteProcedure("1 2 3"), PS_ERR_LIMIT);
    EXPECT_EQ(OperandCount(), 1);  // the procedure's run and the first token were the last allowed
}

}  // namespace
}  // namespace kvr::ps
