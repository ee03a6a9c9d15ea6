// Which filters a conversion runs: a forced name, else the import filter
// that recognises INPUT or takes its extension, and the export filter that
// takes OUTPUT's extension.
#pragma once

#include <string>
#include <vector>

#include "kvr/host/command_line.h"
#include "kvr/host/filter_search.h"

namespace kvr::host {

struct FilterChoice {
    const FilterInfo* importFilter = nullptr;  // NULL: INPUT is a metafile, no import runs
    const FilterInfo* exportFilter = nullptr;  // NULL: OUTPUT is a metafile, no export runs
    std::string error;                         // non-empty: no filter fits, in words
};

// How the import filter for a file is found. When several recognition
// entries claim the file, the one whose filter takes the file's extension is
// chosen, else the most selective (RecognitionRank); when none claims it,
// the filter its extension selects. A filter that makes no recognition test
// (KVRIMET, KVRIPIF) is chosen by its extension over claims of weak rules
// alone (KVRIHGL's).
struct ImportChoice {
    std::vector<const FilterInfo*> claims;  // most selective first
    const FilterInfo* chosen = nullptr;     // NULL: no filter fits, error says why
    bool byExtension = false;               // the extension decided
    std::string error;
};

// Whether every claim is a weak rule's (CatalogEntry::weakTest); true for
// no claim.
bool OnlyWeakClaims(const std::vector<const FilterInfo*>& claims);

// Recognition loads the import filters; those that cannot be loaded are
// passed over with a warning.
ImportChoice ChooseImportFor(const std::string& file, const std::vector<FilterInfo>& filters, LibraryCache& libraries,
                             std::vector<std::string>& warnings);

// Recognition loads the import filters; those that cannot be loaded are
// passed over with a warning.
FilterChoice ChooseFilters(const HostOptions& options, const std::vector<FilterInfo>& filters, LibraryCache& libraries,
                           std::vector<std::string>& warnings);

}  // namespace kvr::host
