// kvrconv end to end: the real binary, finding the test filter through
// KVR_FILTER_PATH, converting, failing cleanly and refusing bad usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host_test_support.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::host::test_support;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

// Each test works in a scratch folder of its own that SetUp has already given drawing.ktf. The
// expected folder listings in the tests therefore include that file, and whatever else a listing
// shows was made by the test or left by kvrconv.
class Kvrconv : public ::testing::Test {
protected:
    void SetUp() override { WriteTestInput(scratch_.File("drawing.ktf")); }

    // Runs kvrconv in the scratch folder with the arguments, which the
    // caller has quoted where needed. Standard error is no terminal here.
    CommandResult Run(const std::string& args, const std::string& filterPath = TestFilterDir()) {
        // Changing into the scratch folder lets tests pass bare file names and expect the same
        // bare names in the messages. The filter path is set for this one command only, so runs
        // with different paths do not affect each other.
        return RunCommand("cd " + ShellQuote(scratch_.path().string()) + " && KVR_FILTER_PATH=" +
                          ShellQuote(filterPath) + " " + ShellQuote(KvrconvPath()) + " " + args);
    }

    // What kvrconv --identify says of a file, and its exit status.
    struct IdentifyCase {
        const char* file;
        int exitCode;
        std::string output;
    };
    // The output is compared whole, not searched, so an extra line fails the case as surely as a
    // missing one. The output carries no label of its own on failure; the file name is attached to
    // the exit status check.
    void ExpectIdentified(const IdentifyCase& c, const std::string& filterPath) {
        CommandResult result = Run("--identify " + std::string(c.file), filterPath);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.file;
        EXPECT_EQ(result.output, c.output);
    }

    // Checks that the metafile is well formed and complete on every use, so callers test only what
    // is particular to them. The checks are EXPECT because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    WmfListing Listing(const std::string& name) {
        WmfListing listing = ListWmf(ReadFileBytes(scratch_.File(name)));
        EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
        EXPECT_TRUE(listing.HasEof()) << listing.Dump();
        return listing;
    }

    ScratchDir scratch_;
};

bool Contains(const std::string& text, const std::string& words) { return text.find(words) != std::string::npos; }

}  // namespace

TEST_F(Kvrconv, ConvertsAFileItsFilterRecognises) {
    CommandResult result = Run("drawing.ktf drawing.wmf");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // No terminal, no --verbose: nothing is printed.
    EXPECT_EQ(result.output, "");
    WmfListing listing = Listing("drawing.wmf");
    EXPECT_FALSE(listing.placeable.has_value());
    // The input has the default 5000 bytes: four chunks of 1024 make 4096, and the 904 bytes left
    // over make the fifth rectangle.
    EXPECT_EQ(listing.RecordsWith("Rectangle").size(), 5u);  // one for each 1 KB chunk
    // The listing must be exact, which also shows that no temporary file stays beside the output.
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "drawing.wmf"}));
}

TEST_F(Kvrconv, OptionsReachTheFilter) {
    struct Case {
        const char* args;
        bool placeable;
        // Compared only when placeable is true; the cases without the header carry 0 as filler.
        uint16_t unitsPerInch;
    };
    // The switch -P and flag 1 each bring the placeable header, while a resolution alone does not.
    // With flag 1 and no resolution the header says 1440. The cases also mix the two ways of
    // writing an option, with a space and with =, and decimal with hexadecimal numbers: 0x4B0 is 4
    // * 256 + 11 * 16 = 1200.
    for (Case c : {Case{"--switches -P --units-per-inch 600", true, 600}, Case{"--flags 0x1", true, 1440},
                   Case{"--flags=1 --units-per-inch=0x4B0", true, 1200}, Case{"--units-per-inch 600", false, 0},
                   Case{"--switches '-V -x'", false, 0}}) {
        CommandResult result = Run(std::string(c.args) + " drawing.ktf out.wmf");
        // All rounds write the same out.wmf, so a failed run has to end the test here; otherwise
        // the metafile of the round before would be examined in its place.
        ASSERT_EQ(result.exitCode, 0) << c.args << ": " << result.output;
        WmfListing listing = Listing("out.wmf");
        // ASSERT rather than EXPECT, because the next check dereferences the optional.
        ASSERT_EQ(listing.placeable.has_value(), c.placeable) << c.args;
        if (c.placeable) {
            EXPECT_EQ(listing.placeable->unitsPerInch, c.unitsPerInch) << c.args;
        }
    }
}

TEST_F(Kvrconv, AFailedConversionSaysWhyInOneLineAndLeavesNoFile) {
    WriteFileText(scratch_.File("plan.ktf"), "this is no test file");
    // Naming the import skips the choice by content or extension, which would fail for this text,
    // so the error comes from the conversion itself.
    CommandResult result = Run("--import KVRITEST plan.ktf plan.wmf");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "kvrconv: plan.ktf: not a file of this format (status 350, STATUS_BAD_FORMAT)\n");
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "plan.ktf"}));
}

TEST_F(Kvrconv, AnExistingOutputSurvivesAFailedConversion) {
    WriteFileText(scratch_.File("plan.ktf"), "KVRTES");  // too short to be the format
    WriteFileText(scratch_.File("plan.wmf"), "the previous drawing");
    CommandResult result = Run("--import kvritest plan.ktf plan.wmf");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // The old text must still be there whole: a failed run may neither truncate the output nor
    // replace it with a partial metafile.
    EXPECT_EQ(ReadFileText(scratch_.File("plan.wmf")), "the previous drawing");
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "plan.ktf", "plan.wmf"}));
}

TEST_F(Kvrconv, FailuresBeforeAnyFilterRunsExitWithOne) {
    WriteUnclaimedFile(scratch_.File("other.xyz"));
    struct Case {
        const char* args;
        const char* line;
    };
    // Each case stops at a different point: opening the input, choosing an import, choosing an
    // export, finding a named import, finding a named export, and creating the output. The fifth
    // uses a filter that exists but works in the other direction, and the message has to say so
    // instead of only calling it missing.
    for (Case c : {Case{"missing.ktf out.wmf", "kvrconv: missing.ktf: No such file or directory\n"},
                   Case{"other.xyz out.wmf",
                        "kvrconv: other.xyz: no import filter recognises the file, and no import filter takes .xyz "
                        "files\n"},
                   Case{"drawing.ktf out.xyz", "kvrconv: out.xyz: no export filter takes .xyz files\n"},
                   Case{"--import KVRNONE drawing.ktf out.wmf", "kvrconv: no import filter named KVRNONE was found\n"},
                   Case{"--export KVRITEST drawing.ktf out.xyz",
                        "kvrconv: no export filter named KVRITEST was found (KVRITEST is an import filter)\n"},
                   Case{"drawing.ktf missing/out.wmf",
                        "kvrconv: missing/out.wmf: cannot be created in its folder missing: No such file or "
                        "directory\n"}}) {
        CommandResult result = Run(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args;
        // Comparing the whole output also proves that each failure is told in a single line.
        EXPECT_EQ(result.output, c.line) << c.args;
    }
    // Looked at once after all the rounds, so a leftover from any of them fails here: an out.wmf,
    // an out.xyz or a temporary file.
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "other.xyz"}));
}

TEST_F(Kvrconv, AFilterThatCannotBeUsedIsReported) {
    ScratchDir broken;
    // Plain text under a library's name, so the file is found in the folder but the loader cannot
    // open it.
    WriteFileText(broken.File("KVRIMET.so"), "not a library");
    // A catalogued export whose library has only the import entry.
    fs::copy_file(TestFilterPath(), broken.path() / "KVROEPS.so");
    // No recognition entry claims it, so its extension decides.
    WriteUnclaimedFile(scratch_.File("plan.met"));
    struct Case {
        const char* args;
        std::string line;
    };
    // The first expected line is only a beginning, since the loader's own explanation follows the
    // path and its wording is not fixed here. The second is complete up to its newline.
    for (const Case& c : {Case{"plan.met plan.wmf", "kvrconv: cannot load a filter: " + broken.File("KVRIMET.so")},
                          Case{"--import KVRITEST drawing.ktf plan.eps",
                               "kvrconv: " + broken.File("KVROEPS.so") + " does not export KVREXPORTFILTER\n"}}) {
        // The broken folder is searched first, and the test filter's folder comes after it so that
        // the second case can still find KVRITEST for its import.
        CommandResult result = Run(c.args, broken.path().string() + ":" + TestFilterDir());
        EXPECT_EQ(result.exitCode, 1) << c.args;
        EXPECT_TRUE(result.output.starts_with(c.line)) << c.args << ": " << result.output;
        // The library that failed for recognition is told of once.
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "plan.met"}));
}

TEST_F(Kvrconv, UsageErrorsExitWithTwo) {
    // Among these are too few names, an unknown option, a range that runs backwards, options that
    // exclude each other, an option without its value and an argument too many. The files a.wmf
    // and b.wmf do not exist, yet the status is 2 and not 1: the arguments are judged before any
    // file is looked at.
    for (const char* args : {"", "drawing.ktf", "--bogus drawing.ktf out.wmf", "--range 9:1 drawing.ktf out.wmf",
                             "--quiet --verbose drawing.ktf out.wmf", "a.wmf b.wmf", "--flags", "--list extra",
                             "--aux-path /tmp --preview p.tif a.wmf b.eps"}) {
        CommandResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args << ": " << result.output;
        // The newline in front means that the usage text does not open the output; a line before
        // it says what was wrong.
        EXPECT_TRUE(Contains(result.output, "\nusage: kvrconv [options] INPUT OUTPUT"))
            << args << ": " << result.output;
    }
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"drawing.ktf"});
}

TEST_F(Kvrconv, ListShowsTheFiltersFoundInSearchOrder) {
    CommandResult result = Run("--list");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string path = TestFilterPath();
    EXPECT_TRUE(Contains(result.output, "KVRITEST  import  (not in the catalog)")) << result.output;
    // The space before the path and the newline after it make this match the complete path at the
    // end of its line, not a part of a longer one.
    EXPECT_TRUE(Contains(result.output, " " + path + "\n")) << result.output;

    // A copy in an earlier folder hides the one after it.
    ScratchDir first;
    fs::copy_file(path, first.path() / "KVRITEST.so");
    // Both folders hold a KVRITEST.so, so only their order in the path can decide which one is
    // listed.
    result = Run("--list", first.path().string() + ":" + TestFilterDir());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, " " + first.File("KVRITEST.so") + "\n")) << result.output;
    // The hidden copy may not appear anywhere in the list, not even as a second entry.
    EXPECT_FALSE(Contains(result.output, path)) << result.output;
}

TEST_F(Kvrconv, IdentifyNamesTheFiltersThatClaimAFile) {
    CommandResult result = Run("--identify drawing.ktf");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Only the beginning is fixed here; the tests below compare the complete output, including the
    // reason for the choice.
    EXPECT_TRUE(result.output.starts_with("drawing.ktf: KVRITEST " + TestFilterPath() + "\n")) << result.output;

    // The name ends in .ktf but the content is zeros, and nothing takes it. That shows drawing.ktf
    // above was found by its content, with no help from its extension.
    WriteUnclaimedFile(scratch_.File("other.ktf"));
    result = Run("--identify other.ktf");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              "kvrconv: other.ktf: no import filter recognises the file, and no import filter takes .ktf files\n");
    result = Run("--identify missing.ktf");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "kvrconv: missing.ktf: No such file or directory\n");
}

// Copies of the test filter stand in for catalogued imports that test by
// name: both claim every test file.
TEST_F(Kvrconv, OfSeveralClaimingEntriesTheExtensionDecidesElseTheMostSelective) {
    ScratchDir filters;
    // The host knows a filter by the name of its library file, so copies of one library under two
    // names count as two filters with identical recognition tests.
    for (const char* name : {"KVRIHGL.so", "KVRIPICT.so"}) fs::copy_file(TestFilterPath(), filters.path() / name);
    // The same bytes under another extension: if the choice differs between the two files, the
    // extension alone has caused it.
    fs::copy_file(scratch_.File("drawing.ktf"), scratch_.File("drawing.plt"));
    const std::string hgl = filters.File("KVRIHGL.so"), pict = filters.File("KVRIPICT.so");
    struct Case {
        const char* input;
        std::string chosen;
        std::string identified;
    };
    // Both filters claim both files and are listed in the same order, KVRIPICT first. Neither
    // takes .ktf, so the more selective KVRIPICT wins there; for .plt the extension settles it in
    // favour of KVRIHGL, although that one is listed second.
    for (const Case& c :
         {Case{"drawing.ktf", pict,
               "drawing.ktf: KVRIPICT " + pict + "\ndrawing.ktf: KVRIHGL " + hgl +
                   "\ndrawing.ktf: KVRIPICT is chosen of the entries that claim the file: its test is the most "
                   "selective\n"},
          Case{"drawing.plt", hgl,
               "drawing.plt: KVRIPICT " + pict + "\ndrawing.plt: KVRIHGL " + hgl +
                   "\ndrawing.plt: KVRIHGL is chosen of the entries that claim the file: it takes .plt files\n"}}) {
        CommandResult result = Run("--identify " + std::string(c.input), filters.path().string());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, c.identified);
        // Converts the same file to show that a real run picks the filter that --identify
        // announced; --verbose is what makes it print the name.
        result = Run("--verbose " + std::string(c.input) + " out.wmf", filters.path().string());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(Contains(result.output, "import filter " + fs::path(c.chosen).stem().string() + " (" + c.chosen))
            << c.input << ": " << result.output;
    }
}

// A filter chosen by the extension alone is tried on the file: the answer
// is the trial's.
TEST_F(Kvrconv, IdentifyTriesAFilterChosenByTheExtension) {
    ScratchDir filters;
    // KVRIMET is the real library, which has no recognition test. The KVRIEPS below is the test
    // filter under another name: it has a test, and that test does not claim the zeros. This is
    // why the expected lines say "makes no recognition test" for one and "no recognition entry
    // claims the file" for the other.
    fs::copy_file(LibDir() + "/KVRIMET.so", filters.path() / "KVRIMET.so");
    fs::copy_file(TestFilterPath(), filters.path() / "KVRIEPS.so");
    fs::copy_file(SourceDir() + "/examples/sample.met", scratch_.File("plan.met"));
    WriteUnclaimedFile(scratch_.File("zeros.met"));
    WriteUnclaimedFile(scratch_.File("plan.eps"));
    // The exit status follows the trial: 0 when the conversion takes the file, 1 when it refuses.
    // A refusal adds the same error line that a real conversion would end with.
    for (const IdentifyCase& c :
         {IdentifyCase{"plan.met", 0,
               "plan.met: KVRIMET makes no recognition test; it is chosen for .met by the extension; a trial "
               "conversion takes the file\n"},
          IdentifyCase{"zeros.met", 1,
               "zeros.met: KVRIMET makes no recognition test; it is chosen for .met by the extension; a trial "
               "conversion refuses the file\nkvrconv: zeros.met: not a file of this format (status 350, "
               "STATUS_BAD_FORMAT)\n"},
          IdentifyCase{"plan.eps", 1,
               "plan.eps: no recognition entry claims the file; KVRIEPS is chosen for .eps by the extension; a "
               "trial conversion refuses the file\nkvrconv: plan.eps: not a file of this format (status 350, "
               "STATUS_BAD_FORMAT)\n"}}) {
        ExpectIdentified(c, filters.path().string());
    }
    // The trial leaves nothing behind.
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "plan.eps", "plan.met", "zeros.met"}));
}

// The HP-GL rule takes any text holding a known mnemonic, plain prose among
// it: a file only that rule claims is told apart from one claimed by a
// signature, and is tried. A plot converts; the text is refused.
TEST_F(Kvrconv, IdentifySaysWhenOnlyTheWeakHpglRuleClaimsAFile) {
    // Only real libraries are used here, because the test filter does not have the HP-GL rule that
    // this test is about.
    ScratchDir filters;
    for (const char* name : {"KVRIHGL.so", "KVRIPICT.so", "KVRIEPS.so", "KVRIPIF.so"})
        fs::copy_file(LibDir() + "/" + name, filters.path() / name);
    // The odd capitals matter: IN, PA, PD and SP are HP-GL mnemonics, so the prose satisfies the
    // weak rule although it is no plot. Tidying the spelling would take away what the test needs.
    WriteFileText(scratch_.File("README.md"),
                  "# Plotting\n\nThe plotter draws what the INput says: PAge after page, in PD pens.\n"
                  "See the SPecification IN the manual.\n");
    // The same prose under .pif, so that the weak claim and a choice by extension compete for one
    // file.
    fs::copy_file(scratch_.File("README.md"), scratch_.File("notes.pif"));
    // Under .txt the plot gets no help from its extension and rests on the weak rule alone, as the
    // prose in README.md does.
    fs::copy_file(SourceDir() + "/examples/gnuplot_sin.hpgl", scratch_.File("plot.txt"));
    fs::copy_file(SourceDir() + "/examples/gnuplot_sin.eps", scratch_.File("plot.eps"));
    const std::string hgl = filters.File("KVRIHGL.so");
    // Shared by the two cases that the weak rule decides, which differ only in what the trial says
    // after it.
    const std::string weak =
        "KVRIHGL is chosen, but only by a weak rule: its test takes any text holding a known HP-GL mnemonic";
    for (const IdentifyCase& c :
         {IdentifyCase{"README.md", 1,
               "README.md: KVRIHGL " + hgl + "\nREADME.md: " + weak +
                   "; a trial conversion refuses the file\nkvrconv: README.md: not a file of this format (status "
                   "350, STATUS_BAD_FORMAT)\n"},
          IdentifyCase{"plot.txt", 0, "plot.txt: KVRIHGL " + hgl + "\nplot.txt: " + weak + "; a trial conversion takes the file\n"},
          // The PIF import makes no test: its extension outweighs the weak claim.
          IdentifyCase{"notes.pif", 1,
                       "notes.pif: KVRIHGL " + hgl +
                           "\nnotes.pif: KVRIPIF makes no recognition test; it is chosen for .pif by the extension "
                           "over the weak rule that claims the file; a trial conversion refuses the file\nkvrconv: "
                           "notes.pif: not a file of this format (status 350, STATUS_BAD_FORMAT)\n"}}) {
        ExpectIdentified(c, filters.path().string());
    }
    // A file claimed by a signature is not tried, whatever else claims it.
    CommandResult result = Run("--identify plot.eps", filters.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Two endings are accepted because the reason given depends on whether another entry claims
    // the file as well, for instance the HP-GL rule finding a mnemonic in the PostScript text.
    // KVRIEPS has to be chosen either way.
    EXPECT_TRUE(result.output.ends_with("plot.eps: KVRIEPS is chosen of the entries that claim the file: it takes "
                                        ".eps files\n") ||
                result.output.ends_with("plot.eps: KVRIEPS is chosen: its recognition entry claims the file\n"))
        << result.output;
    EXPECT_FALSE(Contains(result.output, "trial")) << result.output;
}

TEST_F(Kvrconv, MessagesNameTheFolderThatCannotTakeATemporaryFile) {
    // A chain's temporary metafile goes to TMPDIR; the export's temporary
    // bitmap files to --aux-path.
    const std::string gone = scratch_.File("gone");
    // The input is already a metafile, so the second case runs an export without an import before
    // it. It lies outside the scratch folder, and the message repeats its full path as it was
    // given.
    const std::string image = SourceDir() + "/exportmodel/tests/testdata/libreoffice_image.wmf";
    struct Case {
        std::string variables, args, line;
    };
    // In the first case the host itself fails to make its file and can name the folder at once. In
    // the second the filter reports only status 10, which speaks of the input; the message adds
    // that the input is readable and so points to the aux path instead.
    for (const Case& c :
         {Case{"TMPDIR=" + ShellQuote(gone), "drawing.ktf out.dxf",
               "kvrconv: cannot create the temporary metafile in " + gone + " (TMPDIR): No such file or directory\n"},
          Case{"", "--aux-path " + ShellQuote(gone) + " " + ShellQuote(image) + " out.dxf",
               "kvrconv: " + image +
                   ": cannot open the input (status 10, STATUS_OPEN_INPUT): the input is readable, so "
                   "a temporary bitmap file could not be created in " +
                   gone + " (--aux-path)\n"}}) {
        // Run sets no variable but the filter path, so the command is put together here with room
        // for TMPDIR in front. Both folders are on the filter path because the first case needs
        // the test import and a real export.
        CommandResult result = RunCommand("cd " + ShellQuote(scratch_.path().string()) + " && " + c.variables +
                                          " KVR_FILTER_PATH=" + ShellQuote(TestFilterDir() + ":" + LibDir()) + " " +
                                          ShellQuote(KvrconvPath()) + " " + c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args;
        EXPECT_EQ(result.output, c.line);
    }
    // The missing folder must not have been created along the way, and neither case may leave an
    // out.dxf.
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"drawing.ktf"});
}

TEST_F(Kvrconv, VerbosePrintsTheCallbacksAndTheCommentIsOfferedOnlyThen) {
    CommandResult result = Run("--verbose drawing.ktf verbose.wmf");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "kvrconv: import filter KVRITEST (" + TestFilterPath() + ")\n"))
        << result.output;
    EXPECT_TRUE(Contains(result.output, "kvrconv: font: code 0, face \"Arial\"\n")) << result.output;
    EXPECT_TRUE(Contains(result.output, "kvrconv: comment: 15 bytes\n")) << result.output;
    // The filter offered the comment and so left it out; without --verbose it
    // is offered to no one and stays in the metafile.
    EXPECT_TRUE(Listing("verbose.wmf").RecordsWith("Escape").empty());

    // A plain run and one with --quiet must behave alike here: nothing is printed, and the comment
    // stays in the metafile as its single Escape record.
    for (const char* args : {"drawing.ktf plain.wmf", "--quiet drawing.ktf plain.wmf"}) {
        result = Run(args);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, "") << args;
        EXPECT_EQ(Listing("plain.wmf").RecordsWith("Escape").size(), 1u) << args;
    }
}

TEST_F(Kvrconv, HelpAndVersion) {
    CommandResult result = Run("--help");
    EXPECT_EQ(result.exitCode, 0);
    // These are searched for as unbroken text, so wrapping the help differently in the middle of
    // one of them fails the test even if the words stay the same.
    for (const char* words :
         {"usage: kvrconv [options] INPUT OUTPUT", "--preview FILE", "--range START:END", "may leave it out of its",
          "KVR_FILTER_PATH", "puts the HP-GL rule", "128 + N interrupted"})
        EXPECT_TRUE(Contains(result.output, words)) << words;
    EXPECT_EQ(Run("-h").output, result.output);
    result = Run("--version");
    EXPECT_EQ(result.exitCode, 0);
    // Only the program's name is checked, so that a new version number does not break the test.
    EXPECT_TRUE(result.output.starts_with("kvrconv ")) << result.output;
}

// An EPS import asked for the preview (--flags 8) answers with what it
// extracted: a TIFF preview is kept only under a .tif or .tiff name, a
// metafile preview as a metafile or on into an export; a .tif OUTPUT takes
// nothing else. A refused pairing writes no file.
TEST_F(Kvrconv, APreviewGoesOnlyWhereItsFormatBelongs) {
    const std::string testdata = SourceDir() + "/filters/eps_import/tests/testdata/";
    // Three kinds of EPS file: one with a TIFF preview, one with a metafile preview and one that
    // is converted without asking for a preview.
    fs::copy_file(testdata + "epstool_tiff4.eps", scratch_.File("tiff.eps"));
    fs::copy_file(testdata + "epstool_wmf.eps", scratch_.File("wmf.eps"));
    fs::copy_file(testdata + "gnuplot_sin.eps", scratch_.File("plain.eps"));
    const std::string tiffRefused =
        "kvrconv: tiff.eps: the import gave the file's TIFF preview (--flags 8), which goes only to a .tif or .tiff "
        "OUTPUT; ";
    struct Case {
        std::string args, output;
        int exitCode;
        std::string message;  // the start of what is printed
        std::string kept;     // "tiff", "wmf", "dxf" or empty for no file
    };
    // The name out.TIFF shows that the extension is matched without regard to case. In the last
    // case the input is a metafile, so there is no import that could give a preview; that is a
    // usage error with status 2, while the refusals that depend on what the import wrote exit with
    // 1.
    for (const Case& c :
         {Case{"--flags 8 tiff.eps out.wmf", "out.wmf", 1, tiffRefused + "out.wmf is not written\n", ""},
          Case{"--flags 8 tiff.eps out.dxf", "out.dxf", 1, tiffRefused + "out.dxf is not written\n", ""},
          Case{"--flags 8 tiff.eps out.tif", "out.tif", 0, "", "tiff"},
          Case{"--flags 8 tiff.eps out.TIFF", "out.TIFF", 0, "", "tiff"},
          Case{"--flags 8 wmf.eps out.wmf", "out.wmf", 0, "", "wmf"},
          Case{"--flags 8 wmf.eps out.dxf", "out.dxf", 0, "", "dxf"},
          Case{"--flags 8 wmf.eps out.tif", "out.tif", 1,
               "kvrconv: out.tif: a .tif OUTPUT takes only an EPS file's TIFF preview (--flags 8), and the import "
               "wrote a metafile; out.tif is not written\n",
               ""},
          Case{"plain.eps out.tif", "out.tif", 1,
               "kvrconv: out.tif: a .tif OUTPUT takes only an EPS file's TIFF preview (--flags 8), and the import "
               "wrote a metafile; out.tif is not written\n",
               ""},
          Case{"out.wmf out.tif", "out.tif", 2, "kvrconv: a .tif OUTPUT takes only the TIFF preview", ""}}) {
        CommandResult result = Run(c.args, LibDir());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args << ": " << result.output;
        EXPECT_TRUE(result.output.starts_with(c.message)) << c.args << ": " << result.output;
        const std::string output = scratch_.File(c.output);
        // ASSERT, because the steps below read the file and must not run when its presence is not
        // as expected.
        ASSERT_EQ(fs::exists(output), !c.kept.empty()) << c.args;
        if (!c.kept.empty()) {
            const std::string bytes = ReadFileText(output);
            if (c.kept == "tiff") {
                // A TIFF file begins with its byte order, II for little-endian or MM for
                // big-endian.
                EXPECT_TRUE(bytes.starts_with("II*") || bytes.starts_with("MM")) << c.args;
            } else if (c.kept == "wmf") {
                // The result is not needed: Listing itself checks that the file is a complete
                // metafile.
                Listing(c.output);
            } else {
                // SECTION is the keyword that opens each part of a DXF file, so finding it tells a
                // drawing from a metafile copied under the .dxf name.
                EXPECT_TRUE(Contains(bytes, "SECTION")) << c.args;
            }
            // Names are used again: out.tif is written in the third case and must be absent in the
            // seventh. Without the removal the older file would make the refusal look like a
            // written output.
            fs::remove(output);
        }
    }
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"drawing.ktf", "plain.eps", "tiff.eps", "wmf.eps"}));
}

// The EPS export is handed a temporary file; its %%Title names the file the
// user asked for, as given.
TEST_F(Kvrconv, TheEpsTitleNamesTheOutputAsGiven) {
    fs::create_directory(scratch_.path() / "out");
    // The second name has a folder in front, which the title must keep: neither the bare file name
    // nor an absolute path would do.
    for (const char* output : {"plan.eps", "out/plan.eps"}) {
        CommandResult result = Run(std::string("drawing.ktf ") + output, TestFilterDir() + ":" + LibDir());
        ASSERT_EQ(result.exitCode, 0) << result.output;
        const std::string text = ReadFileText(scratch_.File(output));
        // The line ends on both sides make this the complete title line, so the temporary file's
        // name, or a longer path that merely ends in the right name, does not match.
        EXPECT_TRUE(Contains(text, "\r\n%%Title: " + std::string(output) + "\r\n")) << text.substr(0, 200);
    }
}
