// Number and text formats, colours, line types and the fixed texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "dxf_test_support.h"
#include "kvr/dxf_export/dxf_colors.h"
#include "kvr/dxf_export/dxf_groups.h"
#include "kvr/dxf_export/dxf_tables.h"

namespace kvr {
namespace {

// Pins the exact text and numbers that the DXF writer's small building blocks give: reals,
// integers, encoded strings, colour numbers, line type names, text styles and the constant
// sections of the file. Most tests run a table of inputs with literal expected results. Reals are
// also compared with a slow reference function over a large sweep of float values, so a change of
// one digit shows up. The colour and line type tests depend on each other's tables: a number or
// name that a lookup returns has to mean the same thing in the table written to the file.
TEST(DxfFormatTest, FormatDxfReal) {
    struct Case {
        float value;
        int16_t digits;
        const char* text;
    };
    // Digits are cut, not rounded: 8.19 with one place gives 8.1. A fraction of zero gets one zero
    // more than asked, so 3.0 with four places ends in five zeros, while 0.05 with four places
    // gives exactly 0500.
    for (const Case& c :
         {Case{10.8f, 1, "10.8"}, Case{8.19f, 1, "8.1"}, Case{0.0f, 0, "0.0"}, Case{3.0f, 4, "3.00000"},
          Case{0.05f, 4, "0.0500"}, Case{-2.5f, 4, "-2.5000"}, Case{-0.5f, 1, "-0.5"}, Case{-45.0f, 4, "-45.00000"},
          Case{-0.25f, 4, "-0.2500"}, Case{4.14f, 1, "4.1"}, Case{1.5f, 40, "1.5000000000"}}) {
        EXPECT_EQ(FormatDxfReal(c.value, c.digits), c.text) << c.value << " " << c.digits;
    }
}

TEST(DxfFormatTest, FormatDxfRealNeverMeetsUndefinedValues) {
    // A NaN counts as 0 and carries no minus sign, because it compares false with everything.
    EXPECT_EQ(FormatDxfReal(std::numeric_limits<float>::quiet_NaN(), 4).substr(0, 2), "0.");
    // 3e20 is beyond any 32-bit integer, and converting it directly would be undefined behaviour,
    // so the whole part has to be limited first.
    EXPECT_FALSE(FormatDxfReal(3e20f, 4).empty());
    EXPECT_EQ(FormatDxfReal(-3e20f, 0).front(), '-');
}

// The reals as they were first written, one character at a time in double
// arithmetic and rounded to float after each place, kept to hold the
// direct writer to the same bytes.
std::string ReferenceDxfReal(float value, int16_t digits) {
    // Ten places is the ceiling, so 40 and 11 give the same text as 10. Zero and negative counts
    // skip the loop below and leave a single digit after the point.
    if (digits > 10) digits = 10;
    const float magnitude = std::fabs(value);
    int32_t integer = 0;
    // NaN must be caught first: it would fail the comparison below and reach the integer cast.
    if (std::isnan(magnitude)) {
        integer = 0;
    } else if (magnitude >= 2147483647.0f) {
        // The float literal rounds up to 2147483648, so the largest float that still reaches the
        // cast is 2147483520, which fits.
        integer = std::numeric_limits<int32_t>::max();
    } else {
        integer = static_cast<int32_t>(magnitude);
    }
    std::ostringstream text;
    // Negative zero is not less than zero and gets no sign, but a tiny negative keeps it even when
    // every digit shown is 0: -0.00049999 with two places gives -0.000.
    if (value < 0.0f) text << '-';
    text << integer << '.';
    float remainder = static_cast<float>(static_cast<double>(magnitude) - integer);
    for (int16_t i = 0; i < digits; ++i) {
        remainder = static_cast<float>(static_cast<double>(remainder) * 10.0);
        // The fraction is printed at the end as one integer, which would lose its leading zeros,
        // so they are written here. For 0.05 with four places the remainder runs 0.5, 5, 50, 500:
        // one zero, then 500.
        if (remainder < 1.0f) text << '0';
    }
    // Only a whole part limited above leaves a remainder this large; the bound keeps the cast
    // within 64 bits. 2147483648 with four places leaves 1, hence 2147483647.10000.
    text << (std::isfinite(remainder) && remainder < 1e18f ? static_cast<int64_t>(remainder) : int64_t{0});
    return text.str();
}

TEST(DxfFormatTest, DirectRealWriterGivesTheReferenceBytes) {
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.05f, 0.00005f, 0.99999f, 0.999999f,
                                 9.99995f, 99.99999f, 0.1f, 0.2f, 0.3f, 0.7f, 1e-4f, 1e-5f, 1e-10f, 1e-30f,
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                 8388607.5f, 8388608.0f, 16777217.0f, 2147483520.0f, 2147483648.0f, 4294967296.0f,
                                 1e10f, 1e18f, 1e19f, 1e30f, kMax, -kMax, kInf, -kInf,
                                 std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                                 -32768.0f, 32767.9999f, -0.00049999f, 12345.6789f, -98765.4321f};
    // Carries: a fraction just below each power of ten's step, either sign.
    for (float step = 1.0f; step >= 1e-6f; step /= 10.0f) {
        for (float whole : {0.0f, 7.0f, 999.0f, 32767.0f}) {
            values.push_back(std::nextafter(whole + step, 0.0f));
            values.push_back(-std::nextafter(whole + step, 0.0f));
            values.push_back(whole + step);
        }
    }
    // Every binade of either sign, spread through its mantissas.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 40009) values.push_back(std::bit_cast<float>(uint32_t(bits)));
    // The coordinates of a drawing: small steps over the 16-bit range.
    for (float v = -33000.0f; v < 33000.0f; v += 1.37f) values.push_back(v / 7.0f);
    // The sweep comes to well over a million comparisons.
    for (float value : values) {
        for (int16_t digits : {-1, 0, 1, 2, 4, 6, 9, 10, 11, 40}) {
            // Stops at the first mismatch and prints the float's bit pattern, which tells apart
            // NaNs and signed zeros that look alike in decimal.
            ASSERT_EQ(FormatDxfReal(value, digits), ReferenceDxfReal(value, digits))
                << std::bit_cast<uint32_t>(value) << " " << digits;
        }
    }
}

TEST(DxfFormatTest, IntegersAreSixWide) {
    EXPECT_EQ(FormatDxfInteger(0), "     0");
    EXPECT_EQ(FormatDxfInteger(256), "   256");
    EXPECT_EQ(FormatDxfInteger(3020), "  3020");
    EXPECT_EQ(FormatDxfInteger(-5), "    -5");
    // Six is a minimum width: a longer number widens the field and is not cut.
    EXPECT_EQ(FormatDxfInteger(1234567), "1234567");
}

TEST(DxfFormatTest, TextValuesEncodeControlCharacters) {
    EXPECT_EQ(EncodeDxfText("Hello KVR"), "Hello KVR");
    // A control character becomes a caret and the character 64 above it: 13 gives M, 10 gives J.
    EXPECT_EQ(EncodeDxfText("two\r\nlines"), "two^M^Jlines");
    // The explicit length keeps the text from ending at the embedded NUL.
    EXPECT_EQ(EncodeDxfText(std::string("a\0b\tc", 5)), "a^@b^Ic");
    // A caret of the text itself gets a space after it, so it cannot be read as the start of a
    // control code.
    EXPECT_EQ(EncodeDxfText("x^y"), "x^ y");
    EXPECT_EQ(EncodeDxfText("caf\xE9"), "caf\xE9");  // the code page's own characters stand
}

// Red sits in the low byte: (255, 127, 0) is 0x007FFF.
auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); };

TEST(DxfFormatTest, PaletteHoldsTheNumberedColours) {
    struct Case {
        uint16_t number;
        uint32_t colour;
    };
    // Numbers 1 and 10 are both pure red, so the reverse search needs its tie rule; it answers 1.
    for (const Case& c : {Case{1, rgb(255, 0, 0)}, Case{8, rgb(128, 128, 128)}, Case{9, rgb(192, 192, 192)},
                          Case{10, rgb(255, 0, 0)}, Case{11, rgb(255, 127, 127)}, Case{12, rgb(204, 0, 0)},
                          Case{19, rgb(76, 38, 38)}, Case{21, rgb(255, 159, 127)}, Case{30, rgb(255, 127, 0)},
                          Case{50, rgb(255, 255, 0)}, Case{90, rgb(0, 255, 0)}, Case{130, rgb(0, 255, 255)},
                          Case{170, rgb(0, 0, 255)}, Case{210, rgb(255, 0, 255)}, Case{240, rgb(255, 0, 63)},
                          Case{249, rgb(76, 38, 47)}, Case{250, rgb(51, 51, 51)}, Case{255, rgb(255, 255, 255)}}) {
        EXPECT_EQ(gDxfColorTable[c.number], c.colour) << c.number;
    }
}

TEST(DxfFormatTest, RgbToDxfColorTakesTheNearestNumberedColour) {
    struct Case {
        uint32_t colour;
        uint16_t number;
    };
    // Greys stay grey (mid-grey was red, dark red light grey); black and
    // near-black draw as 7; of equal colours the lower number wins.
    for (const Case& c :
         {Case{rgb(0, 0, 0), 7}, Case{rgb(20, 20, 20), 7}, Case{rgb(128, 128, 128), 8}, Case{rgb(192, 192, 192), 9},
          Case{rgb(64, 64, 64), 250}, Case{rgb(160, 160, 160), 253}, Case{rgb(255, 255, 255), 255},
          Case{rgb(250, 250, 250), 255}, Case{rgb(255, 0, 0), 1}, Case{rgb(128, 0, 0), 16}, Case{rgb(0, 0, 255), 5},
          Case{rgb(0, 0, 128), 176}, Case{rgb(51, 102, 153), 165}, Case{rgb(0, 192, 0), 92}}) {
        EXPECT_EQ(RgbToDxfColor(c.colour), c.number) << std::hex << c.colour;
    }
}

TEST(DxfFormatTest, LinetypesByPenStyle) {
    const char* expected[] = {"CONTINUOUS", "DASHED",     "DOT",        "DASHDOT",
                              "DIVIDE",     "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"};
    for (uint16_t style = 0; style < 8; ++style) EXPECT_STREQ(DxfLinetypeName(style), expected[style]);
    // A style far outside the list must fall back too, not index past the names.
    EXPECT_STREQ(DxfLinetypeName(0xFFFF), "CONTINUOUS");
}

TEST(DxfFormatTest, TextStyleClassification) {
    struct Case {
        uint8_t family;
        uint16_t styleBits;
        DxfTextStyle style;
    };
    // Italic is decided before bold, and families 0x40, 0x20 and 0x00 give the same style whatever
    // bits are set here.
    for (const Case& c : {Case{0x10, FONT_ITALIC, DXF_STYLE_ITALICC}, Case{0x10, FONT_BOLD, DXF_STYLE_ROMANC},
                          Case{0x10, 0, DXF_STYLE_ROMANC}, Case{0x30, FONT_ITALIC | FONT_BOLD, DXF_STYLE_ITALICC},
                          Case{0x30, FONT_BOLD, DXF_STYLE_ROMAND}, Case{0x30, 0, DXF_STYLE_STANDARD},
                          Case{0x40, 0, DXF_STYLE_SCRIPTS}, Case{0x40, FONT_ITALIC, DXF_STYLE_SCRIPTS},
                          Case{0x20, FONT_ITALIC, DXF_STYLE_STANDARD}, Case{0x00, FONT_BOLD, DXF_STYLE_STANDARD}}) {
        FontAttribute font;
        font.pitchAndFamily = c.family;
        font.styleBits = c.styleBits;
        EXPECT_EQ(ClassifyDxfTextStyle(font), c.style) << int(c.family) << " " << c.styleBits;
    }
}

TEST(DxfFormatTest, FixedTextsHaveTheirSizes) {
    const DxfFixedTexts& f = GetDxfFixedTexts();
    // Sizes are in bytes with CR LF line ends; the entities head is 5 + 9 + 5 + 10 = 29.
    EXPECT_EQ(f.headerOpening.size(), 100u);
    EXPECT_EQ(f.headerVariables.size(), 1841u);
    EXPECT_EQ(f.headerClosing.size(), 1904u);
    EXPECT_EQ(f.tablesHead.size(), 473u);
    EXPECT_EQ(f.linetypeTable.size(), 812u);
    EXPECT_EQ(f.viewTable.size(), 49u);
    EXPECT_EQ(f.ucsTable.size(), 48u);
    EXPECT_EQ(f.appidTable.size(), 86u);
    EXPECT_EQ(f.dimstyleTable.size(), 66u);
    EXPECT_EQ(f.blocksSection.size(), 40u);
    EXPECT_EQ(f.entitiesHead.size(), 29u);
    EXPECT_EQ(f.trailer.size(), 23u);
    EXPECT_EQ(f.entitiesHead, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    EXPECT_EQ(f.trailer, "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    // The variables end with a bare group code 9 whose value, $LIMCHECK, opens the closing text,
    // so the two must be written back to back.
    EXPECT_TRUE(f.headerVariables.ends_with("  9\r\n"));
    EXPECT_TRUE(f.headerClosing.starts_with("$LIMCHECK\r\n     0") == false);
    EXPECT_TRUE(f.headerClosing.starts_with("$LIMCHECK\r\n 70\r\n     0\r\n"));
    EXPECT_TRUE(f.headerClosing.ends_with(" 70\r\n  3020\r\n  9\r\n$DWGCODEPAGE\r\n  3\r\nascii\r\n  0\r\nENDSEC\r\n"));
}

TEST(DxfFormatTest, LinetypeTableGroups) {
    const std::vector<testing::Group> groups = testing::ParseGroups(GetDxfFixedTexts().linetypeTable);
    std::vector<std::string> names;
    std::vector<std::string> dashdot;
    for (size_t i = 0; i + 1 < groups.size(); ++i) {
        // The table's own heading is also LTYPE but under code 2; only code 0 starts an entry, and
        // its name is the next group.
        if (groups[i].first == 0 && groups[i].second == "LTYPE") names.push_back(groups[i + 1].second);
        // A 49 belongs to the latest entry, so a name must already be stored when one is met.
        if (groups[i].first == 49 && names.back() == "DASHDOT") dashdot.push_back(groups[i].second);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DIVIDE"}));
    // Positive is a dash, negative a gap and zero a dot.
    EXPECT_EQ(dashdot, (std::vector<std::string>{"0.5", "-0.25", "0.0", "-0.25"}));
    // The declared count has to match the five names above.
    EXPECT_EQ(groups[2], (testing::Group{70, "     5"}));
}

}  // namespace
}  // namespace kvr
