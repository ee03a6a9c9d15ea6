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

// Recognition loads the import filters; those that cannot be loaded are
// passed over with a warning.
FilterChoice ChooseFilters(const HostOptions& options, const std::vector<FilterInfo>& filters, LibraryCache& libraries,
                           std::vector<std::string>& warnings);

}  // namespace kvr::host
