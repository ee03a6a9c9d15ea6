// Pictures built with the PICT builder and pictures written by the PICT
// export convert to metafiles that libwmf reads and LibreOffice draws like
// its own drawing of the picture.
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
using kvr::testing::ScratchDir;

const std::vector<uint8_t> kChecker = {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33};

// Filled and framed rectangles, round rectangles and ovals in colours.
std::vector<uint8_t> FiguresPicture() {
    PictBuilder p(2, {0, 0, 300, 400});
    p.RgbFgColor(0xFFFF, 0, 0).RectOp(OP_PAINT_RECT, {20, 20, 120, 180}).PnSize(4, 4).FgColor(33);
    p.Op(OP_FRAME_SAME_RECT).RgbFgColor(0, 0, 0xFFFF).RectOp(OP_PAINT_OVAL, {40, 220, 160, 380});
    p.RgbFgColor(0, 0x8000, 0).OvalSize(30, 30).RectOp(OP_PAINT_RRECT, {180, 30, 280, 200});
    p.FgColor(33).PnSize(2, 2).RectOp(OP_FRAME_OVAL, {190, 240, 280, 370});
    p.FillPattern(kChecker).RectOp(OP_FILL_RECT, {130, 250, 170, 390});
    return p.Finish();
}

// Version 1: lines, a polygon, arcs and pies.
std::vector<uint8_t> LinesPicture() {
    PictBuilder p(1, {0, 0, 300, 300});
    p.PnSize(3, 3).Line(20, 20, 20, 280).LineFrom(280, 280).LineFrom(280, 20).ShortLineFrom(0, -60);
    p.FgColor(409).Polygon(OP_PAINT_POLY, {{60, 150}, {140, 220}, {140, 80}});
    p.FgColor(205).ArcOp(OP_PAINT_ARC, {160, 40, 260, 140}, 0, 120);
    p.FgColor(33).ArcOp(OP_FRAME_ARC, {160, 160, 260, 260}, 90, 270);
    return p.Finish();
}

// The second clip cuts the big rectangle. (LibreOffice does not move
// shapes by the Origin opcode, so the scenes leave it out.)
std::vector<uint8_t> ClippedPicture() {
    PictBuilder p(2, {0, 0, 200, 200});
    p.Clip({0, 0, 200, 200}).FgColor(341).RectOp(OP_PAINT_RECT, {20, 20, 80, 80});
    p.Clip({100, 100, 200, 200}).FgColor(409).RectOp(OP_PAINT_RECT, {0, 0, 250, 250});
    return p.Finish();
}

struct Picture {
    std::string name;
    std::string path;
    // The least shape and tone similarity, a little below what was
    // measured: a QuickDraw pen of n points becomes a metafile pen n - 1
    // wide, and arcs are drawn by another rasteriser.
    double least;
};

TEST(PictImportPeer, LibreOfficeDrawsTheMetafileLikeThePicture) {
    FilterLibrary library("KVRIPICT");
    ASSERT_TRUE(library.loaded()) << FilterLibrary::Path("KVRIPICT");
    ScratchDir dir;
    const std::string data = std::string(KVR_TEST_SOURCE_DIR) + "/testdata/";
    std::vector<Picture> pictures = {
        {"figures", dir.File("figures.pct"), 0.9},
        {"lines", dir.File("lines.pct"), 0.8},
        {"clipped", dir.File("clipped.pct"), 0.95},
        {"kvropict_inkscape_figures", data + "kvropict_inkscape_figures.pct", 0.93},
        {"kvropict_inkscape_shapes", data + "kvropict_inkscape_shapes.pct", 0.88},
        {"kvropict_libreoffice_figures", data + "kvropict_libreoffice_figures.pct", 0.88},
        {"kvropict_libreoffice_greys", data + "kvropict_libreoffice_greys.pct", 0.95},
        {"kvropict_sample", data + "kvropict_sample.pct", 0.95},
    };
    kvr::testing::WriteFileBytes(pictures[0].path, FiguresPicture());
    kvr::testing::WriteFileBytes(pictures[1].path, LinesPicture());
    kvr::testing::WriteFileBytes(pictures[2].path, ClippedPicture());
    std::vector<std::string> sources, metafiles;
    for (const Picture& picture : pictures) {
        sources.push_back(picture.path);
        metafiles.push_back(dir.File(picture.name + ".wmf"));
        ASSERT_EQ(library.Convert(picture.path, metafiles.back()), STATUS_OK) << picture.name;
        const PeerCheck libwmf = kvr::testing::WmfReaderCheck(metafiles.back());
        EXPECT_TRUE(libwmf.accepted()) << picture.name << " " << libwmf.verdict << ": " << libwmf.messages;
    }
    const std::vector<PeerCheck> fromPict = kvr::testing::LibreOfficeRender(sources, dir.File("pict"));
    const std::vector<PeerCheck> fromWmf = kvr::testing::LibreOfficeRender(metafiles, dir.File("wmf"));
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (const PeerCheck& rendering : {fromPict[i], fromWmf[i]})
            ASSERT_TRUE(rendering.accepted())
                << pictures[i].name << " " << rendering.verdict << ": " << rendering.messages;
        pairs.emplace_back(fromPict[i].output, fromWmf[i].output);
    }
    std::vector<kvr::testing::AlikeCheck> checks;
    for (size_t i = 0; i < pairs.size(); ++i) checks.push_back({pairs[i], pictures[i].name, pictures[i].least});
    kvr::testing::ExpectRenderingsAlike(checks);
}

}  // namespace
}  // namespace kvr::pict_import::testing
