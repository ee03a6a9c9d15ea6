// Broken metafiles end the second-version reader with a status, never with a
// crash, an unbounded allocation or a temporary file left behind.
#include <gtest/gtest.h>

#include <random>

#include "kvr/frame/byte_order.h"
#include "kvr/metafile/record_functions.h"
#include "reader_test_support.h"
#include "rle_bitmaps.h"

namespace kvr::testing {
namespace {

// Each load through this fixture checks two things: the status, which the test compares, and the
// auxiliary folder, which must hold no reader files afterwards, whether the load succeeded or
// failed.
class MalformedMetafiles : public ::testing::Test {
protected:
    FilterStatus Load(const std::vector<uint8_t>& bytes) {
        ShapeLoad r = LoadShapeBytes(input_, bytes, &options_);
        // The objects go before the folder is listed, so the check covers what remains once the
        // caller has let go of the result.
        r.first.reset();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns a status.
        EXPECT_TRUE(KvrFiles(aux_).empty());
        return r.status;
    }
    ScratchDir input_;
    ScratchDir aux_;
    // Must stay below aux_: members are initialised in the order of their declaration, and this
    // one reads the path of aux_.
    FilterOptions options_ = OptionsWithAuxPath(aux_.path().string());
};

std::vector<uint8_t> WithRecordSize(std::vector<uint8_t> file, uint32_t sizeWords) {
    // Offset 18 is the end of the nine-word header, so this suits only files without a placeable
    // header. The file is taken by value, which leaves the caller's copy whole for further cases.
    PutU32(&file[18], sizeWords);  // the first record after the header
    return file;
}

TEST_F(MalformedMetafiles, EndWithTheirStatus) {
    const std::vector<uint8_t> rectangle = Metafile({{META_RECTANGLE, {20, 30, 10, 0}}});
    // Four pixels of value 1, the end of the line, then a count of 4 with nothing behind it.
    std::vector<uint8_t> rle = RleBitmapFile(4, 2, 8, 2, {4, 1, 0, 0, 4});  // a run without its value
    // Input that runs out gives STATUS_READ: 21 bytes are the 18 of the header and half of a
    // six-byte record head, and dropping 6 bytes removes the end record. A record size below three
    // words cannot hold its own size and function. Two polygons of 0xFFFF points make 131070, a
    // sum that no longer fits 16 bits.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FilterStatus status;
    } cases[] = {
        {"record below three words", WithRecordSize(rectangle, 2), STATUS_BAD_FORMAT},
        {"record past the end", WithRecordSize(rectangle, 0x7FFFFFFF), STATUS_BAD_FORMAT},
        {"input ends inside a record head", std::vector<uint8_t>(rectangle.begin(), rectangle.begin() + 21),
         STATUS_READ},
        {"no end record", std::vector<uint8_t>(rectangle.begin(), rectangle.end() - 6), STATUS_READ},
        {"rectangle short of its corners", Metafile({{META_RECTANGLE, {20, 30}}}), STATUS_BAD_FORMAT},
        // Drawing records that do not fit are left out and reading goes on.
        {"polygon count past the record", Metafile({{META_POLYGON, {0xFFFF, 1, 2}}}), STATUS_OK},
        {"polypolygon counts past the record", Metafile({{META_POLY_POLYGON, {0xFFFF, 3}}}), STATUS_OK},
        {"polypolygon points past the record", Metafile({{META_POLY_POLYGON, {2, 0xFFFF, 0xFFFF, 0, 0}}}),
         STATUS_OK},
        {"text count past the record", Metafile({{META_EXT_TEXT_OUT, {0, 0, 65027, 0, 'a'}}}), STATUS_OK},
        {"escape count past the record", Metafile({{META_ESCAPE, {15, 500, 1}}}), STATUS_BAD_FORMAT},
        {"palette count past the record", Metafile({{META_CREATE_PALETTE, {0x300, 1000, 0}}}), STATUS_BAD_FORMAT},
        {"font record too short", Metafile({{META_CREATE_FONT_INDIRECT, {12}}}), STATUS_BAD_FORMAT},
        {"bitmap record shorter than its head", Metafile({{META_STRETCH_DIB, {0x20, 0xCC, 0}}}), STATUS_OK},
        {"bitmap rows past the record",
         Metafile({{META_STRETCH_DIB, WithDib({0x20, 0xCC, 0, 9, 9, 0, 0, 9, 9, 0, 0},
                                              [] {
                                                  auto dib = PackedDib(9, 9, 8);
                                                  // Rows of nine 8-bit pixels are padded to 12 bytes,
                                                  // so taking off 10 leaves the last row incomplete.
                                                  dib.resize(dib.size() - 10);
                                                  return dib;
                                              }())}}),
         STATUS_OK},
        {"DIB header of a bad size", Metafile({{META_STRETCH_DIB, {0x20, 0xCC, 0, 9, 9, 0, 0, 9, 9, 0, 0, 20, 0}}}),
         STATUS_BAD_FORMAT},
        {"run-length data ending inside a run", Metafile({StretchDibitsOfFile(rle)}), STATUS_READ},
        {"pattern brush DIB past the record", Metafile({{META_DIB_CREATE_PATTERN_BRUSH, {5, 0, 40, 0, 8, 0, 8, 0}}}),
         STATUS_BAD_FORMAT},
    };
    for (const Case& c : cases) EXPECT_EQ(Load(c.bytes), c.status) << c.name;
}

// A metafile that uses every kind of record, to mutate.
std::vector<uint8_t> Sample() {
    // The 18 bytes of fixed font fields, zero but for the height: 0xF4, 0xFF is -12, low byte
    // first.
    std::vector<uint8_t> font(18, 0);
    font[0] = 0xF4;
    font[1] = 0xFF;
    font.insert(font.end(), {'A', 'r', 'i', 'a', 'l', 0});
    // The data goes through each kind of run-length code: a run of three, a jump by one column and
    // one row to column 4, a run of two up to the right edge, an end of line, three literal pixels
    // with a padding byte, and the end of the bitmap.
    const TestRecord rle =
        StretchDibitsOfFile(RleBitmapFile(6, 3, 8, 4, {3, 1, 0, 2, 1, 1, 2, 2, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}));
    // Pen, brush and font take slots 0, 1 and 2 in the order of their creation, and the three
    // selections rely on it. The last bitmap has a height of 0xFFFE, or -2, and so is drawn upside
    // down.
    return WmfBuilder()
        .Placeable(0, 0, 1000, 800, 1440)
        .Record(META_SET_WINDOW_ORG, {0, 0})
        .Record(META_SET_WINDOW_EXT, {800, 1000})
        .Record(META_CREATE_PEN_INDIRECT, {0, 2, 0, 0x00FF, 0})
        .Record(META_CREATE_BRUSH_INDIRECT, {2, 0x2000, 0, 1})
        .Record(META_CREATE_FONT_INDIRECT, Words(font))
        .Record(META_SELECT_OBJECT, {0})
        .Record(META_SELECT_OBJECT, {1})
        .Record(META_SELECT_OBJECT, {2})
        .Record(META_SAVE_DC, {})
        .Record(META_INTERSECT_CLIP_RECT, {500, 500, 10, 10})
        .Record(META_SET_WINDOW_EXT, {400, 500})
        .Record(META_ARC, {0, -20, 50, 150, 100, 100, 0, 0})
        .Record(META_POLY_POLYGON, {2, 3, 2, 0, 0, 4, 0, 4, 4, 1, 1, 2, 2})
        .Record(META_EXT_TEXT_OUT, {20, 10, 3, 0, 'a' | 'b' << 8, 'c', 7, 8, 9})
        .Record(META_RESTORE_DC, {-1})
        .Record(rle.function, rle.words)
        .Record(META_STRETCH_DIB, WithDib({0x20, 0xCC, 0, 2, 2, 0, 0, 0xFFFE, 2, 0, 0}, PackedDib(2, 2, 24)))
        .Finish();
}

// Inputs the fuzzer found, kept as they came: each loads with a status.
TEST_F(MalformedMetafiles, FuzzerFindingsEndWithAStatus) {
    const std::string folder = std::string(KVR_TEST_SOURCE_DIR) + "/tests/testdata/fuzz";
    for (const char* name : {"zero_stride_tall_dib.wmf", "zero_width_rle4_dib.wmf"}) {
        const FilterStatus status = Load(ReadFileBytes(folder + "/" + name));
        // Which of the two statuses comes back is left open; what counts is that the load returns
        // and leaves no files.
        EXPECT_TRUE(status == STATUS_OK || status == STATUS_BAD_FORMAT) << name << ": " << status;
    }
}

TEST_F(MalformedMetafiles, RandomAndMutatedInputsEndWithAStatus) {
    const std::vector<uint8_t> sample = Sample();
    // The unchanged sample must load, or the mutations would start from a file that already stops
    // the reader early.
    ASSERT_EQ(Load(sample), STATUS_OK);
    // A fixed seed gives the same inputs on every run, so the round number in a failure message is
    // enough to find the input again.
    std::mt19937 random(1313);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes;
        // Every fourth round uses up to 299 random bytes, and every second one of these starts
        // with the placeable key, as random bytes would rarely get past the header test. The size
        // check keeps the four-byte key inside the buffer.
        if (round % 4 == 0) {
            bytes.resize(random() % 300);
            for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
            if (round % 8 == 0 && bytes.size() >= 4) PutU32(bytes.data(), 0x9AC6CDD7);  // past the header test
        } else {
            bytes = sample;
            // One to eight whole bytes are replaced; a hit may repeat a position or write the
            // value already there.
            for (int flips = 1 + random() % 8; flips > 0; --flips) {
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            }
            // Cuts the file to a random length below its full size, possibly to nothing, so that
            // reads run out at arbitrary places.
            if (round % 5 == 0) bytes.resize(random() % bytes.size());
        }
        FilterStatus status = Load(bytes);
        EXPECT_TRUE(status == STATUS_OK || status == STATUS_READ || status == STATUS_NOT_METAFILE ||
                    status == STATUS_BAD_FORMAT || status == STATUS_SEEK_INPUT)
            << "round " << round << ": " << status;
    }
}

}  // namespace
}  // namespace kvr::testing
