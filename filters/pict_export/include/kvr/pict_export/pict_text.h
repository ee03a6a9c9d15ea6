// Labels of the PICT export: the font by name and number (FontName and
// TxFont), TxFace, TxSize, the colour and the characters (LongText, and
// DHText for the pieces of a label longer than one opcode's 255
// characters), at the baseline point the alignment gives.
//
// The options' FontProc is told, each call's data being the named value:
//   code 0  the mapped face name, a 128-byte buffer it may rewrite;
//   code 2  the Macintosh font number, a uint16_t it may change;
//   code 1  the TxFace style byte, a uint8_t it may change;
//   code 4  the label's face name, before its characters (only when the
//           label has a face).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "kvr/pict/mac_text.h"
#include "kvr/shapes2/object_walk.h"
#include "kvr/shapes2/shape_object.h"
#include "kvrfilter.h"

namespace kvr::pict_export {

using shapes2::ShapeObject;
using shapes2::WalkVariant;

FilterStatus WritePictLabel(ShapeObject& object, const WalkVariant& walk);

using pict::MacFont;
// Searched in order, the Windows face compared ignoring ASCII case.
inline constexpr const auto& gMacFontTable = pict::kMacFontTable;

// The size of the face-name buffer handed to FontProc code 0.
constexpr size_t kFontNameBufferSize = 128;

// Maps the face in the zero-terminated buffer to its Macintosh name and
// number (a face of no row keeps its name and gets number 1), then offers
// both to the FontProc (codes 0 and 2).
void MapFaceToMacFont(char (&name)[kFontNameBufferSize], uint16_t& number);

// FontName and TxFont of a label's face ("system", 0 without one).
FilterStatus WritePictFontName(const std::optional<std::string>& face);
// TxFace of the label's style bits: bold and italic kept, underline moved
// to QuickDraw's bit, strike-out (which QuickDraw lacks) dropped.
FilterStatus WritePictTxFace(uint8_t style);
FilterStatus WritePictTxSize(int16_t size);

// Windows ANSI to the Macintosh character set, in place.
inline constexpr const auto& gAnsiToMacTable = pict::kAnsiToMacTable;
void AnsiToMacChars(std::string& characters);

// The text point moved from the alignment's reference to the start of the
// baseline.
void AdjustTextOrigin(Point16& point, const Box16& box, uint8_t alignment, int16_t height);

}  // namespace kvr::pict_export
