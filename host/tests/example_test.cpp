// The README's C example: it builds, loads the test filter with dlopen and
// converts; and the README shows the file as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "host_test_support.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::host::test_support;
using namespace kvr::testing;
namespace fs = std::filesystem;

namespace {

const char kSectionHeading[] = "Loading a filter from your own program";

CommandResult RunExample(const std::string& input, const std::string& output) {
    // Each name is quoted separately: an empty one has to reach the example as an empty argument,
    // since dropping it would shift the output name into the input's place.
    return RunCommand(ShellQuote(BinDir() + "/load_filter") + " " + ShellQuote(TestFilterPath()) + " " +
                      ShellQuote(input) + " " + ShellQuote(output));
}

}  // namespace

TEST(LoadFilterExample, ConvertsWithAFilterItLoads) {
    ScratchDir scratch;
    WriteTestInput(scratch.File("drawing.ktf"));
    CommandResult result = RunExample(scratch.File("drawing.ktf"), scratch.File("drawing.wmf"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The newline is part of the match, so a longer number that merely begins with the expected
    // digits does not pass.
    EXPECT_NE(result.output.find("status 0\n"), std::string::npos) << result.output;
    WmfListing listing = ListWmf(ReadFileBytes(scratch.File("drawing.wmf")));
    EXPECT_TRUE(listing.problems.empty()) << listing.Dump();
    EXPECT_TRUE(listing.placeable.has_value());  // the example's switch -P
}

TEST(LoadFilterExample, PrintsTheStatusOfAFailedConversion) {
    ScratchDir scratch;
    // The text lacks the KVR0TST signature, so the filter itself turns the file down. The example
    // passes that on as exit status 1, apart from the 2 it gives for bad usage.
    WriteFileText(scratch.File("bad.ktf"), "not the test format");
    CommandResult result = RunExample(scratch.File("bad.ktf"), scratch.File("bad.wmf"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("status 350\n"), std::string::npos) << result.output;
}

TEST(LoadFilterExample, RefusesAnEmptyNameThatTheFilterWouldTakeForADescriptor) {
    ScratchDir scratch;
    WriteTestInput(scratch.File("drawing.ktf"));
    // Only one name is empty in each round while the other is usable, so a refusal can be put down
    // to the empty one.
    for (auto [input, output] : {std::pair<std::string, std::string>{"", scratch.File("out.wmf")},
                                 std::pair<std::string, std::string>{scratch.File("drawing.ktf"), ""}}) {
        CommandResult result = RunExample(input, output);
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find("usage: "), std::string::npos) << result.output;
    }
    // Checked after both rounds: neither may have created out.wmf or a stray file.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"drawing.ktf"});
}

TEST(LoadFilterExample, ReadmeShowsTheExampleVerbatim) {
    std::string text = ReadFileText(SourceDir() + "/README.md");
    // Stopping here tells a missing section apart from a listing that has drifted from the
    // example.
    ASSERT_NE(text.find(kSectionHeading), std::string::npos)
        << "README.md has no section \"" << kSectionHeading << "\"";
    std::string example = ReadFileText(SourceDir() + "/examples/c/load_filter.c");
    // The closing fence follows the file's last byte directly, so load_filter.c must end in a
    // newline, and an edit to it needs the same edit in README.md.
    EXPECT_NE(text.find("```c\n" + example + "```\n"), std::string::npos)
        << "README.md does not show examples/c/load_filter.c as it is";
    EXPECT_NE(text.find("cc -I<prefix>/include load_filter.c -ldl"), std::string::npos);
    EXPECT_NE(text.find("pkg-config"), std::string::npos);
}
