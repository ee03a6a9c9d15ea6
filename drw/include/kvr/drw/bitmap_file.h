// The pixels of Bitmap and Vbm symbols, spooled to temporary bitmap files.
//
// When such a symbol is read, its file is created in the bitmap file layout
// (file header, information header, palette, rows bottom row first) at its
// full size; the Bitmap, Band and Palette records after it write into it.
// Every write is clamped to the image area: rows outside the bitmap, row
// bytes beyond the stride and palette entries beyond the colours are cut.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kvr/drw/symbol_block.h"
#include "kvrfilter.h"

namespace kvr::drw {

struct BitmapLayout {
    int32_t width = 0;  // as the information header states them
    int32_t height = 0;
    uint16_t filePlanes = 0;
    uint16_t fileBits = 0;
    uint16_t colours = 0;     // palette entries: 2, 16, 256 or 0
    uint32_t rows = 0;        // height, or 0 when it is not positive
    uint32_t stride = 0;      // bytes between rows of the file
    uint32_t imageSize = 0;   // stride x rows
    uint32_t bitsOffset = 0;  // 54 + 4 x colours
    // Bytes of one source row: of Bitmap records (the symbol's row bytes),
    // and of Band records (row bytes x planes).
    uint32_t recordRowBytes = 0;
    uint32_t bandRowBytes = 0;
    // One-bit bitmaps of 4 or 8 planes: Band rows hold the planes one after
    // the other and are merged into 4- or 8-bit pixels.
    uint16_t mergePlanes = 0;
};

// The layout of a bitmap symbol: 0, or STATUS_BAD_FORMAT for a bit count and
// plane count the format does not have, or an image above kMaxImageBytes.
FilterStatus PlanBitmapFile(const SymbolBlock& symbol, BitmapLayout& layout);

// Packs one row of planes (planeBytes bytes each, one plane after the other)
// into pixels of `planes` bits, plane 0 the most significant bit, the first
// pixel in the most significant bits of the first byte: planes x planeBytes
// bytes. planes is 4 or 8.
void MergeBitPlanes(const uint8_t* source, uint16_t planes, uint32_t planeBytes, uint8_t* destination);

// The default palettes, entries blue, green, red, 0.
std::span<const uint8_t> DefaultPalette16();
std::span<const uint8_t> DefaultPalette256();

// The open file of the bitmap symbol being read. Writes give 0,
// STATUS_TEMP_WRITE when the file took less, or STATUS_SEEK_OUTPUT when it
// could not be positioned.
class BitmapFileWriter {
public:
    BitmapFileWriter() = default;
    ~BitmapFileWriter();
    BitmapFileWriter(const BitmapFileWriter&) = delete;
    BitmapFileWriter& operator=(const BitmapFileWriter&) = delete;

    // Creates the file (exclusively, prefix "KVR", in directory or else the
    // system's temporary folder) and stores its name in path at once, so
    // that its owner removes it on every path; writes the headers and the
    // default palette and gives the file its full size. STATUS_OPEN_INPUT
    // when no file can be created.
    FilterStatus Create(const char* directory, const SymbolBlock& symbol, const BitmapLayout& layout,
                        std::string& path);
    bool open() const { return fd_ >= 0; }

    // The body of a Bitmap record: rows top row first, each continuing where
    // the last record stopped.
    FilterStatus WriteRecordRows(std::span<const uint8_t> body);
    // The body of a Band record: its 8-byte header, then its rows.
    FilterStatus WriteBand(std::span<const uint8_t> body);
    // The body of a Palette record, entries red, green, blue, 0: replaces the
    // palette when longer than 8 bytes.
    FilterStatus WritePalette(std::span<const uint8_t> body);

    // 0, or STATUS_TEMP_WRITE when the file did not close cleanly.
    FilterStatus Close();

private:
    FilterStatus WriteAt(uint32_t offset, const uint8_t* bytes, uint32_t count);

    int fd_ = -1;
    BitmapLayout layout_;
    uint64_t recordBytes_ = 0;   // bytes of Bitmap records taken so far
    std::vector<uint8_t> rows_;  // a band's rows in file order
    std::vector<uint8_t> merged_;
};

}  // namespace kvr::drw
