// Bitmap headers, colour counts, row sizes and the stream reader of bitmap
// files, on files made by Pillow and ImageMagick and on built bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvr/frame/bitmap.h"
#include "kvr/frame/paged_file.h"
#include "kvr/testing/byte_builder.h"
#include "kvr/testing/case_names.h"
#include "kvr/testing/fixtures.h"

using namespace kvr;
using kvr::testing::LittleEndianBuilder;
using kvr::testing::ReadFileBytes;
using kvr::testing::ScratchDir;
using kvr::testing::WriteFileBytes;

namespace {

std::string Fixture(const std::string& name) { return std::string(KVR_TEST_SOURCE_DIR) + "/testdata/" + name; }

struct ReadResult {
    FilterStatus status = 0;
    int64_t position = -1;  // where the stream stands after the reader
};

// Runs the reader on a file through the paged layer, from a fresh gCurrentDib.
ReadResult ReadHeadersOf(const std::string& path) {
    // The reader leaves its results in this global, where the tests look after the stream is
    // closed. Without the reset, a value from an earlier read could pass for a new one.
    ResetCurrentDib();
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    // The ASSERT macros return without a value and can't be used in a function that returns one,
    // so a failed open is recorded here and handled by the check below.
    EXPECT_NE(stream, nullptr) << path;
    if (!stream) return {};
    ReadResult result;
    result.status = ReadDibHeadersFromStream(stream);
    result.position = TellPaged(stream);
    ClosePagedFile(stream);
    return result;
}

// The reader takes a paged stream, not a buffer, so built bytes go through a scratch file. The
// directory object stays in scope until the read is over.
ReadResult ReadHeadersOf(const std::vector<uint8_t>& bytes) {
    ScratchDir scratch;
    WriteFileBytes(scratch.File("bitmap.bmp"), bytes);
    return ReadHeadersOf(scratch.File("bitmap.bmp"));
}

// A bitmap file with a 40-byte information header; fileSize and dataOffset 0
// mean "as the content implies".
struct InfoBitmap {
    // The defaults describe a valid 4 x 2 bitmap at 8 bits: 14 + 40 bytes of headers, two palette
    // entries of 4 bytes and two rows of 4 bytes, 70 bytes in all. A test then changes only the
    // fields it is about.
    bool fileHeader = true;
    uint32_t fileSize = 0;
    uint32_t dataOffset = 0;
    uint32_t headerSize = 40;
    int32_t width = 4;
    int32_t height = 2;
    uint16_t planes = 1;
    uint16_t bitCount = 8;
    uint32_t imageSize = 0;
    // What the header claims is separate from what paletteEntries writes, so a case can make the
    // two disagree. To get a valid file, change both together.
    uint32_t colorsUsed = 2;
    uint32_t paletteEntries = 2;  // 4-byte entries written
    uint32_t dataBytes = 8;

    std::vector<uint8_t> Bytes() const {
        LittleEndianBuilder body;
        body.U32(headerSize).S32(width).S32(height).U16(planes).U16(bitCount).U32(0).U32(imageSize);
        body.S32(2835).S32(2835).U32(colorsUsed).U32(0);
        // Entry i holds i, 2i and 3i, each cut to 8 bits, so a shifted or swapped entry shows up
        // in a comparison.
        for (uint32_t i = 0; i < paletteEntries; ++i) body.U8(uint8_t(i)).U8(uint8_t(2 * i)).U8(uint8_t(3 * i)).U8(0);
        // Must be taken before the image data is appended, while the body holds only the header
        // and palette: 14 + 40 + 8 = 62 by default. The file size below is taken after the data,
        // giving 70.
        uint32_t offset = dataOffset ? dataOffset : uint32_t(14 + body.size());
        for (uint32_t i = 0; i < dataBytes; ++i) body.U8(uint8_t(0xA0 + i));
        LittleEndianBuilder file;
        // Without a file header, the fileSize and dataOffset fields have no effect on the bytes.
        if (fileHeader)
            file.U16(BITMAP_TYPE_BM).U32(fileSize ? fileSize : uint32_t(14 + body.size())).U32(0).U32(offset);
        file.Append(body);
        return file.Take();
    }
};

// Lets a parameter list state a case as its difference from the valid default. The argument is a
// plain function pointer, so only lambdas without captures fit.
InfoBitmap With(void (*change)(InfoBitmap&)) {
    InfoBitmap bitmap;
    change(bitmap);
    return bitmap;
}

// A bitmap without colour table; its data bytes stay few whatever the size.
InfoBitmap TrueColour(int32_t width, int32_t height, uint16_t bitCount) {
    // The few data bytes suffice because the header reader doesn't need the rows to be present.
    // Both colour fields go to 0 together, which puts the image data at byte 54.
    InfoBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitCount = bitCount;
    bitmap.colorsUsed = 0;
    bitmap.paletteEntries = 0;
    return bitmap;
}

}  // namespace

TEST(BitmapHeaders, EncodeAndDecodeFieldByFieldLittleEndian) {
    // The field values differ from each other and the long ones have four different bytes, so a
    // swapped field or a wrong byte order changes the result.
    BitmapFileHeader file{BITMAP_TYPE_BM, 0x01020304, 5, 6, 0x0A0B0C0D};
    uint8_t fileBytes[14];
    WriteBitmapFileHeader(file, fileBytes);
    // The expected bytes are built without the code under test. A round trip alone would miss an
    // error made the same way in writing and reading.
    LittleEndianBuilder expectedFile;
    expectedFile.Text("BM").U32(0x01020304).U16(5).U16(6).U32(0x0A0B0C0D);
    EXPECT_EQ(std::vector<uint8_t>(fileBytes, fileBytes + 14), expectedFile.bytes());
    BitmapFileHeader fileBack;
    ReadBitmapFileHeader(fileBack, fileBytes);
    EXPECT_EQ(fileBack.type, file.type);
    EXPECT_EQ(fileBack.fileSize, file.fileSize);
    EXPECT_EQ(fileBack.reserved2, 6);
    EXPECT_EQ(fileBack.dataOffset, file.dataOffset);

    // The negative width and resolution check that signs survive, and 300000 checks that the
    // height isn't cut to 16 bits.
    BitmapInfoHeader info{40, -7, 300000, 1, 24, 2, 0x11223344, -1, 3780, 257, 9};
    uint8_t infoBytes[40];
    WriteBitmapInfoHeader(info, infoBytes);
    LittleEndianBuilder expectedInfo;
    expectedInfo.U32(40).S32(-7).S32(300000).U16(1).U16(24).U32(2).U32(0x11223344).S32(-1).S32(3780).U32(257).U32(9);
    EXPECT_EQ(std::vector<uint8_t>(infoBytes, infoBytes + 40), expectedInfo.bytes());
    BitmapInfoHeader infoBack;
    ReadBitmapInfoHeader(infoBack, infoBytes);
    EXPECT_EQ(infoBack.width, -7);
    EXPECT_EQ(infoBack.height, 300000);
    EXPECT_EQ(infoBack.bitCount, 24);
    EXPECT_EQ(infoBack.compression, 2u);
    EXPECT_EQ(infoBack.imageSize, 0x11223344u);
    EXPECT_EQ(infoBack.xPelsPerMeter, -1);
    EXPECT_EQ(infoBack.colorsUsed, 257u);
    EXPECT_EQ(infoBack.colorsImportant, 9u);

    LittleEndianBuilder core;
    // 40000 lies above the signed 16-bit range: read as signed it would come back as -25536.
    core.U32(12).U16(40000).U16(3).U16(1).U16(4);
    BitmapCoreHeader coreBack;
    ReadBitmapCoreHeader(coreBack, core.bytes().data());
    EXPECT_EQ(coreBack.headerSize, 12u);
    EXPECT_EQ(coreBack.width, 40000);  // unsigned in a core header
    EXPECT_EQ(coreBack.height, 3);
    EXPECT_EQ(coreBack.bitCount, 4);
}

TEST(BitmapHeaders, PaletteCopiesMoveEntriesUnchanged) {
    uint8_t table[256][4] = {};
    std::vector<uint8_t> source{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The source holds three entries but two are asked for, so one entry too many would put 9 into
    // table[2][0].
    CopyPaletteFromBuffer(table, source.data(), 2);
    EXPECT_EQ(table[1][3], 8);
    EXPECT_EQ(table[2][0], 0);  // only the entries asked for
    // The filler differs from the zeros in the unused table entries, so writing past the second
    // entry would be visible in the output.
    std::vector<uint8_t> out(12, 0xEE);
    CopyPaletteToBuffer(table, out.data(), 2);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(BitmapColorCount, FollowsColoursUsedElseTheBitCount) {
    // Only 1, 4 and 8 bits imply a colour table, of 2 to the power of the bit count; the other
    // depths listed give 0.
    for (auto [bits, count] : std::vector<std::pair<uint16_t, uint16_t>>{
             {1, 2}, {4, 16}, {8, 256}, {0, 0}, {2, 0}, {16, 0}, {24, 0}, {32, 0}})
        EXPECT_EQ(ColorCountForBits(bits), count) << bits << " bits";

    // The returned vector is a temporary that lives to the end of the full expression. That is
    // long enough here, because GetDibColorCount returns a number and keeps nothing the test uses
    // later.
    auto info = [](uint16_t bits, uint32_t used) {
        std::vector<uint8_t> bytes(40);
        BitmapInfoHeader header{40, 1, 1, 1, bits, 0, 0, 0, 0, used, 0};
        WriteBitmapInfoHeader(header, bytes.data());
        return bytes;
    };
    EXPECT_EQ(GetDibColorCount(info(8, 20).data()), 20);
    EXPECT_EQ(GetDibColorCount(info(24, 0).data()), 0);
    EXPECT_EQ(GetDibColorCount(info(4, 0).data()), 16);
    EXPECT_EQ(GetDibColorCount(info(24, 3).data()), 3);  // a display palette for a true-colour bitmap

    // A core header is only 12 bytes long: the count comes from its own bit count.
    LittleEndianBuilder core;
    // The vector holds exactly these 12 bytes. The colours used of an information header lie at
    // byte 32, so looking for them here would read past the end.
    core.U32(12).U16(5).U16(5).U16(1).U16(8);
    std::vector<uint8_t> coreBytes = core.Take();
    EXPECT_EQ(GetDibColorCount(coreBytes.data()), 256);

    ResetCurrentDib();
    // Only the information header is filled in, so the count must be worked out from it and not
    // taken from the stored colorCount, which the reset left at 0.
    gCurrentDib.infoHeader.bitCount = 1;
    EXPECT_EQ(GetCurrentDibColorCount(), 2);
    gCurrentDib.infoHeader.colorsUsed = 7;
    EXPECT_EQ(GetCurrentDibColorCount(), 7);
    // Leaves no hand-set header behind in the global for later tests.
    ResetCurrentDib();
}

// rowSize counts the bytes that carry pixels; rowStride is the same row padded to a multiple of 4.
struct RowCase {
    int32_t width;
    uint16_t bits, planes;
    uint32_t rowSize, rowStride;
};

TEST(BitmapRowSize, IsTheTrueByteCountOfARowInFullWidth) {
    // Bits are rounded up to whole bytes for each plane before the planes are multiplied: 7 pixels
    // at 4 bits take 28 bits, so 4 bytes, and four planes take 16. Rounding the total of 112 bits
    // instead would give 14. For one plane, 33 pixels at 1 bit need 5 bytes and a stride of 8.
    const RowCase cases[] = {
        {33, 1, 1, 5, 8},
        {10, 24, 1, 30, 32},
        {5, 32, 1, 20, 20},
        {5, 16, 1, 10, 12},  // not width x 3
        {3, 16, 1, 6, 8},
        {7, 4, 1, 4, 4},
        {7, 4, 4, 16, 16},
        {1, 1, 1, 1, 4},
        {30000, 24, 1, 90000, 90000},  // beyond 16 bits
        {100000, 32, 1, 400000, 400000},
    };
    for (const RowCase& c : cases) {
        uint32_t row = DibRowSize(c.width, c.bits, c.planes);
        EXPECT_EQ(row, c.rowSize) << c.width << " x " << c.bits << " bits x " << c.planes;
        EXPECT_EQ(DibRowStride(row), c.rowStride) << c.width << " x " << c.bits << " bits";
    }
    // No row: not positive, or too long to address with its padding in 32 bits.
    EXPECT_EQ(DibRowSize(0, 8, 1), 0u);
    EXPECT_EQ(DibRowSize(-5, 8, 1), 0u);
    // At 32 bits this width needs 8589934588 bytes, beyond 32 bits. At 8 bits it needs 2147483647,
    // and the padded stride of 2147483648 still fits, so that row is accepted.
    EXPECT_EQ(DibRowSize(0x7FFFFFFF, 32, 1), 0u);
    EXPECT_EQ(DibRowSize(0x7FFFFFFF, 8, 1), 0x7FFFFFFFu);
}

// What the reader should report for one fixture. core marks a file with a 12-byte header and
// 3-byte palette entries instead of 40 and 4.
struct RealFile {
    const char* name;
    bool core;
    uint16_t bits;
    int32_t width, height;
    uint16_t colorCount;
    uint32_t dataOffset, rowSize, rowStride;
};

// GoogleTest finds this by the type's namespace and prints the name instead of the raw bytes of
// the struct.
void PrintTo(const RealFile& f, std::ostream* out) { *out << f.name; }

class BitmapFromRealWriter : public ::testing::TestWithParam<RealFile> {};

TEST_P(BitmapFromRealWriter, ReaderAgreesWithTheWriter) {
    const RealFile& f = GetParam();
    // The raw bytes serve as the reference for the sizes and palette below, independent of the
    // reader.
    std::vector<uint8_t> bytes = ReadFileBytes(Fixture(f.name));
    ReadResult read = ReadHeadersOf(Fixture(f.name));
    // Stops here on failure, since the fields checked below mean nothing unless the read
    // succeeded.
    ASSERT_EQ(read.status, STATUS_OK) << f.name;

    const CurrentDib& dib = gCurrentDib;
    EXPECT_EQ(dib.fileHeader.type, BITMAP_TYPE_BM);
    EXPECT_EQ(dib.fileHeader.dataOffset, f.dataOffset);
    EXPECT_EQ(read.position, f.dataOffset) << "the stream stands at the image data";
    // Holds for core files too: the reader widens their 12-byte header into an information header,
    // so later code deals with one form.
    EXPECT_EQ(dib.infoHeader.headerSize, 40u);
    EXPECT_EQ(dib.infoHeader.width, f.width);
    EXPECT_EQ(dib.infoHeader.height, f.height);
    EXPECT_EQ(dib.infoHeader.bitCount, f.bits);
    EXPECT_EQ(dib.infoHeader.planes, 1);
    EXPECT_EQ(dib.colorCount, f.colorCount);
    EXPECT_EQ(dib.rowSize, f.rowSize);
    EXPECT_EQ(dib.rowStride, f.rowStride);
    // The writers' own sizes: image data to the end of the file, no padding.
    EXPECT_EQ(dib.infoHeader.imageSize, bytes.size() - f.dataOffset);
    EXPECT_EQ(dib.fileHeader.fileSize, bytes.size());

    // The table starts right after the headers and runs up to the image data where there is one:
    // for the 4-bit core file 14 + 12 + 16 x 3 = 74, for the 8-bit file with 4 colours 14 + 40 + 4
    // x 4 = 70.
    size_t entrySize = f.core ? 3 : 4;
    size_t tableStart = 14 + (f.core ? 12 : 40);
    for (size_t i = 0; i < f.colorCount; ++i) {
        const uint8_t* entry = &bytes[tableStart + i * entrySize];
        EXPECT_EQ(dib.colorTable[i][0], entry[0]) << f.name << " entry " << i;
        EXPECT_EQ(dib.colorTable[i][1], entry[1]) << f.name << " entry " << i;
        EXPECT_EQ(dib.colorTable[i][2], entry[2]) << f.name << " entry " << i;
        // A core entry has no fourth byte, so the widened entry must hold 0 there and not the
        // first byte of the next entry.
        EXPECT_EQ(dib.colorTable[i][3], f.core ? 0 : entry[3]) << f.name << " entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BitmapFromRealWriter,
                         ::testing::Values(RealFile{"pillow-1bit-33x3.bmp", false, 1, 33, 3, 2, 62, 5, 8},
                                           RealFile{"imagemagick-4bit.bmp", false, 4, 5, 3, 16, 118, 3, 4},
                                           RealFile{"pillow-8bit-4colours.bmp", false, 8, 5, 3, 4, 70, 5, 8},
                                           RealFile{"pillow-24bit.bmp", false, 24, 5, 3, 0, 54, 15, 16},
                                           RealFile{"pillow-32bit.bmp", false, 32, 5, 3, 0, 54, 20, 20},
                                           RealFile{"imagemagick-core-4bit.bmp", true, 4, 5, 3, 16, 74, 3, 4},
                                           RealFile{"imagemagick-core-24bit.bmp", true, 24, 5, 3, 0, 26, 15, 16}),
                         kvr::testing::NamedCases(&RealFile::name));

// Opens the file itself instead of using ReadHeadersOf, which would close the stream before the
// rows could be read.
TEST(BitmapReader, ImageDataFollowsTheHeadersInTheStream) {
    std::string path = Fixture("imagemagick-core-4bit.bmp");
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    PagedFile* stream = OpenPagedFile(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(ReadDibHeadersFromStream(stream), STATUS_OK);
    // This size is worked out by the reader, since a core header doesn't store one: 3 rows with a
    // stride of 4 make 12 bytes.
    std::vector<uint8_t> rows(gCurrentDib.infoHeader.imageSize);
    EXPECT_EQ(ReadPaged(rows.data(), 1, static_cast<uint16_t>(rows.size()), stream), int32_t(rows.size()));
    EXPECT_EQ(rows, std::vector<uint8_t>(bytes.begin() + 74, bytes.end()));
    ClosePagedFile(stream);
}

TEST(BitmapReader, ShortHeadersOrPaletteGiveAReadFailure) {
    // Cut real files inside the file header, the size field, the rest of the
    // header and the colour table: every cut is a read failure, not a bitmap.
    struct Cut {
        const char* name;
        std::vector<size_t> lengths;
    };
    // The headers of the first file end at byte 54 and its palette at 70; those of the second end
    // at 26 and 74. The cuts fall on and around these borders, and 69 and 73 each lack just the
    // last palette byte.
    const Cut cuts[] = {{"pillow-8bit-4colours.bmp", {0, 1, 13, 14, 17, 20, 53, 54, 60, 69}},
                        {"imagemagick-core-4bit.bmp", {14, 16, 25, 26, 50, 73}}};
    for (const Cut& cut : cuts) {
        std::vector<uint8_t> whole = ReadFileBytes(Fixture(cut.name));
        for (size_t length : cut.lengths) {
            std::vector<uint8_t> bytes(whole.begin(), whole.begin() + length);
            EXPECT_EQ(ReadHeadersOf(bytes).status, STATUS_READ) << cut.name << " cut to " << length;
        }
    }
}

TEST(BitmapReader, ReadsACoreHeaderFileShorterThanAnInformationHeader) {
    // 1 x 1 at 24 bits: 30 bytes in all, 16 after the file header.
    LittleEndianBuilder file;
    file.U16(BITMAP_TYPE_BM).U32(30).U32(0).U32(26);
    file.U32(12).U16(1).U16(1).U16(1).U16(24);
    // Three bytes of pixel and one of padding, hence a row size of 3 but an image size of 4. A
    // reader that insisted on 40 header bytes would fail on this file.
    file.Bytes({0x10, 0x20, 0x30, 0});
    ReadResult read = ReadHeadersOf(file.Take());
    ASSERT_EQ(read.status, STATUS_OK);
    EXPECT_EQ(read.position, 26);
    EXPECT_EQ(gCurrentDib.rowSize, 3u);
    EXPECT_EQ(gCurrentDib.infoHeader.imageSize, 4u);
}

TEST(BitmapReader, MakesUpTheFileHeaderOfABareBitmap) {
    InfoBitmap bare;
    // The stream now starts with the header size instead of the BM mark.
    bare.fileHeader = false;
    bare.colorsUsed = 0;  // 8 bits: all 256 entries
    bare.paletteEntries = 256;
    bare.imageSize = 8;
    std::vector<uint8_t> bytes = bare.Bytes();
    ReadResult read = ReadHeadersOf(bytes);
    ASSERT_EQ(read.status, STATUS_OK);
    EXPECT_EQ(gCurrentDib.colorCount, 256);
    EXPECT_EQ(gCurrentDib.fileHeader.type, BITMAP_TYPE_BM);
    // 14 + 40 + 256 x 4: the offset counts the 14 bytes of the made-up file header, though the
    // stream doesn't contain them.
    EXPECT_EQ(gCurrentDib.fileHeader.dataOffset, 1078u);
    EXPECT_EQ(gCurrentDib.fileHeader.fileSize, 1078u + 8);
    EXPECT_EQ(gCurrentDib.colorTable[255][2], uint8_t(3 * 255));
    // The real position is 1064, which is the made-up offset of 1078 less the 14 missing bytes.
    // Seeking to dataOffset in such a stream would skip 14 bytes too far.
    EXPECT_EQ(read.position, int64_t(bytes.size() - 8));
}

TEST(BitmapReader, ComputesTheImageSizeWhenTheHeaderGivesNone) {
    InfoBitmap bitmap;
    bitmap.width = 5;
    bitmap.height = 3;
    bitmap.dataBytes = 24;
    ASSERT_EQ(ReadHeadersOf(bitmap.Bytes()).status, STATUS_OK);
    EXPECT_EQ(gCurrentDib.infoHeader.imageSize, 24u);  // stride 8 x 3 rows
    // Image data, then 54 bytes of headers, then two palette entries: 86 bytes.
    EXPECT_EQ(gCurrentDib.fileHeader.fileSize, 24u + 54 + 8);

    ResetCurrentDib();
    EXPECT_EQ(gCurrentDib.infoHeader.imageSize, 0u);
    EXPECT_EQ(gCurrentDib.colorCount, 0);
    // Entry 1 started with 1 after the read above, so this shows that the reset clears the table.
    // Entry 0 was all zeros anyway and would prove nothing.
    EXPECT_EQ(gCurrentDib.colorTable[1][0], 0);
}

// A bitmap that must be refused, with the status expected. In these cases an unknown header size
// gives STATUS_BAD_FORMAT and the other contradictions give STATUS_BAD_BITMAP.
struct BadBitmap {
    const char* what;
    InfoBitmap bitmap;
    FilterStatus status;
};

void PrintTo(const BadBitmap& c, std::ostream* out) { *out << c.what; }

class BitmapReaderRejects : public ::testing::TestWithParam<BadBitmap> {};

TEST_P(BitmapReaderRejects, WithItsStatus) {
    const BadBitmap& c = GetParam();
    EXPECT_EQ(ReadHeadersOf(c.bitmap.Bytes()).status, c.status) << c.what;
}

// Most cases change one field of the valid default, so the refusal can be traced to it. The true
// palette ends at byte 62: an offset of 66 leaves a gap, and a file size of 62 leaves no image
// data. 65536 colours must be checked before narrowing, since as 16 bits it becomes 0, which
// stands for the count implied by the depth. At 70000 x 70000 and 24 bits a row of 210000 bytes is
// fine, but the product of 14700000000 passes 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapReaderRejects,
    ::testing::Values(
        BadBitmap{"width 0", With([](InfoBitmap& b) { b.width = 0; }), STATUS_BAD_BITMAP},
        BadBitmap{"height 0", With([](InfoBitmap& b) { b.height = 0; }), STATUS_BAD_BITMAP},
        BadBitmap{"negative width", With([](InfoBitmap& b) { b.width = -4; }), STATUS_BAD_BITMAP},
        BadBitmap{"negative height", With([](InfoBitmap& b) { b.height = -2; }), STATUS_BAD_BITMAP},
        BadBitmap{"version 4 header", With([](InfoBitmap& b) { b.headerSize = 108; }), STATUS_BAD_FORMAT},
        BadBitmap{"header size 0", With([](InfoBitmap& b) { b.headerSize = 0; }), STATUS_BAD_FORMAT},
        BadBitmap{"257 colours used", With([](InfoBitmap& b) { b.colorsUsed = 257; }), STATUS_BAD_BITMAP},
        BadBitmap{"65536 colours used, 0 in 16 bits", With([](InfoBitmap& b) { b.colorsUsed = 0x10000; }),
                  STATUS_BAD_BITMAP},
        BadBitmap{"data offset past the palette", With([](InfoBitmap& b) { b.dataOffset = 66; }), STATUS_BAD_BITMAP},
        BadBitmap{"file size ends at the palette", With([](InfoBitmap& b) { b.fileSize = 62; }), STATUS_BAD_BITMAP},
        BadBitmap{"0 bits per pixel", With([](InfoBitmap& b) { b.bitCount = 0; }), STATUS_BAD_BITMAP},
        BadBitmap{"rows too long for 32 bits", With([](InfoBitmap& b) { b = TrueColour(0x7FFFFFFF, 1, 32); }),
                  STATUS_BAD_BITMAP},
        BadBitmap{"image too large for 32 bits", With([](InfoBitmap& b) { b = TrueColour(70000, 70000, 24); }),
                  STATUS_BAD_BITMAP}),
    kvr::testing::NamedCases(&BadBitmap::what));

TEST(BitmapReader, AcceptsTheLimitsJustInside) {
    InfoBitmap full;
    // The largest count accepted; 257 is among the refused cases. The written palette grows with
    // it, because an offset computed for two entries would contradict the header.
    full.colorsUsed = 256;
    full.paletteEntries = 256;
    EXPECT_EQ(ReadHeadersOf(full.Bytes()).status, STATUS_OK);
    EXPECT_EQ(gCurrentDib.colorCount, 256);

    // A row of 90000 bytes: more than 16 bits hold.
    InfoBitmap wide = TrueColour(30000, 1, 24);
    EXPECT_EQ(ReadHeadersOf(wide.Bytes()).status, STATUS_OK);
    EXPECT_EQ(gCurrentDib.rowSize, 90000u);
    EXPECT_EQ(gCurrentDib.infoHeader.imageSize, 90000u);
}

TEST(BitmapReader, CoreHeaderWithoutFileHeaderIsRefused) {
    // The made-up file header assumes an information header, so the offsets disagree.
    std::vector<uint8_t> whole = ReadFileBytes(Fixture("imagemagick-core-4bit.bmp"));
    // Dropping the file header leaves a stream that begins with header size 12. That size is
    // accepted behind a file header, so the refusal comes from the 28 bytes between the two header
    // lengths.
    std::vector<uint8_t> bare(whole.begin() + 14, whole.end());
    EXPECT_EQ(ReadHeadersOf(bare).status, STATUS_BAD_BITMAP);
}
