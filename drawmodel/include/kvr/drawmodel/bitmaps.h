// Bitmap, palette and comment objects.
//
// A bitmap is written as StretchDIBits between SaveDC and RestoreDC, with
// its colour table as a palette in slot 6 while it is drawn. Its pixels come
// from the object's block or from a temporary bitmap file, and are released
// (the file deleted) once written, whatever the result. Comments go to the
// host's comment callback when one is set, else into a metafile comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr {

// The word whose address the comment callback gets as its third argument.

// Kinds 22 "Bitmap" and 26 "Vbm": SaveDC; the bitmap's headers and colour
// table into gCurrentDib (18 when the temporary file cannot be opened, 300
// for a bitmap that cannot be or whose block is short of its colours or
// rows); unless it has 24 bits, CreatePalette, SelectPalette and
// RealizePalette; SetStretchBltMode; StretchDIBits; then RestoreDC(-1) and
// DeleteObject(6) for what was written. The row stride comes from the
// bitmap's own header.
FilterStatus WriteBitmapObject(DrawObject* object);

// Where the shared bitmap sequence below takes a bitmap from: a temporary
// bitmap file (file set), or a block in memory holding the information
// header, the colour table and the rows, after a file header when
// fileHeader is set; and how it gets the buffer through which a file's rows
// are copied (released with FreeGlobalHandle).
struct DibSource {
    const std::string* file = nullptr;
    const std::vector<uint8_t>* block = nullptr;
    bool fileHeader = false;
    uint8_t* (*allocateBuffer)(uint32_t* size) = nullptr;
};
// The StretchDIBits rectangles and raster operation, as written.
struct DibPlacement {
    int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    int16_t destX = 0, destY = 0, destWidth = 0, destHeight = 0;
    uint32_t rasterOp = 0;
};
// The records of one bitmap, as WriteBitmapObject writes them, for every
// writer of the metafile: SaveDC, the headers into gCurrentDib, the palette
// unless 24 bits, SetStretchBltMode, StretchDIBits, then RestoreDC(-1) and
// DeleteObject(6) for what was written; the file is closed on return.
FilterStatus WriteDibRecords(const DibSource& source, const DibPlacement& place);

// A metafile comment (Escape 15) of count bytes, padded with a 0 byte to an
// even length.
FilterStatus EmitCommentEscape(const uint8_t* bytes, uint16_t count);

// Kind 51 "Comment": the callback, or an Escape record (metafile comment) of
// the bytes; the count (low word of penColor) never goes past the bytes held.
FilterStatus WriteComment(DrawObject* object);

// A CreatePalette record of gCurrentDib's colours, gWriter.slotCount raised to 7,
// then SelectPalette(slot).
FilterStatus EmitCreatePalette(uint16_t slot);
FilterStatus EmitSelectPalette(uint16_t slot);
FilterStatus EmitRealizePalette();
// Mode 1 (black on white) for a monochrome bitmap in gCurrentDib, else 3.
FilterStatus EmitSetStretchBltMode();

// The DIB pattern brush record (0x0142) for brush style 5, built from the
// pattern bitmap (a 40-byte information header, the colour table and the
// rows), then SelectObject(slot). Called by EmitCreateBrushIndirect. Every
// colour the header counts is written, as the record's size counts them;
// a pattern block short of its colours or rows gives 300.
FilterStatus EmitCreateDIBPatternBrush(const std::vector<uint8_t>* pattern, uint32_t color, uint16_t slot);

}  // namespace kvr
