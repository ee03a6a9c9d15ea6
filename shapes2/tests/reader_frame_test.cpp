// The second-version reader's frame and drawing state: the header test, the
// skipped functions, progress, the frame and orientation, object slots,
// pens, clips, text alignment and fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "kvr/frame/options.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/shapes2/transforms.h"
#include "kvr/testing/byte_builder.h"
#include "reader_test_support.h"

namespace kvr::testing {
namespace {

using shapes2::gFirstWindow;
using shapes2::gFrame;
using shapes2::gMirrorBox;
using shapes2::gPageOrientation;
using shapes2::gPlaceable;
using shapes2::gUnitsPerInch;

// The fixture only owns the folder that inputs pass through. What a load yields comes back in two
// ways: the objects and status in the ShapeLoad, and the frame, window, orientation and units in
// the shapes2 globals. Those globals outlive a load, so a test must read them before it loads
// again.
class SecondReader : public ::testing::Test {
protected:
    ShapeLoad Load(const std::vector<uint8_t>& bytes, FilterOptions* options = nullptr) {
        return LoadShapeBytes(dir_, bytes, options);
    }
    ScratchDir dir_;
};

// The header test asks for type 1 or 2, header size 9 and version 0x0100 or 0x0300, or else for
// the placeable key. Failing it gives STATUS_NOT_METAFILE; an empty file fails earlier, with
// STATUS_READ.
TEST_F(SecondReader, HeaderTestTellsMetafilesFromOtherFiles) {
    // Type, header size 9, version; then the rest of a header and the end record.
    auto header = [](uint16_t type, uint16_t version) {
        LittleEndianBuilder b;
        // The sizes are in 16-bit words and agree: the header takes 9 words and the end record 3,
        // which makes the 12 stated as the file size. Only type and version differ between the
        // cases, so a rejection can only come from them.
        b.U16(type).U16(9).U16(version).U32(12).U16(0).U32(3).U16(0).U32(3).U16(0);
        return b.Take();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    } cases[] = {
        {"type 1, version 0x0300", header(1, 0x0300), STATUS_OK},
        {"type 2, version 0x0100", header(2, 0x0100), STATUS_OK},
        {"type 3", header(3, 0x0300), STATUS_NOT_METAFILE},
        {"version 0x0200", header(1, 0x0200), STATUS_NOT_METAFILE},
        {"two bytes", {1, 0}, STATUS_NOT_METAFILE},
        {"empty file", {}, STATUS_READ},
        // The key alone passes the test; the header behind it must still have size 9.
        {"placeable key, bad header",
         [] {
             auto b = WmfBuilder().Placeable(0, 0, 100, 100, 1440).Finish();
             // The placeable header takes 22 bytes and the type word 2 more, so byte 24 is the low
             // byte of the header size, which turns from 9 into 7.
             b[22 + 2] = 7;
             return b;
         }(),
         STATUS_BAD_FORMAT},
    };
    for (const Case& c : cases) {
        ShapeLoad r = Load(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.name;
        // None of these files draws anything, so even the loads that succeed must come back
        // without a first object.
        EXPECT_FALSE(r.first) << c.name;
    }
}

// The rectangle comes before the broken record on purpose: the caller gets it together with the
// error status, so a failed load may still hold objects.
TEST_F(SecondReader, AFailedLoadHandsOverWhatItMade) {
    // A font record shorter than its fixed fields fails the load.
    ShapeLoad r = Load(Metafile({{META_RECTANGLE, {20, 30, 10, 0}}, {META_CREATE_FONT_INDIRECT, {12}}}));
    EXPECT_EQ(r.status, STATUS_BAD_FORMAT);
    EXPECT_EQ(r.kinds(), std::vector<int>{KIND_RECTANGLE});
}

TEST_F(SecondReader, PalettesOfAnySizeAreSelected) {
    // Version 0x300, then 300 entries of two words each, hence the 600 words. The small palette
    // lands in slot 0 and this one in slot 1. Neither creating, selecting nor restoring a palette
    // may add an object.
    std::vector<uint16_t> large = {0x300, 300};
    large.insert(large.end(), 600, 0x1234);
    ShapeLoad r = Load(Metafile({{META_CREATE_PALETTE, {0x300, 2, 1, 2, 3, 4}},
                                 {META_SELECT_PALETTE, {0}},
                                 {META_CREATE_PALETTE, large},
                                 {META_SAVE_DC, {}},
                                 {META_SELECT_PALETTE, {1}},
                                 {META_RESTORE_DC, {-1}},
                                 {META_RECTANGLE, {20, 30, 10, 0}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.kinds(), std::vector<int>{KIND_RECTANGLE});
}

// One unknown record stands before the rectangle and one after it, so the reader must step over
// both by their size and still reach the end record.
TEST_F(SecondReader, UnknownFunctionsAreSkipped) {
    ShapeLoad r = Load(Metafile({{0x1234, {1, 2, 3}}, {META_RECTANGLE, {20, 30, 10, 0}}, {0x0410, {1, 2, 3, 4}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.kinds(), std::vector<int>{KIND_RECTANGLE});
}

// The progress callback is a plain function that receives nothing but the value, so what it sees
// has to be kept in a global, cleared before each load.
std::vector<uint16_t> gReported;
int16_t RecordProgress(uint16_t value) {
    gReported.push_back(value);
    return 0;
}

// The caller gives each stage a part of the whole progress scale. Values must stay inside that
// part and not fall, the last one must equal its end, and the one before must already have passed
// nine tenths of it.
TEST_F(SecondReader, ProgressStaysInTheStagesRangeAndEndsWithItsEnd) {
    std::vector<TestRecord> records;
    for (int i = 0; i < 40; ++i) records.push_back({META_MOVE_TO, {i, i}});
    // The third range lies above 32767, so values handled as signed 16-bit numbers would turn
    // negative and miss it.
    for (auto [start, end] : {std::pair{0, 100}, std::pair{0, 50}, std::pair{40000, 60000}}) {
        FilterOptions options{};
        options.progressProc = RecordProgress;
        options.progressStart = static_cast<uint16_t>(start);
        options.progressEnd = static_cast<uint16_t>(end);
        gReported.clear();
        ASSERT_EQ(Load(Metafile(records), &options).status, STATUS_OK);
        // Stops here on too few reports, since the checks below index the last but one.
        ASSERT_GE(gReported.size(), 3u);
        for (uint16_t value : gReported) {
            EXPECT_GE(value, start);
            EXPECT_LE(value, end);
        }
        EXPECT_TRUE(std::is_sorted(gReported.begin(), gReported.end()));
        // For 40000 to 60000 the limit is 40000 + 20000 * 9 / 10 = 58000. A reader that reported
        // little and then jumped to the end would fail here.
        EXPECT_GT(gReported[gReported.size() - 2], start + (end - start) * 9 / 10);
        EXPECT_EQ(gReported.back(), end);
    }
}

// Window records store y before x, so the extent is 300 wide and -200 high. The second origin and
// extent must change nothing.
TEST_F(SecondReader, FirstWindowFixesFrameAndOrientation) {
    ShapeLoad r = Load(Metafile({{META_SET_WINDOW_ORG, {100, 100}},
                                 {META_SET_WINDOW_EXT, {-200, 300}},
                                 {META_SET_WINDOW_ORG, {7, 7}},
                                 {META_SET_WINDOW_EXT, {50, 50}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    // Origin plus extent: 100 + 300 = 400 across and 100 - 200 = -100 down. The frame keeps this
    // direction, with the second y below the first.
    EXPECT_EQ(gFrame, (FrameBox{100, 100, 400, -100}));
    EXPECT_EQ(gFirstWindow, (Window{100, 100, 300, -200}));
    // A negative height alone gives 1; EveryLoadStartsFromTheDefaults shows 2 for both extents
    // negative and 0 for no window.
    EXPECT_EQ(gPageOrientation, 1);
    // Unlike the frame, the mirror box is sorted, so -100 is its minimum y and 100 its maximum.
    EXPECT_EQ(gMirrorBox.minX, 100);
    EXPECT_EQ(gMirrorBox.minY, -100);
    EXPECT_EQ(gMirrorBox.maxX, 400);
    EXPECT_EQ(gMirrorBox.maxY, 100);
}

TEST_F(SecondReader, TheFramesUnitsPerInchComeFromTheHeaderTheMapModeOrTheScreen) {
    // The map modes with a unit, then MM_ANISOTROPIC and no map mode at all.
    const std::pair<uint16_t, uint16_t> mapModes[] = {{2, 254}, {3, 2540}, {4, 100}, {5, 1000}, {6, 1440}, {8, 96}};
    for (const auto& [mode, unitsPerInch] : mapModes) {
        WmfBuilder wmf;
        wmf.Record(META_SET_MAP_MODE, std::vector<uint16_t>{mode}).Record(META_RECTANGLE, {90, 80, 5, 50});
        ASSERT_EQ(Load(wmf.Finish()).status, STATUS_OK);
        EXPECT_EQ(gUnitsPerInch, unitsPerInch) << mode;
    }
    ASSERT_EQ(Load(Metafile({{META_RECTANGLE, {90, 80, 5, 50}}})).status, STATUS_OK);
    EXPECT_EQ(gUnitsPerInch, 96);
    // The header's units hold for its box, over which a narrower window is stretched.
    WmfBuilder stretched;
    // The window is 3000 units wide over a box of 300, ten times as many, so 1440 becomes 14400.
    // The heights are equal at 200 and the 2540 of map mode 3 plays no part, as the header comes
    // first.
    stretched.Placeable(0, 0, 300, 200, 1440).Record(META_SET_MAP_MODE, {3}).Record(META_SET_WINDOW_EXT, {200, 3000});
    ASSERT_EQ(Load(stretched.Finish()).status, STATUS_OK);
    EXPECT_EQ(gUnitsPerInch, 14400);
}

// The first load moves the globals away from their defaults and the second, of a metafile without
// records, must bring them back. The checks in between prove that there was something to reset.
TEST_F(SecondReader, EveryLoadStartsFromTheDefaults) {
    ASSERT_EQ(
        Load(WmfBuilder().Placeable(0, 0, 500, 400, 1440).Record(META_SET_WINDOW_EXT, {-10, -10}).Finish()).status,
        STATUS_OK);
    EXPECT_EQ(gPlaceable.unitsPerInch, 1440);
    EXPECT_EQ(gPageOrientation, 2);

    ASSERT_EQ(Load(Metafile({})).status, STATUS_OK);
    EXPECT_EQ(gFrame, (FrameBox{0, 0, 32767, 32767}));
    EXPECT_EQ(gMirrorBox.maxX, 32767);
    EXPECT_EQ(gMirrorBox.maxY, 32767);
    EXPECT_EQ(gPageOrientation, 0);
    EXPECT_EQ(gPlaceable.key, 0u);
    // With no placeable header the key is 0 and the box is 720 by 570 at 72 units per inch, which
    // makes it 10 inches wide.
    EXPECT_EQ(gPlaceable.right, 720);
    EXPECT_EQ(gPlaceable.bottom, 570);
    EXPECT_EQ(gPlaceable.unitsPerInch, 72);
}

// If the region kept slot 1, the brush would go to slot 2, and selecting 1 would not give the
// first rectangle its hatching.
TEST_F(SecondReader, ARegionTakesASlotTheNextObjectTakesOver) {
    ShapeLoad r = Load(Metafile({
        {META_CREATE_PEN_INDIRECT, {0, 3, 0, 0x00FF, 0}},      // slot 0
        {META_CREATE_REGION, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // slot 1, without a record
        {META_CREATE_BRUSH_INDIRECT, {2, 0x0000, 0, 3}},       // takes slot 1
        {META_SELECT_OBJECT, {1}},
        {META_SELECT_OBJECT, {2}},  // no such object: nothing changes
        {META_RECTANGLE, {20, 30, 10, 0}},
        {META_SELECT_OBJECT, {0}},
        {META_RECTANGLE, {20, 30, 10, 0}},
    }));
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).fillStyle, FILL_HATCHED | 3);
    EXPECT_EQ(r.at(0).penStyle, PEN_SOLID);  // the stock pen, cosmetic, before any pen is selected
    EXPECT_EQ(r.at(0).penWidthX, 0);
    EXPECT_EQ(r.at(0).penColor, 0u);
    EXPECT_EQ(r.at(1).penStyle, PEN_SOLID);
    EXPECT_EQ(r.at(1).penWidthX, 3);
    // The pen record holds 3 for x and 0 for y; the one width serves both directions.
    EXPECT_EQ(r.at(1).penWidthY, 3);
    EXPECT_EQ(r.at(1).penColor, 0x000000FFu);
}

// The clip record lists bottom, right, top, left. Restoring after it adds a clip of the whole
// window, 0 to 100, which undoes the first one. The second save and restore has no clip change
// between them and must add nothing.
TEST_F(SecondReader, SaveClipRestoreMakesTwoClips) {
    ShapeLoad r = Load(Metafile({{META_SET_WINDOW_ORG, {0, 0}},
                                 {META_SET_WINDOW_EXT, {100, 100}},
                                 {META_SAVE_DC, {}},
                                 {META_INTERSECT_CLIP_RECT, {50, 50, 10, 10}},
                                 {META_RESTORE_DC, {0xFFFF}},
                                 {META_SAVE_DC, {}},
                                 {META_RESTORE_DC, {0xFFFF}},
                                 {META_RECTANGLE, {20, 30, 10, 0}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    ASSERT_EQ(r.kinds(), (std::vector<int>{KIND_CLIP, KIND_CLIP, KIND_RECTANGLE}));
    EXPECT_EQ(r.at(0).box, (Box16{10, 10, 50, 50}));
    EXPECT_EQ(r.at(1).box, (Box16{0, 0, 100, 100}));
}

// The state is saved before the pen is selected, so the restore has to undo the selection as well
// as the colour and the raster mode. The first rectangle proves that the changes had taken effect.
TEST_F(SecondReader, RestoreDcPutsBackColoursModesAndPen) {
    ShapeLoad r = Load(Metafile({{META_CREATE_PEN_INDIRECT, {0, 4, 0, 0x00FF, 0}},
                                 {META_SET_BK_COLOR, {0x3333, 0}},
                                 {META_SET_ROP2, {13}},
                                 {META_SAVE_DC, {}},
                                 {META_SELECT_OBJECT, {0}},
                                 {META_SET_BK_COLOR, {0x1111, 0}},
                                 {META_SET_ROP2, {7}},
                                 {META_RECTANGLE, {20, 30, 10, 0}},
                                 {META_RESTORE_DC, {0xFFFF}},
                                 {META_RECTANGLE, {20, 30, 10, 0}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    EXPECT_EQ(r.at(0).bkColor, 0x1111u);
    EXPECT_EQ(r.at(0).rop2, 7);
    EXPECT_EQ(r.at(0).penWidthX, 4);
    EXPECT_EQ(r.at(1).bkColor, 0x3333u);
    EXPECT_EQ(r.at(1).rop2, 13);
    // The pen saved is the stock one: solid, black, cosmetic.
    EXPECT_EQ(r.at(1).penStyle, PEN_SOLID);
    EXPECT_EQ(r.at(1).penWidthX, 0);
    EXPECT_EQ(r.at(1).penColor, 0u);
}

TEST_F(SecondReader, TextAlignmentCodes) {
    struct Case {
        uint16_t flags;
        uint8_t alignment;
    } cases[] = {{0x0006, 1}, {0x0018, 8}, {0x0002 | 0x0008, 10}, {0x0000, 0}, {0x0001, 0}};
    for (const Case& c : cases) {
        ShapeLoad r = Load(Metafile({{META_SET_TEXT_ALIGN, {c.flags}}, {META_TEXT_OUT, {1, 'A', 0, 0}}}));
        ASSERT_EQ(r.status, STATUS_OK);
        EXPECT_EQ(r.at(0).alignment, c.alignment) << c.flags;
    }
}

// A LOGFONT record: height, width, escapement, orientation, weight, italic |
// underline << 8, strike-out | charset << 8, two precision words, face.
std::vector<uint16_t> FontRecord(int16_t height, int16_t width, int16_t weight, uint8_t italic, const char* face) {
    // Nine words, 18 bytes, come before the face name. The escapement is fixed at 450 tenths of a
    // degree and the orientation at 0, so a test can tell which of them the reader uses.
    std::vector<uint16_t> words = {static_cast<uint16_t>(height),
                                   static_cast<uint16_t>(width),
                                   450,
                                   0,
                                   static_cast<uint16_t>(weight),
                                   italic,
                                   0,
                                   0,
                                   0};
    // The + 1 takes the closing zero along, so "Arial" fills six bytes, or three words.
    std::vector<uint8_t> name(face, face + strlen(face) + 1);
    auto faceWords = Words(name);
    words.insert(words.end(), faceWords.begin(), faceWords.end());
    return words;
}

TEST_F(SecondReader, FontGivesStyleBitsSizesAndFace) {
    ShapeLoad r = Load(Metafile({{META_CREATE_FONT_INDIRECT, FontRecord(-24, 0, 700, 1, "Arial")},
                                 {META_SELECT_OBJECT, {0}},
                                 {META_TEXT_OUT, {2, 'A' | 'B' << 8, 5, 6}}}));
    ASSERT_EQ(r.status, STATUS_OK);
    const ShapeObject& label = r.at(0);
    // Text objects carry their font style in penStyle.
    EXPECT_EQ(label.penStyle, 3);  // bold, italic
    EXPECT_EQ(label.charHeight, -24);
    // A width of 0 in the record is replaced by half the height, with its sign: -24 / 2 = -12.
    EXPECT_EQ(label.charWidth, -12);
    EXPECT_EQ(label.escapement, 450);
    // The rotation follows the escapement, as the record's orientation is 0.
    EXPECT_EQ(label.rotation, 450);
    EXPECT_EQ(label.faceName, "Arial");
    EXPECT_EQ(label.text, "AB");
}

}  // namespace
}  // namespace kvr::testing
