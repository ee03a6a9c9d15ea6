// Hostile programs through the filter's entry: each ends with a status,
// within seconds, holding bounded memory, and leaves no output behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"

using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    FilterStatus status;
    double seconds;
    bool outputLeft;
};

Outcome Convert(const FilterLibrary& filter, const ScratchDir& scratch, const std::string& program) {
    const std::string input = scratch.File("hostile.eps");
    const std::string output = scratch.File("hostile.wmf");
    fs::remove(output);
    WriteFileText(input, "%!PS-Adobe-3.0 EPSF-3.0\n" + program);
    const auto start = std::chrono::steady_clock::now();
    const FilterStatus status = filter.Convert(input, output);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {status, took.count(), fs::exists(output)};
}

// The limit a hostile program must end within: the operation budget takes
// about a second in a release build, a few times longer under the
// sanitizers.
constexpr double kSecondsAllowed = 60.0;

TEST(HostilePrograms, EndWithAStatus) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    struct Case {
        const char* name;
        std::string program;
        FilterStatus status;
    };
    const std::vector<Case> cases = {
        {"endless loop", "{ } loop", STATUS_PS_ERROR},
        {"endless loop of names", "/step { 1 pop } def { step } loop", STATUS_PS_ERROR},
        {"endless recursion", "{ dup exec } dup exec", STATUS_PS_ERROR_1004},
        {"recursion through names", "/a { b } def /b { a } def a", STATUS_PS_ERROR},
        {"a for loop whose increment changes nothing", "0 0.00000001 1 { pop } for", STATUS_PS_ERROR},
        {"a for loop of no increment", "10 0 0 { } for", STATUS_BAD_RECORD},
        {"nested repeats", "32767 { 32767 { 32767 { } repeat } repeat } repeat", STATUS_PS_ERROR},
        {"huge dictionaries", "{ 32767 dict pop } loop", STATUS_NO_MEMORY},
        {"dictionaries filling the stack", "{ 100 dict } loop", STATUS_BAD_RECORD},
        {"negative size", "-5 dict", STATUS_BAD_RECORD},
        {"unclosed string", "(never closed " + std::string(300000, 's'), STATUS_BAD_RECORD},
        {"unclosed procedure", "{ 1 2 add\n" + std::string(70000, '\n'), STATUS_BAD_RECORD},
        {"a procedure of arrays it never closes", "{ " + [] {
             std::string marks;
             for (int i = 0; i < 100000; ++i) marks += "[ pop ";
             return marks;
         }() + "} exec showpage", STATUS_OK},
        {"exit outside a loop", "exit", STATUS_PS_ERROR},
        {"a font that is none", "5 setfont", STATUS_PS_ERROR},
        {"definefont of a number", "/F 5 definefont", STATUS_PS_ERROR},
        {"scalefont of a string", "(Courier) 1e9 scalefont setfont (x) show", STATUS_PS_ERROR},
        {"a huge font", "/Courier findfont 65535 scalefont 65535 scalefont setfont (x) show showpage", STATUS_OK},
        {"a font scaled by no number",
         "/Courier findfont 99999.0 dup mul dup mul dup mul dup mul dup sub scalefont setfont (x) show", STATUS_OK},
        {"a string beyond 16 bits", "70000 string", STATUS_BAD_RECORD},
        {"large strings without end", "{ 65535 string pop } loop", STATUS_PS_ERROR},
        {"large strings filling the stack", "{ 65535 string } loop", STATUS_BAD_RECORD},
        {"negative interval index", "(abc) -1 2 getinterval", STATUS_BAD_RECORD},
        {"negative interval count", "[1 2 3] 0 -1 getinterval", STATUS_BAD_RECORD},
        {"interval past the end", "(abc) dup 2 (xyz) putinterval", STATUS_BAD_RECORD},
        {"index past an array", "[1 2 3] 3 get", STATUS_BAD_RECORD},
        {"an array put into itself without end", "/a [1] def { a 0 a put } loop", STATUS_PS_ERROR},
        {"a large array read without end", "/a 30000 array def { a 29999 get pop } loop", STATUS_PS_ERROR},
        {"a large array enumerated without end", "/a 60000 array def { a { pop } forall } loop", STATUS_PS_ERROR},
        {"large text shown without end", "/s 65535 string def { s 0 (abcd) putinterval s show } loop",
         STATUS_NO_MEMORY},
        {"escapes cut short", "(\\1) show (abc\\12) show (\\777\\0) show", STATUS_OK},
        {"one large string held 400 times in an array", "[ (" + std::string(1 << 20, 'x') + ") 399 { dup } repeat ]",
         STATUS_NO_MEMORY},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Convert(filter, scratch, c.program);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_LT(outcome.seconds, kSecondsAllowed) << c.name;
        EXPECT_EQ(outcome.outputLeft, c.status == STATUS_OK) << c.name;
    }
}

// Names that share their first four characters share a bucket: lookups
// among many of them still cost the same, and a name looked for in every
// dictionary of userdict counts the walk against the budget.
// Drawing without end: the path's segments, subpaths and objects count
// against the run's memory budget, which ends each of these programs as
// they pass it (under a second in a release build; the sanitizers make
// every allocation several times dearer, some 3 s each on a quiet machine).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr double kBudgetSeconds = 12.0;
#else
constexpr double kBudgetSeconds = 2.0;
#endif

TEST(HostilePrograms, EndlessDrawingEndsAtTheMemoryBudget) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::vector<std::string> programs = {
        "0 0 moveto { 1 1 rlineto } loop",
        "0 0 moveto { 1 2 rlineto 1 -2 rlineto } loop",
        "{ 50 50 40 0 360 arc } loop",
        "{ 0 0 moveto 10 10 lineto stroke } loop",
        "0 0 moveto { 1 1 rlineto 1 -1 rlineto closepath } loop",
        "{ 0 0 moveto 0 10 10 10 10 0 curveto } loop",
    };
    for (const std::string& program : programs) {
        const Outcome outcome = Convert(filter, scratch, "%%BoundingBox: 0 0 100 100\n" + program);
        std::cout << program << ": status " << outcome.status << " after " << outcome.seconds << " s\n";
        EXPECT_EQ(outcome.status, STATUS_NO_MEMORY) << program;
        EXPECT_LT(outcome.seconds, kBudgetSeconds) << program;
        EXPECT_FALSE(outcome.outputLeft) << program;
    }
}

// The budget bounds what the drawing holds, not what the run ever made:
// segments merged into a polyline give their share back.
// Each of these makes more segment objects than the budget would hold at
// once, and keeps only a small drawing.
TEST(HostilePrograms, SegmentsMergedIntoPolylinesGiveBackTheirMemory) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const std::vector<std::string> programs = {
        "1000 { 0 0 moveto 1600 { 1 1 rlineto } repeat stroke } repeat",
        "1000 { 0 0 moveto 1600 { 1 1 rlineto } repeat closepath fill } repeat",
    };
    for (const std::string& program : programs) {
        const Outcome outcome = Convert(filter, scratch, "%%BoundingBox: 0 0 2000 2000\n" + program + " showpage");
        std::cout << program << ": status " << outcome.status << " after " << outcome.seconds << " s\n";
        EXPECT_EQ(outcome.status, STATUS_OK) << program;
        EXPECT_TRUE(outcome.outputLeft) << program;
    }
}

TEST(HostilePrograms, ManyDefinitionsKeepLookupsCheap) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::string definitions;
    for (int i = 0; i < 100000; ++i) definitions += "/name" + std::to_string(i) + " " + std::to_string(i) + " def\n";
    for (const char* loop : {"{ name99999 pop } loop", "/d 1 dict def { FontMatrix } loop"}) {
        const Outcome outcome = Convert(filter, scratch, definitions + loop);
        EXPECT_EQ(outcome.status, STATUS_PS_ERROR) << loop;
        EXPECT_LT(outcome.seconds, kSecondsAllowed) << loop;
    }
}

TEST(HostilePrograms, ATenMegabyteCommentConverts) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    const Outcome outcome = Convert(filter, scratch, "%" + std::string(10 << 20, 'c') + "\n1 pop\n");
    EXPECT_EQ(outcome.status, STATUS_OK);
    EXPECT_TRUE(outcome.outputLeft);
}

// Random bytes after an EPS head, and the worked examples cut and mutated:
// always a status, never a sanitizer report or a hang.
TEST(HostilePrograms, RandomAndMutatedPrograms) {
    FilterLibrary filter("KVRIEPS");
    ScratchDir scratch;
    std::mt19937 generator(0x45505331);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string seeds[] = {
        "/a 5 def a a add { 1 2 add } exec <1F 20> (s\\)t) 16#ff [1 2] 3 { pop } repeat",
        "%%BoundingBox: 0 0 200 100\n/p { dup exec } def 10 dict /d exch def",
        "/F /Times-Bold findfont 12 scalefont def F setfont (a\\101b) show [1 (x) 3] dup 1 2 getinterval "
        "{ pop } forall 5 string dup 0 (ab) putinterval (ab) anchorsearch",
        "/Courier findfont [0 8 -8 0 0 0] makefont setfont 1 2 (xy) ashow 1 2 3 4 5 (z) awidthshow "
        "StandardEncoding 65 get FontDirectory { pop pop } forall (q) stringwidth",
    };
    for (int round = 0; round < 300; ++round) {
        std::string program;
        if (round % 2 == 0) {
            program.resize(static_cast<size_t>(1 + round * 7));
            for (char& c : program) c = static_cast<char>(byte(generator));
        } else {
            program = seeds[round / 2 % 4];
            for (int flips = 0; flips < 1 + round % 5; ++flips)
                program[static_cast<size_t>(byte(generator)) % program.size()] = static_cast<char>(byte(generator));
        }
        const Outcome outcome = Convert(filter, scratch, program);
        EXPECT_LT(outcome.seconds, kSecondsAllowed) << "round " << round;
        EXPECT_EQ(outcome.outputLeft, outcome.status == STATUS_OK) << "round " << round;
    }
}

}  // namespace
