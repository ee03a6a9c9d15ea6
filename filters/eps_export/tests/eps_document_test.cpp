// The frame of the files: header comments, prolog, setup, trailer and the
// patched bounding box, from a metafile to the file's bytes.
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "eps_test_support.h"
#include "kvr/eps_export/eps_document.h"
#include "kvr/eps_export/eps_writer.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/wmf_scenes.h"

namespace kvr::eps_export {
namespace {

using testing::ShapeListBuilder;

// Compares the whole file first; the line checks at the end then fix the positions of a few
// landmarks.
TEST(EpsDocument, TheWorkedExampleByteForByte) {
    testing::ScratchDir dir;
    const std::string input = dir.File("in.wmf");
    testing::WriteFileBytes(input, testing::GreyRectangleMetafile());
    const std::string output = dir.File("OUT.EPS");
    ASSERT_EQ(SaveEps(input.c_str(), output.c_str(), nullptr), STATUS_OK);
    const std::string text = testing::ReadFileText(output);
    // The box line is spelled out here because the written file holds real numbers where
    // kEpsBlock1 has its 999 999 placeholder. Both lines take 30 bytes with their line end, so the
    // rest of the block follows unchanged.
    std::string expected = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%Creator: Nembra(TM) For WINDOWS\r\n%%Title: " + output +
                           "\r\n%%BoundingBox: 20 40 120 140\r\n";
    // Skips the placeholder box line, which was replaced above.
    expected += std::string(kEpsBlock1.substr(kEpsBlock1.find("%%TempleteBox")));
    expected += kEpsBlock2;
    for (const char* line :
         {// The frame clips what is drawn.
          "gs", "n", "20.0 140.0 m", "120.0 140.0 l", "120.0 40.0 l", "20.0 40.0 l", "cp clip n",
          "% ----- RECT", "1 sw", "n", "30.0 130.0 m", "80.0 130.0 l", "80.0 100.0 l", "30.0 100.0 l", "30.0 130.0 l",
          "gs", "0.50 g", "cp f gr", "0.0 g", "s", "gr", "end", "%%Trailer", "%%EOF"}) {
        expected += std::string(line) + "\r\n";
    }
    EXPECT_EQ(text, expected);
    const std::vector<std::string> lines = SplitLines(text);
    // Three heading lines, 36 of the first block, 40 of the second and 24 for the drawing and
    // trailer make 103. The drawing therefore starts at index 3 + 36 + 40 = 79.
    ASSERT_EQ(lines.size(), 103u);
    EXPECT_EQ(lines[79], "gs");
    EXPECT_EQ(lines[86], "% ----- RECT");
    EXPECT_EQ(lines[8], "%%BeginResource: procSet:Zorvane_dict");
    EXPECT_EQ(lines[78], "[] 0 d");
}

// The line counts and landmarks guard the fixed text: adding or dropping a line moves every later
// index, here and in the byte-for-byte test.
TEST(EpsDocument, BlocksHoldTheProcedureSetAndSetup) {
    const std::vector<std::string> block1 = SplitLines(std::string(kEpsBlock1));
    const std::vector<std::string> block2 = SplitLines(std::string(kEpsBlock2));
    ASSERT_EQ(block1.size(), 36u);
    ASSERT_EQ(block2.size(), 40u);
    EXPECT_EQ(block1[0], "%%BoundingBox: 20 40 999 999");
    // The 28 characters and the line end make the 30 bytes that a patched box line has to fit.
    EXPECT_EQ(block1[0].size() + 2, 30u);
    EXPECT_EQ(block1[2].rfind("%%", 0), 0u);
    EXPECT_EQ(block1[6], "userdict /ZorvaneDict 40 dict dup begin put");
    EXPECT_EQ(block1[35], "/T {kvr_ctm setmatrix} bd");
    EXPECT_EQ(block2[0], "/ZorvaneVectorcode [");
    EXPECT_EQ(block2[29], "16#fc/udieresis /spac /spac /ydieresis ] def");
    EXPECT_EQ(block2[30], "%%EndResource");
}

TEST(EpsDocument, ShortBoxLinesJoinTheNextComment) {
    // 79 by 59 units: the page box 20 40 99 99, a 28-byte line.
    const WrittenEps written = WriteEps(nullptr, {0, 0, 79, 59});
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(written.lines[3], "%%BoundingBox: 20 40 99 99");
    // The 28-byte box line leaves two bytes of the 30-byte placeholder, and these hold percent
    // signs. The next line thus begins with four of them and is still a PostScript comment.
    EXPECT_EQ(written.lines[4], "%%%%TempleteBox: 288 360 288 360");
    // No digits of the placeholder may survive behind the shorter line.
    EXPECT_EQ(written.text.find("999 999"), std::string::npos);
    // A drawing with no objects is a whole file whose box is its frame's.
    EXPECT_TRUE(written.drawing.empty());
    EXPECT_EQ(written.lines.back(), "%%EOF");
}

TEST(EpsDocument, TitlesLoseLineEnds) {
    // An empty name still gets its title line, line ends vanish from inside a name, and %d must
    // come out literally, which it would not if the name were used as a format.
    const struct {
        const char* name;
        const char* line;
    } cases[] = {{"", "%%Title: "}, {"a\r\nb.eps", "%%Title: ab.eps"}, {"100%d.eps", "%%Title: 100%d.eps"}};
    for (const auto& c : cases) {
        testing::ScratchDir dir;
        const std::string path = dir.File("t.eps");
        PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
        EXPECT_EQ(WriteEpsFile(output, nullptr, c.name, nullptr), STATUS_OK);
        ClosePagedFile(output);
        // The title is the third line, after the version line and the creator.
        EXPECT_EQ(SplitLines(testing::ReadFileText(path))[2], c.line);
    }
    // A title longer than any line buffer is written whole.
    const std::string longName(1000, 'x');
    testing::ScratchDir dir;
    const std::string path = dir.File("t.eps");
    PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
    EXPECT_EQ(WriteEpsFile(output, nullptr, longName.c_str(), nullptr), STATUS_OK);
    ClosePagedFile(output);
    EXPECT_EQ(SplitLines(testing::ReadFileText(path))[2], "%%Title: " + longName);
}

// A host writing through a temporary file names the final file in
// KVR_OUTPUT_NAME: the title is that name, with line ends and form feeds
// dropped, so that no part of a name runs as PostScript.
TEST(EpsDocument, TheTitleIsTheFinalNameTheHostGives) {
    // The first name shows that a folder part is kept. In the others a line end or form feed would
    // end the PostScript comment, and the rest of the name would be read as code.
    for (const char* name : {"out/plan.eps", "a\r\nb.eps", "c\fshowpage.eps"}) {
        ::setenv("KVR_OUTPUT_NAME", name, 1);
        testing::ScratchDir dir;
        const std::string path = dir.File(".kvrconv-TEMP.TMP");
        PagedFile* output = OpenPagedFile(path.c_str(), "wb+");
        // The temporary path passed here must not show up in the title. EXPECT lets the test go on
        // after a failure, so the variable is still unset and does not reach later tests.
        EXPECT_EQ(WriteEpsFile(output, nullptr, path.c_str(), nullptr), STATUS_OK);
        ClosePagedFile(output);
        ::unsetenv("KVR_OUTPUT_NAME");
        std::string expected = name;
        std::erase_if(expected, [](char c) { return c == '\r' || c == '\n' || c == '\f'; });
        EXPECT_EQ(SplitLines(testing::ReadFileText(path))[2], "%%Title: " + expected);
    }
}

TEST(EpsDocument, AnOutputThatTakesNoBytesFailsTheWrite) {
    testing::ScratchDir dir;
    const std::string path = dir.File("ro.eps");
    testing::WriteFileText(path, "");
    // Mode rb does not create a file, so an empty one is written first. The handle is valid but
    // takes no output, which makes the write itself fail and not the opening.
    PagedFile* readOnly = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(readOnly, nullptr);
    auto list = ShapeListBuilder().Rectangle(0, 0, 10, 10).Pen(0, 1).Build();
    // The primitives keep the first write error, and the test checks that it comes out as the
    // result of the whole file.
    EXPECT_EQ(WriteEpsFile(readOnly, list.get(), "x", nullptr), STATUS_WRITE);
    ClosePagedFile(readOnly);
}

}  // namespace
}  // namespace kvr::eps_export
