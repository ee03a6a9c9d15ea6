// Text output and face mapping.
//
// Labels and the strings of Text objects become CreateFontIndirect,
// SetTextColor, SetTextAlign and TextOut records; the host's font callback
// sees each font just before it is created. Face names are mapped to
// Windows faces by one of two tables, chosen by the TrueType switch; the
// mapping and the switch serve the other writers too.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kvr/drawmodel/model.h"
#include "kvrfilter.h"

namespace kvr {

// A row of a face table: the key a model face name is matched against, the
// family and the Windows face it gives.
struct FaceRow {
    std::string_view key;
    uint16_t family;
    std::string_view face;
};
using FaceTable = std::span<const FaceRow>;

// The faces without TrueType of this writer, and the faces with TrueType,
// which every metafile writer of the system shares.
extern const FaceTable kImportFacesWithoutTrueType;
extern const FaceTable kFacesWithTrueType;

// Maps a model face name to a Windows face and family. Rows are tried in
// order; a row matches when the first min(key length, name length)
// characters agree, letters A to Z compared without regard to case. No match:
// the name itself (no TrueType) or "Arial" (TrueType), family 0x30.
void MapFaceName(std::string_view name, uint16_t& family, std::string& face, int trueType);
// The same with another writer's table of faces without TrueType.
void MapFaceNameIn(std::string_view name, uint16_t& family, std::string& face, int trueType, FaceTable withoutTrueType);

// Nonzero when the platform is version 3.10 or later and the profile's
// [TrueType] TTEnable is nonzero (default 0).
int IsTrueTypeEnabled();
// The same decision for a given version word and profile lookup.
int IsTrueTypeEnabledFor(uint16_t versionWord, int (*profileInt)(const char*, const char*, int));

// Writer state of Text objects: the colour and alignment of their strings.

// Kind 5 "Label": nothing for an empty text; else the font (from height,
// width, rotation, style bits and the mapped face), SetTextColor with the
// pen colour, SetTextAlign and the TextOut of WriteLabelText.
FilterStatus WriteLabel(DrawObject* object);
// The TextOut record of a Label: line breaks become blanks, the reference
// point is textX/textY or the truncated origin (with the innermost group
// applied when the Label is not rotated); the text is released.
FilterStatus WriteLabelText(DrawObject* object);
// Kind 25 "Text": the initial font, colour and alignment of the run block,
// then every string of every run with its own font record; the run block
// and streams are released. A block or stream inconsistent with its counts
// gives STATUS_BAD_FORMAT, a stream or face that the block names but the
// object does not hold STATUS_NO_MEMORY.
FilterStatus WriteText(DrawObject* object);
// The initial font of a Text object from its run block (height and width
// 3/4 of the stored values, the height scaled by every open group level but
// the innermost), and gWriter.textColor, gWriter.textAlign: 0 or STATUS_NO_MEMORY.
FilterStatus InitTextRunFont(const std::vector<uint8_t>& block, const DrawObject* object);

// A TextOut record of count bytes, a pad byte 0xFF after an odd count, the
// reference point (x, y) last.
FilterStatus EmitTextOut(const uint8_t* bytes, uint16_t count, int16_t x, int16_t y);

// Scales (x, y) by the innermost open group level and adds that group's
// origin; nothing when no group is open.
void ApplyTopGroupToTextPoint(int16_t& x, int16_t& y);
// Copies length bytes, carriage returns and line feeds becoming blanks.
void ReplaceLineBreaks(const uint8_t* source, uint8_t* target, size_t length);

}  // namespace kvr
