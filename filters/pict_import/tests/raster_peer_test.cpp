// Bit and pixel maps read back by Pillow from the metafiles the import
// writes: real programs' raster pictures decode to the drawing they were
// made from, the builder's maps of every depth to their own pixels; and
// LibreOffice puts each string of a picture with text where it puts it
// for the picture.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "kvr/pict/pict_format.h"
#include "kvr/testing/filter_library.h"
#include "kvr/testing/fixtures.h"
#include "kvr/testing/peers.h"
#include "kvr/testing/pictures.h"
#include "kvr/testing/wmf_lister.h"
#include "pict_import_support.h"

namespace kvr::pict_import::testing {
namespace {

using namespace kvr::pict;
using kvr::testing::FilterLibrary;
using kvr::testing::PeerCheck;
using kvr::testing::ScratchDir;
using Pixel = std::array<int, 3>;
using Pixels = std::vector<std::vector<Pixel>>;
using Rows = std::vector<std::vector<uint8_t>>;
using PixMapSpec = PictBuilder::PixMapSpec;

std::string Data(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + name; }

Pixels Decode(const std::string& path) {
    const PeerCheck decoded = kvr::testing::PillowDecode(path);
    EXPECT_TRUE(decoded.accepted()) << path << " " << decoded.verdict << ": " << decoded.messages;
    Pixels pixels;
    std::istringstream lines(decoded.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<Pixel> row;
        for (std::string field; fields >> field;) {
            Pixel p{};
            if (std::sscanf(field.c_str(), "%d,%d,%d", &p[0], &p[1], &p[2]) == 3) row.push_back(p);
        }
        if (!row.empty()) pixels.push_back(row);
    }
    return pixels;
}

// Converts a picture with KVRIPICT and decodes the DIB of the metafile's
// one StretchDIBits as a bitmap file of its own.
Pixels ConvertAndDecode(const FilterLibrary& library, const std::string& picture, const ScratchDir& dir,
                        const std::string& name) {
    const std::string wmf = dir.File(name + ".wmf");
    EXPECT_EQ(library.Convert(picture, wmf), STATUS_OK) << name;
    const PeerCheck libwmf = kvr::testing::WmfReaderCheck(wmf);
    EXPECT_TRUE(libwmf.accepted()) << name << " " << libwmf.verdict << ": " << libwmf.messages;
    const kvr::testing::WmfListing listing = kvr::testing::ListWmf(kvr::testing::ReadFileBytes(wmf));
    const auto blits = listing.RecordsWith("StretchDIBits");
    EXPECT_EQ(blits.size(), 1u) << name << "\n" << listing.Dump();
    if (blits.empty()) return {};
    // Raster operation, colour use and eight coordinates, then the DIB.
    const size_t at = 22;
    const std::vector<uint8_t> dib = blits[0]->Bytes(at, blits[0]->params.size() * 2 - at);
    const uint16_t bits = kvr::testing::ReadLE16(dib, 14);
    const uint32_t colours = bits <= 8 ? 1u << bits : 0;
    kvr::testing::LittleEndianBuilder file;
    file.U16(0x4D42).U32(static_cast<uint32_t>(14 + dib.size())).U32(0).U32(14 + 40 + 4 * colours).Bytes(dib);
    const std::string bmp = dir.File(name + ".bmp");
    kvr::testing::WriteFileBytes(bmp, file.bytes());
    return Decode(bmp);
}

int LargestDifference(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t y = 0; y < a.size(); ++y) {
        if (a[y].size() != b[y].size()) return 256;
        for (size_t x = 0; x < a[y].size(); ++x)
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a[y][x][c] - b[y][x][c]));
    }
    return largest;
}

TEST(PictRasterPeer, RealProgramsPicturesDecodeToTheirSource) {
    FilterLibrary library("KVRIPICT");
    ASSERT_TRUE(library.loaded());
    ScratchDir dir;
    const Pixels source = Decode(Data("source.png"));
    ASSERT_EQ(source.size(), 21u);
    // ImageMagick rounds its 16-bit samples to 8 bits and may merge close
    // colours into one palette entry: a few levels apart at most.
    for (const char* name : {"imagemagick_direct", "imagemagick_palette", "netpbm_ppmtopict"}) {
        const Pixels decoded = ConvertAndDecode(library, Data(std::string(name) + ".pct"), dir, name);
        EXPECT_LE(LargestDifference(decoded, source), 3) << name;
    }
}

// Every depth the builder writes, with the pixels it should give: a
// 5 x 3 map whose pixel (x, y) has colour index (x + 2y) mod the depth's
// colours, each index a grey of its own.
TEST(PictRasterPeer, MapsOfEveryDepthDecodeToTheirPixels) {
    FilterLibrary library("KVRIPICT");
    ASSERT_TRUE(library.loaded());
    ScratchDir dir;
    const int width = 5, height = 3;
    auto grey = [](int index, int colours) { return index * 255 / (colours - 1); };
    struct Depth {
        const char* name;
        int colours;
        std::vector<uint8_t> picture;
    };
    std::vector<Depth> depths;
    for (uint16_t bits : {1, 4, 8}) {
        const int colours = 1 << bits;
        PixMapSpec map;
        map.rowBytes = static_cast<uint16_t>(bits == 8 ? 8 : bits == 4 ? 4 : 2);  // 8: packed rows
        map.bounds = {0, 0, height, width};
        map.pixelSize = map.cmpSize = bits;
        for (int i = 0; i < colours; ++i) {
            const uint16_t g = static_cast<uint16_t>(grey(i, colours) * 257);
            map.colours.push_back({g, g, g});
        }
        Rows rows;
        for (int y = 0; y < height; ++y) {
            std::vector<uint8_t> row(map.rowBytes, 0);
            for (int x = 0; x < width; ++x) {
                const int index = (x + 2 * y) % colours;
                const int bit = x * bits;
                row[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
            }
            rows.push_back(row);
        }
        depths.push_back({bits == 1   ? "1 bit"
                          : bits == 4 ? "4 bits"
                                      : "8 bits",
                          colours, V2({0, 0, height, width}).PixMap(OP_PACK_BITS_RECT, map, rows).Finish()});
    }
    // Direct pixels: 16 bits (5 bits a component, packType 3) and 32 bits
    // (packType 4), greys of 32 levels so that both give the same colours.
    for (uint16_t bits : {16, 32}) {
        PixMapSpec map;
        map.rowBytes = static_cast<uint16_t>(bits == 16 ? 2 * width : 4 * width);
        map.bounds = {0, 0, height, width};
        map.pixelSize = bits;
        map.cmpCount = 3;
        map.cmpSize = bits == 16 ? 5 : 8;
        map.packType = bits == 16 ? kPackTypeWords : kPackTypePlanes;
        Rows rows;
        for (int y = 0; y < height; ++y) {
            std::vector<uint8_t> row;
            std::vector<uint8_t> plane;
            for (int x = 0; x < width; ++x) {
                const int level = ((x + 2 * y) % 32);
                if (bits == 16) {
                    const uint16_t v = static_cast<uint16_t>(level << 10 | level << 5 | level);
                    row.insert(row.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
                } else {
                    plane.push_back(static_cast<uint8_t>(level << 3));
                }
            }
            if (bits == 32)
                for (int p = 0; p < 3; ++p) row.insert(row.end(), plane.begin(), plane.end());
            rows.push_back(row);
        }
        if (bits == 32) map.rowBytes = static_cast<uint16_t>(4 * width);
        depths.push_back({bits == 16 ? "16 bits" : "32 bits", 0,
                          V2({0, 0, height, width}).PixMap(OP_DIRECT_BITS_RECT, map, rows).Finish()});
    }
    for (const Depth& depth : depths) {
        const std::string picture = dir.File("map.pct");
        kvr::testing::WriteFileBytes(picture, depth.picture);
        const Pixels decoded = ConvertAndDecode(library, picture, dir, "map");
        Pixels expected(height, std::vector<Pixel>(width));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int g =
                    depth.colours ? grey((x + 2 * y) % depth.colours, depth.colours) : ((x + 2 * y) % 32) << 3;
                expected[y][x] = {g, g, g};
            }
        }
        EXPECT_EQ(LargestDifference(decoded, expected), 0) << depth.name;
    }
}

TEST(PictRasterPeer, LibreOfficePutsEachStringWhereItPutsItForThePicture) {
    FilterLibrary library("KVRIPICT");
    ASSERT_TRUE(library.loaded());
    ScratchDir dir;
    PictBuilder pict = V2({0, 0, 200, 300});
    pict.Op(OP_TX_FONT).U16(21).Op(OP_TX_SIZE).U16(24);
    pict.RgbFgColor(0xFFFF, 0, 0).LongText(40, 10, "RED");
    pict.RgbFgColor(0, 0, 0xFFFF).LongText(180, 200, "BLUE");
    const std::string picture = dir.File("text.pct");
    kvr::testing::WriteFileBytes(picture, pict.Finish());
    const std::string wmf = dir.File("text.wmf");
    ASSERT_EQ(library.Convert(picture, wmf), STATUS_OK);
    EXPECT_TRUE(kvr::testing::WmfReaderCheck(wmf).accepted());
    const std::vector<std::string> renderings = kvr::testing::Renderings({picture, wmf}, dir.File("render"));
    ASSERT_EQ(renderings.size(), 2u);
    // The drawing runs from the red string's corner to the blue one's: red
    // in the top left quarter, blue in the bottom right, in both.
    const std::vector<kvr::testing::Region> quarters = {{0, 0, 0.5, 0.5}, {0.5, 0.5, 1, 1}};
    for (const std::string& png : renderings) {
        const auto colours = kvr::testing::ColoursIn(png, quarters);
        ASSERT_EQ(colours.size(), 2u) << png;
        EXPECT_GT(colours[0].red, 0.02) << png;
        EXPECT_LT(colours[0].blue, 0.005) << png;
        EXPECT_GT(colours[1].blue, 0.02) << png;
        EXPECT_LT(colours[1].red, 0.005) << png;
    }
}

}  // namespace
}  // namespace kvr::pict_import::testing
