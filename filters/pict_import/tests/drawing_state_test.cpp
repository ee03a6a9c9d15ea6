// The drawing state: colours, pen modes and their drawing modes, patterns
// and the pens and brushes of the three verbs.
#include <gtest/gtest.h>

#include "kvr/pict/pict_format.h"
#include "kvr/pict_import/drawing_state.h"
#include "kvr/testing/case_names.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;

constexpr PictRect kR{10, 10, 50, 50};
const std::vector<uint8_t> kChecker = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x11};
const std::vector<uint8_t> kWhitePattern(8, 0x00);

TEST(PictDrawingState, QuickDrawColourConstants) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {33, 0x00000000},  {30, 0x00FFFFFF},  {69, 0x0000FFFF},  {137, 0x00FF00FF}, {205, 0x000000FF},
        {273, 0x00FFFF00}, {341, 0x0000FF00}, {409, 0x00FF0000}, {31, 0x00FFFFFF},  {0, 0x00FFFFFF},
    };
    for (auto [constant, colour] : cases) {
        const Read read = ReadBytes(V1().FgColor(constant).RectOp(OP_PAINT_RECT, kR).Finish());
        ASSERT_EQ(read.objects.size(), 1u) << constant;
        EXPECT_EQ(read[0].fillColor, colour) << constant;
    }
}

TEST(PictDrawingState, RgbColoursAndHilite) {
    const Read rgb = ReadBytes(V2().RgbFgColor(0x8000, 0x8000, 0x8000).RectOp(OP_PAINT_RECT, kR).Finish());
    ASSERT_EQ(rgb.objects.size(), 1u);
    EXPECT_EQ(rgb[0].fillColor, 0x007F7F7Fu);

    // DefHilite then HiliteMode: the background turns cyan, and inversions
    // use drawing mode 10.
    const Read hilite = ReadBytes(V2().DefHilite().Op(0x001C).RectOp(OP_INVERT_RECT, kR).Finish());
    ASSERT_EQ(hilite.objects.size(), 3u);
    EXPECT_EQ(hilite[0].penStyle, 10);
    EXPECT_EQ(hilite[1].fillColor, 0x00FFFF00u);

    const Read colour =
        ReadBytes(V2().Op(0x001D).U16(0x1234).U16(0xFF00).U16(0x00FF).Op(0x001C).RectOp(OP_INVERT_RECT, kR).Finish());
    ASSERT_EQ(colour.objects.size(), 3u);
    EXPECT_EQ(colour[1].fillColor, 0x0000FF12u);
}

// What a QuickDraw pattern mode leaves in a pixel, with black as 1: the
// low two bits choose copy, or, xor or bic, the third inverts the pattern.
int QuickDrawPixel(uint16_t mode, int pen, int destination) {
    const int p = (mode & 4) ? !pen : pen;
    switch (mode & 3) {
        case 0: return p;
        case 1: return p | destination;
        case 2: return p ^ destination;
        default: return destination & !p;
    }
}

// What a ROP2 code leaves, with black as 0: code - 1 is the truth table,
// its bit (2 * pen + destination) the result.
int Rop2Pixel(int rop2, int pen, int destination) { return ((rop2 - 1) >> (2 * pen + destination)) & 1; }

TEST(PictDrawingState, PatternModesDrawWhatQuickDrawDraws) {
    for (uint16_t mode = 8; mode <= 15; ++mode) {
        const Read read = ReadBytes(V2().PnMode(mode).Finish());
        ASSERT_EQ(read.objects.size(), 1u) << mode;
        ASSERT_EQ(read[0].kind, KIND_SET_ROP2);
        const int rop2 = read[0].penStyle;
        ASSERT_TRUE(rop2 >= 1 && rop2 <= 16) << mode;
        for (int pen = 0; pen <= 1; ++pen) {
            for (int destination = 0; destination <= 1; ++destination) {
                const int quickDraw = QuickDrawPixel(mode, pen, destination);
                EXPECT_EQ(Rop2Pixel(rop2, !pen, !destination), !quickDraw)
                    << "mode " << mode << " ROP2 " << rop2 << " pen " << pen << " destination " << destination;
            }
        }
    }
}

// A frame's pen or a paint's brush of a solid pattern, black or white, and
// the drawing mode in force, leave in every pixel what QuickDraw leaves
// (black foreground, white background): no pen leaves the page, a pen in
// black or white draws by the ROP2's truth table.
TEST(PictDrawingState, PatternModesDrawQuickDrawsPixelsInBlackAndWhite) {
    for (uint16_t mode = 8; mode <= 15; ++mode) {
        for (bool blackPattern : {true, false}) {
            for (uint16_t opcode : {OP_FRAME_RECT, OP_PAINT_RECT}) {
                PictBuilder pict = V2();
                pict.PnMode(mode);
                if (!blackPattern) pict.PnPattern(kWhitePattern);
                const Read read = ReadBytes(pict.RectOp(opcode, kR).Finish());
                const auto modes = read.OfKind(KIND_SET_ROP2);
                const auto rects = read.OfKind(KIND_RECTANGLE);
                ASSERT_EQ(modes.size(), 1u);
                const int rop2 = modes[0]->penStyle;
                const bool frame = opcode == OP_FRAME_RECT;
                const bool drawn = rects.size() == 1 && (frame ? rects[0]->penStyle != PEN_NONE
                                                               : rects[0]->fillStyle != FILL_HOLLOW);
                int penBit = 0;  // GDI's: black 0, white 1
                if (drawn) {
                    const uint32_t colour = frame ? rects[0]->penColor : rects[0]->fillColor;
                    ASSERT_TRUE(colour == kBlack || colour == kWhite) << mode;
                    penBit = colour == kWhite;
                }
                for (int page = 0; page <= 1; ++page) {  // QuickDraw's: black 1
                    const int quickDraw = QuickDrawPixel(mode, blackPattern, page);
                    const int gdi = drawn ? Rop2Pixel(rop2, penBit, !page) : !page;
                    EXPECT_EQ(gdi, !quickDraw) << "mode " << mode << (blackPattern ? " black" : " white")
                                               << (frame ? " frame" : " paint") << " on " << page;
                }
            }
        }
    }
}

TEST(PictDrawingState, OtherPenModesKeepTheirDrawingModes) {
    // Source modes copy, the arithmetic modes that add colours merge.
    const std::pair<uint16_t, int> cases[] = {{0, 13},  {3, 13},  {7, 13},  {32, 13}, {33, 15},
                                              {36, 13}, {37, 15}, {39, 15}, {50, 13}};
    for (auto [mode, rop2] : cases) {
        // After an XOR mode, so that a change back to 13 is written too.
        const Read read = ReadBytes(V2().PnMode(10).PnMode(mode).Finish());
        ASSERT_EQ(read.objects.size(), 2u) << mode;
        EXPECT_EQ(read[1].penStyle, rop2) << mode;
    }
    // The same drawing mode twice makes one SetROP2.
    const Read twice = ReadBytes(V2().PnMode(10).PnMode(10).PnMode(8).PnMode(0).Finish());
    ASSERT_EQ(twice.objects.size(), 2u);
    EXPECT_EQ(twice[0].penStyle, 10);
    EXPECT_EQ(twice[1].penStyle, 13);
}

TEST(PictDrawingState, PenMode23HidesThePenUntilTheNextPenMode) {
    const Read read = ReadBytes(V2().PnMode(23)
                                    .RectOp(OP_FRAME_RECT, kR)
                                    .Line(0, 0, 10, 10)
                                    .RectOp(OP_PAINT_RECT, kR)
                                    .PnMode(8)
                                    .RectOp(OP_FRAME_RECT, kR)
                                    .Finish());
    ASSERT_EQ(read.status, STATUS_OK);
    // Paint still draws; after PnMode 8 (a new drawing mode 13) frames do.
    ASSERT_EQ(read.objects.size(), 3u);
    EXPECT_EQ(read[0].kind, KIND_RECTANGLE);
    EXPECT_EQ(read[0].fillStyle, FILL_SOLID);
    EXPECT_EQ(read[1].kind, KIND_SET_ROP2);
    EXPECT_EQ(read[2].fillStyle, FILL_HOLLOW);
}

struct PenCase {
    const char* what;
    uint16_t mode;
    bool whitePattern;
    uint8_t penStyle;
    uint32_t penColor;
};

// Foreground red, background blue.
const PenCase kPenCases[] = {
    {"copy draws the foreground", 8, false, PEN_SOLID, 0x000000FF},
    {"copy of a white pattern draws the background", 8, true, PEN_SOLID, 0x00FF0000},
    {"xor draws the foreground its drawing mode inverts with", 10, false, PEN_SOLID, 0x000000FF},
    {"xor of a white pattern draws nothing", 10, true, PEN_NONE, 0x00FFFFFF},
    {"bic draws the foreground its drawing mode clears with", 11, false, PEN_SOLID, 0x000000FF},
    // The inverted modes draw inverted colours, which their drawing modes
    // turn back.
    {"not copy draws the inverted background", 12, false, PEN_SOLID, 0x0000FFFF},
    {"not copy of white draws the inverted foreground", 12, true, PEN_SOLID, 0x00FFFF00},
    {"not or draws nothing", 13, false, PEN_NONE, 0x00FFFFFF},
    {"not xor of black draws nothing", 14, false, PEN_NONE, 0x00FFFFFF},
    {"not bic of white draws the inverted foreground", 15, true, PEN_SOLID, 0x00FFFF00},
    {"arithmetic modes draw the foreground", 32, false, PEN_SOLID, 0x000000FF},
};

class FramePens : public ::testing::TestWithParam<PenCase> {};

TEST_P(FramePens, PenFollowsModeAndPattern) {
    const PenCase& c = GetParam();
    PictBuilder pict = V2();
    pict.FgColor(205).BkColor(409).PnMode(c.mode);
    if (c.whitePattern) pict.PnPattern(kWhitePattern);
    const Read read = ReadBytes(pict.RectOp(OP_FRAME_RECT, kR).Finish());
    const auto rects = read.OfKind(KIND_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->penStyle, c.penStyle);
    EXPECT_EQ(rects[0]->penColor, c.penColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePens, ::testing::ValuesIn(kPenCases), kvr::testing::NamedCases(&PenCase::what));

struct BrushCase {
    const char* what;
    uint16_t mode;
    bool whitePattern;
    uint8_t fillStyle;
    uint32_t fillColor;
};

const BrushCase kBrushCases[] = {
    {"copy paints the foreground", 8, false, FILL_SOLID, 0x000000FF},
    {"copy of white paints the background", 8, true, FILL_SOLID, 0x00FF0000},
    {"or of white paints nothing", 9, true, FILL_HOLLOW, 0},
    {"xor paints the foreground", 10, false, FILL_SOLID, 0x000000FF},
    {"not or paints nothing", 13, false, FILL_HOLLOW, 0},
    {"not xor of white paints the inverted foreground", 14, true, FILL_SOLID, 0x00FFFF00},
    {"not bic of black paints nothing", 15, false, FILL_HOLLOW, 0},
};

class PaintBrushes : public ::testing::TestWithParam<BrushCase> {};

TEST_P(PaintBrushes, BrushFollowsModeAndPattern) {
    const BrushCase& c = GetParam();
    PictBuilder pict = V2();
    pict.FgColor(205).BkColor(409).PnMode(c.mode);
    if (c.whitePattern) pict.PnPattern(kWhitePattern);
    const Read read = ReadBytes(pict.RectOp(OP_PAINT_RECT, kR).Finish());
    const auto rects = read.OfKind(KIND_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->fillStyle, c.fillStyle);
    if (c.fillStyle != FILL_HOLLOW) {
        EXPECT_EQ(rects[0]->fillColor, c.fillColor);
    }
    EXPECT_EQ(rects[0]->penStyle, PEN_NONE);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaintBrushes, ::testing::ValuesIn(kBrushCases),
                         kvr::testing::NamedCases(&BrushCase::what));

TEST(PictDrawingState, PatternedFillBecomesAPatternBitmap) {
    const Read read = ReadBytes(V2().BkColor(205).FillPattern(kChecker).RectOp(OP_FILL_RECT, kR).Finish());
    ASSERT_EQ(read.objects.size(), 1u);
    const shapes2::ShapeObject& rect = read[0];
    EXPECT_EQ(rect.fillStyle, FILL_PATTERN);
    EXPECT_EQ(rect.fillColor, 0u);
    EXPECT_EQ(rect.bkColor, 0x000000FFu);
    ASSERT_EQ(rect.pattern.size(), 80u);
    EXPECT_EQ(rect.pattern[0], 40);   // biSize
    EXPECT_EQ(rect.pattern[14], 1);   // 1 bit
    EXPECT_EQ(rect.pattern[20], 32);  // biSizeImage
    // Palette black, white; the first stored row is the pattern's last.
    EXPECT_EQ(std::vector<uint8_t>(rect.pattern.begin() + 40, rect.pattern.begin() + 48),
              (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}));
    EXPECT_EQ(rect.pattern[48], 0x11);
    EXPECT_EQ(rect.pattern[52], 0xAA);
    EXPECT_EQ(rect.pattern[76], 0xAA);

    // A patterned pen paints with the pattern and the mode's two colours:
    // in an inverted mode the inverted background and foreground, which
    // its drawing mode turns back.
    const Read paint = ReadBytes(V2().FgColor(205).PnPattern(kChecker).PnMode(12).RectOp(OP_PAINT_RECT, kR).Finish());
    const auto rects = paint.OfKind(KIND_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->fillStyle, FILL_PATTERN);
    EXPECT_EQ(rects[0]->fillColor, 0x00000000u);  // set bits: the inverted white background
    EXPECT_EQ(rects[0]->bkColor, 0x00FFFF00u);    // clear bits: the inverted red foreground
}

TEST(PictDrawingState, SolidFillPatterns) {
    const Read black = ReadBytes(V2().FgColor(205).RectOp(OP_FILL_RECT, kR).Finish());
    EXPECT_EQ(black[0].fillColor, 0x000000FFu);
    const Read white = ReadBytes(V2().FgColor(205).FillPattern(kWhitePattern).RectOp(OP_FILL_RECT, kR).Finish());
    EXPECT_EQ(white[0].fillStyle, FILL_SOLID);
    EXPECT_EQ(white[0].fillColor, 0x00FFFFFFu);
}

TEST(PictDrawingState, ShortStateDataIsAReadError) {
    for (uint16_t opcode : {0x07, 0x08, 0x09, 0x0B, 0x0C, 0x0E, 0x1A, 0x1D})
        EXPECT_EQ(ReadBytes(EndsInsideData(opcode)).status, STATUS_READ) << opcode;
}

}  // namespace
}  // namespace kvr::pict_import::testing
