// Running conversions: one filter call with its options record, and a whole
// conversion of INPUT to OUTPUT through one or two filters, written to a
// temporary file that replaces OUTPUT only on success.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kvr/host/filter_library.h"
#include "kvrfilter.h"

namespace kvr::host {

// What goes into the options record of one filter call.
struct FilterSettings {
    std::string switches;  // empty: no switch text
    uint32_t flags = 0;
    uint16_t unitsPerInch = 0;
    std::string auxPath;  // at most FILTER_AUX_PATH_SIZE - 1 bytes
    uint16_t progressStart = 0;
    uint16_t progressEnd = 100;
    ProgressProc progress = nullptr;
    CommentProc comment = nullptr;
    FontProc font = nullptr;
};

// Whether a text fits the options record's auxPath with its terminator.
bool FitsAuxPath(const std::string& text);

// A zeroed record filled from the settings; its switches point into
// settings, which must outlive it. Throws std::length_error for an auxPath
// that does not fit (the command line refuses one before).
FilterOptions MakeFilterOptions(const FilterSettings& settings);

// Calls a filter's conversion entry on two plain paths. resultFormat, when
// given, receives what the filter wrote into the record's resultFormat:
// "TIF" or "WMF" when the EPS import extracted a preview, else empty.
FilterStatus RunFilter(FilterEntry entry, const std::string& input, const std::string& output,
                       const FilterSettings& settings, std::string* resultFormat = nullptr);

struct FilterStage {
    FilterEntry entry = nullptr;
    FilterSettings settings;
};

// Two filters that run one after the other share first's progress range:
// first keeps its lower half, second gets the upper half, as the filters'
// own driver splits a range between its two stages.
void ShareProgressRange(FilterSettings& first, FilterSettings& second);

// INPUT to OUTPUT through an import, an export, or an import into a
// temporary metafile and an export from it.
struct ConversionPlan {
    std::string input;
    std::string output;
    std::optional<FilterStage> importStage;
    std::optional<FilterStage> exportStage;
};

struct ConversionResult {
    FilterStatus status = STATUS_OK;  // the failing filter's status
    std::string error;                // a failure of the host's own (temporary files, the rename)
    // With a status: what the failing filter wrote, for the user: OUTPUT, or
    // "the temporary metafile in /tmp (TMPDIR)" for a chain's import.
    std::string failedOutput;

    bool ok() const { return status == STATUS_OK && error.empty(); }
};

// Runs the plan. The filters write to a file created exclusively in OUTPUT's
// folder, which is renamed over OUTPUT only when every stage succeeded (an
// existing OUTPUT keeps its permissions); every temporary file is removed on
// every path, so a failed conversion leaves OUTPUT as it was. An import that
// answers with a preview (resultFormat) is held to it: a TIFF preview goes
// only to a .tif or .tiff OUTPUT, a metafile preview to a .wmf OUTPUT or on
// into the export, and a .tif OUTPUT takes nothing but a TIFF preview; any
// other pairing is an error and writes nothing.
ConversionResult Convert(const ConversionPlan& plan);

// Where the filters' temporary files go, for the user: the aux path with
// "(--aux-path)", else the system's temporary folder, with "(TMPDIR)" when
// TMPDIR names it.
std::string TemporaryFolderText(const std::string& auxPath);

// A failed filter's status in words, said of what it concerns: the file it
// could not create, the folder of the temporary bitmap files (auxPath, the
// --aux-path given or empty), else INPUT. INPUT must have been found
// readable: an open failure is then taken for a temporary file's.
std::string ConversionFailureText(const std::string& input, const std::string& auxPath, const ConversionResult& result);

// Empty when the file can be opened for reading and is no folder, else what
// is wrong in words ("No such file or directory").
std::string CheckReadableFile(const std::string& path);

}  // namespace kvr::host
