// What LibreOffice, libwmf and Inkscape draw of the metafiles the import
// writes for pictures whose drawing state changes under them: shapes and
// text after clips, the XOR pen modes, and true-colour pixel maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "kvr/pict/pict_format.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;
using kvr::testing::FilterLibrary;
using kvr::testing::PeerCheck;
using kvr::testing::Region;
using kvr::testing::RegionColours;
using kvr::testing::ScratchDir;

std::string Data(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + name; }

std::ostream& operator<<(std::ostream& out, const RegionColours& c) {
    return out << "dark " << c.dark << ", light " << c.light << ", red " << c.red << ", blue " << c.blue << ", green "
               << c.green;
}

// The colours of the regions of a rendering, shown for the record; a
// region not measured is all zeros, which fails every check.
std::vector<RegionColours> Measured(const std::string& png, const std::vector<Region>& regions) {
    std::vector<RegionColours> colours = kvr::testing::ColoursIn(png, regions);
    EXPECT_EQ(colours.size(), regions.size()) << png;
    colours.resize(regions.size());
    std::cout << png << "\n";
    for (const RegionColours& c : colours) std::cout << "  " << c << "\n";
    return colours;
}

// The picture bytes in a file of the folder.
std::string Written(const ScratchDir& dir, const std::string& name, const std::vector<uint8_t>& picture) {
    const std::string path = dir.File(name + ".pct");
    kvr::testing::WriteFileBytes(path, picture);
    return path;
}

// The picture converted into the folder, and the metafile accepted by
// libwmf. Its stem is not the picture's, so that both render in one run.
std::string Converted(const FilterLibrary& library, const ScratchDir& dir, const std::string& pict) {
    const std::string wmf = dir.File(std::filesystem::path(pict).stem().string() + "-converted.wmf");
    EXPECT_EQ(library.Convert(pict, wmf), STATUS_OK) << pict;
    const PeerCheck libwmf = kvr::testing::WmfReaderCheck(wmf);
    EXPECT_TRUE(libwmf.accepted()) << pict << " " << libwmf.verdict << ": " << libwmf.messages;
    return wmf;
}

// Renderings of the files by LibreOffice, then the metafiles among them by
// wmf2gd.
std::vector<std::string> Rendered(const std::vector<std::string>& files, const std::string& folder) {
    std::vector<std::string> pngs = kvr::testing::Renderings(files, folder + "-lo");
    EXPECT_EQ(pngs.size(), files.size());
    for (const std::string& file : files) {
        if (!file.ends_with(".wmf")) continue;
        const std::string png = folder + "-gd-" + std::filesystem::path(file).stem().string() + ".png";
        const PeerCheck gd = kvr::testing::WmfRender(file, png);
        EXPECT_TRUE(gd.accepted()) << file << " " << gd.verdict << ": " << gd.messages;
        if (gd.accepted()) pngs.push_back(png);
    }
    return pngs;
}

class PictDrawingPeer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.loaded()) << FilterLibrary::Path("KVRIPICT"); }

    FilterLibrary library{"KVRIPICT"};
    ScratchDir dir;
};

// A version 2 picture opens with a Clip, and each Clip goes back to the
// state before the metafile's pen, brush and transparent background were
// made. After Clips: a rectangle in the default black (the prolog's own
// brush), two red rectangles (the second in the brush of the first), a
// blue oval outline and a black label over the second red rectangle. The
// shapes reach the four sides of the frame, which the renderings are
// cropped to.
TEST_F(PictDrawingPeer, AfterEveryClipShapesAndTextKeepTheirColours) {
    const PictRect frame{0, 0, 200, 300};
    PictBuilder p(2, frame);
    p.Clip(frame).RectOp(OP_PAINT_RECT, {0, 0, 90, 140});
    p.Clip(frame).RgbFgColor(0xFFFF, 0, 0).RectOp(OP_PAINT_RECT, {0, 160, 90, 300});
    p.Clip(frame).RectOp(OP_PAINT_RECT, {110, 160, 200, 300});
    p.Clip(frame).RgbFgColor(0, 0, 0xFFFF).PnSize(5, 5).RectOp(OP_FRAME_OVAL, {110, 0, 200, 140});
    p.Clip(frame).FgColor(33).Op(OP_TX_FONT).U16(21).Op(OP_TX_SIZE).U16(24).LongText(160, 175, "Label");
    const std::string pict = Written(dir, "clips", p.Finish());
    const std::string wmf = Converted(library, dir, pict);
    // The picture's own rendering shows what the regions hold.
    const std::vector<std::string> pngs = Rendered({pict, wmf}, dir.File("clips"));
    ASSERT_EQ(pngs.size(), 3u);
    const std::vector<Region> regions = {
        {0.05, 0.05, 0.40, 0.40},  // the black rectangle
        {0.60, 0.05, 0.95, 0.40},  // the first red rectangle
        {0.60, 0.58, 0.95, 0.66},  // the second, above the label
        {0.58, 0.70, 0.80, 0.83},  // the label on it
        {0.01, 0.56, 0.46, 0.99},  // the oval's box: its blue outline
        {0.15, 0.65, 0.32, 0.90},  // inside the oval: the paper
    };
    for (const std::string& png : pngs) {
        const std::vector<RegionColours> c = Measured(png, regions);
        EXPECT_GT(c[0].dark, 0.9) << png;
        EXPECT_GT(c[1].red, 0.9) << png;
        EXPECT_GT(c[2].red, 0.9) << png;
        // The label's letters, and no white box behind them (wmf2gd fills
        // its letters lighter than their outlines).
        EXPECT_GT(c[3].dark, 0.05) << png;
        EXPECT_GT(c[3].red, 0.4) << png;
        EXPECT_LT(c[3].light, 0.15) << png;
        EXPECT_GT(c[4].blue, 0.05) << png;
        EXPECT_LT(c[4].dark, 0.01) << png;
        EXPECT_GT(c[5].light, 0.9) << png;
    }
}

// Under a black pen patXor inverts the page and notPatXor leaves it: a
// band of each (painted, and the second framed too) across white paper and
// a red rectangle, drawn by LibreOffice (libwmf draws no ROP2 but copy, and
// LibreOffice's reading of the picture itself inverts neither band). Of
// the XOR drawing modes LibreOffice draws R2_NOTXORPEN as a copy, so over
// red the patXor band is black where GDI draws cyan: red is gone either
// way. A black frame around the page gives the rendering its size.
TEST_F(PictDrawingPeer, LibreOfficeDrawsTheXorPenModesOverColour) {
    const PictRect frame{0, 0, 100, 200};
    PictBuilder p(2, frame);
    p.Clip(frame).RectOp(OP_FRAME_RECT, frame);
    p.RgbFgColor(0xFFFF, 0, 0).RectOp(OP_PAINT_RECT, {1, 100, 99, 199}).FgColor(33);
    p.PnMode(10).RectOp(OP_PAINT_RECT, {10, 10, 40, 190});
    p.PnMode(14).RectOp(OP_PAINT_RECT, {60, 10, 90, 190}).PnSize(10, 10).RectOp(OP_FRAME_RECT, {60, 10, 90, 190});
    const std::string wmf = Converted(library, dir, Written(dir, "xor", p.Finish()));
    const std::vector<std::string> pngs = kvr::testing::Renderings({wmf}, dir.File("xor"));
    ASSERT_EQ(pngs.size(), 1u);
    const std::vector<Region> regions = {
        {0.10, 0.15, 0.45, 0.35},  // patXor over white: black
        {0.55, 0.15, 0.90, 0.35},  // patXor over red: no red left
        {0.10, 0.62, 0.45, 0.88},  // notPatXor over white: white
        {0.55, 0.62, 0.90, 0.88},  // notPatXor over red: red
    };
    const std::vector<RegionColours> c = Measured(pngs[0], regions);
    EXPECT_GT(c[0].dark, 0.9);
    EXPECT_LT(c[1].red, 0.05);
    EXPECT_GT(c[2].light, 0.9);
    EXPECT_GT(c[3].red, 0.9);
}

// ImageMagick's 32-bit pixel map of a red rectangle, a blue disc and a
// green line on white becomes a 24-bit bitmap, which Inkscape and
// LibreOffice draw in those colours.
TEST_F(PictDrawingPeer, InkscapeAndLibreOfficeDrawATrueColourMapInItsColours) {
    const std::string wmf = Converted(library, dir, Data("imagemagick_direct.pct"));
    std::vector<std::string> pngs = kvr::testing::Renderings({wmf}, dir.File("direct-lo"));
    const PeerCheck inkscape = kvr::testing::InkscapeRender(wmf, dir.File("direct-inkscape.png"));
    ASSERT_TRUE(inkscape.accepted()) << inkscape.verdict << ": " << inkscape.messages;
    pngs.push_back(inkscape.output);
    ASSERT_EQ(pngs.size(), 2u);
    // The source's 37 x 21 pixels: the rectangle spans 3..20 by 2..10, the
    // disc is centred at (25, 14), the line runs corner to corner.
    const std::vector<Region> regions = {
        {5 / 37.0, 3.5 / 21.0, 18 / 37.0, 8.5 / 21.0},     // inside the rectangle
        {23 / 37.0, 12.5 / 21.0, 27 / 37.0, 15.5 / 21.0},  // inside the disc
    };
    for (const std::string& png : pngs) {
        const std::vector<RegionColours> c = Measured(png, regions);
        EXPECT_GT(c[0].red, 0.8) << png;
        EXPECT_GT(c[1].blue, 0.8) << png;
    }
}

}  // namespace
}  // namespace kvr::pict_import::testing
