// The drawing's frame: the header records, the resolution, progress, the
// coordinate conversions and mapping, and the attribute types.
#include <gtest/gtest.h>

#include "kvr/drw_export/mgx_writer.h"
#include "mgx_test_support.h"

namespace kvr::mgx {
namespace {

using testing::MgxFixture;
using testing::ModelBuilder;
using Bytes = std::vector<uint8_t>;

// The fifteen header records at 480 units per inch and the end record.
const Bytes kEmptyDrawing = {
    0x01, 0xFF, 0x02,                                                                    // BOF
    0x04, 0x03, 0x02, 0x00, 0x02, 0x02,                                                  // Version
    0x02, 0x21, 0x05, 0x00,                                                              // Symblversion
    0x04, 0x01, 0xFF, 0x03, 0xFF, 0x00,                                                  // BackGroundCol
    0x02, 0x0A, 0x00, 0x00,                                                              // ColorFlag
    0x08, 0x0E, 0xFF, 0x08, 0x00,                                                        // InitialView
    0x02, 0x10, 0x00, 0x00,                                                              // CurrentOverlay
    0x02, 0x19, 0xE0, 0x01,                                                              // Resolution
    0x01, 0x18, 0x00,                                                                    // Dimensions
    0x08, 0x1A, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,                          // Ruler
    0x0C, 0x1B, 0x20, 0x0D, 0xC0, 0x12, 0x68, 0x01, 0xF0, 0x00, 0x68, 0x01, 0xF0, 0x00,  // Page
    0x04, 0x05, 0x00, 0x00, 0x01, 0x00,                                                  // OverlayHeader
    0x04, 0x09, 0xFF, 0x04, 0x00,                                                        // OverlayColor
    0x02, 0x1D, 0x00, 0x00,                                                              // LockedOverlay
    0x02, 0x11, 0x01, 0x00,                                                              // VisibileOverlay
    0x00, 0xFE,                                                                          // EofFile
};

// A zeroed FilterOptions goes in, so the placeable flag found set afterwards can only come from
// the save, which writes back into the caller's options. The size is compared before the bytes, so
// a missing or extra record shows up first as a plain number.
TEST(MgxHeader, AModelWithoutNodesIsTheHeaderAndTheEndRecord) {
    MgxFixture fixture;
    FilterOptions options{};
    const testing::Written written = fixture.Save(ModelBuilder().Take(), &options);
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(written.bytes.size(), 84u);
    EXPECT_EQ(written.bytes, kEmptyDrawing);
    EXPECT_EQ(options.flags & OPT_PLACEABLE_HEADER, OPT_PLACEABLE_HEADER);
    ASSERT_EQ(written.read.status, STATUS_OK);  // a sound drawing
    // Even without nodes the drawing holds one symbol, the background rectangle. Tests that look
    // at a model's own symbols therefore count from index 1.
    EXPECT_EQ(written.read.drawing.symbols.size(), 1u);
}

TEST(MgxHeader, TheResolutionIsTheMetafilesAndThePageKeepsItsInches) {
    struct Case {
        uint16_t placeable;
        uint16_t resolution;
        std::vector<uint16_t> page;
    };
    // The page words are 7, 10, 0.75, 0.5, 0.75 and 0.5 inches times the resolution: at 1440 that
    // is 10080, 14400, 1080, 720, 1080, 720. At 6000 the first two would be 42000 and 60000, so
    // they stop at 32767 while the margins still fit. A placeable value of 0 counts as 96.
    for (const Case& c :
         {Case{1440, 1440, {10080, 14400, 1080, 720, 1080, 720}}, Case{0, 96, {672, 960, 72, 48, 72, 48}},
          Case{2540, 2540, {17780, 25400, 1905, 1270, 1905, 1270}},
          Case{6000, 6000, {32767, 32767, 4500, 3000, 4500, 3000}}}) {
        MgxFixture fixture;
        const testing::Written written = fixture.Save(ModelBuilder({0, 0, 100, 100}, c.placeable).Take());
        ASSERT_EQ(written.status, STATUS_OK);
        EXPECT_EQ(written.read.drawing.resolution, c.resolution);
        std::vector<uint16_t> words;
        for (const auto& record : testing::DecodedRecords(written.bytes)) {
            if (record.type != static_cast<uint8_t>(drw::RecordType::Page)) continue;
            ASSERT_EQ(record.body.size(), 12u);
            // The body holds six words, low byte first. They are gathered across the whole
            // drawing, so a missing Page record leaves the list empty and a second one makes it
            // twelve long; both fail the comparison.
            for (int i = 0; i < 6; ++i)
                words.push_back(static_cast<uint16_t>(record.body[2 * i] | record.body[2 * i + 1] << 8));
        }
        EXPECT_EQ(words, c.page) << c.placeable;
    }
}

// The progress callback is a plain function that gets nothing but the value, so what it sees has
// to be kept in a global. RecordProgress only appends, hence the clear before the save.
std::vector<uint16_t> gReported;
int16_t RecordProgress(uint16_t value) {
    gReported.push_back(value);
    return 0;
}

TEST(MgxProgress, NodesOverTheRangeThenItsEnd) {
    ModelBuilder model;
    for (int i = 0; i < 4; ++i) model.Add(ExportKind::LINE, LineData{0, 0, 10, 10});
    FilterOptions options{};
    options.progressProc = RecordProgress;
    options.progressStart = 50;
    options.progressEnd = 100;
    gReported.clear();
    MgxFixture fixture;
    ASSERT_EQ(fixture.Save(model.Take(), &options).status, STATUS_OK);
    // The range of 50 is shared among four nodes and rounded down: 50 + 50 * 1 / 4 is 62 and 50 +
    // 50 * 3 / 4 is 87. The end value comes once, after the last node.
    EXPECT_EQ(gReported, (std::vector<uint16_t>{50, 62, 75, 87, 100}));
}

TEST(MgxCoordinates, FormatsConvertToWords) {
    struct Case {
        uint16_t format;
        FixedCoord value;
        int16_t word;
    };
    // The transform belongs to the global writer and other tests change it too, so the divisor is
    // set here and not taken from whatever ran before.
    gMgxWriter.transform.divisor = 1;
    // Format 3 rounds a half away from zero, so 12 and a half gives 13 and -12 with the same
    // fraction gives -13. Format 1 keeps the low 16 bits: 70000 - 65536 is 4464. Format 0 passes
    // -7 through unchanged.
    for (const Case& c : {Case{3, {12, 0x8000}, 13}, Case{3, {-12, 0x8000}, -13}, Case{3, {12, 0}, 12},
                          Case{1, {70000, 0}, 4464}, Case{2, {5, 1}, 6}, Case{0, {-7, 0}, -7}}) {
        int16_t word = 0;
        ASSERT_EQ(ConvertMgxCoordinate(c.format, c.value, word), STATUS_OK) << c.format;
        EXPECT_EQ(word, c.word) << c.format << " " << c.value.integer;
    }
    int16_t word = 0;
    EXPECT_EQ(ConvertMgxCoordinate(4, {1, 0}, word), STATUS_BAD_FORMAT);
}

TEST(MgxCoordinates, AFrameWithYUpwardsIsMirroredAndBoxesKeepTheirOrder) {
    // The top edge is 100 and the bottom 0, so y grows upwards and a point is mirrored to 100 - y:
    // 10 becomes 90 and 30 becomes 70, while x stays.
    InitExportTransform(0, 100, 200, 0, gMgxWriter.transform);
    gMgxWriter.transform.targetOrientation = 0;
    int16_t x = 10, y = 10;
    MapMgxPoint(x, y);
    EXPECT_EQ(y, 90);
    x = 20, y = 30;
    MapMgxPoint(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 70);
    // Mirroring turns the edges 10 and 30 into 90 and 70. MapMgxBox must put them back in order,
    // or y0 would end up greater than y1.
    Box16 box{10, 10, 20, 30};
    MapMgxBox(box);
    EXPECT_EQ(box, (Box16{10, 70, 20, 90}));
    // Unmirrored outside groups: nothing changes.
    InitExportTransform(0, 0, 200, 100, gMgxWriter.transform);
    box = {10, 10, 20, 30};
    MapMgxBox(box);
    EXPECT_EQ(box, (Box16{10, 10, 20, 30}));
}

TEST(MgxCoordinates, GroupLevelsTakeTheirOriginAndScale) {
    InitExportTransform(0, 0, 200, 100, gMgxWriter.transform);
    // An open level takes its origin off first and then divides by its scale: (70 - 50) / 2 is 10
    // and (90 - 50) / 2 is 20.
    TransformLevel level;
    level.originX = 50;
    level.originY = 50;
    level.xScale = level.yScale = 2.0f;
    ASSERT_TRUE(PushTransformLevel(gMgxWriter.transform, level));
    int16_t x = 70, y = 90;
    MapMgxPoint(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // A scale of 0 divides as 1.
    gMgxWriter.transform.levels[0].xScale = 0.0f;
    // MapMgxPoint works in place, so x has to be set again. y still holds the 20 of the first
    // mapping and is not looked at here; x becomes (70 - 50) / 1.
    x = 70;
    MapMgxPoint(x, y);
    EXPECT_EQ(x, 20);
    // The level stack lives in the global writer, so the level pushed above is taken off again
    // before another test maps points.
    PopTransformLevel(gMgxWriter.transform);
}

TEST(MgxAttributes, AnIndexPastTheTableIsALimit) {
    ModelBuilder model;
    // Rows are counted from 0, so the table's size is the first index that names no row.
    const uint16_t rows = static_cast<uint16_t>(model.page().attributeTable.size());
    model.Add(ExportKind::LINE, LineData{0, 0, 10, 10}, {rows});
    MgxFixture fixture;
    EXPECT_EQ(fixture.Save(model.Take()).status, STATUS_LIMIT);
}

TEST(MgxAttributes, TypesThatChangeNothingPassAndUnknownTypesAreRefused) {
    for (AttributeType type : {AttributeType::BACKGROUND_MODE, AttributeType::TYPE_11}) {
        ModelBuilder model;
        const uint16_t row =
            model.Attribute(type, type == AttributeType::BACKGROUND_MODE ? AttributeData(WordAttribute{1})
                                                                         : AttributeData(RawAttribute{{1, 2}}));
        model.Add(ExportKind::LINE, LineData{0, 0, 10, 10}, {row});
        MgxFixture fixture;
        const testing::Written written = fixture.Save(model.Take());
        EXPECT_EQ(written.status, STATUS_OK) << static_cast<int>(type);
        EXPECT_EQ(written.read.drawing.symbols.size(), 2u);
    }
    ModelBuilder model;
    // The unknown type is put straight into the table with no data, and the line refers to it as
    // the last row. Only the type number can then be the cause of the refusal.
    model.page().attributeTable.push_back({static_cast<AttributeType>(18), std::monostate{}});
    model.Add(ExportKind::LINE, LineData{0, 0, 10, 10},
              {static_cast<uint16_t>(model.page().attributeTable.size() - 1)});
    MgxFixture fixture;
    const testing::Written refused = fixture.Save(model.Take());
    EXPECT_EQ(refused.status, STATUS_BAD_FORMAT);
    EXPECT_FALSE(refused.exists);  // a failed conversion leaves no drawing
}

TEST(MgxAttributes, PenWidthsAndColoursGoToTheirFields) {
    ModelBuilder model;
    const uint16_t pen = model.Pen(0x00123456, 3, 2);
    const uint16_t hatch = model.Brush(static_cast<uint16_t>(BRUSH_CODE_HATCH + 0x300), 0x00654321);
    model.Add(ExportKind::RECTANGLE, RectangleData{0, {10, 10, 50, 40}, {}}, {pen, hatch});
    MgxFixture fixture;
    const testing::Written written = fixture.Save(model.Take());
    ASSERT_EQ(written.status, STATUS_OK);
    ASSERT_EQ(written.read.drawing.symbols.size(), 2u);
    const drw::SymbolBlock& block = written.read.drawing.symbols[1]->block;
    EXPECT_EQ(block.penWidth(), 3);
    // Half of the width 3 is rounded down to 1, while the full width is stored for both x and y.
    // The pen style 2 comes back as 0x82, with the top bit set.
    EXPECT_EQ(block.U8(drw::symbol::kHalfPenWidth), 1);
    EXPECT_EQ(block.U16(drw::symbol::kPenWidthY), 3);
    EXPECT_EQ(block.penStyle(), 0x82);
    EXPECT_EQ(block.color(), 0x00123456u);
    // The hatch number travels in the high byte of the brush code (0x300) and ends up in the low
    // bits of the fill style, under 0xC0.
    EXPECT_EQ(block.fillStyle(), 0xC3);  // hatch 3 kept
    EXPECT_EQ(block.fcolor(), 0x00654321u);
}

}  // namespace
}  // namespace kvr::mgx
