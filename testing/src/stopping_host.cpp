/*
 * Runs a conversion whose progress callback returns the stop status once progress reaches a chosen
 * value, then reports the resulting status and whether the output file exists.
 */
#include "kvr/testing/stopping_host.h"

#include <filesystem>

namespace kvr::testing {

namespace {

uint16_t gStopAt = 0;

int16_t StopFromHere(uint16_t value) { return value >= gStopAt ? static_cast<int16_t>(kHostStopStatus) : 0; }

}  // namespace

StoppedConversion StopConversionAt(const ConvertProc& convert, const std::string& input, const std::string& output,
                                   uint16_t stopAt) {
    // Has to be set before convert runs, since the callback reads it. It is shared, so conversions
    // must not overlap.
    gStopAt = stopAt;
    FilterOptions options{};
    options.progressProc = StopFromHere;
    options.progressStart = 0;
    options.progressEnd = 100;
    StoppedConversion result;
    result.status = convert(input, output, &options);
    result.outputExists = std::filesystem::exists(output);
    return result;
}

}  // namespace kvr::testing
