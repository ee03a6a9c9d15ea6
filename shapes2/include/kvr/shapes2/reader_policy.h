// What one export's metafile reader does differently from the others. The
// readers share the record loop, the record table, the object records, the
// saved states, the window mapping and the handlers; a policy picks, at each
// point where the exports differ, one of the ways below, and nothing else.
//
// The second-version policy is the reader of the PICT export; the HP-GL and
// EPS exports and the OS/2 metafile export (whose model is the float
// DrawModel, draw_model_reader.h) have their own.
#pragma once

#include <cstdint>

#include "kvrfilter.h"

namespace kvr::shapes2 {

// SetTextAlign's word into a Label's alignment byte.
enum class TextAlignRule : uint8_t {
    // Horizontal 1 for centred (both bits 6), else the right bit 2; vertical
    // 8 for the bottom or baseline bit.
    FLAG_BITS,
    // The low byte 6 becomes 1 and 24 becomes 0, the high byte 6 becomes 4;
    // other bytes stand as they are.
    BYTE_CODES,
};

// How coordinates read after a second window extent reach the model.
enum class MappingRule : uint8_t {
    // Into the first window in 32-bit integers, the low 16 bits kept.
    INTEGER,
    // As INTEGER, and the first window's origin is added while the current
    // window grows down and the first one grows right.
    INTEGER_FRAME_ORIGIN,
    // Left as read, and each object keeps the window in force; the float
    // model maps them without cutting them to 16 bits.
    DEFERRED_FLOAT,
};

enum class PolyPolygonRule : uint8_t {
    // For writers whose polygons have no holes: the filled polygons as one
    // Polygon without a pen, their rings joined by zero-width seams and
    // turned so that any fill rule fills what the fill mode does
    // (polygon_rings.h), then each ring's outline as a hollow Polygon, so no
    // seam is ever stroked.
    SEAMED,
    // One Polygon for the record whose point list keeps each polygon's count
    // (ShapeObject::ringCounts), between 33 and 34 in alternate mode.
    ONE_OBJECT,
};

// Where a Label stands and the box it takes.
enum class TextBoxRule : uint8_t {
    // At its reference point; ExtTextOut's rectangle, when it has one, is
    // the box.
    SECOND_VERSION,
    // At its reference point; ExtTextOut's box is built as without a
    // rectangle, from the point down by the font's height.
    HPGL,
    // A negative (character) height puts the reference point that far below
    // the record's point, and the box starts there.
    FLOAT_MODEL,
};

enum class BitmapRule : uint8_t {
    // The bits are kept: run-length rows decoded into a temporary file,
    // 24-bit rows in a temporary file, the others in memory.
    KEPT,
    // Only the placement and the bitmap's values are kept; the bits are
    // stepped over.
    PLACEMENT_ONLY,
    // As PLACEMENT_ONLY, and a two-colour bitmap gives its object the
    // background colour (entry 0) and the pen colour (entry 1).
    PLACEMENT_AND_COLOURS,
};

enum class ClipRule : uint8_t {
    // IntersectClipRect and the window records set the clip box; a Clip
    // object as read, and one when RestoreDC widens the clip again.
    CLIP_OBJECTS,
    // As CLIP_OBJECTS, the clip box mapped like the drawing and kept also as
    // gClipRect (x, y, width, height).
    MAPPED_CLIP_RECT,
    // Clip records make nothing.
    IGNORED,
};

// Each field starts at the way most readers take; a policy names the
// points where its reader departs from them.
struct ReaderPolicy {
    // A function no row of the record table holds: 0 skips the record, 350
    // refuses the file.
    FilterStatus unknownFunctionStatus = STATUS_OK;
    TextAlignRule textAlign = TextAlignRule::FLAG_BITS;
    MappingRule mapping = MappingRule::INTEGER;
    PolyPolygonRule polyPolygon = PolyPolygonRule::SEAMED;
    TextBoxRule textBox = TextBoxRule::SECOND_VERSION;
    BitmapRule bitmaps = BitmapRule::KEPT;
    // Escape 15 becomes a Comment object; otherwise escapes are skipped.
    bool keepComments = true;
    ClipRule clip = ClipRule::IGNORED;
};

// The PICT export's reader.
inline constexpr ReaderPolicy kSecondVersionPolicy{.clip = ClipRule::CLIP_OBJECTS};

// The HP-GL export's reader.
inline constexpr ReaderPolicy kHpglReaderPolicy{.unknownFunctionStatus = STATUS_BAD_FORMAT,
                                                .textBox = TextBoxRule::HPGL,
                                                .bitmaps = BitmapRule::PLACEMENT_AND_COLOURS};

// The EPS export's reader.
inline constexpr ReaderPolicy kEpsReaderPolicy{.mapping = MappingRule::INTEGER_FRAME_ORIGIN,
                                               .polyPolygon = PolyPolygonRule::ONE_OBJECT,
                                               .bitmaps = BitmapRule::PLACEMENT_ONLY,
                                               .clip = ClipRule::MAPPED_CLIP_RECT};

// The OS/2 metafile export's reader, into the float model.
inline constexpr ReaderPolicy kDrawModelReaderPolicy{.unknownFunctionStatus = STATUS_BAD_FORMAT,
                                                     .textAlign = TextAlignRule::BYTE_CODES,
                                                     .mapping = MappingRule::DEFERRED_FLOAT,
                                                     .textBox = TextBoxRule::FLOAT_MODEL,
                                                     .keepComments = false};

// The WPG export's reader: only the placement of bitmaps, whose bits the
// WPG writer does not write; clip records make nothing.
inline constexpr ReaderPolicy kWpgReaderPolicy{.bitmaps = BitmapRule::PLACEMENT_ONLY};

}  // namespace kvr::shapes2
