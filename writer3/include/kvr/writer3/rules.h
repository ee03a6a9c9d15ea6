// What the third-version writer and geometry do differently from the writers
// whose code they share: one rule set, selected for a run by
// SelectThirdVersionRules.
//
// - Records (kvr/drawmodel/records.h): a pen's colour is written OR
//   0x02000000 (the palette-relative form) after the colour guard, SetBkColor
//   and SetTextColor always OR 0x02000000; brushes as the import writer.
// - Brushes: solid (0x40), hollow (0) and shaded (0x80) codes keep the
//   cached hatch; a shaded code gives a solid brush in the object's own fill
//   colour, unshaded; hatched (0xC0) and pattern (0x10) codes as elsewhere.
// - Geometry (kvr/shapes2/transforms.h): radians from tenths / 1800 x
//   3.14159 in double, the centre added before each truncation; a text
//   point turns with the open levels too; an arc end at the centre is taken
//   on the positive x axis; a closed path holds at most 16,383 points.
// - Faces: the table without TrueType below; with TrueType the shared one.
#pragma once

#include <cstdint>

#include "kvr/drawmodel/records.h"
#include "kvr/drawmodel/text.h"
#include "kvr/shapes2/transforms.h"

namespace kvr::writer3 {

extern const EmitterPolicy kThirdVersionEmitters;
extern const shapes2::GeometryRules kThirdVersionGeometry;
extern const FaceTable kThirdVersionFacesWithoutTrueType;

BrushCache ThirdVersionBrush(uint32_t color, uint8_t fillCode);

// The emitter policy, the brush rule and the geometry rules of this writer
// for the rest of the library's run. The WPG export, which writes no
// metafile, selects the geometry alone.
void SelectThirdVersionRules();
void SelectThirdVersionGeometry();

}  // namespace kvr::writer3
