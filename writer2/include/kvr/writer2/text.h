// Labels (kind 5) and text-run objects (kind 25): font, text colour, text
// alignment and TextOut records. Faces are mapped by the import writer's
// MapFaceName under its TrueType switch; the host's font callback sees each
// face (code FONTPROC_FACE_NAME) before the font is created.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kvr/drawmodel/text.h"
#include "kvr/frame/logfont.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::writer2 {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

// The font, SetTextColor, the text box from the alignment (the label's box
// becomes it), SetTextAlign, the font record and WriteLabelText.
FilterStatus WriteLabel(ShapeObject& object, const WalkVariant& walk);
// The TextOut record of the label's text (released); the box's top then
// rises by the character height.
FilterStatus WriteLabelText(ShapeObject& object);
// The TextOut record alone: the text point goes through TransformTextPoint
// when the label is not rotated; the text is released.
FilterStatus EmitLabelTextOut(ShapeObject& object);

// ---- Pieces of the label writer that a filter's own label writer shares

// Weight (400, or 700 when bold), italic, underline and strike-out from the
// label style bits.
void SetFontStyle(LogFont& font, uint8_t style);
// The face (mapped by MapFaceNameIn with the writer's table of faces without
// TrueType, or the default face "Arial" or "system" with family 0x30), and
// the character set, pitch and family and output precision of TrueType text
// (trueType nonzero, or OPT_TRUETYPE_TEXT in the options) or not. The
// writers pass IsTrueTypeEnabled(), or the value a run took once.
void SetFontFace(LogFont& font, const std::optional<std::string>& faceName, int trueType,
                 FaceTable withoutTrueType = kImportFacesWithoutTrueType);
// gFontRecord made afresh from a label that carries its own font: its
// character height and width, its rotation as escapement and orientation,
// its style bits, clip precision 0x10 (angles counter-clockwise), draft
// quality and SetFontFace's face. Returns gFontRecord.
LogFont& SetLabelFontRecord(const ShapeObject& object, int trueType,
                            FaceTable withoutTrueType = kImportFacesWithoutTrueType);
// A label's text extents in model units.
struct TextExtent {
    int64_t w;
    int64_t h;
};
// The extents turned by a rotation in tenths of a degree (pi taken as
// 3.14159, in single precision): w cos a + h sin a, h cos a - w sin a.
TextExtent TurnTextExtent(TextExtent extent, int16_t rotation);
// The label's box around its text point by the alignment code: bits 0-1
// place x (left, centre, right), bits 2-3 place y (above the point widened
// to the stored box, middle, bottom). Codes 3, 7 and above 10 keep the box.
void AlignTextBox(ShapeObject& object, TextExtent extent);
// Frees the font slot, shows the host gFontRecord's face and creates the
// font record given (gFontRecord, or a copy a filter adjusted) in slot 2.
FilterStatus CreateLabelFont(const LogFont& created);
// Kind 25: the strings of every run with their fonts and colours.
FilterStatus WriteText(ShapeObject& object, const WalkVariant& walk);

}  // namespace kvr::writer2
