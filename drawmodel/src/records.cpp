// Metafile records and object slots.
#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/writer_state.h"

#include <algorithm>
#include <vector>

#include "kvr/drawmodel/bitmaps.h"
#include "kvr/frame/filter_files.h"
#include "kvr/metafile/numeric.h"

namespace kvr {

// Sizes are in words and include the three-word header: LineTo's 5 is the header and two
// parameters. A 0 means the table gives no size, so the emitter must supply one, as
// EmitIntersectClipRect does. The row with the empty name ends the search and must stay last; the
// array bound has to grow with each added row.
const std::array<MetaRecordInfo, 66> gMetaRecordTable{{
    {"Arc", META_ARC, 11},
    {"Chord", META_CHORD, 11},
    {"DeleteObject", META_DELETE_OBJECT, 4},
    {"Ellipse", META_ELLIPSE, 7},
    {"ExcludeClipRect", META_EXCLUDE_CLIP_RECT, 0},
    {"FloodFill", META_FLOOD_FILL, 0},
    {"IntersectClipRect", META_INTERSECT_CLIP_RECT, 0},
    {"LineTo", META_LINE_TO, 5},
    {"MoveTo", META_MOVE_TO, 5},
    {"OffsetClipRgn", META_OFFSET_CLIP_RGN, 0},
    {"OffsetViewportOrg", META_OFFSET_VIEWPORT_ORG, 0},
    {"OffsetWindowOrg", META_OFFSET_WINDOW_ORG, 0},
    {"PatBlt", META_PAT_BLT, 0},
    {"Pie", META_PIE, 11},
    {"RealizePalette", META_REALIZE_PALETTE, 3},
    {"ResizePalette", META_RESIZE_PALETTE, 3},
    {"Rectangle", META_RECTANGLE, 7},
    {"RestoreDC", META_RESTORE_DC, 4},
    {"RoundRect", META_ROUND_RECT, 9},
    {"SaveDC", META_SAVE_DC, 3},
    {"ScaleViewportExt", META_SCALE_VIEWPORT_EXT, 0},
    {"ScaleWindowExt", META_SCALE_WINDOW_EXT, 0},
    {"SetBkColor", META_SET_BK_COLOR, 5},
    {"SetBkMode", META_SET_BK_MODE, 4},
    {"SetMapMode", META_SET_MAP_MODE, 0},
    {"SetMapperFlags", META_SET_MAPPER_FLAGS, 0},
    {"SetPixel", META_SET_PIXEL, 7},
    {"SetPolyFillMode", META_SET_POLY_FILL_MODE, 4},
    {"SetRelAbs", META_SET_REL_ABS, 0},
    {"SetROP2", META_SET_ROP2, 4},
    {"SetStretchBltMode", META_SET_STRETCH_BLT_MODE, 4},
    {"SetTextAlign", META_SET_TEXT_ALIGN, 4},
    {"SetTextCharExtra", META_SET_TEXT_CHAR_EXTRA, 0},
    {"SetTextColor", META_SET_TEXT_COLOR, 5},
    {"SetTextJustification", META_SET_TEXT_JUSTIFICATION, 0},
    {"SetViewportExt", META_SET_VIEWPORT_EXT, 5},
    {"SetViewportOrg", META_SET_VIEWPORT_ORG, 5},
    {"SetWindowExt", META_SET_WINDOW_EXT, 5},
    {"SetWindowOrg", META_SET_WINDOW_ORG, 5},
    {"AnimatePalette", META_ANIMATE_PALETTE, 0},
    {"BitBlt", META_BIT_BLT, 0},
    {"BitBlt", META_DIB_BIT_BLT, 0},
    {"CreateBrushIndirect", META_CREATE_BRUSH_INDIRECT, 7},
    {"CreateDIBPatternBrush", META_DIB_CREATE_PATTERN_BRUSH, 0},
    {"CreateFontIndirect", META_CREATE_FONT_INDIRECT, 28},
    {"CreatePatternBrush", META_CREATE_PATTERN_BRUSH, 43},
    {"CreatePatternBrush", META_DIB_CREATE_PATTERN_BRUSH, 0},
    {"CreatePenIndirect", META_CREATE_PEN_INDIRECT, 8},
    {"CreateRegion", META_CREATE_REGION, 3},
    {"DrawText", META_DRAW_TEXT, 9},
    {"Escape", META_ESCAPE, 9},
    {"ExtTextOut", META_EXT_TEXT_OUT, 12},
    {"Polygon", META_POLYGON, 4},
    {"PolyPolygon", META_POLY_POLYGON, 0},
    {"Polyline", META_POLYLINE, 4},
    {"SelectClipRegion", META_SELECT_CLIP_REGION, 0},
    {"SelectPalette", META_SELECT_PALETTE, 4},
    {"SelectObject", META_SELECT_OBJECT, 4},
    {"SetDIBitsToDevice", META_SET_DIBITS_TO_DEVICE, 18},
    {"SetPaletteEntries", META_SET_PALETTE_ENTRIES, 0},
    {"StretchBlt", META_STRETCH_BLT, 0},
    {"StretchDiBits", META_STRETCH_DIB, 0},
    {"TextOut", META_TEXT_OUT, 6},
    {"InvertRegion", META_INVERT_REGION, 4},
    {"CreatePalette", META_CREATE_PALETTE, 0},
    {"", 0, 0},
}};

namespace {

// The first matching row wins. A function that is not in the table gets 0, the same answer as a
// row without a size.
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
    // The full function is kept beside the size, so a function that shares its low byte with an
    // earlier one replaces that answer instead of receiving it. An answer of 0 is remembered too.
    struct Answer {
        bool known = false;
        uint16_t function = 0;
        uint32_t sizeWords = 0;
    };
    // The answers outlive ResetDcTracking, which is fine because the table they come from is
    // constant.
    static std::array<Answer, 256> answers;
    Answer& answer = answers[function & 0xFF];
    if (!answer.known || answer.function != function) answer = {true, function, SearchRecordSize(function)};
    return answer.sizeWords;
}

// ---- Slots and caches ----------------------------------------------------------------

uint8_t gCharsetOverride = 0;

// ---- What the DC holds -----------------------------------------------------------------

DcHeld gDcHeld;
// These are the attributes last asked for, while gDcHeld follows what the records leave in the DC.
// EmitRestoreDC rolls back the held state and leaves this one alone; RewriteWantedAttributes then
// closes the gap.
DcAttributes gDcWanted;

namespace {

// The copies the SaveDC records keep, the latest last.
std::vector<DcHeld> gDcSaved;

// Both states are set, so a mode that has just been written counts as held and is not written
// again by RewriteAttribute.
void HoldAttribute(int32_t DcAttributes::*attribute, uint16_t value) {
    gDcHeld.attributes.*attribute = value;
    gDcWanted.*attribute = value;
}

FilterStatus RewriteAttribute(int32_t DcAttributes::*attribute, FilterStatus (*emit)(uint16_t)) {
    const int32_t wanted = gDcWanted.*attribute;
    // A negative value means that nobody asked for this attribute. Otherwise a record goes out
    // when the values differ: if mode 7 was set after a SaveDC and the restore brought back
    // another, 7 is written again.
    if (wanted < 0 || gDcHeld.attributes.*attribute == wanted) return STATUS_OK;
    return emit(static_cast<uint16_t>(wanted));
}

}  // namespace

// The saved states must go as well, or a later EmitRestoreDC could bring back a state from before
// the reset.
void ResetDcTracking() {
    gDcHeld = {};
    gDcWanted = {};
    gDcSaved.clear();
}

// A slot beyond the tracked kinds, such as an alternate, answers false rather than reading past
// the array.
bool SlotObjectSelected(uint16_t slot) { return slot < gDcHeld.slotSelected.size() && gDcHeld.slotSelected[slot]; }

// The conditions rely on STATUS_OK being zero: the first status that is not ends the sequence and
// is returned.
FilterStatus RewriteWantedAttributes() {
    if (FilterStatus status = RewriteAttribute(&DcAttributes::bkMode, EmitSetBkMode)) return status;
    if (FilterStatus status = RewriteAttribute(&DcAttributes::rop2, EmitSetROP2)) return status;
    return RewriteAttribute(&DcAttributes::polyFillMode, EmitSetPolyFillMode);
}

// ---- Emitters --------------------------------------------------------------------------

namespace {

// A record of the table's base size with the given parameter words.
FilterStatus EmitFixed(uint16_t function, std::initializer_list<uint16_t> words) {
    // The words given must fill the table's size less the three header words, so SelectObject with
    // size 4 takes exactly one.
    MetaRecord record(function, LookupRecordSize(function));
    for (uint16_t word : words) record.Word(word);
    return record.Write();
}

// Serves as the policy entry for colors that go out as they are.
uint32_t Unchanged(uint32_t color) { return color; }

}  // namespace

// A color with anything in its top byte becomes 0: 0x00123456 passes, 0x02123456 does not.
uint32_t PlainColor(uint32_t color) { return (color & 0xFF000000u) != 0 ? 0 : color; }
// Sets the top-byte flag that marks a palette-relative RGB value, so 0x00123456 becomes
// 0x02123456. PlainColor would turn that result into 0.
uint32_t PaletteRelativeColor(uint32_t color) { return color | 0x02000000u; }

// The policy decides how colors and alignment codes are changed just before they are written; the
// caches keep the unchanged values.
const EmitterPolicy kImportWriterEmitters{
    .penColor = PlainColor, .brushColor = PlainColor, .dcColor = Unchanged, .textAlign = MapTextAlign};
// Emitters read this pointer at each call, so a policy put here affects the records after it and
// must stay alive while it is in use.
const EmitterPolicy* gEmitterPolicy = &kImportWriterEmitters;

FilterStatus EmitSelectObject(uint16_t slot) {
    // An alternate (slots 3 to 5) is selected by the prolog, which makes it
    // from the caches as it makes the slot's object, and by
    // RecycleObjectSlot only until the slot's new object is selected: in
    // the DC it stands for what the cache describes.
    const size_t kinds = gDcHeld.slotSelected.size();
    // An alternate marks the kind it stands in for: with three kinds, slot 4 marks kind 1. Slots
    // from twice the number of kinds upward are not tracked.
    if (slot < 2 * kinds) gDcHeld.slotSelected[slot % kinds] = true;
    return EmitFixed(META_SELECT_OBJECT, {slot});
}

FilterStatus EmitDeleteObject(uint16_t slot) { return EmitFixed(META_DELETE_OBJECT, {slot}); }

FilterStatus EmitSaveDC() {
    // The copy holds the attributes and the selected flags, so a restore also undoes what
    // SlotObjectSelected reports.
    gDcSaved.push_back(gDcHeld);
    return EmitFixed(META_SAVE_DC, {});
}

FilterStatus EmitRestoreDC(int16_t level) {
    // -n goes back n saved states, n to the n-th from the first; a level the
    // saved states do not reach restores nothing, as in the reader's DC.
    const int64_t saved = static_cast<int64_t>(gDcSaved.size());
    // With 3 states saved, -1 gives index 2 and 1 gives index 0. Level 0 gives -1, which the range
    // check rejects.
    const int64_t keep = level < 0 ? saved + level : int64_t{level} - 1;
    if (keep >= 0 && keep < saved) {
        gDcHeld = gDcSaved[static_cast<size_t>(keep)];
        // The restored state is itself used up, along with the ones saved after it. The record
        // below is written even if nothing was restored.
        gDcSaved.resize(static_cast<size_t>(keep));
    }
    return EmitFixed(META_RESTORE_DC, {static_cast<uint16_t>(level)});
}

FilterStatus EmitSetROP2(uint16_t mode) {
    // Tracking is updated before the record is written, here and in the two setters that follow.
    HoldAttribute(&DcAttributes::rop2, mode);
    return EmitFixed(META_SET_ROP2, {mode});
}

FilterStatus EmitSetBkMode(uint16_t mode) {
    HoldAttribute(&DcAttributes::bkMode, mode);
    return EmitFixed(META_SET_BK_MODE, {mode});
}

FilterStatus EmitSetPolyFillMode(uint16_t mode) {
    HoldAttribute(&DcAttributes::polyFillMode, mode);
    return EmitFixed(META_SET_POLY_FILL_MODE, {mode});
}

FilterStatus EmitSetBkColor(uint32_t color) {
    color = gEmitterPolicy->dcColor(color);
    // The low word goes first: 0x00112233 is written as 0x2233, then 0x0011.
    return EmitFixed(META_SET_BK_COLOR, {static_cast<uint16_t>(color), static_cast<uint16_t>(color >> 16)});
}

FilterStatus EmitSetTextColor(uint32_t color) {
    color = gEmitterPolicy->dcColor(color);
    return EmitFixed(META_SET_TEXT_COLOR, {static_cast<uint16_t>(color), static_cast<uint16_t>(color >> 16)});
}

// Codes 4 to 6 give the same results as 0 to 2. Code 9 becomes 14, which combines the 8 of code 8
// with the 6 given for code 1. Codes without a case pass unchanged.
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

FilterStatus EmitSetTextAlign(uint16_t code) {
    return EmitFixed(META_SET_TEXT_ALIGN, {gEmitterPolicy->textAlign(code)});
}

// Metafile records store their parameters in reverse of the call's order, so y precedes x here and
// in the other point emitters.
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

FilterStatus EmitIntersectClipRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    // The record table keeps no size for this record: three words and four parameters.
    MetaRecord record(META_INTERSECT_CLIP_RECT, 7);
    // Reverse order again: bottom and right come before top and left.
    record.Short(bottom).Short(right).Short(top).Short(left);
    return record.Write();
}

// The body is five words, the color taking two; with the header that makes the 8 words of the
// table's CreatePenIndirect row.
void WriteLogPenBody(MetaRecord& record, uint16_t style, uint16_t widthX, uint16_t widthY, uint32_t color) {
    record.Word(style).Word(widthX).Word(widthY).DoubleWord(color);
}

// Four words here, which with the header make the 7 of CreateBrushIndirect.
void WriteLogBrushBody(MetaRecord& record, uint16_t style, uint32_t color, uint16_t hatch) {
    record.Word(style).DoubleWord(color).Word(hatch);
}

// The font is encoded into a byte buffer first. The table's 28 words leave 25, or 50 bytes, for
// this body.
void WriteLogFontBody(MetaRecord& record, const LogFont& font) {
    uint8_t bytes[LOGFONT_SIZE];
    EncodeLogFont(font, bytes);
    record.Bytes(bytes, sizeof bytes);
}

FilterStatus EmitCreatePenIndirect(uint16_t style, uint16_t widthX, uint16_t widthY, uint32_t color, uint16_t slot) {
    MetaRecord record(META_CREATE_PEN_INDIRECT, LookupRecordSize(META_CREATE_PEN_INDIRECT));
    WriteLogPenBody(record, style, widthX, widthY, gEmitterPolicy->penColor(color));
    FilterStatus status = record.Write();
    // A reader puts a new object into the lowest free slot, so the given slot must be the one just
    // freed, as RecycleObjectSlot arranges. The same holds for brushes and fonts.
    return status != STATUS_OK ? status : EmitSelectObject(slot);
}

FilterStatus EmitCreateBrushIndirect(uint16_t style, uint32_t color, uint16_t hatch, uint16_t slot,
                                     const std::vector<uint8_t>* pattern) {
    // A DIB pattern needs a different record, and its color is handed on without passing through
    // brushColor.
    if (style == BRUSH_DIB_PATTERN) return EmitCreateDIBPatternBrush(pattern, color, slot);
    MetaRecord record(META_CREATE_BRUSH_INDIRECT, LookupRecordSize(META_CREATE_BRUSH_INDIRECT));
    WriteLogBrushBody(record, style, gEmitterPolicy->brushColor(color), hatch);
    FilterStatus status = record.Write();
    return status != STATUS_OK ? status : EmitSelectObject(slot);
}

FilterStatus EmitCreateFontIndirect(const LogFont& font, uint16_t slot) {
    // The caller's font stays as it is; the charset is changed in the copy, and only for an
    // override of 0x80.
    LogFont copy = font;
    if (gCharsetOverride == 0x80) copy.charSet = 128;
    MetaRecord record(META_CREATE_FONT_INDIRECT, LookupRecordSize(META_CREATE_FONT_INDIRECT));
    WriteLogFontBody(record, copy);
    FilterStatus status = record.Write();
    return status != STATUS_OK ? status : EmitSelectObject(slot);
}

// A selected object must not be deleted, so the alternate takes its place first. With an alternate
// offset of 3, slot 1 selects 4 and then deletes 1, which leaves 1 free for the object the caller
// creates next.
FilterStatus RecycleObjectSlot(uint16_t slot, uint16_t alternate) {
    FilterStatus status = EmitSelectObject(static_cast<uint16_t>(slot + alternate));
    return status != STATUS_OK ? status : EmitDeleteObject(slot);
}

FilterStatus DeleteSlotObjects() {
    // Restoring first takes back the selections made since the last save, so that the objects can
    // be deleted. The loop covers the three slots and their three alternates and stops at the
    // first failure.
    FilterStatus status = EmitRestoreDC(-1);
    for (uint16_t slot = 0; slot < 6 && status == STATUS_OK; ++slot) status = EmitDeleteObject(slot);
    return status;
}

// ---- Selection ---------------------------------------------------------------------------

FilterStatus SelectObjectPen(const DrawObject* object) {
    // The low four bits of penStyle are the style, so 0x12 gives 2.
    PenCache wanted{static_cast<uint16_t>(object->penStyle & 0x0F), object->penWidth, object->penWidthY,
                    object->penColor};
    // A matching cache is not enough: after a restore the DC may no longer have the slot's pen
    // selected, and then the pen must be made again.
    if (SlotObjectSelected(SLOT_PEN) && wanted.style == gWriter.penCache.style &&
        wanted.widthX == gWriter.penCache.widthX && wanted.widthY == gWriter.penCache.widthY &&
        wanted.color == gWriter.penCache.color) {
        return STATUS_OK;
    }
    gWriter.penCache = wanted;
    FilterStatus status = RecycleObjectSlot(SLOT_PEN, SLOT_ALTERNATE);
    if (status != STATUS_OK) return status;
    return EmitCreatePenIndirect(gWriter.penCache.style, gWriter.penCache.widthX, gWriter.penCache.widthY,
                                 gWriter.penCache.color, SLOT_PEN);
}

BrushCache BrushForFill(uint32_t fillColor, uint8_t s) {
    // Both high bits must be tested together before either alone, or the next line would take
    // hatched fills as solid. 0xC3 gives hatch 3.
    if ((s & 0xC0) == 0xC0) return {BRUSH_HATCHED, fillColor, static_cast<uint16_t>(s - 0xC0)};
    if (s & 0x40) return {BRUSH_SOLID, fillColor, 0};
    if (s == 0) return {BRUSH_HOLLOW, fillColor, 0};
    // Reached with 0x80 set and 0x40 clear; the low four bits are the shade level, so 0x88 is
    // shaded at level 8. This test comes before the pattern bit, so 0x90 is solid.
    if (s & 0x80) return {BRUSH_SOLID, ShadeColor(fillColor, s), 0};
    if (s & 0x10) return {BRUSH_DIB_PATTERN, 0, 0};
    return {BRUSH_HOLLOW, fillColor, 0};  // no rule above takes it: the loaders make no such byte
}

FilterStatus SelectObjectBrush(uint32_t fillColor, uint8_t fillStyle, const DrawObject* object) {
    BrushCache wanted = BrushForFill(fillColor, fillStyle);
    // Patterns skip the cache check because the cache holds style, color and hatch but not the
    // pattern's data: two different patterns would look equal.
    const bool pattern = wanted.style == BRUSH_DIB_PATTERN || wanted.style == BRUSH_PATTERN;
    if (!pattern && SlotObjectSelected(SLOT_BRUSH) && wanted.style == gWriter.brushCache.style &&
        wanted.hatch == gWriter.brushCache.hatch && wanted.color == gWriter.brushCache.color) {
        return STATUS_OK;
    }
    gWriter.brushCache = wanted;
    FilterStatus status = RecycleObjectSlot(SLOT_BRUSH, SLOT_ALTERNATE);
    if (status != STATUS_OK) return status;
    if (pattern) {
        // BrushForFill leaves a pattern brush's color at 0, so its two colors reach the DC as
        // background and text color. In this case object must not be null, since its pattern color
        // and data are read.
        status = EmitSetBkColor(fillColor);
        if (status == STATUS_OK) status = EmitSetTextColor(object->patternColor);
        if (status != STATUS_OK) return status;
    }
    return EmitCreateBrushIndirect(gWriter.brushCache.style, gWriter.brushCache.color, gWriter.brushCache.hatch,
                                   SLOT_BRUSH, pattern ? &object->extra().data : nullptr);
}

uint32_t ShadeColor(uint32_t color, uint8_t fillStyle) {
    const uint32_t level = fillStyle & 0x0F;
    // Level 0 means no shading; without this return the formula would make every such color black.
    if (level == 0) return color;
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t channel = (color >> shift) & 0xFF;
        // At level 8 a channel of 0xFF gives 8 * 241 / 16 = 120. The largest result is 15 * 256 /
        // 16 = 240, so no channel spills into the next.
        result |= (level * (256 - (channel & 0x0F)) / 16) << shift;
    }
    return result;
}

}  // namespace kvr
