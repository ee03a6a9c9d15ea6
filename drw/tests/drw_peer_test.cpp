// Real readers: Pillow decodes every temporary bitmap file to the pixels the
// drawing put in, and Scribus reads the drawings the test builder makes.
#include <gtest/gtest.h>

#include <sstream>

#include "kvr/testing/drw_builder.h"
#include "kvr/testing/drw_reading.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"

namespace kvr::drw {
namespace {

using kvr::testing::DrwBitmapSpec;
using kvr::testing::DrwBuilder;
using kvr::testing::DrwReadFixture;
using kvr::testing::ReadResult;
using kvr::testing::ScratchDir;
using Bytes = std::vector<uint8_t>;

// Pillow's "r,g,b" rows, top down.
std::vector<std::vector<std::string>> PillowRows(const std::string& path) {
    // The peer prints one line per bitmap row with spaces between the pixels. A refused file is
    // recorded as a failure and parsing goes on, since gtest's fatal assertions cannot be used in
    // a function that returns a value.
    const kvr::testing::PeerCheck decoded = kvr::testing::PillowDecode(path);
    EXPECT_TRUE(decoded.accepted()) << decoded.messages;
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(decoded.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream pixels(line);
        rows.emplace_back();
        for (std::string pixel; pixels >> pixel;) rows.back().push_back(pixel);
    }
    return rows;
}

std::string Rgb(int r, int g, int b) { return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b); }

struct BitmapCase {
    const char* name;
    DrwBitmapSpec spec;
    std::vector<std::vector<std::string>> pixels;  // expected, top down
};

// Each case covers another path from stored rows to a bitmap file: bit depth, row padding, bands
// or planes. Spec rows and expected pixels are both listed top down.
std::vector<BitmapCase> BitmapCases() {
    std::vector<BitmapCase> cases;
    {
        BitmapCase c{"one bit, red and white", {}, {}};
        c.spec.width = 3;
        c.spec.height = 2;
        c.spec.bitCount = 1;
        // Colours keep red in the low byte, so 0x000000FF is pure red.
        c.spec.colour = 0x000000FF;
        // The highest bit is the leftmost pixel. 0xA0 starts 101 and gives white, red, white: set
        // bits are white and clear bits take the spec's colour. 0x40 starts 010 and gives the
        // reverse.
        c.spec.rows = {{0xA0}, {0x40}};
        const std::string red = Rgb(255, 0, 0), white = Rgb(255, 255, 255);
        c.pixels = {{white, red, white}, {red, white, red}};
        cases.push_back(c);
    }
    {
        BitmapCase c{"four bits with a palette, rows longer than the pixels", {}, {}};
        c.spec.width = 2;
        c.spec.height = 2;
        c.spec.bitCount = 4;
        c.spec.rowBytes = 5;  // stride 4: the row's tail is cut
        // The high half of a byte is the left pixel: 0x23 is index 2, then index 3. The EE filler
        // would show up as index 14 if the tail ran into the next row.
        c.spec.rows = {{0x01, 0xEE, 0xEE, 0xEE, 0xEE}, {0x23, 0xEE, 0xEE, 0xEE, 0xEE}};
        // Entry i has 17 * i in its red byte, so each index has its own shade: index 3 is 0x33,
        // which is 51.
        for (uint32_t i = 0; i < 16; ++i) c.spec.palette.push_back(0x00000011 * i);
        c.pixels = {{Rgb(0, 0, 0), Rgb(17, 0, 0)}, {Rgb(34, 0, 0), Rgb(51, 0, 0)}};
        cases.push_back(c);
    }
    {
        BitmapCase c{"eight bits of the default palette in bands", {}, {}};
        c.spec.width = 3;
        c.spec.height = 3;
        c.spec.bitCount = 8;
        // Three rows at two to a band do not divide evenly, so the row {250, 251, 252} falls in a
        // second, shorter band.
        c.spec.rowsPerBand = 2;
        // Indexes 1, 6 and 42 are the first steps of red, green and blue in the default palette,
        // and 249 to 255 are taken from its pure colours at the end.
        c.spec.rows = {{0, 1, 6}, {42, 249, 255}, {250, 251, 252}};
        c.pixels = {{Rgb(0, 0, 0), Rgb(85, 0, 0), Rgb(0, 43, 0)},
                    {Rgb(0, 0, 85), Rgb(255, 0, 0), Rgb(255, 255, 255)},
                    {Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(0, 0, 255)}};
        cases.push_back(c);
    }
    {
        BitmapCase c{"24 bits, rows of 7 bytes at a stride of 8", {}, {}};
        c.spec.width = 2;
        c.spec.height = 2;
        c.spec.bitCount = 24;
        c.spec.rowBytes = 7;
        // A pixel is stored blue, green, red, so 10, 20, 30 is expected as 30,20,10. The 99 is the
        // seventh byte, which belongs to no pixel.
        c.spec.rows = {{10, 20, 30, 40, 50, 60, 99}, {1, 2, 3, 4, 5, 6, 99}};
        c.pixels = {{Rgb(30, 20, 10), Rgb(60, 50, 40)}, {Rgb(3, 2, 1), Rgb(6, 5, 4)}};
        cases.push_back(c);
    }
    {
        BitmapCase c{"one bit in four planes", {}, {}};
        c.spec.width = 8;
        c.spec.height = 1;
        c.spec.bitCount = 1;
        c.spec.planes = 4;
        c.spec.rowsPerBand = 1;
        // One byte for each plane, the first plane being the highest bit of the index. A bit set
        // only in the first gives 8, and one set only in the second gives 4.
        c.spec.rows = {{0xF0, 0x0F, 0x00, 0x00}};  // pixels 0-3 colour 8, 4-7 colour 4
        const std::string grey = Rgb(192, 192, 192), blue = Rgb(0, 0, 128);
        c.pixels = {{grey, grey, grey, grey, blue, blue, blue, blue}};
        cases.push_back(c);
    }
    return cases;
}

TEST(DrwPeerPillow, EveryTemporaryBitmapFileDecodesToTheRowsPutIn) {
    for (const BitmapCase& c : BitmapCases()) {
        DrwReadFixture fixture;
        ReadResult result = fixture.Read(DrwBuilder().Header().Bitmap(c.spec).End().bytes());
        ASSERT_EQ(result.status, STATUS_OK) << c.name;
        // The background rectangle comes first and the bitmap second. A fatal check, because index
        // 1 is used next.
        ASSERT_EQ(result.drawing.symbols.size(), 2u);
        // The result is still in scope here, so the temporary file exists while Pillow reads it.
        EXPECT_EQ(PillowRows(result.drawing.symbols[1]->bitmap->file.path()), c.pixels) << c.name;
    }
}

// Renders a drawing with Scribus and measures what it drew.
kvr::testing::DrawnExtent RenderedByScribus(const Bytes& drawing, ScratchDir& scratch, const std::string& name) {
    const std::string path = scratch.File(name + ".drw");
    kvr::testing::WriteFileBytes(path, drawing);
    const std::string png = scratch.File(name + ".png");
    const kvr::testing::PeerCheck check = kvr::testing::ScribusRender(path, png);
    EXPECT_TRUE(check.accepted()) << name << ": " << check.messages;
    kvr::testing::DrawnExtent extent;
    // Only a render that succeeded is measured. After a refusal the caller gets a default extent,
    // and the failure is already recorded.
    if (check.accepted()) extent = kvr::testing::MeasureDrawn(png);
    return extent;
}

TEST(DrwPeerScribus, ARectangleIsDrawnInItsColourAndSizedByTheResolution) {
    ScratchDir scratch;
    // The same units at two resolutions: 1000 units are 150 points at 480 and 50 points at 1440,
    // so a reader that ignored the header would fail one of them.
    for (uint16_t resolution : {480, 1440}) {
        const Bytes drawing =
            DrwBuilder().Header(resolution).Rectangle({200, 200, 1200, 700}, 0x000000FF, 0x000000FF).End().bytes();
        // The resolution is part of the name because both rounds write into one scratch directory.
        const auto extent = RenderedByScribus(drawing, scratch, "rectangle" + std::to_string(resolution));
        ASSERT_FALSE(extent.empty) << resolution;
        // 1000 x 500 units are 150 x 75 points at 480 units per inch.
        const double points = 1000.0 * 72 / resolution;
        EXPECT_NEAR(extent.width(), points, 3) << resolution;
        EXPECT_NEAR(extent.height(), points / 2, 3) << resolution;
        // Bounds in place of exact values leave room for blending at the edges of the rendered
        // shape.
        EXPECT_GT(extent.red, 200) << resolution;
        EXPECT_LT(extent.green, 60) << resolution;
        EXPECT_LT(extent.blue, 60) << resolution;
    }
}

// Scribus asks which face to put in for one it lacks, which waits forever
// without a screen: labels use a face it has, by its full name.
constexpr const char* kScribusFace = "DejaVu Sans Book";

TEST(DrwPeerScribus, TheBuildersShapesGroupsTextAndBitmapsAreRead) {
    DrwBitmapSpec bitmap;
    bitmap.box = {2000, 200, 2400, 600};
    bitmap.width = 4;
    bitmap.height = 4;
    bitmap.bitCount = 8;
    bitmap.rowsPerBand = 2;
    bitmap.rows.assign(4, Bytes{0, 1, 6, 42});  // dark entries: Scribus draws indexes as greys
    const Bytes drawing =
        DrwBuilder()
            .Header()
            .Group(DrwKind::Composite, 2, {200, 200, 1300, 500})
            .Rectangle({200, 200, 700, 500}, 0x0000FF00)
            .Ellipse({800, 200, 1300, 500}, 0x00FF0000)
            .Line({200, 800}, {1300, 1000})
            .Poly(DrwKind::ClosedPolygon, {{200, 1200}, {700, 1200}, {450, 1600}}, 0, 0x000080FF, kSolid)
            .Label({1500, 800}, "Scribus", 120, 0, kScribusFace)
            .Bitmap(bitmap)
            .End()
            .bytes();
    ScratchDir scratch;
    const auto extent = RenderedByScribus(drawing, scratch, "shapes");
    ASSERT_FALSE(extent.empty);
    // From the first shape to the bitmap: about 2200 x 1400 units at 480.
    EXPECT_NEAR(extent.width(), 2200 * 72 / 480, 12);
    // From y 200 to the polygon's lowest point at 1600: 1400 units, or 210 points.
    EXPECT_NEAR(extent.height(), 1400 * 72 / 480, 12);
}

TEST(DrwPeerScribus, TheKeptDrawingsAreRead) {
    ScratchDir scratch;
    for (const char* name : {"shapes", "bitmaps", "text_and_unknown_records"}) {
        const Bytes drawing =
            kvr::testing::ReadFileBytes(std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + name + ".drw");
        // The helper checks that Scribus accepted the file, so this call is a test even for the
        // drawing whose extent is not looked at.
        const auto extent = RenderedByScribus(drawing, scratch, name);
        // Scribus draws no Text symbols: that drawing is only to be read.
        if (std::string(name) != "text_and_unknown_records") {
            EXPECT_FALSE(extent.empty) << name;
        }
    }
}

}  // namespace
}  // namespace kvr::drw
