// Malformed pictures end with a status and leave no output; cut short at
// any byte, a picture converts what it holds or fails cleanly.
#include <gtest/gtest.h>

#include <random>

#include "kvr/pict/pict_format.h"
#include "kvr/testing/case_names.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;

// A square, so the order in which its four coordinates are read makes no difference to a case.
constexpr PictRect kR{10, 10, 50, 50};

struct MalformedCase {
    const char* what;
    std::vector<uint8_t> file;
    FilterStatus status;
};

// Files that end in Finish are complete but hold a value the import refuses, and those that end in
// Unfinished stop while operands are still due. The first kind gives STATUS_BAD_FORMAT. The second
// gives STATUS_READ, except the version 1 TxFace with no byte after it, which gives
// STATUS_TRUNCATED.
std::vector<MalformedCase> MalformedCases() {
    // A region or polygon size counts itself: two bytes of size and eight of bounding box make 10
    // the least it can be. The size of 4010 claims 4000 bytes beyond those, or 1000 points of four
    // bytes, far more than the file holds.
    return {
        {"region size below 10", V2().Op(OP_CLIP).U16(4).Rect(kR).Finish(), STATUS_BAD_FORMAT},
        {"passed-over region size below 10", V2().Op(OP_FRAME_RGN).U16(2).Finish(), STATUS_BAD_FORMAT},
        {"painted region size below 10", V2().Op(OP_PAINT_RGN).U16(9).Rect(kR).Finish(), STATUS_BAD_FORMAT},
        {"polygon size below 10", V2().PolygonSized(OP_FRAME_POLY, 6, kR, {}).Finish(), STATUS_BAD_FORMAT},
        {"polygon points beyond the file", V2().PolygonSized(OP_FILL_POLY, 4010, kR, {0, 1, 0, 2}).Unfinished(),
         STATUS_READ},
        {"version 5", V1().Op(OP_VERSION).U8(5).Finish(), STATUS_BAD_FORMAT},
        {"pixel pattern type 0", V2().Op(0x0014).U16(0).Finish(), STATUS_BAD_FORMAT},
        {"truncated rectangle", V2().Op(OP_FRAME_RECT).U16(1).Unfinished(), STATUS_READ},
        {"truncated word length", V2().Op(0x00A3).U8(1).Unfinished(), STATUS_READ},
        {"truncated long length", V2().Op(0x8200).U16(1).Unfinished(), STATUS_READ},
        {"truncated HeaderOp", V2().Op(OP_HEADER_OP).Zeros(10).Unfinished(), STATUS_READ},
        {"truncated TxFace", V1().Op(OP_TX_FACE).Unfinished(), STATUS_TRUNCATED},
        {"font name length below 3", V2().Op(OP_FONT_NAME).U16(2).U16(3).Finish(), STATUS_BAD_FORMAT},
        {"huge frame", V2({-30000, -30000, 30000, 30000}).RectOp(OP_PAINT_RECT, kR).Finish(), STATUS_BAD_FORMAT},
        {"frame at the end of the coordinates", V1({0, 0, 100, 32767}).RectOp(OP_PAINT_RECT, kR).Finish(),
         STATUS_BAD_FORMAT},
    };
}

TEST(PictMalformed, EachEndsWithItsStatusAndNoOutput) {
    for (const MalformedCase& c : MalformedCases()) {
        const Converted converted = Convert(c.file);
        EXPECT_EQ(converted.status, c.status) << c.what;
        // Checked beside the status, because a file left after a failure could be taken for a
        // converted picture.
        EXPECT_FALSE(converted.outputLeft) << c.what;
    }
}

TEST(PictMalformed, FilesWithoutAPictureAreRefused) {
    // A PICT file opens with a 512-byte header. The 1200 spaces reach well past it, so there are
    // bytes to read as a picture and they are refused; the 100 zeros below end inside it.
    std::vector<uint8_t> file(1200, 0x20);
    EXPECT_EQ(Convert(file).status, STATUS_BAD_FORMAT);
    EXPECT_EQ(Convert(std::vector<uint8_t>(100, 0)).status, STATUS_BAD_FORMAT);
}

// Every opcode family in one picture.
std::vector<uint8_t> RichPicture(int version) {
    PictBuilder pict(version, {0, 0, 200, 200});
    pict.Clip({0, 0, 200, 200}).PnSize(2, 2).FgColor(205).RgbBkColor(0, 0x8000, 0xFFFF).PnMode(8);
    // The order matters here: OP_FRAME_SAME_RECT carries no rectangle and frames the one painted
    // just before it, and the rounded rectangle takes its corners from the OvalSize ahead of it.
    pict.RectOp(OP_PAINT_RECT, kR).Op(OP_FRAME_SAME_RECT).OvalSize(6, 6).RectOp(OP_FRAME_RRECT, {60, 60, 90, 120});
    pict.RectOp(OP_FILL_OVAL, {100, 10, 150, 80}).ArcOp(OP_FRAME_ARC, {0, 100, 80, 190}, 30, 120);
    // LineFrom gives only an end point and starts where the pen was left, here at the end of the
    // Line before it.
    pict.Polygon(OP_PAINT_POLY, {{150, 150}, {190, 150}, {170, 190}}).Line(5, 5, 5, 100).LineFrom(100, 100);
    pict.Region(OP_PAINT_RGN, {1, 1, 5, 5}, {0, 1, 0, 2}).LongText(180, 20, "text").LongComment(100, {1, 2, 3, 4});
    return pict.Finish();
}

TEST(PictMalformed, CutShortAnywhereItConvertsOrFailsCleanly) {
    for (int version : {1, 2}) {
        const std::vector<uint8_t> whole = RichPicture(version);
        // The whole picture has to convert without problems first, so that a failure in the loop
        // below comes from the cut.
        const Converted all = Convert(whole);
        ASSERT_EQ(all.status, STATUS_OK) << version;
        ASSERT_TRUE(all.wmf.listing.problems.empty()) << all.wmf.listing.Dump();
        // Starts with an empty file and stops one byte short of the whole, so cuts fall inside the
        // header, opcodes and operands alike.
        for (size_t length = 0; length < whole.size(); ++length) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
            const Converted converted = Convert(cut);
            const FilterStatus s = converted.status;
            EXPECT_TRUE(s == STATUS_OK || s == STATUS_READ || s == STATUS_BAD_FORMAT || s == STATUS_TRUNCATED)
                << version << " cut at " << length << ": " << s;
            // An equality, so it fails both when output survives an error and when a success
            // leaves none.
            EXPECT_EQ(converted.outputLeft, s == STATUS_OK) << version << " cut at " << length;
            if (s == STATUS_OK) {
                EXPECT_TRUE(converted.wmf.listing.problems.empty()) << length;
            }
        }
    }
}

TEST(PictMalformed, RandomOpcodesAfterAValidHeader) {
    // The fixed seed repeats the same noise from run to run. The generator is shared by both
    // versions, so version 2 goes on with new bytes instead of those version 1 had.
    std::mt19937 generator(0x4B565250);
    // Drawn as int and narrowed below, since the standard does not allow a distribution over
    // uint8_t.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int version : {1, 2}) {
        for (int round = 0; round < 300; ++round) {
            PictBuilder pict(version, {0, 0, 300, 300});
            std::vector<uint8_t> noise(200);
            for (uint8_t& b : noise) b = static_cast<uint8_t>(byte(generator));
            const Converted converted = Convert(pict.Bytes(noise).Unfinished());
            // Noise may happen to convert, so no status is expected; what must hold is that output
            // exists exactly when the status is STATUS_OK.
            EXPECT_EQ(converted.outputLeft, converted.status == STATUS_OK) << round;
            if (converted.status == STATUS_OK) {
                EXPECT_TRUE(converted.wmf.listing.problems.empty()) << round;
            }
        }
    }
}

}  // namespace
}  // namespace kvr::pict_import::testing
