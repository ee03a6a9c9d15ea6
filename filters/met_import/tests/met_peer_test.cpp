// Real readers on what the filter reads and writes: LibreOffice renders each
// OS/2 metafile fixture and the metafile converted from it, and the two
// renderings agree; libwmf reads every converted file; kvrconv runs the
// conversion as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "met_fixtures.h"

using namespace kvr::testing;

TEST(MetPeer, LibreOfficeRendersEachFixtureAsItsConvertedMetafile) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    const std::vector<MetFixture> fixtures = ShapeFixtures();
    std::vector<std::string> metFiles, wmfFiles;
    for (const MetFixture& fixture : fixtures) {
        metFiles.push_back(scratch.File(fixture.name + ".met"));
        wmfFiles.push_back(scratch.File(fixture.name + ".wmf"));
        WriteFileBytes(metFiles.back(), fixture.bytes);
        ASSERT_EQ(filter.Convert(metFiles.back(), wmfFiles.back()), STATUS_OK) << fixture.name;
        PeerCheck check = WmfReaderCheck(wmfFiles.back());
        EXPECT_TRUE(check.accepted()) << fixture.name << ": " << check.messages;
    }
    const std::vector<std::string> metPictures = Renderings(metFiles, scratch.File("met-png"));
    const std::vector<std::string> wmfPictures = Renderings(wmfFiles, scratch.File("wmf-png"));
    ASSERT_EQ(metPictures.size(), metFiles.size());
    ASSERT_EQ(wmfPictures.size(), wmfFiles.size());

    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < fixtures.size(); ++i) {
        if (fixtures[i].libreOfficeReference) pairs.emplace_back(metPictures[i], wmfPictures[i]);
    }
    const std::vector<double> similarities = RenderingSimilarities(pairs);
    ASSERT_EQ(similarities.size(), pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::string name = std::filesystem::path(pairs[i].second).stem().string();
        std::cout << name << " " << similarities[i] << "\n";  // the figures, for the record
        EXPECT_GE(similarities[i], 0.80) << name;
    }
}

TEST(MetPeer, KvrconvConvertsTheExampleIntoAMetafileLibwmfReads) {
    ScratchDir scratch;
    std::string output = scratch.File("sample.wmf");
    CommandResult run =
        RunKvrconv("--import KVRIMET " + ShellQuote(SourceDir() + "/examples/sample.met") + " " + ShellQuote(output));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PeerCheck check = WmfReaderCheck(output);
    EXPECT_TRUE(check.accepted()) << check.messages;

    std::vector<uint8_t> broken = ReadFileBytes(SourceDir() + "/examples/sample.met");
    broken.resize(broken.size() / 2);
    WriteFileBytes(scratch.File("broken.met"), broken);
    CommandResult failed = RunKvrconv("--import KVRIMET " + ShellQuote(scratch.File("broken.met")) + " " +
                                      ShellQuote(scratch.File("broken.wmf")));
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("350"), std::string::npos) << failed.output;
}

TEST(MetPeer, LibwmfReadsTheMetafilesOfEmptyPictures) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    for (const ConvertedFixture& fixture : ConvertFixtures(filter, scratch, EmptyFixtures())) {
        ASSERT_EQ(fixture.status, STATUS_OK) << fixture.name;
        PeerCheck check = WmfEmptyPictureCheck(fixture.wmfFile);
        EXPECT_TRUE(check.accepted()) << fixture.name << ": " << check.verdict << ": " << check.messages;
    }
}

namespace {

// Converts the text and image fixtures into the scratch folder.
std::vector<std::string> ConvertTextAndImages(const FilterLibrary& filter, const ScratchDir& scratch,
                                              std::vector<std::string>& metFiles) {
    std::vector<std::string> wmfFiles;
    for (const ConvertedFixture& fixture : ConvertFixtures(filter, scratch, TextAndImageFixtures())) {
        EXPECT_EQ(fixture.status, STATUS_OK) << fixture.name;
        metFiles.push_back(fixture.metFile);
        wmfFiles.push_back(fixture.wmfFile);
    }
    return wmfFiles;
}

}  // namespace

TEST(MetPeer, LibwmfReadsEveryStringAndPicture) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    std::vector<std::string> metFiles;
    std::vector<std::string> wmfFiles = ConvertTextAndImages(filter, scratch, metFiles);
    PeerCheck text = WmfReaderCheck(wmfFiles[0]);
    ASSERT_TRUE(text.accepted()) << text.messages;
    for (const char* word : {"Horizontal", "Up", "Reversed", "Slanted", "Centred", "On"})
        EXPECT_NE(text.output.find(std::string(">") + word + "<"), std::string::npos) << word << "\n" << text.output;
    PeerCheck images = WmfReaderCheck(wmfFiles[1]);
    ASSERT_TRUE(images.accepted()) << images.messages;
    EXPECT_EQ(CountOccurrences(images.output, "<image"), 5u) << images.output.substr(0, 4000);
}

TEST(MetPeer, LibreOfficeRendersTheTextAndPicturesOfTheConvertedMetafiles) {
    FilterLibrary filter("KVRIMET");
    ScratchDir scratch;
    std::vector<std::string> metFiles;
    std::vector<std::string> wmfFiles = ConvertTextAndImages(filter, scratch, metFiles);
    std::string metOut = scratch.File("met-png"), wmfOut = scratch.File("wmf-png");
    ASSERT_EQ(Renderings(metFiles, metOut).size(), metFiles.size());
    ASSERT_EQ(Renderings(wmfFiles, wmfOut).size(), wmfFiles.size());

    // Each string stands where LibreOffice puts it when it reads the
    // original, in its colour (the fonts differ too much for a pixel
    // comparison): boxes in fractions of the frame, y down.
    const std::vector<Region> strings = {
        {0.05, 0.10, 0.37, 0.25},  // Horizontal
        {0.87, 0.58, 0.99, 0.88},  // Up
        {0.57, 0.53, 0.88, 0.68},  // Reversed
        {0.07, 0.55, 0.28, 0.86},  // Slanted
        {0.37, 0.33, 0.78, 0.49},  // Centred, On
    };
    for (const std::string& png : {metOut + "/text.png", wmfOut + "/text.png"}) {
        std::vector<RegionColours> ink = ColoursIn(png, strings);
        ASSERT_EQ(ink.size(), strings.size()) << png;
        EXPECT_GT(ink[0].dark, 0.008) << png << ": Horizontal";
        EXPECT_GT(ink[1].blue, 0.008) << png << ": Up";
        EXPECT_GT(ink[2].red, 0.008) << png << ": Reversed";
        EXPECT_GT(ink[3].green, 0.008) << png << ": Slanted";
        EXPECT_GT(ink[4].dark, 0.008) << png << ": Centred, On";
        // Nothing but the frame elsewhere: the middle of the lower left.
        std::vector<RegionColours> empty = ColoursIn(png, {{0.30, 0.60, 0.50, 0.95}});
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_GT(empty[0].light, 0.99) << png;
    }

    // LibreOffice does not draw the palette images of an OS/2 metafile, so
    // the converted pictures are checked by their colours: the four Bitblt
    // images left to right (1, 4, 8 and 24 bits), then the inline image.
    std::vector<Region> boxes;
    for (int i = 0; i < 4; ++i) boxes.push_back({(70 + 200.0 * i) / 1100, 0.26, (190 + 200.0 * i) / 1100, 0.74});
    boxes.push_back({905.0 / 1100, 0.62, 915.0 / 1100, 0.78});  // the inline image's black edge
    boxes.push_back({935.0 / 1100, 0.68, 960.0 / 1100, 0.72});  // its white middle
    std::vector<RegionColours> seen = ColoursIn(wmfOut + "/images.png", boxes);
    ASSERT_EQ(seen.size(), boxes.size());
    EXPECT_GT(seen[0].dark, 0.2) << "1-bit stripes";
    EXPECT_GT(seen[0].light, 0.2) << "1-bit stripes";
    EXPECT_GT(seen[1].red, 0.3) << "4-bit checks";
    EXPECT_GT(seen[1].blue, 0.3) << "4-bit checks";
    EXPECT_GT(seen[2].dark, 0.5) << "8-bit band";
    EXPECT_GT(seen[2].light, 0.15) << "8-bit band";
    EXPECT_GT(seen[3].red, 0.2) << "24-bit colours";
    EXPECT_GT(seen[3].blue, 0.2) << "24-bit colours";
    EXPECT_GT(seen[4].dark, 0.8) << "inline image edge";
    EXPECT_GT(seen[5].light, 0.8) << "inline image middle";
}
