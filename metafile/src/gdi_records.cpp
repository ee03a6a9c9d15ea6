#include "kvr/metafile/gdi_records.h"

#include <algorithm>

#include "kvr/frame/bitmap.h"
#include "kvr/metafile/dib_reader.h"
#include "kvr/metafile/palette_colour.h"

namespace kvr {

namespace {

constexpr uint16_t PEN_STYLE_SOLID = 0;
constexpr uint16_t PEN_STYLE_INSIDE_FRAME = 6;
constexpr uint32_t PATTERN_BYTES = 32;  // 8 x 8 pixels at one bit, rows of four bytes
constexpr uint32_t PATTERN_HEAD_BYTES = 14;

// A palette entry: blue, green, red, 0.
void SetPaletteEntry(uint8_t* entry, uint32_t colorRef) {
    entry[0] = static_cast<uint8_t>(colorRef >> 16);
    entry[1] = static_cast<uint8_t>(colorRef >> 8);
    entry[2] = static_cast<uint8_t>(colorRef);
    entry[3] = 0;
}

// The one-bit 8 x 8 DIB of a pattern brush: information header, the colours
// of the 0 and 1 bits, the pattern bits.
std::vector<uint8_t> MonochromePatternDib(const uint8_t (&bits)[PATTERN_BYTES], uint32_t color0, uint32_t color1) {
    BitmapInfoHeader info;
    info.headerSize = BITMAP_INFO_HEADER_SIZE;
    info.width = 8;
    info.height = 8;
    info.planes = 1;
    info.bitCount = 1;
    info.imageSize = PATTERN_BYTES;
    std::vector<uint8_t> dib(BITMAP_INFO_HEADER_SIZE + 8 + PATTERN_BYTES, 0);
    WriteBitmapInfoHeader(info, dib.data());
    SetPaletteEntry(&dib[BITMAP_INFO_HEADER_SIZE], color0);
    SetPaletteEntry(&dib[BITMAP_INFO_HEADER_SIZE + 4], color1);
    std::copy_n(bits, PATTERN_BYTES, &dib[BITMAP_INFO_HEADER_SIZE + 8]);
    return dib;
}

}  // namespace

PenObject ReadPenRecord(ParameterCursor& p) {
    PenObject pen;
    pen.style = p.U16() & 0xFF;
    if (pen.style == PEN_STYLE_INSIDE_FRAME) pen.style = PEN_STYLE_SOLID;
    pen.widthX = p.S16();
    pen.widthY = p.S16();
    if (pen.widthY == 0) pen.widthY = pen.widthX;
    pen.color = p.U32();
    return pen;
}

BrushObject ReadBrushRecord(ParameterCursor& p) {
    BrushObject brush;
    brush.style = p.U16();
    brush.color = p.U32();
    if (brush.style == BRUSH_HATCHED) brush.hatchOrUsage = p.U16();
    return brush;
}

FilterStatus ReadFontRecord(ParameterCursor& p, FontObject& font) {
    // Writers store the face name up to its terminator, padded to a word, so
    // the record may hold less than the whole face field.
    uint8_t bytes[LOGFONT_SIZE] = {};
    const size_t available = std::min(p.remaining(), LOGFONT_SIZE);
    p.Bytes(bytes, available);
    return DecodeLogFont(font, bytes, available) == 0 ? STATUS_BAD_FORMAT : STATUS_OK;
}

FilterStatus ReadPaletteRecord(ParameterCursor& p, PaletteObject& palette) {
    palette.first = p.U16();
    palette.count = p.U16();
    if (!p.Fits(4ull * palette.count)) return STATUS_BAD_FORMAT;
    palette.entries.resize(4ull * palette.count);
    p.Bytes(palette.entries.data(), palette.entries.size());
    return STATUS_OK;
}

BrushObject ReadPatternBrushRecord(ParameterCursor& p, uint32_t color0, uint32_t color1) {
    // The bitmap head (type, width, height, bytes per row, planes, bits per
    // pixel, bits pointer) is replaced: the pattern is always 8 x 8 at one bit.
    p.Skip(PATTERN_HEAD_BYTES);
    uint8_t bits[PATTERN_BYTES] = {};
    p.Bytes(bits, std::min<size_t>(p.remaining(), PATTERN_BYTES));
    BrushObject brush;
    brush.style = BRUSH_DIB_PATTERN;
    brush.color = 0;
    brush.patternDib = MonochromePatternDib(bits, color0, color1);
    return brush;
}

FilterStatus ReadDibPatternBrushRecord(ParameterCursor& p, BrushObject& brush) {
    brush.style = p.U16();
    brush.hatchOrUsage = p.U16();
    brush.color = 0;

    CursorDibSource source(p);
    DibLayout layout;
    FilterStatus status = ReadDibHeader(source, DibRowRule::STANDARD, layout);
    if (status != STATUS_OK) return status;
    brush.patternDib.resize(BITMAP_INFO_HEADER_SIZE + layout.palette.size() + layout.info.imageSize);
    WriteBitmapInfoHeader(layout.info, brush.patternDib.data());
    std::copy(layout.palette.begin(), layout.palette.end(), brush.patternDib.begin() + BITMAP_INFO_HEADER_SIZE);
    return source.Read(brush.patternDib.data() + BITMAP_INFO_HEADER_SIZE + layout.palette.size(),
                       layout.info.imageSize);
}

uint32_t DrawnColour(uint32_t colorRef, const std::optional<PaletteObject>& palette) {
    return ResolvePaletteColour(colorRef,
                                palette ? std::span<const uint8_t>(palette->entries) : std::span<const uint8_t>());
}

}  // namespace kvr
