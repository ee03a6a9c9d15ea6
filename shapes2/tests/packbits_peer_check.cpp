// A real PackBits decoder (Pillow's TIFF reader, compression 32773) reads
// rows packed by PackBits back to the source rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kvr/shapes2/packbits.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/fixtures.h"

namespace kvr::shapes2 {
namespace {

using namespace kvr::testing;
using Bytes = std::vector<uint8_t>;

constexpr const char* kPython = "/usr/bin/python3";

// A one-strip 8-bit greyscale TIFF whose rows are each packed by PackBits.
Bytes PackBitsTiff(const std::vector<Bytes>& rows) {
    // Rows are packed one at a time and then joined, because TIFF does not let a packet run across
    // a row boundary.
    Bytes strip;
    for (const Bytes& row : rows) {
        const Bytes packed = PackBits(row);
        strip.insert(strip.end(), packed.begin(), packed.end());
    }
    // The first row sets the width, so the caller must pass at least one row and rows of equal
    // length.
    const uint32_t width = static_cast<uint32_t>(rows[0].size());
    const uint32_t height = static_cast<uint32_t>(rows.size());
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    // The TIFF header takes 8 bytes: the byte order mark, the number 42 and the directory offset.
    // The strip follows directly.
    const uint32_t stripOffset = 8;
    // The directory must start at an even offset. A strip of 5 bytes is counted as 6, giving 8 + 6
    // = 14.
    const uint32_t ifdOffset = stripOffset + static_cast<uint32_t>(strip.size() + (strip.size() & 1));
    // TIFF wants the tags in ascending order. Type 3 is a 16-bit value and type 4 a 32-bit one.
    // Rows per strip (278) equals the height, which makes a single strip, and its byte count (279)
    // leaves out the padding.
    const Entry entries[] = {
        {256, 4, width}, {257, 4, height}, {258, 3, 8},
        {259, 3, 32773}, {262, 3, 1},      {273, 4, stripOffset},
        {277, 3, 1},     {278, 4, height}, {279, 4, static_cast<uint32_t>(strip.size())},
    };
    LittleEndianBuilder tiff;
    tiff.Text("II").U16(42).U32(ifdOffset).Bytes(strip);
    // Writes the byte that ifdOffset has already allowed for; the two conditions must stay in
    // step.
    if (strip.size() & 1) tiff.U8(0);
    tiff.U16(static_cast<uint16_t>(std::size(entries)));
    for (const Entry& e : entries) {
        // Every entry holds one value, short enough to stand in the entry itself instead of behind
        // an offset.
        tiff.U16(e.tag).U16(e.type).U32(1);
        if (e.type == 3) {
            // A 16-bit value fills the first half of the 4-byte field, and zeros fill the rest.
            tiff.U16(static_cast<uint16_t>(e.value)).U16(0);
        } else {
            tiff.U32(e.value);
        }
    }
    // A next-directory offset of 0 ends the chain: the file has one image.
    tiff.U32(0);
    return tiff.Take();
}

TEST(PackBitsPeer, PillowDecodesPackedRowsToTheSourceRows) {
    ASSERT_EQ(RunCommand(std::string(kPython) + " -c 'import PIL'").exitCode, 0)
        << "Pillow is missing: install python3-pil (scripts/ensure-packages.sh installs the peers)";
    // Rows that exercise every packet form: long runs, pairs, literals and
    // runs across the 127-byte chunk border.
    std::mt19937 random(11);
    std::vector<Bytes> rows;
    for (int r = 0; r < 24; ++r) {
        // At 300 bytes a row is longer than two chunks of 127.
        Bytes row(300);
        for (size_t x = 0; x < row.size(); ++x) {
            // Six rows of each form: runs of 40, pairs of equal bytes, random bytes, and 0xFF
            // mixed at random with the low byte of x. The fixed seed repeats the same rows on each
            // run.
            switch (r % 4) {
                case 0: row[x] = static_cast<uint8_t>(x / 40); break;
                case 1: row[x] = static_cast<uint8_t>((x / 2) % 3); break;
                case 2: row[x] = static_cast<uint8_t>(random()); break;
                default: row[x] = static_cast<uint8_t>(random() % 2 ? 0xFF : x); break;
            }
        }
        rows.push_back(row);
    }
    ScratchDir dir;
    const std::string path = dir.File("packed.tif");
    WriteFileBytes(path, PackBitsTiff(rows));
    // The script checks the compression Pillow reports, so a pass means the strip really went
    // through its PackBits decoder. Hex keeps the pixels intact as text output.
    const std::string script =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
        "assert im.info.get('compression') == 'packbits', im.info\n"
        "sys.stdout.write(im.tobytes().hex())\n";
    CommandResult result = RunCommand(std::string(kPython) + " -c " + ShellQuote(script) + " " + ShellQuote(path));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Two lowercase digits per byte and nothing between rows, the form that bytes.hex() gives for
    // an 8-bit greyscale image.
    std::string expected;
    static const char* kHex = "0123456789abcdef";
    for (const Bytes& row : rows) {
        for (uint8_t b : row) {
            expected += kHex[b >> 4];
            expected += kHex[b & 15];
        }
    }
    EXPECT_EQ(result.output, expected);
}

}  // namespace
}  // namespace kvr::shapes2
