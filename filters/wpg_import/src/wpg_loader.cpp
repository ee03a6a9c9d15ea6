#include "kvr/wpg_import/wpg_loader.h"

#include <cstdio>

#include "kvr/frame/created_output.h"
#include "kvr/frame/filter_files.h"
#include "kvr/frame/options.h"
#include "kvr/wpg/wpg_format.h"
#include "kvr/wpg_import/recognition.h"
#include "kvr/wpg_import/record_conversion.h"

namespace kvr::wpg {

namespace {

FilterStatus Convert(FilterOptions* options) {
    if (!IsConvertibleWpg(gInputStream)) return STATUS_BAD_FORMAT;
    if (SeekPaged(gInputStream, 0, SEEK_SET) != 0) return STATUS_SEEK_INPUT;
    // Kept as the format's hosts expect: only a host that watches progress
    // is given the file's own units; another keeps what it set.
    if (options && options->progressProc) options->unitsPerInch = WPG_UNITS_PER_INCH;
    return ConvertWpgRecords(gInputStream, gOutputStream, options);
}

// The end of the range, once the output is complete, unless it was the
// last report already.
FilterStatus ReportCompletion(const FilterOptions* options) {
    NoteFinalProgressReport();
    if (!options || !options->progressProc || options->progressEnd <= gLastWpgProgress) return STATUS_OK;
    gLastWpgProgress = options->progressEnd;
    return static_cast<FilterStatus>(options->progressProc(options->progressEnd));
}

}  // namespace

FilterStatus LoadWpv(const char* input, const char* output, FilterOptions* options) {
    gOptions = options;
    ParseFilterSwitches(options);
    FilterStatus status = OpenFilterFiles(input, output);
    if (status != STATUS_OK) return status;
    {
        // The files are closed on every way out, an allocation failure included.
        struct FilesClosed {
            FilterStatus& status;
            ~FilesClosed() {
                if (CloseFilterFiles() != 0 && status == STATUS_OK) status = STATUS_WRITE;
            }
        } closed{status};
        status = Convert(options);
    }
    if (status == STATUS_OK) status = ReportCompletion(options);
    return status;
}

}  // namespace kvr::wpg
