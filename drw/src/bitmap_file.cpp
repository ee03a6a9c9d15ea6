/*
 * Writes the pixels of a drawing's bitmap symbol into a temporary BMP file. PlanBitmapFile turns
 * the symbol's fields into a BitmapLayout, and Create uses it to write the headers, a starting
 * palette and the file's full length. WriteRecordRows, WriteBand and WritePalette then overwrite
 * stretches in place through WriteAt, so they need the file Create opened. Records count rows from
 * the top while the file stores the bottom row first, so both row writers reverse the row order.
 * Rows and palette entries beyond the layout are dropped without an error.
 */
#include "kvr/drw/bitmap_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kvr/drw/data_records.h"
#include "kvr/frame/bitmap.h"
#include "kvr/frame/dos_file.h"
#include "kvr/platform/temp_file.h"

namespace kvr::drw {

namespace {

constexpr uint32_t kHeadersSize = BITMAP_FILE_HEADER_SIZE + BITMAP_INFO_HEADER_SIZE;
// A palette record of this size or less leaves the palette alone: a one-bit
// bitmap keeps the two colours of its symbol.
constexpr uint32_t kSmallestPaletteRecord = 8;

struct Rgb {
    uint8_t red, green, blue;
};

constexpr std::array<Rgb, 16> kColours16 = {{{0, 0, 0},
                                             {128, 0, 0},
                                             {0, 128, 0},
                                             {128, 128, 0},
                                             {0, 0, 128},
                                             {128, 0, 128},
                                             {0, 128, 128},
                                             {128, 128, 128},
                                             {192, 192, 192},
                                             {255, 0, 0},
                                             {0, 255, 0},
                                             {255, 255, 0},
                                             {0, 0, 255},
                                             {255, 0, 255},
                                             {0, 255, 255},
                                             {255, 255, 255}}};

template <size_t N>
constexpr std::array<uint8_t, N * 4> ToEntries(const std::array<Rgb, N>& colours) {
    // BMP palette entries run blue, green, red; the fourth byte keeps the zero set here.
    std::array<uint8_t, N * 4> entries{};
    for (size_t i = 0; i < N; ++i) {
        entries[4 * i] = colours[i].blue;
        entries[4 * i + 1] = colours[i].green;
        entries[4 * i + 2] = colours[i].red;
    }
    return entries;
}

// A colour cube with red varying fastest, then the six full colours and white.
constexpr std::array<Rgb, 256> MakeColours256() {
    constexpr uint8_t redBlue[6] = {0, 85, 128, 170, 213, 255};
    constexpr uint8_t green[7] = {0, 43, 85, 128, 170, 213, 255};
    std::array<Rgb, 256> colours{};
    // Entry 100 takes red step 100 % 6 = 4, green step 16 % 7 = 2 and blue step 100 / 42 = 2,
    // giving 213, 85, 128. The full cube would have 252 colours; its last three give way to the
    // tail.
    for (int i = 0; i < 249; ++i) colours[i] = {redBlue[i % 6], green[(i / 6) % 7], redBlue[i / 42]};
    constexpr Rgb tail[7] = {{255, 0, 0},   {0, 255, 0},   {255, 255, 0},  {0, 0, 255},
                             {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 7; ++i) colours[249 + i] = tail[i];
    return colours;
}

constexpr auto kPalette16 = ToEntries(kColours16);
constexpr auto kPalette256 = ToEntries(MakeColours256());

void PutColourRef(uint8_t* entry, uint32_t colour) {
    entry[0] = static_cast<uint8_t>(colour >> 16);
    entry[1] = static_cast<uint8_t>(colour >> 8);
    entry[2] = static_cast<uint8_t>(colour);
    entry[3] = 0;
}

}  // namespace

std::span<const uint8_t> DefaultPalette16() { return kPalette16; }
std::span<const uint8_t> DefaultPalette256() { return kPalette256; }

FilterStatus PlanBitmapFile(const SymbolBlock& symbol, BitmapLayout& layout) {
    const uint16_t bitCount = symbol.U16(symbol::kBitCount);
    const uint16_t planes = symbol.U16(symbol::kPlanes);
    layout = {};
    layout.width = symbol.S16(symbol::kBitmapWidth);
    layout.height = symbol.S16(symbol::kBitmapHeight);
    layout.filePlanes = planes;
    layout.fileBits = bitCount;
    switch (bitCount) {
        case 1:
            if (planes == 1) {
                layout.colours = 2;
            } else if (planes == 4 || planes == 8) {
                // One-bit planes are stored merged: 4 or 8 of them become a single plane of 4 or 8
                // bits per pixel, and a nonzero mergePlanes tells WriteBand to do that.
                layout.filePlanes = 1;
                layout.fileBits = planes;
                layout.colours = planes == 4 ? 16 : 256;
                layout.mergePlanes = planes;
            } else {
                return STATUS_BAD_FORMAT;
            }
            break;
        case 4: layout.colours = 16; break;
        case 8: layout.colours = 256; break;
        case 24: layout.colours = 0; break;
        default: return STATUS_BAD_FORMAT;
    }
    const uint32_t rowSize = DibRowSize(layout.width, layout.fileBits, layout.filePlanes);
    layout.stride = DibRowStride(rowSize);
    // A zero or negative height plans no rows: the file is then headers and palette only, and the
    // row writers drop what comes.
    layout.rows = layout.height > 0 ? static_cast<uint32_t>(layout.height) : 0;
    // The product is taken in 64 bits so that an oversized image cannot wrap to a small value and
    // pass the limit.
    const uint64_t imageSize = uint64_t{layout.stride} * layout.rows;
    if (imageSize > kMaxImageBytes) return STATUS_BAD_FORMAT;
    layout.imageSize = static_cast<uint32_t>(imageSize);
    // Pixels start at 54 + 8 = 62 for 2 colours, 118 for 16, 1078 for 256 and 54 for 24-bit.
    layout.bitsOffset = kHeadersSize + 4u * layout.colours;
    layout.recordRowBytes = symbol.U16(symbol::kRowBytes);
    // A band row carries the bytes of all planes, one plane after another; recordRowBytes covers a
    // single plane.
    layout.bandRowBytes = layout.recordRowBytes * planes;
    return STATUS_OK;
}

// destination needs planes * planeBytes bytes and must not overlap source, as it is cleared first.
// Each pixel takes one bit from each plane, plane 0 giving the highest: with four planes of one
// byte, 80 00 80 00, the first pixel is binary 1010 and the output starts with A0.
void MergeBitPlanes(const uint8_t* source, uint16_t planes, uint32_t planeBytes, uint8_t* destination) {
    std::memset(destination, 0, size_t{planes} * planeBytes);
    size_t bit = 0;  // next output bit, from the most significant of byte 0
    for (uint32_t i = 0; i < planeBytes; ++i) {
        for (int b = 7; b >= 0; --b) {
            for (uint16_t p = 0; p < planes; ++p, ++bit) {
                if ((source[size_t{p} * planeBytes + i] >> b) & 1) destination[bit / 8] |= 0x80 >> (bit % 8);
            }
        }
    }
}

BitmapFileWriter::~BitmapFileWriter() { Close(); }

FilterStatus BitmapFileWriter::Create(const char* directory, const SymbolBlock& symbol, const BitmapLayout& layout,
                                      std::string& path) {
    Close();
    layout_ = layout;
    recordBytes_ = 0;
    platform::TempFile file = platform::CreateTempFile(directory, "KVR");
    if (file.fd < 0) return STATUS_OPEN_INPUT;
    fd_ = file.fd;
    // path is set before the first write, so the caller knows which file to remove even when a
    // write below fails.
    path = file.path;

    std::vector<uint8_t> head(layout.bitsOffset);
    BitmapFileHeader fileHeader;
    fileHeader.type = BITMAP_TYPE_BM;
    fileHeader.fileSize = layout.bitsOffset + layout.imageSize;
    fileHeader.dataOffset = layout.bitsOffset;
    WriteBitmapFileHeader(fileHeader, head.data());
    BitmapInfoHeader info;
    info.headerSize = BITMAP_INFO_HEADER_SIZE;
    info.width = layout.width;
    info.height = layout.height;
    info.planes = layout.filePlanes;
    info.bitCount = layout.fileBits;
    info.imageSize = layout.imageSize;
    WriteBitmapInfoHeader(info, head.data() + BITMAP_FILE_HEADER_SIZE);
    uint8_t* palette = head.data() + kHeadersSize;
    if (layout.colours == 2) {
        PutColourRef(palette, symbol.color());
        PutColourRef(palette + 4, symbol.U32(symbol::kAltFillColor));
    } else if (layout.colours == 16) {
        std::copy(kPalette16.begin(), kPalette16.end(), palette);
    } else if (layout.colours == 256) {
        std::copy(kPalette256.begin(), kPalette256.end(), palette);
    }
    if (FilterStatus status = WriteAt(0, head.data(), layout.bitsOffset)) return status;
    // The last byte gives the file its whole size: rows never written read
    // as zero, and readers find every row they expect.
    if (layout.imageSize > 0) {
        const uint8_t zero = 0;
        return WriteAt(layout.bitsOffset + layout.imageSize - 1, &zero, 1);
    }
    return STATUS_OK;
}

// Offsets count from the start of the file and each write seeks first, so writes may come in any
// order. A short write is a failure.
FilterStatus BitmapFileWriter::WriteAt(uint32_t offset, const uint8_t* bytes, uint32_t count) {
    if (SeekDosFileTo(fd_, offset) < 0) return STATUS_SEEK_OUTPUT;
    return WriteDosFileHuge(fd_, bytes, count) == count ? STATUS_OK : STATUS_TEMP_WRITE;
}

// The body continues where the previous record stopped, even inside a row: with rowBytes 10, a
// first body of 25 bytes ends in row 2 at column 5 and the next one starts there. recordBytes_
// holds that position.
FilterStatus BitmapFileWriter::WriteRecordRows(std::span<const uint8_t> body) {
    const uint32_t rowBytes = layout_.recordRowBytes;
    if (rowBytes == 0) return STATUS_OK;
    // Source bytes past the stride are not written but still counted; where the source row is
    // shorter, the rest of the file row stays zero.
    const uint32_t kept = std::min(rowBytes, layout_.stride);
    while (!body.empty()) {
        const uint64_t row = recordBytes_ / rowBytes;
        const uint32_t column = static_cast<uint32_t>(recordBytes_ % rowBytes);
        const uint32_t take = static_cast<uint32_t>(std::min<size_t>(rowBytes - column, body.size()));
        if (row >= layout_.rows) return STATUS_OK;  // rows past the bitmap are cut
        if (column < kept) {
            const uint32_t offset =
                layout_.bitsOffset + (layout_.rows - 1 - static_cast<uint32_t>(row)) * layout_.stride + column;
            if (FilterStatus status = WriteAt(offset, body.data(), std::min(take, kept - column))) return status;
        }
        recordBytes_ += take;
        body = body.subspan(take);
    }
    return STATUS_OK;
}

// A band is placed by its own firstRow, independent of recordBytes_, and its row size comes from
// the layout, not from its rowBytes field.
FilterStatus BitmapFileWriter::WriteBand(std::span<const uint8_t> body) {
    const BandHeader band = DecodeBandHeader(body);
    const uint32_t sourceRow = layout_.bandRowBytes;
    if (sourceRow == 0 || body.size() <= kBandHeaderSize || band.firstRow >= layout_.rows) return STATUS_OK;
    const std::span<const uint8_t> source = body.subspan(kBandHeaderSize);
    // Takes the smallest of the claimed count, the whole rows present and the room below firstRow;
    // the check above keeps that subtraction from wrapping.
    const uint32_t rows = std::min<uint32_t>(
        {band.rowCount, static_cast<uint32_t>(source.size() / sourceRow), layout_.rows - band.firstRow});
    if (rows == 0) return STATUS_OK;

    // The band's rows run from the top down; the file stores them bottom row
    // first, so they fill one stretch of it in reverse order.
    const uint32_t stride = layout_.stride;
    rows_.assign(size_t{rows} * stride, 0);
    if (layout_.mergePlanes) merged_.resize(sourceRow);
    for (uint32_t r = 0; r < rows; ++r) {
        const uint8_t* row = source.data() + size_t{r} * sourceRow;
        if (layout_.mergePlanes) {
            MergeBitPlanes(row, layout_.mergePlanes, layout_.recordRowBytes, merged_.data());
            row = merged_.data();
        }
        std::copy_n(row, std::min(sourceRow, stride), rows_.data() + size_t{rows - 1 - r} * stride);
    }
    // With 100 rows, firstRow 20 and 30 band rows this is 50: the band fills file rows 50 to 79,
    // its first row landing in 79.
    const uint32_t lowestRow = layout_.rows - band.firstRow - rows;  // file row of the band's last row
    return WriteAt(layout_.bitsOffset + lowestRow * stride, rows_.data(), rows * stride);
}

FilterStatus BitmapFileWriter::WritePalette(std::span<const uint8_t> body) {
    if (body.size() <= kSmallestPaletteRecord) return STATUS_OK;
    // Cutting at four bytes per colour keeps the write from running into the pixels; a 24-bit
    // bitmap has no colours, so nothing is left to write.
    std::vector<uint8_t> entries(body.begin(), body.begin() + std::min<size_t>(body.size(), 4u * layout_.colours));
    // Swaps the first and third bytes, so 10 20 30 00 is written as 30 20 10 00.
    for (size_t at = 0; at + 4 <= entries.size(); at += 4) std::swap(entries[at], entries[at + 2]);
    if (entries.empty()) return STATUS_OK;
    return WriteAt(kHeadersSize, entries.data(), static_cast<uint32_t>(entries.size()));
}

// fd_ is cleared even when closing fails, so a second call does nothing. The destructor drops the
// status; call Close directly to learn of a failure. The file itself stays on disk.
FilterStatus BitmapFileWriter::Close() {
    if (fd_ < 0) return STATUS_OK;
    const int result = CloseDosFile(fd_);
    fd_ = -1;
    return result == 0 ? STATUS_OK : STATUS_TEMP_WRITE;
}

}  // namespace kvr::drw
