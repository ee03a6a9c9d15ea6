// The reader pieces that every metafile reader version plugs in, at the
// edges the reader tests do not reach. Links kvr_metafile alone.
#include <gtest/gtest.h>

#include "kvr/metafile/default_font.h"
#include "kvr/metafile/frame_bounds.h"
#include "kvr/metafile/record_fields.h"
#include "kvr/metafile/pattern_blt.h"
#include "kvr/metafile/record_functions.h"
#include "kvr/metafile/record_loop.h"

namespace kvr {
namespace {

// Twelve points are a sixth of an inch, so the height is the units per inch divided by six with
// the fraction dropped: 1440 gives 240 and 65535 gives 10922. The units count only when the key
// matches and they are not zero; otherwise the height is 16, a sixth of 96. Three units would come
// to 0 and are raised to 1.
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

// The placeable units are scaled by the frame's extent over the box's, by widths unless the box
// has none: 1440 * 200 / 2000 = 144, or by heights 1440 * 500 / 1000 = 720. Extents count without
// sign, so the mirrored window gives 2880. The result is held to 1..65535. A placeable header
// without units falls through to the map mode, and a map mode without a unit to 96.
TEST(FrameUnits, PlaceableHeaderThenMapModeThenScreen) {
    struct Case {
        const char* what;
        bool placeable;
        Box16 box;  // the placeable header's
        uint16_t unitsPerInch;
        FrameBox frame;
        uint16_t mapMode;
        uint16_t expected;
    };
    const Case cases[] = {
        {"placeable, frame its box", true, {0, 0, 2000, 1000}, 1440, {0, 0, 2000, 1000}, 0, 1440},
        {"placeable wins over the map mode", true, {0, 0, 2000, 1000}, 1440, {0, 0, 2000, 1000}, 3, 1440},
        // A window of 200 units stretched over a box 2000 units (1.39 in) wide.
        {"window narrower than the box", true, {0, 0, 2000, 1000}, 1440, {50, 50, 250, 150}, 0, 144},
        {"mirrored window", true, {0, 0, 2000, 1000}, 1440, {0, 1000, 4000, 0}, 0, 2880},
        {"box without width: heights", true, {0, 0, 0, 1000}, 1440, {0, 0, 30, 500}, 0, 720},
        {"placeable without units", true, {0, 0, 2000, 1000}, 0, {0, 0, 2000, 1000}, 6, 1440},
        {"never above 16 bits", true, {0, 0, 1, 1}, 60000, {0, 0, 30000, 30000}, 0, 65535},
        {"never 0", true, {0, 0, 30000, 30000}, 1, {0, 0, 1, 1}, 0, 1},
        {"MM_TEXT", false, {}, 0, {0, 0, 100, 100}, 1, 96},
        {"MM_LOMETRIC", false, {}, 0, {0, 0, 100, 100}, 2, 254},
        {"MM_HIMETRIC", false, {}, 0, {0, 0, 100, 100}, 3, 2540},
        {"MM_LOENGLISH", false, {}, 0, {0, 0, 100, 100}, 4, 100},
        {"MM_HIENGLISH", false, {}, 0, {0, 0, 100, 100}, 5, 1000},
        {"MM_TWIPS", false, {}, 0, {0, 0, 100, 100}, 6, 1440},
        {"MM_ANISOTROPIC", false, {}, 0, {0, 0, 100, 100}, 8, 96},
        {"no map mode", false, {}, 0, {0, 0, 100, 100}, 0, 96},
    };
    for (const Case& c : cases) {
        PlaceableHeader header;
        if (c.placeable) header.key = PLACEABLE_KEY;
        header.left = c.box.x0;
        header.top = c.box.y0;
        header.right = c.box.x1;
        header.bottom = c.box.y1;
        header.unitsPerInch = c.unitsPerInch;
        EXPECT_EQ(MetafileUnitsPerInch(header, c.frame, MapModeUnitsPerInch(c.mapMode)), c.expected) << c.what;
    }
}

// The order of calls matters: mode 8 leaves the place open, mode 6 takes it with 1440, and mode 3
// with its 2540 comes too late. Reset opens it again.
TEST(FrameUnits, TheFirstMapModeWithAUnitHolds) {
    WindowMapping window;
    window.SetMapMode(8);  // MM_ANISOTROPIC names no unit
    EXPECT_EQ(window.mapModeUnitsPerInch(), 0);
    window.SetMapMode(6);
    window.SetMapMode(3);
    EXPECT_EQ(window.mapModeUnitsPerInch(), 1440);
    window.Reset();
    EXPECT_EQ(window.mapModeUnitsPerInch(), 0);
}

// Sizes are in bytes. A blit without a bitmap is told by its exact length, twice the high byte of
// its function number: 0x09 gives 18 and 0x0B gives 22.
TEST(PatternBlt, OnlyBlitsOfTheirExactBitmaplessSizeCarryNoBitmap) {
    EXPECT_TRUE(CarriesNoBitmap(META_DIB_BIT_BLT, 18));
    EXPECT_TRUE(CarriesNoBitmap(META_DIB_STRETCH_BLT, 22));
    EXPECT_FALSE(CarriesNoBitmap(META_DIB_BIT_BLT, 16));  // the head of one with a bitmap
    EXPECT_FALSE(CarriesNoBitmap(META_DIB_BIT_BLT, 20));
    EXPECT_FALSE(CarriesNoBitmap(META_DIB_STRETCH_BLT, 18));
    // This length meets the same formula, yet the answer is no: the function must also be one of
    // the blits that can come without a bitmap.
    EXPECT_FALSE(CarriesNoBitmap(META_STRETCH_DIB, 2 * (META_STRETCH_DIB >> 8)));
    // Buffered whole, so that the destination reaches the handler.
    EXPECT_EQ(StandardBufferedBytes(META_DIB_BIT_BLT, 18), 18u);
    // At 500 bytes a bitmap follows, so just the 16-byte head is buffered.
    EXPECT_EQ(StandardBufferedBytes(META_DIB_BIT_BLT, 500), 16u);
}

// A drawing record that runs past its data costs its own shape, so a format failure becomes
// success and reading can go on. A state record can change what later records draw with, so an
// overrun turns even a success into a format failure.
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
