// Object creation and selection, settings, saved states and window records of
// the first metafile reader.
#include <algorithm>

#include "kvr/frame/bitmap.h"
#include "kvr/metafile/dib_reader.h"
#include "wmf_reader_state.h"

namespace kvr::wmf {

namespace {

// The colours a monochrome pattern brush takes for its 0 and 1 bits when no
// text or background colour has been set: the defaults of a device context.
constexpr ColorAttribute kDefaultTextColor{0, 0, 0};
constexpr ColorAttribute kDefaultBackgroundColor{0xFF, 0xFF, 0xFF};

// Falls back when the row holds another kind of record, which is how a colour index still at its
// initial 0 ends up with the default. The result refers into the attribute table or to the
// fallback itself, so pass a fallback that outlives the call and use the result before adding
// rows.
const ColorAttribute& ColorOfRow(const Reader& reader, uint16_t row, const ColorAttribute& fallback) {
    const auto* color = std::get_if<ColorAttribute>(&reader.page.attributeTable[row].data);
    return color ? *color : fallback;
}

constexpr uint16_t FONT_WEIGHT_BOLD = 700;
constexpr uint16_t HATCH_INDEX_MAX = 5;
// Rows of a one-bit DIB are padded to four bytes, so this is room for eight rows.
constexpr uint32_t PATTERN_BYTES = 32;

// Packs as a COLORREF, red in the lowest byte: red 0x12, green 0x34, blue 0x56 give 0x00563412.
// This undoes the split into components that SetColorAttribute stores.
uint32_t ColorRefOf(const ColorAttribute& color) {
    return color.red | static_cast<uint32_t>(color.green) << 8 | static_cast<uint32_t>(color.blue) << 16;
}

// The pattern record of a pattern brush's DIB: its size, its first two
// palette colours and the 32 bytes that follow those two entries.
std::unique_ptr<PatternRecord> MakePatternRecord(const std::vector<uint8_t>& dib) {
    // Null tells MakeBrushAttribute that there is no usable DIB; an empty vector ends here too.
    if (dib.size() < BITMAP_INFO_HEADER_SIZE) return nullptr;
    BitmapInfoHeader info;
    ReadBitmapInfoHeader(info, dib.data());
    auto pattern = std::make_unique<PatternRecord>();
    pattern->width = static_cast<uint16_t>(info.width);
    pattern->height = static_cast<uint16_t>(info.height);
    // Reads past the end give 0, so a DIB cut off after its header still yields a complete record
    // with zero colours and bits.
    auto byteAt = [&](size_t offset) -> uint8_t { return offset < dib.size() ? dib[offset] : 0; };
    // A palette entry is four bytes, of which the fourth is skipped. After the 40-byte header the
    // first colour comes from bytes 40 to 42, the second from 44 to 46, and the pattern starts at
    // 48. The components keep the order they have in the DIB.
    for (size_t i = 0; i < 3; ++i) {
        pattern->color0[i] = byteAt(BITMAP_INFO_HEADER_SIZE + i);
        pattern->color1[i] = byteAt(BITMAP_INFO_HEADER_SIZE + 4 + i);
    }
    for (size_t i = 0; i < PATTERN_BYTES; ++i) pattern->patternBits[i] = byteAt(BITMAP_INFO_HEADER_SIZE + 8 + i);
    return pattern;
}

// Resolves the colour through the palette selected now, then picks the style code. The pattern
// cases replace that colour, whichever way they end.
BrushAttribute MakeBrushAttribute(const Reader& reader, const BrushObject& brush) {
    BrushAttribute attribute;
    attribute.color = reader.DrawnColour(brush.color);
    switch (brush.style) {
        case BRUSH_SOLID: attribute.styleCode = BRUSH_CODE_SOLID; break;
        case BRUSH_HOLLOW: attribute.styleCode = BRUSH_CODE_HOLLOW; break;
        case BRUSH_HATCHED:
            // The hatch index goes into the high byte: index 3 adds 768 to the base code. An index
            // above 5 falls back to the base code, the same as index 0.
            attribute.styleCode = brush.hatchOrUsage <= HATCH_INDEX_MAX
                                      ? static_cast<uint16_t>(BRUSH_CODE_HATCH + 256 * brush.hatchOrUsage)
                                      : static_cast<uint16_t>(BRUSH_CODE_HATCH);
            break;
        case BRUSH_PATTERN:
        case BRUSH_DIB_PATTERN:
            attribute.pattern = MakePatternRecord(brush.patternDib);
            if (attribute.pattern) {
                attribute.styleCode = BRUSH_CODE_PATTERN;
                attribute.color = 0;
            } else {  // a pattern without its DIB is recorded as solid white
                attribute.styleCode = BRUSH_CODE_SOLID;
                attribute.color = 0x00FFFFFF;
            }
            break;
        // A style without a case here is passed on under its own number.
        default: attribute.styleCode = brush.style; break;
    }
    return attribute;
}

// MakeFontAttribute takes its copy count from the destination array, so a changed array size has
// to stop the build instead of changing how much is read from the font record.
static_assert(std::tuple_size_v<decltype(FontAttribute::faceName)> == LOGFONT_FACE_SIZE);

// Sizes are scaled by the window mapping in force at the call. A window record that comes later
// does not alter a row already made from this result.
FontAttribute MakeFontAttribute(const Reader& reader, const FontObject& font) {
    FontAttribute attribute;
    if (font.weight == FONT_WEIGHT_BOLD) attribute.styleBits |= FONT_BOLD;
    if (font.italic == 1) attribute.styleBits |= FONT_ITALIC;
    if (font.strikeOut == 1) attribute.styleBits |= FONT_STRIKE_OUT;
    if (font.underline == 1) attribute.styleBits |= FONT_UNDERLINE;
    // The flag tells ScaleLength which axis to use, true for the height and false for the width.
    // The cast keeps the bits of a negative length: -240 is passed on as 0xFF10.
    attribute.height = Fixed16FromWord(static_cast<uint16_t>(reader.window.ScaleLength(font.height, true)));
    attribute.width = Fixed16FromWord(static_cast<uint16_t>(reader.window.ScaleLength(font.width, false)));
    attribute.escapement = static_cast<uint16_t>(font.escapement);
    attribute.orientation = static_cast<uint16_t>(font.orientation);
    // Keeps the font family in the high four bits and drops the pitch in the low ones: 0x22
    // becomes 0x20.
    attribute.pitchAndFamily = font.pitchAndFamily & 0xF0;
    attribute.charSet = font.charSet;
    std::copy_n(font.faceName, attribute.faceName.size(), attribute.faceName.begin());
    return attribute;
}

// The caller passes the field of reader.current that matches the type; it gets the new row index
// only if the table accepts the record.
FilterStatus SetColorAttribute(Reader& reader, uint16_t& current, AttributeType type) {
    uint32_t colorRef = reader.params().U32();
    return reader.SetAttribute(current, type, ColorFromColorRef(reader.DrawnColour(colorRef)));
}

// Joins several lambdas into one visitor for std::visit. A lambda naming the exact type is
// preferred to a generic one, so a catch-all can stand beside the specific cases.
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Clang before 17 deduces no aggregate's arguments without a guide.
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// What a node covers, in record coordinates; comments cover nothing.
void AddNodeBounds(DrawingBounds& bounds, const NodeData& data) {
    auto addFixed = [&](const FixedBox& box) {
        bounds.Add(CoordToShort(box.x0), CoordToShort(box.y0), CoordToShort(box.x1), CoordToShort(box.y1));
    };
    auto addBox = [&](const Box16& box) { bounds.Add(box.x0, box.y0, box.x1, box.y1); };
    std::visit(Overloaded{
                   [&](const ArcData& arc) { addBox(arc.ellipseBox); },
                   [&](const LineData& line) { bounds.Add(line.startX, line.startY, line.endX, line.endY); },
                   [&](const RectangleData& rectangle) { addBox(rectangle.box); },
                   [&](const PolyPointsData& poly) {
                       // Without points there is nothing drawn, and the box must not widen the
                       // bounds.
                       if (!poly.points.empty()) addBox(poly.box);
                   },
                   [&](const TextData& text) { addFixed(text.box); },
                   [&](const BitmapData& bitmap) { addFixed(bitmap.destBox); },
                   [](const auto&) {},
               },
               data);
}

// The reader's pen or brush as the current attribute row.
FilterStatus SetPenAttribute(Reader& reader) {
    const PenObject& pen = reader.pen;
    PenAttribute attribute{pen.style, reader.DrawnColour(pen.color), Fixed16FromWord(static_cast<uint16_t>(pen.widthX)),
                           Fixed16FromWord(static_cast<uint16_t>(pen.widthY))};
    return reader.SetAttribute(reader.current.pen, AttributeType::PEN, attribute);
}

// Reads reader.brush, so a newly selected brush must be stored there before this is called.
FilterStatus SetBrushAttribute(Reader& reader) {
    return reader.SetAttribute(reader.current.brush, AttributeType::BRUSH, MakeBrushAttribute(reader, reader.brush));
}

}  // namespace

// With neither colour set the result is {0, 0x00FFFFFF}. The first value is for 0 bits and the
// second for 1 bits, so their order matters to callers.
std::pair<uint32_t, uint32_t> Reader::MonochromePatternColors() const {
    // The text and background colours; a device context's defaults until set.
    return {ColorRefOf(ColorOfRow(*this, current.textColor, kDefaultTextColor)),
            ColorRefOf(ColorOfRow(*this, current.backgroundColor, kDefaultBackgroundColor))};
}

ExportNode& Reader::AppendNode(ExportKind kind, NodeData data, std::vector<uint16_t> attributes) {
    ExportNode& node = page.nodes.emplace_back();
    node.kind = kind;
    node.flags = EXPORT_UNITS_1440;
    node.data = std::move(data);
    node.attributes = std::move(attributes);
    // Must read node.data, since the parameter has been moved from by now. Coordinates that a
    // caller changes in the returned node afterwards are not counted in the bounds.
    AddNodeBounds(drawn, node.data);
    return node;
}

// The qualifier is needed: inside the class the plain name finds this member, not the free
// function.
uint32_t Reader::DrawnColour(uint32_t colorRef) const { return kvr::DrawnColour(colorRef, palette); }

FilterStatus Reader::SetAttribute(uint16_t& currentRow, AttributeType type, AttributeData record) {
    uint16_t row = chains.FindOrAdd(page.attributeTable, type, std::move(record));
    // A full table leaves currentRow as it was, so the previous attribute stays in force.
    if (row == ATTRIBUTE_NONE) return STATUS_NO_MEMORY;
    currentRow = row;
    return STATUS_OK;
}

// The object is stored in the reader first, because the pen and brush helpers build their rows
// from there. The stored object therefore changes even when the row cannot be added.
FilterStatus ApplyGdiObject(Reader& reader, const GdiRecord& record) {
    if (const auto* pen = std::get_if<PenObject>(&record)) {
        reader.pen = *pen;
        return SetPenAttribute(reader);
    }
    if (const auto* brush = std::get_if<BrushObject>(&record)) {
        reader.brush = *brush;
        return SetBrushAttribute(reader);
    }
    if (const auto* font = std::get_if<FontObject>(&record)) {
        reader.font = *font;
        return reader.SetAttribute(reader.current.font, AttributeType::FONT, MakeFontAttribute(reader, *font));
    }
    // A palette has no row of its own, and the current pen and brush rows are not recomputed. It
    // affects colours resolved from here on.
    if (const auto* palette = std::get_if<PaletteObject>(&record)) reader.palette = *palette;
    return STATUS_OK;
}

// Index 0 means that no row was made current yet, so later calls cost nothing. The brush is tried
// only if the pen succeeded, which keeps the first failure as the result.
FilterStatus SelectPenAndBrushForDrawing(Reader& reader) {
    FilterStatus status = reader.current.pen == 0 ? SetPenAttribute(reader) : STATUS_OK;
    if (status == STATUS_OK && reader.current.brush == 0) status = SetBrushAttribute(reader);
    return status;
}

FilterStatus SelectFontForText(Reader& reader) {
    if (reader.current.font != 0) return STATUS_OK;
    return reader.SetAttribute(reader.current.font, AttributeType::FONT, MakeFontAttribute(reader, reader.font));
}

// A missing dimension is derived from the other: width 0 and height 20 give 10 x 20, width 6 and
// height 0 give 6 x 6. With both 0 the preset 8 x 8 stays.
void AverageCharSize(const Reader& reader, int16_t& width, int16_t& height) {
    width = height = 8;
    const auto* font = std::get_if<FontAttribute>(&reader.page.attributeTable[reader.current.font].data);
    if (!font) return;
    int16_t w = RoundFixed16(font->width.integer, font->width.fraction);
    int16_t h = RoundFixed16(font->height.integer, font->height.fraction);
    if (w == 0 && h == 0) return;
    width = w == 0 ? static_cast<int16_t>(h / 2) : w;
    height = h == 0 ? width : h;
}

FilterStatus ReadSelectObjectRecord(Reader& reader) {
    const auto* slot = reader.objects.Find(reader.params().U16());
    // An unknown index or an empty slot leaves the current objects alone and reading goes on.
    if (!slot || !slot->record) return STATUS_OK;
    return ApplyGdiObject(reader, *slot->record);
}

FilterStatus ReadSelectPaletteRecord(Reader& reader) {
    const auto* slot = reader.objects.Find(reader.params().U16());
    // Stricter than ReadSelectObjectRecord: an index without a slot fails the load, while a slot
    // without a record is accepted.
    if (!slot) return STATUS_BAD_FORMAT;
    if (slot->record) ApplyGdiObject(reader, *slot->record);
    return STATUS_OK;
}

FilterStatus ReadSetTextColorRecord(Reader& reader) {
    return SetColorAttribute(reader, reader.current.textColor, AttributeType::TEXT_COLOR);
}

FilterStatus ReadSetBkColorRecord(Reader& reader) {
    return SetColorAttribute(reader, reader.current.backgroundColor, AttributeType::BACKGROUND_COLOR);
}

FilterStatus ReadSetBkModeRecord(Reader& reader) {
    uint16_t mode = reader.params().U16();
    return reader.SetAttribute(reader.current.backgroundMode, AttributeType::BACKGROUND_MODE, WordAttribute{mode});
}

FilterStatus ReadSetTextAlignRecord(Reader& reader) {
    const uint16_t flags = reader.params().U16();
    // The raw flags are kept beside the translated code, which does not preserve all their bits.
    reader.textAlignFlags = flags;
    uint16_t code = 0;
    // Horizontal: bits 1-2 (0 left, 2 right, 6 centre); vertical: bits 3-4
    // (0 top, 8 bottom, 0x18 baseline).
    if ((flags & 6) == 6) {
        // Centre has both bits set, so it is tested before right, whose single bit it contains.
        code = TEXT_ALIGN_CENTRE;
    } else if (flags & 2) {
        code = TEXT_ALIGN_RIGHT;
    }
    // Baseline contains the bottom bit and has to be tested first. Flags 0x1E give centre with
    // baseline.
    if ((flags & 0x18) == 0x18) {
        code |= TEXT_ALIGN_BASELINE;
    } else if (flags & 8) {
        code |= TEXT_ALIGN_BOTTOM;
    }
    // High-byte codes some writers use for the vertical middle and bottom.
    if ((flags >> 8) == 6) code |= TEXT_ALIGN_MIDDLE;
    // The whole high byte is compared, separately from the low bits: 0x0802 gives right with
    // bottom.
    if ((flags >> 8) == 8) code |= TEXT_ALIGN_BOTTOM;
    return reader.SetAttribute(reader.current.textAlign, AttributeType::TEXT_ALIGN, WordAttribute{code});
}

FilterStatus ReadSetRop2Record(Reader& reader) {
    // The mode is a word; writers may or may not follow it with a zero word.
    ParameterCursor& p = reader.params();
    uint32_t mode = p.U16();
    // The optional word fills the upper half. Mode 13 alone and mode 13 with a zero word give the
    // same value and can share a row.
    mode |= static_cast<uint32_t>(p.OptionalU16(0)) << 16;
    return reader.SetAttribute(reader.current.rasterOp, AttributeType::RASTER_OP, RasterOpAttribute{mode});
}

FilterStatus ReadSetTextCharExtraRecord(Reader& reader) {
    int16_t extra = reader.params().S16();
    return reader.SetAttribute(reader.current.charSpacing, AttributeType::CHAR_SPACING,
                               CharSpacingAttribute{std::vector<int16_t>{extra}});
}

FilterStatus ReadSetPolyFillModeRecord(Reader& reader) {
    // Kept only in the reader, with no attribute row, so saved states have to carry it themselves.
    reader.polyFillMode = reader.params().U16();
    return STATUS_OK;
}

FilterStatus ReadSaveDcRecord(Reader& reader) {
    // The initialiser is positional and must follow the field order of SavedDCState.
    reader.savedStates.Push(SavedDCState{reader.pen, reader.brush, reader.font, reader.palette,
                                         reader.window.current(), reader.polyFillMode});
    return STATUS_OK;
}

FilterStatus ReadRestoreDcRecord(Reader& reader) {
    std::optional<SavedDCState> saved = reader.savedStates.Restore(reader.params().S16());
    // With no state to restore the record is ignored and the load continues.
    if (!saved) return STATUS_OK;
    // The palette first: the pen and brush colours may be palette indexes.
    if (saved->palette) reader.palette = std::move(saved->palette);
    ApplyGdiObject(reader, saved->pen);
    // Builds a temporary GdiRecord; moving spares a copy of the pattern DIB. The saved brush is
    // not used after this.
    ApplyGdiObject(reader, std::move(saved->brush));
    ApplyGdiObject(reader, saved->font);
    reader.window.RestoreCurrent(saved->window);
    reader.polyFillMode = saved->polyFillMode;
    return STATUS_OK;
}

FilterStatus ReadSetWindowOrgRecord(Reader& reader) {
    // The record stores y before x. Two statements fix the reading order, which C++ would leave
    // open between arguments of one call.
    int16_t y = reader.params().S16();
    int16_t x = reader.params().S16();
    reader.window.SetOrigin(x, y);
    return STATUS_OK;
}

FilterStatus ReadSetWindowExtRecord(Reader& reader) {
    // Here too y comes first, and must be read in a statement of its own.
    int16_t y = reader.params().S16();
    int16_t x = reader.params().S16();
    reader.window.SetExtent(x, y);
    return STATUS_OK;
}

}  // namespace kvr::wmf
