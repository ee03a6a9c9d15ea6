// The peer checks tell a file their reader takes from one it refuses, and a
// missing reader from both: a test that needs a peer fails without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "kvr/testing/byte_builder.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_builder.h"
#include "kvr/testing/wmf_lister.h"

using namespace kvr::testing;

namespace {

// Copies the characters without a closing zero. A literal passed here goes through std::string, so
// it would end at its first zero byte.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> BuiltMetafile() {
    // Most metafile records take y before x and the last argument first: the window is 1000 wide
    // and 500 high, and the rectangle runs from (100, 100) to (900, 400). Polyline is the
    // exception, with a count and then x, y pairs: (50, 450), (500, 50), (950, 450). Its peak at y
    // 50 is the topmost point of the drawing, which the LibreOffice test below depends on. The pen
    // is red, 0x000000FF with the low word first.
    return WmfBuilder()
        .Placeable(0, 0, 1000, 500, 1440)
        .ObjectCount(1)
        .Record("SetWindowOrg", {0, 0})
        .Record("SetWindowExt", {500, 1000})
        .Record("CreatePenIndirect", {0, 20, 0, 0x00FF, 0x0000})
        .Record("SelectObject", {0})
        .Record("Rectangle", {400, 900, 100, 100})
        .Record("Polyline", {3, 50, 450, 500, 50, 950, 450})
        .Finish();
}

// A WordPerfect graphic of one line: the 16-byte file header, then start,
// line and end records (type byte, length byte, data).
std::vector<uint8_t> WpgWithALine() {
    // U32(16) is the offset of the first record, equal to the size of this header. The second byte
    // of each record must match the data behind it: 6 for two bytes and two words, 8 for four
    // words.
    LittleEndianBuilder wpg;
    wpg.U8(0xFF).U8('W').U8('P').U8('C').U32(16).U8(1).U8(0x16).U8(1).U8(0).U16(0).U16(0);
    wpg.U8(0x0F).U8(6).U8(1).U8(0).U16(1200).U16(1200);
    wpg.U8(0x05).U8(8).S16(100).S16(100).S16(1000).S16(800);
    wpg.U8(0x10).U8(0);
    return wpg.Take();
}

// A 40 x 30 grey picture (binary PGM): white, with a 20 x 20 box of the tone.
std::vector<uint8_t> GreyBox(uint8_t tone) {
    // The PGM header gives width before height, and one byte per pixel follows, row by row. The
    // box covers x 10 to 29 and y 5 to 24, so 400 of the 1200 pixels carry the tone.
    std::vector<uint8_t> picture = Bytes("P5\n40 30\n255\n");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) picture.push_back(x >= 10 && x < 30 && y >= 5 && y < 25 ? tone : 255);
    return picture;
}

// PATH set to a folder without programs for the life of the object.
class NoProgramsOnPath {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // unset PATH is saved as an empty string, since std::string cannot be built from null. The
    // change holds for the whole process and for the programs it starts.
    NoProgramsOnPath() : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") { setenv("PATH", "/nonexistent", 1); }
    ~NoProgramsOnPath() { setenv("PATH", saved_.c_str(), 1); }

private:
    std::string saved_;
};

}  // namespace

TEST(WmfPeer, LibwmfReadsABuiltMetafileWithPenRectangleAndPolyline) {
    std::vector<uint8_t> bytes = BuiltMetafile();
    // Checked with the project's own lister first, so a fault in the builder is not mistaken for
    // one in the peer.
    ASSERT_TRUE(ListWmf(bytes).problems.empty()) << ListWmf(bytes).Dump();

    ScratchDir scratch;
    WriteFileBytes(scratch.File("built.wmf"), bytes);
    PeerCheck check = WmfReaderCheck(scratch.File("built.wmf"));
    ASSERT_TRUE(check.accepted()) << check.messages;
    EXPECT_NE(check.output.find("<rect"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("<polyline"), std::string::npos) << check.output;
    // The reader worked on its own copy and left nothing beside the input.
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"built.wmf"});
}

TEST(WmfPeer, ReaderCheckFailsOnFilesLibwmfCannotRead) {
    ScratchDir scratch;
    WriteFileText(scratch.File("text.wmf"), "not a metafile at all");
    std::vector<uint8_t> cut = WmfBuilder().Record("Rectangle", {1, 2, 3, 4}).Finish();
    // The header takes 18 bytes and a record head 6, so the cut keeps the head of the Rectangle
    // record, which announces 7 words, and drops its four parameters.
    cut.resize(24);
    WriteFileBytes(scratch.File("cut.wmf"), cut);

    for (const char* name : {"text.wmf", "cut.wmf", "missing.wmf"}) {
        PeerCheck check = WmfReaderCheck(scratch.File(name));
        // Compares the verdict instead of testing !accepted(), which would also hold for Missing
        // and let the test pass on a machine without the reader.
        EXPECT_EQ(check.verdict, PeerVerdict::Rejected) << name << ": " << check.messages;
        EXPECT_FALSE(check.messages.empty()) << name;
    }
}

// The empty-picture check accepts only a whole metafile that draws nothing:
// not one that draws, nor one whose records libwmf cannot read.
TEST(WmfPeer, EmptyPictureCheckTellsAnEmptyMetafileFromBrokenOrDrawingOnes) {
    // Returns the builder by value, so each metafile below grows from its own copy of the common
    // beginning.
    auto start = [] {
        WmfBuilder builder;
        builder.Placeable(0, 0, 1000, 500, 1440).Record("SetWindowOrg", {0, 0}).Record("SetWindowExt", {500, 1000});
        return builder;
    };
    // Both records only change the state of the device context, so the metafile is whole but draws
    // nothing.
    std::vector<uint8_t> empty = start().Record("SaveDC", {}).Record("SetBkMode", {1}).Finish();
    std::vector<uint8_t> drawing = start().Record("Rectangle", {400, 900, 100, 100}).Finish();
    std::vector<uint8_t> cut = empty;
    cut.resize(cut.size() - 6);  // no EOF
    std::vector<uint8_t> bizarre = empty;
    // Offset 40 is the first record, behind the placeable header of 22 bytes and the metafile
    // header of 18. With the next byte the size becomes 0x70FF, or 28927 words, in a file of 80
    // bytes.
    bizarre[22 + 18] = 0xFF;  // the first record's size
    bizarre[22 + 19] = 0x70;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        PeerVerdict verdict;
    };
    ScratchDir scratch;
    // "drawing" is a sound metafile, rejected only because it draws; the other two are rejected as
    // broken.
    for (const Case& c :
         {Case{"empty", empty, PeerVerdict::Accepted}, Case{"cut", cut, PeerVerdict::Rejected},
          Case{"bizarre", bizarre, PeerVerdict::Rejected}, Case{"drawing", drawing, PeerVerdict::Rejected}}) {
        WriteFileBytes(scratch.File(c.name), c.bytes);
        PeerCheck check = WmfEmptyPictureCheck(scratch.File(c.name));
        EXPECT_EQ(check.verdict, c.verdict) << c.name << ": " << check.messages;
    }
    EXPECT_EQ(WmfEmptyPictureCheck(scratch.File("missing")).verdict, PeerVerdict::Rejected);
}

// One row of the table of peers: the check to run, one file it must take, one it must refuse, and
// words that prove it read the first.
struct PeerCase {
    const char* peer;
    // A plain function pointer, so a lambda used here must not capture anything.
    PeerCheck (*check)(const std::string& path);
    // Includes the dot, as it is appended directly to the file name.
    const char* extension;
    std::vector<uint8_t> sound;
    std::vector<uint8_t> broken;
    const char* seenInOutput;  // what the peer makes of the sound file
};

// GoogleTest finds this by the argument's type and prints the peer's name instead of the raw bytes
// of the case.
void PrintTo(const PeerCase& c, std::ostream* out) { *out << c.peer; }

// The parameterized tests run under the name Peers/PeerChecks, apart from the plain tests named
// PeerChecks further down.
class PeerChecks : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerChecks, AcceptSoundFilesAndRejectBrokenOnes) {
    const PeerCase& c = GetParam();
    ScratchDir scratch;
    const std::string sound = scratch.File(std::string("sound") + c.extension);
    const std::string broken = scratch.File(std::string("broken") + c.extension);
    WriteFileBytes(sound, c.sound);
    WriteFileBytes(broken, c.broken);

    const PeerCheck good = c.check(sound);
    ASSERT_TRUE(good.accepted()) << good.verdict << ": " << good.messages;
    // Acceptance alone could come from a peer that ignored the content, so its output must also
    // show something taken from the file.
    EXPECT_NE(good.output.find(c.seenInOutput), std::string::npos) << good.output;
    const PeerCheck bad = c.check(broken);
    EXPECT_EQ(bad.verdict, PeerVerdict::Rejected) << bad.messages << "\n" << bad.output;
    // Nothing was written under this name. An absent input counts as Rejected; Missing is kept for
    // an absent program.
    EXPECT_EQ(c.check(scratch.File("missing")).verdict, PeerVerdict::Rejected);
    // Each peer worked on its own copy.
    EXPECT_EQ(scratch.Entries().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, PeerChecks,
    ::testing::Values(
        PeerCase{"libwmf", WmfReaderCheck, ".wmf", BuiltMetafile(), Bytes("not a metafile at all"), "<rect"},
        PeerCase{"Ghostscript", GhostscriptCheck, ".eps",
                 Bytes("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 100\n"
                       "newpath 10 10 moveto 90 90 lineto stroke showpage\n"),
                 Bytes("%!PS\n10 10 moveto undefinedoperator stroke\n"), "%%BoundingBox: 9 9 91 91"},
        PeerCase{"hp2xx", Hp2xxCheck, ".hpgl", Bytes("IN;SP1;PU0,0;PD1000,1000,2000,0;PU;"),
                 Bytes("plain text, no plotter commands"), "<path"},
        PeerCase{"libwpg", WpgReaderCheck, ".wpg", WpgWithALine(), Bytes("not a WordPerfect graphic"), "<line"},
        PeerCase{"Pillow", PillowDecode, ".bmp", ReadFileBytes(SourceDir() + "/frame/tests/testdata/pillow-24bit.bmp"),
                 Bytes("not a bitmap"), ","},
        PeerCase{"ezdxf", [](const std::string& path) { return EzdxfSummary(path).check; }, ".dxf",
                 Bytes("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                       " 11\n1.0\n 21\n1.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n"),
                 Bytes("not a drawing"), "count LINE 1"}),
    NamedCases(&PeerCase::peer));

TEST(PeerChecks, EzdxfSummaryTellsWhatTheDrawingHolds) {
    ScratchDir scratch;
    WriteFileText(scratch.File("line.dxf"),
                  "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 62\n1\n 10\n0.5\n 20\n1.0\n 30\n0.0\n"
                  " 11\n2.5\n 21\n4.0\n 31\n0.0\n  0\nTEXT\n  8\n0\n 10\n0.0\n 20\n0.0\n 40\n1.0\n  1\nHello\n"
                  "  0\nENDSEC\n  0\nEOF\n");
    const DxfSummary s = EzdxfSummary(scratch.File("line.dxf"));
    ASSERT_TRUE(s.check.accepted()) << s.check.messages;
    EXPECT_EQ(s.auditErrors, 0);
    EXPECT_EQ(s.Count("LINE"), 1);
    // A type that the drawing does not hold counts as 0 and is not an error.
    EXPECT_EQ(s.Count("CIRCLE"), 0);
    EXPECT_EQ(s.texts, std::vector<std::string>{"Hello"});
    // Asserted before the calls of at(), which would throw on an absent key. The line runs from
    // (0.5, 1.0) to (2.5, 4.0), hence a width of 2 and a height of 3.
    ASSERT_TRUE(s.boxes.count({"LINE", 1})) << s.check.output;
    EXPECT_DOUBLE_EQ(s.boxes.at({"LINE", 1}).width(), 2.0);
    EXPECT_DOUBLE_EQ(s.boxes.at({"LINE", 1}).height(), 3.0);
}

TEST(PeerChecks, LibreOfficeRendersEachFileToACroppedPicture) {
    ScratchDir scratch;
    WriteFileBytes(scratch.File("built.wmf"), BuiltMetafile());
    const std::vector<PeerCheck> renderings =
        LibreOfficeRender({scratch.File("built.wmf"), scratch.File("missing.wmf")}, scratch.File("png"));
    // One result for each input, in the order given; the missing second file must not spoil the
    // first.
    ASSERT_EQ(renderings.size(), 2u);
    ASSERT_TRUE(renderings[0].accepted()) << renderings[0].verdict << ": " << renderings[0].messages;
    EXPECT_EQ(renderings[0].output, scratch.File("png") + "/built.png");
    EXPECT_EQ(renderings[1].verdict, PeerVerdict::Rejected) << renderings[1].messages;
    // Cropped to the drawing, not laid on a page: the polyline's peak
    // touches the top row.
    const PeerCheck pixels = PillowDecode(renderings[0].output);
    ASSERT_TRUE(pixels.accepted()) << pixels.messages;
    // The decoded text has one line per pixel row, with the pixels as r,g,b separated by blanks.
    std::istringstream topRow(pixels.output.substr(0, pixels.output.find('\n')));
    bool drawn = false;
    for (std::string pixel; topRow >> pixel;) {
        // White is the starting value, and a pixel counts only if all three numbers are read, so
        // unreadable text cannot pass for ink.
        int r = 255, g = 255, b = 255;
        // The smallest channel decides because the red pen keeps its red channel at 255. The bound
        // of 250 leaves out pixels that are almost white.
        if (std::sscanf(pixel.c_str(), "%d,%d,%d", &r, &g, &b) == 3 && std::min({r, g, b}) < 250) drawn = true;
    }
    EXPECT_TRUE(drawn) << pixels.output.substr(0, 400);
}

TEST(PictureMeasures, TonesTellAFillOfAnotherGreyWhereTheMasksAgree) {
    ScratchDir scratch;
    const std::string black = scratch.File("black.pgm"), again = scratch.File("again.pgm");
    const std::string grey = scratch.File("grey.pgm");
    WriteFileBytes(black, GreyBox(0));
    WriteFileBytes(again, GreyBox(0));
    WriteFileBytes(grey, GreyBox(128));
    // The first pair is the control, two equal pictures; the second differs in the tone of the box
    // but not in its shape.
    const std::vector<std::pair<std::string, std::string>> pairs{{black, again}, {black, grey}};
    const std::vector<double> masks = RenderingSimilarities(pairs);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_DOUBLE_EQ(masks[0], 1.0);
    EXPECT_DOUBLE_EQ(masks[1], 1.0);  // both boxes are drawn
    const std::vector<double> tones = RenderingToneSimilarities(pairs);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_DOUBLE_EQ(tones[0], 1.0);
    // The greys 0 and 128 differ by 128/255, about 0.502, which leaves 0.498. The mean is over the
    // drawn box: over all 1200 pixels, two thirds of them white in both, the result would be near
    // 0.833.
    EXPECT_NEAR(tones[1], 1.0 - 128.0 / 255.0, 0.002);  // the mean difference of the greys
}

TEST(PeerChecks, AMissingProgramIsNeitherAcceptedNorRejectedAndNamesItsPackage) {
    ScratchDir scratch;
    WriteFileBytes(scratch.File("built.wmf"), BuiltMetafile());
    // Has to exist before the table below, whose entries run the checks while it is being built.
    // PATH comes back when the test ends.
    const NoProgramsOnPath noPrograms;
    const std::string file = scratch.File("built.wmf");
    const std::pair<PeerCheck, const char*> checks[] = {
        {WmfReaderCheck(file), "libwmf-bin"},
        {WmfEmptyPictureCheck(file), "libwmf-bin"},
        {GhostscriptCheck(file), "ghostscript"},
        {Hp2xxCheck(file), "hp2xx"},
        {WpgReaderCheck(file), "libwpg-tools"},
        {LibreOfficeRender({file}, scratch.File("png")).at(0), "libreoffice-draw-nogui"},
    };
    for (const auto& [check, package] : checks) {
        EXPECT_EQ(check.verdict, PeerVerdict::Missing) << package;
        EXPECT_FALSE(check.accepted()) << package;
        // The message must name the package to install, so a failure for lack of a program tells
        // how to cure it.
        EXPECT_NE(check.messages.find(std::string("Debian package ") + package), std::string::npos) << check.messages;
    }
}
