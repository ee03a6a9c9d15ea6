// The fifteen standard fonts, their dictionaries, fontdict, the glyph-name
// dictionary CharStrings and the glyph codes of the Windows character set.
//
// A font is reduced to a name and an integer size. A font object is a
// dictionary object on the font's dictionary whose block carries the font
// it stands for ("SIZE NAME"), so that two fonts made from one dictionary
// (F1 and F2 of a prolog) stay apart until setfont picks one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kvr/eps_import/dictionaries.h"
#include "kvr/eps_import/ps_objects.h"

namespace kvr::ps {

// One row of the font table, and a font object's value.
struct FontTableEntry {
    std::string name;
    uint16_t size = 1;
    uint16_t index = 0;
    DictHandle dictionary = 0;
};

constexpr size_t kStandardFontCount = 15;
extern const std::string_view kStandardFontNames[kStandardFontCount];

struct GlyphCode {
    std::string_view name;
    uint8_t code;
};
constexpr size_t kGlyphCodeCount = 114;
extern const GlyphCode kGlyphCodeTable[kGlyphCodeCount];

struct FontState {
    std::vector<FontTableEntry> table;  // the standard fonts, then those definefont adds
    DictHandle fontdict = 0;
    DictHandle charStrings = 0;
    FontTableEntry pending;             // what findfont, scalefont and makefont prepared
    std::array<float, 6> makefontMatrix{};  // the last matrix makefont read
    // The first row of each name and of each dictionary.
    std::unordered_map<std::string, size_t> rowOfName;
    std::unordered_map<DictHandle, size_t> rowOfDictionary;
    size_t charged = 0;  // memory charged for the rows
};

extern FontState gFonts;

// The font size text takes before any setfont.
constexpr uint16_t kDefaultFontSize = 8;

// Builds the font table, fontdict and CharStrings of a run, and defines
// ISOLatin1Encoding in userdict (prologs re-encode their fonts with it).
PsStatus BuildStandardFonts();
void ReleaseFonts();

// The row of the name (leading characters that are no letters skipped,
// then compared exactly), or 4 (Helvetica) when no row has it.
size_t FindFontEntry(std::string_view name);
// Appends a row (charged to the run's memory budget), found by key.
void AddFontEntry(const FontTableEntry& row, std::string_view key);
// The name without the characters before its first letter.
std::string_view WithoutLeadingNonLetters(std::string_view name);
// The character code of a glyph name, or a space.
uint8_t GlyphNameToCode(std::string_view name);
// The character glyphshow shows for a glyph name: the printable ASCII
// glyphs of the standard encoding (and minus), then the table above;
// nothing for a glyph the Windows character set cannot show.
std::optional<char> CharacterOfGlyph(std::string_view name);
// A placeholder array of count elements.
PsObject PlaceholderArray(uint16_t count);

// A font object standing for the font, and the font an object stands for:
// a dictionary object without a font of its own stands for its dictionary's
// first row of the font table at size 1; none when no row has it.
PsObject FontObject(const FontTableEntry& font, uint16_t attribute = 3);
std::optional<FontTableEntry> FontOfObject(const PsObject& object);

// The font text is shown in: the current one, or HELVETICA of size 8.
uint16_t CurrentFontSize();

}  // namespace kvr::ps
