/*
 * Decides which import and which export filter a run uses, out of the filters found on disk.
 * ChooseFilters serves a conversion: a filter name given in the options settles a side at once,
 * otherwise the import is judged by ChooseImportFor from the file's content and extension, and the
 * export by the output's extension alone. Failure is a null pointer with an error text. The
 * pointers handed out point into the caller's vector of filters, which must stay alive and
 * unchanged while they are used.
 */
#include "kvr/host/filter_choice.h"

#include <algorithm>

namespace kvr::host {

namespace {

FilterDirection Other(FilterDirection direction) {
    return direction == FilterDirection::Import ? FilterDirection::Export : FilterDirection::Import;
}

// Why no filter takes a file of this extension, with the catalog's filter
// for it when that one is not installed.
std::string NoFilterForExtension(FilterDirection direction, const std::string& extension) {
    std::string text = std::string("no ") + DirectionName(direction) + " filter takes ";
    // Left before the catalog is searched: an entry's extensions may hold empty strings, and an
    // empty extension would match one of them and name an unrelated filter.
    if (extension.empty()) return text + "files without an extension";
    text += extension + " files";
    for (const CatalogEntry& entry : Catalog()) {
        if (entry.direction != direction) continue;
        for (std::string_view candidate : entry.extensions)
            if (candidate == extension) return text + " (" + std::string(entry.name) + " was not found)";
    }
    return text;
}

// The filter a name forces, or NULL with error set, telling of a filter of
// that name that works the other way.
const FilterInfo* FindForced(const std::vector<FilterInfo>& filters, FilterDirection direction, const std::string& name,
                             std::string& error) {
    const FilterInfo* forced = FindFilterByName(filters, direction, name);
    if (forced) return forced;
    error = std::string("no ") + DirectionName(direction) + " filter named " + name + " was found";
    if (FindFilterByName(filters, Other(direction), name))
        error += " (" + name + " is an " + DirectionName(Other(direction)) + " filter)";
    return nullptr;
}

// failure: what is said before the missing extension ("plan.xyz: ").
const FilterInfo* FindForExtension(const std::vector<FilterInfo>& filters, FilterDirection direction,
                                   const std::string& file, const std::string& failure, std::string& error) {
    std::string extension = ExtensionOf(file);
    const FilterInfo* filter = FindFilterByExtension(filters, direction, extension);
    if (!filter) error = failure + NoFilterForExtension(direction, extension);
    return filter;
}

const FilterInfo* ChooseImport(const HostOptions& options, const std::vector<FilterInfo>& filters,
                               LibraryCache& libraries, std::vector<std::string>& warnings, std::string& error) {
    // A forced name skips recognition altogether, so no library is loaded here and no warning
    // arises.
    if (!options.importName.empty()) return FindForced(filters, FilterDirection::Import, options.importName, error);
    ImportChoice choice = ChooseImportFor(options.input, filters, libraries, warnings);
    error = choice.error;
    return choice.chosen;
}

const FilterInfo* ChooseExport(const HostOptions& options, const std::vector<FilterInfo>& filters, std::string& error) {
    if (!options.exportName.empty()) return FindForced(filters, FilterDirection::Export, options.exportName, error);
    return FindForExtension(filters, FilterDirection::Export, options.output, options.output + ": ", error);
}

}  // namespace

// True for an empty list as well, which ChooseImportFor relies on: with no claims at all, a filter
// without a test can still win by its extension. A filter outside the catalog counts as a strong
// claim.
bool OnlyWeakClaims(const std::vector<const FilterInfo*>& claims) {
    return std::ranges::all_of(claims, [](const FilterInfo* filter) {
        const CatalogEntry* entry = FindCatalogEntry(filter->name);
        return entry && entry->weakTest;
    });
}

// The claims are returned even when the chosen filter is not among them, so that a caller can list
// them and explain the choice.
ImportChoice ChooseImportFor(const std::string& file, const std::vector<FilterInfo>& filters, LibraryCache& libraries,
                             std::vector<std::string>& warnings) {
    ImportChoice choice;
    choice.claims = ClaimingFilters(filters, file, libraries, warnings);
    // Lowest rank first. The sort is stable, so filters of equal rank keep the order in which the
    // folders were searched.
    std::ranges::stable_sort(choice.claims, {}, [](const FilterInfo* filter) { return RecognitionRank(filter->name); });
    const std::string extension = ExtensionOf(file);
    // A filter that makes no recognition test speaks only through its
    // extension, and a weak rule's claim does not outweigh it: random bytes
    // named .pif hold an HP-GL mnemonic somewhere more often than not.
    if (const FilterInfo* named = FindFilterByExtension(filters, FilterDirection::Import, extension);
        named && OnlyWeakClaims(choice.claims)) {
        // Only a filter the catalog marks as making no test wins here. One that has a test and did
        // not claim the file gets no precedence over a weak claim; without claims it may still be
        // chosen by extension at the end.
        const CatalogEntry* entry = FindCatalogEntry(named->name);
        if (entry && entry->makesNoTest) {
            choice.chosen = named;
            choice.byExtension = true;
            return choice;
        }
    }
    if (!choice.claims.empty()) {
        // Among several claims, the first in rank order that also takes the extension beats a
        // better ranked one that does not. With claims A, B and only B taking the extension, B is
        // chosen and byExtension is true; if neither takes it, A is chosen.
        auto named =
            std::ranges::find_if(choice.claims, [&](const FilterInfo* f) { return TakesExtension(*f, extension); });
        choice.byExtension = named != choice.claims.end();
        choice.chosen = choice.byExtension ? *named : choice.claims.front();
        return choice;
    }
    choice.chosen = FindForExtension(filters, FilterDirection::Import, file,
                                     file + ": no import filter recognises the file, and ", choice.error);
    choice.byExtension = choice.chosen != nullptr;
    return choice;
}

FilterChoice ChooseFilters(const HostOptions& options, const std::vector<FilterInfo>& filters, LibraryCache& libraries,
                           std::vector<std::string>& warnings) {
    FilterChoice choice;
    if (options.RunsImport()) {
        choice.importFilter = ChooseImport(options, filters, libraries, warnings, choice.error);
        // Stops here so that the export's choice cannot overwrite the import's error.
        if (!choice.importFilter) return choice;
    }
    if (options.RunsExport()) choice.exportFilter = ChooseExport(options, filters, choice.error);
    return choice;
}

}  // namespace kvr::host
