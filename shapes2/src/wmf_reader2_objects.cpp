// Object creation and selection, settings, saved states, clipping and
// window records of the second-version metafile reader.
#include <algorithm>

#include "kvr/drawmodel/groups.h"
#include "kvr/shapes2/metafile_reader.h"
#include "kvr/shapes2/transforms.h"
#include "wmf_reader2_state.h"

namespace kvr::shapes2::wmf2 {

namespace {

// Keeps the drawing state that later records draw with; of the record handlers here, only
// IntersectClipRect and a widening RestoreDC append an object. Selected and restored pens, brushes
// and fonts pass through ApplyGdiObject, which turns palette-dependent colours into drawn ones at
// that moment, so a later palette does not recolour them. Append and MapPoint serve the drawing
// handlers as well, and keep the object list and the deferred windows in step. The window records
// update the mapping first, then derive the clip box and the global frame values from it.
constexpr int16_t FONT_WEIGHT_BOLD = 700;
constexpr uint16_t ALIGN_RIGHT = 0x0002;
constexpr uint16_t ALIGN_CENTRE = 0x0006;
constexpr uint16_t ALIGN_BOTTOM = 0x0008;  // baseline includes this bit
constexpr uint16_t ALIGN_BASELINE = 0x0018;

// Clips, comments and group marks draw nothing of their own.
bool DrawsSomething(uint8_t kind) {
    return kind != KIND_CLIP && kind != KIND_COMMENT && kind != KIND_BEGIN_GROUP && kind != KIND_END_GROUP;
}

uint8_t FillCodeOf(const BrushObject& brush) {
    switch (brush.style) {
        case BRUSH_SOLID: return FILL_SOLID;
        case BRUSH_HOLLOW: return FILL_HOLLOW;
        // The low byte of the hatch field is merged into the code, so the fill code alone tells
        // which hatch is drawn.
        case BRUSH_HATCHED: return static_cast<uint8_t>(FILL_HATCHED | (brush.hatchOrUsage & 0xFF));
        case BRUSH_PATTERN:
        case BRUSH_DIB_PATTERN: return FILL_PATTERN;
        default: return static_cast<uint8_t>(brush.style);
    }
}

void ApplyBrush(Reader& reader, const BrushObject& brush) {
    reader.brush = brush;
    reader.fillColor = reader.DrawnColour(brush.color);
    reader.fillCode = FillCodeOf(brush);
    // A pattern brush without its bitmap (a brush record of pattern style
    // names a bitmap handle the metafile cannot carry) fills white, as the
    // first reader records it.
    if (reader.fillCode == FILL_PATTERN && brush.patternDib.empty()) {
        // Only the derived fill changes; reader.brush keeps the pattern style, so a saved and
        // restored brush comes through here again and ends up white once more.
        reader.fillCode = FILL_SOLID;
        reader.fillColor = COLOR_WHITE;
    }
}

void ApplyFont(Reader& reader, const FontObject& font) {
    reader.font = font;
    // Nothing in this function clears the mark again, so it outlasts the selection of this font.
    if (font.charSet == 128) gShiftJisSeen = 0x80;
    TextState& text = reader.text;
    text.styleBits = 0;
    if (font.weight == FONT_WEIGHT_BOLD) text.styleBits |= 1;
    if (font.italic) text.styleBits |= 2;
    if (font.underline) text.styleBits |= 8;
    if (font.strikeOut) text.styleBits |= 4;
    text.charHeight = font.height;
    // A font without a width gets half its height, sign included: height -20 gives width -10, and
    // -15 gives -7 because the division drops the fraction. Code that needs a size must therefore
    // take the magnitude.
    text.charWidth = font.width != 0 ? font.width : static_cast<int16_t>(font.height / 2);
    text.escapement = font.escapement;
    text.faceName = std::string(font.faceName);
}

// The orientation of the frame once an extent fixed it; a frame with an
// empty axis keeps the orientation it had.
void TakeFrame(const Reader& reader) {
    // Copied after either window record, so the globals follow the mapping even while only an
    // origin is known; the orientation has to wait for an extent.
    gFrame = reader.window.frame();
    gFirstWindow = reader.window.firstWindow();
    if (reader.window.extentCount() == 0) return;
    int16_t orientation = PageOrientationOf(gFrame.x0, gFrame.y0, gFrame.x1, gFrame.y1);
    if (orientation >= 0) gPageOrientation = orientation;
}

// SetWindowOrg and SetWindowExt: y, then x.
Point16 ReadWindowPoint(ParameterCursor& p) {
    Point16 point;
    point.y = p.S16();
    point.x = p.S16();
    return point;
}

}  // namespace

Reader::Reader(MetafileStream& input, const FilterOptions* options, const ReaderPolicy& policy,
               ObjectWindows* objectWindows)
    : input(input), options(options), policy(policy), objectWindows(objectWindows) {
    window.Reset(FrameBox{0, 0, 0x7FFF, 0x7FFF});
    // Must come before the stock pen is applied, which overwrites the pen values set here.
    list.defaults = ObjectDefaults{PEN_NONE, 0, 0, 0, COLOR_WHITE, 0};
    // The device context's stock pen and brush until others are selected.
    ApplyGdiObject(*this, kStockPen);
    ApplyGdiObject(*this, kStockBrush);
}

ShapeObject& Reader::Append(uint8_t kind) {
    // One entry goes in for every object appended, clips and group marks included, so that entry n
    // belongs to object n. An object added to the list without Append would shift all later
    // windows.
    if (objectWindows) {
        objectWindows->push_back(window.mapping() ? std::optional<Window>(window.current()) : std::nullopt);
    }
    ShapeObject& object = AppendShapeObject(list);
    object.kind = kind;
    return object;
}

void Reader::MapPoint(int16_t& x, int16_t& y) const {
    switch (policy.mapping) {
        case MappingRule::INTEGER: window.MapPoint(x, y); break;
        case MappingRule::INTEGER_FRAME_ORIGIN: window.MapPointFromFrameOrigin(x, y); break;
        case MappingRule::DEFERRED_FLOAT: break;  // the model maps with the window kept per object
    }
}

// The record's type decides what is replaced. The object itself is kept for SaveDC, while the
// values derived from it go where new objects pick them up; objects already in the list do not
// change.
void ApplyGdiObject(Reader& reader, const GdiRecord& record) {
    if (const auto* pen = std::get_if<PenObject>(&record)) {
        reader.pen = *pen;
        reader.list.defaults.penStyle = static_cast<uint8_t>(pen->style & 0xFF);
        reader.list.defaults.penWidthX = pen->widthX;
        reader.list.defaults.penWidthY = pen->widthY;
        // Looked up in the palette selected now, which is why RestoreDC puts the palette back
        // before the pen.
        reader.list.defaults.penColor = reader.DrawnColour(pen->color);
    } else if (const auto* brush = std::get_if<BrushObject>(&record)) {
        ApplyBrush(reader, *brush);
    } else if (const auto* font = std::get_if<FontObject>(&record)) {
        ApplyFont(reader, *font);
    } else if (const auto* palette = std::get_if<PaletteObject>(&record)) {
        reader.palette = *palette;
    }
}

FrameBox FrameWithoutWindow(const Reader& reader, const FrameBox& resetFrame) {
    DrawingBounds drawn;
    for (const ShapeObject* object = reader.list.first.get(); object; object = object->next.get()) {
        if (DrawsSomething(object->kind)) drawn.Add(object->box.x0, object->box.y0, object->box.x1, object->box.y1);
    }
    const FrameBox frame = MetafileFrame(reader.window, reader.input.placeable(), drawn);
    // resetFrame is used only if nothing was drawn and the computed frame is all zero too; a
    // placeable header's box therefore still counts for an empty drawing.
    return drawn.empty() && frame == FrameBox{} ? resetFrame : frame;
}

// Selecting this slot later changes nothing, as ReadSelectObjectRecord asks for a record in it.
FilterStatus ReadCreateRegionRecord(Reader& reader) {
    // A slot without a record: the next object created takes it over.
    reader.objects.Fill(reader.objects.Allocate(), GDI_REGION, std::nullopt);
    return STATUS_OK;
}

// SelectObject and SelectPalette: an index without an object changes nothing.
FilterStatus ReadSelectObjectRecord(Reader& reader) {
    const auto* slot = reader.objects.Find(reader.params().U16());
    if (slot && slot->record) ApplyGdiObject(reader, *slot->record);
    return STATUS_OK;
}

FilterStatus ReadSetTextColorRecord(Reader& reader) {
    reader.text.textColor = reader.patternColor = reader.DrawnColour(reader.params().U32());
    return STATUS_OK;
}

FilterStatus ReadSetBkColorRecord(Reader& reader) {
    reader.list.defaults.bkColor = reader.DrawnColour(reader.params().U32());
    return STATUS_OK;
}

FilterStatus ReadSetBkModeRecord(Reader& reader) {
    reader.bkMode = reader.params().U16();
    return STATUS_OK;
}

FilterStatus ReadSetPolyFillModeRecord(Reader& reader) {
    reader.polyFillMode = reader.params().U16();
    return STATUS_OK;
}

// BYTE_CODES compares whole bytes, the other rule tests single bits, so combined flags differ:
// 0x001E (centre and baseline) stays 0x1E under BYTE_CODES but becomes 1 | 8 = 9 otherwise. Plain
// centre, 0x0006, gives 1 under both.
uint8_t AlignmentOf(TextAlignRule rule, uint16_t flags) {
    if (rule == TextAlignRule::BYTE_CODES) {
        auto low = static_cast<uint8_t>(flags & 0xFF);
        auto high = static_cast<uint8_t>(flags >> 8);
        if (low == ALIGN_CENTRE) low = 1;
        if (low == ALIGN_BASELINE) low = 0;
        if (high == ALIGN_CENTRE) high = 4;
        return static_cast<uint8_t>(low | high);
    }
    // Centre contains the right-aligned bit, so it has to be tested in full first; 0x0006 &
    // ALIGN_RIGHT alone would give 2, right.
    uint8_t horizontal = (flags & ALIGN_CENTRE) == ALIGN_CENTRE ? 1 : static_cast<uint8_t>(flags & ALIGN_RIGHT);
    uint8_t vertical = (flags & ALIGN_BOTTOM) ? 8 : 0;
    return horizontal | vertical;
}

FilterStatus ReadSetTextAlignRecord(Reader& reader) {
    uint16_t flags = reader.params().U16();
    reader.text.alignment = AlignmentOf(reader.policy.textAlign, flags);
    // The raw flags stay beside the code because TextPoint hands them to PlaceText.
    reader.text.alignFlags = flags;
    return STATUS_OK;
}

FilterStatus ReadSetRop2Record(Reader& reader) {
    reader.list.defaults.rop2 = reader.params().S16();
    return STATUS_OK;
}

FilterStatus ReadSetTextCharExtraRecord(Reader& reader) {
    reader.text.charExtra = reader.params().S16();
    return STATUS_OK;
}

FilterStatus ReadSaveDcRecord(Reader& reader) {
    // The values stand in the order of SavedDCState's fields, so a field added there needs its
    // value at the same place here. The fill code and fill colour are not saved; restoring the
    // brush derives them again.
    SavedDCState state{reader.pen,
                       reader.brush,
                       reader.font,
                       reader.palette,
                       reader.list.defaults.rop2,
                       reader.bkMode,
                       reader.polyFillMode,
                       reader.patternColor,
                       reader.list.defaults.bkColor,
                       reader.clip,
                       gClipRect,
                       reader.window.current()};
    // The clip may hold swapped corners, from a clip record or a negative window extent, and the
    // comparison in RestoreDC needs them in order.
    NormaliseBox(state.clip);
    reader.savedStates.Push(std::move(state));
    return STATUS_OK;
}

FilterStatus ReadRestoreDcRecord(Reader& reader) {
    std::optional<SavedDCState> saved = reader.savedStates.Restore(reader.params().S16());
    // When no saved state comes back, the current state stays as it is.
    if (!saved) return STATUS_OK;
    // The palette first: the pen and brush colours may be palette indexes.
    if (saved->palette) reader.palette = std::move(saved->palette);
    ApplyGdiObject(reader, saved->pen);
    ApplyGdiObject(reader, saved->brush);
    ApplyGdiObject(reader, saved->font);
    // A clip that widens again is a Clip object of the saved box.
    const Box16& was = saved->clip;
    // A reference, not a copy: the comparison must be done before reader.clip is overwritten
    // below.
    const Box16& now = reader.clip;
    // One edge further out is enough: a saved 0,0,100,100 against a current 10,10,50,50 widens,
    // while an equal or smaller saved box appends nothing.
    const bool widens = was.x0 < now.x0 || was.y0 < now.y0 || now.x1 < was.x1 || now.y1 < was.y1;
    if (widens && reader.policy.clip != ClipRule::IGNORED) {
        ShapeObject& clip = reader.Append(KIND_CLIP);
        clip.box = was;
    }
    reader.clip = was;
    gClipRect = saved->clipRect;
    reader.window.RestoreCurrent(saved->window);
    reader.bkMode = saved->bkMode;
    reader.polyFillMode = saved->polyFillMode;
    reader.list.defaults.rop2 = saved->rop2;
    // The text colour is not restored with it: red text, SaveDC, blue text, RestoreDC leaves text
    // blue and pattern fills red.
    reader.patternColor = saved->patternColor;
    reader.list.defaults.bkColor = saved->bkColor;
    return STATUS_OK;
}

FilterStatus ReadIntersectClipRectRecord(Reader& reader) {
    if (reader.policy.clip == ClipRule::IGNORED) return STATUS_OK;
    // Not normalised; mapped only where the clip rectangle is kept.
    Box16 box = ReadBottomRightTopLeft(reader.params());
    if (reader.policy.clip == ClipRule::MAPPED_CLIP_RECT) {
        reader.MapBox(box);
        // Stored as corner and size: a mapped box 10,20,110,70 becomes 10,20,100,50.
        gClipRect = ClipRect{box.x0, box.y0, Sum16(box.x1, -box.x0), Sum16(box.y1, -box.y0)};
    }
    reader.Append(KIND_CLIP).box = box;
    reader.clip = box;
    return STATUS_OK;
}

// The window records also set the clip box: the window, origin to origin
// plus extent, once an extent is known.
void ClipToWindow(Reader& reader) {
    const Window& w = reader.window.current();
    reader.clip.x0 = w.originX;
    reader.clip.y0 = w.originY;
    // With only an origin known, the first corner moves and the far corner keeps its old value.
    if (reader.window.extentCount() == 0) return;
    // An origin of 100 and an extent of 500 give 600; a negative extent puts x1 before x0, and the
    // box stays that way until SaveDC normalises its copy.
    reader.clip.x1 = Sum16(w.originX, w.extentX);
    reader.clip.y1 = Sum16(w.originY, w.extentY);
}

FilterStatus ReadSetWindowOrgRecord(Reader& reader) {
    const Point16 origin = ReadWindowPoint(reader.params());
    // The origin goes in first, since both calls below read the window back from the mapping.
    reader.window.SetOrigin(origin.x, origin.y);
    ClipToWindow(reader);
    TakeFrame(reader);
    return STATUS_OK;
}

FilterStatus ReadSetWindowExtRecord(Reader& reader) {
    const Point16 extent = ReadWindowPoint(reader.params());
    // Counts as an extent before ClipToWindow and TakeFrame run, so even the first one sets the
    // far clip corner and may set the orientation.
    reader.window.SetExtent(extent.x, extent.y);
    ClipToWindow(reader);
    TakeFrame(reader);
    return STATUS_OK;
}

}  // namespace kvr::shapes2::wmf2
