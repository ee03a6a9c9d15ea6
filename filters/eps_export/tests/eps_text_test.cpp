// Fonts, text matrices and strings of labels and text-run objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eps_test_support.h"
#include "kvr/eps_export/eps_text.h"

namespace kvr::eps_export {
namespace {

using testing::ShapeListBuilder;
using Lines = std::vector<std::string>;

TEST(EpsFonts, AliasesAndStylesChooseOneOfTheStandardFonts) {
    const struct {
        std::optional<std::string> face;
        uint8_t style;
        const char* font;
    } cases[] = {
        {"Times New Roman", 0, "Times-Roman"},
        {"tms rmn", 3, "Times-BoldItalic"},
        {"Courier New", 1, "Courier-Bold"},
        {"courier", 2, "Courier-Oblique"},
        {"Symbol", 3, "Symbol"},
        {"Arial", 3, "Helvetica-BoldOblique"},
        {"Helv", 0, "Helvetica"},
        {"", 2, "Helvetica-Oblique"},  // matches "systemFont"
        {std::nullopt, 0, "Helvetica"},
        // Strike-out and underline leave the weight and slant.
        {"Arial", 9, "Helvetica-Bold"},
        {"Times New Roman", 12, "Times-Roman"},
    };
    for (const auto& c : cases) EXPECT_EQ(PsFontName(c.face, c.style), c.font) << c.face.value_or("(none)");
    EXPECT_EQ(LookupFontAlias("Times New Roman"), "tms rmn");
    EXPECT_EQ(LookupFontAlias("Arial"), "system");
}

TEST(EpsStrings, EscapesKeepTheStringWhole) {
    const struct {
        std::string text;
        const char* literal;
    } cases[] = {
        {"ab", "(ab)"},
        {"a(b", "(a\\(b)"},
        {"a\\(b", "(a\\\\\\(b)"},  // a backslash of the text is a character, not an escape
        {"end\\", "(end\\\\)"},    // a trailing backslash cannot swallow the closing parenthesis
        {"(x)", "(\\(x\\))"},
        {"\xA9", "(\\251)"},
        {"tab\there\r\n", "(tab\\011here\\015\\012)"},
        {std::string("a\0b", 3), "(a\\000b)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PsStringLiteral(c.text), c.literal) << c.text;
    // A long string continues over lines, each ending in a backslash.
    const std::string literal = PsStringLiteral(std::string(1000, 'x'));
    EXPECT_EQ(literal.find("\\\r\n"), 201u);
    EXPECT_EQ(literal.size(), 1000u + 2 + 4 * 3);
}

TEST(EpsLabel, FontMatrixStringAndRestore) {
    auto list = ShapeListBuilder().Label("a(b", 10, 20).Face("Arial").CharSize(-24, 0).Build();
    list->penStyle = 3;
    list->penColor = 0x0000FF;
    const WrittenEps written = WriteEps(std::move(list));
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(written.drawing, (Lines{"n", "1.0 0.0 0.0 gc", "u", "U", "/Helvetica-BoldOblique 24 z",
                                      "[1 0 0 1 30.0 120.0] e", "(a\\(b) t", "T"}));
}

TEST(EpsLabel, RotationAndDivisor) {
    auto list = ShapeListBuilder().Label("up", 0, 0).CharSize(-48, 0).Rotation(900).Build();
    const WrittenEps written = WriteEps(std::move(list), {0, 0, 1200, 1200});
    ASSERT_EQ(written.status, STATUS_OK);
    // Divisor 2: size 24; 90 degrees: the rotation matrix.
    EXPECT_EQ(written.drawing[4], "/Helvetica 24 z");
    EXPECT_EQ(written.drawing[5], "[0.0 1.0 -1.0 0.0 20.0 640.0] e");
}

TEST(EpsText, RunsAreShownAtTheirPoints) {
    const WrittenEps written = WriteEps(testing::OneRunTextObject("hi)"));
    ASSERT_EQ(written.status, STATUS_OK);
    EXPECT_EQ(written.drawing, (Lines{"/Helvetica-Bold 12 z", "0.0 g", "/Helvetica-Oblique 40 z", "1.0 0.0 0.0 gc",
                                      "[1 0 0 1 35.0 135.0] e", "(hi\\)) t", "T"}));
    // A stream cut inside its record is a broken object.
    auto broken = testing::OneRunTextObject("hi");
    broken->runs.streams[0].resize(20);
    EXPECT_EQ(WriteEps(std::move(broken)).status, STATUS_BAD_FORMAT);
}

}  // namespace
}  // namespace kvr::eps_export
