// show, ashow and awidthshow: each shown string becomes one Label, in the
// current font, placed and turned by the current point and matrix.
#include <cmath>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/font_tables.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/path_objects.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/text_layout.h"
#include "kvr/eps_import/text_placement.h"
#include "kvr/metafile/numeric.h"

namespace kvr::ps {

namespace {

enum class ShowKind { Show, Ashow, Awidthshow };

// The text of the current font's Encoding array, when the font has one.
const PsObject* FindFontEncoding() {
    const std::optional<FontTableEntry>& current = gState().font;
    if (!current) return nullptr;
    PsDictionary* font = FindDictionary(current->dictionary);
    if (!font) return nullptr;
    const DictEntry* entry = FindInDict("Encoding", *font);
    return entry && entry->value.block ? &entry->value : nullptr;
}

// Makes the Label of a string operand; its characters up to the first NUL.
PsStatus ShowString(std::string_view characters, ShowKind kind) {
    characters = characters.substr(0, characters.find('\0'));
    if (characters.empty()) return 0;
    // The Labels leave the run with its drawing: what they hold is charged,
    // so that no program makes more of them than the run may hold.
    ChargeDrawing(sizeof(ObjectExtras) + 2 * characters.size() + 32);
    if (PsStatus status = CountWork(characters.size() / 16)) return status;
    const PsObject* encoding = FindFontEncoding();
    const std::string text =
        encoding ? ShownTextWithEncoding(characters, encoding->text()) : ShownText(characters);

    const TextPlacement placement = CurrentTextPlacement();
    const TextMatrix matrix = DecomposeTextMatrix(placement.a, placement.b, placement.c, placement.d);
    const float drawingScale = gRun.drawingScale;
    const int16_t hs = ClampToInt16(TruncToInt32(static_cast<double>(drawingScale) * CurrentFontSize()));
    const SizeRule rule = kind == ShowKind::Ashow ? SizeRule::Ashow
                        : kind == ShowKind::Show  ? SizeRule::Show
                                                  : SizeRule::Awidthshow;
    const TextSize size = ComputeTextSize(rule, hs, matrix, placement.yScale, drawingScale);

    auto label = NewDrawObject(KIND_LABEL);
    label->rotation = matrix.rotation;
    label->penColor = placement.colour;
    ObjectExtras& extras = label->extra();
    extras.text = text;
    uint8_t style = 0;
    const std::optional<FontTableEntry>& font = gState().font;
    extras.faceName = font ? StyleFromFaceName(font->name, style) : std::string("HELVETICA");
    label->penStyle = style;
    extras.charHeight = size.height;
    extras.charWidth = size.width;
    extras.alignment = 0;
    const float lineWidth = std::isfinite(placement.lineWidth) ? placement.lineWidth : 0.0f;
    const uint16_t penWidth = static_cast<uint16_t>(static_cast<int32_t>(std::clamp(lineWidth, 0.0f, 65535.0f)));
    label->penWidth = penWidth;
    label->penWidthY = penWidth;

    const PointF origin = kind == ShowKind::Awidthshow ? TextOriginFromUser(placement, size.height, matrix.rotation)
                                                       : TextOrigin(placement, drawingScale, size.height, matrix.rotation);
    label->originX = origin.x;
    label->originY = origin.y;
    // The box runs down from the reference point at the text's top.
    label->box.x1 = origin.x;
    label->box.x2 = origin.x + static_cast<float>(text.size()) * size.width;
    label->box.y1 = origin.y - size.height;
    label->box.y2 = origin.y;
    LinkPathObject(std::move(label));

    if (kind != ShowKind::Awidthshow) {
        // The advance in model units, back in user units along the text.
        const float unit = drawingScale * (matrix.sx != 0.0f ? std::fabs(matrix.sx) : 1.0f);
        MoveCurrentPointBy(static_cast<float>(AdvanceByText(text, size.width)) / (unit != 0.0f ? unit : 1.0f));
    }
    return 0;
}

// The show operators' common course: operandCount operands, the string on
// top; the others are checked, not used.
PsStatus RunShow(int operandCount, ShowKind kind) {
    if (PsStatus status = RequireOperands(operandCount)) return status;
    if (Operand().type != PS_STRING) return PS_ERR_TYPE;
    if (kind == ShowKind::Ashow && (!Operand(1).IsNumber() || !Operand(2).IsNumber())) return PS_ERR_TYPE;
    const PsObject string = Operand();
    if (PsStatus status = ShowString(string.text(), kind)) return status;
    Drop(operandCount);
    return 0;
}

}  // namespace

PsStatus OpShow() { return RunShow(1, ShowKind::Show); }
PsStatus OpAshow() { return RunShow(3, ShowKind::Ashow); }
PsStatus OpAwidthshow() { return RunShow(6, ShowKind::Awidthshow); }

// name glyphshow: the glyph's character shown as a one-character string.
// A glyph the character set lacks shows nothing, as PostScript's .notdef.
PsStatus OpGlyphshow() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_NAME) return PS_ERR_TYPE;
    const std::optional<char> character = CharacterOfGlyph(Operand().text());
    if (character) {
        if (PsStatus status = ShowString(std::string(1, *character), ShowKind::Show)) return status;
    }
    Drop();
    return 0;
}

}  // namespace kvr::ps
