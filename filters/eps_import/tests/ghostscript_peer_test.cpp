// The operator table's snippets run by Ghostscript: where the interpreter
// follows standard PostScript, Ghostscript leaves the same stack (or also
// reports an error); where the table names a departure, it leaves another.
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

#include "kvr/testing/peers.h"
#include "operator_cases.h"

namespace {

using kvr::ps::testing::OperatorCase;

// Objects as both write them, spacing inside brackets aside.
std::string Normalized(std::string object) {
    // Spaces at the start, after an opening bracket or after another space are skipped, and the
    // one before a closing bracket is taken back, so "{ 1  2 }" becomes "{1 2}".
    std::string out;
    for (char c : object) {
        if (c == ' ' && (out.empty() || out.back() == '{' || out.back() == '[' || out.back() == ' ')) continue;
        if ((c == '}' || c == ']') && !out.empty() && out.back() == ' ') out.pop_back();
        out.push_back(c);
    }
    return out;
}

// Meaningful only for text that has already parsed as a number, since true also holds an e.
bool IsReal(const std::string& text) { return text.find_first_of(".e") != std::string::npos; }

// The two texts count as numbers only if from_chars reads both to their last character; otherwise
// their normalized spelling decides.
bool SameObject(const std::string& ours, const std::string& theirs) {
    double a = 0, b = 0;
    const auto ra = std::from_chars(ours.data(), ours.data() + ours.size(), a);
    const auto rb = std::from_chars(theirs.data(), theirs.data() + theirs.size(), b);
    const bool numbers = ra.ec == std::errc() && ra.ptr == ours.data() + ours.size() && rb.ec == std::errc() &&
                         rb.ptr == theirs.data() + theirs.size();
    // An integer never matches a real, so 1 and 1.0 differ. The tolerance is absolute up to 1 and
    // relative above it: 0.0002 at 1000.
    if (numbers) return IsReal(ours) == IsReal(theirs) && std::abs(a - b) <= 2e-7 * std::max(1.0, std::abs(b));
    return Normalized(ours) == Normalized(theirs);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

bool SameStack(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    // Must come first, because the loop indexes theirs by the size of ours.
    if (ours.size() != theirs.size()) return false;
    for (size_t i = 0; i < ours.size(); ++i)
        if (!SameObject(ours[i], theirs[i])) return false;
    return true;
}

TEST(GhostscriptStacks, AgreeWhereTheInterpreterFollowsPostScript) {
    for (const OperatorCase& c : kvr::ps::testing::OperatorCases()) {
        const kvr::testing::PeerCheck gs = kvr::testing::GhostscriptStack(c.snippet);
        // An ASSERT, so a missing Ghostscript ends the test here instead of failing once for each
        // case.
        ASSERT_NE(gs.verdict, kvr::testing::PeerVerdict::Missing) << gs.messages;
        const bool gsError = !gs.accepted();
        const bool ourError = c.status != 0;
        if (c.departure.empty()) {
            if (ourError) {
                EXPECT_TRUE(gsError) << c.snippet << ": Ghostscript runs it without an error:\n" << gs.output;
            } else {
                EXPECT_FALSE(gsError) << c.snippet << ": " << gs.messages;
                // The failed EXPECT_FALSE does not end the test; this keeps the output of a failed
                // run from being compared as a stack.
                if (!gsError) {
                    EXPECT_TRUE(SameStack(c.stack, Lines(gs.output))) << c.snippet << "\nGhostscript:\n" << gs.output;
                }
            }
        } else if (!(ourError && gsError)) {
            // Both failing, the departure lies in what the error leaves.
            const bool same = ourError == gsError && (ourError || SameStack(c.stack, Lines(gs.output)));
            // If just one side fails, same is false and the departure is confirmed; if neither
            // fails, the stacks have to differ.
            EXPECT_FALSE(same) << c.snippet << ": Ghostscript agrees, though the table says: " << c.departure;
        }
    }
}

}  // namespace
