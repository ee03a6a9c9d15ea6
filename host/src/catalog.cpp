/*
 * Answers questions about the built-in filters and about file names from one constant table and a
 * few string helpers. Lookups scan the table in order and ignore letter case, and a row's position
 * doubles as its recognition rank, so moving a row changes ranks. The file name tests go through
 * ExtensionOf, which returns lower-case text, and so compare with lower-case literals.
 */
#include "kvr/host/catalog.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace kvr::host {

namespace {

using enum FilterDirection;
using enum RecognitionForm;

// The imports from the most selective recognition rule to the least: the
// HP-GL rule takes any text holding a known mnemonic, so it comes last.
constexpr CatalogEntry kCatalog[] = {
    {"KVRIMET", Import, "OS/2 metafile", {".met"}, Block512, true},
    {"KVRIPIF", Import, "Picture Interchange Format", {".pif"}, Block256, true},
    {"KVRIEPS", Import, "Encapsulated PostScript", {".eps", ".epsf", ".epsi"}, NameOnly},
    {"KVRIPICT", Import, "Macintosh PICT", {".pct", ".pict", ".pic"}, NameOnly},
    {"KVRIWPV", Import, "WordPerfect graphics", {".wpg"}, NameOnly},
    {"KVRIDRW", Import, "Micrografx drawing", {".drw"}, NameOnly},
    {"KVRIHGL", Import, "HP-GL", {".hgl", ".hpg", ".plt", ".hpgl"}, NameOnly, false, true},
    {"KVROMGX", Export, "Micrografx drawing", {".drw"}, NameOnly},
    {"KVROMET", Export, "OS/2 metafile", {".met"}, NameOnly},
    {"KVROPICT", Export, "Macintosh PICT", {".pct", ".pict"}, NameOnly},
    {"KVROWPV", Export, "WordPerfect graphics", {".wpg"}, NameOnly},
    {"KVRODXF", Export, "AutoCAD DXF", {".dxf"}, NameOnly},
    {"KVROSDW", Export, "Ami Pro drawing", {".sdw"}, NameOnly},
    {"KVROHGL", Export, "HP-GL", {".hgl", ".plt", ".hpgl"}, NameOnly},
    {"KVROEPS", Export, "Encapsulated PostScript", {".eps"}, NameOnly},
};

// std::tolower is undefined for negative values other than EOF, and a plain char above 0x7F can be
// negative, hence the cast to unsigned char first.
char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::span<const CatalogEntry> Catalog() { return kCatalog; }

const CatalogEntry* FindCatalogEntry(std::string_view name) {
    for (const CatalogEntry& entry : kCatalog)
        if (EqualsIgnoringCase(entry.name, name)) return &entry;
    return nullptr;
}

// The rank is the row's index: KVRIMET gets 0 and KVRIHGL 6. A name outside the catalog gets the
// table's size, 15, and so ranks after every row.
size_t RecognitionRank(std::string_view name) {
    for (size_t rank = 0; rank < std::size(kCatalog); ++rank)
        if (EqualsIgnoringCase(kCatalog[rank].name, name)) return rank;
    return std::size(kCatalog);
}

const char* DirectionName(FilterDirection direction) { return direction == Import ? "import" : "export"; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string ExtensionOf(std::string_view path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. Cutting the folders off first keeps the dot of "a.b/plan" from counting.
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string extension(name.substr(dot));
    std::ranges::transform(extension, extension.begin(), LowerAscii);
    return extension;
}

bool IsMetafileName(std::string_view path) { return ExtensionOf(path) == ".wmf"; }

bool IsTiffName(std::string_view path) {
    const std::string extension = ExtensionOf(path);
    return extension == ".tif" || extension == ".tiff";
}

}  // namespace kvr::host
