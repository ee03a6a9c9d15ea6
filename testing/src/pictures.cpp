/*
 * Drives outside tools to render documents and measure the resulting pictures, and turns their
 * answers into numbers for tests. The measurements go through one helper that runs the picture
 * tool and returns its printed text, which the callers parse. A tool that fails is recorded as a
 * test failure without stopping the test, so callers still get a result, possibly short or empty.
 * The comparison of renderings builds on the score functions and checks their counts before using
 * them.
 */
#include "kvr/testing/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "kvr/frame/byte_order.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"

namespace kvr::testing {

namespace {

// What the picture tool printed; a test failure when it could not run.
std::string Measure(const std::vector<std::string>& arguments) {
    // The first argument names the command and is quoted in the failure text, so the list must not
    // be empty.
    const PeerCheck run = PictureTool(arguments);
    if (!run.accepted())
        ADD_FAILURE() << "pictures.py " << arguments.front() << " (" << run.verdict << "): " << run.messages;
    return run.output;
}

// A score for each pair of pictures, as the command measures it.
std::vector<double> PairScores(const char* command, const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<std::string> arguments{command};
    for (const auto& [expected, actual] : pairs) {
        arguments.push_back(expected);
        arguments.push_back(actual);
    }
    std::vector<double> scores;
    std::istringstream lines(Measure(arguments));
    // One line of output is one score, in the order of the pairs. A line that does not begin with
    // a number makes std::stod throw.
    for (std::string line; std::getline(lines, line);) scores.push_back(std::stod(line));
    EXPECT_EQ(scores.size(), pairs.size()) << "a " << command << " score for each pair";
    return scores;
}

}  // namespace

// A file that fails to render is left out, so the result can be shorter than files and later
// pictures move up. Check the size before matching them by index.
std::vector<std::string> Renderings(const std::vector<std::string>& files, const std::string& folder) {
    std::vector<std::string> pictures;
    for (const PeerCheck& rendering : LibreOfficeRender(files, folder)) {
        EXPECT_TRUE(rendering.accepted()) << rendering.verdict << ": " << rendering.messages;
        if (rendering.accepted()) pictures.push_back(rendering.output);
    }
    return pictures;
}

std::vector<double> RenderingSimilarities(const std::vector<std::pair<std::string, std::string>>& pairs) {
    return PairScores("similarity", pairs);
}

std::vector<double> RenderingToneSimilarities(const std::vector<std::pair<std::string, std::string>>& pairs) {
    return PairScores("tones", pairs);
}

void ExpectRenderingsAlike(const std::vector<AlikeCheck>& checks) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const AlikeCheck& check : checks) pairs.push_back(check.renderings);
    const std::vector<double> shapes = RenderingSimilarities(pairs);
    const std::vector<double> tones = RenderingToneSimilarities(pairs);
    // ASSERT leaves the function at once, which keeps the indexing below within both score lists;
    // EXPECT would carry on.
    ASSERT_EQ(shapes.size(), pairs.size());
    ASSERT_EQ(tones.size(), pairs.size());
    for (size_t i = 0; i < checks.size(); ++i) {
        std::cout << checks[i].name << ": shape " << shapes[i] << ", tone " << tones[i] << "\n";
        // The weaker of the two scores counts: shape 0.97 with tone 0.91 fails a least of 0.95.
        EXPECT_GE(std::min(shapes[i], tones[i]), checks[i].least) << checks[i].name;
    }
}

std::vector<RegionColours> ColoursIn(const std::string& png, const std::vector<Region>& regions) {
    std::vector<std::string> arguments{"regions", png};
    for (const Region& region : regions)
        for (double value : region) arguments.push_back(std::to_string(value));
    std::vector<RegionColours> colours;
    std::istringstream lines(Measure(arguments));
    // Six values make one region. Reading stops at the first incomplete or unreadable group, which
    // is dropped, so the result can be shorter than regions.
    for (RegionColours r; lines >> r.dark >> r.light >> r.red >> r.blue >> r.green >> r.inked;) colours.push_back(r);
    return colours;
}

long InkOf(const std::string& png) {
    const std::string output = Measure({"ink", png});
    // rfind from position 0 tests for the prefix: "ink 1234" gives 1234, other output gives -1,
    // which no real count can be mistaken for.
    return output.rfind("ink ", 0) == 0 ? std::stol(output.substr(4)) : -1;
}

std::pair<int, int> PngSize(const std::string& png) {
    const std::vector<uint8_t> bytes = ReadFileBytes(png);
    if (bytes.size() < 24) return {0, 0};
    // In a PNG the 8-byte signature, the chunk length and the "IHDR" tag take 16 bytes, then come
    // width and height, big-endian. A file below 24 bytes gives 0 by 0; the signature is not
    // checked.
    return {static_cast<int>(GetBE32(bytes.data() + 16)), static_cast<int>(GetBE32(bytes.data() + 20))};
}

}  // namespace kvr::testing
