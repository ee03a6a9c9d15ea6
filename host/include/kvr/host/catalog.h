// The fifteen filter deliverables kvrconv knows by name: the direction and
// format of each, the file extensions it stands for and the form of its
// recognition entry.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kvr::host {

enum class FilterDirection { Import, Export };

// How a filter's KVRISMYFILE is called (see kvrfilter.h).
enum class RecognitionForm {
    NameOnly,  // KvrIsMyFileProc
    Block512,  // KvrIsMyFile512Proc: a 512-byte block by value, then the name
    Block256,  // KvrIsMyFile256Proc: a 256-byte block by value, then the name
};

struct CatalogEntry {
    std::string_view name;  // the deliverable, and the stem of its library file
    FilterDirection direction;
    std::string_view format;
    std::array<std::string_view, 4> extensions;  // lower case with the dot; unused slots empty
    RecognitionForm recognition;
    // The recognition entry claims no file (KVRIMET, KVRIPIF): the filter
    // is chosen by its extensions alone.
    bool makesNoTest = false;
    // The recognition entry claims files that are not of its format too
    // (KVRIHGL takes any text holding a known HP-GL mnemonic, plain prose
    // among them): a claim of this entry alone is tried before it is
    // trusted (kvrconv --identify).
    bool weakTest = false;
};

std::span<const CatalogEntry> Catalog();

// Where a filter's recognition entry stands when several claim one file:
// lower is more selective. The catalog's order, with the HP-GL rule last;
// libraries outside the catalog after all of it.
size_t RecognitionRank(std::string_view name);

// The entry of a deliverable name in any letter case; NULL outside the catalog.
const CatalogEntry* FindCatalogEntry(std::string_view name);

// "import" or "export".
const char* DirectionName(FilterDirection direction);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The extension of a path's last component in lower case with its dot
// (".met" for "plans/Site.MET"); empty when it has none.
std::string ExtensionOf(std::string_view path);

// Whether a path names a Windows metafile (.wmf), which needs no filter.
bool IsMetafileName(std::string_view path);

// Whether a path names a TIFF file (.tif, .tiff): the one output that takes
// the TIFF preview the EPS import extracts (OPT_PREVIEW), with no export.
bool IsTiffName(std::string_view path);

}  // namespace kvr::host
