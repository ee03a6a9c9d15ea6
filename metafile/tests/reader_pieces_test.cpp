// The reader pieces that every metafile reader version plugs in, at the
// edges the reader tests do not reach. Links kvr_metafile alone.
#include <gtest/gtest.h>

#include "kvr/metafile/default_font.h"
#include "kvr/metafile/pattern_blt.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/metafile/record_loop.h"

namespace kvr {
namespace {

TEST(DefaultFont, TwelvePointsInThePlaceableUnits) {
    struct Case {
        uint32_t key;
        uint16_t unitsPerInch;
        int16_t height;
    };
    const Case cases[] = {
        {0, 1440, 16},           // no placeable header
        {PLACEABLE_KEY, 0, 16},  // one without units
        {PLACEABLE_KEY, 1440, 240},
        {PLACEABLE_KEY, 96, 16},
        {PLACEABLE_KEY, 3, 1},  // never 0, which fonts read as any size
        {PLACEABLE_KEY, 65535, 10922},
    };
    for (const Case& c : cases) {
        PlaceableHeader header;
        header.key = c.key;
        header.unitsPerInch = c.unitsPerInch;
        EXPECT_EQ(DefaultFontHeight(header), c.height) << c.unitsPerInch;
        const LogFont font = DefaultFont(header);
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.width, 0);
        EXPECT_EQ(font.faceName[0], '\0');
    }
}

TEST(PatternBlt, OnlyBlitsOfTheirExactBitmaplessSizeCarryNoBitmap) {
    EXPECT_TRUE(CarriesNoBitmap(META_DIB_BIT_BLT, 18));
    EXPECT_TRUE(CarriesNoBitmap(META_DIB_STRETCH_BLT, 22));
    EXPECT_FALSE(CarriesNoBitmap(META_DIB_BIT_BLT, 16));  // the head of one with a bitmap
    EXPECT_FALSE(CarriesNoBitmap(META_DIB_BIT_BLT, 20));
    EXPECT_FALSE(CarriesNoBitmap(META_DIB_STRETCH_BLT, 18));
    EXPECT_FALSE(CarriesNoBitmap(META_STRETCH_DIB, 2 * (META_STRETCH_DIB >> 8)));
    // Buffered whole, so that the destination reaches the handler.
    EXPECT_EQ(StandardBufferedBytes(META_DIB_BIT_BLT, 18), 18u);
    EXPECT_EQ(StandardBufferedBytes(META_DIB_BIT_BLT, 500), 16u);
}

TEST(RecordLoop, AnOverrunLeavesOutDrawingRecordsAndRefusesTheRest) {
    EXPECT_EQ(StandardRecordKind(META_POLYLINE), RecordKind::DRAWING);
    EXPECT_EQ(StandardRecordKind(META_STRETCH_DIB), RecordKind::DRAWING);
    EXPECT_EQ(StandardRecordKind(META_CREATE_PALETTE), RecordKind::STATE);
    EXPECT_EQ(StandardRecordKind(META_ESCAPE), RecordKind::STATE);
    EXPECT_EQ(OverrunRecordStatus(RecordKind::DRAWING, STATUS_BAD_FORMAT), STATUS_OK);
    EXPECT_EQ(OverrunRecordStatus(RecordKind::DRAWING, STATUS_OK), STATUS_OK);
    EXPECT_EQ(OverrunRecordStatus(RecordKind::STATE, STATUS_OK), STATUS_BAD_FORMAT);
    // Other failures stand whatever the record.
    EXPECT_EQ(OverrunRecordStatus(RecordKind::DRAWING, STATUS_NO_MEMORY), STATUS_NO_MEMORY);
    EXPECT_EQ(OverrunRecordStatus(RecordKind::STATE, STATUS_READ), STATUS_READ);
}

}  // namespace
}  // namespace kvr
