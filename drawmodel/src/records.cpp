// Metafile records and object slots.
#include "kvr/drawmodel/records.h"

#include <algorithm>
#include <cstring>

#include "kvr/drawmodel/bitmaps.h"
#include "kvr/drawmodel/numeric.h"
#include "kvr/frame/filter_files.h"

namespace kvr {

const std::array<MetaRecordInfo, 66> gMetaRecordTable{{
    {"Arc", 0x0817, 11},
    {"Chord", 0x0830, 11},
    {"DeleteObject", 0x01F0, 4},
    {"Ellipse", 0x0418, 7},
    {"ExcludeClipRect", 0x0415, 0},
    {"FloodFill", 0x0419, 0},
    {"IntersectClipRect", 0x0416, 0},
    {"LineTo", 0x0213, 5},
    {"MoveTo", 0x0214, 5},
    {"OffsetClipRgn", 0x0220, 0},
    {"OffsetViewportOrg", 0x0211, 0},
    {"OffsetWindowOrg", 0x020F, 0},
    {"PatBlt", 0x061D, 0},
    {"Pie", 0x081A, 11},
    {"RealizePalette", 0x0035, 3},
    {"ResizePalette", 0x0139, 3},
    {"Rectangle", 0x041B, 7},
    {"RestoreDC", 0x0127, 4},
    {"RoundRect", 0x061C, 9},
    {"SaveDC", 0x001E, 3},
    {"ScaleViewportExt", 0x0412, 0},
    {"ScaleWindowExt", 0x0410, 0},
    {"SetBkColor", 0x0201, 5},
    {"SetBkMode", 0x0102, 4},
    {"SetMapMode", 0x0103, 0},
    {"SetMapperFlags", 0x0231, 0},
    {"SetPixel", 0x041F, 7},
    {"SetPolyFillMode", 0x0106, 4},
    {"SetRelAbs", 0x0105, 0},
    {"SetROP2", 0x0104, 4},
    {"SetStretchBltMode", 0x0107, 4},
    {"SetTextAlign", 0x012E, 4},
    {"SetTextCharExtra", 0x0108, 0},
    {"SetTextColor", 0x0209, 5},
    {"SetTextJustification", 0x020A, 0},
    {"SetViewportExt", 0x020E, 5},
    {"SetViewportOrg", 0x020D, 5},
    {"SetWindowExt", 0x020C, 5},
    {"SetWindowOrg", 0x020B, 5},
    {"AnimatePalette", 0x0436, 0},
    {"BitBlt", 0x0922, 0},
    {"BitBlt", 0x0940, 0},
    {"CreateBrushIndirect", 0x02FC, 7},
    {"CreateDIBPatternBrush", 0x0142, 0},
    {"CreateFontIndirect", 0x02FB, 28},
    {"CreatePatternBrush", 0x01F9, 43},
    {"CreatePatternBrush", 0x0142, 0},
    {"CreatePenIndirect", 0x02FA, 8},
    {"CreateRegion", 0x06FF, 3},
    {"DrawText", 0x062F, 9},
    {"Escape", 0x0626, 9},
    {"ExtTextOut", 0x0A32, 12},
    {"Polygon", 0x0324, 4},
    {"PolyPolygon", 0x0538, 0},
    {"Polyline", 0x0325, 4},
    {"SelectClipRegion", 0x012C, 0},
    {"SelectPalette", 0x0234, 4},
    {"SelectObject", 0x012D, 4},
    {"SetDIBitsToDevice", 0x0D33, 18},
    {"SetPaletteEntries", 0x0037, 0},
    {"StretchBlt", 0x0B23, 0},
    {"StretchDiBits", 0x0F43, 0},
    {"TextOut", 0x0521, 6},
    {"InvertRegion", 0x012A, 4},
    {"CreatePalette", 0x00F7, 0},
    {"", 0, 0},
}};

namespace {

uint32_t SearchRecordSize(uint16_t function) {
    for (const MetaRecordInfo& row : gMetaRecordTable) {
        if (row.name[0] == '\0') break;
        if (row.function == function)
            return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(row.sizeWords)));
    }
    return 0;
}

}  // namespace

// Every fixed-size record asks for its size: the table's answer for each
// function is kept, by the function's low byte (which tells the records of
// the table apart), so the table is searched once per function.
uint32_t LookupRecordSize(uint16_t function) {
    struct Answer {
        bool known = false;
        uint16_t function = 0;
        uint32_t sizeWords = 0;
    };
    static std::array<Answer, 256> answers;
    Answer& answer = answers[function & 0xFF];
    if (!answer.known || answer.function != function) answer = {true, function, SearchRecordSize(function)};
    return answer.sizeWords;
}

// ---- Assembling ------------------------------------------------------------------

uint32_t gMaxRecordWords = 0;

namespace {

std::vector<uint8_t>& SharedRecordBuffer() {
    static std::vector<uint8_t> buffer;
    return buffer;
}

[[gnu::noinline]] void Grow(std::vector<uint8_t>& buffer, size_t need) {
    buffer.resize(std::max({buffer.size() * 2, need, size_t{256}}));
}

// The shared buffer's size is its room: it only grows, and a record tracks
// its own length, so a parameter costs a store rather than a vector append.
inline uint8_t* Room(std::vector<uint8_t>& buffer, size_t length, size_t count) {
    if (buffer.size() - length < count) Grow(buffer, length + count);
    return buffer.data() + length;
}

}  // namespace

void MetaRecord::Put16(uint16_t value) {
    uint8_t* out = Room(buffer_, length_, 2);
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    length_ += 2;
}

MetaRecord::MetaRecord(uint16_t function, uint32_t sizeWords) : buffer_(SharedRecordBuffer()) {
    if (sizeWords > gMaxRecordWords) gMaxRecordWords = sizeWords;
    Put16(static_cast<uint16_t>(sizeWords));
    Put16(static_cast<uint16_t>(sizeWords >> 16));
    Put16(function);
}

MetaRecord& MetaRecord::Word(uint16_t value) {
    Put16(value);
    return *this;
}

MetaRecord& MetaRecord::DoubleWord(uint32_t value) {
    Put16(static_cast<uint16_t>(value));
    Put16(static_cast<uint16_t>(value >> 16));
    return *this;
}

MetaRecord& MetaRecord::Coord(float value) { return Short(MetaCoord(value)); }

MetaRecord& MetaRecord::Points(const PointF* points, size_t count) {
    uint8_t* out = Room(buffer_, length_, count * 4);
    for (size_t i = 0; i < count; ++i, out += 4) {
        const auto x = static_cast<uint16_t>(MetaCoord(points[i].x));
        const auto y = static_cast<uint16_t>(MetaCoord(points[i].y));
        out[0] = static_cast<uint8_t>(x);
        out[1] = static_cast<uint8_t>(x >> 8);
        out[2] = static_cast<uint8_t>(y);
        out[3] = static_cast<uint8_t>(y >> 8);
    }
    length_ += count * 4;
    return *this;
}

MetaRecord& MetaRecord::Bytes(const void* bytes, size_t count) {
    if (count == 0) return *this;
    std::memcpy(Room(buffer_, length_, count), bytes, count);
    length_ += count;
    return *this;
}

FilterStatus MetaRecord::Write() { return WriteOutputBytes(buffer_.data(), static_cast<uint32_t>(length_)); }

FilterStatus WriteOutputBytes(const void* bytes, uint32_t count) {
    if (!gOutputStream) return STATUS_WRITE;
    if (count == 0) return STATUS_OK;
    return WriteHuge(bytes, 1, count, gOutputStream) == count ? STATUS_OK : STATUS_WRITE;
}

// ---- Slots and caches ----------------------------------------------------------------

uint16_t gSlotCount = 6;
PenCache gPenCache;
BrushCache gBrushCache;
LogFont gFontCache;
uint8_t gCharsetOverride = 0;

// ---- Emitters --------------------------------------------------------------------------

namespace {

// A record of the table's base size with the given parameter words.
FilterStatus EmitFixed(uint16_t function, std::initializer_list<uint16_t> words) {
    MetaRecord record(function, LookupRecordSize(function));
    for (uint16_t word : words) record.Word(word);
    return record.Write();
}

uint32_t PlainColor(uint32_t color) { return (color & 0xFF000000u) != 0 ? 0 : color; }

}  // namespace

FilterStatus EmitSelectObject(uint16_t slot) { return EmitFixed(META_SELECT_OBJECT, {slot}); }
FilterStatus EmitDeleteObject(uint16_t slot) { return EmitFixed(META_DELETE_OBJECT, {slot}); }
FilterStatus EmitSaveDC() { return EmitFixed(META_SAVE_DC, {}); }
FilterStatus EmitRestoreDC(int16_t level) { return EmitFixed(META_RESTORE_DC, {static_cast<uint16_t>(level)}); }
FilterStatus EmitSetROP2(uint16_t mode) { return EmitFixed(META_SET_ROP2, {mode}); }
FilterStatus EmitSetBkMode(uint16_t mode) { return EmitFixed(META_SET_BK_MODE, {mode}); }
FilterStatus EmitSetPolyFillMode(uint16_t mode) { return EmitFixed(META_SET_POLY_FILL_MODE, {mode}); }

FilterStatus EmitSetBkColor(uint32_t color) {
    return EmitFixed(META_SET_BK_COLOR, {static_cast<uint16_t>(color), static_cast<uint16_t>(color >> 16)});
}

FilterStatus EmitSetTextColor(uint32_t color) {
    return EmitFixed(META_SET_TEXT_COLOR, {static_cast<uint16_t>(color), static_cast<uint16_t>(color >> 16)});
}

uint16_t MapTextAlign(uint16_t code) {
    switch (code) {
        case 0:
        case 4: return 0;
        case 1:
        case 5: return 6;
        case 2:
        case 6: return 2;
        case 8: return 8;
        case 9: return 14;
        case 10: return 10;
        default: return code;
    }
}

FilterStatus EmitSetTextAlign(uint16_t code) { return EmitFixed(META_SET_TEXT_ALIGN, {MapTextAlign(code)}); }

FilterStatus EmitSetWindowOrg(int16_t x, int16_t y) {
    return EmitFixed(META_SET_WINDOW_ORG, {static_cast<uint16_t>(y), static_cast<uint16_t>(x)});
}

FilterStatus EmitSetWindowExt(int16_t x, int16_t y) {
    return EmitFixed(META_SET_WINDOW_EXT, {static_cast<uint16_t>(y), static_cast<uint16_t>(x)});
}

FilterStatus EmitMoveTo(int16_t x, int16_t y) {
    return EmitFixed(META_MOVE_TO, {static_cast<uint16_t>(y), static_cast<uint16_t>(x)});
}

FilterStatus EmitLineTo(int16_t x, int16_t y) {
    return EmitFixed(META_LINE_TO, {static_cast<uint16_t>(y), static_cast<uint16_t>(x)});
}

namespace {

constexpr size_t kMaxRecordCount = 65535;  // a count word

FilterStatus EmitPointRecord(uint16_t function, const PointF* points, size_t count) {
    MetaRecord record(function, static_cast<uint32_t>(4 + 2 * count));
    record.Word(static_cast<uint16_t>(count)).Points(points, count);
    return record.Write();
}

}  // namespace

FilterStatus EmitPolyline(const PointF* points, size_t count) {
    if (count <= kMaxRecordCount) return EmitPointRecord(META_POLYLINE, points, count);
    for (size_t start = 0; start + 1 < count; start += kMaxRecordCount - 1) {
        const size_t piece = std::min(kMaxRecordCount, count - start);
        FilterStatus status = EmitPointRecord(META_POLYLINE, points + start, piece);
        if (status != STATUS_OK) return status;
    }
    return STATUS_OK;
}

FilterStatus EmitPolygon(const PointF* points, size_t count) {
    if (count > kMaxRecordCount) return STATUS_LIMIT;
    return EmitPointRecord(META_POLYGON, points, count);
}

FilterStatus EmitPolyPolygon(const PointF* points, size_t count, const uint32_t* ringCounts, size_t ringCount) {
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

void WriteLogPenBody(MetaRecord& record, uint16_t style, uint16_t widthX, uint16_t widthY, uint32_t color) {
    record.Word(style).Word(widthX).Word(widthY).DoubleWord(color);
}

void WriteLogBrushBody(MetaRecord& record, uint16_t style, uint32_t color, uint16_t hatch) {
    record.Word(style).DoubleWord(color).Word(hatch);
}

void WriteLogFontBody(MetaRecord& record, const LogFont& font) {
    uint8_t bytes[LOGFONT_SIZE];
    EncodeLogFont(font, bytes);
    record.Bytes(bytes, sizeof bytes);
}

FilterStatus EmitCreatePenIndirect(uint16_t style, uint16_t widthX, uint16_t widthY, uint32_t color, uint16_t slot) {
    MetaRecord record(META_CREATE_PEN_INDIRECT, LookupRecordSize(META_CREATE_PEN_INDIRECT));
    WriteLogPenBody(record, style, widthX, widthY, PlainColor(color));
    FilterStatus status = record.Write();
    return status != STATUS_OK ? status : EmitSelectObject(slot);
}

FilterStatus EmitCreateBrushIndirect(uint16_t style, uint32_t color, uint16_t hatch, uint16_t slot,
                                     const std::vector<uint8_t>* pattern) {
    if (style == BRUSH_DIB_PATTERN) return EmitCreateDIBPatternBrush(pattern, color, slot);
    MetaRecord record(META_CREATE_BRUSH_INDIRECT, LookupRecordSize(META_CREATE_BRUSH_INDIRECT));
    WriteLogBrushBody(record, style, PlainColor(color), hatch);
    FilterStatus status = record.Write();
    return status != STATUS_OK ? status : EmitSelectObject(slot);
}

FilterStatus EmitCreateFontIndirect(const LogFont& font, uint16_t slot) {
    LogFont copy = font;
    if (gCharsetOverride == 0x80) copy.charSet = 128;
    MetaRecord record(META_CREATE_FONT_INDIRECT, LookupRecordSize(META_CREATE_FONT_INDIRECT));
    WriteLogFontBody(record, copy);
    FilterStatus status = record.Write();
    return status != STATUS_OK ? status : EmitSelectObject(slot);
}

FilterStatus RecycleObjectSlot(uint16_t slot, uint16_t alternate) {
    FilterStatus status = EmitSelectObject(static_cast<uint16_t>(slot + alternate));
    return status != STATUS_OK ? status : EmitDeleteObject(slot);
}

FilterStatus DeleteSlotObjects() {
    FilterStatus status = EmitRestoreDC(-1);
    for (uint16_t slot = 0; slot < 6 && status == STATUS_OK; ++slot) status = EmitDeleteObject(slot);
    return status;
}

// ---- Selection ---------------------------------------------------------------------------

FilterStatus SelectObjectPen(const DrawObject* object) {
    PenCache wanted{static_cast<uint16_t>(object->penStyle & 0x0F), object->penWidth, object->penWidthY,
                    object->penColor};
    if (wanted.style == gPenCache.style && wanted.widthX == gPenCache.widthX && wanted.widthY == gPenCache.widthY &&
        wanted.color == gPenCache.color) {
        return STATUS_OK;
    }
    gPenCache = wanted;
    FilterStatus status = RecycleObjectSlot(SLOT_PEN, SLOT_ALTERNATE);
    if (status != STATUS_OK) return status;
    return EmitCreatePenIndirect(gPenCache.style, gPenCache.widthX, gPenCache.widthY, gPenCache.color, SLOT_PEN);
}

BrushCache BrushForFill(uint32_t fillColor, uint8_t s) {
    if ((s & 0xC0) == 0xC0) return {BRUSH_HATCHED, fillColor, static_cast<uint16_t>(s - 0xC0)};
    if (s & 0x40) return {BRUSH_SOLID, fillColor, 0};
    if (s == 0) return {BRUSH_HOLLOW, fillColor, 0};
    if (s & 0x80) return {BRUSH_SOLID, ShadeColor(fillColor, s), 0};
    if (s & 0x10) return {BRUSH_DIB_PATTERN, 0, 0};
    return {BRUSH_HOLLOW, fillColor, 0};  // no defined rule: the loaders make no such byte
}

FilterStatus SelectObjectBrush(uint32_t fillColor, uint8_t fillStyle, const DrawObject* object) {
    BrushCache wanted = BrushForFill(fillColor, fillStyle);
    const bool pattern = wanted.style == BRUSH_DIB_PATTERN || wanted.style == BRUSH_PATTERN;
    if (!pattern && wanted.style == gBrushCache.style && wanted.hatch == gBrushCache.hatch &&
        wanted.color == gBrushCache.color) {
        return STATUS_OK;
    }
    gBrushCache = wanted;
    FilterStatus status = RecycleObjectSlot(SLOT_BRUSH, SLOT_ALTERNATE);
    if (status != STATUS_OK) return status;
    if (pattern) {
        status = EmitSetBkColor(fillColor);
        if (status == STATUS_OK) status = EmitSetTextColor(object->patternColor);
        if (status != STATUS_OK) return status;
    }
    return EmitCreateBrushIndirect(gBrushCache.style, gBrushCache.color, gBrushCache.hatch, SLOT_BRUSH,
                                   pattern ? &object->extra().data : nullptr);
}

uint32_t ShadeColor(uint32_t color, uint8_t fillStyle) {
    const uint32_t level = fillStyle & 0x0F;
    if (level == 0) return color;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (color >> shift) & 0xFF;
        result |= (level * (256 - (channel & 0x0F)) / 16) << shift;
    }
    return result;
}

}  // namespace kvr
