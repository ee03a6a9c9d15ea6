// The attributes of a node, loaded into the attribute state, and the block
// fields every kind takes from them.
#include <cmath>
#include <cstring>

#include "kvr/drw_export/mgx_writer.h"
#include "kvr/frame/byte_order.h"

namespace kvr::mgx {

namespace {

using namespace drw::symbol;

// Red goes in the low byte: red 0x80, green 0, blue 0x80 becomes 0x00800080.
uint32_t ColorRef(const ColorAttribute& colour) {
    return colour.red | (uint32_t{colour.green} << 8) | (uint32_t{colour.blue} << 16);
}

// The colour a pattern brush stands for: its entry 0, stored blue, green,
// red, as a COLORREF.
uint32_t PatternColour(const PatternRecord& pattern) {
    // Stored bytes FF, CC, 00 become 0x00FFCC00, with the blue byte moved to the top.
    return pattern.color0[2] | (uint32_t{pattern.color0[1]} << 8) | (uint32_t{pattern.color0[0]} << 16);
}

// Null when the row holds another record than its type calls for; LoadAttribute turns that into
// STATUS_NO_MEMORY.
template <typename T>
const T* DataOf(const AttributeEntry& entry) {
    return std::get_if<T>(&entry.data);
}

// Applies one table row to the state. A row overwrites just the fields of its type, so of two rows
// of one type the later wins. The record is checked before a field changes, so a mismatched row
// leaves the state as it was.
FilterStatus LoadAttribute(const AttributeEntry& entry, MgxAttributeState& a) {
    switch (entry.type) {
        case AttributeType::FONT: {
            const auto* font = DataOf<FontAttribute>(entry);
            if (!font) return STATUS_NO_MEMORY;
            a.fontStyle = static_cast<uint8_t>(font->styleBits);
            a.fontHeight = RoundFixed16(font->height.integer, font->height.fraction);
            a.fontWidth = RoundFixed16(font->width.integer, font->width.fraction);
            a.fontEscapement = font->escapement;
            // The length is bounded by the array, so a face name that fills it without a
            // terminating zero is still read within its limits.
            a.faceName.assign(font->faceName.data(), strnlen(font->faceName.data(), font->faceName.size()));
            return STATUS_OK;
        }
        // Row 0 also stands for a brush the metafile never chose: it takes
        // the pen away only when the node has no pen of its own.
        case AttributeType::FIXED_ROW_0:
            // The order of the rows does not matter: a pen loaded earlier sets penLoaded and keeps
            // its style, and a pen loaded later overwrites kNoPen.
            if (!a.penLoaded) a.penStyle = drw::kNoPen;
            return STATUS_OK;
        case AttributeType::PEN: {
            const auto* pen = DataOf<PenAttribute>(entry);
            if (!pen) return STATUS_NO_MEMORY;
            a.penStyle = static_cast<uint8_t>(pen->style);
            a.penLoaded = true;
            a.penColor = pen->color;
            a.penWidthX = RoundFixed16(pen->widthX.integer, pen->widthX.fraction);
            a.penWidthY = RoundFixed16(pen->widthY.integer, pen->widthY.fraction);
            return STATUS_OK;
        }
        case AttributeType::FIXED_ROW_1:
            // Restores the defaults, which matters if a brush row came earlier in the same list.
            a.brushStyle = 0;
            a.brushColor = 0x00FFFFFF;
            return STATUS_OK;
        case AttributeType::BRUSH: {
            const auto* brush = DataOf<BrushAttribute>(entry);
            if (!brush) return STATUS_NO_MEMORY;
            if (brush->styleCode == BRUSH_CODE_PATTERN) {
                a.brushStyle = drw::kSolid;
                // A pattern brush becomes a solid one in a single colour, black when it carries no
                // pattern record.
                a.brushColor = brush->pattern ? PatternColour(*brush->pattern) : 0;
            } else if ((brush->styleCode & 0xFF) == BRUSH_CODE_HATCH) {
                // The hatch index goes with the style: 0xC0 + n is hatch n.
                a.brushStyle = static_cast<uint8_t>(BRUSH_CODE_HATCH + (brush->styleCode >> 8));
                // The index sits in the high byte of the style code: with 0xC0 as the hatch code,
                // 0x02C0 gives style 0xC2.
                a.brushColor = brush->color;
            } else {
                a.brushStyle = static_cast<uint8_t>(brush->styleCode);
                a.brushColor = brush->color;
            }
            return STATUS_OK;
        }
        case AttributeType::TEXT_COLOR: {
            const auto* colour = DataOf<ColorAttribute>(entry);
            if (!colour) return STATUS_NO_MEMORY;
            a.textColor = ColorRef(*colour);
            return STATUS_OK;
        }
        case AttributeType::LINE_ENDS:
        case AttributeType::TYPE_7: {
            // Both types carry raw bytes of which the first is used; an empty record counts as 0.
            // The type picks the field that receives it.
            const auto* raw = DataOf<RawAttribute>(entry);
            if (!raw) return STATUS_NO_MEMORY;
            (entry.type == AttributeType::LINE_ENDS ? a.penOption : a.option) = raw->bytes.empty() ? 0 : raw->bytes[0];
            return STATUS_OK;
        }
        case AttributeType::SCALE: {
            const auto* raw = DataOf<RawAttribute>(entry);
            if (!raw) return STATUS_NO_MEMORY;
            // Two values of four bytes, x then y, each a signed whole word followed by its
            // fraction word. A shorter record is accepted and leaves both scales as they were, 1.0
            // by default.
            if (raw->bytes.size() >= 8) {
                a.xScale = Fixed16ToFloat(static_cast<int16_t>(GetU16(&raw->bytes[0])), GetU16(&raw->bytes[2]));
                a.yScale = Fixed16ToFloat(static_cast<int16_t>(GetU16(&raw->bytes[4])), GetU16(&raw->bytes[6]));
            }
            return STATUS_OK;
        }
        case AttributeType::ROTATION: {
            const auto* rotation = DataOf<RotationAttribute>(entry);
            if (!rotation) return STATUS_NO_MEMORY;
            // The centre is a position, so it is divided by the transform's divisor, which must be
            // set before attributes are loaded. The angle is not a length and is only rounded.
            const int16_t divisor = static_cast<int16_t>(gMgxWriter.transform.divisor);
            // Set even for an angle of 0, so it tells that a rotation row was present, not that
            // the node is turned.
            a.rotated = true;
            a.angle = RoundFixed16(rotation->angle.integer, rotation->angle.fraction);
            a.centreX =
                DivideRoundAway(rotation->centerX.integer, static_cast<int16_t>(rotation->centerX.fraction), divisor);
            a.centreY =
                DivideRoundAway(rotation->centerY.integer, static_cast<int16_t>(rotation->centerY.fraction), divisor);
            return STATUS_OK;
        }
        case AttributeType::TEXT_ALIGN: {
            const auto* align = DataOf<WordAttribute>(entry);
            if (!align) return STATUS_NO_MEMORY;
            a.textAlign = static_cast<uint8_t>(align->value);
            return STATUS_OK;
        }
        case AttributeType::BACKGROUND_COLOR: {
            const auto* colour = DataOf<ColorAttribute>(entry);
            if (!colour) return STATUS_NO_MEMORY;
            a.backgroundColor = ColorRef(*colour);
            return STATUS_OK;
        }
        // The reader makes these for every metafile (the background mode
        // follows each SetBkMode); they change nothing in a drawing.
        case AttributeType::TYPE_9:
        case AttributeType::TYPE_11:
        case AttributeType::TYPE_12:
        case AttributeType::BACKGROUND_MODE:
        case AttributeType::RASTER_OP:
        case AttributeType::CHAR_SPACING: return STATUS_OK;
    }
    // Reached by a type that has no case above, which ends the loading of the node. The ignored
    // types must therefore stay listed, or metafiles that carry them would fail.
    return STATUS_BAD_FORMAT;
}

}  // namespace

// Fills the shared state that FinishMgxBlock later reads, so it has to run for a node before that
// node's block is finished. Rows apply in list order, and the first failure returns with the state
// partly filled.
FilterStatus LoadMgxAttributes(const ExportNode& node) {
    MgxAttributeState& a = gMgxWriter.attr;
    // Starts from the defaults, or a rotation or scale of the previous node would carry over to
    // this one.
    a = MgxAttributeState{};
    const ExportPage* page = gMgxWriter.page;
    for (const uint16_t index : node.attributes) {
        // A missing page fails only for a node that names attributes; one with an empty list
        // succeeds with the defaults.
        if (!page || index >= page->attributeTable.size()) return STATUS_LIMIT;
        if (const FilterStatus status = LoadAttribute(page->attributeTable[index], a)) return status;
    }
    return STATUS_OK;
}

// The block's kind, position and box must be set before this call, because they are read back
// here. Call it once per block: a second call at the top level would subtract the origin again.
void FinishMgxBlock(drw::SymbolBlock& block) {
    const MgxAttributeState& a = gMgxWriter.attr;
    // Labels use the pen style and colour fields for their font style and text colour.
    if (block.kind() == static_cast<uint8_t>(drw::DrwKind::Label)) {
        block.SetU8(kPenStyle, a.fontStyle);
        block.SetU32(kColor, a.textColor);
    } else {
        // The top bit is set on each style of a block that is not a label: style 5 is stored as
        // 0x85.
        block.SetU8(kPenStyle, static_cast<uint8_t>(a.penStyle | 0x80));
        block.SetU32(kColor, a.penColor);
    }
    block.SetS16(kAngle, a.angle);
    const Box16 box{block.box().x1, block.box().y1, block.box().x2, block.box().y2};
    // Stores the size lost to scaling, not the factor. A box 101 wide at scale 0.5 gives 50.5, cut
    // to 50; scale 1 gives 0, and a scale above 1 gives a negative value.
    block.SetPoint(kScale, {static_cast<int16_t>(std::trunc((1.0 - a.xScale) * (box.x1 - box.x0))),
                            static_cast<int16_t>(std::trunc((1.0 - a.yScale) * (box.y1 - box.y0)))});
    block.SetS16(kPenWidth, a.penWidthX);
    block.SetU8(kPenOption, a.penOption);
    // Whole division, then the low byte: a width of 25 gives 12.
    block.SetU8(kHalfPenWidth, static_cast<uint8_t>(a.penWidthX / 2));
    block.SetPoint(kRotationPoint, {a.centreX, a.centreY});
    block.SetS16(kPenWidthY, a.penWidthY);
    block.SetU8(kOption, a.option);
    // Members of a group lie relative to it: only the top level moves by
    // the drawing origin.
    if (gMgxWriter.transform.level >= 0) return;
    // No group is open here. Position and box move by the same amount and so keep their distance:
    // with an origin x of 100, a box from 150 to 250 becomes 50 to 150.
    const drw::DrwPoint pos = block.pos();
    const drw::DrwBox b = block.box();
    const int16_t ox = gMgxWriter.originX, oy = gMgxWriter.originY;
    block.SetPoint(kPos, {static_cast<int16_t>(pos.x - ox), static_cast<int16_t>(pos.y - oy)});
    block.SetBox(kBox, {static_cast<int16_t>(b.x1 - ox), static_cast<int16_t>(b.y1 - oy),
                        static_cast<int16_t>(b.x2 - ox), static_cast<int16_t>(b.y2 - oy)});
}

}  // namespace kvr::mgx
