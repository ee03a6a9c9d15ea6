/*
 * Finds the filter libraries in a list of folders, describes them, and answers lookups by name,
 * extension or recognition. The order of FilterFolders carries through FindFilters into the
 * result, and the single-filter lookups return the first match, so earlier folders take
 * precedence. Libraries in the catalog are described without being opened; others are loaded
 * during the search to see what they export. Lookups return pointers into the given vector, which
 * must outlive them and not be changed.
 */
#include "kvr/host/filter_search.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace kvr::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLibraryPrefix = "KVR";
constexpr std::string_view kLibrarySuffix = ".so";

bool IsFilterFileName(std::string_view name) {
    // The size must exceed both parts together: "KVR.so" has 6 characters and is refused,
    // "KVRA.so" has 7 and passes.
    return name.size() > kLibraryPrefix.size() + kLibrarySuffix.size() && name.starts_with(kLibraryPrefix) &&
           name.ends_with(kLibrarySuffix);
}

// The filter file names of a folder in name order; none when it cannot be read.
std::vector<std::string> FilterFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Separate from ec, so that a file whose type cannot be read is merely skipped, while an
        // error in ec ends the listing with the names found so far.
        std::error_code typeError;
        if (IsFilterFileName(name) && it->is_regular_file(typeError)) names.push_back(std::move(name));
    }
    // Directory order is unspecified; sorting makes the choice between filters repeatable.
    std::ranges::sort(names);
    return names;
}

// The library stays unopened, so one that cannot be loaded is noticed only when recognition or a
// conversion needs it.
FilterInfo DescribeFromCatalog(const CatalogEntry& entry, const std::string& name, const std::string& path) {
    FilterInfo info{name, entry.direction, std::string(entry.format), {}, entry.recognition, path};
    for (std::string_view extension : entry.extensions)
        if (!extension.empty()) info.extensions.emplace_back(extension);
    return info;
}

// A library outside the catalog is what its exports say it is.
void ClassifyByExports(const std::string& name, const std::string& path, LibraryCache& libraries,
                       FilterSearch& search) {
    std::string error;
    FilterLibrary* library = libraries.Load(path, error);
    if (!library) {
        search.warnings.push_back(error);
        return;
    }
    bool usable = false;
    for (FilterDirection direction : {FilterDirection::Import, FilterDirection::Export}) {
        if (!library->ConversionEntry(direction)) continue;
        // A library exporting both entries is added twice under one name, once per direction. It
        // has no extensions, so it can be chosen only by name or by its own claim.
        search.filters.push_back(FilterInfo{name, direction, "", {}, RecognitionForm::NameOnly, path});
        usable = true;
    }
    if (!usable) search.warnings.push_back(path + " exports neither KVRIMPORTFILTER nor KVREXPORTFILTER; passed over");
}

}  // namespace

std::vector<std::string> FilterFolders(const char* filterPath, const std::string& executablePath) {
    std::vector<std::string> folders;
    // Drops empty folders and repeats; a repeated folder keeps its first place.
    auto add = [&folders](std::string folder) {
        if (!folder.empty() && std::ranges::find(folders, folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    // Splits at colons: "/a::/b" gives "/a", an empty part that add drops, and "/b".
    for (std::string_view rest = filterPath ? filterPath : ""; !rest.empty();) {
        size_t colon = rest.find(':');
        add(std::string(rest.substr(0, colon)));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (!executablePath.empty()) {
        fs::path folder = fs::path(executablePath).parent_path();
        // These come after the folders of filterPath and so yield to them. For
        // /opt/kvr/bin/kvrconv they are /opt/kvr/bin, /opt/kvr/lib and /opt/kvr/lib/kvr.
        for (const char* relative : {".", "../lib", "../lib/kvr"}) add((folder / relative).lexically_normal().string());
    }
    // lexically_normal keeps a trailing slash ("/opt/kvr/bin/"); drop it so
    // that the folders print and compare alike.
    for (std::string& folder : folders)
        if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folders;
}

// Empty when the link cannot be read; FilterFolders then uses filterPath alone.
std::string ExecutablePath() {
    std::error_code ec;
    fs::path path = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}

FilterSearch FindFilters(const std::vector<std::string>& folders, LibraryCache& libraries) {
    FilterSearch search;
    std::set<std::string> seen;
    for (const std::string& folder : folders) {
        for (const std::string& file : FilterFileNames(folder)) {
            std::string name = file.substr(0, file.size() - kLibrarySuffix.size());
            // The first folder holding a name wins. The name is marked before the library is
            // examined, so a later copy is passed over even when the first turns out unusable.
            if (!seen.insert(name).second) continue;
            std::string path = (fs::path(folder) / file).string();
            if (const CatalogEntry* entry = FindCatalogEntry(name))
                search.filters.push_back(DescribeFromCatalog(*entry, name, path));
            else
                ClassifyByExports(name, path, libraries, search);
        }
    }
    return search;
}

const FilterInfo* FindFilterByName(const std::vector<FilterInfo>& filters, FilterDirection direction,
                                   std::string_view name) {
    for (const FilterInfo& filter : filters)
        if (filter.direction == direction && EqualsIgnoringCase(filter.name, name)) return &filter;
    return nullptr;
}

// An empty extension matches nothing, so a file without one is never matched this way.
bool TakesExtension(const FilterInfo& filter, std::string_view extension) {
    return !extension.empty() && std::ranges::any_of(filter.extensions, [&](const std::string& candidate) {
        return EqualsIgnoringCase(candidate, extension);
    });
}

const FilterInfo* FindFilterByExtension(const std::vector<FilterInfo>& filters, FilterDirection direction,
                                        std::string_view extension) {
    for (const FilterInfo& filter : filters)
        if (filter.direction == direction && TakesExtension(filter, extension)) return &filter;
    return nullptr;
}

std::vector<const FilterInfo*> ClaimingFilters(const std::vector<FilterInfo>& filters, const std::string& file,
                                               LibraryCache& libraries, std::vector<std::string>& warnings) {
    std::vector<const FilterInfo*> claims;
    for (const FilterInfo& filter : filters) {
        if (filter.direction != FilterDirection::Import) continue;
        std::string error;
        FilterLibrary* library = libraries.Load(filter.path, error);
        if (!library) {
            // One library that fails to load does not stop the others from being asked.
            warnings.push_back(error);
            continue;
        }
        if (library->Recognizes(filter.recognition, file.c_str())) claims.push_back(&filter);
    }
    return claims;
}

}  // namespace kvr::host
