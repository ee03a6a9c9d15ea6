#include "kvr/eps_import/font_tables.h"

#include <cctype>
#include <charconv>

#include "kvr/eps_import/graphics_state.h"
#include "kvr/eps_import/number_format.h"
#include "kvr/eps_import/run_state.h"

namespace kvr::ps {

FontState gFonts;

const std::string_view kStandardFontNames[kStandardFontCount] = {
    "Times-Roman",     "Times-Italic",      "Times-Bold",         "Times-BoldItalic",
    "Helvetica",       "Helvetica-Oblique", "Helvetica-Bold",     "Helvetica-BoldOblique",
    "Courier",         "Courier-Oblique",   "Courier-Bold",       "Courier-BoldOblique",
    "Symbol",          "NewCenturySchlbk-BoldItalic", "AvantGarde-Book",
};

// Accented letters and signs by their codes in the Windows character set;
// glyphs the set lacks become a space or the nearest plain character.
const GlyphCode kGlyphCodeTable[kGlyphCodeCount] = {
    {"aacute", 225}, {"acircumflex", 226}, {"acute", 180}, {"adieresis", 228}, {"ae", 230},
    {"agrave", 224}, {"aring", 229}, {"atilde", 227}, {"Aacute", 193}, {"Acircumflex", 194},
    {"Adieresis", 196}, {"AE", 198}, {"Agrave", 192}, {"Aring", 197}, {"Atilde", 195},
    {"breve", 32}, {"bullet", 183}, {"caron", 32}, {"ccedilla", 231}, {"cedilla", 184},
    {"cent", 162}, {"circumflex", 94}, {"copyright", 169}, {"currency", 164}, {"Ccedilla", 199},
    {"dagger", 32}, {"daggerdbl", 32}, {"degree", 176}, {"dieresis", 168}, {"divide", 247},
    {"dotlessi", 185}, {"dotaccent", 183}, {"eacute", 233}, {"ecircumflex", 234}, {"edieresis", 235},
    {"egrave", 232}, {"ellipsis", 32}, {"endash", 173}, {"emdash", 173}, {"exclamdown", 161},
    {"Eacute", 201}, {"Ecircumflex", 202}, {"Edieresis", 203}, {"Egrave", 200}, {"fi", 32},
    {"fl", 32}, {"florin", 32}, {"fraction", 47}, {"germandbls", 223}, {"grave", 96},
    {"guillemotleft", 171}, {"guillemotright", 187}, {"guilsinglleft", 60}, {"guilsinglright", 62},
    {"hungarumlaut", 34}, {"iacute", 237}, {"icircumflex", 238}, {"idieresis", 239}, {"igrave", 236},
    {"Iacute", 205}, {"Icircumflex", 206}, {"Idieresis", 207}, {"Igrave", 204}, {"logicalnot", 172},
    {"macron", 175}, {"mu", 181}, {"ntilde", 241}, {"Ntilde", 209}, {"oacute", 243},
    {"ocircumflex", 244}, {"odieresis", 246}, {"oe", 32}, {"ogonek", 32}, {"ograve", 242},
    {"ordfeminine", 170}, {"ordmasculine", 186}, {"oslash", 248}, {"otilde", 245}, {"Oacute", 211},
    {"Ocircumflex", 212}, {"Odieresis", 214}, {"OE", 32}, {"Ograve", 210}, {"Oslash", 216},
    {"Otilde", 213}, {"paragraph", 182}, {"periodcentered", 183}, {"perthousand", 32}, {"plusminus", 177},
    {"questiondown", 191}, {"quotedblbase", 34}, {"quotedblleft", 34}, {"quotedblright", 34}, {"quoteleft", 96},
    {"quoteright", 39}, {"quotesingle", 39}, {"quotesinglbase", 39}, {"registered", 174}, {"ring", 176},
    {"section", 167}, {"sterling", 163}, {"tilde", 126}, {"trademark", 174}, {"uacute", 250},
    {"ucircumflex", 251}, {"udieresis", 252}, {"ugrave", 249}, {"Uacute", 218}, {"Ucircumflex", 219},
    {"Udieresis", 220}, {"Ugrave", 217}, {"yen", 165}, {"ydieresis", 255}, {"Ydieresis", 221},
};

namespace {

constexpr uint16_t kFontDictBuckets = 7;
constexpr uint16_t kFontBuckets = 3;
constexpr uint16_t kCharStringsBuckets = 49;
constexpr size_t kHelveticaRow = 4;

// The unscaled font's matrix and glyph box, in numbers a prolog can compute
// with (idraw places text lines by the box's bottom): the box agrees with
// the metrics text is laid out by, three quarters of the size wide with an
// ascent of 0.8 of it.
constexpr std::string_view kFontMatrixText = "0.001 0 0 0.001 0 0";
constexpr std::string_view kFontBBoxText = "0 -200 750 800";

DictHandle BuildFontDictionary(uint16_t index) {
    const DictHandle handle = NewDictionary(kFontBuckets);
    PsDictionary& font = *FindDictionary(handle);
    DictInsert(font, "FontMatrix", PsObject::Text(PS_ARRAY, 6, MakeBlock(kFontMatrixText)));
    DictInsert(font, "FontType", PsObject::Integer(index));
    DictInsert(font, "FontBBox", PsObject::Text(PS_ARRAY, 4, MakeBlock(kFontBBoxText)));
    DictInsert(font, "Encoding", PlaceholderArray(256));
    DictInsert(font, "CharStrings", DictionaryObject(gFonts.charStrings));
    return handle;
}

}  // namespace

std::string_view WithoutLeadingNonLetters(std::string_view name) {
    size_t at = 0;
    while (at < name.size() && !std::isalpha(static_cast<unsigned char>(name[at]))) ++at;
    return name.substr(at);
}

void AddFontEntry(const FontTableEntry& row, std::string_view key) {
    const size_t cost = sizeof(FontTableEntry) + row.name.size() + key.size() + 64;
    ChargeMemory(cost);
    gFonts.charged += cost;
    const size_t index = gFonts.table.size();
    gFonts.table.push_back(row);
    gFonts.rowOfName.try_emplace(std::string(key), index);
    gFonts.rowOfDictionary.try_emplace(row.dictionary, index);
}

PsObject PlaceholderArray(uint16_t count) {
    std::string text;
    text.reserve(count * size_t{5});
    for (uint16_t i = 0; i < count; ++i) text += i == 0 ? "NULL" : " NULL";
    return PsObject::Text(PS_ARRAY, count, MakeBlock(text));
}

PsStatus BuildStandardFonts() {
    // What an earlier run charged went with its budget.
    gFonts = FontState{};
    gFonts.charStrings = NewDictionary(kCharStringsBuckets);
    PsDictionary& charStrings = *FindDictionary(gFonts.charStrings);
    for (const GlyphCode& glyph : kGlyphCodeTable) DictInsert(charStrings, glyph.name, PsObject::Text(PS_STRING, 0, MakeBlock("")));

    gFonts.fontdict = NewDictionary(kFontDictBuckets);
    gFonts.table.reserve(kStandardFontCount);
    for (size_t row = 0; row < kStandardFontCount; ++row) {
        const uint16_t index = static_cast<uint16_t>(row);
        const FontTableEntry font{std::string(kStandardFontNames[row]), 1, index, BuildFontDictionary(index)};
        AddFontEntry(font, font.name);
        PsObject value = DictionaryObject(font.dictionary);
        value.attribute = 3;
        DictInsert(*FindDictionary(gFonts.fontdict), font.name, value);
    }
    gFonts.pending = gFonts.table[kHelveticaRow];
    // Its glyphs are those of the Windows character set: the placeholders
    // let each code stand for itself.
    DictInsert(*FindDictionary(gRun.userdict), "ISOLatin1Encoding", PlaceholderArray(256));
    return 0;
}

void ReleaseFonts() {
    RefundMemory(gFonts.charged);
    gFonts = FontState{};
}

size_t FindFontEntry(std::string_view name) {
    const auto found = gFonts.rowOfName.find(std::string(WithoutLeadingNonLetters(name)));
    return found == gFonts.rowOfName.end() ? kHelveticaRow : found->second;
}

namespace {

std::optional<uint8_t> FindGlyphCode(std::string_view name) {
    for (const GlyphCode& glyph : kGlyphCodeTable)
        if (glyph.name == name) return glyph.code;
    return std::nullopt;
}

}  // namespace

uint8_t GlyphNameToCode(std::string_view name) { return FindGlyphCode(name).value_or(' '); }

std::optional<char> CharacterOfGlyph(std::string_view name) {
    // Codes 32 to 126 of the standard encoding, by name.
    static constexpr std::string_view kAsciiGlyphs[] = {
        "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quoteright",
        "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",
        "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
        "colon", "semicolon", "less", "equal", "greater", "question", "at"};
    static constexpr std::string_view kAsciiGlyphsAfterLetters[] = {
        "bracketleft", "backslash", "bracketright", "asciicircum", "underscore", "quoteleft"};
    static constexpr std::string_view kAsciiGlyphsAfterSmallLetters[] = {
        "braceleft", "bar", "braceright", "asciitilde"};
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) return name[0];
    for (size_t i = 0; i < std::size(kAsciiGlyphs); ++i)
        if (kAsciiGlyphs[i] == name) return static_cast<char>(' ' + i);
    for (size_t i = 0; i < std::size(kAsciiGlyphsAfterLetters); ++i)
        if (kAsciiGlyphsAfterLetters[i] == name) return static_cast<char>('[' + i);
    for (size_t i = 0; i < std::size(kAsciiGlyphsAfterSmallLetters); ++i)
        if (kAsciiGlyphsAfterSmallLetters[i] == name) return static_cast<char>('{' + i);
    if (name == "minus") return '-';
    if (const std::optional<uint8_t> code = FindGlyphCode(name)) return static_cast<char>(*code);
    return std::nullopt;
}

PsObject FontObject(const FontTableEntry& font, uint16_t attribute) {
    return {PS_DICTIONARY, attribute, font.dictionary, MakeBlock(FormatInteger(font.size) + " " + font.name)};
}

std::optional<FontTableEntry> FontOfObject(const PsObject& object) {
    if (object.type != PS_DICTIONARY) return std::nullopt;
    const std::string_view text = object.text();
    const size_t space = text.find(' ');
    const auto found = gFonts.rowOfDictionary.find(object.value);
    if (found == gFonts.rowOfDictionary.end()) return std::nullopt;
    std::optional<FontTableEntry> row = gFonts.table[found->second];
    if (space == std::string_view::npos) {
        row->size = 1;
        return row;
    }
    uint16_t size = 1;
    std::from_chars(text.data(), text.data() + space, size);
    row->size = size;
    row->name = std::string(text.substr(space + 1));
    return row;
}

uint16_t CurrentFontSize() { return gState().font ? gState().font->size : kDefaultFontSize; }

}  // namespace kvr::ps
