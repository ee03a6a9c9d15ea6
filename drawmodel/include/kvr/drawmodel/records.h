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

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvr/frame/logfont.h"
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

// Function numbers of the records written here.
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_SAVE_DC = 0x001E;
constexpr uint16_t META_REALIZE_PALETTE = 0x0035;
constexpr uint16_t META_CREATE_PALETTE = 0x00F7;
constexpr uint16_t META_SET_BK_MODE = 0x0102;
constexpr uint16_t META_SET_ROP2 = 0x0104;
constexpr uint16_t META_SET_POLY_FILL_MODE = 0x0106;
constexpr uint16_t META_SET_STRETCH_BLT_MODE = 0x0107;
constexpr uint16_t META_RESTORE_DC = 0x0127;
constexpr uint16_t META_SELECT_OBJECT = 0x012D;
constexpr uint16_t META_SET_TEXT_ALIGN = 0x012E;
constexpr uint16_t META_DIB_CREATE_PATTERN_BRUSH = 0x0142;
constexpr uint16_t META_DELETE_OBJECT = 0x01F0;
constexpr uint16_t META_SET_BK_COLOR = 0x0201;
constexpr uint16_t META_SET_TEXT_COLOR = 0x0209;
constexpr uint16_t META_SET_WINDOW_ORG = 0x020B;
constexpr uint16_t META_SET_WINDOW_EXT = 0x020C;
constexpr uint16_t META_LINE_TO = 0x0213;
constexpr uint16_t META_MOVE_TO = 0x0214;
constexpr uint16_t META_SELECT_PALETTE = 0x0234;
constexpr uint16_t META_CREATE_PEN_INDIRECT = 0x02FA;
constexpr uint16_t META_CREATE_FONT_INDIRECT = 0x02FB;
constexpr uint16_t META_CREATE_BRUSH_INDIRECT = 0x02FC;
constexpr uint16_t META_POLYGON = 0x0324;
constexpr uint16_t META_POLYLINE = 0x0325;
constexpr uint16_t META_ELLIPSE = 0x0418;
constexpr uint16_t META_RECTANGLE = 0x041B;
constexpr uint16_t META_TEXT_OUT = 0x0521;
constexpr uint16_t META_POLY_POLYGON = 0x0538;
constexpr uint16_t META_ROUND_RECT = 0x061C;
constexpr uint16_t META_ESCAPE = 0x0626;
constexpr uint16_t META_ARC = 0x0817;
constexpr uint16_t META_PIE = 0x081A;
constexpr uint16_t META_CHORD = 0x0830;
constexpr uint16_t META_STRETCH_DIB = 0x0F43;

// ---- Assembling a record --------------------------------------------------------

// The size in words of the largest record written (reset as each metafile starts).
extern uint32_t gMaxRecordWords;

// One record assembled in a buffer shared by all records (records are built
// one at a time) and written by Write. The size is given up front, as the
// defined records state it; Write raises gMaxRecordWords to it.
class MetaRecord {
public:
    MetaRecord(uint16_t function, uint32_t sizeWords);
    MetaRecord(const MetaRecord&) = delete;
    MetaRecord& operator=(const MetaRecord&) = delete;

    MetaRecord& Word(uint16_t value);
    MetaRecord& Short(int16_t value) { return Word(static_cast<uint16_t>(value)); }
    // A 32-bit parameter: two words, low word first.
    MetaRecord& DoubleWord(uint32_t value);
    // A coordinate: truncated toward zero, clamped to 16 bits (MetaCoord).
    MetaRecord& Coord(float value);
    // Points as x, y pairs of coordinates.
    MetaRecord& Points(const PointF* points, size_t count);
    MetaRecord& Bytes(const void* bytes, size_t count);

    // 0, or STATUS_WRITE when the stream is missing or stored less than the record.
    FilterStatus Write();

private:
    void Put16(uint16_t value);

    std::vector<uint8_t>& buffer_;  // shared by every record: one is assembled at a time
    size_t length_ = 0;
};

// Writes bytes to gOutputStream: 0 or STATUS_WRITE.
FilterStatus WriteOutputBytes(const void* bytes, uint32_t count);

// ---- Object slots and caches -------------------------------------------------------

constexpr uint16_t SLOT_PEN = 0;
constexpr uint16_t SLOT_BRUSH = 1;
constexpr uint16_t SLOT_FONT = 2;
constexpr uint16_t SLOT_ALTERNATE = 3;
constexpr uint16_t SLOT_PALETTE = 6;

// The number of metafile object slots (6 from the prolog; bitmaps add the
// palette's).
extern uint16_t gSlotCount;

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

extern PenCache gPenCache;      // the pen in slot 0
extern BrushCache gBrushCache;  // the brush in slot 1
extern LogFont gFontCache;      // the font last created into slot 2
// 0x80: every font record written gets character set 128 (set by the OS/2
// metafile loader).
extern uint8_t gCharsetOverride;

// Brush styles.
constexpr uint16_t BRUSH_SOLID = 0;
constexpr uint16_t BRUSH_HOLLOW = 1;
constexpr uint16_t BRUSH_HATCHED = 2;
constexpr uint16_t BRUSH_PATTERN = 3;
constexpr uint16_t BRUSH_DIB_PATTERN = 5;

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
// The model's alignment code, mapped: 0, 4 -> 0; 1, 5 -> 6; 2, 6 -> 2; 8 -> 8;
// 9 -> 14; 10 -> 10; other codes unchanged.
FilterStatus EmitSetTextAlign(uint16_t code);
uint16_t MapTextAlign(uint16_t code);
FilterStatus EmitSetWindowOrg(int16_t x, int16_t y);
FilterStatus EmitSetWindowExt(int16_t x, int16_t y);
FilterStatus EmitMoveTo(int16_t x, int16_t y);
FilterStatus EmitLineTo(int16_t x, int16_t y);
// A colour with a nonzero top byte is written as 0. Then SelectObject(slot).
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
FilterStatus EmitPolyline(const PointF* points, size_t count);
FilterStatus EmitPolygon(const PointF* points, size_t count);
FilterStatus EmitPolyPolygon(const PointF* points, size_t count, const uint32_t* ringCounts, size_t ringCount);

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

// The brush a fill style byte gives (step 1 of SelectObjectBrush). A byte that
// matches none of the defined rules gives a hollow brush.
BrushCache BrushForFill(uint32_t fillColor, uint8_t fillStyle);

// A shaded colour: level = s & 0x0F; level 0 leaves the colour, otherwise each
// channel becomes level * (256 - (channel & 0x0F)) / 16; top byte 0.
uint32_t ShadeColor(uint32_t color, uint8_t fillStyle);

}  // namespace kvr
