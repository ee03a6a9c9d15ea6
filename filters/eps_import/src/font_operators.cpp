// The font operators: fonts are found, scaled and made current by name and
// size; each font object carries its own, so a prolog's several prepared
// fonts stay apart until setfont picks one.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/error_codes.h"
#include "kvr/eps_import/font_tables.h"
#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/interpreter.h"
#include "kvr/eps_import/matrices.h"
#include "kvr/eps_import/operand_stack.h"
#include "kvr/eps_import/operators.h"
#include "kvr/eps_import/run_state.h"
#include "kvr/eps_import/text_layout.h"

namespace kvr::ps {

namespace {

// The font a font operand stands for; the prepared font for a dictionary
// that is no font of the table.
FontTableEntry FontOperand(const PsObject& object) {
    std::optional<FontTableEntry> font = FontOfObject(object);
    return font ? *font : gFonts.pending;
}

}  // namespace

PsStatus OpFindfont() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (!Operand().block) return PS_ERR_TYPE;
    // A standard font's size is 1; a defined font keeps the size it was defined with.
    const FontTableEntry font = gFonts.table[FindFontEntry(Operand().text())];
    gFonts.pending = font;
    Operand() = FontObject(font);
    return 0;
}

PsStatus OpScalefont() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject& scale = Operand(0);
    if (Operand(1).type != PS_DICTIONARY || !scale.IsNumber()) return PS_ERR_TYPE;
    FontTableEntry font = FontOperand(Operand(1));
    const float real = scale.real() + 0.5f;
    int32_t s = scale.type == PS_INTEGER ? scale.value
                : std::isfinite(real)    ? static_cast<int32_t>(std::trunc(std::clamp(real, -65535.0f, 65535.0f)))
                                         : 0;
    // A mirrored font is shown upright, at its size.
    s = std::abs(s);
    if (font.size == 0) font.size = 1;
    if (s == 0) s = 1;
    font.size = static_cast<uint16_t>(s * font.size);
    gFonts.pending = font;
    Drop();
    Operand() = FontObject(font);
    return 0;
}

PsStatus OpMakefont() {
    if (PsStatus status = RequireOperands(2)) return status;
    if (Operand(1).type != PS_DICTIONARY) return PS_ERR_TYPE;
    FontTableEntry font = FontOperand(Operand(1));
    // Another operand leaves the previous matrix. The matrix scales the font as it is.
    if (IsMatrixOperand(Operand(0))) gFonts.makefontMatrix = ParseMatrixText(Operand(0).text());
    const float d = std::fabs(std::trunc(gFonts.makefontMatrix[3]));
    font.size = static_cast<uint16_t>(std::min(65535.0f, d * std::max<uint16_t>(font.size, 1)));
    gFonts.pending = font;
    Drop();
    Operand() = FontObject(font);
    return 0;
}

PsStatus OpSetfont() {
    if (PsStatus status = RequireOperands(1)) return status;
    const PsObject font = PopOperand();
    if (font.type != PS_DICTIONARY) return PS_ERR_TYPE;
    gState().font = FontOperand(font);
    return 0;
}

// key size selectfont, or key matrix selectfont: findfont, then scalefont
// or makefont, then setfont in one step (matplotlib's text is set this way).
PsStatus OpSelectfont() {
    if (PsStatus status = RequireOperands(2)) return status;
    const bool byMatrix = IsMatrixOperand(Operand(0));
    if (!Operand(1).block || !(byMatrix || Operand(0).IsNumber())) return PS_ERR_TYPE;
    const PsObject size = PopOperand();
    if (PsStatus status = OpFindfont()) return status;
    Push(size);
    if (PsStatus status = byMatrix ? OpMakefont() : OpScalefont()) return status;
    return OpSetfont();
}

PsStatus OpDefinefont() {
    if (PsStatus status = RequireOperands(2)) return status;
    const PsObject key = Operand(1);
    const PsObject font = Operand(0);
    if (key.type != PS_NAME && key.type != PS_STRING) return PS_ERR_TYPE;
    if (font.type != PS_DICTIONARY) return PS_ERR_INVALID_FONT;
    PsDictionary* fontdict = FindDictionary(gFonts.fontdict);
    if (!fontdict) return STATUS_NO_MEMORY;
    DefineInDictionary(*fontdict, key.text(), font);
    // The new font shows in the face it was made from (a copy of a font's
    // dictionary stands for the font last prepared), and is found by its key.
    FontTableEntry row = FontOperand(font);
    row.dictionary = font.value;
    AddFontEntry(row, WithoutLeadingNonLetters(key.text()));
    ReplaceOperands(2, FontObject(row));
    return 0;
}

// currentfile eexec: the encrypted part of an embedded Type 1 font, which
// this interpreter does not decrypt, is skipped to the cleartomark that
// closes it. What the part does at its end is done in its place: the font
// dictionary its clear part left is defined under its FontName, so that
// findfont finds the font (shown in the face it was made from).
PsStatus OpEexec() {
    if (!gRun.currentFile) return STATUS_BAD_FORMAT;
    if (PsStatus status = SkipSourcePast("cleartomark")) return status;
    if (OperandCount() < 1 || Operand().type != PS_DICTIONARY) return 0;
    PsDictionary* dictionary = FindDictionary(Operand().value);
    const DictEntry* name = dictionary ? FindInDict("FontName", *dictionary) : nullptr;
    if (!name || name->value.type != PS_NAME) return 0;
    if (PsStatus status = PushChecked(name->value)) return status;
    std::swap(Operand(0), Operand(1));
    if (PsStatus status = OpDefinefont()) return status;
    Drop();
    return 0;
}

PsStatus OpCurrentfont() {
    const std::optional<FontTableEntry>& current = gState().font;
    FontTableEntry font = current ? *current : gFonts.table[FindFontEntry("Helvetica")];
    if (!current) font.size = kDefaultFontSize;
    return PushChecked(FontObject(font, 1));
}

PsStatus OpFontDirectory() {
    PsObject fontdict = DictionaryObject(gFonts.fontdict);
    fontdict.attribute = 7;
    return PushChecked(fontdict);
}

PsStatus OpStandardEncoding() { return PushChecked(PlaceholderArray(256)); }

PsStatus OpStringwidth() {
    if (PsStatus status = RequireOperands(1)) return status;
    if (Operand().type != PS_STRING) return PS_ERR_TYPE;
    if (PsStatus status = CheckPushRoom(1)) return status;
    // The characters as stored: escapes count as the characters they are written with.
    const int32_t width = AdvanceByText(Operand().text(), CurrentFontSize() * 3 / 4);
    Operand() = PsObject::Real(static_cast<float>(width));
    Push(PsObject::Real(0.0f));
    return 0;
}

}  // namespace kvr::ps
