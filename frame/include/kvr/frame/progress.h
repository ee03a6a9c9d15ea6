// Progress reporting to the host.
//
// Every step that reports progress owns one ProgressStep, held in a static so
// that it keeps the last value it reported from one conversion to the next:
// a value equal to the previous report is never reported again.
#pragma once

#include <cstdint>

#include "kvrfilter.h"

namespace kvr {

struct ProgressStep {
    uint16_t lastReported = 0;
};

// progressStart + (progressEnd - progressStart) * done / total, with the
// difference taken as an unsigned 16-bit value, the product in 32 bits and
// the sum truncated to 16 bits. total 0 counts as done.
uint16_t ProgressValue(const FilterOptions& options, uint32_t done, uint32_t total);

// Reports done/total of the options' range through the host's callback when
// the value differs from step's last report. Returns the callback's nonzero
// result as the status, else 0. Without options or callback nothing happens.
FilterStatus ReportProgress(ProgressStep& step, const FilterOptions* options, uint32_t done, uint32_t total);

// The unconditional end-of-stage report with progressEnd; returns the
// callback's nonzero result as the status. A save stage makes it once it has
// succeeded: an output already closed whole is complete from then on.
FilterStatus ReportProgressEnd(const FilterOptions* options);

}  // namespace kvr
