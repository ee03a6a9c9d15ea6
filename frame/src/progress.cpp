/*
 * Scales work done into the range the options give and hands the value to an optional callback,
 * whose return value comes back to the caller as the status.
 */
#include "kvr/frame/progress.h"

#include "kvr/frame/created_output.h"

namespace kvr {

uint16_t ProgressValue(const FilterOptions& options, uint32_t done, uint32_t total) {
    uint16_t span = static_cast<uint16_t>(options.progressEnd - options.progressStart);
    // The product needs 64 bits: a span of 100 with 50000000 done already passes 32 bits. A total
    // of 0 counts as finished and gives progressEnd.
    uint32_t part = total == 0 ? span : static_cast<uint32_t>(static_cast<uint64_t>(span) * done / total);
    return static_cast<uint16_t>(options.progressStart + part);
}

FilterStatus ReportProgress(ProgressStep& step, const FilterOptions* options, uint32_t done, uint32_t total) {
    if (!options || !options->progressProc) return STATUS_OK;
    uint16_t value = ProgressValue(*options, done, total);
    if (value == step.lastReported) return STATUS_OK;
    step.lastReported = value;
    return static_cast<FilterStatus>(options->progressProc(value));
}

FilterStatus ReportProgressEnd(const FilterOptions* options) {
    NoteFinalProgressReport();
    if (!options || !options->progressProc) return STATUS_OK;
    return static_cast<FilterStatus>(options->progressProc(options->progressEnd));
}

}  // namespace kvr
