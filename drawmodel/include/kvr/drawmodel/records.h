// Metafile records and object slots.
//
// Every record the import writer produces goes through these emitters: one
// record layout (u32 size in words, u16 function, u16 parameter words in the
// reverse of the GDI call's order), one table of record sizes, and six object
// slots through which pens, brushes and fonts are replaced without leaving
// the drawing without a selected object. The second- and third-version
// writers of other subsystems use the table, the emitters and the slots too.
//
// Emitters write to gOutputStream (kvr/frame/filter_files.h) and keep
// gMaxRecordWords. A record is assembled and handed to the paged layer in one
// write; a write that does not store the whole record gives STATUS_WRITE.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/logfont.h"
#include "kvr/metafile/record_writer.h"
#include "kvrfilter.h"

namespace kvr {

// ---- The record table ---------------------------------------------------------

struct MetaRecordInfo {
    const char* name;
    uint16_t function;
    uint16_t sizeWords;  // base size without the variable part; 0 = sized by the writer
};

// 65 rows and the end row {"", 0, 0}.
extern const std::array<MetaRecordInfo, 66> gMetaRecordTable;

// The base size of the first row with the function number, 0 when the end
// row is reached.
uint32_t LookupRecordSize(uint16_t function);

// ---- Object slots and caches -------------------------------------------------------

constexpr uint16_t SLOT_PEN = 0;
constexpr uint16_t SLOT_BRUSH = 1;
constexpr uint16_t SLOT_FONT = 2;
constexpr uint16_t SLOT_ALTERNATE = 3;
constexpr uint16_t SLOT_PALETTE = 6;

// The number of metafile object slots (6 from the prolog; bitmaps add the
// palette's).

struct PenCache {
    uint16_t style = 0;
    uint16_t widthX = 0;
    uint16_t widthY = 0;
    uint32_t color = 0;
};

struct BrushCache {
    uint16_t style = 0;
    uint32_t color = 0;
    uint16_t hatch = 0;
};

// 0x80: every font record written gets character set 128 (set by the OS/2
// metafile loader).
extern uint8_t gCharsetOverride;

// Brush styles.
constexpr uint16_t BRUSH_SOLID = 0;
constexpr uint16_t BRUSH_HOLLOW = 1;
constexpr uint16_t BRUSH_HATCHED = 2;
constexpr uint16_t BRUSH_PATTERN = 3;
constexpr uint16_t BRUSH_DIB_PATTERN = 5;

// ---- What the DC holds --------------------------------------------------------
// What the writer has made current in the DC: whether the objects of the
// pen, brush and font slots are selected, and the drawing attributes it
// set (-1: not set since the prolog began). EmitSaveDC keeps a copy and
// EmitRestoreDC(-n) goes back to the n-th copy, as a reader's DC does; so
// after a RestoreDC that returns to the prolog's SaveDC (the PICT import's
// Clip) the DC holds none of the prolog's objects and attributes, and the
// writers' caches write again what the next object needs. The attributes
// the writer asked for last stay known as wanted across every RestoreDC.
struct DcAttributes {
    int32_t bkMode = -1;
    int32_t rop2 = -1;
    int32_t polyFillMode = -1;
};

struct DcHeld {
    std::array<bool, 3> slotSelected{};  // the pen, brush and font the caches describe
    DcAttributes attributes;
};

extern DcHeld gDcHeld;
extern DcAttributes gDcWanted;

// A fresh DC, before the prolog's SaveDC: nothing selected, nothing set,
// nothing saved.
void ResetDcTracking();
// Whether the DC holds the pen, brush or font (slot 0, 1 or 2) that the
// writer's cache describes.
bool SlotObjectSelected(uint16_t slot);
// Writes the wanted attributes the DC does not hold (SetBkMode, SetROP2,
// SetPolyFillMode, in that order).
FilterStatus RewriteWantedAttributes();

// ---- Emitter policy ------------------------------------------------------------
// What the metafile writers that share these emitters write differently: the
// colour words of pens, of brushes and of the SetBkColor and SetTextColor
// records, and the parameter of SetTextAlign. A writer selects its policy
// (gEmitterPolicy) before its prolog; the import writer's is the default.

struct EmitterPolicy {
    uint32_t (*penColor)(uint32_t color);    // the LOGPEN colour as written
    uint32_t (*brushColor)(uint32_t color);  // the LOGBRUSH colour as written
    uint32_t (*dcColor)(uint32_t color);     // SetBkColor's and SetTextColor's colour
    uint16_t (*textAlign)(uint16_t code);    // the model's alignment code as written
};

// Pen and brush colours with a nonzero top byte become 0, the DC colours
// are written as given, alignment codes through MapTextAlign.
extern const EmitterPolicy kImportWriterEmitters;
extern const EmitterPolicy* gEmitterPolicy;

// A colour with a nonzero top byte (its high word 256 or more) is 0.
uint32_t PlainColor(uint32_t color);
// The colour with its top byte 0x02: a palette-relative colour.
uint32_t PaletteRelativeColor(uint32_t color);

// ---- Emitters -------------------------------------------------------------------
// Each returns 0, or STATUS_WRITE when its record could not be written.

FilterStatus EmitSelectObject(uint16_t slot);
FilterStatus EmitDeleteObject(uint16_t slot);
FilterStatus EmitSaveDC();
FilterStatus EmitRestoreDC(int16_t level);
FilterStatus EmitSetROP2(uint16_t mode);
FilterStatus EmitSetBkMode(uint16_t mode);
FilterStatus EmitSetPolyFillMode(uint16_t mode);
FilterStatus EmitSetBkColor(uint32_t color);
FilterStatus EmitSetTextColor(uint32_t color);
// The model's alignment code as the policy writes it. MapTextAlign: 0, 4 ->
// 0; 1, 5 -> 6; 2, 6 -> 2; 8 -> 8; 9 -> 14; 10 -> 10; other codes unchanged.
FilterStatus EmitSetTextAlign(uint16_t code);
uint16_t MapTextAlign(uint16_t code);
FilterStatus EmitSetWindowOrg(int16_t x, int16_t y);
FilterStatus EmitSetWindowExt(int16_t x, int16_t y);
FilterStatus EmitMoveTo(int16_t x, int16_t y);
FilterStatus EmitLineTo(int16_t x, int16_t y);
// Parameters in record order: bottom, right, top, left.
FilterStatus EmitIntersectClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
// The colour as the policy writes it. Then SelectObject(slot).
FilterStatus EmitCreatePenIndirect(uint16_t style, uint16_t widthX, uint16_t widthY, uint32_t color, uint16_t slot);
// Style 5 (DIB pattern) goes whole to EmitCreateDIBPatternBrush
// with the pattern bitmap, which stands for the hatch word's handle.
FilterStatus EmitCreateBrushIndirect(uint16_t style, uint32_t color, uint16_t hatch, uint16_t slot,
                                     const std::vector<uint8_t>* pattern = nullptr);
// The record is copied first; with gCharsetOverride 0x80 its character set is 128.
FilterStatus EmitCreateFontIndirect(const LogFont& font, uint16_t slot);

// Point records. A Polyline of more than 65535 points (the record's count is
// one word) is written as several Polylines, each starting at the last point
// of the one before. A Polygon or PolyPolygon whose counts do not fit their
// words gives STATUS_LIMIT. Sizes: 4 + 2n; 4 + r + 2t for r rings of t points.
// Any point type with x and y (the float model's and the integer model's).
template <typename Point>
FilterStatus EmitPolylinePoints(const Point* points, size_t count);
template <typename Point>
FilterStatus EmitPolygonPoints(const Point* points, size_t count);
inline FilterStatus EmitPolyline(const PointF* points, size_t count) { return EmitPolylinePoints(points, count); }
inline FilterStatus EmitPolygon(const PointF* points, size_t count) { return EmitPolygonPoints(points, count); }
template <typename Point>
FilterStatus EmitPolyPolygonPoints(const Point* points, size_t count, const uint32_t* ringCounts, size_t ringCount);
inline FilterStatus EmitPolyPolygon(const PointF* points, size_t count, const uint32_t* ringCounts, size_t ringCount) {
    return EmitPolyPolygonPoints(points, count, ringCounts, ringCount);
}

namespace records_detail {

constexpr size_t kMaxRecordCount = 65535;  // a count word

template <typename Point>
FilterStatus EmitPointRecord(uint16_t function, const Point* points, size_t count) {
    MetaRecord record(function, static_cast<uint32_t>(4 + 2 * count));
    record.Word(static_cast<uint16_t>(count)).Points(points, count);
    return record.Write();
}

}  // namespace records_detail

template <typename Point>
FilterStatus EmitPolylinePoints(const Point* points, size_t count) {
    using records_detail::kMaxRecordCount;
    if (count <= kMaxRecordCount) return records_detail::EmitPointRecord(META_POLYLINE, points, count);
    for (size_t start = 0; start + 1 < count; start += kMaxRecordCount - 1) {
        const size_t piece = std::min(kMaxRecordCount, count - start);
        FilterStatus status = records_detail::EmitPointRecord(META_POLYLINE, points + start, piece);
        if (status != STATUS_OK) return status;
    }
    return STATUS_OK;
}

template <typename Point>
FilterStatus EmitPolygonPoints(const Point* points, size_t count) {
    if (count > records_detail::kMaxRecordCount) return STATUS_LIMIT;
    return records_detail::EmitPointRecord(META_POLYGON, points, count);
}

template <typename Point>
FilterStatus EmitPolyPolygonPoints(const Point* points, size_t count, const uint32_t* ringCounts, size_t ringCount) {
    using records_detail::kMaxRecordCount;
    if (ringCount > kMaxRecordCount) return STATUS_LIMIT;
    for (size_t i = 0; i < ringCount; ++i) {
        if (ringCounts[i] > kMaxRecordCount) return STATUS_LIMIT;
    }
    MetaRecord record(META_POLY_POLYGON, static_cast<uint32_t>(4 + ringCount + 2 * count));
    record.Word(static_cast<uint16_t>(ringCount));
    for (size_t i = 0; i < ringCount; ++i) record.Word(static_cast<uint16_t>(ringCounts[i]));
    record.Points(points, count);
    return record.Write();
}

// Parameter blocks of the Create... records (10, 8 and 50 bytes), each
// appended to a record being assembled.
void WriteLogPenBody(MetaRecord& record, uint16_t style, uint16_t widthX, uint16_t widthY, uint32_t color);
void WriteLogBrushBody(MetaRecord& record, uint16_t style, uint32_t color, uint16_t hatch);
void WriteLogFontBody(MetaRecord& record, const LogFont& font);

// SelectObject(slot + alternate), then DeleteObject(slot): the slot is free
// and the alternate object selected.
FilterStatus RecycleObjectSlot(uint16_t slot, uint16_t alternate);
// RestoreDC(-1), then DeleteObject for slots 0 to 5.
FilterStatus DeleteSlotObjects();

// Bring slot 0 or 1 up to date for an object; the status of the records written.
FilterStatus SelectObjectPen(const DrawObject* object);
FilterStatus SelectObjectBrush(uint32_t fillColor, uint8_t fillStyle, const DrawObject* object);

// The brush a fill style byte gives (step 1 of SelectObjectBrush): hatched
// for 0xC0 set, solid for 0x40, hollow for 0, shaded solid for 0x80, DIB
// pattern for 0x10, in that order; any other byte gives a hollow brush.
BrushCache BrushForFill(uint32_t fillColor, uint8_t fillStyle);

// A shaded colour: level = s & 0x0F; level 0 leaves the colour, otherwise each
// channel becomes level * (256 - (channel & 0x0F)) / 16; top byte 0.
uint32_t ShadeColor(uint32_t color, uint8_t fillStyle);

}  // namespace kvr
