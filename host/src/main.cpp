// kvrconv: converts graphics files with the KVR filter libraries.
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "kvr/host/catalog.h"
#include "kvr/host/command_line.h"
#include "kvr/host/conversion.h"
#include "kvr/host/conversion_folder.h"
#include "kvr/host/filter_choice.h"
#include "kvr/host/filter_search.h"
#include "kvr/host/interrupt_cleanup.h"
#include "kvr/host/messages.h"
#include "kvr/host/progress_bar.h"

using namespace kvr::host;

namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

void PrintWarnings(const std::vector<std::string>& warnings, const HostOptions& options) {
    if (options.quiet) return;
    for (const std::string& warning : warnings) PrintHostLine("warning: " + warning);
}

// The texts joined with the separator; empty for none.
std::string Join(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

int ListFilters(const FilterSearch& search, const std::vector<std::string>& folders) {
    for (const FilterInfo& filter : search.filters)
        std::printf("%-9s %-7s %-27s %-19s %s\n", filter.name.c_str(), DirectionName(filter.direction),
                    filter.format.empty() ? "(not in the catalog)" : filter.format.c_str(),
                    filter.extensions.empty() ? "-" : Join(filter.extensions, " ").c_str(), filter.path.c_str());
    if (search.filters.empty())
        PrintHostLine("no filter libraries found in " + (folders.empty() ? "no folder" : Join(folders, ", ")));
    return 0;
}

// The settings both filters of a conversion share; --preview goes to the
// export alone.
FilterSettings SettingsFor(const HostOptions& options, const FilterInfo& filter) {
    const FilterDirection direction = filter.direction;
    FilterSettings settings;
    settings.switches = options.switches;
    settings.flags = options.flags;
    settings.unitsPerInch = options.unitsPerInch;
    settings.auxPath = options.auxPath;
    if (direction == FilterDirection::Export && !options.previewFile.empty()) {
        settings.auxPath = options.previewFile;
        settings.flags |= OPT_PREVIEW;
    }
    settings.progressStart = options.progressStart;
    settings.progressEnd = options.progressEnd;
    settings.progress = ShowProgress;
    // A filter offered a comment may leave it out of its output, so the
    // callbacks are given only when their calls are to be printed.
    if (options.verbose) {
        // The PICT export's font calls carry a font number where the others
        // carry a font record.
        settings.font = filter.name == "KVROPICT" ? PrintMacFontCall : PrintFontCall;
        settings.comment = PrintCommentCall;
    }
    return settings;
}

// The stage of a chosen filter; nothing, with error set, when its library
// cannot be used.
std::optional<FilterStage> PrepareStage(const HostOptions& options, const FilterInfo* filter, LibraryCache& libraries,
                                        std::string& error) {
    FilterEntry entry = libraries.ConversionEntry(filter->path, filter->direction, error);
    if (!entry) return std::nullopt;
    if (options.verbose)
        PrintHostLine(std::string(DirectionName(filter->direction)) + " filter " + filter->name + " (" + filter->path +
                      ")");
    return FilterStage{entry, SettingsFor(options, *filter)};
}

// Converts the file with the chosen import into a folder of its own, which
// goes afterwards; the conversion's status, or STATUS_OK with error set when
// the host could not run it.
ConversionResult TryImport(const HostOptions& options, const std::string& file, const FilterInfo& filter,
                           LibraryCache& libraries) {
    HostOptions quiet = options;
    quiet.verbose = false;
    std::string error;
    std::optional<FilterStage> stage = PrepareStage(quiet, &filter, libraries, error);
    if (!stage) return {STATUS_OK, error, {}};
    stage->settings.progress = nullptr;
    InstallInterruptCleanup();
    const ConversionFolder trial;
    if (trial.path().empty()) return {STATUS_OK, "no folder for a trial conversion in " + TemporaryFolderText({}), {}};
    return Convert(ConversionPlan{file, trial.path() + "/trial.wmf", stage, std::nullopt});
}

// Tells the recognition entries that claim the file and the filter a
// conversion would run, with the reason it is chosen. A choice that no
// selective test stands behind (a weak rule's claim, an extension) is tried
// by a conversion, and the file is refused (exit 1) when that fails.
int IdentifyFile(const HostOptions& options, const FilterSearch& search, LibraryCache& libraries) {
    const std::string& file = options.identifyFile;
    if (std::string problem = CheckReadableFile(file); !problem.empty()) {
        PrintHostLine(file + ": " + problem);
        return EXIT_FAILED;
    }
    std::vector<std::string> warnings;
    ImportChoice choice = ChooseImportFor(file, search.filters, libraries, warnings);
    PrintWarnings(warnings, options);
    for (const FilterInfo* filter : choice.claims)
        std::printf("%s: %s %s\n", file.c_str(), filter->name.c_str(), filter->path.c_str());
    if (!choice.chosen) {
        PrintHostLine(choice.error);
        return EXIT_FAILED;
    }
    const std::string& name = choice.chosen->name;
    const std::string extension = ExtensionOf(file);
    std::string reason;
    if (choice.claims.empty()) {
        const CatalogEntry* entry = FindCatalogEntry(name);
        reason =
            entry && entry->makesNoTest
                ? name + " makes no recognition test; it is chosen for " + extension + " by the extension"
                : "no recognition entry claims the file; " + name + " is chosen for " + extension + " by the extension";
    } else if (std::ranges::find(choice.claims, choice.chosen) == choice.claims.end()) {
        reason = name + " makes no recognition test; it is chosen for " + extension +
                 " by the extension over the weak rule that claims the file";
    } else if (OnlyWeakClaims(choice.claims)) {
        const CatalogEntry* entry = FindCatalogEntry(name);
        reason = name + " is chosen, but only by a weak rule: its test takes any text holding a known " +
                 std::string(entry ? entry->format : "") + " mnemonic";
    } else if (choice.claims.size() == 1) {
        reason = name + " is chosen: its recognition entry claims the file";
    } else {
        reason =
            name + " is chosen of the entries that claim the file: " +
            (choice.byExtension ? "it takes " + extension + " files" : std::string("its test is the most selective"));
    }
    if (!OnlyWeakClaims(choice.claims)) {
        std::printf("%s: %s\n", file.c_str(), reason.c_str());
        return 0;
    }
    const ConversionResult trial = TryImport(options, file, *choice.chosen, libraries);
    if (trial.ok()) {
        std::printf("%s: %s; a trial conversion takes the file\n", file.c_str(), reason.c_str());
        return 0;
    }
    std::printf("%s: %s; a trial conversion refuses the file\n", file.c_str(), reason.c_str());
    std::fflush(stdout);
    PrintHostLine(trial.error.empty() ? FailureText(file, trial.status) : trial.error);
    return EXIT_FAILED;
}

// The plan of a conversion, or empty with the reason why no filter fits.
std::string PlanConversion(const HostOptions& options, const FilterSearch& search, LibraryCache& libraries,
                           std::vector<std::string>& warnings, ConversionPlan& plan) {
    FilterChoice choice = ChooseFilters(options, search.filters, libraries, warnings);
    if (!choice.error.empty()) return choice.error;
    std::string error;
    if (choice.importFilter && !(plan.importStage = PrepareStage(options, choice.importFilter, libraries, error)))
        return error;
    if (choice.exportFilter && !(plan.exportStage = PrepareStage(options, choice.exportFilter, libraries, error)))
        return error;
    if (plan.importStage && plan.exportStage)
        ShareProgressRange(plan.importStage->settings, plan.exportStage->settings);
    return {};
}

int ConvertFile(const HostOptions& options, const FilterSearch& search, LibraryCache& libraries) {
    if (std::string problem = CheckReadableFile(options.input); !problem.empty()) {
        PrintHostLine(options.input + ": " + problem);
        return EXIT_FAILED;
    }
    std::vector<std::string> warnings;
    ConversionPlan plan{options.input, options.output, std::nullopt, std::nullopt};
    std::string error = PlanConversion(options, search, libraries, warnings, plan);
    // A library that failed to load for recognition and is then chosen by
    // its extension is told once, as the error.
    std::erase(warnings, error);
    PrintWarnings(warnings, options);
    if (!error.empty()) {
        PrintHostLine(error);
        return EXIT_FAILED;
    }

    InstallInterruptCleanup();
    StartProgressBar(!options.quiet && isatty(STDERR_FILENO), options.progressStart, options.progressEnd);
    ConversionResult result;
    {
        const ConversionFolder temporaries;
        // The filters' bitmap files in --aux-path go into a folder of the
        // conversion's own there, so that an interrupt removes them too
        // (--aux-path and --preview exclude each other: no stage's auxPath
        // names a preview).
        std::optional<ConversionFolder> auxFolder;
        if (!options.auxPath.empty()) {
            auxFolder.emplace(options.auxPath);
            for (std::optional<FilterStage>* stage : {&plan.importStage, &plan.exportStage})
                if (*stage) (*stage)->settings.auxPath = auxFolder->AuxPathFor(options.auxPath);
        }
        result = Convert(plan);
    }
    FinishProgressBar();
    if (result.status != STATUS_OK) {
        PrintHostLine(ConversionFailureText(options.input, options.auxPath, result));
        return EXIT_FAILED;
    }
    if (!result.error.empty()) {
        PrintHostLine(result.error);
        return EXIT_FAILED;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        PrintHostLine(parsed.error);
        std::fprintf(stderr, "%s\n", UsageLine());
        return EXIT_USAGE;
    }
    const HostOptions& options = parsed.options;
    switch (options.mode) {
        case HostMode::Help: std::fputs(HelpText(), stdout); return 0;
        case HostMode::Version: std::printf("kvrconv %s\n", KVR_VERSION); return 0;
        default: break;
    }

    LibraryCache libraries;
    std::vector<std::string> folders = FilterFolders(std::getenv("KVR_FILTER_PATH"), ExecutablePath());
    FilterSearch search = FindFilters(folders, libraries);
    PrintWarnings(search.warnings, options);
    if (options.mode == HostMode::List) return ListFilters(search, folders);
    if (options.mode == HostMode::Identify) return IdentifyFile(options, search, libraries);
    return ConvertFile(options, search, libraries);
}
