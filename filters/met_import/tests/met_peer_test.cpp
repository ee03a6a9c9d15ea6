// Real readers on what the filter reads and writes: LibreOffice renders each
// OS/2 metafile fixture and the metafile converted from it, and the two
// renderings agree; libwmf reads every converted file; kvrconv runs the
// conversion as a user would.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "met_fixtures.h"

using namespace kvr::testing;

namespace {

// Renders every file given to PNG files in outDir with LibreOffice.
CommandResult RenderWithLibreOffice(const ScratchDir& scratch, const std::string& outDir,
                                    const std::vector<std::string>& files) {
    std::string command = "HOME=" + ShellQuote(scratch.File("home")) +
                          " soffice --headless --norestore -env:UserInstallation=file://" + scratch.File("profile") +
                          " --convert-to png --outdir " + ShellQuote(outDir);
    for (const std::string& file : files) command += " " + ShellQuote(file);
    return RunCommand(command);
}

}  // namespace

TEST(MetPeer, LibreOfficeRendersEachFixtureAsItsConvertedMetafile) {
    ASSERT_TRUE(HaveProgram("soffice")) << "LibreOffice is not installed (libreoffice-draw-nogui)";
    MetFilterLibrary filter;
    ScratchDir scratch;
    std::vector<std::string> metFiles, wmfFiles;
    for (const MetFixture& fixture : ShapeFixtures()) {
        metFiles.push_back(scratch.File(fixture.name + ".met"));
        wmfFiles.push_back(scratch.File(fixture.name + ".wmf"));
        WriteFileBytes(metFiles.back(), fixture.bytes);
        ASSERT_EQ(filter.Convert(metFiles.back(), wmfFiles.back()), STATUS_OK) << fixture.name;
        PeerCheck check = WmfReaderCheck(wmfFiles.back());
        EXPECT_TRUE(check.ok) << fixture.name << ": " << check.messages;
    }
    std::string metOut = scratch.File("met-png"), wmfOut = scratch.File("wmf-png");
    CommandResult metRun = RenderWithLibreOffice(scratch, metOut, metFiles);
    CommandResult wmfRun = RenderWithLibreOffice(scratch, wmfOut, wmfFiles);
    ASSERT_EQ(metRun.exitCode, 0) << metRun.output;
    ASSERT_EQ(wmfRun.exitCode, 0) << wmfRun.output;

    std::string compare = "/usr/bin/python3 " + ShellQuote(std::string(KVR_TEST_SOURCE_DIR) + "/compare_renderings.py");
    size_t expected = 0;
    for (const MetFixture& fixture : ShapeFixtures()) {
        if (!fixture.libreOfficeReference) continue;
        compare += " " + ShellQuote(metOut + "/" + fixture.name + ".png") + " " +
                   ShellQuote(wmfOut + "/" + fixture.name + ".png");
        ++expected;
    }
    CommandResult scores = RunCommand(compare);
    ASSERT_EQ(scores.exitCode, 0) << scores.output;
    std::istringstream lines(scores.output);
    size_t compared = 0;
    for (std::string line; std::getline(lines, line); ++compared) {
        double similarity = std::stod(line);
        EXPECT_GE(similarity, 0.80) << line;
    }
    EXPECT_EQ(compared, expected) << scores.output;
}

TEST(MetPeer, KvrconvConvertsTheExampleIntoAMetafileLibwmfReads) {
    ScratchDir scratch;
    std::string output = scratch.File("sample.wmf");
    CommandResult run =
        RunCommand("KVR_FILTER_PATH=" + ShellQuote(LibDir()) + " " + ShellQuote(KvrconvPath()) + " --import KVRIMET " +
                   ShellQuote(SourceDir() + "/examples/sample.met") + " " + ShellQuote(output));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    PeerCheck check = WmfReaderCheck(output);
    EXPECT_TRUE(check.ok) << check.messages;

    std::vector<uint8_t> broken = ReadFileBytes(SourceDir() + "/examples/sample.met");
    broken.resize(broken.size() / 2);
    WriteFileBytes(scratch.File("broken.met"), broken);
    CommandResult failed =
        RunCommand("KVR_FILTER_PATH=" + ShellQuote(LibDir()) + " " + ShellQuote(KvrconvPath()) + " --import KVRIMET " +
                   ShellQuote(scratch.File("broken.met")) + " " + ShellQuote(scratch.File("broken.wmf")));
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find("350"), std::string::npos) << failed.output;
}

TEST(MetPeer, LibwmfReadsTheMetafilesOfEmptyPictures) {
    MetFilterLibrary filter;
    ScratchDir scratch;
    for (const MetFixture& fixture : EmptyFixtures()) {
        const std::string input = scratch.File(fixture.name + ".met");
        const std::string output = scratch.File(fixture.name + ".wmf");
        WriteFileBytes(input, fixture.bytes);
        ASSERT_EQ(filter.Convert(input, output), STATUS_OK) << fixture.name;
        PeerCheck check = WmfEmptyPictureCheck(output);
        EXPECT_TRUE(check.ok) << fixture.name << ": " << check.messages;
    }
}

namespace {

// Fractions of the pixels of one part of a rendering, by colour.
struct RegionColours {
    double dark = 0, light = 0, red = 0, blue = 0, green = 0;
};

std::vector<RegionColours> ColoursIn(const std::string& png, const std::vector<std::array<double, 4>>& boxes) {
    std::string command = "/usr/bin/python3 " + ShellQuote(std::string(KVR_TEST_SOURCE_DIR) + "/region_colours.py") +
                          " " + ShellQuote(png);
    for (const auto& box : boxes)
        for (double value : box) command += " " + std::to_string(value);
    CommandResult run = RunCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<RegionColours> regions;
    std::istringstream lines(run.output);
    for (RegionColours r; lines >> r.dark >> r.light >> r.red >> r.blue >> r.green;) regions.push_back(r);
    return regions;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Converts the text and image fixtures into the scratch folder.
std::vector<std::string> ConvertTextAndImages(MetFilterLibrary& filter, const ScratchDir& scratch,
                                              std::vector<std::string>& metFiles) {
    std::vector<std::string> wmfFiles;
    for (const MetFixture& fixture : TextAndImageFixtures()) {
        metFiles.push_back(scratch.File(fixture.name + ".met"));
        wmfFiles.push_back(scratch.File(fixture.name + ".wmf"));
        WriteFileBytes(metFiles.back(), fixture.bytes);
        EXPECT_EQ(filter.Convert(metFiles.back(), wmfFiles.back()), STATUS_OK) << fixture.name;
    }
    return wmfFiles;
}

}  // namespace

TEST(MetPeer, LibwmfReadsEveryStringAndPicture) {
    MetFilterLibrary filter;
    ScratchDir scratch;
    std::vector<std::string> metFiles;
    std::vector<std::string> wmfFiles = ConvertTextAndImages(filter, scratch, metFiles);
    PeerCheck text = WmfReaderCheck(wmfFiles[0]);
    ASSERT_TRUE(text.ok) << text.messages;
    for (const char* word : {"Horizontal", "Up", "Reversed", "Slanted", "Centred", "On"})
        EXPECT_NE(text.output.find(std::string(">") + word + "<"), std::string::npos) << word << "\n" << text.output;
    PeerCheck images = WmfReaderCheck(wmfFiles[1]);
    ASSERT_TRUE(images.ok) << images.messages;
    EXPECT_EQ(Count(images.output, "<image"), 5u) << images.output.substr(0, 4000);
}

TEST(MetPeer, LibreOfficeRendersTheTextAndPicturesOfTheConvertedMetafiles) {
    ASSERT_TRUE(HaveProgram("soffice")) << "LibreOffice is not installed (libreoffice-draw-nogui)";
    MetFilterLibrary filter;
    ScratchDir scratch;
    std::vector<std::string> metFiles;
    std::vector<std::string> wmfFiles = ConvertTextAndImages(filter, scratch, metFiles);
    std::string metOut = scratch.File("met-png"), wmfOut = scratch.File("wmf-png");
    CommandResult metRun = RenderWithLibreOffice(scratch, metOut, metFiles);
    CommandResult wmfRun = RenderWithLibreOffice(scratch, wmfOut, wmfFiles);
    ASSERT_EQ(metRun.exitCode, 0) << metRun.output;
    ASSERT_EQ(wmfRun.exitCode, 0) << wmfRun.output;

    // Each string stands where LibreOffice puts it when it reads the
    // original, in its colour (the fonts differ too much for a pixel
    // comparison): boxes in fractions of the frame, y down.
    const std::vector<std::array<double, 4>> strings = {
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
    std::vector<std::array<double, 4>> boxes;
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

TEST(MetPeer, KvrconvShowsEachFontCallWithAndWithoutTrueType) {
    ScratchDir scratch;
    std::string input = scratch.File("text.met");
    WriteFileBytes(input, TextAndImageFixtures().at(0).bytes);
    WriteFileText(scratch.File("nott.ini"), "[TrueType]\nTTEnable=0\n");
    WriteFileText(scratch.File("tt.ini"), "[TrueType]\nTTEnable=1\n");
    for (auto [profile, face] : {std::pair{"tt.ini", "Arial"}, {"nott.ini", "Helvetica"}}) {
        CommandResult run =
            RunCommand("KVR_PROFILE=" + ShellQuote(scratch.File(profile)) + " KVR_FILTER_PATH=" + ShellQuote(LibDir()) +
                       " " + ShellQuote(KvrconvPath()) + " --verbose --import KVRIMET " + ShellQuote(input) + " " +
                       ShellQuote(scratch.File("text.wmf")));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, std::string("font: code 2, face \"") + face + "\""), 6u) << profile << "\n"
                                                                                             << run.output;
        EXPECT_EQ(Count(run.output, "font: "), 6u) << run.output;
    }
}
