// kvrconv's command line: what each option sets, and the usage errors.
#include <gtest/gtest.h>

#include "kvr/host/command_line.h"
#include "kvr/testing/case_names.h"
#include "kvrfilter.h"

using namespace kvr::host;

namespace {

// An unexpected error is reported with its text, and the options are returned all the same, so the
// caller's own checks still run.
HostOptions ParseOk(std::vector<std::string> args) {
    ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
}

}  // namespace

TEST(CommandLine, ConversionWithEveryOption) {
    // The longest path that is accepted; one byte more is among the usage errors below.
    std::string folder79(79, 'd');
    // Covers both ways to give a value, as the next argument and after an equals sign. "-P -V" is
    // a single argument and must arrive whole, with its space.
    HostOptions o = ParseOk({"--import", "kvrimet", "--export=KVRODXF", "--switches", "-P -V", "--flags", "0x100001",
                             "--units-per-inch", "600", "--aux-path", folder79, "--range", "100:200", "--verbose",
                             "in.met", "out.dxf"});
    EXPECT_EQ(o.mode, HostMode::Convert);
    EXPECT_EQ(o.input, "in.met");
    EXPECT_EQ(o.output, "out.dxf");
    // The name is kept as typed; letter case is dealt with later, when the filter is looked up.
    EXPECT_EQ(o.importName, "kvrimet");
    EXPECT_EQ(o.exportName, "KVRODXF");
    EXPECT_EQ(o.switches, "-P -V");
    EXPECT_EQ(o.flags, 0x100001u);
    EXPECT_EQ(o.unitsPerInch, 600);
    EXPECT_EQ(o.auxPath, folder79);
    EXPECT_EQ(o.progressStart, 100);
    EXPECT_EQ(o.progressEnd, 200);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.quiet);
}

TEST(CommandLine, DefaultsOfAPlainConversion) {
    HostOptions o = ParseOk({"plan.met", "plan.wmf"});
    // Without --range the progress runs from 0 to 100.
    EXPECT_EQ(o.progressStart, 0);
    EXPECT_EQ(o.progressEnd, 100);
    EXPECT_EQ(o.flags, 0u);
    EXPECT_EQ(o.unitsPerInch, 0);
    EXPECT_TRUE(o.switches.empty());
    EXPECT_TRUE(o.auxPath.empty());
    EXPECT_TRUE(o.previewFile.empty());
    EXPECT_FALSE(o.verbose);
    EXPECT_FALSE(o.quiet);
}

TEST(CommandLine, ValuesAreTakenAsTheyAreEvenWithALeadingDash) {
    // An option that needs a value takes the next argument whatever it looks like, so "-P" is not
    // parsed as an option of its own.
    HostOptions o = ParseOk({"--switches", "-P", "--preview", "-odd.tif", "--quiet", "a.wmf", "b.eps"});
    EXPECT_EQ(o.switches, "-P");
    EXPECT_EQ(o.previewFile, "-odd.tif");
    EXPECT_TRUE(o.quiet);
    // "--" ends the options; a lone "-" is a file name.
    o = ParseOk({"--", "--odd.met", "-"});
    EXPECT_EQ(o.input, "--odd.met");
    EXPECT_EQ(o.output, "-");
    // Nothing after the equals sign is still a value. The empty text is accepted here, while
    // --import refuses one.
    EXPECT_EQ(ParseOk({"--switches=", "a.met", "b.wmf"}).switches, "");
}

TEST(CommandLine, ModesOtherThanConversion) {
    EXPECT_EQ(ParseOk({"--list"}).mode, HostMode::List);
    // --quiet is a setting and not a mode, so it may stand beside --list.
    EXPECT_EQ(ParseOk({"--quiet", "--list"}).mode, HostMode::List);
    HostOptions identify = ParseOk({"--identify", "x.eps"});
    EXPECT_EQ(identify.mode, HostMode::Identify);
    EXPECT_EQ(identify.identifyFile, "x.eps");
    EXPECT_EQ(ParseOk({"--help"}).mode, HostMode::Help);
    EXPECT_EQ(ParseOk({"-h"}).mode, HostMode::Help);
    EXPECT_EQ(ParseOk({"-h", "--help"}).mode, HostMode::Help);  // one mode, asked twice
    EXPECT_EQ(ParseOk({"--version"}).mode, HostMode::Version);
}

TEST(CommandLine, AMetafileOnOneSideNeedsOnlyTheOtherSidesFilter) {
    struct Case {
        std::vector<std::string> args;
        bool import, exportToo;
    };
    // A side whose file is a metafile, in any letter case, needs no filter unless one is forced by
    // name. So "a.wmf" to "b.wmf" runs just the import with --import KVRITEST, and just the export
    // with --export KVRODXF. Names without an extension are not taken for metafiles, and both
    // filters run.
    for (const Case& c : {Case{{"a.met", "b.wmf"}, true, false}, Case{{"a.wmf", "b.dxf"}, false, true},
                          Case{{"A.WMF", "b.dxf"}, false, true}, Case{{"a.met", "b.dxf"}, true, true},
                          Case{{"a", "b"}, true, true}, Case{{"--import", "KVRITEST", "a.wmf", "b.wmf"}, true, false},
                          Case{{"--export", "KVRODXF", "a.wmf", "b.wmf"}, false, true},
                          Case{{"--preview", "p.tif", "a.met", "b.eps"}, true, true}}) {
        HostOptions o = ParseOk(c.args);
        // The message names the input by its place, so each case must end with the input and then
        // the output.
        EXPECT_EQ(o.RunsImport(), c.import) << c.args[c.args.size() - 2];
        EXPECT_EQ(o.RunsExport(), c.exportToo) << c.args.back();
    }
}

TEST(CommandLine, NumbersInDecimalOrHexadecimal) {
    struct Case {
        const char* text;
        // No value means that the text must be refused.
        std::optional<uint32_t> value;
    };
    // A leading zero does not mean octal: "010" is 10. The hexadecimal prefix may be in either
    // case but needs at least one digit after it. Signs, spaces, fractions and trailing letters
    // are refused, and 4294967296, one above the 32-bit limit, is refused rather than wrapped to
    // 0.
    for (Case c :
         {Case{"0", 0}, Case{"4294967295", 4294967295u}, Case{"0x10", 16}, Case{"0XfF", 255}, Case{"010", 10},
          Case{"", {}}, Case{"0x", {}}, Case{"-1", {}}, Case{"+1", {}}, Case{"0x-1", {}}, Case{"1.5", {}},
          Case{"12a", {}}, Case{" 1", {}}, Case{"0x1g", {}}, Case{"4294967296", {}}, Case{"0x100000000", {}}}) {
        EXPECT_EQ(ParseNumber(c.text, UINT32_MAX), c.value) << "'" << c.text << "'";
    }
    // The second argument is the largest value accepted: 65535 still passes and 65536 does not.
    EXPECT_EQ(ParseNumber("65535", UINT16_MAX), 65535u);
    EXPECT_EQ(ParseNumber("65536", UINT16_MAX), std::nullopt);
}

struct UsageCase {
    std::vector<std::string> args;
    // A part of the expected message is enough, so a case can check the words that matter to it.
    const char* words;  // in the error
};

class UsageErrorTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, IsRefusedWithWhatIsWrong) {
    ParsedCommandLine parsed = ParseCommandLine(GetParam().args);
    // An accepted command line has an empty error, in which the words are not found, so it fails
    // here too.
    EXPECT_NE(parsed.error.find(GetParam().words), std::string::npos) << "error: " << parsed.error;
}

// The size includes the terminating zero, so a text of this length is one byte too long.
const std::string kTooLong(FILTER_AUX_PATH_SIZE, 'x');

// The limits are tried from just outside: 65536 units per inch, a range end above 16 bits, a range
// that runs backwards and one without its start. "-h=1" is reported under the long name --help.
// Two different modes are refused together, although the same mode may be asked for twice.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, UsageErrorTest,
    ::testing::Values(
        UsageCase{{}, "expected INPUT and OUTPUT, got 0"}, UsageCase{{"a.met"}, "expected INPUT and OUTPUT, got 1"},
        UsageCase{{"a.met", "b.wmf", "c"}, "got 3"}, UsageCase{{"--bogus", "a", "b"}, "unknown option --bogus"},
        UsageCase{{"-x", "a", "b"}, "unknown option -x"}, UsageCase{{"a", "b", "--flags"}, "--flags needs a value"},
        UsageCase{{"--quiet=1", "a", "b"}, "--quiet takes no value"},
        UsageCase{{"--flags", "12x", "a", "b"}, "--flags takes a number from 0 to 4294967295"},
        UsageCase{{"--flags", "0x100000000", "a", "b"}, "--flags takes a number"},
        UsageCase{{"--units-per-inch", "65536", "a", "b"}, "--units-per-inch takes a number from 0 to 65535"},
        UsageCase{{"--range", "5", "a", "b"}, "--range takes START:END"},
        UsageCase{{"--range", "9:1", "a", "b"}, "START not above END"},
        UsageCase{{"--range", "1:70000", "a", "b"}, "--range takes"}, UsageCase{{"--range", ":5", "a", "b"}, "--range"},
        UsageCase{{"--quiet", "--verbose", "a", "b"}, "--quiet and --verbose cannot be combined"},
        UsageCase{{"--aux-path", "/tmp", "--preview", "p.tif", "a.wmf", "b.eps"}, "cannot be combined"},
        UsageCase{{"--aux-path", kTooLong, "a", "b"}, "longer than 79 bytes"},
        UsageCase{{"--preview", kTooLong, "a.wmf", "b.eps"}, "longer than 79 bytes"},
        UsageCase{{"--preview", "p.tif", "a.met", "b.wmf"}, "--preview is an export filter's option"},
        UsageCase{{"a.wmf", "b.WMF"}, "nothing to convert"}, UsageCase{{"", "b.wmf"}, "must not be empty"},
        UsageCase{{"a.met", ""}, "must not be empty"}, UsageCase{{"--import", "", "a", "b"}, "non-empty"},
        UsageCase{{"--list", "x"}, "unexpected argument 'x' with --list"},
        UsageCase{{"--list", "--identify", "f"}, "--identify cannot be combined with --list"},
        UsageCase{{"--identify"}, "--identify needs a value"}, UsageCase{{"--help", "--version"}, "cannot be combined"},
        UsageCase{{"-h", "--list"}, "--list cannot be combined with --help"},
        UsageCase{{"-h=1"}, "--help takes no value"}),
    // Named by the arguments and the words: several cases share their words.
    kvr::testing::NamedCases([](const UsageCase& c) {
        // A lone "a.met" becomes "a.met gives expected INPUT and OUTPUT, got 1", and the case
        // without arguments starts at "gives".
        std::string description;
        for (const std::string& arg : c.args) description += arg + " ";
        return description + "gives " + c.words;
    }));
