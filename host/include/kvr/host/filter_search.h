// Finding the filter libraries: the folders searched, what each library found
// there is, and the choice of a filter by name or extension.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kvr/host/catalog.h"
#include "kvr/host/filter_library.h"

namespace kvr::host {

// A usable filter found on the search path. A library that exports both
// conversion entries is found twice, once for each direction.
struct FilterInfo {
    std::string name;  // the file's stem: KVRIMET
    FilterDirection direction;
    std::string format;                   // empty for a library outside the catalog
    std::vector<std::string> extensions;  // none for a library outside the catalog
    RecognitionForm recognition;
    std::string path;
};

struct FilterSearch {
    std::vector<FilterInfo> filters;    // in search order
    std::vector<std::string> warnings;  // libraries that were passed over, and why
};

// The folders searched, in order: those of filterPath (colon-separated, the
// value of KVR_FILTER_PATH; empty entries are skipped), then the folder of
// the executable, its ../lib and its ../lib/kvr. Repeated folders appear once.
std::vector<std::string> FilterFolders(const char* filterPath, const std::string& executablePath);

// The path of the running program.
std::string ExecutablePath();

// The KVR*.so libraries of the folders, each folder's in name order. A name
// found in an earlier folder hides the same name in later ones. Libraries of
// the catalog are described from it; others are loaded and classified by the
// conversion entries they export, recognised by name alone.
FilterSearch FindFilters(const std::vector<std::string>& folders, LibraryCache& libraries);

// The filter of a direction with that name in any letter case, or NULL.
const FilterInfo* FindFilterByName(const std::vector<FilterInfo>& filters, FilterDirection direction,
                                   std::string_view name);

// Whether the filter takes the extension (".met", any letter case).
bool TakesExtension(const FilterInfo& filter, std::string_view extension);

// The first filter of a direction that takes the extension (".met"), or NULL.
const FilterInfo* FindFilterByExtension(const std::vector<FilterInfo>& filters, FilterDirection direction,
                                        std::string_view extension);

// The import filters whose recognition entries claim the file, in search
// order. Libraries that cannot be loaded are passed over with a warning.
std::vector<const FilterInfo*> ClaimingFilters(const std::vector<FilterInfo>& filters, const std::string& file,
                                               LibraryCache& libraries, std::vector<std::string>& warnings);

}  // namespace kvr::host
