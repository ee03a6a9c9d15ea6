// The command reader: the table and its lookup, recognition, the parameter
// syntax, labels, and how a parse ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "hpgl_test_support.h"
#include "kvr/frame/options.h"
#include "kvr/hpgl_import/command_table.h"
#include "kvr/hpgl_import/parser.h"
#include "kvr/hpgl_import/plotter_state.h"
#include "kvr/hpgl_import/recognition.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/fixtures.h"

namespace kvr::hpgl {
namespace {

using testing::Parse;
using testing::Parsed;

std::vector<Point16> Points(const shapes2::ShapeObject* o) { return o->points; }

// Rows must be in strict strcmp order, which also rules out two rows with the same name. A row
// with a null name closes the table, so code that walks it can stop there without the count.
TEST(HpglCommandTableTest, NinetyOneRowsInOrderThenTheClosingRow) {
    for (size_t row = 0; row < HPGL_COMMAND_COUNT; ++row) {
        ASSERT_NE(HpglCommandTable[row].name, nullptr) << row;
        ASSERT_NE(HpglCommandTable[row].handler, nullptr) << row;
        EXPECT_EQ(std::strlen(HpglCommandTable[row].name), 2u);
        if (row > 0) EXPECT_LT(std::strcmp(HpglCommandTable[row - 1].name, HpglCommandTable[row].name), 0) << row;
    }
    EXPECT_EQ(HpglCommandTable[HPGL_COMMAND_COUNT].name, nullptr);
    // HPGL_RECOGNISED_ROWS cuts the sorted table in two: UL is the last row of the first part and
    // VS the first row after it. The vs_alone sniff case below shows the effect: VS is in the
    // table, yet a file holding it alone is not taken for HP-GL.
    EXPECT_STREQ(HpglCommandTable[HPGL_RECOGNISED_ROWS - 1].name, "UL");
    EXPECT_STREQ(HpglCommandTable[HPGL_RECOGNISED_ROWS].name, "VS");
    for (size_t row = 0; row < HPGL_COMMAND_COUNT; ++row) {
        const std::string name = HpglCommandTable[row].name;
        // CommandRA serves both RA and RP and reads this flag to choose the relative corner. A
        // wrong flag on RP would draw its rectangles from absolute coordinates.
        EXPECT_EQ(HpglCommandTable[row].flag, name == "AR" || name == "RP" ? 1 : 0) << name;
    }
}

TEST(HpglCommandTableTest, LetterIndexAndLookup) {
    BuildLetterIndex();
    // No command starts with these letters, so their entries hold -1 and not a row number. A maps
    // to row 0 because the table is sorted.
    for (char letter : std::string("HJMQZ")) EXPECT_EQ(HpglLetterIndex[static_cast<size_t>(letter - 'A')], -1);
    EXPECT_EQ(HpglLetterIndex[0], 0);
    // The odd starting value proves that a successful lookup writes STATUS_OK and does not merely
    // leave the variable alone.
    FilterStatus status = 99;
    EXPECT_STREQ(HpglCommandTable[static_cast<size_t>(FindHpglCommand("YT", &status))].name, "YT");
    EXPECT_EQ(status, STATUS_OK);
    // Two kinds of miss: P starts other commands, so PZ gives -1 with STATUS_OK, while nothing
    // starts with H, so HX gives -1 and STATUS_BAD_FORMAT. A caller has to look at both the row
    // and the status.
    EXPECT_EQ(FindHpglCommand("PZ", &status), -1);
    EXPECT_EQ(status, STATUS_OK);
    EXPECT_EQ(FindHpglCommand("HX", &status), -1);
    EXPECT_EQ(status, STATUS_BAD_FORMAT);
    // The mnemonic is two bytes with no closing NUL, so it must not be handled as a C string. The
    // check turns the caller's own bytes into capitals, which is why the buffer is not const.
    char lower[2] = {'p', 'a'};
    EXPECT_GE(IsHpglMnemonic(lower), 0);
    EXPECT_EQ(lower[0], 'P');
    char wd[2] = {'W', 'D'};
    EXPECT_EQ(IsHpglMnemonic(wd), -1);
}

struct SniffCase {
    const char* name;
    std::string bytes;
    int16_t sniffed;     // SniffHpgl
    int16_t recognised;  // the file by name (20 bytes at least)
};

TEST(HpglRecognitionTest, RulesOfTheFirstKnownMnemonic) {
    // Forty blanks lift a case over the 20-byte minimum, so that its content alone decides. Only
    // short_file stays below it, with 11 bytes: its stream is sniffed as HP-GL, but the file by
    // name is refused.
    const std::string pad(40, ' ');
    // Texts with a NUL inside are built with an explicit length, since a string made from a bare
    // literal would end at the first NUL.
    const std::vector<SniffCase> cases = {
        {"plain", "IN;SP1;PU0,0;PD100,100;" + pad, 1, 1},
        {"lower_case", "in;sp1;pu0,0;pd100,100;" + pad, 1, 1},
        {"binary_after_mnemonic", "IN;" + std::string("\x01\x00\xff\x00", 4) + pad, 1, 1},
        {"leading_nul", std::string("\0IN;PA0,0;", 10) + pad, 0, 0},
        {"nul_after_lone_letter", std::string("\x1b.X\0IN;", 7) + pad, 0, 0},
        {"nul_after_mnemonic", std::string("IN\0;PA0,0;", 10) + pad, 0, 0},
        {"nul_in_non_letters", std::string("\x1b\x01\0\x02IN;PA0,0;", 14) + pad, 1, 1},
        {"mnemonic_at_sample_end", pad + "  IN", 0, 0},
        {"vs_alone", "VS10;" + pad, 0, 0},
        {"wd_alone", "WD" + pad, 0, 0},
        {"unknown_pairs_then_mnemonic", "XXYYQQ;IN;" + pad, 1, 1},
        {"short_file", "IN;PA10,10;", 1, 0},
        {"no_letters", std::string(100, '1'), 0, 0},
    };
    kvr::testing::ScratchDir dir;
    for (const SniffCase& c : cases) {
        const std::string path = dir.File(std::string(c.name) + ".plt");
        kvr::testing::WriteFileBytes(path, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(SniffHpgl(stream), c.sniffed) << c.name;
        ClosePagedFile(stream);
        EXPECT_EQ(IsHpglFile(path.c_str()), c.recognised) << c.name;
    }
    // A file that cannot be opened counts as not recognised; the caller gets a plain 0.
    EXPECT_EQ(IsHpglFile(dir.File("missing.plt").c_str()), 0);
    // A known mnemonic within the first kilobyte, binary after it.
    std::string late(1000, '\x01');
    // PA begins at offset 1000, still inside the first 1024 bytes, and the NULs that start at
    // offset 1006 do not undo the match.
    late += "PA0,0;";
    late += std::string(2000, '\x00');
    const std::string path = dir.File("late.plt");
    kvr::testing::WriteFileBytes(path, std::vector<uint8_t>(late.begin(), late.end()));
    EXPECT_EQ(IsHpglFile(path.c_str()), 1);
}

// The first point of the polyline a text draws from (0, 0).
struct PointCase {
    const char* name;
    const char* text;
    std::vector<Point16> points;
};

TEST(HpglParameterTest, NumberSyntax) {
    // None of these texts starts with IN, which lifts the pen, so PA itself draws the line from
    // (0, 0). A missing y reads as 0. A minus sign counts wherever it stands in the digits: 1-2 is
    // -12. Truncation goes towards zero, so -20.9 gives -20.
    const std::vector<PointCase> cases = {
        {"blanks_around_separators", "PA 10 , 20 ;", {{0, 0}, {10, 20}}},
        {"leading_comma", "PA,10,20;", {{0, 0}, {10, 20}}},
        {"number_at_end_of_file", "PA10", {{0, 0}, {10, 0}}},
        {"missing_y", "PA10,10,20;", {{0, 0}, {10, 10}, {20, 0}}},
        {"exponent_letter_ends_list", "PD1E3,5;", {{0, 0}, {1, 0}}},
        {"minus_anywhere", "PA1-2,3;", {{0, 0}, {-12, 3}}},
        {"decimals_truncated", "PA10.9,-20.9;", {{0, 0}, {10, -20}}},
        {"second_point_ends_reading", "PA1.5.7,2;", {{0, 0}, {1, 2}}},
        {"lower_case_command", "pa30,40;", {{0, 0}, {30, 40}}},
        {"crlf_between_numbers", "PA10,\r\n20;", {{0, 0}, {10, 20}}},
    };
    for (const PointCase& c : cases) {
        const Parsed parsed = Parse(c.text);
        EXPECT_EQ(parsed.status, STATUS_OK) << c.name;
        // This has to be an ASSERT: the next line indexes the first object and must not run on an
        // empty list.
        ASSERT_EQ(parsed.objects.size(), 1u) << c.name;
        EXPECT_EQ(Points(parsed.objects[0]), c.points) << c.name;
    }
}

TEST(HpglParameterTest, PlusSignEndsTheListWithNoNumber) {
    const Parsed parsed = Parse("IN;PA+5,5;PD10,10;");
    EXPECT_EQ(parsed.status, STATUS_OK);
    // PA read nothing: the pen stays at (0, 0); the rest is skipped.
    ASSERT_EQ(parsed.objects.size(), 1u);
    // IN lifted the pen, so PA would draw nothing in either case. The start of the PD line is the
    // evidence: had PA taken its numbers, it would be (5, 5).
    EXPECT_EQ(Points(parsed.objects[0]), (std::vector<Point16>{{0, 0}, {10, 10}}));
}

TEST(HpglParameterTest, NewlineBetweenDigitGroupsEndsTheList) {
    // Unlike the line break after a comma in the cases above, one straight after a digit closes
    // the list. The 34 neither joins the 12 to make 1234 nor becomes the y, which stays 0.
    const Parsed parsed = Parse("PA12\n34;");
    ASSERT_EQ(parsed.objects.size(), 1u);
    EXPECT_EQ(Points(parsed.objects[0]), (std::vector<Point16>{{0, 0}, {12, 0}}));
}

TEST(HpglParameterTest, HugeNumbersAreBoundedAndSaturate) {
    const std::string digits(5000, '9');
    const Parsed parsed = Parse("PA" + digits + ",-" + digits + "." + digits + ";PA1e99,NaN;");
    EXPECT_EQ(parsed.status, STATUS_OK);  // "Na" is no command: skipped
    ASSERT_GE(parsed.objects.size(), 1u);
    // Index 0 is the starting point (0, 0), so index 1 is the first point PA reached. Both
    // coordinates stop at the ends of the 16-bit range and do not wrap round.
    EXPECT_EQ(Points(parsed.objects[0])[1], (Point16{32767, -32768}));
}

// The reader takes the input a block at a time: wherever a block ends, in
// a number, between a number and the byte that ends it, in a mnemonic, a
// label or a skipped command, the parse is the same.
TEST(HpglParameterTest, BlockEndsChangeNothing) {
    const std::string commands =
        "PD1234.5,-678 , 90\r\n12,3;PA 7,,8;SM*;LT,3;DT#;LBab#PU;PR-.5,1.25;PA1-2,3;"
        "INSP1PD4,4;CI25;SP2;PD-99999999999,7.0000001;TR0PA5,5;PD9,9";
    // Puts the status and each object's kind, text and points into one string, so that two parses
    // compare in a single check and a failure prints both in full.
    const auto describe = [](const Parsed& parsed) {
        std::string text = "status " + std::to_string(parsed.status);
        for (const shapes2::ShapeObject* o : parsed.objects) {
            text += " | kind " + std::to_string(o->kind) + " '" + o->text + "'";
            for (const Point16& p : o->points) text += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        return text;
    };
    const std::string start = "IN;PU0,0;";
    const std::string unsplit = describe(Parse(start + commands));
    // Guards the comparison itself: two parses that both drew next to nothing would also be equal.
    ASSERT_GE(Parse(start + commands).objects.size(), 4u) << unsplit;
    // Blanks between commands move the commands over the end of the first
    // block, one byte at a time.
    constexpr size_t kBlock = 32768;
    // At the first offset the commands end two bytes before the block does; at the last they start
    // two bytes after it. In between, the block end falls once at every byte of them. The offset
    // is far larger than the start text, so the blank count below cannot wrap below zero.
    for (size_t at = kBlock - commands.size() - 2; at <= kBlock + 2; ++at) {
        const std::string padded = start + std::string(at - start.size(), ' ') + commands;
        EXPECT_EQ(describe(Parse(padded)), unsplit) << "commands at " << at;
    }
}

TEST(HpglParseTest, HowAParseEnds) {
    struct EndCase {
        const char* name;
        std::string text;
        FilterStatus status;
    };
    // Input that ends inside a number list is a normal end, but a command still waiting for its
    // own data (label text, a symbol, a terminator character) gives STATUS_READ.
    const std::vector<EndCase> cases = {
        // Once a command has run to its terminator, unknown ones are skipped.
        {"unknown_first_letter", "IN;HX;", STATUS_OK},
        {"unknown_pair", "IN;PZ;", STATUS_OK},
        {"unknown_after_a_command_without_terminator", "IN PZ;", STATUS_BAD_FORMAT},
        {"unknown_before_any_command_ran", "PA 1 2 HX;", STATUS_BAD_FORMAT},
        {"unknown_after_command_ended_by_mnemonic", "INSP1BP;PA0,0;", STATUS_OK},
        {"xt_yt_skipped", "IN;XT;YT;PA0,0;", STATUS_OK},
        {"end_between_commands", "IN;PA10,10", STATUS_OK},
        {"no_command", "1234;;;", STATUS_OK},
        {"binary_preamble", "\x1b.(;\x1b.I81;;17:IN;PA0,0;", STATUS_OK},
        {"first_command_with_z_or_a", "....SA;PA0,0;", STATUS_OK},
        {"label_without_terminator", "IN;LBHello", STATUS_READ},
        {"symbol_mode_unended", "IN;SM*", STATUS_READ},
        {"dt_at_end", "IN;DT", STATUS_READ},
        {"buffered_label_text_consumed", "IN;BLHXQZ text\x03;PA0,0;", STATUS_OK},
        {"display_text_consumed", "IN;WDZQ HX\x03;PA0,0;", STATUS_OK},
        {"lone_letters_dropped", "IN;P;A;PA0,0;", STATUS_OK},
    };
    for (const EndCase& c : cases) EXPECT_EQ(Parse(c.text).status, c.status) << c.name;
}

TEST(HpglParseTest, UnknownCommandsAreSkippedWithTheirParameters) {
    struct SkipCase {
        const char* name;
        const char* text;
        std::vector<Point16> points;  // of the one polyline drawn
    };
    // The quoted title hides a semicolon and an LB. If the skip stopped at that semicolon, LB
    // would take the rest as a label with no terminator and the parse would end in STATUS_READ.
    const std::vector<SkipCase> cases = {
        {"begin_plot_with_quoted_title", "IN;BP1,\"PD;LB\";PA5,5;PD9,9;", {{5, 5}, {9, 9}}},
        {"hpgl2_commands_between", "IN;PS10668;NP8;PC1,255,0,0;PA5,5;PD9,9;", {{5, 5}, {9, 9}}},
        {"unknown_ended_by_the_next_mnemonic", "IN;TR0PA5,5;PD9,9;", {{5, 5}, {9, 9}}},
        // Encoded polylines hold letters among their data: skipped to ';'.
        {"encoded_polyline", "IN;PA5,5;PE<=PDoCIUc;PD9,9;", {{5, 5}, {9, 9}}},
    };
    for (const SkipCase& c : cases) {
        const Parsed parsed = Parse(c.text);
        EXPECT_EQ(parsed.status, STATUS_OK) << c.name;
        ASSERT_EQ(parsed.objects.size(), 1u) << c.name;
        // PA moves with the pen up and PD draws, so exactly these two points show that the skipped
        // command neither moved the pen nor drew anything.
        EXPECT_EQ(Points(parsed.objects[0]), c.points) << c.name;
    }
}

TEST(HpglLabelTest, LabelsOfAnyLength) {
    const std::string long400(400, 'x');
    Parsed parsed = Parse("IN;LB" + long400 + "\x03;");
    EXPECT_EQ(parsed.status, STATUS_OK);
    ASSERT_EQ(parsed.objects.size(), 1u);
    EXPECT_EQ(parsed.objects[0]->text, long400);
    // A label longer than a text record goes on in further labels, each
    // where the one before it ended: 1.5 x the character width (4) apiece.
    parsed = Parse("IN;SI0.01,0.01;PA0,0;LB" + std::string(2500, 'y') + "\x03;");
    EXPECT_EQ(parsed.status, STATUS_OK);
    ASSERT_EQ(parsed.objects.size(), 3u);
    size_t total = 0;
    for (const shapes2::ShapeObject* o : parsed.objects) {
        // A label starts 6 units further along for each character already written: after 100
        // characters it would start at 600. The largest value stays under 15000, so the cast to 16
        // bits loses nothing.
        EXPECT_EQ(o->originX, static_cast<int16_t>(total * 6)) << total;
        total += o->text.size();
    }
    // The split between labels neither drops nor repeats a character.
    EXPECT_EQ(total, 2500u);
    EXPECT_FLOAT_EQ(gPlotter.penPosition.x, 2500 * 6);
    // The end of the input inside a label is still a read error.
    EXPECT_EQ(Parse("IN;LB" + std::string(100000, 'y')).status, STATUS_READ);
}

TEST(HpglParseTest, ProgressFollowsTheInputPosition) {
    // Static because the callback is a plain function pointer: its lambda cannot capture a local.
    // It outlives the test, so it is emptied first in case the test is repeated in one run.
    static std::vector<uint16_t> reported;
    reported.clear();
    FilterOptions options{};
    options.progressStart = 0;
    options.progressEnd = 50;
    options.progressProc = [](uint16_t value) -> int16_t {
        reported.push_back(value);
        // Zero lets the parse go on; the next test shows what another value does.
        return 0;
    };
    // Each round adds 6 bytes to the first 3, so the text ends at 105 bytes. The last command is
    // read up to byte 104, about 49.5 on the scale of 0 to 50, which is why the last report may be
    // a little below 50.
    std::string text = "IN;";
    while (text.size() < 100) text += "PA1,1;";
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("p.plt");
    kvr::testing::WriteFileText(path, text);
    // The test calls ParseHpgl directly, so it sets the shared state itself. A value left here by
    // an earlier parse could hold back the first reports.
    gParseProgress.lastReported = 0;
    gOptions = &options;
    ResetPlotterState();
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    // An EXPECT, so that a failure still closes the stream and clears gOptions, which points at a
    // local of this test.
    EXPECT_EQ(ParseHpgl(stream), STATUS_OK);
    ClosePagedFile(stream);
    gOptions = nullptr;
    ASSERT_FALSE(reported.empty());
    EXPECT_LE(reported.size(), 51u);
    // The last report comes after the last command, before its terminator.
    EXPECT_GE(reported.back(), 48);
    EXPECT_LE(reported.back(), 50);
    // Strictly rising: a value is not reported twice, however many commands fall within the same
    // step. With the range 0 to 50 that allows 51 reports at most.
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_GT(reported[i], reported[i - 1]);
}

TEST(HpglParseTest, ProgressCallbackStopsTheParse) {
    FilterOptions options{};
    options.progressEnd = 100;
    options.progressProc = [](uint16_t) -> int16_t { return 77; };
    gParseProgress.lastReported = 0;
    gOptions = &options;
    kvr::testing::ScratchDir dir;
    const std::string path = dir.File("p.plt");
    kvr::testing::WriteFileText(path, "IN;PA0,0;PD10,10;PD20,20;");
    ResetPlotterState();
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    // The callback's own number comes back unchanged as the status, so a caller can tell its own
    // stop from the parser's errors.
    EXPECT_EQ(ParseHpgl(stream), 77);
    ClosePagedFile(stream);
    gOptions = nullptr;
}

}  // namespace
}  // namespace kvr::hpgl
