// Labels (kind 5) and text-run objects (kind 25): font, text colour, text
// alignment and TextOut records. Faces are mapped by the import writer's
// MapFaceName under its TrueType switch; the host's font callback sees each
// face (code FONTPROC_FACE_NAME) before the font is created.
#pragma once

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

// Weight (400, or 700 when bold), italic, underline and strike-out from the
// label style bits.
void SetFontStyle(LogFont& font, uint8_t style);
// The face (mapped by MapFaceNameIn with the writer's table of faces without
// TrueType, or the default face "Arial" or "system" with family 0x30), and
// the character set, pitch and family and output precision of TrueType text
// (TrueType on, or OPT_TRUETYPE_TEXT in the options) or not.
void SetFontFace(LogFont& font, const std::optional<std::string>& faceName, FaceTable withoutTrueType);
// Frees the font slot, shows the host the face (FONTPROC_FACE_NAME) and
// creates gFontRecord in it.
FilterStatus CreateLabelFont();

// The font, SetTextColor, the text box from the alignment (the label's box
// becomes it), SetTextAlign, the font record and WriteLabelText.
FilterStatus WriteLabel(ShapeObject& object, const WalkVariant& walk);
// The TextOut record of the label's text (released); the box's top then
// rises by the character height.
FilterStatus WriteLabelText(ShapeObject& object);
// Kind 25: the strings of every run with their fonts and colours.
FilterStatus WriteText(ShapeObject& object, const WalkVariant& walk);

}  // namespace kvr::writer2
